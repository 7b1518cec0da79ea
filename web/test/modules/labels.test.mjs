// What the page shows of a byte, and how a typed field becomes bytes, under node.

import { test } from "node:test";
import assert from "node:assert/strict";
import { SorvaneLabels } from "./load.mjs";

const BYTES = [
  [0x61, "a", "'a', byte 97", false],
  [0x20, "\u2420", "blank, byte 32", true],
  [0x09, "\u2409", "tab, byte 9", true],
  [0x0d, "\u240d", "carriage return, byte 13", true],
  [0x01, "\u2401", "control byte, byte 1", true],
  [0x7f, "\u2421", "delete, byte 127", true],
  [0x9b, "9B", "control byte, byte 155", true],
  [0xa0, "\u237d", "no-break space, byte 160", true],
  [0xe9, "\u00e9", "'\u00e9', byte 233", false],
];

for (const [byte, sign, description, hidden] of BYTES) {
  test(`byte ${byte} is shown as ${sign}`, () => {
    assert.equal(SorvaneLabels.sign(byte), sign);
    assert.equal(SorvaneLabels.describe(byte), description);
    assert.equal(SorvaneLabels.isHidden(byte), hidden);
  });
}

test("a typed character is one byte, and one beyond U+00FF refuses the field", () => {
  assert.deepEqual([...SorvaneLabels.encode("a\u00e9 b").bytes], [0x61, 0xe9, 0x20, 0x62]);
  assert.deepEqual(SorvaneLabels.encode("ab\u0101c").refused,
                   { character: "\u0101", codePoint: 0x101, place: 3 });
  assert.deepEqual(SorvaneLabels.encode("\u{1f333}").refused,
                   { character: "\u{1f333}", codePoint: 0x1f333, place: 1 });
  assert.equal(SorvaneLabels.codePointName(0x101), "U+0101");
});
