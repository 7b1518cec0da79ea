// Sorvane's page: its wiring. Runs the program on the two fields, on a chosen tree.txt or
// on a link's pair, and shows what it wrote, its exit status, and the rebuild step by
// step, as the program itself reported it: the picture, the range stack, the two strings
// and an outline. All that the page knows is one record, state.js's, which only update
// changes: every listener here dispatches a message, every effect answers with one, and
// the page is drawn from the record. Everything it says comes from words.js, everything
// it shows of a run from the program.

import { labelsIn, placesOf, shapeOf, verdictOf } from "./build.js";
import { kLongestLine } from "./facts.js";
import { describe, encode, isHidden, sign, text } from "./labels.js";
import { draw, drawSlots, layOut, restyle } from "./layout.js";
import {
  embedsLink, encodeBytes, fragmentFor, kModes, modeOfLink, pairOfLink, sheetFragment,
  sheetOfLink, walkOfLink,
} from "./links.js";
import { slotsAt } from "./predict.js";
import { randomBrokenPair, randomPair } from "./random.js";
import { inputNotes, outcomeOf } from "./result.js";
import {
  counterOf, effectsOf, fileOf, kInitial, pictureShown, questionShown, restingControls,
  stepsLead, stringMarks, update, visibleShown,
} from "./state.js";
import { ordersOf, rebuilds, run as runProgram } from "./run.js";
import { sheetItems, sheetParameters, wholeWithin } from "./sheet.js";
import { outlineAt, outlineOf, stackAt, story as storyOf, visibleAt } from "./steps.js";
import { oneEditAway, surplus } from "./whynot.js";
import {
  buildVerdictText, builtPictureTitle, builtPlaceName, countText, editText, entryText, exitText,
  keyReasonText, keyTreeTitle, sheetItemText, sheetTitleText,
  feedbackText, inputNoteText, kNotices, kPaletteNames, narrate, outcomeText, outlineText,
  pictureTitle, placeName, playText, questionText, refusalText, revealText, scoreLineText, scoreText,
  stepCounterText, surplusText, takeBackText, whyNotText,
} from "./words.js";

const kLargestFile = 1024 * 1024;  // bytes of the largest tree.txt that the page takes
const kSample = { preorder: "ABDECF", inorder: "dbeafc" };
const kZoomStep = 1.25;            // how much one press of a zoom button zooms
const kRandomSize = { least: 1, most: kLongestLine, usual: 7 };
const kPngScale = 2;               // px of a saved PNG for each px of the drawing
const kLargestFit = 2.5;           // how much Fit enlarges a small tree, at the most
const kReadable = 10 / 13;         // the least scale that Fit takes: labels of 10 px
const kPan = 48;                   // px that Shift and an arrow key move a zoomed picture
const kMostMended = 20;            // pairs one edit away that Why not? lists, at the most

const byId = (id) => document.getElementById(id);
const ui = Object.fromEntries([
  "traversals", "preorder", "inorder", "preorder-count", "inorder-count", "file", "notice",
  "run", "share", "share-row", "share-link", "open-link", "random-size", "random",
  "random-broken", "status", "input-note", "step-controls", "step-first", "step-prev",
  "step-play", "step-next", "step-last", "step-speed", "step-counter", "step", "step-measure",
  "preorder-view", "inorder-view", "skip", "zoom-out", "zoom-fit", "zoom-in", "zoom-note",
  "save-svg", "save-png", "picture", "picture-styles", "stack", "stack-closed", "outline",
  "exit-status", "streams", "console", "stdout", "stderr", "mode-watch", "mode-predict",
  "predict", "question", "answers", "reveal", "feedback", "score", "mode-build", "build",
  "build-palette", "build-no-tree", "build-check", "build-clear", "build-verdict", "why-not",
  "why-not-said", "why-not-list", "whole-page", "sheet-seed", "sheet-count", "sheet-size",
  "sheet-broken", "sheet-make", "sheet-share", "sheet-print", "sheet-link-row", "sheet-link",
  "sheet-notice", "sheet", "sheet-title", "sheet-items", "sheet-key",
].map((id) => [id.replace(/-(\w)/g, (_, c) => c.toUpperCase()), byId(id)]));
const modeButtons = kModes.map((mode) => [byId(`mode-${mode}`), mode]);  // each [button, mode]

// --- The state and its loop -----------------------------------------------------------

let state = kInitial;  // all that the page knows; only dispatch changes it

// What the views keep of their own between drawings: how the reader sizes the picture, and
// the timer that sends the player's ticks.
let box = { width: 0, height: 0 };  // px that the picture's box offers, as it last changed
let player = null;                  // the timer that plays the steps, or null

// Changes the state by `message`, draws what changed, and starts the effects that the
// change asks for, each of which answers with a message of its own.
function dispatch(message) {
  const before = state;
  state = update(state, message);
  if (state === before) return;
  render(before, state);
  for (const effect of effectsOf(state)) perform(effect);
}

function perform(effect) {
  const effects = { run: performRun, orders: performOrders, check: performCheck,
                    "why-not": performWhyNot };
  effects[effect.type](effect).catch((error) => notify(kNotices.cannotRun(error.message), "error"));
}

// Runs the input of the run `token` asked for: the pinned bytes, or the fields'.
async function performRun({ token }) {
  const file = state.pinned ? { bytes: state.pinned.bytes } : fieldsFile(state.fields);
  if (file.refused) {
    dispatch({ type: "refused", token, refusal: file.refused });
    return;
  }
  try {
    dispatch({ type: "ran", token, result: await runProgram(file.bytes) });
  } catch (error) {
    dispatch({ type: "run-failed", token });
    throw error;
  }
}

// Asks the program for the orders of the student's tree `built`, which place it.
async function performOrders({ token, built }) {
  dispatch({ type: "ordered", token, built, orders: await ordersOf(shapeOf(built.nodes)) });
}

// Judges the student's tree, or their word that the pair is not one tree, by the program:
// the traversals of both trees are the program's, the pair and its refusal the run's.
async function performCheck({ token, built, noTree, named }) {
  const { story, result } = state.run;
  const pair = result.read;
  const claim = noTree ? { byte: pair.preorder[named] } : null;
  const { nodes } = built;
  const orders = await ordersOf(shapeOf(nodes));
  const right = story.failed ? null : await ordersOf(shapeOf(story.nodes));
  const rightPostorder = right ? labelsIn(story.nodes, right.postorder) : null;
  const found = verdictOf({ pair, failed: story.failed, built, orders, rightPostorder, claim });
  const mine = { preorder: labelsIn(nodes, orders.preorder), inorder: labelsIn(nodes, orders.inorder) };
  const words = buildVerdictText(found, { pair, mine, failed: story.failed, named: claim?.byte });
  const departs = found.verdict === "differs" ? orders[found.departs][found.firstDifference]
                                              : undefined;
  dispatch({ type: "checked", token, built, verdict: { found, words, departs } });
}

// Draws what changed from `before` to `after`; the run count last, so that a reader that
// waits for it sees the whole result.
function render(before, after) {
  if (after.fields !== before.fields) {
    if (ui.preorder.value !== after.fields.preorder) ui.preorder.value = after.fields.preorder;
    if (ui.inorder.value !== after.fields.inorder) ui.inorder.value = after.fields.inorder;
  }
  if (after.fields !== before.fields || after.pinned !== before.pinned) countCharacters(after);
  if (after.running) ui.run.setAttribute("aria-busy", "true");
  else ui.run.removeAttribute("aria-busy");
  const newRun = after.run !== before.run || after.refusal !== before.refusal;
  if (newRun) showRun(after);
  if (newRun || after.mode !== before.mode) showMode(after);
  if (newRun || after.mode !== before.mode || after.walk.step !== before.walk.step ||
      after.predict !== before.predict || after.build !== before.build) {
    showStep(after, before);
  }
  if (newRun || after.walk.playing !== before.walk.playing) showPlaying(after);
  if (newRun || after.whyNot !== before.whyNot) showWhyNot(after);
  if (after.zoom !== before.zoom) applyZoom();
  if (after.finished !== before.finished || after.mode !== before.mode) showStatus(after, before);
}

// --- Input ---------------------------------------------------------------------------

// Says a notice under the fields: `kind` "info" for news, "error" for a failure.
function notify(message, kind = "info") {
  ui.notice.textContent = message;
  ui.notice.dataset.kind = kind;
}

// Counts the characters that the next run takes: the pinned bytes', or the fields'.
function countCharacters({ pinned, fields }) {
  const lengths = pinned?.lines ?? { preorder: [...fields.preorder].length,
                                     inorder: [...fields.inorder].length };
  ui.preorderCount.textContent = countText(lengths.preorder);
  ui.inorderCount.textContent = countText(lengths.inorder);
}

// The file that the fields stand for, or the refusal of a character that is no byte.
function fieldsFile(fields) {
  const lines = [];
  for (const field of ["preorder", "inorder"]) {
    const encoded = encode(fields[field]);
    if (encoded.refused) return { refused: { ...encoded.refused, field } };
    lines.push(encoded.bytes);
  }
  return { bytes: fileOf(...lines) };
}

function edited() {
  ui.file.value = "";
  notify("");
  dispatch({ type: "edit", preorder: ui.preorder.value, inorder: ui.inorder.value });
}

// Fills the fields with a pair of texts and runs it.
function runPair({ preorder, inorder }) {
  ui.preorder.value = preorder;
  ui.inorder.value = inorder;
  edited();
  dispatch({ type: "run" });
}

// Runs what a link or a fragment names: its worksheet, and its pair (bytes, shown in the
// fields as far as they can show them) in its mode, at its step, the walk limited as it
// says. Returns what it named, { sheet, pair }, each a boolean.
function followLink(link) {
  const sheet = sheetOfLink(link);
  if (sheet) {
    fillSheetFields(sheetParameters(sheet));
    makeSheet();
  }
  const pair = pairOfLink(link);
  if (pair) {
    ui.file.value = "";
    notify("");
    dispatch({ type: "run", link: { preorder: pair.preorder, inorder: pair.inorder,
                                    step: pair.step, mode: modeOfLink(link),
                                    walk: walkOfLink(link) } });
  }
  return { sheet: Boolean(sheet), pair: Boolean(pair) };
}

// Runs a pair of bytes, such as one that Why not? found, in the mode of the page.
function runBytes(preorder, inorder) {
  ui.file.value = "";
  notify("");
  dispatch({ type: "run", link: { preorder, inorder, step: null, mode: state.mode, walk: null } });
}

// --- Showing a run -------------------------------------------------------------------

// The bytes of the inorder string that `result` read, none where it read nothing.
function inorderOf(result) {
  return result.read ? result.read.inorder : new Uint8Array(0);
}

// Clears everything that a run shows, so that nothing of an earlier run stays in view.
function clearRun() {
  for (const pane of [ui.stdout, ui.stderr, ui.console, ui.step, ui.inputNote, ui.zoomNote,
                      ui.question, ui.feedback, ui.buildVerdict]) {
    pane.textContent = "";
  }
  for (const box of [ui.preorderView, ui.inorderView, ui.outline, ui.stack, ui.stackClosed,
                     ui.picture, ui.buildPalette]) {
    box.replaceChildren();
  }
  ui.step.dataset.index = "0";
  ui.step.dataset.count = "0";
  ui.step.style.minHeight = "";
  ui.stepCounter.textContent = stepCounterText(0, 0);
  for (const button of [ui.stepFirst, ui.stepPrev, ui.stepPlay, ui.stepNext, ui.stepLast]) {
    button.setAttribute("aria-disabled", "true");
  }
}

// What the page draws once a run: the streams, the strings and the outline's items;
// showStep draws the step, showWhyNot what Why not? found.
function showRun({ run }) {
  clearRun();
  stackItems = new Map();
  drawnPicture = null;
  if (!run) return;
  const { result, story } = run;
  ui.stdout.textContent = text(result.out);
  ui.stderr.textContent = text(result.err);
  ui.console.textContent = text(result.merged);
  ui.inputNote.textContent = inputNoteText(inputNotes(result.read));
  const read = result.read ?? { preorder: new Uint8Array(0), inorder: new Uint8Array(0) };
  stringView(ui.preorderView, read.preorder);
  stringView(ui.inorderView, read.inorder);
  collapsed = new Set();
  runOutline = outlineList(outlineAt(story, story.count), story);
  reserveNarration();
}

// Says the outcome of the run shown, or the refusal of the input, and what to do next in
// the mode shown; a new run counts once.
function showStatus(after, before) {
  if (after.refusal) {
    ui.status.textContent = refusalText(after.refusal);
    ui.exitStatus.textContent = "";
    ui.status.dataset.code = "";
    ui.status.dataset.outcome = "refused-input";
  } else if (after.run) {
    const { result, outcome } = after.run;
    ui.status.textContent = outcomeText(outcome, after.mode);
    ui.exitStatus.textContent = exitText(result.status);
    ui.status.dataset.code = String(result.status);
    ui.status.dataset.outcome = outcome.outcome;
  }
  if (after.finished === before.finished) return;
  ui.status.dataset.run = String(after.finished);  // last: the whole result is shown
  performance.mark("sorvane-run");  // for whoever measures the page
}

function showMode({ mode, run, build }) {
  for (const [button, name] of modeButtons) button.setAttribute("aria-pressed", String(mode === name));
  document.body.dataset.mode = mode;
  ui.predict.hidden = mode !== "predict";
  ui.build.hidden = mode !== "build";
  ui.step.hidden = mode === "build";  // the student's tree has no steps to narrate
  ui.feedback.textContent = "";
  delete ui.feedback.dataset.correct;
  ui.buildNoTree.setAttribute("aria-pressed", "false");
  if (mode === "build" && run && !build) {
    ui.buildPalette.replaceChildren();
    sayVerdict("", kNotices.nothingToBuild);
  }
}

function showPlaying({ walk }) {
  if (player !== null) clearInterval(player);
  player = null;
  ui.stepPlay.setAttribute("aria-pressed", String(walk.playing));
  ui.stepPlay.textContent = playText(walk.playing);
  if (!walk.playing) return;
  player = setInterval(() => dispatch({ type: "tick" }), 1000 / Number(ui.stepSpeed.value));
}

// --- Why not? ------------------------------------------------------------------------

// Finds, for the run of `token`, which rebuilt no whole tree from two strings, how near
// they are to one: the pairs one edit away that the program rebuilds, judged by its
// reconstruction, or for strings of different lengths which characters each has more of.
async function performWhyNot({ token }) {
  const { read } = state.run.result;
  if (read.preorder.length !== read.inorder.length) {
    dispatch({ type: "explained", token, whyNot: { surplus: surplus(read) } });
    return;
  }
  const started = performance.now();
  const candidates = oneEditAway(read);
  const judged = await rebuilds(candidates);
  const mended = candidates.filter((_, index) => judged[index]);
  performance.measure("sorvane-why-not", { start: started });  // for whoever measures it
  dispatch({ type: "explained", token, whyNot: { judged: candidates.length, mended } });
}

// Says what Why not? found, once it is judged; data-count is set last.
function showWhyNot({ whyNot }) {
  ui.whyNot.hidden = whyNot === null;
  ui.whyNot.dataset.count = "";
  ui.whyNot.dataset.judged = String(whyNot?.judged ?? 0);
  if (!whyNot) {
    ui.whyNotList.replaceChildren();
    return;
  }
  const mended = whyNot.mended ?? [];
  ui.whyNotSaid.textContent = whyNot.surplus ? surplusText(whyNot.surplus)
    : whyNotText(mended.length, Math.min(kMostMended, mended.length));
  ui.whyNotList.replaceChildren(...mended.slice(0, kMostMended).map(mendedItem));
  ui.whyNot.dataset.count = String(mended.length);
}

// The item of a pair one edit away: its edit in words, the pair, and a button that runs it.
function mendedItem({ preorder, inorder, edit }) {
  const item = document.createElement("li");
  item.dataset.pre = encodeBytes(preorder);
  item.dataset.ino = encodeBytes(inorder);
  const button = document.createElement("button");
  button.type = "button";
  button.textContent = kNotices.runMended;
  button.addEventListener("click", () => runBytes(preorder, inorder));
  item.append(`${editText(edit)}: ${text(preorder)} / ${text(inorder)} `, button);
  return item;
}

// --- Steps ---------------------------------------------------------------------------

// Fills `view` with one element a byte of `bytes`; markString marks them at each step.
function stringView(view, bytes) {
  view.replaceChildren(...[...bytes].map((byte, index) => {
    const span = document.createElement("span");
    span.dataset.index = String(index);
    const label = document.createElement("b");
    label.textContent = sign(byte);
    const position = document.createElement("small");
    position.textContent = String(index);
    position.setAttribute("aria-hidden", "true");
    span.append(label, position);
    span.title = `${index}: ${describe(byte)}`;
    if (isHidden(byte)) span.dataset.hidden = "";
    return span;
  }));
}

// Gives each element of `view` the classes that `marks` gives its index.
function markString(view, marks) {
  for (const span of view.children) {
    span.className = ["hidden" in span.dataset ? "hidden" : "", ...marks(Number(span.dataset.index))]
      .filter(Boolean).join(" ");
  }
}

// Marks both strings as stringMarks says: the character in question, its position and the
// ranges of the node that it joins, and what is not placed yet.
function markStrings(current) {
  const { story } = current.run;
  const marks = stringMarks(current);
  markString(ui.preorderView, (index) => [
    index === marks.preorder ? "current" : "", index < marks.preorder ? "done" : "",
    index > marks.preorder ? "pending" : ""]);
  const placed = visibleAt(story, marks.placedAt);
  const placedColumns = new Set([...placed].map((id) => story.byId.get(id).column));
  const { ranges } = marks;
  const within = (index, start, end) => ranges && index >= start && index <= end;
  markString(ui.inorderView, (index) => [
    index === marks.inorder ? "current" : "",
    within(index, ranges?.leftStart, ranges?.leftEnd) ? "left-range" : "",
    within(index, ranges?.rightStart, ranges?.rightEnd) ? "right-range" : "",
    placedColumns.has(index) || index === marks.inorder ? "" : "pending"]);
}

// The outline of the whole run as a tree that a screen reader walks (the ARIA tree
// pattern): each item with its node's id and its parent's, in preorder and indented by its
// depth, at its level among its siblings. The list needs no nesting, which a deep tree
// would make slow to lay out; showOutline hides the items that are not there yet.
function outlineList(items, story) {
  const list = document.createElement("ul");
  list.setAttribute("role", "tree");
  list.setAttribute("aria-labelledby", "outline-heading");
  const add = (item, depth, parent, position, siblings) => {
    const entry = document.createElement("li");
    entry.dataset.id = String(item.id);
    entry.dataset.parent = parent;
    entry.setAttribute("role", "treeitem");
    entry.setAttribute("aria-level", String(depth + 1));
    entry.setAttribute("aria-posinset", String(position + 1));
    entry.setAttribute("aria-setsize", String(siblings));
    entry.tabIndex = -1;
    entry.style.setProperty("--depth", String(depth));
    entry.textContent = outlineText(story, item);
    list.appendChild(entry);
    item.children.forEach((child, index) =>
      add(child, depth + 1, String(item.id), index, item.children.length));
  };
  items.forEach((item, index) => add(item, 0, "", index, items.length));
  return list;
}

// Shows the outline's items of the nodes in `visible`, and of the refused character where
// `refused`, but none under a collapsed item; an item with items shown under it, or
// collapsed ones, says whether it is expanded. One item, the focused one where it is shown,
// takes Tab.
function showOutline(visible, refused) {
  const parents = new Set();      // the items with an item shown under them
  const hiddenBelow = new Set();  // the items that a collapsed item hides
  const items = [...ui.outline.querySelectorAll("li")];
  for (const item of items) {
    const { id, parent } = item.dataset;
    const placed = id === "failed" ? refused : visible.has(Number(id));
    const underCollapsed = parent !== "" && (collapsed.has(parent) || hiddenBelow.has(parent));
    if (underCollapsed) hiddenBelow.add(id);
    item.hidden = !placed || underCollapsed;
    if (placed && parent !== "") parents.add(parent);
  }
  const takesTab = items.find((item) => !item.hidden && item.tabIndex === 0) ??
                   items.find((item) => !item.hidden);
  for (const item of items) {
    if (parents.has(item.dataset.id)) {
      item.setAttribute("aria-expanded", String(!collapsed.has(item.dataset.id)));
    } else {
      item.removeAttribute("aria-expanded");
    }
    item.tabIndex = item === takesTab ? 0 : -1;
  }
}

// Moves through the outline by keyboard, as the ARIA tree pattern has it: up and down the
// items shown, Home and End, right to expand an item or enter it, left to collapse it or
// go to its parent.
function onOutlineKey(event) {
  const item = event.target.closest("li[role=treeitem]");
  if (!item || !state.run) return;
  const items = [...ui.outline.querySelectorAll("li")].filter((each) => !each.hidden);
  const at = items.indexOf(item);
  const expanded = item.getAttribute("aria-expanded");
  const refresh = () => showOutlineOf(state);
  let next = null;
  if (event.key === "ArrowDown") next = items[at + 1];
  else if (event.key === "ArrowUp") next = items[at - 1];
  else if (event.key === "Home") next = items[0];
  else if (event.key === "End") next = items.at(-1);
  else if (event.key === "ArrowRight" && expanded === "false") {
    collapsed.delete(item.dataset.id);
    refresh();
  } else if (event.key === "ArrowRight" && expanded === "true") {
    next = items[at + 1];
  } else if (event.key === "ArrowLeft" && expanded === "true") {
    collapsed.add(item.dataset.id);
    refresh();
  } else if (event.key === "ArrowLeft") {
    next = items.find((each) => each.dataset.id === item.dataset.parent);
  } else {
    return;
  }
  event.preventDefault();
  if (!next) return;
  item.tabIndex = -1;
  next.tabIndex = 0;
  next.focus();
}

let collapsed = new Set();  // the ids of the outline's items collapsed by the reader
let runOutline = null;      // the outline of the run shown, whose items each step hides or shows

// Shows the outline of what the picture shows: the student's tree while building, else
// the run's items of the nodes placed by the step shown.
function showOutlineOf(current) {
  if (current.mode === "build" && current.build) {
    const nodes = current.build.picture?.nodes ?? [];
    const byId = new Map(nodes.map((node) => [node.id, node]));
    ui.outline.replaceChildren(outlineList(outlineOf(nodes), { byId }));
    showOutline(new Set(byId.keys()), false);
    return;
  }
  if (ui.outline.firstChild !== runOutline) ui.outline.replaceChildren(runOutline);
  const { story } = current.run;
  showOutline(visibleShown(current), Boolean(story.failed) && current.walk.step >= story.failed.step);
}

// The scene of the run's step k for the layout, of a picture saved on its own where asked.
function runScene({ run }, k, saved = false) {
  const { story, layout, result } = run;
  const visible = visibleAt(story, k);
  return {
    layout, nodes: story.nodes, visible,
    current: k > 0 && story.steps[k - 1].node >= 0 ? story.steps[k - 1].node : null,
    inorder: inorderOf(result),
    failed: story.failed, failing: Boolean(story.failed) && k >= story.failed.step,
    conflict: story.conflict, title: pictureTitle(story, visible, k),
    styles: saved ? ui.pictureStyles.textContent : "", omitLater: saved,
  };
}

// The scene of the student's tree, as pictureShown gives it, for the layout.
function builtScene({ nodes, layout, inorder }, saved = false) {
  return {
    layout, nodes, visible: new Set(nodes.map((node) => node.id)), current: null, inorder,
    failed: null, failing: false, conflict: null, title: builtPictureTitle(nodes.length),
    styles: saved ? ui.pictureStyles.textContent : "", omitLater: saved,
  };
}

// The scene of the picture that the page shows, as pictureShown names it.
function sceneShown(current, saved = false) {
  const shows = pictureShown(current);
  return shows.kind === "build" ? builtScene(shows, saved) : runScene(current, shows.step, saved);
}

let drawnPicture = null;  // what the picture was drawn of, { of, layout }: a run or a build's
                          // laid-out tree, each drawn once and restyled from step to step

// The scale at which the picture fits its box both ways, enlarging a small tree, but
// never below the least readable scale, at which a big tree scrolls instead.
function fitted() {
  const { width, height } = drawnPicture.layout;
  const fits = Math.min((box.width || width) / width, (box.height || height) / height, kLargestFit);
  return Math.max(fits, kReadable);
}

const currentScale = () => state.zoom ?? fitted();

function applyZoom() {
  const svg = ui.picture.querySelector("svg");
  if (!svg || !drawnPicture) return;
  const { width, height } = drawnPicture.layout;
  const scale = currentScale();
  svg.style.width = `${width * scale}px`;
  svg.style.height = `${height * scale}px`;
  const fits = Math.min((box.width || width) / width, (box.height || height) / height);
  ui.zoomNote.textContent = state.zoom === null && fits < kReadable ? kNotices.tooBigToFit : "";
}

// Draws the step shown, in the mode shown: the counter, the narration, the controls, the
// strings, the stack, the outline, the picture and the mode's own panel.
function showStep(current, before) {
  const { run } = current;
  if (!run) return;
  const { story, result } = run;
  const k = current.walk.step;
  const counter = counterOf(current);
  ui.step.dataset.index = String(k);
  ui.step.dataset.count = String(counter.count);
  ui.stepCounter.textContent = stepCounterText(counter.step, counter.count);
  const inorder = inorderOf(result);
  ui.step.textContent = result.status === 0 ? narrate(story, k, inorder) : kNotices.noStep;
  const resting = restingControls(current);
  for (const [button, control] of [[ui.stepFirst, "first"], [ui.stepPrev, "back"],
                                   [ui.stepNext, "next"], [ui.stepLast, "last"],
                                   [ui.stepPlay, "play"]]) {
    button.setAttribute("aria-disabled", String(resting[control]));  // stays focusable for the keys
  }
  markStrings(current);
  showStack(story, k, inorder);
  if (current.mode !== before.mode) collapsed = new Set();
  showOutlineOf(current);
  const answering = ui.picture.contains(document.activeElement) ||
                    ui.answers.contains(document.activeElement);
  showPicture(current);
  showPredict(current, before);
  showBuild(current, before);
  const advanced = current.mode === "predict" && before.mode === "predict" &&
                   before.run === current.run && k > before.walk.step;
  if (answering && advanced) {  // focus that was on an answer goes to the next question's
    (ui.picture.querySelector("g.slot") ?? ui.modePredict).focus({ preventScroll: true });
  }
  tellParent(current);
}

// Draws the picture that the page shows: the run's at the step shown, with the empty
// places of a question, or the student's tree with its places; a tree is drawn once and
// then restyled. While the program lays out a student's change, the picture stays.
function showPicture(current) {
  const shows = pictureShown(current);
  const waiting = current.mode === "build" && current.build && !current.build.picture;
  if (waiting && drawnPicture) return;
  const of = shows.kind === "build" ? current.build.picture : current.run;
  const scene = sceneShown(current);
  const focused = ui.picture.contains(document.activeElement);
  if (drawnPicture?.of !== of) {
    ui.picture.innerHTML = draw(scene);
    drawnPicture = { of, layout: scene.layout };
    applyZoom();
  } else if (shows.kind === "run") {
    restyle(ui.picture.querySelector("svg"), scene);
  }
  ui.picture.setAttribute("aria-label", scene.title);
  if (shows.kind === "build") {
    showBuiltPicture(current, shows, focused);
    return;
  }
  const question = questionShown(current);
  const { story } = current.run;
  if (question) {
    showSlots(slotsAt(story, shows.step), shows.layout, (slot) => placeName(story, slot));
    for (const slot of ui.picture.querySelectorAll("g.slot")) {
      slot.classList.toggle("chosen", slot.dataset.answer === current.predict.chosen);
    }
  } else {
    showSlots([]);
  }
  if (scene.current !== null) bringIntoViewSoon(scene.current);
}

// Makes the student's nodes buttons that take them back, puts the empty places in, and
// marks the node where a checked tree departs; focus that was in the picture goes to the
// first place.
function showBuiltPicture({ build }, shows, focused) {
  for (const group of ui.picture.querySelectorAll("g.node")) {
    group.setAttribute("tabindex", "0");
    group.setAttribute("role", "button");
    group.querySelector("title").textContent = takeBackText(Number(group.dataset.byte));
  }
  if (!ui.picture.querySelector("g.slots")) {
    showSlots(placesOf(build.built), shows.layout, (slot) => builtPlaceName(shows.nodes, slot));
    if (focused) (ui.picture.querySelector("g.slot") ?? ui.picture).focus({ preventScroll: true });
  }
  for (const group of ui.picture.querySelectorAll("g.departs")) group.classList.remove("departs");
  const departs = build.verdict?.departs;
  if (departs === undefined) return;
  ui.picture.querySelector(`g.node[data-id="${departs}"]`)?.classList.add("departs");
}

// Brings node `id` of the run shown into view in the next frame, which lays the page out
// anyway, so that a step never waits for a layout of its own; a run shown since then has
// nodes of its own, and the frame leaves them be.
let toBring = null;  // { id, run }: the node to bring into view and the run that it is of
function bringIntoViewSoon(id) {
  if (toBring === null) {
    requestAnimationFrame(() => {
      if (toBring.run === state.run) bringIntoView(toBring.id);
      toBring = null;
    });
  }
  toBring = { id, run: state.run };
}

let stackItems = new Map();  // the run's items of the range stack, by entry id

// The range stack after step k, top first, each range with its characters, and the entry
// that took the step's character marked; the entries that the step popped follow in a list
// of their own, struck through, for that step alone. An entry pointed at or focused marks
// its node in the picture. An entry's ranges never change while it is on the stack, so its
// item is made once a run and kept, and a step only adds and removes items at the top.
function showStack(story, k, inorder) {
  const step = k > 0 ? story.steps[k - 1] : null;
  const wanted = stackAt(story, k).map((entry) => stackItem(entry, inorder));
  const items = [...ui.stack.children];
  let common = 0;  // items that the bottom of both lists shares
  while (common < Math.min(items.length, wanted.length) &&
         items[items.length - 1 - common] === wanted[wanted.length - 1 - common]) {
    common += 1;
  }
  for (const item of items.slice(0, items.length - common)) item.remove();
  const bottom = ui.stack.firstElementChild;
  for (const item of wanted.slice(0, wanted.length - common)) ui.stack.insertBefore(item, bottom);
  for (const item of wanted) {
    item.classList.toggle("holder", Boolean(step) && step.holder === Number(item.dataset.id));
  }
  const before = k > 1 ? story.steps[k - 2].stack : [];
  // The popped entries as they stood on the stack, top first: the first popped first.
  ui.stackClosed.replaceChildren(...(step ? step.closed.slice().reverse() : []).map((id) => {
    const entry = { ...before.find((each) => each.id === id), byte: story.byId.get(id).byte };
    const item = document.createElement("li");
    item.textContent = entryText(entry, inorder);
    item.tabIndex = 0;
    item.dataset.id = String(id);
    return item;
  }));
}

// The item of the range stack for `entry`, made the first time that the run shows it.
function stackItem(entry, inorder) {
  let item = stackItems.get(entry.id);
  if (item) return item;
  item = document.createElement("li");
  item.textContent = entryText(entry, inorder);
  item.tabIndex = 0;
  item.dataset.id = String(entry.id);
  for (const key of ["leftStart", "leftEnd", "rightStart", "rightEnd"]) {
    item.dataset[key] = String(entry[key]);
  }
  item.dataset.symbol = text(Uint8Array.of(entry.byte));
  stackItems.set(entry.id, item);
  return item;
}


// Marks the node of the stack entry `item` in the picture, or clears the mark for null.
function markNode(item) {
  const svg = ui.picture.querySelector("svg");
  if (!svg) return;
  for (const node of svg.querySelectorAll("g.marked")) node.classList.remove("marked");
  if (item) svg.querySelector(`g[data-id="${item.dataset.id}"]`)?.classList.add("marked");
}

// Scrolls the picture's box so that node `id` is in view, where it is not already.
function bringIntoView(id) {
  const at = state.run.layout.at.get(id);
  const scale = currentScale();
  const [x, y] = [at.x * scale, at.y * scale];
  const picture = ui.picture;
  const margin = 40 * scale;
  if (x < picture.scrollLeft + margin || x > picture.scrollLeft + box.width - margin) {
    picture.scrollLeft = x - box.width / 2;
  }
  if (y < picture.scrollTop + margin || y > picture.scrollTop + box.height - margin) {
    picture.scrollTop = y - box.height / 2;
  }
}

const kMeasured = 3;  // the longest narrations of a run that are measured

// Gives the narration the height of the run's tallest, so that nothing below it moves
// from step to step: the longest few, by their length, are measured in a copy of the
// narration as wide as it.
function reserveNarration() {
  if (!state.run) return;
  const { story, result } = state.run;
  const inorder = inorderOf(result);
  const texts = result.status !== 0 ? [kNotices.noStep]
    : Array.from({ length: story.count + 1 }, (_, k) => narrate(story, k, inorder));
  const longest = texts.sort((a, b) => b.length - a.length).slice(0, kMeasured);
  ui.stepMeasure.style.width = `${ui.step.clientWidth}px`;
  let tallest = 0;
  for (const text of longest) {
    ui.stepMeasure.textContent = text;
    tallest = Math.max(tallest, ui.stepMeasure.offsetHeight);
  }
  ui.stepMeasure.textContent = "";
  ui.step.style.minHeight = `${tallest}px`;
}

// Whether the reader asks for less motion: play then becomes stepping, a step a press.
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

// Acts on the part of the picture at `target`: an empty place answers a question or takes
// the label chosen, and while building a node is taken back.
function choosePart(target) {
  const slot = target.closest("g.slot");
  if (slot && state.mode === "predict") {
    dispatch({ type: "answer", value: slot.dataset.answer });
  } else if (state.mode === "build") {
    const node = target.closest("g.node");
    if (slot) dispatch({ type: "place", path: slot.dataset.answer.slice("path:".length) });
    else if (node) dispatch({ type: "take-back", path: node.dataset.path });
  }
}

// Moves a zoomed picture by keyboard: Shift and an arrow key.
function onPictureKey(event) {
  const part = event.target.closest("g.slot, g.node[role=button]");
  if (part && (event.key === "Enter" || event.key === " ")) {
    event.preventDefault();
    choosePart(part);
    return;
  }
  const pans = { ArrowLeft: [-kPan, 0], ArrowRight: [kPan, 0], ArrowUp: [0, -kPan],
                 ArrowDown: [0, kPan] };
  if (event.shiftKey && event.key in pans) {
    event.preventDefault();
    ui.picture.scrollBy(...pans[event.key]);
    return;
  }
  onStepKey(event);
}

// Shows the stream of `tab`: both, standard output or standard error, one at a time.
function selectStream(tab) {
  for (const each of ui.streams.querySelectorAll("[role=tab]")) {
    const selected = each === tab;
    each.setAttribute("aria-selected", String(selected));
    each.tabIndex = selected ? 0 : -1;
    byId(each.getAttribute("aria-controls")).hidden = !selected;
  }
}

function onStreamKey(event) {
  const tabs = [...ui.streams.querySelectorAll("[role=tab]")];
  const at = tabs.indexOf(event.target);
  const moves = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: tabs.length - 1 };
  if (at < 0 || !(event.key in moves)) return;
  event.preventDefault();
  const next = tabs[(moves[event.key] + tabs.length) % tabs.length];
  selectStream(next);
  next.focus();
}

function onStepKey(event) {
  const moves = { Home: "first", End: "last", ArrowLeft: "back", ArrowRight: "next" };
  if (!stepsLead(state) || !(event.key in moves)) return;
  event.preventDefault();
  dispatch({ type: "go", to: moves[event.key] });
}

// --- Predicting ----------------------------------------------------------------------

// Draws the question before the next step, or the walk's sum after its last, the word on
// the last answer and the score.
function showPredict(current, before) {
  if (current.mode !== "predict") return;
  const { predict, run } = current;
  const { story, result } = run;
  const inorder = inorderOf(result);
  ui.score.dataset.asked = String(predict.score.asked);
  ui.score.dataset.correct = String(predict.score.correct);
  ui.score.textContent = scoreLineText(predict.score);
  const question = questionShown(current);
  ui.answers.hidden = question === null;
  ui.question.textContent = question ? questionText(story, current.walk.step, inorder)
                                     : scoreText(predict.score);
  const { feedback } = predict;
  if (feedback === before.predict?.feedback) return;  // a live region: said once
  if (!feedback) {
    ui.feedback.textContent = "";
    delete ui.feedback.dataset.correct;
  } else if (feedback.revealed) {
    ui.feedback.dataset.correct = "false";
    ui.feedback.textContent = revealText(story, feedback.revealed, inorder);
  } else {
    ui.feedback.dataset.correct = String(feedback.judged.correct);
    ui.feedback.textContent = feedbackText(story, feedback.step, feedback.judged, inorder);
  }
}

// Puts the empty places `slots` in the picture laid out as `layout`, where they can be
// chosen, each named by `nameOf(slot)`; the picture is a group of them while it has any,
// and an image otherwise.
function showSlots(slots, layout = null, nameOf = null) {
  const svg = ui.picture.querySelector("svg");
  if (!svg) return;
  svg.querySelector("g.slots")?.remove();
  if (slots.length > 0) svg.insertAdjacentHTML("beforeend", drawSlots(layout, slots, nameOf));
  svg.setAttribute("role", slots.length > 0 ? "group" : "img");
}

// --- Building ------------------------------------------------------------------------

// Draws the palette, the buttons and the verdict of the build.
function showBuild(current, before) {
  const { build } = current;
  if (current.mode !== "build" || !build) return;
  if (before.run !== current.run || before.mode !== "build" || before.build?.noTree !== build.noTree) {
    fillPalette(current);
  }
  markPalette(build);
  ui.buildNoTree.setAttribute("aria-pressed", String(build.noTree));
  const { verdict } = build;
  if (verdict === before.build?.verdict) return;  // a live region: said once
  if (!verdict) sayVerdict("", "");
  else if (verdict.notice) sayVerdict("", kNotices[verdict.notice]);
  else sayVerdict(verdict.found.verdict, verdict.words, verdict.found);
}

// Says the verdict `verdict` in `words`; for a tree that differs, where and how, of `found`.
function sayVerdict(verdict, words, found = null) {
  ui.buildVerdict.dataset.verdict = verdict;
  ui.buildVerdict.textContent = words;
  delete ui.buildVerdict.dataset.firstDifference;
  delete ui.buildVerdict.dataset.misconception;
  if (found?.verdict !== "differs") return;
  ui.buildVerdict.dataset.firstDifference = String(found.firstDifference);
  ui.buildVerdict.dataset.misconception = found.misconception;
}

// Fills the palette with a button a character: the inorder's labels to place, or the
// preorder's characters to blame once the student says that the pair is not one tree.
function fillPalette({ run, build }) {
  const { preorder, inorder } = run.result.read;
  const bytes = build.noTree ? preorder : inorder;
  ui.buildPalette.setAttribute("aria-label", build.noTree ? kPaletteNames.fault : kPaletteNames.labels);
  ui.buildPalette.replaceChildren(...[...bytes].map((byte, index) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.byte = String(byte);
    button.dataset.index = String(index);
    button.textContent = sign(byte);
    button.title = describe(byte);
    return button;
  }));
}

// Marks the label chosen, or the character blamed, and the labels already placed.
function markPalette(build) {
  const used = new Set(build.built.nodes.map((node) => node.from));
  for (const button of ui.buildPalette.children) {
    const index = Number(button.dataset.index);
    button.setAttribute("aria-pressed", String(index === (build.noTree ? build.named : build.chosen)));
    button.setAttribute("aria-disabled", String(!build.noTree && used.has(index)));
  }
}

// --- Random pairs ----------------------------------------------------------------------

const randomIndex = (count) => Math.floor(Math.random() * count);

const randomSize = () => wholeWithin(ui.randomSize.value, kRandomSize);

// --- Sharing and saving --------------------------------------------------------------

// The bytes of the pair that a link names: those that the run of a file or a link read,
// which the fields may not hold whole, or else the fields', or null where one is no byte.
function linkedBytes() {
  if (state.pinned && state.run?.result.read) return state.run.result.read;
  const [preorder, inorder] = [encode(state.fields.preorder), encode(state.fields.inorder)];
  if (!preorder.bytes || !inorder.bytes) return null;
  return { preorder: preorder.bytes, inorder: inorder.bytes };
}

// Copies a link to the pair at the step shown. A page opened from a file gives the
// fragment alone, which opens in any copy of the page through #open-link.
function shareLink() {
  const pair = linkedBytes();
  if (!pair) return;
  const { run, edited, walk, mode } = state;
  const limits = walk.from === null && walk.to === null ? null : walk;
  const fragment = fragmentFor(pair.preorder, pair.inorder, run && !edited ? walk.step : null,
                               mode, limits);
  notify("");
  copyLink(fragment, ui.shareLink, ui.shareRow,
           (fromFile) => notify(fromFile ? kNotices.copiedFragment : kNotices.copied));
}

// Shows the link of `fragment` in `field`, whose `row` it unhides, and copies it; `copied`
// is told, once it is copied, whether the page is a file, which gives the fragment alone.
// Where the clipboard refuses, the link is left selected for the reader to copy.
function copyLink(fragment, field, row, copied) {
  const fromFile = location.protocol === "file:";
  const link = fromFile ? `#${fragment}` : `${location.href.split("#")[0]}#${fragment}`;
  field.value = link;
  row.hidden = false;
  (navigator.clipboard?.writeText(link) ?? Promise.reject(new Error("no clipboard"))).then(
    () => copied(fromFile), () => { field.select(); });
}

// Opens the pair or the worksheet of a link or a fragment pasted into #open-link.
function openLink() {
  const named = followLink(ui.openLink.value);
  if (!named.sheet && !named.pair) notify(kNotices.notALink, "error");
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

// The picture shown, as pictureShown names it, as a file of its own.
function savedSvg() {
  return `<?xml version="1.0" encoding="UTF-8"?>\n${draw(sceneShown(state, true))}\n`;
}

function saveSvg() {
  if (state.run) download(new Blob([savedSvg()], { type: "image/svg+xml" }), "sorvane-tree.svg");
}

// The picture as a PNG at a fixed scale of the drawing, whatever the screen shows.
function savePng() {
  if (!state.run) return;
  const { width, height } = sceneShown(state).layout;
  const image = new Image();
  image.onload = () => {
    const canvas = document.createElement("canvas");
    canvas.width = width * kPngScale;
    canvas.height = height * kPngScale;
    canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
    canvas.toBlob((blob) => download(blob, "sorvane-tree.png"), "image/png");
  };
  image.onerror = () => notify(kNotices.cannotSavePng, "error");
  image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(savedSvg())}`;
}

// --- Worksheets ------------------------------------------------------------------------

// The worksheet's parameters as its fields hold them, within the limits.
function sheetAsked() {
  return sheetParameters({ seed: ui.sheetSeed.value, count: ui.sheetCount.value,
                           size: ui.sheetSize.value, broken: ui.sheetBroken.value });
}

// Fills the worksheet's fields with `asked`, its parameters within their limits.
function fillSheetFields(asked) {
  for (const [field, value] of [[ui.sheetSeed, asked.seed], [ui.sheetCount, asked.count],
                                [ui.sheetSize, asked.size], [ui.sheetBroken, asked.broken]]) {
    field.value = String(value);
  }
}

let sheetsMade = 0;  // the worksheets asked for, so that a later one is not overwritten

// Makes the worksheet of the fields: its items, and its key from a run of the program on
// each item, in their order; #sheet shows once every run is done.
async function makeSheet() {
  const asked = sheetAsked();
  const ticket = ++sheetsMade;
  fillSheetFields(asked);
  const items = [];
  const keys = [];
  for (const [index, item] of sheetItems(asked).entries()) {
    const [preorder, inorder] = [encode(item.preorder).bytes, encode(item.inorder).bytes];
    const result = await runProgram(fileOf(preorder, inorder));
    if (ticket !== sheetsMade) return;
    items.push(sheetItem(preorder, inorder));
    keys.push(keyItem(index + 1, result));
  }
  ui.sheetTitle.textContent = sheetTitleText(asked);
  ui.sheetItems.replaceChildren(...items);
  ui.sheetKey.replaceChildren(...keys);
  ui.sheet.hidden = false;
  document.body.classList.add("sheet-shown");
}

// An exercise: its two strings, with room to draw under them when printed.
function sheetItem(preorder, inorder) {
  const item = document.createElement("li");
  item.dataset.pre = encodeBytes(preorder);
  item.dataset.ino = encodeBytes(inorder);
  const pair = document.createElement("span");
  pair.className = "pair";
  pair.textContent = sheetItemText(text(preorder), text(inorder));
  const space = document.createElement("div");
  space.className = "sheet-space";
  space.setAttribute("aria-hidden", "true");
  item.append(pair, space);
  return item;
}

// The key of exercise `number`, of the program's run on it: the tree that it rebuilt, or
// its reason for none; data-outcome as #status names it.
function keyItem(number, result) {
  const story = storyOf(result.steps);
  const found = outcomeOf(result, story);
  const item = document.createElement("li");
  item.dataset.outcome = found.outcome;
  const inorder = inorderOf(result);
  if (found.outcome !== "rebuilt") {
    item.textContent = keyReasonText(story, found, inorder);
    return item;
  }
  const visible = new Set(story.nodes.map((node) => node.id));
  item.innerHTML = draw({
    layout: layOut(story.nodes, inorder.length), nodes: story.nodes, visible, current: null,
    inorder, failed: null, failing: false, conflict: null,
    title: keyTreeTitle(number, story.nodes.length), styles: "", omitLater: true,
    titleId: `sheet-key-title-${number}`,
  });
  return item;
}

// --- Zoom ----------------------------------------------------------------------------

function zoomBy(factor) {
  if (!drawnPicture) return;
  dispatch({ type: "zoom", scale: currentScale() * factor });
}

let pinch = null;  // the distance between two touching fingers when the pinch began
function fingers(event) {
  const [a, b] = event.touches;
  return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
}

// --- Embedded in another page ----------------------------------------------------------

// Whether the page is embedded in another, as a link's embed=1 asks: it then shows the
// picture, the step controls, the narration and the stack alone, with a link to the whole
// page, and talks with the page that holds it.
const embedded = embedsLink(location.hash) && window.parent !== window;

// Tells the page that holds this one of the step shown.
function tellParent({ run, walk }) {
  if (!embedded) return;
  window.parent.postMessage({ type: "sorvane-step", index: walk.step, count: run.story.count,
                              outcome: run.outcome.outcome }, "*");
}

// Goes to the step that the page holding this one asks for: a message from it alone, of
// the one shape that it may send, { type: "sorvane-go", step: k }, k a whole number.
function onParentMessage(event) {
  if (event.source !== window.parent) return;
  const { data } = event;
  if (data?.type !== "sorvane-go" || !Number.isInteger(data.step)) return;
  dispatch({ type: "go", to: data.step });
}

// --- Wiring --------------------------------------------------------------------------

async function choose() {
  const [file] = ui.file.files;
  if (!file) return;
  if (file.size > kLargestFile) {
    ui.file.value = "";
    notify(kNotices.tooLarge(file.name, file.size, kLargestFile), "error");
    dispatch({ type: "pin", pinned: null });
    return;
  }
  const bytes = new Uint8Array(await file.arrayBuffer());
  notify(kNotices.using(file.name, file.size));
  dispatch({ type: "pin", pinned: { bytes } });
  dispatch({ type: "run" });
}

ui.traversals.addEventListener("submit", (event) => {
  event.preventDefault();
  dispatch({ type: "run" });
});
ui.file.addEventListener("change", () => {
  choose().catch((error) => notify(kNotices.cannotRead(error.message), "error"));
});
ui.preorder.addEventListener("input", edited);
ui.inorder.addEventListener("input", edited);
ui.share.addEventListener("click", shareLink);
ui.openLink.addEventListener("change", openLink);
ui.random.addEventListener("click", () => runPair(randomPair(randomSize(), randomIndex)));
ui.randomBroken.addEventListener("click",
                                 () => runPair(randomBrokenPair(randomSize(), randomIndex)));
// The step controls, which rest while predicting or building.
for (const [button, to] of [[ui.stepFirst, "first"], [ui.stepPrev, "back"], [ui.stepNext, "next"],
                            [ui.stepLast, "last"]]) {
  button.addEventListener("click", () => dispatch({ type: "go", to }));
}
ui.stepPlay.addEventListener("click", () => dispatch({ type: "play", reduced: reducedMotion.matches }));
ui.stepSpeed.addEventListener("input", () => showPlaying(state));  // plays on at the new speed
for (const [button, mode] of modeButtons) {
  button.addEventListener("click", () => dispatch({ type: "mode", mode }));
}
ui.answers.addEventListener("click", (event) => {
  const button = event.target.closest("button[data-answer]");
  if (button) dispatch({ type: "answer", value: button.dataset.answer });
});
ui.reveal.addEventListener("click", () => dispatch({ type: "reveal" }));
ui.picture.addEventListener("click", (event) => choosePart(event.target));
ui.buildPalette.addEventListener("click", (event) => {
  const button = event.target.closest("button[data-index]");
  if (button) dispatch({ type: "choose", index: Number(button.dataset.index) });
});
ui.buildNoTree.addEventListener("click", () => dispatch({ type: "no-tree" }));
ui.buildCheck.addEventListener("click", () => dispatch({ type: "check" }));
ui.buildClear.addEventListener("click", () => dispatch({ type: "clear" }));
ui.stepControls.addEventListener("keydown", (event) => {
  if (event.target instanceof HTMLButtonElement) onStepKey(event);
});
ui.picture.addEventListener("keydown", onPictureKey);
ui.streams.addEventListener("click", (event) => {
  const tab = event.target.closest("[role=tab]");
  if (tab) selectStream(tab);
});
ui.streams.addEventListener("keydown", onStreamKey);
ui.outline.addEventListener("keydown", onOutlineKey);
for (const list of [ui.stack, ui.stackClosed]) {
  for (const type of ["mouseover", "focusin"]) {
    list.addEventListener(type, (event) => markNode(event.target.closest("li")));
  }
  for (const type of ["mouseout", "focusout"]) list.addEventListener(type, () => markNode(null));
}
ui.zoomIn.addEventListener("click", () => zoomBy(kZoomStep));
ui.zoomOut.addEventListener("click", () => zoomBy(1 / kZoomStep));
ui.zoomFit.addEventListener("click", () => dispatch({ type: "fit" }));
ui.picture.addEventListener("wheel", (event) => {
  if (!event.ctrlKey) return;  // a pinch on a touchpad comes as a wheel with ctrl
  event.preventDefault();
  zoomBy(Math.exp(-event.deltaY / 200));
}, { passive: false });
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
ui.saveSvg.addEventListener("click", saveSvg);
ui.skip.addEventListener("click", (event) => {
  event.preventDefault();
  ui.stepFirst.focus();
});
ui.savePng.addEventListener("click", savePng);
ui.sheetMake.addEventListener("click", () => { makeSheet(); });
ui.sheetShare.addEventListener("click", () => {
  ui.sheetNotice.textContent = "";
  copyLink(sheetFragment(sheetAsked()), ui.sheetLink, ui.sheetLinkRow,
           () => { ui.sheetNotice.textContent = kNotices.sheetCopied; });
});
ui.sheetPrint.addEventListener("click", async () => {
  if (ui.sheet.hidden) await makeSheet();
  window.print();
});
// A link followed in the same tab, or the browser's back and forward, runs its pair.
window.addEventListener("hashchange", () => followLink(location.hash));
// The box's size is read when the figure's width or the window's height changes, never in
// the middle of a run or a step; the picture is fitted to it in the next frame. Its
// height is the most that its style lets it take.
function measureBox() {
  const style = getComputedStyle(ui.picture);
  const borders = parseFloat(style.borderTopWidth) + parseFloat(style.borderBottomWidth);
  const most = parseFloat(style.maxHeight);
  const next = { width: ui.picture.clientWidth,
                 height: (Number.isFinite(most) ? most : innerHeight) - borders };
  if (next.width === box.width && next.height === box.height) return;
  box = next;
  requestAnimationFrame(() => {
    if (state.zoom === null) applyZoom();
    reserveNarration();
  });
}
new ResizeObserver(measureBox).observe(ui.picture.parentElement);
window.addEventListener("resize", measureBox);

if (embedsLink(location.hash)) {
  document.body.classList.add("embed");
  ui.wholePage.href = location.href.replace(/&?embed=1/, "");
  window.addEventListener("message", onParentMessage);
}

// The limits are the program's: a line that one read takes whole.
ui.preorder.maxLength = kLongestLine;
ui.inorder.maxLength = kLongestLine;
ui.randomSize.max = String(kRandomSize.most);
measureBox();  // once now, so that the first run is fitted before any resize is observed
if (!followLink(location.hash).pair) runPair(kSample);
