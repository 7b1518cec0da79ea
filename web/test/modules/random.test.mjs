// Random pairs, under node, from a seeded source: a random tree's pair is its own
// traversals, and a broken pair is broken in the way that was asked.

import { test } from "node:test";
import assert from "node:assert/strict";
import { kBrokenKinds, kRandomLabels, randomBrokenPair, randomPair } from "../../random.js";

// A seeded source of whole numbers below `count`, the same on every machine.
function seeded(seed) {
  let state = seed >>> 0;
  return (count) => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state % count;
  };
}

// Whether `preorder` and `inorder` are the traversals of one tree with distinct labels.
function oneTree(preorder, inorder) {
  if (preorder.length !== inorder.length || new Set(preorder).size !== preorder.length) return false;
  if (preorder.length === 0) return true;
  const at = inorder.indexOf(preorder[0]);
  return at >= 0 && oneTree(preorder.slice(1, at + 1), inorder.slice(0, at)) &&
         oneTree(preorder.slice(at + 1), inorder.slice(at + 1));
}

test("random labels are lower-case letters first, then digits, then other signs", () => {
  assert.equal(kRandomLabels.slice(0, 36).join(""), "abcdefghijklmnopqrstuvwxyz0123456789");
  assert.equal(new Set(kRandomLabels).size, kRandomLabels.length);
  assert.ok(kRandomLabels.length >= 98);
  assert.ok(kRandomLabels.every((label) => label.charCodeAt(0) > 0x20 && !/[A-Z]/.test(label)));
});

test("a random pair is the two traversals of one tree over the first labels", () => {
  const random = seeded(1);
  for (const size of [1, 2, 7, 36, 40, 98]) {
    const { preorder, inorder } = randomPair(size, random);
    assert.equal(inorder.length, size);
    assert.deepEqual([...inorder].sort(), kRandomLabels.slice(0, size).slice().sort());
    assert.ok(oneTree(preorder, inorder), `${preorder} / ${inorder}`);
  }
  assert.ok([...randomPair(40, random).inorder].every((label) => /[a-z0-9!#$%&()*+,./:;<=>?@[\]^_{|}~-]/.test(label)));
});

test("each kind of broken pair is no tree, broken in its own way", () => {
  const random = seeded(2);
  for (const kind of kBrokenKinds) {
    for (const size of [1, 3, 12]) {
      const { preorder, inorder } = randomBrokenPair(size, random, kind);
      assert.equal(preorder.length, inorder.length);
      assert.equal(oneTree(preorder, inorder), false, `${kind}: ${preorder} / ${inorder}`);
      const missing = [...preorder].filter((label) => !inorder.includes(label));
      const repeated = preorder.length !== new Set(preorder).size;
      assert.equal(missing.length > 0, kind === "not-found", kind);
      assert.equal(repeated, kind === "repeated", kind);
    }
  }
});
