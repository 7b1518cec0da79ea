// What a finished run came to: the outcome that #status names, with what its sentence
// needs, and what the run read that a reader would not see. Pure: no DOM.

import { kLongestLine, kStatuses } from "./facts.js";

const kCarriageReturn = 13;

// The outcome of `result`, a run as run.js gives it, whose steps make `story`:
// { status, outcome, ... } with, for a refusal, its byte, its step and the nodes placed;
// for a rebuild, the root's byte (null for an empty tree) and the nodes placed; for
// strings of different lengths, both lengths and whether the first line was too long.
export function outcomeOf(result, story) {
  const { status } = result;
  if (status !== 0) {
    const found = { status, outcome: kStatuses[status]?.outcome || `status-${status}` };
    if (found.outcome === "lengths-differ" && result.read) {
      const { preorder, inorder } = result.read;
      found.lengths = { preorder: preorder.length, inorder: inorder.length };
      found.overlong = preorder.length > kLongestLine;
    }
    return found;
  }
  const placed = story.nodes.length;
  if (!story.failed) {
    return { status, outcome: "rebuilt", placed, root: story.nodes[0]?.byte ?? null };
  }
  const { byte, kind, step } = story.failed;
  return { status, outcome: kind, byte, step, placed };
}

// What the run read that a reader would not see: { carriageReturns }, the names of the
// strings that end in a carriage return.
export function inputNotes(read) {
  if (!read) return { carriageReturns: [] };
  return {
    carriageReturns: [["preorder", read.preorder], ["inorder", read.inorder]]
      .filter(([, bytes]) => bytes.at(-1) === kCarriageReturn).map(([name]) => name),
  };
}
