// The steps as the page tells them, under node, from steps as the program reports them.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneSteps from "../../steps.js";
import * as SorvaneWords from "../../words.js";
import { fields, REFUSED_STEPS, storyOf, WORKED_STEPS } from "./reported_steps.mjs";

const WORKED = WORKED_STEPS.map((step) => SorvaneSteps.decode(fields(step)));

test("the worked example's steps build its tree, each node under its holder", () => {
  const story = SorvaneSteps.story(WORKED);
  assert.deepEqual(story.nodes.map(({ id, column, depth, parent, side, path }) =>
    [id, column, depth, parent, side, path]),
  [[0, 3, 0, null, null, ""], [1, 1, 1, 0, "left", "L"], [2, 0, 2, 1, "left", "LL"],
   [3, 2, 2, 1, "right", "LR"], [4, 5, 1, 0, "right", "R"], [5, 4, 2, 4, "left", "RL"]]);
  assert.equal(story.failed, null);
  assert.equal(story.count, 6);
});

const INORDER = Uint8Array.from(Buffer.from("dbeafc"));

test("each step is narrated with its position, its holder's range and what happens", () => {
  const story = SorvaneSteps.story(WORKED);
  assert.match(SorvaneWords.narrate(story, 0, INORDER), /^Nothing is placed yet/);
  assert.equal(SorvaneWords.narrate(story, 1, INORDER),
               "'a' is the first character of the preorder, so it is the root. Its inorder " +
               "position 3 splits the inorder in two: its left subtree takes positions " +
               "0\u20132 (d b e), its right subtree 4\u20135 (f c). The range stack keeps each " +
               "open node, one whose subtrees may still grow, with these two ranges: the " +
               "positions that its left and its right subtree may still take.");
  assert.equal(SorvaneWords.narrate(story, 2, INORDER),
               "'b' is at inorder position 1, inside the left range of 'a' (0\u20132), so 'b' " +
               "becomes the left child of 'a'. Of the positions that 'b' spans, its left subtree " +
               "takes 0\u20130 (d) and its right subtree 2\u20132 (e).");
  assert.equal(SorvaneWords.narrate(story, 3, INORDER),
               "'d' is at inorder position 0, inside the left range of 'b' (0\u20130), so 'd' " +
               "becomes the left child of 'b'. Both ranges of 'd' are empty: it is a leaf, and " +
               "nothing can hang below it.");
  assert.equal(SorvaneWords.narrate(story, 5, INORDER),
               "Position 5 lies outside the ranges of 'e' and 'b', so their subtrees are complete " +
               "and they leave the stack. 'c' is at inorder position 5, inside the right range " +
               "of 'a' (4\u20135), so 'c' becomes the right child of 'a'. Of the positions that " +
               "'c' spans, its left subtree takes 4\u20134 (f) and it has no right subtree.");
});

// A node with a right subtree and no left one says what its right subtree takes, as the
// right chain abc / abc has it at 'b'.
test("a node with only a right subtree is narrated with the positions that it takes", () => {
  const story = storyOf([
    { index: 0, symbol: "a", position: 0, place: "root", stack: [[0, 0, -1, 1, 2]] },
    { index: 1, symbol: "b", position: 1, place: "right", holder: 0, ranges: [0, -1, 1, 2],
      stack: [[1, 1, 0, 2, 2], [0, 0, -1, 1, 2]] },
  ]);
  assert.equal(SorvaneWords.narrate(story, 2, Uint8Array.from(Buffer.from("abc"))),
               "'b' is at inorder position 1, inside the right range of 'a' (1\u20132), so 'b' " +
               "becomes the right child of 'a'. Of the positions that 'b' spans, it has no left " +
               "subtree and its right subtree takes 2\u20132 (c).");
});

// A root at either end of the inorder, or alone, has an empty subtree, and its narration
// names it as such rather than as an empty range of positions.
const ROOTS_AT_AN_END = [
  { pair: "ab / ab", inorder: "ab", position: 0, entry: [0, 0, -1, 1, 1],
    split: "is the first, so its left subtree is empty and its right subtree takes positions 1\u20131 (b)" },
  { pair: "ab / ba", inorder: "ba", position: 1, entry: [0, 0, 0, 2, 1],
    split: "is the last, so its left subtree takes positions 0\u20130 (b) and its right subtree is empty" },
  { pair: "a / a", inorder: "a", position: 0, entry: [0, 0, -1, 1, 0],
    split: "is the only one, so both of its subtrees are empty" },
];

for (const { pair, inorder, position, entry, split } of ROOTS_AT_AN_END) {
  test(`the root of ${pair} is narrated with the subtree that it lacks`, () => {
    const story = storyOf([{ index: 0, symbol: "a", position, place: "root", stack: [entry] }]);
    assert.equal(SorvaneWords.narrate(story, 1, Uint8Array.from(Buffer.from(inorder))),
                 `'a' is the first character of the preorder, so it is the root. Its inorder ` +
                 `position ${position} ${split}. The range stack keeps each open node, one whose ` +
                 "subtrees may still grow, with these two ranges: the positions that its left and " +
                 "its right subtree may still take.");
  });
}

test("an empty pair has no step, and says so", () => {
  const story = SorvaneSteps.story([]);
  assert.equal(story.count, 0);
  assert.equal(SorvaneWords.narrate(story, 0), "Both traversals are empty, so the tree is empty: there is no step.");
});

test("the stack, the views and the outline after a step", () => {
  const story = SorvaneSteps.story(WORKED);
  assert.deepEqual(SorvaneSteps.stackAt(story, 3).map((entry) => SorvaneWords.entryText(entry, INORDER)),
                   ["d: left empty, right empty", "b: left 0\u20130 (d), right 2\u20132 (e)",
                    "a: left 0\u20132 (d b e), right 4\u20135 (f c)"]);
  assert.deepEqual(SorvaneSteps.viewsAt(story, 4),
                   { preorder: 3, inorder: 2, ranges: { leftStart: 0, leftEnd: 0, rightStart: 2, rightEnd: 2 } });
  assert.deepEqual(SorvaneSteps.viewsAt(story, 1),
                   { preorder: 0, inorder: 3, ranges: { id: 0, leftStart: 0, leftEnd: 2, rightStart: 4, rightEnd: 5 } });
  assert.deepEqual([...SorvaneSteps.visibleAt(story, 2)], [0, 1]);
  const texts = (items) => items.map((item) => [SorvaneWords.outlineText(story, item), texts(item.children)]);
  assert.deepEqual(texts(SorvaneSteps.outlineAt(story, 4)),
                   [["a, the root", [["b, left child of a", [
                     ["d, left child of b", []], ["e, right child of b", []]]]]]]);
});

const REFUSALS = [
  { name: "a refused root", steps: REFUSED_STEPS.root,
    failed: { kind: "not-found", byte: 0x78, step: 1 }, nodes: 1, conflict: null,
    narration: /^'x' is the first character of the preorder, so it becomes the root, but it does not occur/ },
  { name: "a later character not found",
    steps: REFUSED_STEPS.laterNotFound,
    failed: { kind: "not-found", byte: 0x63, step: 2 }, nodes: 1, conflict: null,
    narration: /^'c' does not occur in the inorder string/ },
  { name: "out of order",
    steps: REFUSED_STEPS.outOfOrder,
    failed: { kind: "out-of-order", byte: 0x63, step: 3 }, nodes: 2, conflict: { holder: 0, taken: 1 },
    narration: /but 'a' has its right child 'b' already\. In a preorder/ },
  { name: "a repeat",
    steps: REFUSED_STEPS.repeat,
    failed: { kind: "repeated", byte: 0x61, step: 2 }, nodes: 1, conflict: { holder: 0, taken: null },
    narration: /where 'a' itself stands: the label 'a' is used twice\. A label is found at its first place/ },
];

for (const refusal of REFUSALS) {
  test(`${refusal.name} is the refused character's own step, told why`, () => {
    const story = SorvaneSteps.story(refusal.steps.map((step) => SorvaneSteps.decode(fields(step))));
    const { kind, byte, step } = story.failed;
    assert.deepEqual({ kind, byte, step }, refusal.failed);
    assert.equal(story.nodes.length, refusal.nodes);
    assert.deepEqual(story.conflict, refusal.conflict);
    assert.match(SorvaneWords.narrate(story, story.count), refusal.narration);
    assert.match(SorvaneWords.outlineText(story, SorvaneSteps.outlineAt(story, story.count).at(-1)),
                 /refused/);
  });
}
