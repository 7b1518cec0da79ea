// The picture: the run's tree at the step shown, with the empty places of a question, or
// the student's tree with its places while building; its zoom, which fits it to its box
// until the reader sets one, and its saving as SVG or PNG.

import { placesOf } from "../build.js";
import { draw, drawSlots, restyle } from "../layout.js";
import { kMode } from "../links.js";
import { slotsAt } from "../predict.js";
import {
  kStepKeys, paletteOf, pictureShown, questionShown, runChanged, scaleShown, sceneShown, stepsLead,
  tooBigToFit,
} from "../state.js";
import { builtPlaceName, kNotices, placeName, takeBackText } from "../words.js";

const kZoomStep = 1.25;  // how much one press of a zoom button zooms
const kPngScale = 2;     // px of a saved PNG for each px of the drawing
const kPan = 48;         // px that Shift and an arrow key move a zoomed picture
const kWheelZoom = 200;  // px of a wheel's turn that zooms by a factor of e
const kPans = Object.freeze({ ArrowLeft: [-kPan, 0], ArrowRight: [kPan, 0], ArrowUp: [0, -kPan],
                              ArrowDown: [0, kPan] });
// The keys that move the focus among the empty places, from place `at` of `count`, in the
// order of the places: each node's left before its right, the nodes in preorder.
const kSlotMoves = Object.freeze({
  ArrowLeft: (at) => at - 1, ArrowUp: (at) => at - 1, ArrowRight: (at) => at + 1,
  ArrowDown: (at) => at + 1, Home: () => 0, End: (at, count) => count - 1,
});

// The byte of a label typed as `event`, a keydown: a character key of one byte, pressed
// with no key that makes it a command; or null.
function typedByte(event) {
  if (event.ctrlKey || event.metaKey || event.altKey || [...event.key].length !== 1) return null;
  const code = event.key.codePointAt(0);
  return code <= 0xff ? code : null;
}

function download(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 60000);
}

// Wires the picture of `ui`, its zoom and its saving to `send`, which `read` tells the state
// of; returns the picture's drawing.
export function pictureView(ui, send, read) {
  let pictured = null;  // what the picture is of, { of, layout }: a run or a student's laid-out
                        // tree, each drawn once and restyled from step to step
  let toBring = null;   // { id, run }: the node to bring into view in the next frame
  let pinch = null;     // the distance between two touching fingers when the pinch began
  let placeFirst = false;  // whether the first place takes the focus once drawn: a mode
                           // that asks for places was chosen by its button, or a
                           // practice's next exercise by Next exercise

  // The picture's own box in the region, kept from run to run and sized as the picture at
  // every zoom: what it holds can then wait to be laid out and painted until it comes near
  // the view, and nothing around it moves when it does. (A box made anew for each run
  // would cost WebKit a frame of its own to find out whether it is in view.)
  const stage = ui.picture.appendChild(document.createElement("div"));
  stage.className = "stage";
  const svg = () => stage.querySelector("svg");
  const zoomBy = (factor) => {
    if (pictured) send({ type: "zoom", scale: scaleShown(read()) * factor });
  };

  // The picture shown as a file of its own, with its styles and without what is not there.
  const saved = () => `<?xml version="1.0" encoding="UTF-8"?>\n${draw({
    ...sceneShown(read()), styles: ui.pictureStyles.textContent, omitLater: true })}\n`;

  // Acts on the part of the picture at `target`: an empty place answers a question, or
  // takes the label chosen while building, where a node is taken back.
  function choosePart(target) {
    const slot = target.closest("g.slot");
    const node = target.closest("g.node[role=button]");
    if (slot && read().mode === kMode.predict) {
      send({ type: "answer", value: slot.dataset.answer });
    } else if (slot) {
      send({ type: "place", path: slot.dataset.answer.slice("path:".length) });
    } else if (node) {
      send({ type: "take-back", path: node.dataset.path });
    }
  }

  ui.picture.addEventListener("click", (event) => choosePart(event.target));
  // Enter and space choose a part; Shift and an arrow key move a zoomed picture, and the
  // keys of the steps move the walk.
  ui.picture.addEventListener("keydown", (event) => {
    const part = event.target.closest("g.slot, g.node[role=button]");
    if (part && (event.key === "Enter" || event.key === " ")) {
      event.preventDefault();
      choosePart(part);
    } else if (event.target.closest("g.slot") && !event.shiftKey && event.key in kSlotMoves) {
      event.preventDefault();
      const slots = [...ui.picture.querySelectorAll("g.slot")];
      const at = kSlotMoves[event.key](slots.indexOf(event.target.closest("g.slot")), slots.length);
      slots[Math.max(0, Math.min(slots.length - 1, at))].focus({ preventScroll: true });
    } else if (read().mode === kMode.build && typedByte(event) !== null) {
      const typed = paletteOf(read()).find(({ byte, resting }) => byte === typedByte(event) && !resting);
      if (typed) {
        event.preventDefault();
        if (!typed.pressed) send({ type: "choose", index: typed.index });
      }
    } else if (event.shiftKey && event.key in kPans) {
      event.preventDefault();
      ui.picture.scrollBy(...kPans[event.key]);
    } else if (event.key in kStepKeys && stepsLead(read())) {
      event.preventDefault();
      send({ type: "go", to: kStepKeys[event.key] });
    }
  });
  ui.zoomIn.addEventListener("click", () => zoomBy(kZoomStep));
  ui.zoomOut.addEventListener("click", () => zoomBy(1 / kZoomStep));
  ui.zoomFit.addEventListener("click", () => send({ type: "fit" }));
  // A pinch on a touchpad comes as a wheel with ctrl: turned away from the reader, it zooms in.
  ui.picture.addEventListener("wheel", (event) => {
    if (!event.ctrlKey) return;
    event.preventDefault();
    zoomBy(Math.exp(-event.deltaY / kWheelZoom));
  }, { passive: false });
  const fingers = ({ touches: [a, b] }) => Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  ui.picture.addEventListener("touchstart", (event) => {
    pinch = event.touches.length === 2 ? fingers(event) : null;
  }, { passive: true });
  ui.picture.addEventListener("touchmove", (event) => {
    if (pinch === null || event.touches.length !== 2) return;
    event.preventDefault();
    const distance = fingers(event);
    zoomBy(distance / pinch);
    pinch = distance;
  }, { passive: false });
  ui.saveSvg.addEventListener("click", () => {
    if (read().run) download(new Blob([saved()], { type: "image/svg+xml" }), "sorvane-tree.svg");
  });
  // The PNG is at a fixed scale of the drawing, whatever the screen shows.
  ui.savePng.addEventListener("click", () => {
    if (!read().run) return;
    const { width, height } = pictureShown(read()).layout;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = width * kPngScale;
      canvas.height = height * kPngScale;
      canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => download(blob, "sorvane-tree.png"), "image/png");
    };
    image.onerror = () => send({ type: "notify", text: kNotices.cannotSavePng, kind: "error" });
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(saved())}`;
  });

  // The box's size, read when the figure's width or the window's height changes, never in
  // the middle of a run or a step. Its height is the most that its style lets it take.
  function measured() {
    const style = getComputedStyle(ui.picture);
    const borders = parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
    const most = parseFloat(style.maxHeight);
    return { type: "resized", width: ui.picture.clientWidth,
             height: (Number.isFinite(most) ? most : innerHeight) - borders };
  }
  // The picture is fitted to a new size in the next frame, not while the size is observed.
  const resized = () => {
    const message = measured();
    requestAnimationFrame(() => send(message));
  };
  new ResizeObserver(resized).observe(ui.picture.parentElement);
  window.addEventListener("resize", resized);

  function applyZoom(state) {
    const picture = svg();
    if (!picture || !pictured) return;
    const scale = scaleShown(state);
    for (const box of [stage, picture]) {
      box.style.width = `${pictured.layout.width * scale}px`;
      box.style.height = `${pictured.layout.height * scale}px`;
    }
    ui.zoomNote.textContent = tooBigToFit(state) ? kNotices.tooBigToFit : "";
  }

  // Scrolls the picture's box so that node `id` of the run is in view, where it is not
  // already.
  function bringIntoView(state, id) {
    const at = state.run.layout.at.get(id);
    const scale = scaleShown(state);
    const { width, height } = state.box;
    const [x, y] = [at.x * scale, at.y * scale];
    const margin = 40 * scale;
    if (x < ui.picture.scrollLeft + margin || x > ui.picture.scrollLeft + width - margin) {
      ui.picture.scrollLeft = x - width / 2;
    }
    if (y < ui.picture.scrollTop + margin || y > ui.picture.scrollTop + height - margin) {
      ui.picture.scrollTop = y - height / 2;
    }
  }

  // Brings node `id` into view in the next frame, which lays the page out anyway, so that
  // a step never waits for a layout of its own; a run shown since then is left be.
  function bringIntoViewSoon(id) {
    if (toBring === null) {
      requestAnimationFrame(() => {
        const state = read();
        if (toBring.run === state.run) bringIntoView(state, toBring.id);
        toBring = null;
      });
    }
    toBring = { id, run: read().run };
  }

  // Puts the empty places `slots` in the picture laid out as `layout`, each named by
  // `nameOf(slot)`; the picture is a group of them while it has any, and an image otherwise.
  function showSlots(slots, layout = null, nameOf = null) {
    const picture = svg();
    if (!picture) return;
    // A place that held the focus, as after a wrong answer by keyboard, keeps it when the
    // places are drawn again.
    const focused = picture.querySelector("g.slots")?.contains(document.activeElement)
      ? document.activeElement.dataset.answer : null;
    picture.querySelector("g.slots")?.remove();
    if (slots.length > 0) picture.insertAdjacentHTML("beforeend", drawSlots(layout, slots, nameOf));
    if (focused !== null) {
      picture.querySelector(`g.slot[data-answer="${focused}"]`)?.focus({ preventScroll: true });
    }
    const role = slots.length > 0 ? "group" : "img";
    if (picture.getAttribute("role") !== role) picture.setAttribute("role", role);
  }

  // Makes the student's nodes buttons that take them back, each named as its title says,
  // puts the empty places in, and marks the node where a checked tree departs; focus that
  // was in the picture goes to the first place.
  function showBuilt({ build }, shows, focused) {
    for (const group of ui.picture.querySelectorAll("g.node")) {
      const name = takeBackText(Number(group.dataset.byte));
      group.setAttribute("tabindex", "0");
      group.setAttribute("role", "button");
      group.setAttribute("aria-label", name);
      group.querySelector("title").textContent = name;
    }
    if (!ui.picture.querySelector("g.slots")) {
      showSlots(placesOf(build.built), shows.layout, (slot) => builtPlaceName(shows.nodes, slot));
      // Focus that was in the picture goes on to the left place of the node just placed,
      // where a preorder goes next, or else to the first place.
      const last = build.built.nodes.at(-1);
      const next = last && ui.picture.querySelector(`g.slot[data-answer="path:${last.path}L"]`);
      if (focused || placeFirst) {
        (next ?? ui.picture.querySelector("g.slot") ?? ui.picture).focus({ preventScroll: true });
        placeFirst = false;
      }
    }
    for (const group of ui.picture.querySelectorAll("g.departs")) group.classList.remove("departs");
    const departs = build.verdict?.departs;
    if (departs === undefined) return;
    ui.picture.querySelector(`g.node[data-id="${departs}"]`)?.classList.add("departs");
  }

  // Draws the picture shown: a tree is drawn once and then restyled; while the program
  // lays out a student's change, the picture stays.
  function show(state) {
    const shows = pictureShown(state);
    const waiting = state.mode === kMode.build && state.build && !state.build.picture;
    if (waiting && pictured) return;
    const of = shows.kind === "build" ? state.build.picture : state.run;
    const scene = sceneShown(state);
    const focused = ui.picture.contains(document.activeElement);
    if (pictured?.of !== of) {
      stage.innerHTML = draw(scene);
      pictured = { of, layout: scene.layout };
      applyZoom(state);
    } else if (shows.kind === "run") {
      restyle(svg(), scene);
    }
    ui.picture.setAttribute("aria-label", scene.title);
    if (shows.kind === "build") {
      showBuilt(state, shows, focused);
      return;
    }
    const { story } = state.run;
    if (questionShown(state)) {
      showSlots(slotsAt(story, shows.step), shows.layout, (slot) => placeName(story, slot));
      if (placeFirst) ui.picture.querySelector("g.slot")?.focus({ preventScroll: true });
      placeFirst = false;
      for (const slot of ui.picture.querySelectorAll("g.slot")) {
        slot.classList.toggle("chosen", slot.dataset.answer === state.predict.chosen);
      }
    } else {
      showSlots([]);
    }
    if (scene.current !== null) bringIntoViewSoon(scene.current);
  }

  // Marks the node of the range stack's entry pointed at, or none.
  function mark(id) {
    for (const node of ui.picture.querySelectorAll("g.marked")) node.classList.remove("marked");
    if (id !== null) ui.picture.querySelector(`svg g[data-id="${id}"]`)?.classList.add("marked");
  }

  queueMicrotask(() => send(measured()));  // once wired: the first run is fitted at once

  return function drawPicture(before, after) {
    if (runChanged(before, after)) {
      stage.replaceChildren();
      stage.removeAttribute("style");
      ui.zoomNote.textContent = "";
      pictured = null;
    }
    if (after.mode !== before.mode || after.practice?.at !== before.practice?.at) {
      const by = document.activeElement?.id;
      placeFirst = after.mode !== kMode.watch && (by === `mode-${after.mode}` || by === "practice-next");
    }
    if (!after.run) return;
    // Focus that was on an answer goes to the next question's first place.
    const answering = ui.picture.contains(document.activeElement) ||
                      ui.answers.contains(document.activeElement);
    if (after.run !== before.run || after.mode !== before.mode ||
        after.walk.step !== before.walk.step || after.predict !== before.predict ||
        after.build !== before.build) {
      show(after);
    }
    if (after.zoom !== before.zoom || after.box !== before.box) applyZoom(after);
    if (after.marked !== before.marked) mark(after.marked);
    const advanced = after.mode === kMode.predict && before.mode === kMode.predict &&
                     before.run === after.run && after.walk.step > before.walk.step;
    if (answering && advanced) {
      (ui.picture.querySelector("g.slot") ?? ui.modePredict).focus({ preventScroll: true });
    }
  };
}
