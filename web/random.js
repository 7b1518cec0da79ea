// Random pairs of traversals: of a random tree, or broken in one of three ways for the
// program to find out. Pure: the randomness comes from `randomIndex(count)`, which gives a
// whole number from 0 to count - 1.

import { kOutcome } from "./facts.js";

// Labels for random pairs, none that case folding or trimming would change: lower-case
// letters first, then digits, then signs, then the Latin-1 characters from 0xC0 on: letters
// with accents, and the signs × and ÷ among them.
export const kRandomLabels = Object.freeze([
  ..."abcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~",
  ...Array.from({ length: 64 }, (_, i) => String.fromCharCode(0xc0 + i))]);

// `items` in a random order, drawn from `randomIndex` by Fisher and Yates' shuffle.
export function shuffled(items, randomIndex) {
  const copy = items.slice();
  for (let i = copy.length - 1; i > 0; i -= 1) {
    const j = randomIndex(i + 1);
    [copy[i], copy[j]] = [copy[j], copy[i]];
  }
  return copy;
}

// The preorder of a random tree over `labels`, which are its inorder: each subtree's
// root is picked at random among its labels.
function randomPreorder(labels, randomIndex) {
  if (labels.length === 0) return [];
  const root = randomIndex(labels.length);
  return [labels[root], ...randomPreorder(labels.slice(0, root), randomIndex),
          ...randomPreorder(labels.slice(root + 1), randomIndex)];
}

// The first `size` labels, in a random order: the inorder of a random tree.
function randomInorder(size, randomIndex) {
  return shuffled(kRandomLabels.slice(0, size), randomIndex);
}

// The preorder and the inorder of a random tree of `size` nodes.
export function randomPair(size, randomIndex) {
  const inorder = randomInorder(size, randomIndex);
  return { preorder: randomPreorder(inorder, randomIndex).join(""), inorder: inorder.join("") };
}

// The kinds of broken pair, each making one from the inorder of a tree of three nodes or
// more, and the label that is not in it.
const kBroken = {
  // A label of the preorder replaced in the inorder by one that the preorder lacks.
  [kOutcome.notFound]: (inorder, spare, randomIndex) => {
    const broken = inorder.slice();
    broken[randomIndex(inorder.length)] = spare;
    return [randomPreorder(inorder, randomIndex), broken];
  },
  // The root's right subtree listed before its left one.
  [kOutcome.outOfOrder]: (inorder, spare, randomIndex) => {
    const root = 1 + randomIndex(inorder.length - 2);
    const left = randomPreorder(inorder.slice(0, root), randomIndex);
    const right = randomPreorder(inorder.slice(root + 1), randomIndex);
    return [[inorder[root], ...right, ...left], inorder];
  },
  // The root's label once more at the end of both.
  [kOutcome.repeated]: (inorder, spare, randomIndex) => {
    const preorder = randomPreorder(inorder.slice(0, -1), randomIndex);
    return [[...preorder, preorder[0]], [...inorder.slice(0, -1), preorder[0]]];
  },
};
export const kBrokenKinds = Object.freeze(Object.keys(kBroken));

// A pair of `size` characters (3 at the least) broken in the way `kind` names, or in one
// picked at random.
export function randomBrokenPair(size, randomIndex, kind = null) {
  const count = Math.max(3, size);
  const inorder = randomInorder(count, randomIndex);
  const spare = kRandomLabels[count];
  const make = kBroken[kind ?? kBrokenKinds[randomIndex(kBrokenKinds.length)]];
  const [preorder, broken] = make(inorder, spare, randomIndex);
  return { preorder: preorder.join(""), inorder: broken.join("") };
}
