// Sorvane's page: its wiring. Runs the program on the two fields, on a chosen tree.txt or
// on a link's pair, and shows what it wrote, its exit status, and the rebuild step by
// step, as the program itself reported it: the picture, the range stack, the two strings
// and an outline. Everything it says comes from words.js, everything it shows of a run
// from the program.

import { kEmptyBuild, labelsIn, place, placesOf, shapeOf, takeBack, verdictOf } from "./build.js";
import { kLongestLine } from "./facts.js";
import { describe, encode, isHidden, sign, text } from "./labels.js";
import { draw, drawSlots, layOut, restyle } from "./layout.js";
import {
  embedsLink, encodeBytes, fragmentFor, modeOfLink, pairOfLink, sheetFragment, sheetOfLink,
  walkOfLink,
} from "./links.js";
import { judge, questionAt, scored, slotsAt } from "./predict.js";
import { randomBrokenPair, randomPair } from "./random.js";
import { inputNotes, outcomeOf } from "./result.js";
import { ordersOf, rebuilds, run as runProgram } from "./run.js";
import { sheetItems, sheetParameters } from "./sheet.js";
import { outlineAt, stackAt, story as storyOf, viewsAt, visibleAt } from "./steps.js";
import { oneEditAway, surplus } from "./whynot.js";
import {
  buildVerdictText, builtPictureTitle, builtPlaceName, countText, editText, entryText, exitText,
  keyReasonText, keyTreeTitle, sheetItemText, sheetTitleText,
  feedbackText, inputNoteText, kNotices, kPaletteNames, narrate, outcomeText, outlineText,
  pictureTitle, placeName, questionText, refusalText, revealText, scoreLineText, scoreText,
  stepCounterText, surplusText, takeBackText, whyNotText,
} from "./words.js";

const kLargestFile = 1024 * 1024;  // bytes of the largest tree.txt that the page takes
const kSample = { preorder: "ABDECF", inorder: "dbeafc" };
const kZoomStep = 1.25;            // how much one press of a zoom button zooms
const kSmallestZoom = 0.05;
const kLargestZoom = 4;
const kRandomSize = { least: 1, most: kLongestLine, usual: 7 };
const kPngScale = 2;               // px of a saved PNG for each px of the drawing
const kLargestFit = 2.5;           // how much Fit enlarges a small tree, at the most
const kReadable = 10 / 13;         // the least scale that Fit takes: labels of 10 px
const kPan = 48;                   // px that Shift and an arrow key move a zoomed picture
const kNewline = 0x0a;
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

// The bytes that the next run takes in place of the fields, which cannot hold every byte:
// { name, bytes, lines } of a chosen tree.txt or of a link's pair, lines the lengths of the
// two strings once known, until a field is edited.
let pinned = null;
let running = false;      // a run is going; Run is ignored until it ends
let runsFinished = 0;
let shown = null;         // what the last run shows: { result, story, layout, step, stackItems }
let editedSince = false;  // whether a field was edited after the shown run
let zoom = null;          // the picture's scale, or null to fit its box
let player = null;        // the timer that plays the steps, or null
let box = { width: 0, height: 0 };  // px that the picture's box offers, as it last changed
let mode = "watch";       // how the steps are gone through: "watch", "predict" or "build"
let prediction = null;    // while predicting: { score: { asked, correct }, tried }, tried
                          // whether the question shown has had an answer
let walk = null;          // the steps that a link limits the walk to, { from, to }, or null
let building = null;      // while building: { built, chosen, noTree, named, layout }, chosen
                          // the palette's label to place and named the character blamed,
                          // each an index or null, and layout the student's tree's

// --- Input ---------------------------------------------------------------------------

// Says a notice under the fields: `kind` "info" for news, "error" for a failure.
function notify(message, kind = "info") {
  ui.notice.textContent = message;
  ui.notice.dataset.kind = kind;
}

// Counts the characters that the next run takes: the pinned bytes', or the fields'.
function countCharacters() {
  const lengths = pinned?.lines ?? { preorder: [...ui.preorder.value].length,
                                     inorder: [...ui.inorder.value].length };
  ui.preorderCount.textContent = countText(lengths.preorder);
  ui.inorderCount.textContent = countText(lengths.inorder);
}

// The bytes of a tree.txt that holds the two lines, each ended by a line feed.
function fileOf(preorder, inorder) {
  const file = new Uint8Array(preorder.length + inorder.length + 2);
  file.set(preorder, 0);
  file[preorder.length] = kNewline;
  file.set(inorder, preorder.length + 1);
  file[file.length - 1] = kNewline;
  return file;
}

// The file that the fields stand for, or the refusal of a character that is no byte.
function fieldsFile() {
  const lines = [];
  for (const field of ["preorder", "inorder"]) {
    const encoded = encode(ui[field].value);
    if (encoded.refused) return { refused: { ...encoded.refused, field } };
    lines.push(encoded.bytes);
  }
  return { bytes: fileOf(...lines) };
}

function setFields(preorder, inorder) {
  ui.preorder.value = preorder;
  ui.inorder.value = inorder;
  countCharacters();
}

function edited() {
  pinned = null;
  walk = null;
  editedSince = true;
  ui.file.value = "";
  notify("");
  countCharacters();
}

// --- Running -------------------------------------------------------------------------

async function run() {
  if (running) return;
  const file = pinned ? { bytes: pinned.bytes } : fieldsFile();
  if (file.refused) {
    showRefusal(file.refused);
    return;
  }
  running = true;
  ui.run.setAttribute("aria-busy", "true");
  try {
    show(await runProgram(file.bytes));
  } catch (error) {
    notify(kNotices.cannotRun(error.message), "error");
  } finally {
    running = false;
    ui.run.removeAttribute("aria-busy");
  }
}

// Fills the fields with a pair of texts and runs it.
function runPair({ preorder, inorder }) {
  edited();
  setFields(preorder, inorder);
  return run();
}

// Runs the pair of bytes `preorder` and `inorder`, shown in the fields as far as they can
// show it, and then shows step `step` (null for the walk's last), the walk limited to the
// steps of `limit` ({ from, to } or null).
async function runBytes(preorder, inorder, step = null, limit = null) {
  edited();
  walk = limit;
  pinned = { name: "link", bytes: fileOf(preorder, inorder),
             lines: { preorder: preorder.length, inorder: inorder.length } };
  setFields(text(preorder), text(inorder));
  await run();
  if (shown && mode === "watch" && (step !== null || walk)) goTo(step ?? walkEnds().first);
}

function finishRun(code, outcome, sentence) {
  ui.status.textContent = sentence;
  ui.exitStatus.textContent = code === "" ? "" : exitText(Number(code));
  ui.status.dataset.code = code;
  ui.status.dataset.outcome = outcome;
  runsFinished += 1;
  ui.status.dataset.run = String(runsFinished);  // last: the whole result is shown
  performance.mark("sorvane-run");  // for whoever measures the page
}

// Clears everything that a run shows, so that nothing of an earlier run stays in view.
function clearRun() {
  shown = null;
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
  ui.whyNot.hidden = true;
  ui.whyNot.dataset.count = "";
  ui.whyNotList.replaceChildren();
}

function showRefusal(refused) {
  stopPlaying();
  clearRun();
  finishRun("", "refused-input", refusalText(refused));
}

// Shows a finished run at its last step: everything else first, the run count last, so
// that a reader that waits for it sees the whole result.
function show(result) {
  stopPlaying();
  ui.stdout.textContent = text(result.out);
  ui.stderr.textContent = text(result.err);
  ui.console.textContent = text(result.merged);
  const story = storyOf(result.steps);
  const placed = story.failed ? [...story.nodes, story.failed] : story.nodes;
  const columns = result.read ? result.read.inorder.length : 0;
  shown = { result, story, layout: layOut(placed, columns), step: story.count,
            stackItems: new Map(), outcome: outcomeOf(result, story) };
  ui.stack.replaceChildren();
  editedSince = false;
  if (result.read && pinned) {
    pinned.lines = { preorder: result.read.preorder.length, inorder: result.read.inorder.length };
    setFields(text(result.read.preorder), text(result.read.inorder));
  }
  ui.inputNote.textContent = inputNoteText(inputNotes(result.read));
  const read = result.read ?? { preorder: new Uint8Array(0), inorder: new Uint8Array(0) };
  stringView(ui.preorderView, read.preorder);
  stringView(ui.inorderView, read.inorder);
  collapsed = new Set();
  ui.outline.replaceChildren(outlineList(outlineAt(story, story.count)));
  ui.picture.innerHTML = draw(scene(story.count));
  zoom = null;
  applyZoom();
  showStep(story.count);
  reserveNarration();
  if (mode === "predict") startPredicting();
  if (mode === "build") startBuilding();
  ui.whyNot.hidden = true;
  ui.whyNot.dataset.count = "";
  ui.whyNot.dataset.judged = "0";
  finishRun(String(result.status), shown.outcome.outcome, outcomeText(shown.outcome));
  explainWhyNot(result, story);
}

// --- Why not? ------------------------------------------------------------------------

// Says, after a run that rebuilt no whole tree from two strings, how near they are to one:
// the pairs one edit away that the program rebuilds, judged by its reconstruction, or for
// strings of different lengths which characters each has more of. data-count is set last.
async function explainWhyNot(result, story) {
  const read = result.read;
  if (!read || (result.status === 0 && !story.failed)) return;
  let mended = [];
  let said = surplusText(surplus(read));
  if (read.preorder.length === read.inorder.length) {
    const started = performance.now();
    const candidates = oneEditAway(read);
    const judged = await rebuilds(candidates);
    mended = candidates.filter((_, index) => judged[index]);
    ui.whyNot.dataset.judged = String(candidates.length);
    performance.measure("sorvane-why-not", { start: started });  // for whoever measures it
    said = whyNotText(mended.length, Math.min(kMostMended, mended.length));
  }
  if (shown?.result !== result) return;  // a later run shows its own
  ui.whyNotSaid.textContent = said;
  ui.whyNotList.replaceChildren(...mended.slice(0, kMostMended).map(mendedItem));
  ui.whyNot.hidden = false;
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

// The bytes of the inorder string that `result` read, none where it read nothing.
function inorderOf(result) {
  return result.read ? result.read.inorder : new Uint8Array(0);
}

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

// The outline of the whole run as a tree that a screen reader walks (the ARIA tree
// pattern): each item with its node's id and its parent's, in preorder and indented by its
// depth, at its level among its siblings. The list needs no nesting, which a deep tree
// would make slow to lay out; showOutline hides the items that are not there yet.
function outlineList(items) {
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
    entry.textContent = outlineText(shown.story, item);
    list.appendChild(entry);
    item.children.forEach((child, index) =>
      add(child, depth + 1, String(item.id), index, item.children.length));
  };
  items.forEach((item, index) => add(item, 0, "", index, items.length));
  return list;
}

let collapsed = new Set();  // the ids of the outline's items collapsed by the reader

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
  if (!item || !shown) return;
  const items = [...ui.outline.querySelectorAll("li")].filter((each) => !each.hidden);
  const at = items.indexOf(item);
  const expanded = item.getAttribute("aria-expanded");
  const refresh = () => showOutline(visibleAt(shown.story, shown.step),
                                    Boolean(shown.story.failed) && shown.step >= shown.story.failed.step);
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

// The scene of step k for the layout, of a picture saved on its own where asked.
function scene(k, saved = false) {
  const { story, layout, result } = shown;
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

// The scale at which the picture fits its box both ways, enlarging a small tree, but
// never below the least readable scale, at which a big tree scrolls instead.
function fitted() {
  const { width, height } = pictureLayout();
  const fits = Math.min((box.width || width) / width, (box.height || height) / height, kLargestFit);
  return Math.max(fits, kReadable);
}

const currentScale = () => zoom ?? fitted();

// The layout of the picture shown: the student's tree while building, else the run's.
const pictureLayout = () => building?.layout ?? shown.layout;

function applyZoom() {
  const svg = ui.picture.querySelector("svg");
  if (!svg || !shown) return;
  const { width, height } = pictureLayout();
  const scale = currentScale();
  svg.style.width = `${width * scale}px`;
  svg.style.height = `${height * scale}px`;
  const fits = Math.min((box.width || width) / width, (box.height || height) / height);
  ui.zoomNote.textContent = zoom === null && fits < kReadable ? kNotices.tooBigToFit : "";
}

function showStep(k) {
  const { story, result } = shown;
  shown.step = k;
  ui.step.dataset.index = String(k);
  ui.step.dataset.count = String(story.count);
  ui.stepCounter.textContent = stepCounterText(k, story.count);
  const inorder = inorderOf(result);
  ui.step.textContent = result.status === 0 ? narrate(story, k, inorder) : kNotices.noStep;
  const locked = mode !== "watch";  // the questions or the student's tree lead
  const { first, last } = walkEnds();
  for (const [button, disabled] of [[ui.stepFirst, k <= first], [ui.stepPrev, k <= first],
                                    [ui.stepNext, k >= last], [ui.stepLast, k >= last],
                                    [ui.stepPlay, first === last]]) {
    button.setAttribute("aria-disabled", String(disabled || locked));  // stays focusable for the keys
  }
  const views = viewsAt(story, k);
  const visible = visibleAt(story, k);
  // Faded means "not placed yet" in both views, as in the picture's inorder strip.
  markString(ui.preorderView, (index) => [
    index === views.preorder ? "current" : "", index < views.preorder ? "done" : "",
    index > views.preorder ? "pending" : ""]);
  markInorder(story, views, visible);
  showStack(story, k, inorder);
  showOutline(visible, Boolean(story.failed) && k >= story.failed.step);
  const picture = scene(k);
  restyle(ui.picture.querySelector("svg"), picture);
  ui.picture.setAttribute("aria-label", picture.title);
  if (picture.current !== null) bringIntoViewSoon(picture.current);
  tellParent();
}

// Marks the inorder string as `views` says, of the nodes `visible` placed: the position of
// the character, the ranges of the node that it joins, and the positions not placed yet.
function markInorder(story, views, visible) {
  const placedColumns = new Set([...visible].map((id) => story.byId.get(id).column));
  const ranges = views.ranges;
  const within = (index, start, end) => ranges && index >= start && index <= end;
  markString(ui.inorderView, (index) => [
    index === views.inorder ? "current" : "",
    within(index, ranges?.leftStart, ranges?.leftEnd) ? "left-range" : "",
    within(index, ranges?.rightStart, ranges?.rightEnd) ? "right-range" : "",
    placedColumns.has(index) || index === views.inorder ? "" : "pending"]);
}

// Brings node `id` of the run shown into view in the next frame, which lays the page out
// anyway, so that a step never waits for a layout of its own; a run shown since then has
// nodes of its own, and the frame leaves them be.
let toBring = null;  // { id, run }: the node to bring into view and the run that it is of
function bringIntoViewSoon(id) {
  if (toBring === null) {
    requestAnimationFrame(() => {
      if (toBring.run === shown) bringIntoView(toBring.id);
      toBring = null;
    });
  }
  toBring = { id, run: shown };
}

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
  let item = shown.stackItems.get(entry.id);
  if (item) return item;
  item = document.createElement("li");
  item.textContent = entryText(entry, inorder);
  item.tabIndex = 0;
  item.dataset.id = String(entry.id);
  for (const key of ["leftStart", "leftEnd", "rightStart", "rightEnd"]) {
    item.dataset[key] = String(entry[key]);
  }
  item.dataset.symbol = text(Uint8Array.of(entry.byte));
  shown.stackItems.set(entry.id, item);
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
  const at = shown.layout.at.get(id);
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
  if (!shown) return;
  const { story, result } = shown;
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

// The first and the last step of the walk: the run's own, or those that a link limits it
// to, within the run's.
function walkEnds() {
  const count = shown.story.count;
  const first = Math.min(walk?.from ?? 0, count);
  return { first, last: Math.max(first, Math.min(walk?.to ?? count, count)) };
}

function goTo(k) {
  if (!shown) return;
  const { first, last } = walkEnds();
  showStep(Math.max(first, Math.min(last, k)));
}

function stopPlaying() {
  if (player !== null) clearInterval(player);
  player = null;
  ui.stepPlay.setAttribute("aria-pressed", "false");
  ui.stepPlay.textContent = "Play";
}

// Whether the reader asks for less motion: play then becomes stepping, a step a press.
const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

function togglePlaying() {
  if (player !== null || !shown) {
    stopPlaying();
    return;
  }
  if (reducedMotion.matches) {
    const { first, last } = walkEnds();
    goTo(shown.step >= last ? first : shown.step + 1);
    return;
  }
  if (shown.step >= walkEnds().last) goTo(walkEnds().first);
  ui.stepPlay.setAttribute("aria-pressed", "true");
  ui.stepPlay.textContent = "Pause";
  player = setInterval(() => {
    goTo(shown.step + 1);
    if (shown.step >= walkEnds().last) stopPlaying();
  }, 1000 / Number(ui.stepSpeed.value));
}

// Acts on the part of the picture at `target`: an empty place answers a question or takes
// the label chosen, and while building a node is taken back.
function choosePart(target) {
  const slot = target.closest("g.slot");
  if (slot && mode === "predict") {
    answer(slot.dataset.answer);
  } else if (mode === "build" && building) {
    const node = target.closest("g.node");
    if (slot) placeAt(slot.dataset.answer.slice("path:".length));
    else if (node) takeBackAt(node.dataset.path);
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
  const moves = { Home: () => walkEnds().first, End: () => walkEnds().last,
                  ArrowLeft: () => shown.step - 1,
                  ArrowRight: () => shown.step + 1 };
  if (!shown || mode !== "watch" || !(event.key in moves)) return;
  event.preventDefault();
  stopPlaying();
  goTo(moves[event.key]());
}

// --- Predicting ----------------------------------------------------------------------

function setMode(next) {
  const leavesBuild = mode === "build";
  mode = next;
  for (const [button, name] of [[ui.modeWatch, "watch"], [ui.modePredict, "predict"],
                                [ui.modeBuild, "build"]]) {
    button.setAttribute("aria-pressed", String(next === name));
  }
  ui.predict.hidden = next !== "predict";
  ui.build.hidden = next !== "build";
  stopPlaying();
  prediction = null;
  building = null;
  showSlots([]);
  if (leavesBuild && shown) {  // the run's own picture again, in place of the student's
    ui.picture.innerHTML = draw(scene(shown.step));
    applyZoom();
  }
  if (next === "predict") startPredicting();
  else if (next === "build") startBuilding();
  else if (shown) showStep(shown.step);
}

// Starts a walk of questions on the run shown, at step 0.
function startPredicting() {
  prediction = { score: { asked: 0, correct: 0 }, tried: false };
  showScore();
  ui.feedback.textContent = "";
  delete ui.feedback.dataset.correct;
  if (!shown) return;
  showStep(0);
  ask();
}

function showScore() {
  ui.score.dataset.asked = String(prediction.score.asked);
  ui.score.dataset.correct = String(prediction.score.correct);
  ui.score.textContent = scoreLineText(prediction.score);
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

// Asks where the next character goes, or sums up the walk after its last step.
function ask() {
  const { story, result } = shown;
  const k = shown.step;
  const question = questionAt(story, k);
  ui.answers.hidden = question === null;
  if (!question) {
    showSlots([]);
    ui.question.textContent = scoreText(prediction.score);
    return;
  }
  ui.question.textContent = questionText(story, k, inorderOf(result));
  showSlots(slotsAt(story, k), shown.layout, (slot) => placeName(story, slot));
}

// Judges `value`, the data-answer of a place or a button, against the program's next step.
function answer(value) {
  if (!prediction || !shown) return;
  const k = shown.step;
  const judged = judge(shown.story, k, value);
  if (!judged?.chosen) return;
  countAnswer(judged.correct);
  ui.feedback.dataset.correct = String(judged.correct);
  ui.feedback.textContent = feedbackText(shown.story, k, judged, inorderOf(shown.result));
  if (judged.correct) {
    advance();
    return;
  }
  // Where the character is, in the inorder: the hint that a wrong answer gets.
  markInorder(shown.story, viewsAt(shown.story, k + 1), visibleAt(shown.story, k));
  for (const slot of ui.picture.querySelectorAll("g.slot")) {
    slot.classList.toggle("chosen", slot.dataset.answer === value);
  }
}

// Gives up the question: shows the program's step, counted as a wrong answer.
function reveal() {
  if (!prediction || !shown) return;
  const question = questionAt(shown.story, shown.step);
  if (!question) return;
  countAnswer(false);
  ui.feedback.dataset.correct = "false";
  ui.feedback.textContent = revealText(shown.story, question.step, inorderOf(shown.result));
  advance();
}

// Counts the first answer to the question shown, and no other.
function countAnswer(right) {
  if (prediction.tried) return;
  prediction.tried = true;
  prediction.score = scored(prediction.score, right);
  showScore();
}

// Shows the step just answered and asks the next question; focus that was on an answer
// goes to the first answer of the next.
function advance() {
  const answering = ui.picture.contains(document.activeElement) ||
                    ui.answers.contains(document.activeElement);
  prediction.tried = false;
  goTo(shown.step + 1);
  ask();
  if (answering) {
    (ui.picture.querySelector("g.slot") ?? ui.modePredict).focus({ preventScroll: true });
  }
}

// --- Building ------------------------------------------------------------------------

// Starts a build of the run's pair, from an empty tree.
function startBuilding() {
  building = { built: kEmptyBuild, chosen: null, noTree: false, named: null, layout: null };
  ui.buildNoTree.setAttribute("aria-pressed", "false");
  sayVerdict("", "");
  if (!shown) return;
  showStep(0);
  if (!shown.result.read || shown.result.status !== 0) {
    ui.buildPalette.replaceChildren();
    sayVerdict("", kNotices.nothingToBuild);
    return;
  }
  fillPalette();
  drawBuilt();
}

function sayVerdict(verdict, words) {
  ui.buildVerdict.dataset.verdict = verdict;
  ui.buildVerdict.textContent = words;
  delete ui.buildVerdict.dataset.firstDifference;
  delete ui.buildVerdict.dataset.misconception;
}

// Fills the palette with a button a character: the inorder's labels to place, or the
// preorder's characters to blame once the student says that the pair is not one tree.
function fillPalette() {
  const { preorder, inorder } = shown.result.read;
  const bytes = building.noTree ? preorder : inorder;
  ui.buildPalette.setAttribute("aria-label", building.noTree ? kPaletteNames.fault : kPaletteNames.labels);
  ui.buildPalette.replaceChildren(...[...bytes].map((byte, index) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.byte = String(byte);
    button.dataset.index = String(index);
    button.textContent = sign(byte);
    button.title = describe(byte);
    return button;
  }));
  markPalette();
}

// Marks the label chosen, or the character blamed, and the labels already placed.
function markPalette() {
  const used = new Set(building.built.nodes.map((node) => node.from));
  for (const button of ui.buildPalette.children) {
    const index = Number(button.dataset.index);
    button.setAttribute("aria-pressed", String(index === (building.noTree ? building.named : building.chosen)));
    button.setAttribute("aria-disabled", String(!building.noTree && used.has(index)));
  }
}

function choosePaletteButton(button) {
  if (button.getAttribute("aria-disabled") === "true") return;
  const index = Number(button.dataset.index);
  if (building.noTree) building.named = index;
  else building.chosen = building.chosen === index ? null : index;
  markPalette();
}

// Places the label chosen at the empty place `path`.
function placeAt(path) {
  if (building.chosen === null) {
    sayVerdict("", kNotices.chooseLabelFirst);
    return;
  }
  const from = building.chosen;
  building.built = place(building.built, { from, byte: shown.result.read.inorder[from] }, path);
  building.chosen = null;
  changed();
}

// Takes back the node at `path` and those below it.
function takeBackAt(path) {
  building.built = takeBack(building.built, path);
  changed();
}

function changed() {
  sayVerdict("", "");
  markPalette();
  drawBuilt();
}

let drawn = 0;  // the number of the last drawing of the student's tree asked for

// Draws the student's tree, each node in the column of its own inorder position as the
// program writes it, with the tree's inorder under it and its empty places; focus that was
// in the picture goes to the first place. A drawing overtaken by a later one is dropped.
async function drawBuilt() {
  const ticket = ++drawn;
  const { nodes } = building.built;
  const orders = await ordersOf(shapeOf(nodes));
  if (ticket !== drawn || !building) return;
  const focused = ui.picture.contains(document.activeElement);
  const columnOf = new Map(orders.inorder.map((id, column) => [id, column]));
  const laidOut = nodes.map((node) => ({ ...node, column: columnOf.get(node.id), depth: node.path.length }));
  building.layout = layOut(laidOut, nodes.length);
  ui.picture.innerHTML = draw({
    layout: building.layout, nodes: laidOut, visible: new Set(nodes.map((node) => node.id)),
    current: null, inorder: labelsIn(nodes, orders.inorder), failed: null, failing: false,
    conflict: null, title: builtPictureTitle(nodes.length), styles: "", omitLater: false,
  });
  for (const group of ui.picture.querySelectorAll("g.node")) {
    group.setAttribute("tabindex", "0");
    group.setAttribute("role", "button");
    group.querySelector("title").textContent = takeBackText(Number(group.dataset.byte));
  }
  showSlots(placesOf(building.built), building.layout, (slot) => builtPlaceName(nodes, slot));
  applyZoom();
  if (focused) (ui.picture.querySelector("g.slot") ?? ui.picture).focus({ preventScroll: true });
}

// Judges the student's tree, or their word that the pair is not one tree, by the program:
// the traversals of both trees are the program's, the pair and its refusal the run's.
async function checkBuild() {
  if (!building || !shown?.result.read || shown.result.status !== 0) return;
  const { story, result } = shown;
  const pair = result.read;
  if (building.noTree && building.named === null) {
    sayVerdict("", kNotices.nameTheFault);
    return;
  }
  const claim = building.noTree ? { byte: pair.preorder[building.named] } : null;
  const { nodes } = building.built;
  const orders = await ordersOf(shapeOf(nodes));
  const right = story.failed ? null : await ordersOf(shapeOf(story.nodes));
  const rightPostorder = right ? labelsIn(story.nodes, right.postorder) : null;
  const found = verdictOf({ pair, failed: story.failed, built: building.built, orders, rightPostorder, claim });
  const mine = { preorder: labelsIn(nodes, orders.preorder), inorder: labelsIn(nodes, orders.inorder) };
  sayVerdict(found.verdict, buildVerdictText(found, { pair, mine, failed: story.failed, named: claim?.byte }));
  for (const group of ui.picture.querySelectorAll("g.departs")) group.classList.remove("departs");
  if (found.verdict !== "differs") return;
  ui.buildVerdict.dataset.firstDifference = String(found.firstDifference);
  ui.buildVerdict.dataset.misconception = found.misconception;
  const id = orders[found.departs][found.firstDifference];
  if (id !== undefined) ui.picture.querySelector(`g.node[data-id="${id}"]`)?.classList.add("departs");
}

function toggleNoTree() {
  if (!building || !shown?.result.read) return;
  building.noTree = !building.noTree;
  building.named = null;
  building.chosen = null;
  ui.buildNoTree.setAttribute("aria-pressed", String(building.noTree));
  sayVerdict("", "");
  fillPalette();
}

// --- Random pairs ----------------------------------------------------------------------

const randomIndex = (count) => Math.floor(Math.random() * count);

function randomSize() {
  const size = Math.round(Number(ui.randomSize.value));
  return Number.isFinite(size) ? Math.max(kRandomSize.least, Math.min(kRandomSize.most, size))
                               : kRandomSize.usual;
}

// --- Sharing and saving --------------------------------------------------------------

// The bytes of the pair that a link names: those that the run of a file or a link read,
// which the fields may not hold whole, or else the fields', or null where one is no byte.
function linkedBytes() {
  if (pinned && shown?.result.read) return shown.result.read;
  const [preorder, inorder] = [encode(ui.preorder.value), encode(ui.inorder.value)];
  if (!preorder.bytes || !inorder.bytes) return null;
  return { preorder: preorder.bytes, inorder: inorder.bytes };
}

// Copies a link to the pair at the step shown. A page opened from a file gives the
// fragment alone, which opens in any copy of the page through #open-link.
function shareLink() {
  const pair = linkedBytes();
  if (!pair) return;
  const fragment = fragmentFor(pair.preorder, pair.inorder,
                               shown && !editedSince ? shown.step : null, mode, walk);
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

// Runs the pair of a link or a fragment pasted into #open-link.
function openLink() {
  const pair = pairOfLink(ui.openLink.value);
  if (!pair) {
    notify(kNotices.notALink, "error");
    return;
  }
  const linked = modeOfLink(ui.openLink.value);
  if (linked && linked !== mode) setMode(linked);
  runBytes(pair.preorder, pair.inorder, pair.step, walkOfLink(ui.openLink.value));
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

function savedSvg() {
  return `<?xml version="1.0" encoding="UTF-8"?>\n${draw(scene(shown.step, true))}\n`;
}

function saveSvg() {
  if (shown) download(new Blob([savedSvg()], { type: "image/svg+xml" }), "sorvane-tree.svg");
}

// The picture as a PNG at a fixed scale of the drawing, whatever the screen shows.
function savePng() {
  if (!shown) return;
  const { width, height } = shown.layout;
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

let sheetsMade = 0;  // the worksheets asked for, so that a later one is not overwritten

// Makes the worksheet of the fields: its items, and its key from a run of the program on
// each item, in their order; #sheet shows once every run is done.
async function makeSheet() {
  const asked = sheetAsked();
  const ticket = ++sheetsMade;
  for (const [field, value] of [[ui.sheetSeed, asked.seed], [ui.sheetCount, asked.count],
                                [ui.sheetSize, asked.size], [ui.sheetBroken, asked.broken]]) {
    field.value = String(value);
  }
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
  if (!shown) return;
  const current = zoom ?? fitted();
  zoom = Math.max(kSmallestZoom, Math.min(kLargestZoom, current * factor));
  applyZoom();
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
function tellParent() {
  if (!embedded) return;
  window.parent.postMessage({ type: "sorvane-step", index: shown.step, count: shown.story.count,
                              outcome: shown.outcome.outcome }, "*");
}

// Goes to the step that the page holding this one asks for: a message from it alone, of
// the one shape that it may send, { type: "sorvane-go", step: k }, k a whole number.
function onParentMessage(event) {
  if (event.source !== window.parent) return;
  const { data } = event;
  if (data?.type === "sorvane-go" && Number.isInteger(data.step) && mode === "watch") {
    stopPlaying();
    goTo(data.step);
  }
}

// --- Wiring --------------------------------------------------------------------------

async function choose() {
  const [file] = ui.file.files;
  if (!file) return;
  if (file.size > kLargestFile) {
    pinned = null;
    ui.file.value = "";
    notify(kNotices.tooLarge(file.name, file.size, kLargestFile), "error");
    return;
  }
  pinned = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
  notify(kNotices.using(file.name, file.size));
  await run();
}

// Runs the pair of the page's link, if it names one, and returns whether it did.
function followLink() {
  const sheet = sheetOfLink(location.hash);
  if (sheet) {
    const asked = sheetParameters(sheet);
    ui.sheetSeed.value = asked.seed;
    ui.sheetCount.value = String(asked.count);
    ui.sheetSize.value = String(asked.size);
    ui.sheetBroken.value = String(asked.broken);
    makeSheet();
  }
  const linked = modeOfLink(location.hash);
  if (linked && linked !== mode) setMode(linked);
  const pair = pairOfLink(location.hash);
  if (!pair) return false;
  runBytes(pair.preorder, pair.inorder, pair.step, walkOfLink(location.hash));
  return true;
}

ui.traversals.addEventListener("submit", (event) => {
  event.preventDefault();
  run();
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
const byHand = (action) => () => {
  if (mode !== "watch") return;
  stopPlaying();
  action();
};
ui.stepFirst.addEventListener("click", byHand(() => goTo(walkEnds().first)));
ui.stepPrev.addEventListener("click", byHand(() => goTo(shown.step - 1)));
ui.stepNext.addEventListener("click", byHand(() => goTo(shown.step + 1)));
ui.stepLast.addEventListener("click", byHand(() => goTo(walkEnds().last)));
ui.stepPlay.addEventListener("click", () => { if (mode === "watch") togglePlaying(); });
ui.modeWatch.addEventListener("click", () => setMode("watch"));
ui.modePredict.addEventListener("click", () => setMode("predict"));
ui.answers.addEventListener("click", (event) => {
  const button = event.target.closest("button[data-answer]");
  if (button) answer(button.dataset.answer);
});
ui.reveal.addEventListener("click", reveal);
ui.picture.addEventListener("click", (event) => choosePart(event.target));
ui.modeBuild.addEventListener("click", () => setMode("build"));
ui.buildPalette.addEventListener("click", (event) => {
  const button = event.target.closest("button[data-index]");
  if (button && building) choosePaletteButton(button);
});
ui.buildNoTree.addEventListener("click", toggleNoTree);
ui.buildCheck.addEventListener("click", () => { checkBuild(); });
ui.buildClear.addEventListener("click", () => {
  if (!building) return;
  building.built = kEmptyBuild;
  building.chosen = null;
  changed();
});
ui.stepSpeed.addEventListener("input", () => { if (player !== null) { stopPlaying(); togglePlaying(); } });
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
ui.zoomFit.addEventListener("click", () => {
  zoom = null;
  applyZoom();
});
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
window.addEventListener("hashchange", followLink);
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
    if (zoom === null) applyZoom();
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
if (!followLink()) runPair(kSample);
