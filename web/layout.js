// The picture of a tree: where each node stands, and the picture itself as SVG markup.
// Pure but for restyle, which changes a picture in the page from one step to another;
// node tests the rest, and the page puts the markup in place.
//
// A node's column is its inorder position, so that the picture reads as the inorder
// string, which is written under the columns; its row is its depth. Each row is far enough
// below the one above that every edge slopes clearly down, however wide it is.

import { kOutcome, kPlace } from "./facts.js";
import { describe, isHidden, sign } from "./labels.js";
import { kLabelSize } from "./sizes.js";
import { missingText, nodeTitle, refusalKindText } from "./words.js";

export const kColumn = 28;         // px between neighbouring columns
export const kRow = 48;            // px between two levels, at the least
export const kSlope = 0.45;        // the least drop of an edge for each px that it goes sideways
export const kMargin = 24;         // px around the picture
export const kRadius = 12;         // px of a node's circle
const kStripGap = 30;       // px between the lowest node and the inorder string
const kStripHeight = 20;    // px of the inorder string's row
const kPositionGap = 18;    // px from the inorder string down to its positions' numbers
const kPositionHeight = 14; // px of the row of the positions' numbers
const kAdvance = 8.2;       // px that a character of the labels' monospace font takes, at most
const kBoxPadding = 10;     // px between a box's text and its border, on each side
const kSignWidth = 2 * kRadius - 6;  // px that a hidden byte's name may take inside its circle
const kLeastWidth = 240;    // px of the narrowest picture
const kSvg = "http://www.w3.org/2000/svg";

// The x of the middle of inorder column `column`.
const columnX = (column) => kMargin + column * kColumn + kColumn / 2;

// The px of a box that holds `text` in the labels' font, with room on both sides.
export function boxWidth(text) {
  return Math.ceil(text.length * kAdvance) + 2 * kBoxPadding;
}

// Lays out `nodes`, each { id, column, depth, parent, side }: column the inorder position
// (null for a character that has none), depth from 0, parent the id of the parent or
// null. `columns` is the length of the inorder string. Returns { at: Map of id to
// { x, y }, columnOf: Map of id to column, rows: the y of each depth, width, height,
// stripY: the y of the inorder string, missingWidth: the px of the box of a character that
// is not in the inorder, or 0 }.
export function layOut(nodes, columns) {
  const columnsWidth = columns * kColumn;
  const missing = nodes.find((node) => node.column === null);
  const missingWidth = missing ? boxWidth(missingText(missing.byte)) : 0;
  const x = (node) => node.column === null
    ? kMargin + columnsWidth + kColumn + missingWidth / 2
    : columnX(node.column);
  const byId = new Map(nodes.map((node) => [node.id, node]));
  const depth = Math.max(0, ...nodes.map((node) => node.depth));
  const widest = new Array(depth).fill(0);  // the widest edge below each depth, in px
  for (const node of nodes) {
    const parent = byId.get(node.parent);
    if (parent) widest[parent.depth] = Math.max(widest[parent.depth], Math.abs(x(node) - x(parent)));
  }
  const rows = [kMargin + kRadius];
  for (const wide of widest) rows.push(rows[rows.length - 1] + Math.max(kRow, Math.ceil(wide * kSlope)));
  const at = new Map(nodes.map((node) => [node.id, { x: x(node), y: rows[node.depth] }]));
  const stripY = rows[rows.length - 1] + kRadius + kStripGap;
  const width = Math.max(kLeastWidth, 2 * kMargin + columnsWidth +
                         (missing ? kColumn + missingWidth : 0));
  const columnOf = new Map(nodes.map((node) => [node.id, node.column]));
  return { at, columnOf, rows, width, height: stripY + kStripHeight / 2 + kPositionHeight + kMargin,
           stripY,
           missingWidth };
}

// `text` with the characters that markup gives a meaning written as references; a number
// has none of them.
function escape(text) {
  return typeof text === "number" ? String(text)
                                  : String(text).replace(/[&<>"']/g, (c) => `&#${c.charCodeAt(0)};`);
}

function attributes(values) {
  let markup = "";
  for (const name in values) {
    const value = values[name];
    if (value !== null && value !== undefined) markup += ` ${name}="${escape(value)}"`;
  }
  return markup;
}

function tag(name, values, content = null) {
  return content === null ? `<${name}${attributes(values)}/>`
                          : `<${name}${attributes(values)}>${content}</${name}>`;
}

// The attribute that names a label by its character, where the character may stand in
// markup: every byte but the control bytes, which the byte's number names alone.
function symbolAttribute(byte) {
  return byte < 0x20 || (byte >= 0x7f && byte < 0xa0) ? null : String.fromCharCode(byte);
}

// A label at x, y. A hidden byte's name is a sign, in a smaller font and squeezed to fit
// its circle where it is long.
function label(x, y, byte) {
  const text = sign(byte);
  const hidden = isHidden(byte);
  return tag("text", { x, y, class: hidden ? "sign" : null, "text-anchor": "middle",
                       "dominant-baseline": "central",
                       textLength: hidden && text.length > 2 ? kSignWidth : null,
                       lengthAdjust: hidden && text.length > 2 ? "spacingAndGlyphs" : null },
             escape(text));
}

// The labels of the nodes of `scene` that are there at its step, but for the hidden bytes'
// signs: { x, y, text }, each character of `text` a label, standing at the x and the y of
// its place in the lists `x` and `y`, or null where there are none. One text holds them
// all, which a browser lays out in a fraction of the time of a text each; a sign stays in
// its node, in a font of its own.
function nodeLabels(scene) {
  const shown = scene.nodes.filter((node) => scene.visible.has(node.id) && !isHidden(node.byte));
  if (shown.length === 0) return null;
  const at = shown.map((node) => scene.layout.at.get(node.id));
  return { x: at.map(({ x }) => x).join(" "), y: at.map(({ y }) => y).join(" "),
           text: shown.map((node) => String.fromCharCode(node.byte)).join("") };
}

// The text of the labels of `scene`'s nodes, as nodeLabels gives them. It lets a pointer
// through to the node under it, and a screen reader hears each node by its title instead.
function labelsText(labels) {
  return tag("text", { class: "labels", x: labels?.x, y: labels?.y, "text-anchor": "middle",
                       "dominant-baseline": "central", "aria-hidden": "true" },
             escape(labels?.text ?? ""));
}

// The classes of each part of the picture of `scene`. A part that is not there yet at
// the scene's step is only "pending", which the page hides, so that the nodes, edges and
// refusal of a step are exactly its g.node, .edge and g.failed.
function classes(scene) {
  const { visible, failing, layout } = scene;
  const conflict = failing ? scene.conflict : null;
  const placedColumns = new Set([...visible].map((id) => layout.columnOf.get(id)));
  return {
    node: (node) => (!visible.has(node.id) ? "pending"
      : `node${node.id === scene.current ? " current" : ""}` +
        (conflict && conflict.holder === node.id && conflict.taken === null ? " conflict" : "")),
    edge: (node) => (!visible.has(node.id) ? "pending"
      : `edge ${node.side}${conflict && conflict.taken === node.id ? " conflict" : ""}`),
    failed: (failed) => (failing ? `failed ${failed.kind}` : "pending"),
    inorder: (index) => `inorder${placedColumns.has(index) ? " placed" : ""}`,
  };
}

// The picture of `scene` as SVG markup:
//   layout     what layOut returned for every node that the run placed and the failed one
//   nodes      the placed nodes, each { id, byte, path, parent, side }, path in L and R
//   visible    the set of ids placed by the scene's step; current the id just placed
//   inorder    the bytes of the inorder string, written under their columns
//   failed     the refused character, { id, byte, kind } (kind not-found, out-of-order or
//              repeated), or null; drawn where it would have gone
//   failing    whether the scene's step is the refusal
//   conflict   what a refused character met: { holder, taken } ids, taken the right child
//              that an out-of-order one found, or null for a repeat's own position
//   title      the accessible name of the picture
//   styles     CSS to put inside the picture, for a picture saved on its own, or ""
//   omitLater  whether to leave out the parts that are not there yet, as a saved picture
//              does, instead of drawing them pending for restyle to show later
//   titleId    the id of the picture's title, "picture-title" unless given; a page that
//              holds more than one picture gives each its own
export function draw(scene) {
  const { layout, failed } = scene;
  const at = (id) => layout.at.get(id);
  const byId = new Map(scene.nodes.map((node) => [node.id, node]));
  const classOf = classes(scene);
  const drawn = (id) => !scene.omitLater || scene.visible.has(id);
  const edges = [];
  const groups = [];
  for (const node of scene.nodes.filter((each) => drawn(each.id))) {
    const { x, y } = at(node.id);
    const parent = byId.get(node.parent);
    if (parent) {
      const from = at(parent.id);
      edges.push(tag("line", { class: classOf.edge(node), "data-edge": node.id,
                               x1: from.x, y1: from.y + kRadius, x2: x, y2: y - kRadius }));
    }
    groups.push(tag("g", { class: classOf.node(node), "data-id": node.id, "data-byte": node.byte,
                           "data-symbol": symbolAttribute(node.byte), "data-path": node.path },
                    tag("title", {}, escape(nodeTitle(node))) +
                    tag("circle", { cx: x, cy: y, r: kRadius }) +
                    (isHidden(node.byte) ? label(x, y, node.byte) : "")));
  }
  if (failed && (scene.failing || !scene.omitLater)) {
    const { x, y } = at(failed.id);
    const holder = scene.conflict ? at(scene.conflict.holder) : null;
    const name = `${describe(failed.byte)}: ${refusalKindText(failed.kind)}`;
    let shape;
    if (failed.kind === kOutcome.notFound) {
      // The text is held to the box's inside, whatever the engine's font.
      const width = layout.missingWidth;
      shape = tag("rect", { x: x - width / 2, y: y - kRadius - 4, width,
                            height: 2 * kRadius + 8, rx: 4 }) +
              tag("text", { x, y, "text-anchor": "middle", "dominant-baseline": "central",
                            textLength: width - 2 * kBoxPadding, lengthAdjust: "spacingAndGlyphs" },
                  escape(missingText(failed.byte)));
    } else {
      shape = (holder ? tag("line", { class: "edge refused", x1: holder.x, y1: holder.y + kRadius,
                                      x2: x, y2: y - kRadius }) : "") +
              tag("circle", { cx: x, cy: y, r: kRadius }) + label(x, y, failed.byte);
    }
    groups.push(tag("g", { class: classOf.failed(failed), "data-failed": "", "data-byte": failed.byte,
                           "data-symbol": symbolAttribute(failed.byte) },
                    tag("title", {}, escape(name)) + shape));
  }
  const strip = [...scene.inorder].map((byte, index) =>
    tag("g", { class: classOf.inorder(index), "data-index": index },
        tag("title", {}, escape(`inorder position ${index}: ${describe(byte)}`)) +
        label(columnX(index), layout.stripY, byte))).join("");
  // The positions' numbers never change with the step: one text holds them all, a span a
  // column, which lays out in a fraction of the time of a text each.
  const positions = tag("text", { y: layout.stripY + kPositionGap, class: "position",
                                  "text-anchor": "middle", "dominant-baseline": "central",
                                  "aria-hidden": "true" },
                        [...scene.inorder].map((_, index) => tag("tspan", { x: columnX(index) }, index))
                          .join(""));
  const style = scene.styles ? tag("style", {}, escape(scene.styles)) : "";
  const titleId = scene.titleId ?? "picture-title";
  return `<svg xmlns="${kSvg}"${attributes({ viewBox: `0 0 ${layout.width} ${layout.height}`,
                                             width: layout.width, height: layout.height,
                                             "font-size": kLabelSize, role: "img",
                                             "aria-labelledby": titleId })}>` +
    tag("title", { id: titleId }, escape(scene.title)) + style +
    tag("g", { class: "edges" }, edges.join("")) + groups.join("") + labelsText(nodeLabels(scene)) +
    tag("g", { class: "inorder-strip" }, strip + positions) + "</svg>";
}

const kSlotRadius = 8;  // px of the circle of an empty place
const kSlotDrop = 32;   // px from a node down to its empty places: clear of its circle, and of
                        // the row below, whose nodes stand a column or more to the side

// The empty places `slots` of a tree, as slotsAt gives them, as markup for the picture
// laid out as `layout`: each a g.slot with its answer, a short line from its node and a
// dashed circle, named by `nameOf(slot)`. The root's place stands at the top, midway.
export function drawSlots(layout, slots, nameOf) {
  const groups = slots.map((slot) => {
    const name = nameOf(slot);  // attributes escape it, the title's text is escaped here
    if (slot.parent === null) {
      const [x, y] = [layout.width / 2, layout.rows[0]];
      return tag("g", { class: "slot", "data-answer": slot.answer, tabindex: 0, role: "button",
                        "aria-label": name },
                 tag("title", {}, escape(name)) + tag("circle", { cx: x, cy: y, r: kRadius }));
    }
    const from = layout.at.get(slot.parent);
    const x = from.x + (slot.side === kPlace.left ? -1 : 1) * kColumn / 2;
    const y = from.y + kSlotDrop;
    return tag("g", { class: `slot ${slot.side}`, "data-answer": slot.answer, tabindex: 0,
                      role: "button", "aria-label": name },
               tag("title", {}, escape(name)) +
               tag("line", { x1: from.x, y1: from.y + kRadius, x2: x, y2: y - kSlotRadius }) +
               tag("circle", { cx: x, cy: y, r: kSlotRadius }));
  });
  return tag("g", { class: "slots" }, groups.join(""));
}

// Gives `part` the classes `classes`, where it has others: a step changes a few parts.
function setClasses(part, classes) {
  if (part.getAttribute("class") !== classes) part.setAttribute("class", classes);
}

// Makes `svg`, which draw made for the same run at another step, the picture of
// `scene`, by giving each of its parts the classes that draw would give it.
export function restyle(svg, scene) {
  const classOf = classes(scene);
  const byId = new Map(scene.nodes.map((node) => [String(node.id), node]));
  for (const group of svg.querySelectorAll("g[data-id]")) {
    setClasses(group, classOf.node(byId.get(group.dataset.id)));
  }
  for (const edge of svg.querySelectorAll("line[data-edge]")) {
    setClasses(edge, classOf.edge(byId.get(edge.dataset.edge)));
  }
  const failed = svg.querySelector("g[data-failed]");
  if (failed) setClasses(failed, classOf.failed(scene.failed));
  for (const column of svg.querySelectorAll("g[data-index]")) {
    setClasses(column, classOf.inorder(Number(column.dataset.index)));
  }
  // A run's labels are distinct, so the same text holds the same labels.
  const labels = nodeLabels(scene);
  const text = svg.querySelector("text.labels");
  if (text.textContent !== (labels?.text ?? "")) {
    for (const axis of ["x", "y"]) {
      if (labels) text.setAttribute(axis, labels[axis]);
      else text.removeAttribute(axis);
    }
    text.textContent = labels?.text ?? "";
  }
  svg.querySelector("#picture-title").textContent = scene.title;
}
