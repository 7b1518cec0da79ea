// The pairs one edit away from a pair, and the characters that a longer string has more
// of, under node.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneWhyNot from "../../whynot.js";
import * as SorvaneWords from "../../words.js";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));
const text = (array) => Buffer.from(array).toString("latin1");

test("one edit away: every swap within a string and every replacement by the other's characters", () => {
  const found = SorvaneWhyNot.oneEditAway({ preorder: bytes("abc"), inorder: bytes("cab") });
  const pairs = found.map(({ preorder, inorder }) => `${text(preorder)}/${text(inorder)}`);
  // 3 swaps in each string; in each, 3 positions times the 2 other characters of the other.
  assert.equal(found.length, 3 + 3 + 6 + 6);
  assert.equal(new Set(pairs).size, found.length, "no pair twice");
  assert.ok(!pairs.includes("abc/cab"), "not the pair itself");
  assert.ok(pairs.includes("bac/cab") && pairs.includes("abc/acb") && pairs.includes("aba/cab"));
  assert.deepEqual(found[0].edit, { kind: "swap", string: "preorder", at: [0, 1], bytes: [0x61, 0x62] });
  assert.deepEqual(found.find((each) => text(each.inorder) === "cac").edit,
                   { kind: "replace", string: "inorder", at: 2, from: 0x62, to: 0x63 });
});

test("equal characters make no swap, and a repeated one is offered once", () => {
  const found = SorvaneWhyNot.oneEditAway({ preorder: bytes("aa"), inorder: bytes("ab") });
  assert.deepEqual(found.map(({ preorder, inorder }) => `${text(preorder)}/${text(inorder)}`),
                   ["ba/ab", "ab/ab", "aa/ba", "aa/aa"]);
});

test("the edits and the sums in words", () => {
  assert.equal(SorvaneWords.editText({ kind: "swap", string: "preorder", at: [2, 3], bytes: [0x64, 0x65] }),
               "swap 'd' and 'e' in the preorder (positions 2 and 3)");
  assert.equal(SorvaneWords.editText({ kind: "replace", string: "inorder", at: 5, from: 0x67, to: 0x66 }),
               "in the inorder, 'f' for 'g' at position 5");
  assert.equal(SorvaneWords.whyNotText(1, 1), "1 pair one edit away is the traversals of one tree, as " +
               "the program rebuilds it: a swap of two characters within a string, or a character " +
               "replaced by one of the other string.");
  assert.match(SorvaneWords.whyNotText(25, 20), /^25 pairs one edit away are .* The first 20 are listed\.$/);
  assert.match(SorvaneWords.whyNotText(0, 0), /^No pair one edit away is one tree either/);
});

test("strings of different lengths: which characters each has more of", () => {
  const found = SorvaneWhyNot.surplus({ preorder: bytes("abcc"), inorder: bytes("abd") });
  assert.deepEqual(found, { preorder: [{ byte: 0x63, more: 2 }], inorder: [{ byte: 0x64, more: 1 }] });
  assert.equal(SorvaneWords.surplusText(found), "No edit that keeps the lengths can make these one " +
               "tree: the strings must be as long as each other. The preorder has 2 'c' more. The " +
               "inorder has one 'd' more.");
});
