// Sentences of the page that count, cut short or name a step, under node: each against the
// case that it speaks of, as a student reads it.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneSteps from "../../steps.js";
import * as SorvaneWords from "../../words.js";
import { REFUSED_STEPS, storyOf, WORKED_STEPS } from "./reported_steps.mjs";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));
const LONG = bytes("abcdefghijklmnopqrstuvwxyz".repeat(4).slice(0, 98));

test("a long range names its first eight characters and exactly how many more it holds", () => {
  const entry = (leftStart, leftEnd) => ({ byte: 0x7a, leftStart, leftEnd, rightStart: 98, rightEnd: 97 });
  const cases = [
    [entry(0, 97), LONG, "z: left 0\u201397 (a b c d e f g h \u2026 and 90 more), right empty"],
    [entry(0, 8), LONG, "z: left 0\u20138 (a b c d e f g h \u2026 and 1 more), right empty"],
    [entry(0, 7), LONG, "z: left 0\u20137 (a b c d e f g h), right empty"],
    [entry(90, 97), LONG, "z: left 90\u201397 (m n o p q r s t), right empty"],
  ];
  for (const [given, inorder, said] of cases) assert.equal(SorvaneWords.entryText(given, inorder), said);
});

test("a count says one step, or none and many as steps", () => {
  const cases = [
    [{ asked: 3, correct: 0 }, "The walk is over: 0 steps of 3 predicted right at the first try. " +
                               "Choose Predict each step to start again."],
    [{ asked: 3, correct: 1 }, "The walk is over: 1 step of 3 predicted right at the first try. " +
                               "Choose Predict each step to start again."],
    [{ asked: 2, correct: 2 }, "The walk is over: 2 steps of 2 predicted right at the first try. " +
                               "Every one at the first try. Choose Predict each step to start again."],
    [{ asked: 0, correct: 0 }, "There was no step to predict."],
  ];
  for (const [score, said] of cases) assert.equal(SorvaneWords.scoreText(score), said);
});

test("the picture's name says the refusal from its own step on, with or without a tree", () => {
  const named = (steps, k) => {
    const story = storyOf(steps);
    return SorvaneWords.pictureTitle(story, SorvaneSteps.visibleAt(story, k), k);
  };
  const cases = [
    [REFUSED_STEPS.outOfOrder, 2, "Tree of 2 nodes, root a, after step 2 of 3"],
    [REFUSED_STEPS.outOfOrder, 3, "Tree of 2 nodes, root a, after step 3 of 3; c refused (out of order)"],
    [REFUSED_STEPS.root, 0, "No tree yet, after step 0 of 1"],
    // The refused first character is the root of the partial tree, as the console draws it.
    [REFUSED_STEPS.root, 1, "Tree of 1 node, root x, after step 1 of 1; x refused (not found)"],
    [WORKED_STEPS, 6, "Tree of 6 nodes, root a, after step 6 of 6"],
  ];
  for (const [steps, k, said] of cases) assert.equal(named(steps, k), said);
});

test("a label that shows nothing is named in words, with its sign, a capital where it starts a sentence", () => {
  const story = storyOf([{ index: 0, symbol: " ", position: 0, place: "root", stack: [[0, 0, -1, 1, 0]] }]);
  assert.match(SorvaneWords.narrate(story, 1, bytes(" ")),
               /^A blank \(SP\) is the first character of the preorder, so it is the root\./);
  const tab = storyOf([{ index: 0, symbol: "\t", position: -1, place: "root", outcome: "not-found", stack: [] }]);
  assert.match(SorvaneWords.narrate(tab, 1, bytes("x")), /^A tab \(TAB\) is the first character/);
});

test("a worksheet's title names its seed, and no empty one", () => {
  assert.equal(SorvaneWords.sheetTitleText({ seed: "class-7", count: 8, size: 6 }),
               "Rebuild each tree: 8 exercises of 6 nodes (seed class-7)");
  assert.equal(SorvaneWords.sheetTitleText({ seed: "", count: 1, size: 3 }),
               "Rebuild each tree: 1 exercise of 3 nodes");
});
