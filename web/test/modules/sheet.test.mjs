// Worksheets' items under node: the same from the same parameters, within their limits,
// and broken in every way when enough of them are.

import { test } from "node:test";
import assert from "node:assert/strict";
import * as SorvaneSheet from "../../sheet.js";

test("a seed draws the same numbers every time, and another seed others", () => {
  const draw = (seed) => {
    const randomIndex = SorvaneSheet.seededIndex(seed);
    return Array.from({ length: 8 }, () => randomIndex(100));
  };
  assert.deepEqual(draw("class-7"), draw("class-7"));
  assert.notDeepEqual(draw("class-7"), draw("class-8"));
  assert.ok(draw("").every((value) => Number.isInteger(value) && value >= 0 && value < 100));
});

test("the parameters are held within their limits", () => {
  assert.deepEqual(SorvaneSheet.sheetParameters({ seed: "s", count: "99", size: "1", broken: "50" }),
                   { seed: "s", count: 20, size: 3, broken: 20 });
  assert.deepEqual(SorvaneSheet.sheetParameters({ seed: "s", count: "x", size: undefined, broken: "-2" }),
                   { seed: "s", count: 8, size: 6, broken: 0 });
});

test("a worksheet's broken items take every kind in turn, the others are whole pairs", () => {
  const items = SorvaneSheet.sheetItems({ seed: "class-7", count: 10, size: 5, broken: 6 });
  assert.equal(items.length, 10);
  const broken = items.filter((item) => item.kind !== "tree").map((item) => item.kind);
  assert.deepEqual(broken, ["not-found", "out-of-order", "repeated", "lengths-differ", "not-found", "out-of-order"]);
  for (const item of items) {
    assert.equal(item.preorder.length, 5);
    assert.equal(item.inorder.length, item.kind === "lengths-differ" ? 4 : 5);
  }
  assert.deepEqual(SorvaneSheet.sheetItems({ seed: "class-7", count: 10, size: 5, broken: 6 }), items);
});
