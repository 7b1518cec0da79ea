// A practice under node: from a link, through its exercises, to its score and status, its
// progress saved and resumed, and what a learning platform is told of it.

import { test } from "node:test";
import assert from "node:assert/strict";
import {
  interactionValues, masteryOf, practiceExercises, practiceParameters, resumedFrom, scoreValues,
  suspendOf, timespanOf,
} from "../../practice.js";
import { effectsOf, kInitial, practiceSummary, update } from "../../state.js";
import { fields, WORKED_STEPS } from "./reported_steps.mjs";
import { decode } from "../../steps.js";
import { practiceItemText, practiceWhereText } from "../../words.js";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));

// The worked example's run, which stands in for every exercise's: the practice's flow does
// not hang on the pair.
const WORKED = {
  out: new Uint8Array(0), err: new Uint8Array(0), merged: new Uint8Array(0), status: 0,
  read: { preorder: bytes("abdecf"), inorder: bytes("dbeafc") },
  steps: WORKED_STEPS.map((step) => decode(fields(step))),
};
const RIGHT = ["path:", "path:L", "path:LL", "path:LR", "path:R", "path:RL"];  // its answers

const ran = (state) => ({ type: "ran", token: state.token, result: WORKED });
const checked = (verdict) => (state) => ({ type: "checked", token: state.token,
                                           built: state.build.built, verdict: { found: { verdict } } });
const opened = (saved = null, platform = {}) => ({ type: "practice-opened", saved, learner: null,
                                                   mastery: null, platform: null, ...platform });
const follow = (fragment) => ({ type: "follow", link: `#${fragment}` });
const answer = (value) => ({ type: "answer", value });

// The state after `messages`, each a message or a function of the state that makes one, and
// every effect that they asked for on the way.
function replay(messages, from = kInitial) {
  const effects = [];
  const state = messages.reduce((before, message) => {
    const after = update(before, typeof message === "function" ? message(before) : message);
    effects.push(...effectsOf(after));
    return after;
  }, from);
  return { state, effects };
}
const ofType = (effects, type) => effects.filter((effect) => effect.type === type);

// A practice of two exercises, predicting then building: the first's six questions answered
// right but the second (wrong, then right) and the fifth (shown), the tree built right.
const TWO = "practice=quiz&n=2&size=6&broken=0&pass=70";
const WHOLE = [
  follow(TWO), opened(), ran,
  answer(RIGHT[0]), answer("path:R"), answer(RIGHT[1]), answer(RIGHT[2]), answer(RIGHT[3]),
  { type: "reveal" }, answer(RIGHT[5]),
  { type: "practice-next" }, ran, checked("correct"),
];

test("a practice's link is held within its limits, and draws the worksheet's pairs in turn", () => {
  const rows = [
    ["as given", { seed: "s", count: "5", size: "7", broken: "2", pass: "60" },
     { seed: "s", count: 5, size: 7, broken: 2, pass: 60 }],
    ["no pass mark: 80", { seed: "s", count: "5", size: "7", broken: "0" },
     { seed: "s", count: 5, size: 7, broken: 0, pass: 80 }],
    ["beyond every limit", { seed: "s", count: "99", size: "1", broken: "40", pass: "150" },
     { seed: "s", count: 20, size: 3, broken: 20, pass: 100 }],
  ];
  for (const [name, asked, expected] of rows) assert.deepEqual(practiceParameters(asked), expected, name);
  const exercises = practiceExercises(practiceParameters({ seed: "s", count: 8, size: 6, broken: 8 }));
  assert.deepEqual(exercises.map((each) => each.mode),
                   ["predict", "build", "predict", "build", "predict", "build", "predict", "build"]);
  assert.deepEqual([...new Set(exercises.map((each) => each.kind))].sort(),
                   ["not-found", "out-of-order", "repeated"], "broken in the rebuild, never in length");
});

test("a practice looks for its saved progress first, then runs its first exercise in its mode", () => {
  const { state, effects } = replay([follow(`${TWO}&scorm=2004`)]);
  assert.deepEqual(effects.map((effect) => effect.type), ["practice-open"], "nothing runs yet");
  assert.equal(effects[0].scorm, "2004");
  assert.equal(state.practice.opened, false);
  const going = replay([opened()], state);
  assert.deepEqual(going.effects.map((effect) => effect.type), ["run", "practice-begin"]);
  assert.equal(going.state.mode, "predict");
  assert.equal(going.state.fields.preorder, state.practice.exercises[0].preorder);
  assert.equal(replay([follow(`${TWO}&scorm=3`)]).state.practice.scorm, null, "no SCORM but 1.2 and 2004");
});

test("each first try is an item, and each exercise done tells the score and the progress", () => {
  const { state, effects } = replay(WHOLE);
  assert.deepEqual(ofType(effects, "practice-answer").map(({ exercise, item, correct, response }) =>
    [exercise, item, correct, response]), [
    [1, 1, true, "path:"], [1, 2, false, "path:R"], [1, 3, true, "path:LL"], [1, 4, true, "path:LR"],
    [1, 5, false, "shown"], [1, 6, true, "path:RL"], [2, 1, true, "correct"],
  ], "a second try and the walk's end are no items");
  const scores = ofType(effects, "practice-score");
  assert.deepEqual(scores.map(({ exercise, asked, correct, percent, status, location, ended }) =>
    [exercise, asked, correct, percent, status, location, ended]),
  [[1, 6, 4, 67, "incomplete", 2, false], [2, 7, 5, 71, "passed", 2, true]]);
  assert.equal(scores[0].suspend.endsWith(":101101"), true, scores[0].suspend);
  assert.equal(scores[1].suspend.endsWith(":101101.1"), true, "an ended practice keeps its record");
  assert.deepEqual(practiceSummary(state.practice),
                   { asked: 7, correct: 5, percent: 71, pass: 70, status: "passed" });
  const stricter = replay(WHOLE.map((message) => (message === WHOLE[0] ? follow(TWO.replace("70", "80"))
                                                                       : message)));
  assert.equal(practiceSummary(stricter.state.practice).status, "failed", "71% under a pass mark of 80");
  const atTheMark = replay(WHOLE.map((message) => (message === WHOLE[0] ? follow(TWO.replace("70", "71"))
                                                                        : message)));
  assert.equal(practiceSummary(atTheMark.state.practice).status, "passed", "71% at a pass mark of 71");
  const platformMark = replay(WHOLE.map((message) => (message === WHOLE[1] ? opened(null, { mastery: 75 })
                                                                           : message)));
  assert.equal(practiceSummary(platformMark.state.practice).status, "failed",
               "the platform's mastery score wins over the link's pass mark");
});

test("a build counts its first check of a whole tree or a named fault, and no later one", () => {
  const start = replay(WHOLE.slice(0, 12)).state;
  const rows = [
    ["an incomplete tree is no answer", [checked("incomplete")], []],
    ["a wrong tree", [checked("differs")], [false]],
    ["a wrong tree, then the right one", [checked("differs"), checked("correct")], [false]],
    ["the fault named rightly", [checked("rightly-refused")], [true]],
    ["another fault named", [checked("refused-other")], [false]],
  ];
  for (const [name, messages, expected] of rows) {
    assert.deepEqual(replay(messages, start).state.practice.answers[1], expected, name);
  }
});

test("progress resumes at the first exercise not done, and only for its own practice", () => {
  const first = replay(WHOLE.slice(0, 10));
  const saved = ofType(first.effects, "practice-score")[0].suspend;
  const rows = [
    ["its own progress", TWO, saved, { at: 1, answers: [[true, false, true, true, false, true], []] }],
    ["another practice's", TWO.replace("quiz", "other"), saved, { at: 0, answers: [[], []] }],
    ["nothing saved", TWO, "", { at: 0, answers: [[], []] }],
    ["not this page's", TWO, "lesson=4;page=2", { at: 0, answers: [[], []] }],
  ];
  for (const [name, fragment, text, expected] of rows) {
    const { practice } = replay([follow(fragment), opened(text)]).state;
    assert.deepEqual({ at: practice.at, answers: practice.answers }, expected, name);
  }
  const record = ofType(replay(WHOLE).effects, "practice-score")[1].suspend;
  const ended = replay([follow(TWO), opened(record, { platform: "1.2" })]);
  assert.equal(ended.state.practice.at, 2, "a practice saved as done opens at its sum");
  assert.deepEqual(practiceSummary(ended.state.practice),
                   { asked: 7, correct: 5, percent: 71, pass: 70, status: "passed" });
  assert.deepEqual(ended.effects.map((effect) => effect.type), ["practice-open"],
                   "nothing is run, and the platform is told no score that would replace its own");
});

test("an exercise keeps its mode; leaving suspends it mid-practice only; starting again forgets it", () => {
  const predicting = replay(WHOLE.slice(0, 3)).state;
  assert.equal(update(predicting, { type: "mode", mode: "watch" }).mode, "predict");
  // Nor does another pair take the exercise's place: not one that Back or an edited address
  // leads to, nor one that Why not? offers; nor does its own pair run again, which would ask
  // the questions answered already once more.
  const others = [follow("pre=a&ino=a&mode=predict"), follow("pre=ab&ino=ba"), { type: "run" },
                  { type: "run", link: { preorder: bytes("a"), inorder: bytes("a"), mode: "build",
                                         step: null, walk: null } }];
  for (const other of others) assert.equal(update(predicting, other), predicting, JSON.stringify(other));
  const done = replay(WHOLE.slice(3, 10), predicting).state;
  assert.equal(update(done, { type: "mode", mode: "watch" }).mode, "watch", "once done, it may be watched");
  assert.equal(update(done, follow("pre=ab&ino=ba")).mode, "watch", "and another pair followed");
  assert.equal(update(predicting, { type: "practice-next" }), predicting, "no next before it is done");
  assert.deepEqual(effectsOf(update(predicting, { type: "leave" })),
                   [{ type: "practice-leave", suspended: true }]);
  const ended = replay(WHOLE).state;
  assert.deepEqual(effectsOf(update(ended, { type: "leave" })), [{ type: "practice-leave", suspended: false }],
                   "an ended one is not suspended");
  const again = replay([{ type: "practice-again" }], ended);
  assert.deepEqual(again.state.practice.answers, [[], []]);
  assert.deepEqual(again.effects.map((effect) => effect.type), ["practice-forget", "run", "practice-begin"]);
});

test("a platform is told values within SCORM's bounds, and the most progress fits its suspend data", () => {
  assert.deepEqual([timespanOf("1.2", 3723450), timespanOf("2004", 3723450), timespanOf("1.2", 0)],
                   ["0001:02:03.45", "PT1H2M3.45S", "0000:00:00.00"]);
  assert.deepEqual([masteryOf("1.2", "75"), masteryOf("2004", "0.6"), masteryOf("2004", "-1"),
                    masteryOf("1.2", ""), masteryOf("1.2", "n/a")], [75, 60, 0, null, null]);
  const going = { percent: 67, status: "incomplete", sessionMs: 61000, location: 2, suspend: "1:x:1" };
  assert.deepEqual(new Map(scoreValues("1.2", going)).get("cmi.core.lesson_status"), "incomplete");
  const v2004 = new Map(scoreValues("2004", { ...going, status: "failed" }));
  assert.deepEqual([v2004.get("cmi.score.scaled"), v2004.get("cmi.completion_status"),
                    v2004.get("cmi.success_status")], ["0.67", "completed", "failed"]);
  assert.deepEqual(interactionValues("1.2", 3, { exercise: 2, item: 1, correct: false, response: "path:L",
                                                 ms: 1500 }), [
    ["cmi.interactions.3.id", "e2-i1"], ["cmi.interactions.3.type", "performance"],
    ["cmi.interactions.3.student_response", "path:L"], ["cmi.interactions.3.result", "wrong"],
    ["cmi.interactions.3.latency", "0000:00:01.50"]]);
  const most = practiceParameters({ seed: "x".repeat(500), count: 20, size: 15, broken: 0 });
  const suspend = suspendOf(most, Array.from({ length: 20 }, () => Array(15).fill(true)));
  assert.ok(suspend.length <= 4096, `${suspend.length} characters`);
  assert.equal(resumedFrom(suspend, most).length, 20, "the whole record of an ended practice");
});

test("the practice says where the student is, and at the end how many exercises were done", () => {
  const at = (count, index, done) => ({ opened: true, at: index, done: Array(count).fill(done),
                                        exercises: Array.from({ length: count }, (_, k) => ({
                                          mode: k % 2 === 0 ? "predict" : "build" })) });
  const rows = [
    [{ ...at(8, 0, false), opened: false }, "Opening the practice…"],
    [at(8, 0, false), "Exercise 1 of 8: predict each step of the rebuild of this pair."],
    [at(8, 1, true), "Exercise 2 of 8: build the tree of this pair, or say that it is no tree. " +
                     "It is done; press Next exercise."],
    [at(8, 7, true), "Exercise 8 of 8: build the tree of this pair, or say that it is no tree. " +
                     "It is done; press See the result."],
    [at(1, 1, true), "The practice is done: its one exercise."],
    [at(2, 2, true), "The practice is done: both exercises."],
    [at(8, 8, true), "The practice is done: all 8 exercises."],
  ];
  for (const [practice, expected] of rows) assert.equal(practiceWhereText(practice), expected);
});

test("the sum tells each exercise item by item: the steps missed, or the first check", () => {
  const [predict, build] = [{ mode: "predict" }, { mode: "build" }];
  const rows = [
    [predict, 0, [true, true, true], "Exercise 1, predicting each step: 3 of 3 questions right at the first try."],
    [predict, 2, [true, false, true], "Exercise 3, predicting each step: 2 of 3 questions right at the " +
                                     "first try; missed: step 2."],
    [predict, 0, [false, true, false, false], "Exercise 1, predicting each step: 1 of 4 questions right at " +
                                              "the first try; missed: steps 1, 3 and 4."],
    [build, 1, [true], "Exercise 2, building the tree: right at the first check."],
    [build, 1, [false], "Exercise 2, building the tree: wrong at the first check."],
  ];
  for (const [exercise, index, items, expected] of rows) {
    assert.equal(practiceItemText(exercise, index, items), expected);
  }
});
