// Worksheets for teachers: the items of a worksheet, the same from the same parameters in
// every engine and on every machine. Pure: no DOM. The pairs are random.js's; the answers
// are the program's, from runs that the page makes of each item.

import { kOutcome, kStatusOutcome } from "./facts.js";
import { randomBrokenPair, randomPair, shuffled } from "./random.js";

// What a worksheet may ask for: how many items, how big, how many of them broken.
const kSheetLimits = Object.freeze({
  count: Object.freeze({ least: 1, most: 20, usual: 8 }),
  size: Object.freeze({ least: 3, most: 15, usual: 6 }),
});

// The worksheet's fields as the page starts them: the limits of each number, and what
// each holds at first.
export const kSheetFields = Object.freeze({
  seed: "class-1",
  count: kSheetLimits.count,
  size: kSheetLimits.size,
  broken: Object.freeze({ least: 0, most: kSheetLimits.count.most, usual: 2 }),
});

// The ways in which a worksheet's broken items are broken, taken in turn.
const kSheetBrokenKinds = Object.freeze([kOutcome.notFound, kOutcome.outOfOrder,
                                         kOutcome.repeated, kStatusOutcome.lengthsDiffer]);

// A source of whole numbers from `seed`, a text: randomIndex(count) gives one from 0 to
// count - 1. The text is hashed with FNV-1a and drives mulberry32, in 32-bit integer
// arithmetic alone, so that every engine draws the same numbers.
export function seededIndex(seed) {
  let state = 0x811c9dc5;
  for (let at = 0; at < seed.length; at += 1) state = Math.imul(state ^ seed.charCodeAt(at), 0x01000193);
  return (count) => {
    state = (state + 0x6d2b79f5) | 0;
    let mixed = Math.imul(state ^ (state >>> 15), 1 | state);
    mixed = (mixed + Math.imul(mixed ^ (mixed >>> 7), 61 | mixed)) ^ mixed;
    return ((mixed ^ (mixed >>> 14)) >>> 0) % count;
  };
}

// `value`, a number or a text, as the whole number nearest to it within `least` and `most`,
// or `usual` where it is no number.
export function wholeWithin(value, { least, most, usual }) {
  const whole = Math.round(Number(value));
  return Number.isFinite(whole) ? Math.max(least, Math.min(most, whole)) : usual;
}

// The parameters of a worksheet as asked for, within the limits: { seed, count, size,
// broken }, seed a text and broken at most count.
export function sheetParameters({ seed, count, size, broken }) {
  const items = wholeWithin(count, kSheetLimits.count);
  return { seed: String(seed ?? ""), count: items, size: wholeWithin(size, kSheetLimits.size),
           broken: wholeWithin(broken, { least: 0, most: items, usual: 0 }) };
}

// The items of the worksheet of `parameters` (as sheetParameters gives them): each
// { preorder, inorder, kind }, two texts and kind "tree" or one of `kinds`, by default
// kSheetBrokenKinds. The broken ones stand at places drawn from the seed and take the kinds
// in turn, so that as many broken items as kinds or more cover them all.
export function sheetItems({ seed, count, size, broken }, kinds = kSheetBrokenKinds) {
  const randomIndex = seededIndex(seed);
  const places = shuffled(Array.from({ length: count }, (_, index) => index), randomIndex);
  const brokenAt = new Map(places.slice(0, broken).sort((a, b) => a - b)
    .map((place, turn) => [place, kinds[turn % kinds.length]]));
  return Array.from({ length: count }, (_, index) => {
    const kind = brokenAt.get(index) ?? "tree";
    if (kind === "tree") return { ...randomPair(size, randomIndex), kind };
    if (kind === kStatusOutcome.lengthsDiffer) {
      const pair = randomPair(size, randomIndex);
      const dropped = randomIndex(size);
      return { preorder: pair.preorder, inorder: pair.inorder.slice(0, dropped) + pair.inorder.slice(dropped + 1), kind };
    }
    return { ...randomBrokenPair(size, randomIndex, kind), kind };
  });
}
