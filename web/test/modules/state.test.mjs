// The page's state under node: sequences of messages, as the page's listeners and effects
// send them, and the state and the selectors' answers that they lead to.

import { test } from "node:test";
import assert from "node:assert/strict";
import { kEmptyBuild } from "../../build.js";
import {
  counterOf, effectsOf, fileToRun, kInitial, linkedBytes, narrationShown, outcomeTold, paletteOf,
  pictureShown, practising, questionShown, restingControls, runChanged, scaleShown, sceneShown, stepToldChanged,
  stringMarks, tooBigToFit, update, walkEnds,
} from "../../state.js";
import * as SorvaneSteps from "../../steps.js";
import { fields, REFUSED_STEPS, WORKED_STEPS } from "./reported_steps.mjs";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));
const decoded = (steps) => steps.map((step) => SorvaneSteps.decode(fields(step)));

// A run's result as run.js gives it, of the pair `preorder` / `inorder` and its steps.
const result = (preorder, inorder, steps, status = 0) => ({
  out: new Uint8Array(0), err: new Uint8Array(0), merged: new Uint8Array(0), status,
  read: { preorder: bytes(preorder), inorder: bytes(inorder) }, steps: decoded(steps),
});
const WORKED = result("abdecf", "dbeafc", WORKED_STEPS);
const OUT_OF_ORDER = result("abc", "cab", REFUSED_STEPS.outOfOrder);
const LENGTHS_DIFFER = result("abc", "ab", [], 103);

// The messages that need the state they are sent to: the answer of the last run asked for,
// and of the last orders asked for.
const ran = (answer) => (state) => ({ type: "ran", token: state.token, result: answer });
const ordered = (inorder) => (state) => ({ type: "ordered", token: state.token,
                                          built: state.build.built, orders: { inorder } });
const link = (fieldsOfLink) => ({ type: "run", link: { preorder: bytes("abdecf"),
                                                      inorder: bytes("dbeafc"), step: null,
                                                      walk: null, ...fieldsOfLink } });

// The state after `messages`, each a message or a function of the state that makes one.
function replay(messages, from = kInitial) {
  return messages.reduce((state, message) =>
    update(state, typeof message === "function" ? message(state) : message), from);
}

const shownAt = (state) => ({ mode: state.mode, step: state.walk.step });

test("each mode starts where it should, and leaving it keeps or resets what it should", () => {
  const rows = [
    ["a run, watching: its last step", [{ type: "run" }, ran(WORKED)], { mode: "watch", step: 6 }],
    ["then predicting: from the empty tree", [{ type: "run" }, ran(WORKED), { type: "mode", mode: "predict" }],
     { mode: "predict", step: 0 }],
    ["predicting, then watching: at the step the questions reached",
     [{ type: "run" }, ran(WORKED), { type: "mode", mode: "predict" }, { type: "answer", value: "path:" },
      { type: "mode", mode: "watch" }], { mode: "watch", step: 1 }],
    ["building: from the empty tree", [{ type: "run" }, ran(WORKED), { type: "mode", mode: "build" }],
     { mode: "build", step: 0 }],
    ["a new run while predicting: its first question", [{ type: "mode", mode: "predict" },
                                                         { type: "run" }, ran(WORKED)],
     { mode: "predict", step: 0 }],
    ["a mode that is none", [{ type: "run" }, ran(WORKED), { type: "mode", mode: "guess" }],
     { mode: "watch", step: 6 }],
  ];
  for (const [name, messages, expected] of rows) {
    assert.deepEqual(shownAt(replay(messages)), expected, name);
  }
});

test("a link sets its mode, its step and its limits, whatever the link before it set", () => {
  const rows = [
    ["a pair at step 2", [link({ step: 2 }), ran(WORKED)], { mode: "watch", step: 2 }],
    ["a predicting link", [link({ mode: "predict" }), ran(WORKED)], { mode: "predict", step: 0 }],
    ["a watching link after a predicting one",
     [link({ mode: "predict" }), ran(WORKED), link({ step: 2 }), ran(WORKED)], { mode: "watch", step: 2 }],
    ["a watching link after a building one",
     [link({ mode: "build" }), ran(WORKED), link({}), ran(WORKED)], { mode: "watch", step: 6 }],
    ["limits and no step: the walk's first", [link({ walk: { from: 2, to: 4 } }), ran(WORKED)],
     { mode: "watch", step: 2 }],
    ["a step past the limits: held to them", [link({ step: 9, walk: { from: 1, to: 3 } }), ran(WORKED)],
     { mode: "watch", step: 3 }],
    // The questions walk every step; watching again, the walk is held to the link's limits.
    ["limits, predicted, then watched: their first",
     [link({ mode: "predict", walk: { from: 2, to: 4 } }), ran(WORKED), { type: "mode", mode: "watch" }],
     { mode: "watch", step: 2 }],
    ["limits, predicted past them, then watched: their last",
     [link({ mode: "predict", walk: { from: 2, to: 4 } }), ran(WORKED),
      ...WORKED_STEPS.slice(1).map(() => ({ type: "reveal" })), { type: "mode", mode: "watch" }],
     { mode: "watch", step: 4 }],
    ["limits, built, run again, then watched: their first",
     [link({ mode: "build", walk: { from: 1, to: 3 } }), ran(WORKED), { type: "run" }, ran(WORKED),
      { type: "mode", mode: "watch" }], { mode: "watch", step: 1 }],
  ];
  for (const [name, messages, expected] of rows) {
    assert.deepEqual(shownAt(replay(messages)), expected, name);
  }
  const limited = replay([link({ walk: { from: 2, to: 40 } }), ran(WORKED)]);
  assert.deepEqual(walkEnds(limited), { first: 2, last: 6 }, "a limit past the run's end is its end");
  const edited = replay([link({ walk: { from: 2, to: 4 } }), ran(WORKED),
                         { type: "edit", preorder: "ab", inorder: "ba" }]);
  assert.deepEqual(walkEnds(edited), { first: 0, last: 6 }, "an edit drops a link's limits");
  assert.equal(edited.pinned, null, "an edit drops a link's bytes");
});

test("the walk stays within its ends by hand and by the player, and rests while predicting", () => {
  const at = (step) => ({ type: "go", to: step });
  const limited = [link({ walk: { from: 1, to: 4 } }), ran(WORKED)];
  const rows = [
    ["next at the last", [{ type: "run" }, ran(WORKED), at("next")], 6],
    ["back at the first", [...limited, at("back")], 1],
    ["a step past the last", [...limited, at(9)], 4],
    ["first, then next", [...limited, at("last"), at("first"), at("next")], 2],
    ["play at the last starts from the first", [...limited, at("last"), { type: "play" }], 1],
    ["ticks stop at the last", [...limited, { type: "play" }, { type: "tick" }, { type: "tick" },
                                 { type: "tick" }, { type: "tick" }], 4],
    ["stepping with less motion wraps", [...limited, at("last"), { type: "play", reduced: true }], 1],
    ["a move while predicting", [{ type: "run" }, ran(WORKED), { type: "mode", mode: "predict" }, at("last")], 0],
  ];
  for (const [name, messages, step] of rows) {
    assert.equal(replay(messages).walk.step, step, name);
  }
  const played = replay([...limited, { type: "play" }, { type: "tick" }, { type: "tick" }, { type: "tick" }]);
  assert.equal(played.walk.playing, false, "the player stops at the last step");
  assert.equal(replay([...limited, { type: "play" }, at("next")]).walk.playing, false,
               "a move by hand stops the player");
});

test("predicting: the counter, the marks and the score follow the question asked", () => {
  const start = [{ type: "run" }, ran(WORKED), { type: "mode", mode: "predict" }];
  const rows = [
    // messages, step, counter step, preorder mark, inorder mark, score, whether the word on
    // the last answer is a hint (undefined for none and for Show the answer)
    ["the first question", [], 0, 1, 0, -1, { asked: 0, correct: 0 }, undefined],
    ["a right answer", [{ type: "answer", value: "path:" }], 1, 2, 1, -1, { asked: 1, correct: 1 }, false],
    ["a wrong place: the hint, not the step", [{ type: "answer", value: "path:" },
                                               { type: "answer", value: "path:R" }],
     1, 2, 1, 1, { asked: 2, correct: 1 }, true],
    ["a second wrong try counts no more, and is told why", [{ type: "answer", value: "path:" },
                                                            { type: "answer", value: "path:R" },
                                                            { type: "answer", value: "not-found" }],
     1, 2, 1, 1, { asked: 2, correct: 1 }, false],
    ["right after a wrong try", [{ type: "answer", value: "not-found" }, { type: "answer", value: "path:" }],
     1, 2, 1, -1, { asked: 1, correct: 0 }, false],
    ["the next question's first wrong try is a hint again",
     [{ type: "answer", value: "not-found" }, { type: "answer", value: "repeated" },
      { type: "answer", value: "path:" }, { type: "answer", value: "path:R" }],
     1, 2, 1, 1, { asked: 2, correct: 0 }, true],
    ["Show the answer", [{ type: "reveal" }], 1, 2, 1, -1, { asked: 1, correct: 0 }, undefined],
    ["an answer that is no place", [{ type: "answer", value: "path:LLLL" }], 0, 1, 0, -1,
     { asked: 0, correct: 0 }, undefined],
  ];
  for (const [name, messages, step, counted, preorder, inorder, score, hint] of rows) {
    const state = replay([...start, ...messages]);
    assert.equal(state.walk.step, step, name);
    // The first wrong answer to a question is told where to look; a second one, why.
    assert.equal(state.predict.feedback?.hint, hint, name);
    // While a question is open the count is not told: a short walk gives a refusal away.
    assert.deepEqual(counterOf(state), { step: counted, count: 6, told: false }, name);
    const marks = stringMarks(state);
    assert.deepEqual([marks.preorder, marks.inorder], [preorder, inorder], name);
    assert.deepEqual(state.predict.score, score, name);
  }
  const answered = replay([...start, ...WORKED_STEPS.map(() => ({ type: "reveal" }))]);
  assert.equal(questionShown(answered), null, "no question after the last step");
  // Under an open question the narration is of the step done, named so that it is not
  // taken for the step asked about; once no question is open, it is as when watching.
  const narrations = [["before the first step", start, /^Nothing is placed yet\. /],
                      ["after the first answer", [...start, { type: "answer", value: "path:" }],
                       /^Step 1: 'a' is the first character of the preorder, so it is the root\. /],
                      ["after the last answer", [...start, ...WORKED_STEPS.map(() => ({ type: "reveal" }))],
                       /^'f' is at inorder position 4, /],
                      ["watching again", [...start, { type: "reveal" }, { type: "mode", mode: "watch" }],
                       /^'a' is the first character of the preorder, so it is the root\. /]];
  for (const [name, messages, narration] of narrations) {
    assert.match(narrationShown(replay(messages)), narration, name);
  }
  assert.deepEqual(counterOf(answered), { step: 6, count: 6, told: true });
  const building = replay([{ type: "run" }, ran(OUT_OF_ORDER), { type: "mode", mode: "build" }]);
  assert.equal(counterOf(building).told, false, "building, the count would tell that the pair fails");
  assert.equal(stringMarks(answered).preorder, 5, "the last character is the one just placed");
  const refused = replay([{ type: "run" }, ran(OUT_OF_ORDER), { type: "mode", mode: "predict" },
                          { type: "reveal" }, { type: "reveal" }, { type: "answer", value: "out-of-order" }]);
  assert.deepEqual(refused.predict.score, { asked: 3, correct: 1 }, "a refusal is an answer too");
});

test("building: labels placed and taken back, the program asked for each tree's orders", () => {
  const start = [{ type: "run" }, ran(WORKED), { type: "mode", mode: "build" }];
  const entered = replay(start);
  assert.deepEqual(effectsOf(entered), [{ type: "orders", token: 1, built: kEmptyBuild }],
                   "the empty tree's orders are asked for as the build starts");
  const placed = replay([...start, { type: "choose", index: 3 }, { type: "place", path: "" }]);
  assert.deepEqual(placed.build.built.nodes.map((node) => [node.byte, node.path]), [[0x61, ""]]);
  assert.equal(placed.build.chosen, null, "a placed label is no longer chosen");
  assert.deepEqual(effectsOf(placed).map((effect) => effect.type), ["orders"]);
  assert.equal(pictureShown(placed).kind, "run", "until the program laid the tree out");
  const drawn = replay([ordered([0])], placed);
  assert.equal(pictureShown(drawn).kind, "build", "what Save saves while building");
  assert.deepEqual(pictureShown(drawn).nodes.map((node) => node.column), [0]);
  const rows = [
    ["a label used already", [{ type: "choose", index: 3 }], null],
    ["a label chosen twice", [{ type: "choose", index: 1 }, { type: "choose", index: 1 }], null],
    ["another label", [{ type: "choose", index: 1 }], 1],
  ];
  for (const [name, messages, chosen] of rows) {
    assert.equal(replay(messages, placed).build.chosen, chosen, name);
  }
  const keys = (state) => paletteOf(state).map(({ byte, pressed, resting }) =>
    `${String.fromCharCode(byte)}${pressed ? "*" : ""}${resting ? "-" : ""}`).join(" ");
  const paletteRows = [
    ["a placed, b chosen", [{ type: "choose", index: 1 }], "d b* e a- f c"],
    ["not one tree: the preorder, none resting", [{ type: "no-tree" }], "a b d e c f"],
    ["a character blamed", [{ type: "no-tree" }, { type: "choose", index: 3 }], "a b d e* c f"],
    ["one tree after all", [{ type: "no-tree" }, { type: "no-tree" }], "d b e a- f c"],
    ["watching", [{ type: "mode", mode: "watch" }], ""],
  ];
  for (const [name, messages, palette] of paletteRows) {
    assert.equal(keys(replay(messages, placed)), palette, name);
  }
  const unchosen = replay([{ type: "place", path: "L" }], placed);
  assert.deepEqual(unchosen.build.verdict, { notice: "chooseLabelFirst" });
  const two = replay([{ type: "choose", index: 1 }, { type: "place", path: "L" }], placed);
  assert.equal(two.build.built.nodes.length, 2);
  assert.equal(replay([{ type: "take-back", path: "" }], two).build.built.nodes.length, 0,
               "a node goes back with the nodes below it");
  assert.equal(replay([{ type: "clear" }], two).build.built, kEmptyBuild);
  const late = { type: "ordered", token: 1, built: placed.build.built, orders: { inorder: [0] } };
  assert.equal(update(two, late), two, "the orders of a tree since changed are dropped");
  const blaming = replay([{ type: "no-tree" }, { type: "check" }], two);
  assert.deepEqual(blaming.build.verdict, { notice: "nameTheFault" });
  const named = replay([{ type: "no-tree" }, { type: "choose", index: 2 }, { type: "check" }], two);
  assert.deepEqual(effectsOf(named).map(({ type, noTree, named: index }) => [type, noTree, index]),
                   [["check", true, 2]]);
});

// The status's outcome, Why not? and the console would answer the questions before they are
// asked, and the build before it is checked.
test("the outcome waits while predicting or building until the answers are in", () => {
  const checked = (verdict) => (state) => ({ type: "checked", token: state.token,
                                             built: state.build.built, verdict: { found: { verdict } } });
  const reveals = WORKED_STEPS.map(() => ({ type: "reveal" }));
  const predicting = [{ type: "run" }, ran(WORKED), { type: "mode", mode: "predict" }];
  const building = [{ type: "run" }, ran(WORKED), { type: "mode", mode: "build" }];
  const rows = [
    ["no run yet", [], true],
    ["watching", [{ type: "run" }, ran(WORKED)], true],
    ["a run on its way", [{ type: "mode", mode: "predict" }, { type: "run" }], true],
    ["predicting, before the first answer", predicting, false],
    ["predicting, midway", [...predicting, ...reveals.slice(1)], false],
    ["predicting, the walk over", [...predicting, ...reveals], true],
    ["predicting, a new run", [...predicting, ...reveals, { type: "run" }, ran(WORKED)], false],
    ["building, nothing checked", building, false],
    ["building, a tree checked unfinished", [...building, { type: "check" }, checked("incomplete")], false],
    ["building, a tree judged", [...building, { type: "check" }, checked("wrong")], true],
    ["building, changed after it was judged",
     [...building, { type: "check" }, checked("correct"), { type: "clear" }], true],
    ["building, then watching", [...building, { type: "mode", mode: "watch" }], true],
    ["building again", [...building, { type: "check" }, checked("correct"), { type: "mode", mode: "watch" },
                        { type: "mode", mode: "build" }], false],
  ];
  for (const [name, messages, told] of rows) {
    assert.equal(outcomeTold(replay(messages)), told, name);
  }
});

test("a run's late answer is dropped, and a refusal clears the run shown", () => {
  const first = replay([{ type: "run" }]);
  assert.deepEqual(effectsOf(first), [{ type: "run", token: 1 }]);
  const second = replay([{ type: "run" }], first);
  const stale = { type: "ran", token: 1, result: WORKED };
  assert.equal(update(second, stale), second, "the first run's answer arrives after the second asked");
  const shown = replay([ran(OUT_OF_ORDER)], second);
  assert.equal(shown.run.token, 2);
  assert.equal(shown.finished, 1);
  assert.equal(effectsOf(replay([{ type: "go", to: "first" }], shown)).length, 0,
               "no effect rides on to a later state");
  const refusal = { character: "\u0101", codePoint: 0x101, place: 1, field: "preorder" };
  const refused = replay([{ type: "run" }, (state) => ({ type: "refused", token: state.token, refusal })], shown);
  assert.equal(refused.run, null);
  assert.equal(refused.refusal, refusal);
  assert.equal(refused.finished, 2);
  assert.equal(refused.running, false);
});

test("pinned bytes show in the fields as the program read them, and count as read", () => {
  const state = replay([{ type: "pin", bytes: bytes("ABC\nbac\n") },
                        { type: "run" }, ran(result("abc", "bac", REFUSED_STEPS.root))]);
  assert.deepEqual(state.fields, { preorder: "abc", inorder: "bac" });
  assert.deepEqual(state.pinned.lines, { preorder: 3, inorder: 3 });
  const linked = replay([link({ preorder: bytes("a\rb"), inorder: bytes("ba") })]);
  assert.deepEqual(linked.pinned.lines, { preorder: 3, inorder: 2 });
  assert.deepEqual([...linked.pinned.bytes], [...bytes("a\rb\nba\n")]);
});

test("Why not? is asked for after a run that rebuilt no whole tree, and a late answer dropped", () => {
  const failed = replay([{ type: "run" }]);
  const asked = (answer) => effectsOf(update(failed, ran(answer)(failed))).map((effect) => effect.type);
  assert.deepEqual(asked(OUT_OF_ORDER), ["why-not"], "a pair of no tree");
  assert.deepEqual(asked(LENGTHS_DIFFER), ["why-not"], "strings of different lengths");
  assert.deepEqual(asked(WORKED), [], "a whole tree");
  assert.deepEqual(asked({ ...WORKED, status: 102, read: null }), [], "nothing read");
  const building = replay([{ type: "mode", mode: "build" }, { type: "run" }, ran(OUT_OF_ORDER)]);
  assert.deepEqual(effectsOf(building).map((effect) => effect.type), ["orders", "why-not"],
                   "while building, with the empty tree's orders");
  const whyNot = { judged: 12, mended: [] };
  const explained = replay([ran(OUT_OF_ORDER), (state) => ({ type: "explained", token: state.token, whyNot })],
                           failed);
  assert.equal(explained.whyNot, whyNot);
  const later = replay([{ type: "run" }, ran(WORKED)], explained);
  assert.equal(later.whyNot, null, "a new run says nothing of the one before");
  const late = { type: "explained", token: explained.token, whyNot };
  assert.equal(update(later, late), later, "what Why not? found of an earlier run");
});

test("the reader's zoom is held within its limits, kept by a mode, and dropped by Fit or a run", () => {
  const shown = replay([{ type: "run" }, ran(WORKED)]);
  const rows = [
    ["a scale of the reader's", [{ type: "zoom", scale: 1.5 }], 1.5],
    ["past the largest", [{ type: "zoom", scale: 9 }], 4],
    ["below the smallest", [{ type: "zoom", scale: 0.001 }], 0.05],
    ["no number", [{ type: "zoom", scale: Number.NaN }], null],
    ["Fit", [{ type: "zoom", scale: 2 }, { type: "fit" }], null],
    ["another mode", [{ type: "zoom", scale: 2 }, { type: "mode", mode: "build" }], 2],
    ["a new run", [{ type: "zoom", scale: 2 }, { type: "run" }, ran(WORKED)], null],
  ];
  for (const [name, messages, zoom] of rows) {
    assert.equal(replay(messages, shown).zoom, zoom, name);
  }
});

test("the step controls rest at the walk's ends, and all of them while another mode leads", () => {
  const resting = (state) => Object.keys(restingControls(state)).filter((name) => restingControls(state)[name]);
  const limited = [link({ walk: { from: 2, to: 4 } }), ran(WORKED)];
  const one = result("a", "a", [WORKED_STEPS[0]]);
  const rows = [
    ["at the walk's first step", limited, ["first", "back"]],
    ["between its ends", [...limited, { type: "go", to: "next" }], []],
    ["at its last step", [...limited, { type: "go", to: "last" }], ["next", "last"]],
    ["a walk of one step", [{ type: "run" }, ran(one), { type: "go", to: "first" }], ["first", "back"]],
    ["a link that limits the walk to one step", [link({ walk: { from: 3, to: 3 } }), ran(WORKED)],
     ["first", "back", "next", "last", "play"]],
    ["predicting", [...limited, { type: "mode", mode: "predict" }], ["first", "back", "next", "last", "play"]],
    ["no run", [], ["first", "back", "next", "last", "play"]],
  ];
  for (const [name, messages, expected] of rows) {
    assert.deepEqual(resting(replay(messages)), expected, name);
  }
});

test("a link followed, or pasted, runs its pair and makes its worksheet; a pasted non-link is refused", () => {
  const follow = (link, pasted = false) => ({ type: "follow", link, pasted });
  const kinds = (state) => effectsOf(state).map((effect) => effect.type);
  const rows = [
    ["a pair", [follow("#pre=abdecf&ino=dbeafc&mode=predict")], ["run"], "predict"],
    ["a worksheet", [follow("#sheet=class-1&n=3&size=4&broken=1")], ["sheet"], "watch"],
    ["both", [follow("#sheet=class-1&n=3&size=4&broken=1&pre=ab&ino=ba&mode=build")],
     ["sheet", "run"], "build"],
    ["a fragment with no pair, not pasted", [follow("#top")], [], "watch"],
    ["a pasted text with no pair", [follow("nothing here", true)], [], "watch"],
  ];
  for (const [name, messages, effects, mode] of rows) {
    const state = replay(messages);
    assert.deepEqual(kinds(state), effects, name);
    assert.equal(state.mode, mode, name);
  }
  // A link asks for its own effects only, never again for those of what came just before it.
  const printed = replay([{ type: "make-sheet", asked: { seed: "a", count: "2", size: "3", broken: "0" } },
                          (state) => ({ type: "sheet-made", ticket: state.sheet.ticket, items: [] }),
                          { type: "print-sheet", asked: {} }]);
  const before = [["Print", printed], ["a run asked for", replay([{ type: "run" }])]];
  for (const [name, state] of before) {
    assert.deepEqual(effectsOf(replay([follow("#pre=ab&ino=ba", true)], state)),
                     [{ type: "run", token: state.token + 1 }], `a link pasted after ${name}`);
  }
  assert.deepEqual(replay([follow("nothing here", true)]).notice,
                   { text: "That is no link to a pair: a Sorvane link holds pre= and ino=.", kind: "error" });
  assert.equal(replay([follow("#top")]), kInitial, "a fragment of no pair changes nothing");
  const second = replay([follow("#pre=abdecf&ino=dbeafc&mode=predict"), ran(WORKED),
                         follow("#pre=abdecf&ino=dbeafc&bytes=0&step=2"), ran(WORKED)]);
  assert.deepEqual(shownAt(second), { mode: "watch", step: 2 }, "a second link in its own mode, at its step");
  const onItsWay = replay([follow("#pre=abdecf&ino=dbeafc"), ran(WORKED), follow("#pre=ab&ino=ba&mode=predict")]);
  assert.equal(questionShown(onItsWay), null, "no question of the last run while the link's is on its way");
  assert.deepEqual(stringMarks(onItsWay), stringMarks({ ...onItsWay, mode: "watch" }),
                   "the last run's strings are marked as watching marks them");
  const sheet = replay([follow("#sheet=x&n=99&size=1&broken=50")]).sheet;
  assert.deepEqual(sheet.asked, { seed: "x", count: 20, size: 3, broken: 20 },
                   "a worksheet's parameters are held within their limits");
});

test("a worksheet: the last one asked for is shown, printed once made where asked", () => {
  const asked = { seed: "class-1", count: "2", size: "4", broken: "1" };
  const made = (ticket) => (state) => ({ type: "sheet-made", ticket: ticket ?? state.sheet.ticket,
                                         items: [] });
  const kinds = (state) => effectsOf(state).map((effect) => effect.type);
  const first = replay([{ type: "make-sheet", asked }]);
  assert.deepEqual(effectsOf(first), [{ type: "sheet", ticket: 1,
                                        asked: { seed: "class-1", count: 2, size: 4, broken: 1 } }]);
  const late = replay([{ type: "make-sheet", asked }, { type: "make-sheet", asked }, made(1)]);
  assert.equal(late.sheet.made, null, "the runs of a worksheet asked for before the last are dropped");
  assert.deepEqual(replay([{ type: "make-sheet", asked }, made()]).sheet.made.asked.count, 2);
  const printing = replay([{ type: "print-sheet", asked }]);
  assert.deepEqual(kinds(printing), ["sheet"], "Print before a worksheet is made makes it");
  assert.deepEqual(kinds(replay([made()], printing)), ["print"], "and prints it once made");
  const shown = replay([{ type: "make-sheet", asked }, made()]);
  assert.deepEqual(kinds(replay([{ type: "print-sheet", asked }], shown)), ["print"],
                   "Print of a worksheet shown prints it at once");
  assert.deepEqual(kinds(replay([made()], shown)), [], "a worksheet made prints only where asked");
});

test("a link to the pair: at the step shown unless edited since, and said once copied", () => {
  const fragmentOf = (messages) => effectsOf(replay([...messages, { type: "share" }]))
    .map((effect) => effect.fragment);
  const rows = [
    ["a run at its last step", [{ type: "edit", preorder: "abdecf", inorder: "dbeafc" }, { type: "run" },
                                ran(WORKED)], ["pre=abdecf&ino=dbeafc&bytes=1&step=6"]],
    ["edited since", [{ type: "run" }, ran(WORKED), { type: "edit", preorder: "ab", inorder: "ba" }],
     ["pre=ab&ino=ba&bytes=1"]],
    ["edited while it ran", [{ type: "run" }, { type: "edit", preorder: "ab", inorder: "ba" }, ran(WORKED)],
     ["pre=ab&ino=ba&bytes=1"]],
    ["predicting, limited", [link({ mode: "predict", walk: { from: 1, to: 3 } }), ran(WORKED)],
     ["pre=abdecf&ino=dbeafc&bytes=1&step=0&mode=predict&from=1&to=3"]],
    ["a character that is no byte", [{ type: "edit", preorder: "a\u0100", inorder: "\u0100a" }], []],
  ];
  for (const [name, messages, fragments] of rows) {
    assert.deepEqual(fragmentOf(messages), fragments, name);
  }
  const copied = (ok, fromFile) => ({ type: "copied", what: "pair", link: "#pre=a&ino=a", ok, fromFile });
  assert.equal(replay([copied(true, false)]).notice.text, "The link is copied; it opens this page with this pair.");
  assert.match(replay([copied(true, true)]).notice.text, /^The link is copied\. This page is a file/);
  const asking = replay([copied(null, false)]);
  assert.deepEqual([asking.notice.text, asking.copied.pair.link], ["", "#pre=a&ino=a"],
                   "the link shows at once, and is said to be copied only once it is");
  const refused = replay([copied(false, false)]);
  assert.deepEqual([refused.notice.text, refused.copied.pair], ["", { link: "#pre=a&ino=a", ok: false }],
                   "a link that the clipboard refused is left to copy, and nothing is said");
  assert.deepEqual(linkedBytes(replay([{ type: "edit", preorder: "ab", inorder: "ba" }])),
                   { preorder: bytes("ab"), inorder: bytes("ba") });
});

test("the fields' file, or the refusal of a character that is no byte", () => {
  const file = (preorder, inorder) => fileToRun(replay([{ type: "edit", preorder, inorder }]));
  assert.deepEqual(file("AB", "ba"), { bytes: bytes("AB\nba\n") });
  assert.equal(file("ab", "b\u0100").refused.field, "inorder");
  assert.deepEqual(fileToRun(replay([{ type: "pin", bytes: bytes("x\r\ny") }])), { bytes: bytes("x\r\ny") },
                   "a chosen file runs as it is");
});

test("the outline's items collapse and expand, and a run or a mode opens them all", () => {
  const rows = [
    ["collapsed", [{ type: "collapse", id: "1" }], ["1"]],
    ["twice", [{ type: "collapse", id: "1" }, { type: "collapse", id: "1" }], ["1"]],
    ["expanded again", [{ type: "collapse", id: "1" }, { type: "collapse", id: "3" },
                        { type: "expand", id: "1" }], ["3"]],
    ["a new run", [{ type: "collapse", id: "1" }, { type: "run" }, ran(WORKED)], []],
    ["another mode", [{ type: "collapse", id: "1" }, { type: "mode", mode: "predict" }], []],
  ];
  const ran0 = replay([{ type: "run" }, ran(WORKED)]);
  for (const [name, messages, collapsed] of rows) {
    assert.deepEqual(replay(messages, ran0).collapsed, collapsed, name);
  }
});

test("the picture fits its box, readably, until the reader zooms; the mark and the speed", () => {
  const ran0 = replay([{ type: "run" }, ran(WORKED)]);
  const { width, height } = ran0.run.layout;
  const sized = (w, h) => replay([{ type: "resized", width: w, height: h }], ran0);
  assert.equal(scaleShown(sized(width * 2, height * 4)), 2, "a small tree is enlarged to its box");
  assert.equal(scaleShown(sized(width * 9, height * 9)), 2.5, "but no more than 2.5 times");
  assert.equal(scaleShown(sized(width / 4, height)), 10 / 13, "a big tree is shown no smaller than labels of 10 px");
  assert.equal(tooBigToFit(sized(width / 4, height)), true);
  assert.equal(tooBigToFit(sized(width, height)), false);
  const zoomed = replay([{ type: "zoom", scale: 3 }], sized(width / 4, height));
  assert.deepEqual([scaleShown(zoomed), tooBigToFit(zoomed)], [3, false], "the reader's zoom holds");
  assert.equal(replay([{ type: "resized", width: 0, height: 0 }]), kInitial, "the same box changes nothing");
  assert.equal(replay([{ type: "mark", id: 2 }], ran0).marked, 2);
  assert.equal(replay([{ type: "mark", id: 2 }, { type: "run" }, ran(WORKED)], ran0).marked, null,
               "a new run marks nothing");
  const speeds = [[4, 4], [0, 2], [Number.NaN, 2]];
  for (const [perSecond, speed] of speeds) {
    assert.equal(replay([{ type: "speed", perSecond }]).speed, speed, `speed ${perSecond}`);
  }
  const scene = sceneShown(replay([{ type: "go", to: 2 }], ran0));
  assert.deepEqual([scene.visible.size, scene.title], [2, "Tree of 2 nodes, root a, after step 2 of 6"], "the scene of the step shown");
});

test("the step told changes with the run, the mode, the step, the limits and the question, not the view", () => {
  const ran0 = replay([{ type: "run" }, ran(WORKED)]);
  const refuse = (character) => [{ type: "run" }, (state) => ({
    type: "refused", token: state.token,
    refusal: { character, codePoint: character.codePointAt(0), place: 1, field: "preorder" } })];
  const refused = replay(refuse("\u0101"), ran0);
  const predicting = replay([{ type: "mode", mode: "predict" }], ran0);
  const rows = [
    ["another run", ran0, [{ type: "run" }, ran(WORKED)], { run: true, told: true }],
    ["a refusal after a refusal", refused, refuse("\u0102"), { run: true, told: true }],
    ["a step back", ran0, [{ type: "go", to: "back" }], { run: false, told: true }],
    ["another mode", ran0, [{ type: "mode", mode: "predict" }], { run: false, told: true }],
    ["a wrong answer", predicting, [{ type: "answer", value: "not-found" }], { run: false, told: true }],
    ["a link's limits", ran0, [link({ step: 2, walk: { from: 1, to: 4 } }), ran(WORKED)], { run: true, told: true }],
    ["a zoom", ran0, [{ type: "zoom", scale: 2 }], { run: false, told: false }],
    ["a mark", ran0, [{ type: "mark", id: 2 }], { run: false, told: false }],
    ["the speed", ran0, [{ type: "speed", perSecond: 4 }], { run: false, told: false }],
  ];
  for (const [name, before, messages, expected] of rows) {
    const after = replay(messages, before);
    assert.deepEqual({ run: runChanged(before, after), told: stepToldChanged(before, after) }, expected, name);
  }
});

// --- Any sequence ---------------------------------------------------------------------

// A source of numbers in [0, 1) from `seed` (mulberry32), so that a failing sequence replays.
function seeded(seed) {
  let state = seed;
  return () => {
    state = (state + 0x6d2b79f5) | 0;
    let t = Math.imul(state ^ (state >>> 15), 1 | state);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
}

// What a reader's acts and the program's answers send, late and stale ones among them, each
// made by `random` from the state that it is sent to (or nothing, where it needs a build).
function readerMessages(random) {
  const pick = (choices) => choices[Math.floor(random() * choices.length)];
  const whole = (least, most) => least + Math.floor(random() * (most - least + 1));
  const path = () => Array.from({ length: whole(0, 3) }, () => pick("LR")).join("");
  const refusal = { character: "\u0101", codePoint: 0x101, place: 1, field: "preorder" };
  return [
    () => ({ type: "run" }),
    (state) => ({ type: "ran", token: state.token, result: pick([WORKED, OUT_OF_ORDER, LENGTHS_DIFFER]) }),
    (state) => ({ type: "ran", token: state.token - 1, result: WORKED }),
    (state) => ({ type: "refused", token: state.token, refusal }),
    (state) => ({ type: "run-failed", token: state.token }),
    () => link({ mode: pick(["watch", "predict", "build"]), step: pick([null, whole(-2, 9)]),
                 walk: pick([null, { from: whole(0, 7), to: whole(0, 7) }]) }),
    () => ({ type: "follow", pasted: true, link: pick(["#pre=abc&ino=bac&mode=predict&step=9",
                                                       "#pre=ab&ino=ba&mode=build", "nonsense",
                                                       "#pre=abdecf&ino=dbeafc&from=5&to=2"]) }),
    () => ({ type: "edit", preorder: pick(["", "ab", "a\u0101"]), inorder: pick(["", "ba"]) }),
    () => ({ type: "mode", mode: pick(["watch", "predict", "build", "elsewhere"]) }),
    () => ({ type: "go", to: pick(["first", "back", "next", "last", whole(-3, 9)]) }),
    () => ({ type: "play", reduced: random() < 0.5 }),
    () => ({ type: "tick" }),
    () => ({ type: "speed", perSecond: pick([0.5, 4, -1, Number.NaN]) }),
    () => ({ type: "answer", value: pick([`path:${path()}`, "not-found", "out-of-order", "repeated", "?"]) }),
    () => ({ type: "reveal" }),
    () => ({ type: "choose", index: whole(-1, 7) }),
    () => ({ type: "place", path: path() }),
    () => ({ type: "take-back", path: path() }),
    () => ({ type: "clear" }),
    () => ({ type: "no-tree" }),
    () => ({ type: "check" }),
    (state) => state.build && { type: "ordered", token: state.token, built: state.build.built,
                                orders: { inorder: state.build.built.nodes.map((_, k) => k) } },
    (state) => state.build && { type: "checked", token: state.token, built: state.build.built,
                                verdict: { found: { verdict: pick(["incomplete", "wrong", "correct"]) } } },
    (state) => ({ type: "explained", token: state.token, whyNot: { surplus: null } }),
    () => ({ type: "zoom", scale: pick([0, 1.5, 99, Number.NaN]) }),
    () => ({ type: "fit" }),
    () => ({ type: "resized", width: whole(0, 900), height: whole(0, 900) }),
    () => ({ type: "mark", id: whole(-1, 6) }),
    () => ({ type: pick(["collapse", "expand"]), id: String(whole(0, 6)) }),
  ];
}

// Sends `sequences` random sequences of `length` messages of `messages(random)` from the
// state `start`, calling `begin()` before each sequence and `check(state, where, before)`
// after each message: where names the sequence and the messages sent so far, before is the
// state that the message was sent to.
function everySequence({ seed, sequences, length, start = kInitial, messages, begin = () => {}, check }) {
  const random = seeded(seed);
  const pool = messages(random);
  for (let sequence = 0; sequence < sequences; sequence += 1) {
    begin();
    let state = start;
    const sent = [];
    for (let k = 0; k < length; k += 1) {
      const message = pool[Math.floor(random() * pool.length)](state);
      if (!message) continue;
      sent.push(message.type);
      const before = state;
      state = update(state, message);
      // As the page does: a state unchanged is not drawn again, nor are its effects redone.
      if (state !== before) check(state, `sequence ${sequence}: ${sent.join(", ")}`, before);
    }
  }
}

// Whatever a reader does, in whatever order, and however late the program answers: after
// each message, every selector that the views ask answers, and what must hold holds.
test("no sequence of messages leads the state astray", () => {
  everySequence({ seed: 0x5eed, sequences: 2000, length: 30, messages: readerMessages, check: (state, where) => {
    for (const effect of effectsOf(state)) {
      if ("token" in effect) assert.equal(effect.token, state.token, `${where}: an effect of the last run`);
    }
    const count = state.run?.story.count ?? 0;
    const { first, last } = walkEnds(state);
    assert.ok(first >= 0 && first <= last && last <= count, `${where}: the walk's ends`);
    assert.ok(state.walk.step >= 0 && state.walk.step <= count, `${where}: the step`);
    if (state.mode === "watch") {
      // A link's limits are set as it asks for its run, and its step once that run is in.
      if (state.run?.token === state.token) {
        assert.ok(state.walk.step >= first && state.walk.step <= last, `${where}: watching, within the ends`);
      }
      assert.equal(outcomeTold(state), true, `${where}: watching tells the outcome`);
    }
    const counter = counterOf(state);
    assert.ok(counter.step <= counter.count, `${where}: the counter`);
    if (questionShown(state)) assert.equal(state.mode, "predict", `${where}: a question only while predicting`);
    if (!state.run) assert.equal(narrationShown(state), "", `${where}: no narration without a run`);
    else assert.equal(typeof narrationShown(state), "string", where);
    if (state.mode !== "build") assert.deepEqual(paletteOf(state), [], `${where}: no palette`);
    if (state.mode !== "watch" || !state.run) {
      assert.ok(Object.values(restingControls(state)).every(Boolean), `${where}: the controls rest`);
    }
    const marks = stringMarks(state);
    assert.ok(Number.isInteger(marks.preorder) && marks.preorder >= -1, `${where}: the preorder's mark`);
    if (state.run || pictureShown(state).kind === "build") {
      const scale = scaleShown(state);
      assert.ok(Number.isFinite(scale) && scale > 0, `${where}: the scale`);
      assert.equal(typeof tooBigToFit(state), "boolean", where);
      assert.equal(typeof sceneShown(state).title, "string", where);
    }
  } });
});

// Whatever a student does during a practice, and wherever the page is led: each item is told
// to the platform once, in turn, and an exercise done keeps its score.
test("no sequence of messages during a practice tells the gradebook what did not happen", () => {
  const start = replay([{ type: "follow", link: "#practice=any&n=3&size=6&broken=1" },
                        { type: "practice-opened", saved: null, learner: null, mastery: null, platform: null }]);
  const practiceMessages = (random) => [
    ...readerMessages(random),
    () => ({ type: "follow", link: random() < 0.5 ? "#pre=a&ino=a&mode=predict" : "#pre=ab&ino=ba" }),
    () => ({ type: "practice-next" }),
    () => ({ type: "practice-again" }),
    () => ({ type: "practice-trouble", text: "refused" }),
  ];
  let told = null;  // the items of each exercise told to the platform
  everySequence({ seed: 0x9a3e, sequences: 2000, length: 40, start, messages: practiceMessages,
                  begin: () => { told = [0, 0, 0]; }, check: (state, where, before) => {
    const { practice } = state;
    for (const effect of effectsOf(state)) {
      if (effect.type === "practice-forget") told = [0, 0, 0];
      if (effect.type === "practice-answer") {
        told[effect.exercise - 1] += 1;
        assert.equal(effect.item, told[effect.exercise - 1], `${where}: each item once, in turn`);
      }
      if (effect.type === "practice-score") {
        assert.ok(practice.done[effect.exercise - 1], `${where}: a score for an exercise done`);
      }
    }
    assert.ok(practice.at >= 0 && practice.at <= 3, `${where}: the exercise`);
    practice.done.forEach((done, index) => {
      if (done && before.practice.done[index]) {
        assert.deepEqual(practice.answers[index], before.practice.answers[index], `${where}: a score kept`);
      }
    });
    if (practising(state)) {
      assert.equal(state.mode, practice.exercises[practice.at].mode, `${where}: in the exercise's mode`);
    }
  } });
});
