// The page's state: one record of all that the page knows of its input, its run, the walk
// through the run's steps and the mode it is gone through in, changed only by update.
// Pure: no DOM. The views draw from the record through the selectors below; what update
// asks of the world (a run, the orders of a built tree, a worksheet's runs, a copy) it
// names as effects, whose answers come back as messages tagged with the token of the run
// (or the ticket of the worksheet) that asked for them.

import { kEmptyBuild, labelsIn, place, takeBack } from "./build.js";
import { kExitSuccess, kNoNode } from "./facts.js";
import { encode, fileOf, text } from "./labels.js";
import { layOut } from "./layout.js";
import {
  fragmentFor, kMode, kModes, modeOfLink, pairOfLink, practiceOfLink, sheetFragment, sheetOfLink,
  walkOfLink,
} from "./links.js";
import {
  kScorm, practiceExercises, practiceParameters, resumedFrom, scoreOf, statusOf, storageKey,
  suspendOf,
} from "./practice.js";
import { judge, questionAt, scored } from "./predict.js";
import { inorderOf, outcomeOf } from "./result.js";
import { sheetParameters } from "./sheet.js";
import { kLabelSize, kLeastLabelSize } from "./sizes.js";
import { story as storyOf, viewsAt, visibleAt } from "./steps.js";
import { builtPictureTitle, kNotices, narrate, narrateDone, pictureTitle } from "./words.js";

// The walk of a page that has shown no run: at step 0 of none, limited to no steps.
const kNoWalk = Object.freeze({ step: 0, from: null, to: null, playing: false });
const kNone = Object.freeze([]);
const kNoNotice = Object.freeze({ text: "", kind: "info" });

export const kInitial = Object.freeze({
  fields: Object.freeze({ preorder: "", inorder: "" }),  // the two fields' texts
  pinned: null,      // the bytes that the next run takes in place of the fields, { bytes,
                     // lines, from } of a chosen file (from "file") or a link's pair
                     // (from "link"), until an edit
  notice: kNoNotice, // what the page says under the fields: { text, kind }, kind "info"
                     // for news and "error" for a failure, text "" for nothing
  token: 0,          // the number of the last run asked for; the answer of another is stale
  running: false,    // whether the run of `token` is still going
  finished: 0,       // the runs shown, refusals of the input among them
  run: null,         // the run shown, { token, result, story, outcome, layout }, or null
  refusal: null,     // the input's refusal that shows in place of a run, or null
  edited: false,     // whether a field was edited since the run shown was asked for
  asked: null,       // the step that the run asked for shows once it comes, or null
  mode: kMode.watch,     // how the steps are gone through: one of kModes
  walk: kNoWalk,     // { step, from, to, playing }: the step shown, the limits that a link
                     // set (either null for the run's own end) and whether it plays
  speed: 2,          // the steps a second that the player plays, from 0.5 to 8
  predict: null,     // while predicting: { score, tried, chosen, hint, feedback }, tried
                     // the wrong answers to the question asked so far (0 before any), and
                     // feedback { step, judged, hint } for an answer, hint whether it was the
                     // first wrong one, which is told where to look and not yet why, or
                     // { step, revealed } once the answer is shown
  build: null,       // while building: { built, chosen, noTree, named, orders, picture,
                     // verdict, judged }, picture the student's tree laid out once orders
                     // came, judged whether a check has judged a whole tree or a named fault
  zoom: null,        // the picture's scale as the reader set it, from kZoom.least to
                     // kZoom.most, or null to fit the picture to its box
  box: Object.freeze({ width: 0, height: 0 }),  // px that the picture's box offers, 0 while
                     // it is not measured yet
  marked: null,      // the id of the node whose range stack entry is pointed at, or null
  collapsed: kNone,  // the ids (texts) of the outline's items that the reader collapsed
  whyNot: null,      // after a run that rebuilt no whole tree of two strings, once judged:
                     // { judged, mended } of strings of one length, the pairs judged and
                     // those one edit away that the program rebuilds, or { surplus }
  sheet: null,       // the worksheet asked for: { asked, ticket, made, printing }, asked its
                     // parameters, ticket the number of the last asked, made { asked, items }
                     // once its runs are done (each item { preorder, inorder, result }),
                     // printing whether it is printed once made; null before any
  copied: Object.freeze({ pair: null, sheet: null }),  // the last link copied of the pair and
                     // of the worksheet: { link, ok }, ok null while the clipboard is asked,
                     // then whether it took the link
  practice: null,    // the practice that a link assigned, or null: { parameters, scorm,
                     // exercises, opened, at, answers, done, learner, mastery, platform,
                     // trouble }: scorm the SCORM version that the link names (or null),
                     // opened whether its saved progress was looked for, at the exercise
                     // shown (from 0; the count once the student sees the sum), answers and
                     // done an array an exercise of the items judged in it (true for right
                     // at the first try) and of whether it is done, learner the platform's
                     // name of the student and mastery its pass mark in percent (each null
                     // where it gives none), platform the SCORM version of the platform that
                     // plays the page (or null), trouble what it last refused (or null)
});

export const kZoom = Object.freeze({ least: 0.05, most: 4 });  // the scales a reader may set
const kLargestFit = 2.5;    // how much fitting enlarges a small tree, at the most
const kReadable = kLeastLabelSize / kLabelSize;  // the least scale that fitting takes

// The keys that move the walk, and where to.
export const kStepKeys = Object.freeze({ Home: "first", End: "last", ArrowLeft: "back",
                                         ArrowRight: "next" });

// --- Selectors -----------------------------------------------------------------------

// The number of steps of the run shown, 0 for none.
const stepCount = (state) => state.run?.story.count ?? 0;

// The first and the last step of the walk: the run's own, or those that a link limits it
// to, within the run's.
export function walkEnds(state) {
  const count = stepCount(state);
  const first = Math.min(state.walk.from ?? 0, count);
  return { first, last: Math.max(first, Math.min(state.walk.to ?? count, count)) };
}

const clamped = (state, step) => {
  const { first, last } = walkEnds(state);
  return Math.max(first, Math.min(last, step));
};

// The question asked while predicting, as questionAt gives it, or null for none: none of
// the last run while a link's run in this mode is on its way.
export function questionShown(state) {
  if (state.mode !== kMode.predict || !state.run || !state.predict) return null;
  return questionAt(state.run.story, state.walk.step);
}

// Whether the outcome of the run shown may be told: watching, always; predicting, once
// the walk of questions is over; building, once a check has judged the student's answer.
// Until then the status's sentence, Why not? and the console, each of which would give the
// answers away, wait.
export function outcomeTold(state) {
  if (!state.run) return true;
  if (state.mode === kMode.predict) return questionShown(state) === null;
  if (state.mode === kMode.build) return state.build === null || state.build.judged;
  return true;
}

// The step that "Step k of n" names: while a question is open, the step that it asks
// about, else the last step shown; and whether the count is told, which it is not while a
// question is open or the student builds, since a walk that ends early gives away that
// the pair fails.
export function counterOf(state) {
  const count = stepCount(state);
  const asking = questionShown(state) !== null;
  return { step: asking ? state.walk.step + 1 : state.walk.step, count,
           told: !asking && state.mode !== kMode.build };
}

// Whether `after` shows another run than `before` does, or a refusal in the place of one.
export const runChanged = (before, after) =>
  after.run !== before.run || after.refusal !== before.refusal;

// Whether the step told, by the counter and by the narration, may differ from `before` to
// `after`: another run, mode, step, walk's limits or question.
export const stepToldChanged = (before, after) =>
  runChanged(before, after) || after.mode !== before.mode ||
  after.walk.step !== before.walk.step || after.walk.from !== before.walk.from ||
  after.walk.to !== before.walk.to || after.predict !== before.predict;

// The narration under the step controls: of the step shown, named by its step while the
// next step's question is open; the notice of a run without steps; "" before any run.
export function narrationShown(state) {
  const { run } = state;
  if (!run) return "";
  if (run.result.status !== kExitSuccess) return kNotices.noStep;
  const tell = questionShown(state) ? narrateDone : narrate;
  return tell(run.story, state.walk.step, inorderOf(run.result));
}

// What the two strings mark: the preorder index of the character in question (-1 for
// none), its inorder position (-1 for none), the ranges of the node that it joins (or
// null) and the step whose placed nodes are shown. Watching, and after the last question,
// that is the character of the step shown; predicting, the one asked about, whose position
// and ranges show only as a wrong answer's hint; building, none.
export function stringMarks(state) {
  const none = { preorder: -1, inorder: -1, ranges: null, placedAt: state.walk.step };
  if (!state.run || state.mode === kMode.build) return none;
  const { story } = state.run;
  const k = state.walk.step;
  if (!questionShown(state)) return { ...viewsAt(story, k), placedAt: k };
  // The hint is where the character asked about stands, and the ranges that hold it.
  return state.predict.hint ? { ...viewsAt(story, k + 1), placedAt: k } : { ...none, preorder: k };
}

// The picture that the page shows, and that Save saves: the student's tree while
// building, once the program has given its orders, else the run's at the step shown.
export function pictureShown(state) {
  if (state.mode === kMode.build && state.build?.picture) return { kind: "build", ...state.build.picture };
  return { kind: "run", step: state.walk.step, layout: state.run?.layout ?? null };
}

// The scene of the run's step k, for the layout to draw.
function runScene({ story, layout, result }, k) {
  const visible = visibleAt(story, k);
  return {
    layout, nodes: story.nodes, visible,
    current: k > 0 && story.steps[k - 1].node !== kNoNode ? story.steps[k - 1].node : null,
    inorder: inorderOf(result),
    failed: story.failed, failing: Boolean(story.failed) && k >= story.failed.step,
    conflict: story.conflict, title: pictureTitle(story, visible, k),
  };
}

// The scene of the picture that the page shows, as pictureShown names it, for the layout
// to draw: the run's at the step shown, or the student's tree.
export function sceneShown(state) {
  const shows = pictureShown(state);
  if (shows.kind === "run") return runScene(state.run, shows.step);
  const { nodes, layout, inorder } = shows;
  return { layout, nodes, visible: new Set(nodes.map((node) => node.id)), current: null, inorder,
           failed: null, failing: false, conflict: null, title: builtPictureTitle(nodes.length) };
}

// How much the picture shown fits its box both ways, as a scale: at most kLargestFit.
function fits({ box }, { width, height }) {
  return Math.min((box.width || width) / width, (box.height || height) / height, kLargestFit);
}

// The scale of the picture shown: the reader's, or the one at which it fits its box,
// enlarging a small tree, but never below the least readable, at which a big tree scrolls.
export function scaleShown(state) {
  const { layout } = pictureShown(state);
  if (state.zoom !== null) return state.zoom;
  return layout ? Math.max(fits(state, layout), kReadable) : 1;
}

// Whether the picture shown is fitted to its box but too big to fit it readably.
export function tooBigToFit(state) {
  const { layout } = pictureShown(state);
  return state.zoom === null && layout !== null && fits(state, layout) < kReadable;
}

// The bytes of the pair that a link names: those that the run of a file or a link read,
// which the fields may not hold whole, or else the fields', or null where one is no byte.
export function linkedBytes(state) {
  if (state.pinned && state.run?.result.read) return state.run.result.read;
  const [preorder, inorder] = [encode(state.fields.preorder), encode(state.fields.inorder)];
  if (!preorder.bytes || !inorder.bytes) return null;
  return { preorder: preorder.bytes, inorder: inorder.bytes };
}

// The file that the next run takes: the pinned bytes, or the fields' as bytes, or the
// refusal of a character of a field that is no byte, { refused }.
export function fileToRun({ pinned, fields }) {
  if (pinned) return { bytes: pinned.bytes };
  const lines = [];
  for (const field of ["preorder", "inorder"]) {
    const encoded = encode(fields[field]);
    if (encoded.refused) return { refused: { ...encoded.refused, field } };
    lines.push(encoded.bytes);
  }
  return { bytes: fileOf(...lines) };
}

// The characters that the next run takes of each line, { preorder, inorder }.
export const lineLengths = ({ pinned, fields }) =>
  pinned?.lines ?? { preorder: [...fields.preorder].length, inorder: [...fields.inorder].length };

// The palette while building, a key a character: the inorder's labels to place or, once
// the student says that the pair is not one tree, the preorder's characters to blame.
// Each is { byte, index, pressed, resting }: pressed the label chosen or the character
// blamed, resting a label placed already. Empty while not building.
export function paletteOf({ mode, build, run }) {
  if (mode !== kMode.build || !build) return [];
  const { preorder, inorder } = run.result.read;
  const used = new Set(build.built.nodes.map((node) => node.from));
  const pressed = build.noTree ? build.named : build.chosen;
  return Array.from(build.noTree ? preorder : inorder, (byte, index) => (
    { byte, index, pressed: index === pressed, resting: !build.noTree && used.has(index) }));
}

// The ids of the run's nodes placed by the step shown.
export const visibleShown = (state) => visibleAt(state.run.story, state.walk.step);

// Whether the step controls lead the walk: while watching a run.
export const stepsLead = (state) => state.mode === kMode.watch && state.run !== null;

// Which step controls rest: { first, back, next, last, play }, each true where pressing it
// would do nothing, at an end of the walk or while the questions or the student's tree lead.
export function restingControls(state) {
  const leads = stepsLead(state);
  const { first, last } = walkEnds(state);
  const at = state.walk.step;
  return { first: !leads || at <= first, back: !leads || at <= first, next: !leads || at >= last,
           last: !leads || at >= last, play: !leads || first === last };
}

// --- Update --------------------------------------------------------------------------

// The state at the start of `mode` for the run shown: watching keeps the step, held to the
// walk's ends; predicting and building start from the empty tree.
function entering(state, mode) {
  const next = { ...state, mode, predict: null, build: null, collapsed: kNone,
                 walk: { ...state.walk, playing: false } };
  if (!state.run) return next;
  if (mode === kMode.watch) {  // at the step reached, held to the walk's ends
    next.walk.step = clamped(next, next.walk.step);
    return next;
  }
  next.walk = { ...next.walk, step: 0 };
  if (mode === kMode.predict) {
    next.predict = { score: { asked: 0, correct: 0 }, tried: 0, chosen: null, hint: false,
                     feedback: null };
  } else if (buildable(state.run)) {
    next.build = { built: kEmptyBuild, chosen: null, noTree: false, named: null, orders: null,
                   picture: null, verdict: null, judged: false };
    return withEffects(next, [{ type: "orders", token: state.token, built: kEmptyBuild }]);
  }
  return next;
}

// Whether a student can build the tree of `run`: it read two strings of the same length.
const buildable = (run) => Boolean(run.result.read) && run.result.status === kExitSuccess;

// Whether Why not? has something to say of `run`: it read two strings but rebuilt no
// whole tree of them.
const explainable = (run) => Boolean(run.result.read) && (run.result.status !== kExitSuccess ||
                                                          Boolean(run.story.failed));

// What a run's answer shows: the run, at the step asked for, or else the mode's start
// (the walk's first step where a link limits it, its last where none does).
function shown(state, token, result) {
  const story = storyOf(result.steps);
  const placed = story.failed ? [...story.nodes, story.failed] : story.nodes;
  const { read } = result;
  const run = { token, result, story, outcome: outcomeOf(result, story),
                layout: layOut(placed, read ? read.inorder.length : 0) };
  // Pinned bytes show in the fields as far as text can show them, as the program read them.
  const pinned = state.pinned && read
    ? { ...state.pinned, lines: { preorder: read.preorder.length, inorder: read.inorder.length } }
    : state.pinned;
  const fields = pinned && read ? { preorder: text(read.preorder), inorder: text(read.inorder) }
                                : state.fields;
  let next = { ...state, run, pinned, fields, running: false, refusal: null,
               zoom: null, whyNot: null, marked: null, finished: state.finished + 1 };
  next = entering(next, state.mode);
  if (explainable(run)) next = withEffects(next, [...effectsOf(next), { type: "why-not", token }]);
  if (state.mode === kMode.watch) {
    const limited = state.walk.from !== null || state.walk.to !== null;
    const wanted = state.asked ?? (limited ? walkEnds(next).first : story.count);
    next.walk = { ...next.walk, step: clamped(next, wanted) };
  }
  next.asked = null;
  return next;
}

// The step that a move of the walk by hand or by the player leads to.
function moved(state, to) {
  const { first, last } = walkEnds(state);
  const step = { first, last, back: state.walk.step - 1, next: state.walk.step + 1 }[to] ?? to;
  return clamped(state, step);
}

function predicting(state, message) {
  const { story } = state.run;
  const k = state.walk.step;
  const question = questionAt(story, k);
  if (!question) return state;
  const judged = message.type === "answer" ? judge(story, k, message.value) : null;
  if (message.type === "answer" && !judged?.chosen) return state;
  const right = judged?.correct ?? false;
  const { tried } = state.predict;
  const score = tried > 0 ? state.predict.score : scored(state.predict.score, right);
  const feedback = judged ? { step: k, judged, hint: !right && tried === 0 }
                          : { step: k, revealed: question.step };
  const next = judged && !right
    ? { ...state, predict: { ...state.predict, score, tried: tried + 1, chosen: message.value,
                             hint: true, feedback } }
    : { ...state, walk: { ...state.walk, step: k + 1 },
        predict: { score, tried: 0, chosen: null, hint: false, feedback } };
  // A practice's item is the first try at a question, and its exercise ends with the last.
  const answered = tried > 0 ? next
    : practiceAnswered(next, { correct: right, response: judged ? message.value : "shown" });
  return questionAt(story, next.walk.step) ? answered : practiceDone(answered);
}

// The student's tree `built` laid out as the program's `orders` of it have it: each node
// in the column of its own inorder position, the tree's inorder under it.
function builtPicture(built, orders) {
  const columnOf = new Map(orders.inorder.map((id, column) => [id, column]));
  const nodes = built.nodes.map((node) => ({ ...node, column: columnOf.get(node.id),
                                             depth: node.path.length }));
  return { nodes, layout: layOut(nodes, nodes.length), inorder: labelsIn(nodes, orders.inorder) };
}

// The build with `built` in place of its tree: the orders and the verdict of the one
// before no longer hold, and the program is asked for the new tree's.
function rebuilt(state, built, chosen = state.build.chosen) {
  const build = { ...state.build, built, chosen, orders: null, picture: null, verdict: null };
  return withEffects({ ...state, build }, [{ type: "orders", token: state.token, built }]);
}

function building(state, message) {
  const build = state.build;
  const read = state.run.result.read;
  switch (message.type) {
    case "choose": {
      if (build.noTree) return { ...state, build: { ...build, named: message.index, verdict: null } };
      if (build.built.nodes.some((node) => node.from === message.index)) return state;
      const chosen = build.chosen === message.index ? null : message.index;  // a second press
      return { ...state, build: { ...build, chosen } };
    }
    case "place": {
      if (build.chosen === null) {
        return { ...state, build: { ...build, verdict: { notice: "chooseLabelFirst" } } };
      }
      const from = build.chosen;
      const built = place(build.built, { from, byte: read.inorder[from] }, message.path);
      return built === build.built ? state : rebuilt(state, built, null);
    }
    case "take-back":
      return rebuilt(state, takeBack(build.built, message.path));
    case "clear":
      return rebuilt(state, kEmptyBuild, null);
    case "no-tree":
      return { ...state, build: { ...build, noTree: !build.noTree, named: null, chosen: null,
                                  verdict: null } };
    case "check":
      if (build.noTree && build.named === null) {
        return { ...state, build: { ...build, verdict: { notice: "nameTheFault" } } };
      }
      return withEffects(state, [{ type: "check", token: state.token, built: build.built,
                                   noTree: build.noTree, named: build.named }]);
    case "ordered":
      if (message.built !== build.built) return state;  // a later change asked anew
      return { ...state, build: { ...build, orders: message.orders,
                                  picture: builtPicture(build.built, message.orders) } };
    case "checked": {
      if (message.built !== build.built) return state;
      const next = { ...state, build: { ...build, verdict: message.verdict } };
      // A practice's item is the first check that judges a whole tree or a named fault.
      const { verdict } = message.verdict.found;
      if (verdict === "incomplete") return next;
      next.build.judged = true;
      const correct = verdict === "correct" || verdict === "rightly-refused";
      return practiceDone(practiceAnswered(next, { correct, response: verdict }));
    }
    default:
      return state;
  }
}

// The state once the run of a link's pair is asked for: `link` { preorder, inorder, mode,
// step, walk } asks for its pair (bytes), in its mode (watching where it names none), at its
// step, the walk limited as it says.
function linked(state, link) {
  const { preorder, inorder } = link;
  const next = { ...state, token: state.token + 1, running: true, asked: link.step,
                 mode: link.mode ?? kMode.watch, edited: false, notice: kNoNotice,
                 pinned: { bytes: fileOf(preorder, inorder), from: "link",
                           lines: { preorder: preorder.length, inorder: inorder.length } },
                 fields: { preorder: text(preorder), inorder: text(inorder) },
                 walk: { ...kNoWalk, from: link.walk?.from ?? null, to: link.walk?.to ?? null } };
  return withEffects(next, [{ type: "run", token: next.token }]);
}

// The state once a link or a fragment is followed: its practice opened, or else its
// worksheet made and its pair run in its mode, at its step; a link pasted by the reader
// that names none of them is refused. While an exercise is going, only a practice is
// followed, not a pair that Back or an edited address names.
function followed(state, { link, pasted }) {
  const practice = practiceOfLink(link);
  if (practice) return practiceAsked(state, practice);
  if (practising(state)) return state;
  const sheet = sheetOfLink(link);
  const pair = pairOfLink(link);
  if (!sheet && !pair) {
    return pasted ? { ...state, notice: { text: kNotices.notALink, kind: "error" } } : state;
  }
  // Only the worksheet's effects and the run's: those that `state` carries are of the
  // message before, and asked for already.
  const made = sheet ? sheetAsked(state, sheetParameters(sheet), false) : null;
  if (!pair) return made;
  const run = linked(made ?? state, { ...pair, mode: modeOfLink(link), walk: walkOfLink(link) });
  return made ? withEffects(run, [...effectsOf(made), ...effectsOf(run)]) : run;
}

// The state once worksheet `asked` (its parameters within their limits) is asked for,
// printed once made where `printing`; the worksheet shown stays until the new one is made.
function sheetAsked(state, asked, printing) {
  const sheet = { asked, ticket: (state.sheet?.ticket ?? 0) + 1, made: state.sheet?.made ?? null,
                  printing };
  return withEffects({ ...state, sheet }, [sheetEffect(sheet)]);
}

const sheetEffect = ({ ticket, asked }) => ({ type: "sheet", ticket, asked });

function sheets(state, message) {
  switch (message.type) {
    case "make-sheet":
      return sheetAsked(state, sheetParameters(message.asked), false);
    case "print-sheet":
      if (state.sheet?.made) return withEffects(state, [{ type: "print" }]);
      return sheetAsked(state, sheetParameters(message.asked), true);
    case "sheet-made": {
      if (message.ticket !== state.sheet?.ticket) return state;  // a later one was asked for
      const sheet = { ...state.sheet, made: { asked: state.sheet.asked, items: message.items },
                      printing: false };
      return withEffects({ ...state, sheet }, state.sheet.printing ? [{ type: "print" }] : []);
    }
    case "share-sheet":
      return withEffects(state, [{ type: "copy", what: "sheet",
                                   fragment: sheetFragment(sheetParameters(message.asked)) }]);
    default:
      return state;
  }
}

// The state once the reader asks for a link to the pair at the step shown.
function shared(state) {
  const pair = linkedBytes(state);
  if (!pair) return state;
  const { run, edited, walk, mode } = state;
  const limits = walk.from === null && walk.to === null ? null : walk;
  const fragment = fragmentFor(pair.preorder, pair.inorder, run && !edited ? walk.step : null,
                               mode, limits);
  return withEffects({ ...state, notice: kNoNotice }, [{ type: "copy", what: "pair", fragment }]);
}

// The state once a link is made (`ok` null), then copied (true) or refused by the
// clipboard (false): the page that is a file (`fromFile`) gives the fragment alone, and
// says so.
function copied(state, { what, link, ok, fromFile }) {
  const next = { ...state, copied: { ...state.copied, [what]: { link, ok } } };
  if (what !== "pair" || ok !== true) return next;
  return { ...next, notice: { text: fromFile ? kNotices.copiedFragment : kNotices.copied,
                              kind: "info" } };
}

// The view's own part of the state: the box, the mark, the outline's collapsed items.
function viewing(state, message) {
  switch (message.type) {
    case "resized": {
      const { width, height } = message;
      if (width === state.box.width && height === state.box.height) return state;
      return { ...state, box: { width, height } };
    }
    case "mark":
      return message.id === state.marked ? state : { ...state, marked: message.id };
    case "collapse":
      if (state.collapsed.includes(message.id)) return state;
      return { ...state, collapsed: [...state.collapsed, message.id] };
    case "expand":
      if (!state.collapsed.includes(message.id)) return state;
      return { ...state, collapsed: state.collapsed.filter((id) => id !== message.id) };
    case "speed":
      if (!(message.perSecond > 0)) return state;
      return { ...state, speed: message.perSecond };
    default:
      return undefined;
  }
}

// --- A practice --------------------------------------------------------------------

// Whether the practice shown is at an exercise that is not done yet.
export function practising({ practice }) {
  return Boolean(practice?.opened) && practice.at < practice.exercises.length &&
         !practice.done[practice.at];
}

// Whether the practice shown has all its exercises done.
const practiceEnded = (practice) => practice.done.every(Boolean);

// The practice's score and status: { asked, correct, percent, pass, status }, pass the
// platform's pass mark where it gives one, else the link's.
export function practiceSummary(practice) {
  const pass = practice.mastery ?? practice.parameters.pass;
  return { ...scoreOf(practice.answers), pass, status: statusOf(practice.answers, practice.done, pass) };
}

// The state once the practice that a link names (its fields as they came) is asked for:
// its exercises drawn, the progress saved for it looked for before the first runs.
function practiceAsked(state, asked) {
  const parameters = practiceParameters(asked);
  const exercises = practiceExercises(parameters);
  const practice = { parameters, scorm: Object.values(kScorm).includes(asked.scorm) ? asked.scorm : null,
                     exercises, opened: false, at: 0, answers: exercises.map(() => kNone),
                     done: exercises.map(() => false), learner: null, mastery: null,
                     platform: null, trouble: null };
  return withEffects({ ...state, practice }, [{ type: "practice-open", key: storageKey(parameters),
                                                scorm: practice.scorm }]);
}

// The state once exercise `at` of the practice starts: its pair run in its mode.
function exerciseStarted(state) {
  const { exercises, at } = state.practice;
  const { preorder, inorder, mode } = exercises[at];
  const next = linked(state, { preorder: encode(preorder).bytes, inorder: encode(inorder).bytes,
                               mode, step: null, walk: null });
  return withEffects(next, [...effectsOf(next), { type: "practice-begin", exercise: at + 1 }]);
}

// The state once the practice's saved progress was looked for: `saved` suspend data (or
// null), and what the platform that plays it says (each null without one). The practice
// goes on at the first exercise that is not done.
function practiceOpened(state, { saved, learner, mastery, platform }) {
  const { practice } = state;
  if (!practice || practice.opened) return state;
  const resumed = resumedFrom(saved, practice.parameters) ?? [];
  const next = { ...state, practice: {
    ...practice, opened: true, at: resumed.length, learner, mastery, platform,
    answers: practice.answers.map((items, index) => resumed[index] ?? items),
    done: practice.done.map((_, index) => index < resumed.length) } };
  return resumed.length < practice.exercises.length ? exerciseStarted(next) : next;
}

// The state once an item of the exercise going is judged, `correct` where right at the
// first try, the student's answer `response`; nothing changes outside an exercise.
function practiceAnswered(state, { correct, response }) {
  if (!practising(state)) return state;
  const { practice } = state;
  const items = [...practice.answers[practice.at], correct];
  const answers = practice.answers.map((each, index) => (index === practice.at ? items : each));
  return withEffects({ ...state, practice: { ...practice, answers } }, [
    ...effectsOf(state),
    { type: "practice-answer", exercise: practice.at + 1, item: items.length, correct, response },
  ]);
}

// The state once the exercise going is done: the score so far told, with the progress to
// resume, or once the last is done, the practice's end. The progress names every exercise
// done, so that a platform which opens an ended attempt again has the page show its
// result, and not start a practice that would tell the gradebook a lesser score.
function practiceDone(state) {
  if (!practising(state)) return state;
  const { practice } = state;
  const done = practice.done.map((each, index) => each || index === practice.at);
  const next = { ...state, practice: { ...practice, done } };
  const ended = practiceEnded(next.practice);
  const suspend = suspendOf(practice.parameters, practice.answers.slice(0, practice.at + 1));
  return withEffects(next, [...effectsOf(state), {
    type: "practice-score", exercise: practice.at + 1, ...practiceSummary(next.practice),
    location: ended ? practice.at + 1 : practice.at + 2, suspend, ended,
    key: storageKey(practice.parameters),
  }]);
}

function practices(state, message) {
  const { practice } = state;
  if (!practice?.opened && message.type !== "practice-opened") return state;
  switch (message.type) {
    case "practice-opened":
      return practiceOpened(state, message);
    case "practice-next": {
      if (practice.at >= practice.exercises.length || !practice.done[practice.at]) return state;
      const next = { ...state, practice: { ...practice, at: practice.at + 1 } };
      return next.practice.at < practice.exercises.length ? exerciseStarted(next) : next;
    }
    case "practice-again": {
      const next = { ...state, practice: { ...practice, at: 0, trouble: null,
                                           answers: practice.answers.map(() => kNone),
                                           done: practice.done.map(() => false) } };
      const started = exerciseStarted(next);
      return withEffects(started, [{ type: "practice-forget", key: storageKey(practice.parameters),
                                     suspend: suspendOf(practice.parameters, []) },
                                   ...effectsOf(started)]);
    }
    case "practice-trouble":
      return { ...state, practice: { ...practice, trouble: message.text } };
    case "leave":
      return withEffects(state, [{ type: "practice-leave", suspended: !practiceEnded(practice) }]);
    default:
      return state;
  }
}

// Effects that an update asks for ride on the state it returns, under a key that is not
// enumerable, so that no later state copies them: `effectsOf` takes them off.
const kEffects = Symbol("effects");
const withEffects = (state, effects) =>
  Object.defineProperty({ ...state }, kEffects, { value: effects, enumerable: false });

// The effects that the update which returned `state` asks for: each { type, token, ... }.
export const effectsOf = (state) => state[kEffects] ?? [];

// The state after `message`. Messages:
//   edit {preorder, inorder}       a field was edited to these texts
//   notify {text, kind}            say this under the fields
//   pin {bytes}                    the next run takes these bytes, of a chosen file
//   run {link}                     run the input; link { preorder, inorder, mode, step,
//                                  walk } where a link asks for its pair (bytes), in its
//                                  mode (watching where it names none), at its step, but
//                                  not while an exercise of a practice is going
//   follow {link, pasted}          open the practice of a link or fragment, or else,
//                                  unless an exercise of a practice is going, its
//                                  worksheet and its pair; pasted where the reader gave it
//   ran {token, result}            the run of `token` ended with `result`
//   run-failed {token}             the run of `token` could not be made
//   refused {token, refusal}       the input of the run of `token` cannot run
//   mode {mode}                    go through the steps in another way
//   go {to}                        first, back, next, last or a step number, by hand
//   play {reduced}, tick           the player; reduced where less motion is asked for
//   speed {perSecond}              the player plays this many steps a second
//   answer {value}, reveal         predicting
//   choose {index}, place {path}, take-back {path}, clear, no-tree, check  building
//   ordered {token, built, orders}, checked {token, built, verdict}       the program's word
//   explained {token, whyNot}      what Why not? found of the run of `token`
//   zoom {scale}, fit              the picture at a scale of the reader's, or fitted
//   resized {width, height}        the picture's box offers this many px
//   mark {id}, collapse {id}, expand {id}   a stack entry pointed at; an outline item
//   share, copied {what, link, ok, fromFile}  a link to the pair asked for; a link copied
//   make-sheet {asked}, print-sheet {asked}, share-sheet {asked}, sheet-made {ticket,
//                                  items}  a worksheet of these parameters; its runs done
//   practice-opened {saved, learner, mastery, platform}  a practice's saved progress and
//                                  its platform's word, looked for
//   practice-next, practice-again  the next exercise, or the practice from its start
//   practice-trouble {text}        the platform refused a call, in these words
//   leave                          the student leaves the page
// A message tagged with a token other than the last run's is stale and changes nothing.
export function update(state, message) {
  if ("token" in message && message.token !== state.token) return state;
  const viewed = viewing(state, message);
  if (viewed !== undefined) return viewed;
  switch (message.type) {
    case "edit":
      return { ...state, fields: { preorder: message.preorder, inorder: message.inorder },
               pinned: null, edited: true, notice: kNoNotice,
               walk: { ...state.walk, from: null, to: null } };
    case "notify":
      return { ...state, notice: { text: message.text, kind: message.kind ?? "info" } };
    case "pin":
      return { ...state, pinned: message.bytes ? { bytes: message.bytes, from: "file" } : null };
    case "run": {
      // While an exercise of a practice is going, its pair is the only one that runs, and
      // only once: run again, its questions would start over.
      if (practising(state)) return state;
      if (message.link) return linked(state, message.link);
      const next = { ...state, token: state.token + 1, running: true, edited: false };
      return withEffects(next, [{ type: "run", token: next.token }]);
    }
    case "follow":
      return followed(state, message);
    case "share":
      return shared(state);
    case "copied":
      return copied(state, message);
    case "make-sheet":
    case "print-sheet":
    case "sheet-made":
    case "share-sheet":
      return sheets(state, message);
    case "ran":
      return shown(state, message.token, message.result);
    case "run-failed":
      return { ...state, running: false };
    case "explained":
      return { ...state, whyNot: message.whyNot };
    case "zoom":
      if (!Number.isFinite(message.scale)) return state;
      return { ...state, zoom: Math.max(kZoom.least, Math.min(kZoom.most, message.scale)) };
    case "fit":
      return { ...state, zoom: null };
    case "refused":
      return { ...entering({ ...state, run: null, walk: kNoWalk, whyNot: null }, state.mode),
               refusal: message.refusal, running: false, finished: state.finished + 1 };
    case "mode":  // a practice's exercise keeps its own
      return kModes.includes(message.mode) && !practising(state) ? entering(state, message.mode) : state;
    case "practice-opened":
    case "practice-next":
    case "practice-again":
    case "practice-trouble":
    case "leave":
      return practices(state, message);
    case "go":
      if (!stepsLead(state)) return state;
      return { ...state, walk: { ...state.walk, step: moved(state, message.to), playing: false } };
    case "play": {
      if (!stepsLead(state)) return state;
      const { first, last } = walkEnds(state);
      const at = state.walk.step;
      if (message.reduced) {  // a step a press, from the last to the first
        return { ...state, walk: { ...state.walk, step: at >= last ? first : at + 1 } };
      }
      if (state.walk.playing) return { ...state, walk: { ...state.walk, playing: false } };
      if (first === last) return state;
      return { ...state, walk: { ...state.walk, step: at >= last ? first : at, playing: true } };
    }
    case "tick": {
      if (!state.walk.playing || !stepsLead(state)) return state;
      const step = moved(state, "next");
      return { ...state, walk: { ...state.walk, step, playing: step < walkEnds(state).last } };
    }
    case "answer":
    case "reveal":
      return state.predict && state.run ? predicting(state, message) : state;
    default:
      return state.build && state.run ? building(state, message) : state;
  }
}
