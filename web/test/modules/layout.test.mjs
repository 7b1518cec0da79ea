// The picture's layout and drawing, under node: a table of shapes against positions.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneLayout from "../../layout.js";

// The nodes of a shape given as [id, column, depth, parent, side] rows.
const shape = (rows) => rows.map(([id, column, depth, parent, side]) => ({ id, column, depth, parent, side }));

// The x of a column and the y of the first row, as the layout's constants place them.
const { kColumn, kMargin, kRadius, kRow, kSlope } = SorvaneLayout;
const x = (column) => kMargin + column * kColumn + kColumn / 2;
const top = kMargin + kRadius;

const SHAPES = [
  { name: "one node", columns: 1, nodes: shape([[0, 0, 0, null, null]]),
    at: { 0: [x(0), top] }, width: 240 },
  { name: "the worked example", columns: 6,
    nodes: shape([[0, 3, 0, null, null], [1, 1, 1, 0, "left"], [2, 0, 2, 1, "left"],
                  [3, 2, 2, 1, "right"], [4, 5, 1, 0, "right"], [5, 4, 2, 4, "left"]]),
    at: { 0: [x(3), top], 1: [x(1), top + kRow], 2: [x(0), top + 2 * kRow],
          3: [x(2), top + 2 * kRow], 4: [x(5), top + kRow], 5: [x(4), top + 2 * kRow] },
    width: 240 },
  { name: "a right chain keeps the least row height", columns: 3,
    nodes: shape([[0, 0, 0, null, null], [1, 1, 1, 0, "right"], [2, 2, 2, 1, "right"]]),
    at: { 0: [x(0), top], 1: [x(1), top + kRow], 2: [x(2), top + 2 * kRow] }, width: 240 },
  { name: "a wide edge drops further", columns: 21,
    nodes: shape([[0, 10, 0, null, null], [1, 0, 1, 0, "left"]]),
    at: { 0: [x(10), top], 1: [x(0), top + Math.ceil(10 * kColumn * kSlope)] },
    width: 2 * kMargin + 21 * kColumn },
];

for (const { name, columns, nodes, at, width } of SHAPES) {
  test(`layout of ${name}`, () => {
    const layout = SorvaneLayout.layOut(nodes, columns);
    assert.deepEqual(Object.fromEntries([...layout.at].map(([id, { x: px, y }]) => [id, [px, y]])), at);
    assert.equal(layout.width, width);
    assert.ok(layout.stripY > Math.max(...[...layout.at.values()].map(({ y }) => y)));
  });
}

// The balanced tree over `count` columns whose roots are the midpoints.
function balanced(low, high, depth = 0, parent = null, side = null, nodes = []) {
  if (low > high) return nodes;
  const middle = Math.floor((low + high) / 2);
  nodes.push({ id: middle, column: middle, depth, parent, side });
  balanced(low, middle - 1, depth + 1, middle, "left", nodes);
  balanced(middle + 1, high, depth + 1, middle, "right", nodes);
  return nodes;
}

test("every edge of a 99-node balanced tree slopes clearly down", () => {
  const nodes = balanced(0, 98);
  const { at } = SorvaneLayout.layOut(nodes, 99);
  for (const node of nodes.filter(({ parent }) => parent !== null)) {
    const from = at.get(node.parent), to = at.get(node.id);
    const slope = (to.y - from.y) / Math.abs(to.x - from.x);
    assert.ok(slope >= kSlope, `edge ${node.parent}-${node.id} slopes ${slope.toFixed(2)}`);
  }
});

test("a character that is not in the inorder stands beside the columns", () => {
  const nodes = shape([[0, 0, 0, null, null], ["failed", null, 0, null, null]]);
  const layout = SorvaneLayout.layOut(nodes, 2);
  assert.ok(layout.at.get("failed").x > x(1) + kColumn);
  assert.ok(layout.width > 2 * kMargin + 2 * kColumn + kColumn);
});

test("the drawing holds every visible node, its edges, the refusal and the inorder string", () => {
  const nodes = [{ id: 0, byte: 0x61, column: 1, depth: 0, parent: null, side: null, path: "" },
                 { id: 1, byte: 0x0d, column: 0, depth: 1, parent: 0, side: "left", path: "L" },
                 { id: 2, byte: 0x62, column: 2, depth: 1, parent: 0, side: "right", path: "R" }];
  const failed = { id: "failed", byte: 0x3c, kind: "out-of-order", column: 0, depth: 1 };
  const layout = SorvaneLayout.layOut([...nodes.slice(0, 1), nodes[2], failed], 3);
  const svg = SorvaneLayout.draw({
    layout, nodes: [nodes[0], nodes[2]], visible: new Set([0, 2]), current: 2,
    inorder: Uint8Array.of(0x3c, 0x61, 0x62), failed, failing: true, conflict: { holder: 0, taken: 2 },
    title: "Tree of 2 nodes, root a", styles: "",
  });
  assert.equal((svg.match(/<g class="node/g) ?? []).length, 2);
  assert.match(svg, /<g class="node current" data-id="2" data-byte="98" data-symbol="b" data-path="R">/);
  assert.match(svg, /<line class="edge right conflict"/);
  assert.match(svg, /<g class="failed out-of-order" data-failed="" data-byte="60" data-symbol="&#60;">/);
  assert.match(svg, /<title id="picture-title">Tree of 2 nodes, root a<\/title>/);
  assert.equal((svg.match(/<g class="inorder( placed)?" data-index/g) ?? []).length, 3);
  assert.match(svg, /<g class="inorder placed" data-index="1">/);
});

test("each column of the inorder string has its position's number under its label", () => {
  const nodes = Array.from({ length: 12 }, (_, id) =>
    ({ id, byte: 0x61 + id, column: id, depth: id, parent: id ? id - 1 : null, side: id ? "right" : null,
       path: "R".repeat(id) }));
  const layout = SorvaneLayout.layOut(nodes, 12);
  const svg = SorvaneLayout.draw({ layout, nodes, visible: new Set([0]), current: 0,
                                   inorder: Uint8Array.from(nodes, (node) => node.byte), failed: null,
                                   failing: false, conflict: null, title: "t", styles: "" });
  const labels = [...svg.matchAll(/<g class="inorder[^"]*" data-index="(\d+)"><title>[^<]*<\/title><text x="([\d.]+)"/g)]
    .map(([, index, at]) => [Number(index), Number(at)]);
  const numbers = [...svg.match(/<text [^>]*class="position"[^>]*>(.*?)<\/text>/)[1]
    .matchAll(/<tspan x="([\d.]+)">(\d+)<\/tspan>/g)].map(([, at, number]) => [Number(number), Number(at)]);
  assert.equal(labels.length, 12);
  assert.deepEqual(numbers, labels);
  assert.deepEqual(labels.map(([, at]) => at), nodes.map((node) => x(node.column)));
});

test("a hidden label is drawn as its sign, named in its title, and has no symbol attribute", () => {
  const node = { id: 0, byte: 0x0d, column: 0, depth: 0, parent: null, side: null, path: "" };
  const layout = SorvaneLayout.layOut([node], 1);
  const svg = SorvaneLayout.draw({ layout, nodes: [node], visible: new Set([0]), current: 0,
                                   inorder: Uint8Array.of(0x0d), failed: null, failing: false,
                                   conflict: null, title: "t", styles: "" });
  assert.match(svg, /data-byte="13" data-path=""/);
  assert.doesNotMatch(svg, /data-symbol/);
  assert.match(svg, /<title>carriage return, byte 13, the root<\/title>/);
  assert.match(svg, /<text x="[\d.]+" y="[\d.]+" class="sign"[^>]*>CR<\/text>/);
});

// The labels' one text in `svg`, each label with the x and the y it stands at.
function labelsOf(svg) {
  const [, attributes, text] = svg.match(/<text class="labels"([^>]*)>([^<]*)<\/text>/);
  const list = (axis) => attributes.match(new RegExp(` ${axis}="([^"]*)"`))?.[1].split(" ").map(Number) ?? [];
  const [xs, ys] = [list("x"), list("y")];
  const decoded = text.replace(/&#(\d+);/g, (_, code) => String.fromCharCode(Number(code)));
  return [...decoded].map((label, at) => [label, xs[at], ys[at]]);
}

test("the labels of the nodes there at the step stand at their nodes, in one text; a sign in its node", () => {
  const nodes = [{ id: 0, byte: 0x61, column: 1, depth: 0, parent: null, side: null, path: "" },
                 { id: 1, byte: 0x0d, column: 0, depth: 1, parent: 0, side: "left", path: "L" },
                 { id: 2, byte: 0x3c, column: 3, depth: 1, parent: 0, side: "right", path: "R" },
                 { id: 3, byte: 0x62, column: 2, depth: 2, parent: 2, side: "left", path: "RL" }];
  const layout = SorvaneLayout.layOut(nodes, 4);
  const scene = (visible) => ({ layout, nodes, visible: new Set(visible), current: null,
                                inorder: Uint8Array.of(0x0d, 0x61, 0x62, 0x3c), failed: null,
                                failing: false, conflict: null, title: "t", styles: "" });
  const at = (id) => [layout.at.get(id).x, layout.at.get(id).y];
  const rows = [
    [[0, 1, 2, 3], [["a", ...at(0)], ["<", ...at(2)], ["b", ...at(3)]]],
    [[0, 1, 2], [["a", ...at(0)], ["<", ...at(2)]]],
    [[1], []],
    [[], []],
  ];
  for (const [visible, labels] of rows) {
    const svg = SorvaneLayout.draw(scene(visible));
    assert.deepEqual(labelsOf(svg), labels, `at ${visible}`);
    assert.match(svg, /<g class="(node|pending)" data-id="1"[^>]*><title>[^<]*<\/title><circle[^>]*\/><text[^>]*class="sign"[^>]*>CR<\/text><\/g>/);
    assert.equal((svg.match(/<text/g) ?? []).length, 1 + 1 + 4 + 1, "labels, sign, strip, positions");
  }
  assert.match(SorvaneLayout.draw(scene([0])), /<text class="labels" x="[\d.]+" y="[\d.]+" text-anchor="middle" dominant-baseline="central" aria-hidden="true">a<\/text>/);
});

test("a hidden byte's long name is held inside its circle", () => {
  const node = { id: 0, byte: 0xa0, column: 0, depth: 0, parent: null, side: null, path: "" };
  const svg = SorvaneLayout.draw({ layout: SorvaneLayout.layOut([node], 1), nodes: [node],
                                   visible: new Set([0]), current: null, inorder: Uint8Array.of(0xa0),
                                   failed: null, failing: false, conflict: null, title: "t", styles: "" });
  const [, length] = svg.match(/textLength="([\d.]+)" lengthAdjust="spacingAndGlyphs">NBSP</);
  assert.ok(Number(length) < 2 * kRadius);
});

// The box of a character that is not in the inorder is as wide as its text, at the widest
// advance of the labels' monospace font (0.6 em of 13 px), with room on both sides.
test("the box of a character not in the inorder holds its whole text", () => {
  for (const byte of [0x78, 0x57, 0xa0]) {
    const root = { id: 0, byte: 0x61, column: 0, depth: 0, parent: null, side: null, path: "" };
    const failed = { id: "failed", byte, kind: "not-found", column: null, depth: 0 };
    const layout = SorvaneLayout.layOut([root, failed], 1);
    const svg = SorvaneLayout.draw({ layout, nodes: [root], visible: new Set([0]), current: null,
                                     inorder: Uint8Array.of(0x61), failed, failing: true,
                                     conflict: null, title: "t", styles: "" });
    const [, boxX, boxWidth] = svg.match(/<rect x="([\d.]+)" y="[\d.]+" width="([\d.]+)"/).map(Number);
    const [, textLength, text] = svg.match(/textLength="([\d.]+)" lengthAdjust="spacingAndGlyphs">([^<]+)</);
    assert.ok(Number(textLength) >= text.length * 0.6 * 13, `${text}: ${textLength} px`);
    assert.ok(Number(textLength) < boxWidth, `${text} inside its box`);
    assert.ok(boxX + boxWidth <= layout.width, "the box is inside the picture");
  }
});

test("each part gets the class of its role: plain and conflicting edges, a repeat, the strip", () => {
  const nodes = [{ id: 0, byte: 0x61, column: 1, depth: 0, parent: null, side: null, path: "" },
                 { id: 1, byte: 0x62, column: 0, depth: 1, parent: 0, side: "left", path: "L" }];
  const failed = { id: "failed", byte: 0x61, kind: "repeated", column: 1, depth: 1 };
  const layout = SorvaneLayout.layOut([...nodes, failed], 3);
  const scene = { layout, nodes, visible: new Set([0, 1]), current: null,
                  inorder: Uint8Array.of(0x62, 0x61, 0x61), failed, failing: true,
                  conflict: { holder: 0, taken: null }, title: "t", styles: "" };
  const svg = SorvaneLayout.draw(scene);
  assert.match(svg, /<line class="edge left" data-edge="1"/);
  assert.match(svg, /<g class="node conflict" data-id="0"/);
  assert.match(svg, /<g class="node" data-id="1"/);
  assert.match(svg, /<g class="failed repeated" data-failed=""/);
  assert.deepEqual([...svg.matchAll(/<g class="(inorder[^"]*)" data-index="(\d)"/g)].map((m) => [m[2], m[1]]),
                   [["0", "inorder placed"], ["1", "inorder placed"], ["2", "inorder"]]);
  // The refusal stands where it would have gone: one row below its holder, in its column.
  assert.deepEqual(layout.at.get("failed"), { x: x(1), y: layout.rows[1] });
});

test("at an earlier step the later parts are pending, or left out of a saved picture", () => {
  const nodes = [{ id: 0, byte: 0x61, column: 0, depth: 0, parent: null, side: null, path: "" },
                 { id: 1, byte: 0x62, column: 1, depth: 1, parent: 0, side: "right", path: "R" }];
  const failed = { id: "failed", byte: 0x63, kind: "not-found", column: null, depth: 0 };
  const scene = { layout: SorvaneLayout.layOut([...nodes, failed], 2), nodes, visible: new Set([0]),
                  current: 0, inorder: Uint8Array.of(0x61, 0x62), failed, failing: false,
                  conflict: null, title: "t", styles: "" };
  const shown = SorvaneLayout.draw(scene);
  assert.equal((shown.match(/class="node/g) ?? []).length, 1);
  assert.equal((shown.match(/class="pending"/g) ?? []).length, 3);  // b, its edge, the refusal
  assert.doesNotMatch(shown, /class="failed/);
  const saved = SorvaneLayout.draw({ ...scene, omitLater: true, styles: ".node { fill: red; }" });
  assert.doesNotMatch(saved, /pending|data-failed/);
  assert.match(saved, /<style>\.node \{ fill: red; \}<\/style>/);
});

test("an empty place's name is escaped once, in its label and in its title", () => {
  const layout = SorvaneLayout.layOut(shape([[0, 0, 0, null, null]]), 1);
  const markup = SorvaneLayout.drawSlots(layout, [{ answer: "path:L", parent: 0, side: "left" }],
                                         () => "the left child of 'b' & <c>");
  const once = "the left child of &#39;b&#39; &#38; &#60;c&#62;";
  assert.ok(markup.includes(`aria-label="${once}"`), markup);
  assert.ok(markup.includes(`<title>${once}</title>`), markup);
  assert.ok(!markup.includes("&#38;#"), "nothing is escaped twice");
});

test("an empty place keeps clear of every node and of every other place", () => {
  // A complete tree of 7 nodes over columns 0..6, and each leaf's places under it.
  const nodes = shape([[0, 3, 0, null, null], [1, 1, 1, 0, "left"], [2, 5, 1, 0, "right"],
                       [3, 0, 2, 1, "left"], [4, 2, 2, 1, "right"], [5, 4, 2, 2, "left"],
                       [6, 6, 2, 2, "right"]]);
  const layout = SorvaneLayout.layOut(nodes, 7);
  const leaves = [3, 4, 5, 6].flatMap((parent) => ["left", "right"].map((side) => ({ answer: "path:", parent, side })));
  const markup = SorvaneLayout.drawSlots(layout, leaves, () => "a place");
  const places = [...markup.matchAll(/<circle cx="([\d.]+)" cy="([\d.]+)" r="8"\/>/g)]
    .map((match) => [Number(match[1]), Number(match[2])]);
  assert.equal(places.length, 8);
  const gap = (a, b) => Math.hypot(a[0] - b[0], a[1] - b[1]);
  for (const place of places) {
    for (const node of nodes) {
      const { x, y } = layout.at.get(node.id);
      assert.ok(gap(place, [x, y]) >= kRadius + 8 + 8, `place ${place} and node ${node.id}: 8 px apart at least`);
    }
    for (const other of places) {
      if (other !== place) assert.ok(gap(place, other) >= 2 * 8 + 4, `places ${place} and ${other}`);
    }
  }
});
