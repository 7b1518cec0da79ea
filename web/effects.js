// What the page asks of the world, as update names it: each effect runs the program or
// talks with the browser, and answers with messages sent back to update, tagged with the
// token of the run (or the ticket of the worksheet) that asked. Nothing here draws.

import { labelsIn, shapeOf, verdictOf } from "./build.js";
import { encode, fileOf } from "./labels.js";
import { embedsLink } from "./links.js";
import { openPlatform } from "./platform.js";
import { ordersOf, rebuilds, run as runProgram } from "./run.js";
import { sheetItems } from "./sheet.js";
import { fileToRun } from "./state.js";
import { oneEditAway, surplus } from "./whynot.js";
import { buildVerdictText, kNotices } from "./words.js";

// Runs the input of the run `token` asked for: the pinned bytes, or the fields'.
async function runInput({ token }, send, read) {
  const file = fileToRun(read());
  if (file.refused) {
    send({ type: "refused", token, refusal: file.refused });
    return;
  }
  try {
    send({ type: "ran", token, result: await runProgram(file.bytes) });
  } catch (error) {
    send({ type: "run-failed", token });
    throw error;
  }
}

// Asks the program for the orders of the student's tree `built`, which place it.
async function orders({ token, built }, send) {
  send({ type: "ordered", token, built, orders: await ordersOf(shapeOf(built.nodes)) });
}

// Judges the student's tree, or their word that the pair is not one tree, by the program:
// the traversals of both trees are the program's, the pair and its refusal the run's.
async function check({ token, built, noTree, named }, send, read) {
  const { story, result } = read().run;
  const pair = result.read;
  const claim = noTree ? { byte: pair.preorder[named] } : null;
  const { nodes } = built;
  const theirs = await ordersOf(shapeOf(nodes));
  const ordersOfRight = story.failed ? null : await ordersOf(shapeOf(story.nodes));
  const right = ordersOfRight && { postorder: labelsIn(story.nodes, ordersOfRight.postorder),
                                   levelOrder: labelsIn(story.nodes, ordersOfRight.levelOrder) };
  const found = verdictOf({ pair, failed: story.failed, built, orders: theirs, right, claim });
  const mine = { preorder: labelsIn(nodes, theirs.preorder), inorder: labelsIn(nodes, theirs.inorder) };
  const words = buildVerdictText(found, { pair, mine, failed: story.failed, named: claim?.byte,
                                          namedAt: named, story });
  const departs = found.verdict === "differs" ? theirs[found.departs][found.firstDifference]
                                              : undefined;
  send({ type: "checked", token, built, verdict: { found, words, departs } });
}

// Finds, for the run of `token`, which rebuilt no whole tree from two strings, how near
// they are to one: the pairs one edit away that the program rebuilds, judged by its
// reconstruction, or for strings of different lengths which characters each has more of.
async function whyNot({ token }, send, read) {
  const pair = read().run.result.read;
  if (pair.preorder.length !== pair.inorder.length) {
    send({ type: "explained", token, whyNot: { surplus: surplus(pair) } });
    return;
  }
  const started = performance.now();
  const candidates = oneEditAway(pair);
  const judged = await rebuilds(candidates);
  const mended = candidates.filter((_, index) => judged[index]);
  performance.measure("sorvane-why-not", { start: started });  // for whoever measures it
  send({ type: "explained", token, whyNot: { judged: candidates.length, mended } });
}

// Runs the program on each item of worksheet `asked`, in their order, for its key; a
// worksheet asked for since then stops it.
async function sheet({ ticket, asked }, send, read) {
  const items = [];
  for (const item of sheetItems(asked)) {
    const [preorder, inorder] = [encode(item.preorder).bytes, encode(item.inorder).bytes];
    const result = await runProgram(fileOf(preorder, inorder));
    if (read().sheet.ticket !== ticket) return;
    items.push({ preorder, inorder, result });
  }
  send({ type: "sheet-made", ticket, items });
}

// Copies the link of `fragment`: the whole link, or the fragment alone on a page that is
// a file, which opens in any copy of the page through "Open a link". The link is told at
// once, and then whether the clipboard took it.
async function copy({ what, fragment }, send) {
  const fromFile = location.protocol === "file:";
  const link = fromFile ? `#${fragment}` : `${location.href.split("#")[0]}#${fragment}`;
  send({ type: "copied", what, link, ok: null, fromFile });
  let ok = Boolean(navigator.clipboard);
  if (ok) ok = await navigator.clipboard.writeText(link).then(() => true, () => false);
  send({ type: "copied", what, link, ok, fromFile });
}

async function print() {
  window.print();
}

// --- A practice, and the platform that plays it ------------------------------------------

// Whether the page is embedded in another, as a link's embed=1 asks.
export const embeddedPage = () => embedsLink(location.hash) && window.parent !== window;

// The practice's session: the platform that plays it (null for none), the number of its
// next interaction (null where it keeps none), and when the session and the last item
// began (performance.now()).
const session = { platform: null, interaction: null, started: 0, since: 0 };

// The progress kept in this browser under `key`, or null; storage that a browser refuses
// (a sandboxed frame) keeps none.
function stored(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

// Keeps `value` under `key` in this browser, or forgets it where `value` is null.
function store(key, value) {
  try {
    if (value === null) localStorage.removeItem(key);
    else localStorage.setItem(key, value);
  } catch {
    // Without storage the practice goes on; it only cannot resume after a reload.
  }
}

// Tells the page that holds this one `message`, where it is embedded.
function tellParent(message) {
  if (embeddedPage()) window.parent.postMessage(message, "*");
}

// Opens the practice: the platform that plays the page, where one does, says what it kept
// of it, else this browser does.
async function practiceOpen({ key, scorm }, send) {
  const opened = openPlatform(scorm, (text) => send({ type: "practice-trouble", text }));
  Object.assign(session, { platform: opened?.platform ?? null, interaction: opened?.interactions ?? null,
                           started: performance.now(), since: performance.now() });
  send({ type: "practice-opened", saved: opened ? opened.saved : stored(key),
         learner: opened?.learner ?? null, mastery: opened?.mastery ?? null,
         platform: opened?.platform.version ?? null });
}

async function practiceBegin() {
  session.since = performance.now();
}

// Records a judged item with the platform, as its next interaction, and tells the host.
async function practiceAnswer({ exercise, item, correct, response }) {
  const now = performance.now();
  if (session.platform && session.interaction !== null) {
    session.platform.interaction(session.interaction, { exercise, item, correct, response,
                                                         ms: now - session.since });
    session.interaction += 1;
  }
  session.since = now;
  tellParent({ type: "sorvane-answer", exercise, item, correct });
}

// Tells the platform, or keeps in this browser, the score and the progress after an
// exercise; at the practice's end the platform's session ends, and the browser forgets it.
async function practiceScore({ asked, correct, percent, status, location, suspend, ended, key }) {
  if (session.platform) {
    session.platform.score({ percent, status, location, suspend,
                             sessionMs: performance.now() - session.started });
    if (ended) session.platform.finish(false);
  } else {
    store(key, ended ? null : suspend);
  }
  tellParent({ type: "sorvane-score", asked, correct, status });
}

async function practiceForget({ key, suspend }) {
  if (session.platform) session.platform.forget(suspend);
  else store(key, null);
}

// The student leaves: the platform's session ends, suspended to be resumed where the
// practice is not done.
async function practiceLeave({ suspended }) {
  session.platform?.finish(suspended);
}

const kPerformers = {
  run: runInput, orders, check, "why-not": whyNot, sheet, copy, print,
  "practice-open": practiceOpen, "practice-begin": practiceBegin, "practice-answer": practiceAnswer,
  "practice-score": practiceScore, "practice-forget": practiceForget, "practice-leave": practiceLeave,
};

// Performs `effect`, sending its answers by `send`; `read` gives the state as it is now.
// A failure is said under the fields.
export function perform(effect, send, read) {
  kPerformers[effect.type](effect, send, read).catch(
    (error) => send({ type: "notify", text: kNotices.cannotRun(error.message), kind: "error" }));
}
