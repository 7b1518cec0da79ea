// Steps as the program reports them, for the modules' tests: the fields of a step record,
// and the worked example's steps.

import { kEntryFields, kOutcomes, kPlaces, kStepFields } from "../../facts.js";
import { decode, story } from "../../steps.js";

// A step's fields as web/page_main.cpp sends them, in the order that the facts give;
// entries are [id, ls, le, rs, re], a closed entry its id alone.
export function fields({ index, symbol, position, place, outcome = "placed", node = index,
                         holder = -1, blocker = -1, ranges = [0, 0, 0, 0], closed = [], stack }) {
  const [leftStart, leftEnd, rightStart, rightEnd] = ranges;
  const named = { index, byte: symbol.charCodeAt(0), position, place: kPlaces.indexOf(place),
                  outcome: kOutcomes.indexOf(outcome), node, holder, blocker, leftStart, leftEnd,
                  rightStart, rightEnd };
  const entry = (values) => kEntryFields.map((_, i) => values[i] ?? 0);
  return Int32Array.from([...kStepFields.map((name) => named[name]),
                          closed.length, ...closed.flatMap((id) => entry([id])),
                          stack.length, ...stack.flatMap(entry)]);
}

// The story of `steps`, each as fields takes it, as the page makes it of the program's report.
export const storyOf = (steps) => story(steps.map((step) => decode(fields(step))));

// The worked example, abdecf / dbeafc, as the program reports it.
export const WORKED_STEPS = [
  { index: 0, symbol: "a", position: 3, place: "root", stack: [[0, 0, 2, 4, 5]] },
  { index: 1, symbol: "b", position: 1, place: "left", holder: 0, ranges: [0, 2, 4, 5],
    stack: [[1, 0, 0, 2, 2], [0, 0, 2, 4, 5]] },
  { index: 2, symbol: "d", position: 0, place: "left", holder: 1, ranges: [0, 0, 2, 2],
    stack: [[2, 0, -1, 1, 0], [1, 0, 0, 2, 2], [0, 0, 2, 4, 5]] },
  { index: 3, symbol: "e", position: 2, place: "right", holder: 1, ranges: [0, 0, 2, 2], closed: [2],
    stack: [[3, 2, 1, 3, 2], [1, 0, 0, 2, 2], [0, 0, 2, 4, 5]] },
  { index: 4, symbol: "c", position: 5, place: "right", holder: 0, ranges: [0, 2, 4, 5], closed: [1, 3],
    stack: [[4, 4, 4, 6, 5], [0, 0, 2, 4, 5]] },
  { index: 5, symbol: "f", position: 4, place: "left", holder: 4, ranges: [4, 4, 6, 5],
    stack: [[5, 4, 3, 5, 4], [4, 4, 4, 6, 5], [0, 0, 2, 4, 5]] },
];

// Pairs that are not one tree, as the program reports them: a first character that is not
// in the inorder (x / y), a later one (acd / abd), a left child after a right one
// (abc / cab, and two more), and a label used twice (aa / ab).
export const REFUSED_STEPS = {
  root: [{ index: 0, symbol: "x", position: -1, place: "root", outcome: "not-found", stack: [] }],
  laterNotFound: [
    { index: 0, symbol: "a", position: 0, place: "root", stack: [[0, 0, -1, 1, 2]] },
    { index: 1, symbol: "c", position: -1, place: "none", outcome: "not-found", node: -1,
      stack: [[0, 0, -1, 1, 2]] }],
  outOfOrder: [
    { index: 0, symbol: "a", position: 1, place: "root", stack: [[0, 0, 0, 2, 2]] },
    { index: 1, symbol: "b", position: 2, place: "right", holder: 0, ranges: [0, 0, 2, 2],
      stack: [[1, 2, 1, 3, 2], [0, 0, 0, 2, 2]] },
    { index: 2, symbol: "c", position: 0, place: "left", outcome: "out-of-order", node: -1,
      holder: 0, blocker: 1, ranges: [0, 0, 2, 2], closed: [1], stack: [[0, 0, 0, 2, 2]] }],
  // baca / abcd: the second 'a' repeats the first, but the program meets the left range of
  // 'b', which already has its right child 'c', before any entry of the first 'a'.
  repeatOutOfOrder: [
    { index: 0, symbol: "b", position: 1, place: "root", stack: [[0, 0, 0, 2, 3]] },
    { index: 1, symbol: "a", position: 0, place: "left", holder: 0, ranges: [0, 0, 2, 3],
      stack: [[1, 0, -1, 1, 0], [0, 0, 0, 2, 3]] },
    { index: 2, symbol: "c", position: 2, place: "right", holder: 0, ranges: [0, 0, 2, 3], closed: [1],
      stack: [[2, 2, 1, 3, 3], [0, 0, 0, 2, 3]] },
    { index: 3, symbol: "a", position: 0, place: "left", outcome: "out-of-order", node: -1,
      holder: 0, blocker: 2, ranges: [0, 0, 2, 3], closed: [2], stack: [[0, 0, 0, 2, 3]] }],
  // acfbde / dbeafc: 'b' lies in the left range of 'a', which already has its right child 'c'.
  leftAfterRight: [
    { index: 0, symbol: "a", position: 3, place: "root", stack: [[0, 0, 2, 4, 5]] },
    { index: 1, symbol: "c", position: 5, place: "right", holder: 0, ranges: [0, 2, 4, 5],
      stack: [[1, 4, 4, 6, 5], [0, 0, 2, 4, 5]] },
    { index: 2, symbol: "f", position: 4, place: "left", holder: 1, ranges: [4, 4, 6, 5],
      stack: [[2, 4, 3, 5, 4], [1, 4, 4, 6, 5], [0, 0, 2, 4, 5]] },
    { index: 3, symbol: "b", position: 1, place: "left", outcome: "out-of-order", node: -1,
      holder: 0, blocker: 1, ranges: [0, 2, 4, 5], closed: [2, 1], stack: [[0, 0, 2, 4, 5]] }],
  repeat: [
    { index: 0, symbol: "a", position: 0, place: "root", stack: [[0, 0, -1, 1, 1]] },
    { index: 1, symbol: "a", position: 0, place: "own", outcome: "repeated", node: -1,
      holder: 0, ranges: [0, -1, 1, 1], stack: [[0, 0, -1, 1, 1]] }],
};
