// Links to a pair, under node: every byte survives a round trip, older links still open,
// and what is no link is refused.

import { test } from "node:test";
import assert from "node:assert/strict";
import {
  decodeBytes, embedsLink, encodeBytes, fragmentFor, modeOfLink, pairOfLink, walkOfLink,
} from "../../links.js";

const bytes = (...values) => Uint8Array.from(values);

test("every byte survives a link", () => {
  const all = Uint8Array.from({ length: 256 }, (_, i) => i);
  assert.deepEqual(decodeBytes(encodeBytes(all)), all);
  const pair = pairOfLink(`#${fragmentFor(all, all.slice().reverse(), 17)}`);
  assert.deepEqual([pair.preorder, pair.inorder, pair.step], [all, all.slice().reverse(), 17]);
});

test("a link writes letters and digits as they are, and every other byte as %XX", () => {
  assert.equal(encodeBytes(bytes(0x61, 0x20, 0x0d, 0xe9, 0x25, 0x7e)), "a%20%0D%E9%25~");
  assert.equal(fragmentFor(bytes(0x61, 0x62), bytes(0x62, 0x61)), "pre=ab&ino=ba&bytes=1");
  assert.equal(fragmentFor(bytes(0x61), bytes(0x61), 0), "pre=a&ino=a&bytes=1&step=0");
});

const LINKS = [
  ["a whole link", "file:///home/t/sorvane-1.0.0.html#pre=ab&ino=ba&bytes=1&step=1",
   { preorder: [0x61, 0x62], inorder: [0x62, 0x61], step: 1 }],
  ["a bare fragment", "pre=%0D&ino=%0D&bytes=1", { preorder: [0x0d], inorder: [0x0d], step: null }],
  ["a fragment with its # and blanks around", "  #pre=a&ino=a&bytes=1 \n",
   { preorder: [0x61], inorder: [0x61], step: null }],
  ["an older link, text as UTF-8", "#pre=%C3%A9a&ino=a%C3%A9", { preorder: [0xe9, 0x61], inorder: [0x61, 0xe9], step: null }],
  ["an older link with a blank as +", "#pre=a+b&ino=b+a", { preorder: [0x61, 0x20, 0x62], inorder: [0x62, 0x20, 0x61], step: null }],
  ["a step that is no number", "#pre=a&ino=a&bytes=1&step=x", { preorder: [0x61], inorder: [0x61], step: null }],
];
for (const [name, link, expected] of LINKS) {
  test(`${name} opens its pair`, () => {
    const pair = pairOfLink(link);
    assert.deepEqual({ preorder: [...pair.preorder], inorder: [...pair.inorder], step: pair.step }, expected);
  });
}

for (const [name, link] of [["no pair", "https://example.invalid/page.html"],
                            ["one string", "#pre=ab&bytes=1"],
                            ["a broken escape", "#pre=%G1&ino=a&bytes=1"],
                            ["a character beyond a byte", "#pre=%C4%81&ino=a"],
                            ["a bad escape in an older link", "#pre=%E0%A4&ino=a"]]) {
  test(`${name} is no link to a pair`, () => assert.equal(pairOfLink(link), null));
}

test("a link carries the mode and the walk's limits, and names them back", () => {
  const fragment = fragmentFor(Uint8Array.of(0x61), Uint8Array.of(0x61), 3, "predict", { from: 2, to: 4 });
  assert.equal(fragment, "pre=a&ino=a&bytes=1&step=3&mode=predict&from=2&to=4");
  assert.equal(modeOfLink(`#${fragment}`), "predict");
  assert.deepEqual(walkOfLink(`#${fragment}`), { from: 2, to: 4 });
  assert.deepEqual(walkOfLink("#pre=a&ino=a&to=5"), { from: null, to: 5 });
  assert.equal(walkOfLink("#pre=a&ino=a&from=x"), null);
  assert.equal(modeOfLink("#pre=a&ino=a&mode=dance"), null);
  assert.equal(fragmentFor(Uint8Array.of(0x61), Uint8Array.of(0x61), null, "watch", null), "pre=a&ino=a&bytes=1");
  assert.equal(embedsLink("https://example.invalid/s.html#pre=a&ino=a&embed=1"), true);
  assert.equal(embedsLink("#pre=a&ino=a&embed=0"), false);
});
