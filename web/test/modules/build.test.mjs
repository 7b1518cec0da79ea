// A tree built by hand, and the verdict on it, under node. The traversals of each tree are
// given as the program writes them (node indices in each order), stated here by hand.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneBuild from "../../build.js";
import * as SorvaneWords from "../../words.js";
import { REFUSED_STEPS, storyOf } from "./reported_steps.mjs";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));
const PAIR = { preorder: bytes("abdecf"), inorder: bytes("dbeafc") };

// Builds a tree by placing [inorder index, path] in turn.
function built(placements, inorder = PAIR.inorder) {
  return placements.reduce((tree, [from, path]) =>
    SorvaneBuild.place(tree, { from, byte: inorder[from] }, path), SorvaneBuild.kEmptyBuild);
}

// Each tree of the sample's labels that a student may build: its placements, its orders as
// the program writes them, and the verdict.
const BUILDS = [
  { name: "the right tree", placements: [[3, ""], [1, "L"], [0, "LL"], [2, "LR"], [5, "R"], [4, "RL"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [2, 1, 3, 0, 5, 4], postorder: [2, 3, 1, 5, 4, 0],
              levelOrder: [0, 1, 4, 2, 3, 5] },
    verdict: "correct", firstDifference: -1, misconception: null },
  { name: "its mirror image", placements: [[3, ""], [5, "L"], [4, "LR"], [1, "R"], [2, "RL"], [0, "RR"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [1, 2, 0, 4, 3, 5], postorder: [2, 1, 4, 5, 3, 0],
              levelOrder: [0, 1, 3, 2, 4, 5] },
    verdict: "differs", firstDifference: 1, departs: "preorder", misconception: "mirror" },
  // a(b(e,c),d(f,)): its level order a b d e c f is the given preorder.
  { name: "the preorder read level by level", placements: [[3, ""], [1, "L"], [0, "R"], [2, "LL"], [5, "LR"], [4, "RL"]],
    orders: { preorder: [0, 1, 3, 4, 2, 5], inorder: [3, 1, 4, 0, 5, 2], postorder: [3, 4, 1, 5, 2, 0],
              levelOrder: [0, 1, 2, 3, 4, 5] },
    verdict: "differs", firstDifference: 2, departs: "preorder", misconception: "level-order" },
  // f(c(e(d(b(a,),),),),): a left chain whose postorder a b d e c f is the given preorder.
  { name: "the preorder read as a postorder", placements: [[4, ""], [5, "L"], [2, "LL"], [0, "LLL"], [1, "LLLL"], [3, "LLLLL"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [5, 4, 3, 2, 1, 0], postorder: [5, 4, 3, 2, 1, 0],
              levelOrder: [0, 1, 2, 3, 4, 5] },
    verdict: "differs", firstDifference: 0, departs: "preorder", misconception: "postorder" },
  // d and e swapped: the preorders agree up to b, then part.
  { name: "two leaves swapped", placements: [[3, ""], [1, "L"], [2, "LL"], [0, "LR"], [5, "R"], [4, "RL"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [2, 1, 3, 0, 5, 4], postorder: [2, 3, 1, 5, 4, 0],
              levelOrder: [0, 1, 4, 2, 3, 5] },
    verdict: "differs", firstDifference: 2, departs: "preorder", misconception: "none" },
  // The preorders agree and the inorders part: f as the right child of c, not the left.
  { name: "a child on the wrong side", placements: [[3, ""], [1, "L"], [0, "LL"], [2, "LR"], [5, "R"], [4, "RR"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [2, 1, 3, 0, 4, 5], postorder: [2, 3, 1, 5, 4, 0],
              levelOrder: [0, 1, 4, 2, 3, 5] },
    verdict: "differs", firstDifference: 4, departs: "inorder", misconception: "none" },
  // b(d, a(e, c(f,))): the given inorder, but not the root.
  { name: "the right inorder under the wrong root", placements: [[1, ""], [0, "L"], [3, "R"], [2, "RL"], [5, "RR"], [4, "RRL"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [1, 0, 3, 2, 5, 4], postorder: [1, 3, 5, 4, 2, 0],
              levelOrder: [0, 1, 2, 3, 4, 5] },
    verdict: "differs", firstDifference: 0, departs: "preorder", misconception: "none" },
  // A right chain c f a e b d: the given inorder reversed, yet no mirror of the right tree.
  { name: "the inorder reversed, but no mirror", placements: [[5, ""], [4, "R"], [3, "RR"], [2, "RRR"], [1, "RRRR"], [0, "RRRRR"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [0, 1, 2, 3, 4, 5], postorder: [5, 4, 3, 2, 1, 0],
              levelOrder: [0, 1, 2, 3, 4, 5] },
    verdict: "differs", firstDifference: 0, departs: "preorder", misconception: "none" },
  // abc / bac is a(b, c); the right chain a b c has the given preorder, and so does its level
  // order: what differs is the inorder, which reading level by level does not explain.
  { name: "the given preorder, the wrong inorder", pair: { preorder: bytes("abc"), inorder: bytes("bac") },
    right: { postorder: bytes("bca"), levelOrder: bytes("abc") },
    placements: [[1, ""], [0, "R"], [2, "RR"]],
    orders: { preorder: [0, 1, 2], inorder: [0, 1, 2], postorder: [2, 1, 0], levelOrder: [0, 1, 2] },
    verdict: "differs", firstDifference: 0, departs: "inorder", misconception: "none" },
  // A right chain a b d e c f has the given preorder, and so has its level order; the
  // inorder is what parts, and reading level by level would not have given this preorder.
  { name: "a chain with the given preorder", placements: [[3, ""], [1, "R"], [0, "RR"], [2, "RRR"], [5, "RRRR"], [4, "RRRRR"]],
    orders: { preorder: [0, 1, 2, 3, 4, 5], inorder: [0, 1, 2, 3, 4, 5], postorder: [5, 4, 3, 2, 1, 0],
              levelOrder: [0, 1, 2, 3, 4, 5] },
    verdict: "differs", firstDifference: 0, departs: "inorder", misconception: "none" },
  // abcd / dcba is a left chain, whose level order is its preorder too: a(b(d,), c), read
  // level by level, is no misreading of it.
  { name: "a level order that the right tree shares", pair: { preorder: bytes("abcd"), inorder: bytes("dcba") },
    right: { postorder: bytes("dcba"), levelOrder: bytes("abcd") },
    placements: [[3, ""], [2, "L"], [0, "LL"], [1, "R"]],
    orders: { preorder: [0, 1, 2, 3], inorder: [2, 1, 0, 3], postorder: [2, 1, 3, 0], levelOrder: [0, 1, 3, 2] },
    verdict: "differs", firstDifference: 2, departs: "preorder", misconception: "none" },
  // abc / abd is no tree ('c' is not in the inorder): a whole tree of its labels fits neither.
  { name: "every label placed on a pair of no tree", pair: { preorder: bytes("abc"), inorder: bytes("abd") },
    failed: { byte: 0x63 }, right: null, placements: [[0, ""], [1, "R"], [2, "RR"]],
    orders: { preorder: [0, 1, 2], inorder: [0, 1, 2], postorder: [2, 1, 0], levelOrder: [0, 1, 2] },
    verdict: "no-tree-fits", firstDifference: -1, misconception: null },
  { name: "a tree half built", placements: [[3, ""], [1, "L"]],
    orders: { preorder: [0, 1], inorder: [1, 0], postorder: [1, 0], levelOrder: [0, 1] },
    verdict: "incomplete", firstDifference: -1, misconception: null },
];
const RIGHT = { postorder: bytes("debfca"), levelOrder: bytes("abcdef") };

for (const each of BUILDS) {
  test(`${each.name}: ${each.verdict}`, () => {
    const pair = each.pair ?? PAIR;
    const tree = built(each.placements, pair.inorder);
    const found = SorvaneBuild.verdictOf({ pair, failed: each.failed ?? null, built: tree, orders: each.orders,
                                           right: each.right === undefined ? RIGHT : each.right, claim: null });
    assert.equal(found.verdict, each.verdict);
    assert.equal(found.firstDifference, each.firstDifference);
    assert.equal(found.misconception, each.misconception);
    if (each.departs) assert.equal(found.departs, each.departs);
  });
}

test("the word on a build names where it departs and what to rethink", () => {
  const mirror = BUILDS[1];
  const tree = built(mirror.placements);
  const found = SorvaneBuild.verdictOf({ pair: PAIR, failed: null, built: tree, orders: mirror.orders,
                                         right: RIGHT, claim: null });
  const mine = { preorder: SorvaneBuild.labelsIn(tree.nodes, mirror.orders.preorder),
                 inorder: SorvaneBuild.labelsIn(tree.nodes, mirror.orders.inorder) };
  assert.equal(SorvaneWords.buildVerdictText(found, { pair: PAIR, mine }),
               "Not this tree: its preorder is a c f b e d, the given one a b d e c f. They part " +
               "at position 1, where yours has 'c' and the given one 'b'; that node is marked. " +
               "Your tree is the mirror image of the right one: left and right are swapped at " +
               "every node. In the inorder, a node's left subtree comes before it, and its right " +
               "subtree after.");
  for (const [placed, said] of [["ab", "2 labels of 6 are placed"], ["a", "1 label of 6 is placed"]]) {
    assert.equal(SorvaneWords.buildVerdictText({ verdict: "incomplete" },
                                               { pair: PAIR, mine: { preorder: bytes(placed), inorder: bytes(placed) } }),
                 `Not finished: ${said}. Place the rest, or say that the pair is not one tree.`);
  }
});

test("saying that a pair is not one tree: right for the refused character, wrong for a tree", () => {
  const claim = (byte, failed) => SorvaneBuild.verdictOf({
    pair: PAIR, failed, built: SorvaneBuild.kEmptyBuild, orders: null, right: null,
    claim: { byte },
  }).verdict;
  assert.equal(claim(0x63, { byte: 0x63 }), "rightly-refused");
  assert.equal(claim(0x61, { byte: 0x63 }), "refused-other");
  assert.equal(claim(0x63, null), "wrongly-refused");
});

test("a character blamed wrongly is told why the rebuild stops where it does, and when it meets that one", () => {
  const rows = [
    // abc / cab stops at 'c', out of order; 'a' came before it.
    [storyOf(REFUSED_STEPS.outOfOrder), { preorder: bytes("abc"), inorder: bytes("cab") }, 0,
     "The pair is not one tree indeed, but 'a' is not where it fails: the rebuild stops at 'c', at " +
     "step 3. 'c' is at inorder position 0, in the left range of 'a' (0\u20130 (c)), but 'a' already " +
     "has its right child 'b': a left subtree cannot come after the right one in a preorder. 'a' is " +
     "met at step 1, and placed."],
    // acd / abd stops at 'c', which the inorder lacks; 'd' comes after it.
    [storyOf(REFUSED_STEPS.laterNotFound), { preorder: bytes("acd"), inorder: bytes("abd") }, 2,
     "The pair is not one tree indeed, but 'd' is not where it fails: the rebuild stops at 'c', at " +
     "step 2. 'c' is nowhere in the inorder string, so it has no position and no range can hold it: " +
     "no tree has these two traversals. 'd' would be met at step 3, but the rebuild stops before it."],
  ];
  for (const [story, pair, namedAt, said] of rows) {
    const found = SorvaneBuild.verdictOf({ pair, failed: story.failed, built: SorvaneBuild.kEmptyBuild,
                                           orders: null, right: null, claim: { byte: pair.preorder[namedAt] } });
    assert.equal(found.verdict, "refused-other");
    assert.equal(SorvaneWords.buildVerdictText(found, { pair, failed: story.failed, named: pair.preorder[namedAt],
                                                        namedAt, story }), said);
  }
});

test("a label goes only to an empty place and only once; taking a node back takes its subtree", () => {
  let tree = built([[3, ""], [1, "L"], [0, "LL"]]);
  assert.deepEqual(SorvaneBuild.placesOf(tree).map((slot) => slot.path), ["R", "LR", "LLL", "LLR"]);
  assert.equal(SorvaneBuild.place(tree, { from: 2, byte: 0x65 }, "L"), tree, "a place taken");
  assert.equal(SorvaneBuild.place(tree, { from: 0, byte: 0x64 }, "R"), tree, "a label used");
  tree = SorvaneBuild.place(tree, { from: 5, byte: 0x63 }, "R");
  tree = SorvaneBuild.takeBack(tree, "L");
  assert.deepEqual(tree.nodes.map(({ id, byte, parent, side, path }) => [id, byte, parent, side, path]),
                   [[0, 0x61, null, null, ""], [1, 0x63, 0, "right", "R"]]);
  assert.deepEqual(SorvaneBuild.shapeOf(tree.nodes), [{ parent: null, side: null }, { parent: 0, side: "right" }]);
  assert.deepEqual(SorvaneBuild.takeBack(tree, "").nodes, []);
});
