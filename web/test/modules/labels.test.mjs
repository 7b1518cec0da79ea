// What the page shows of a byte, and how a typed field becomes bytes, under node.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneLabels from "../../labels.js";

const BYTES = [
  [0x61, "a", "'a', byte 97", false],
  [0x20, "SP", "blank, byte 32", true],
  [0x09, "TAB", "tab, byte 9", true],
  [0x0d, "CR", "carriage return, byte 13", true],
  [0x0a, "LF", "line feed, byte 10", true],
  [0x00, "NUL", "control byte, byte 0", true],
  [0x01, "SOH", "control byte, byte 1", true],
  [0x1f, "US", "control byte, byte 31", true],
  [0x7f, "DEL", "delete, byte 127", true],
  [0x9b, "9B", "control byte, byte 155", true],
  [0x9f, "9F", "control byte, byte 159", true],
  [0xa0, "NBSP", "no-break space, byte 160", true],
  [0xa1, "\u00a1", "'\u00a1', byte 161", false],
  [0xac, "\u00ac", "'\u00ac', byte 172", false],
  [0xad, "SHY", "soft hyphen, byte 173", true],
  [0xae, "\u00ae", "'\u00ae', byte 174", false],
  [0xe9, "\u00e9", "'\u00e9', byte 233", false],
  [0xff, "\u00ff", "'\u00ff', byte 255", false],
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
  assert.deepEqual([...SorvaneLabels.encode("\u00ff").bytes], [0xff]);
  assert.deepEqual(SorvaneLabels.encode("\u0100").refused,
                   { character: "\u0100", codePoint: 0x100, place: 1 });
  assert.deepEqual(SorvaneLabels.encode("ab\u0101c").refused,
                   { character: "\u0101", codePoint: 0x101, place: 3 });
  assert.deepEqual(SorvaneLabels.encode("\u{1f333}").refused,
                   { character: "\u{1f333}", codePoint: 0x1f333, place: 1 });
  assert.equal(SorvaneLabels.codePointName(0x101), "U+0101");
});

test("bytes become text one character a byte, however many there are", () => {
  const bytes = Uint8Array.from({ length: 10000 }, (_, i) => i % 256);
  const shown = SorvaneLabels.text(bytes);
  assert.equal(shown.length, 10000);
  assert.deepEqual([...shown].map((c) => c.charCodeAt(0)), [...bytes]);
});
