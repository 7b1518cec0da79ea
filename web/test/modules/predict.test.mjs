// The questions of a walk that predicts each step, under node, judged against steps as
// the program reports them.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvanePredict from "../../predict.js";
import * as SorvaneWords from "../../words.js";
import { REFUSED_STEPS, storyOf, WORKED_STEPS } from "./reported_steps.mjs";

const WORKED = storyOf(WORKED_STEPS);
const INORDER = Uint8Array.from(Buffer.from("dbeafc"));
const answers = (story, k) => SorvanePredict.slotsAt(story, k).map((slot) => slot.answer);

test("the empty places are every free child of the tree so far, the root's alone at first", () => {
  assert.deepEqual(answers(WORKED, 0), ["path:"]);
  assert.deepEqual(answers(WORKED, 1), ["path:L", "path:R"]);
  assert.deepEqual(answers(WORKED, 3), ["path:R", "path:LR", "path:LLL", "path:LLR"]);
  assert.deepEqual(answers(WORKED, 5), ["path:LLL", "path:LLR", "path:LRL", "path:LRR",
                                        "path:RL", "path:RR"]);
  assert.deepEqual(SorvanePredict.slotsAt(WORKED, 2)[1],
                   { answer: "path:LL", path: "LL", parent: 1, side: "left" });
});

test("each question's answer is where the program put the character, and none after the last", () => {
  assert.deepEqual(Array.from({ length: 6 }, (_, k) => SorvanePredict.questionAt(WORKED, k).answer),
                   ["path:", "path:L", "path:LL", "path:LR", "path:R", "path:RL"]);
  assert.equal(SorvanePredict.questionAt(WORKED, 6), null);
  assert.equal(SorvanePredict.judge(WORKED, 6, "path:"), null);
});

// For each refusal: the question that it answers, a wrong place, and what each is told.
const REFUSAL_QUESTIONS = [
  { name: "a first character not in the inorder", story: storyOf(REFUSED_STEPS.root), k: 0, inorder: "y",
    answer: "not-found", wrong: "path:",
    right: /^Right: 'x' is nowhere in the inorder string, so it has no position/,
    told: /^Not there\. The first character of the preorder is the root, but only where the inorder holds it too\. 'x' is nowhere/ },
  { name: "a later character not in the inorder", story: storyOf(REFUSED_STEPS.laterNotFound), k: 1,
    inorder: "abd",
    answer: "not-found", wrong: "path:R",
    right: /^Right: 'c' is nowhere in the inorder string/,
    told: /^Not there\. Only a character whose inorder position is in the right range of 'a' \(1–2 \(b d\)\) can be its right child\. 'c' is nowhere/ },
  { name: "a left child after a right one", story: storyOf(REFUSED_STEPS.outOfOrder), k: 2,
    inorder: "cab",
    answer: "out-of-order", wrong: "path:L",
    right: /^Right: 'c' is at inorder position 0, in the left range of 'a' \(0–0 \(c\)\), but 'a' already has its right child 'b'/,
    told: /^Not there\. 'a' already has its right child 'b': in a preorder a node's left subtree comes before its right one, so nothing more can hang to the left of 'a'\. 'c' is at inorder position 0/ },
  { name: "a left child after a right one, chosen as the left child", story: storyOf(REFUSED_STEPS.leftAfterRight),
    k: 3, inorder: "dbeafc", answer: "out-of-order", wrong: "path:L",
    right: /^Right: 'b' is at inorder position 1, in the left range of 'a' \(0–2 \(d b e\)\), but 'a' already has its right child 'c'/,
    told: /^Not there\. 'a' already has its right child 'c': in a preorder a node's left subtree comes before its right one, so nothing more can hang to the left of 'a'\. 'b' is at inorder position 1/ },
  { name: "a label used twice that the program finds out of order", story: storyOf(REFUSED_STEPS.repeatOutOfOrder),
    k: 3, inorder: "abcd", answer: "out-of-order", wrong: "repeated",
    right: /^Right: 'a' is at inorder position 0, in the left range of 'b' \(0–0 \(a\)\), but 'b' already has its right child 'c'/,
    told: /^No\. 'a' is used twice indeed: the 'a' of step 2 stands at inorder position 0\. But the program takes the topmost entry of the range stack whose range holds position 0, and the earlier 'a' has left the stack, so it meets another check first\. 'a' is at inorder position 0, in the left range of 'b' \(0–0 \(a\)\), but 'b' already has its right child 'c'/ },
  { name: "a label used twice", story: storyOf(REFUSED_STEPS.repeat), k: 1, inorder: "ab",
    answer: "repeated", wrong: "not-found",
    right: /^Right: 'a' is found at inorder position 0, where 'a' itself stands: the label is used twice\.$/,
    told: /^No\. Not in the inorder would mean that no position of the inorder holds it\. 'a' is found at inorder position 0/ },
];

for (const question of REFUSAL_QUESTIONS) {
  test(`${question.name}: the refusal is the answer, and a wrong one is told why not`, () => {
    const { story, k } = question;
    const inorder = Uint8Array.from(Buffer.from(question.inorder));
    assert.equal(SorvanePredict.questionAt(story, k).answer, question.answer);
    const right = SorvanePredict.judge(story, k, question.answer);
    assert.equal(right.correct, true);
    assert.match(SorvaneWords.feedbackText(story, k, right, inorder), question.right);
    const wrong = SorvanePredict.judge(story, k, question.wrong);
    assert.equal(wrong.correct, false);
    assert.match(SorvaneWords.feedbackText(story, k, wrong, inorder), question.told);
    assert.match(SorvaneWords.feedbackText(story, k, wrong, inorder), /Try again, or press Show the answer\.$/);
  });
}

test("a wrong place says what it would mean: a range that holds other positions, an empty one, a finished subtree", () => {
  const told = (k, answer) => SorvaneWords.feedbackText(WORKED, k, SorvanePredict.judge(WORKED, k, answer),
                                                        INORDER);
  // 'b' goes left of 'a'; the right of 'a' holds 4–5.
  assert.equal(told(1, "path:R"),
               "Not there. Only a character whose inorder position is in the right range of 'a' " +
               "(4\u20135 (f c)) can be its right child. 'b' is at inorder position 1, in the left " +
               "range of 'a' (0\u20132 (d b e)). Try again, or press Show the answer.");
  // 'e' goes right of 'b'; 'd' is a leaf with empty ranges.
  assert.match(told(3, "path:LLL"), /^Not there\. The left range of 'd' is empty: no character can go to its left\. 'e' is at inorder position 2, in the right range of 'b'/);
  // 'c' goes right of 'a'; 'b' and 'e' have left the stack by then, but not yet at step 4.
  assert.match(told(5, "path:LRR"), /^Not there\. The subtree of 'e' is complete: 'e' has left the range stack/);
  // A refusal where the character can be placed.
  assert.match(told(2, "out-of-order"), /^No\. Out of order would mean that its position lies in the left range of a node that already has its right child\. It can be placed: 'd' is at inorder position 0, in the left range of 'b' \(0–0 \(d\)\)/);
  assert.equal(SorvaneWords.feedbackText(WORKED, 0, SorvanePredict.judge(WORKED, 0, "path:")),
               "Right: 'a' is the first character of the preorder, so it is the root.");
});

test("a question names the character and shows the range stack", () => {
  assert.equal(SorvaneWords.questionText(WORKED, 0, INORDER),
               "Step 1: where does 'a' go? The tree is empty, and so is the range stack. " +
               "Choose an empty place in the picture, a dashed circle, or say why 'a' cannot be placed.");
  assert.equal(SorvaneWords.questionText(WORKED, 3, INORDER),
               "Step 4: where does 'e' go? The range stack, top first: d: left empty, right " +
               "empty; b: left 0\u20130 (d), right 2\u20132 (e); a: left 0\u20132 (d b e), right " +
               "4\u20135 (f c). Choose an empty place in the picture, a dashed circle, or say why 'e' " +
               "cannot be placed.");
});

test("the score counts each question once, right only at the first try, and sums up the walk", () => {
  let score = { asked: 0, correct: 0 };
  for (const firstTryRight of [true, false, true]) score = SorvanePredict.scored(score, firstTryRight);
  assert.deepEqual(score, { asked: 3, correct: 2 });
  assert.equal(SorvaneWords.scoreLineText(score), "2 of 3 right at the first try");
  assert.equal(SorvaneWords.scoreText(score), "The walk is over: 2 steps of 3 predicted right at " +
               "the first try. Choose Predict each step to start again.");
  assert.match(SorvaneWords.scoreText({ asked: 6, correct: 6 }), /Every one at the first try\./);
  assert.equal(SorvaneWords.scoreText({ asked: 0, correct: 0 }), "There was no step to predict.");
  assert.equal(SorvaneWords.revealText(WORKED, WORKED.steps[1], INORDER),
               "The answer: 'b' is at inorder position 1, in the left range of 'a' (0\u20132 (d b e)), " +
               "so it is the left child of 'a'.");
});

// A first wrong answer is told where to look: each hint against the step it speaks of.
test("a first wrong answer gets a hint: the position, and the range, column or children to look at", () => {
  const rows = [
    [WORKED, 1, "path:R", "Not there. 'b' is at inorder position 1. Which entry of the range stack, " +
                          "from the top, has a range that holds 1?"],
    [WORKED, 0, "repeated", "No: 'a' can be placed. 'a' is the first character of the preorder, and " +
                            "the inorder holds it at position 3."],
    [WORKED, 4, "out-of-order", "No: 'c' can be placed. 'c' is at inorder position 5. Which entry of " +
                                "the range stack, from the top, has a range that holds 5?"],
    [storyOf(REFUSED_STEPS.laterNotFound), 1, "path:R", "Not there. Look for 'c' in the inorder string: " +
                                                        "which position holds it?"],
    [storyOf(REFUSED_STEPS.leftAfterRight), 3, "path:L", "Not there. 'b' is at inorder position 1, in the " +
                                                         "left range of 'a'. Look at the children of 'a': " +
                                                         "which of them is placed already?"],
    [storyOf(REFUSED_STEPS.repeatOutOfOrder), 3, "repeated", "No. 'a' is at inorder position 0, in the left " +
                                                             "range of 'b'. Look at the children of 'b': which " +
                                                             "of them is placed already?"],
    [storyOf(REFUSED_STEPS.repeat), 1, "not-found", "No. 'a' is at inorder position 0. Look at the picture: " +
                                                    "what stands in that column already?"],
  ];
  for (const [story, k, answer, hint] of rows) {
    const judged = SorvanePredict.judge(story, k, answer);
    assert.equal(judged.correct, false, hint);
    assert.equal(SorvaneWords.hintText(story, k, judged), `${hint} Try again, or press Show the answer.`);
  }
});
