// Sorvane's page: its wiring. Runs the program on the two fields, on a chosen tree.txt or
// on a link's pair, and shows what it wrote, its exit status, and the rebuild step by
// step, as the program itself reported it. All that the page knows is one record,
// state.js's, which only update changes: each region of the page is a view that draws from
// the record and sends messages, and each effect that update asks for answers with one.

import { embeddedPage, perform } from "./effects.js";
import { drawnInView } from "./inview.js";
import { embedsLink } from "./links.js";
import { effectsOf, kInitial, update } from "./state.js";
import { buildView } from "./views/build.js";
import { consoleView } from "./views/console.js";
import { inputView } from "./views/input.js";
import { modesView } from "./views/modes.js";
import { narrationView } from "./views/narration.js";
import { outlineView } from "./views/outline.js";
import { pictureView } from "./views/picture.js";
import { practiceView } from "./views/practice.js";
import { predictView } from "./views/predict.js";
import { sheetView } from "./views/sheet.js";
import { stackView } from "./views/stack.js";
import { statusView } from "./views/status.js";
import { stringsView } from "./views/strings.js";
import { walkView } from "./views/walk.js";
import { whyNotView } from "./views/whynot.js";

const kSample = { preorder: "ABDECF", inorder: "dbeafc" };  // the pair of a page opened bare

const ui = Object.fromEntries([
  "traversals", "preorder", "inorder", "preorder-count", "inorder-count", "file", "notice",
  "run", "share", "share-row", "share-link", "open-link", "random-size", "random",
  "random-broken", "status", "input-note", "step-controls", "step-first", "step-prev",
  "step-play", "step-next", "step-last", "step-speed", "step-counter", "step", "step-measure",
  "preorder-view", "inorder-view", "skip", "zoom-out", "zoom-fit", "zoom-in", "zoom-note",
  "save-svg", "save-png", "picture", "picture-styles", "stack", "stack-closed", "outline",
  "exit-status", "streams", "console", "stdout", "stderr", "mode-predict", "predict",
  "question", "answers", "reveal", "feedback", "score", "build", "build-help", "build-palette",
  "build-actions", "build-no-tree", "build-check", "build-clear", "build-verdict",
  "build-see-step", "why-not",
  "why-not-said", "why-not-list", "whole-page", "sheet-seed", "sheet-count", "sheet-size", "sheet-broken",
  "sheet-make", "sheet-share", "sheet-print", "sheet-link-row", "sheet-link", "sheet-notice",
  "sheet", "sheet-title", "sheet-items", "sheet-key", "practice", "practice-where",
  "practice-score", "practice-trouble", "practice-next", "practice-again", "practice-sum",
].map((id) => [id.replace(/-(\w)/g, (_, c) => c.toUpperCase()), document.getElementById(id)]));

let state = kInitial;  // all that the page knows; only dispatch changes it
const read = () => state;

// Changes the state by `message`, draws what changed, and starts the effects that the
// change asks for, each of which answers with a message of its own.
function dispatch(message) {
  const before = state;
  state = update(state, message);
  if (state === before) return;
  const effects = effectsOf(state);
  render(before, state);
  for (const effect of effects) perform(effect, dispatch, read);
}

// The regions, each drawn from the state; the status last, since it counts the run shown.
// The narration, the strings, the stack, the outline and the picture, below the view at a
// run, are drawn once seen.
const views = [
  inputView(ui, dispatch), modesView(ui, dispatch), consoleView(ui), walkView(ui, dispatch, read),
  drawnInView(ui.step.parentElement, narrationView(ui)),
  drawnInView(ui.preorderView.parentElement, stringsView(ui)),
  drawnInView(ui.stack.parentElement, stackView(ui, dispatch)),
  drawnInView(ui.outline, outlineView(ui, dispatch)),
  drawnInView(ui.picture, pictureView(ui, dispatch, read)), predictView(ui, dispatch),
  buildView(ui, dispatch), whyNotView(ui, dispatch, read), sheetView(ui, dispatch),
  practiceView(ui, dispatch), statusView(ui),
];

function render(before, after) {
  for (const draw of views) draw(before, after);
  tellParent(before, after);
}

// --- Embedded in another page ----------------------------------------------------------

// Whether the page is embedded in another, as a link's embed=1 asks: it then shows the
// picture, the step controls, the narration and the stack alone, with a link to the whole
// page, and talks with the page that holds it.
const embedded = embeddedPage();

// Tells the page that holds this one of the step shown, each time that it changes.
function tellParent(before, { run, walk }) {
  if (!embedded || !run || (run === before.run && walk.step === before.walk.step)) return;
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

if (embedsLink(location.hash)) {
  document.body.classList.add("embed");
  ui.wholePage.href = location.href.replace(/&?embed=1/, "");
  window.addEventListener("message", onParentMessage);
}

// --- Links and start-up ----------------------------------------------------------------

// A link followed in the same tab, or the browser's back and forward, runs its pair.
window.addEventListener("hashchange", () => dispatch({ type: "follow", link: location.hash }));

// A student who leaves mid-practice can come back to it.
window.addEventListener("pagehide", () => dispatch({ type: "leave" }));

// A learning platform launches the page with the package's parameters as its query.
dispatch({ type: "follow", link: location.hash.length > 1 ? location.hash : `#${location.search.slice(1)}` });
if (state.token === kInitial.token && !state.practice) {  // no pair, no practice: the sample runs
  dispatch({ type: "edit", ...kSample });
  dispatch({ type: "run" });
}
