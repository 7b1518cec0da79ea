// Everything that the page says in words: the outcome of a run, the narration of each
// step, the range stack's entries, the outline, the picture's name, the notes on what was
// read and the notices. Pure: no DOM.

import { kLongestLine, kOutcome, kPlace, kStatuses, kStatusOutcome } from "./facts.js";
import { codePointName, describe, hiddenName, isHidden, sign } from "./labels.js";
import { kMode } from "./links.js";
import { kRebuilt } from "./result.js";
import { kLeastLabelSize } from "./sizes.js";
import { visibleAt } from "./steps.js";

const plural = (count, noun) => `${count} ${noun}${count === 1 ? "" : "s"}`;
const list = (names) => (names.length < 2 ? names.join("")
                                            : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`);

// `text` with each sentence that starts with a hidden byte's name, "a blank (SP) is ...",
// starting with a capital, as every other sentence does.
const sentences = (text) => text.replace(/(^|[.!?] )a (?=[a-z][a-z -]* \()/g, "$1A ");

// A label as the page quotes it in a sentence: 'a', or for a byte that shows nothing or
// looks like another, its name and its sign: "a blank (SP)", "a carriage return (CR)".
function quoted(byte) {
  return isHidden(byte) ? `${hiddenName(byte)} (${sign(byte)})` : `'${sign(byte)}'`;
}
const named = (story, id) => quoted(story.byId.get(id).byte);

// A range as a reader writes it: "0–2", or "empty".
function range(start, end) {
  return start > end ? "empty" : `${start}\u2013${end}`;
}

const kMostLabelsShown = 8;  // characters of a range named, at the most, before an ellipsis

// A range with the characters of the inorder that it holds: "0–2 (d b e)", or "empty"; a
// long one names its first characters and how many more there are: "0–97 (a b … and 90 more)".
function rangeWithLabels(start, end, inorder) {
  if (start > end) return "empty";
  const labels = [...inorder.subarray(start, Math.min(end + 1, start + kMostLabelsShown))].map(sign);
  const more = end + 1 - start - labels.length;
  return `${range(start, end)} (${labels.join(" ")}${more > 0 ? ` \u2026 and ${more} more` : ""})`;
}

// The sentence on the subtrees that step `step` closed, or "".
function closing(story, step) {
  if (step.closed.length === 0) return "";
  const names = step.closed.slice().reverse().map((id) => named(story, id));
  if (names.length === 1) {
    return `Position ${step.position} lies outside the ranges of ${names[0]}, so the subtree ` +
           `of ${names[0]} is complete and ${names[0]} leaves the stack. `;
  }
  return `Position ${step.position} lies outside the ranges of ${list(names)}, so their ` +
         "subtrees are complete and they leave the stack. ";
}

// Where the step's position fell: "inside the left range of 'a' (0–2)".
function inside(story, step) {
  const holder = named(story, step.holder);
  const { leftStart, leftEnd, rightStart, rightEnd } = step.holderRanges;
  return step.place === kPlace.right ? `inside the right range of ${holder} (${range(rightStart, rightEnd)})`
                                : `inside the left range of ${holder} (${range(leftStart, leftEnd)})`;
}

// What the new entry of a placed node says of its ranges, in a sentence, or "".
function ranges(step, inorder) {
  const { leftStart, leftEnd, rightStart, rightEnd } = step.stack[0];
  const symbol = quoted(step.byte);
  if (leftStart > leftEnd && rightStart > rightEnd) {
    return ` Both ranges of ${symbol} are empty: it is a leaf, and nothing can hang below it.`;
  }
  const hasLeft = leftStart <= leftEnd;
  const left = hasLeft
    ? `its left subtree takes ${rangeWithLabels(leftStart, leftEnd, inorder)}` : "it has no left subtree";
  // After "its left subtree takes …" the verb goes without saying; after "it has no …" not.
  const right = rightStart <= rightEnd
    ? `its right subtree ${hasLeft ? "" : "takes "}${rangeWithLabels(rightStart, rightEnd, inorder)}`
    : "it has no right subtree";
  return ` Of the positions that ${symbol} spans, ${left} and ${right}.`;
}

// How the root's inorder position parts the inorder, for "Its inorder position 3 …": at
// either end of the inorder one subtree is empty, and a root alone has neither.
function rootSplit(root, inorder) {
  const left = rangeWithLabels(root.leftStart, root.leftEnd, inorder);
  const right = rangeWithLabels(root.rightStart, root.rightEnd, inorder);
  const leftEmpty = root.leftStart > root.leftEnd;
  const rightEmpty = root.rightStart > root.rightEnd;
  if (leftEmpty && rightEmpty) return "is the only one, so both of its subtrees are empty";
  if (leftEmpty) return `is the first, so its left subtree is empty and its right subtree takes positions ${right}`;
  if (rightEmpty) return `is the last, so its left subtree takes positions ${left} and its right subtree is empty`;
  return `splits the inorder in two: its left subtree takes positions ${left}, its right subtree ${right}`;
}

// The narration of step k (0 before the first), in a sentence or a few. `inorder` is the
// inorder string's bytes, whose characters the ranges name.
function narrationOf(story, k, inorder = new Uint8Array(0)) {
  if (story.count === 0) return "Both traversals are empty, so the tree is empty: there is no step.";
  if (k === 0) {
    return "Nothing is placed yet. The rebuild reads the preorder from left to right and hangs " +
           "each character under the nearest open node whose range holds the character's " +
           "position in the inorder.";
  }
  const step = story.steps[k - 1];
  const symbol = quoted(step.byte);
  if (step.place === kPlace.root) {
    if (step.outcome === kOutcome.notFound) {
      return `${symbol} is the first character of the preorder, so it becomes the root, but it ` +
             "does not occur in the inorder string. No tree has these two traversals: every " +
             "label of the preorder must be in the inorder too. Check both lines for a typo.";
    }
    return `${symbol} is the first character of the preorder, so it is the root. Its inorder ` +
           `position ${step.position} ${rootSplit(step.stack[0], inorder)}. The range stack keeps ` +
           "each open node, one whose subtrees may still grow, with these two ranges: the " +
           "positions that its left and its right subtree may still take.";
  }
  if (step.outcome === kOutcome.notFound) {
    return `${symbol} does not occur in the inorder string, so it cannot be placed and the ` +
           "rebuild stops. Every label of the preorder must be in the inorder too; check both " +
           "lines for a typo.";
  }
  const holder = named(story, step.holder);
  const before = closing(story, step);
  if (step.outcome === kOutcome.outOfOrder) {
    const taken = named(story, step.blocker);
    return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
           `but ${holder} has its right child ${taken} already. In a preorder a node's whole ` +
           `left subtree comes before its right subtree, so ${symbol} would have to come before ` +
           `${taken}: these are not the traversals of one tree.`;
  }
  if (step.outcome === kOutcome.repeated) {
    return `${before}${symbol} is at inorder position ${step.position}, where ${holder} itself ` +
           `stands: the label ${symbol} is used twice. A label is found at its first place in ` +
           `the inorder, so a second ${symbol} has nowhere to go. Give each node a label of its own.`;
  }
  return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
         `so ${symbol} becomes the ${step.place} child of ${holder}.${ranges(step, inorder)}`;
}

// narrationOf, each sentence of it starting with a capital.
export const narrate = (story, k, inorder) => sentences(narrationOf(story, k, inorder));

// The narration of step k while the question of step k + 1 is open: named by its step, so
// that it is not read as the narration of the step asked about. Before the first step,
// with nothing done, it is as it is.
export const narrateDone = (story, k, inorder) =>
  (k === 0 ? narrate(story, k, inorder) : `Step ${k}: ${narrate(story, k, inorder)}`);

// --- Predicting ---------------------------------------------------------------------

// A place of the tree as a sentence names it: "the root's place" or "the left child of 'b'",
// its parent's label found by `byteOf(id)`.
function placeText(slot, byteOf) {
  return slot.parent === null ? "the root's place" : `the ${slot.side} child of ${quoted(byteOf(slot.parent))}`;
}

// A place of a run's tree, named as placeText names it.
export function placeName(story, slot) {
  return placeText(slot, (id) => story.byId.get(id).byte);
}

// A place of a tree being built, each of whose `nodes` is { byte } at the index of its id.
export function builtPlaceName(nodes, slot) {
  return placeText(slot, (id) => nodes[id].byte);
}

// What each refusal, given as an answer, says of the character.
const kRefusalMeans = Object.freeze({
  [kOutcome.notFound]: "Not in the inorder would mean that no position of the inorder holds it.",
  [kOutcome.outOfOrder]: "Out of order would mean that its position lies in the left range of a node " +
    "that already has its right child.",
  [kOutcome.repeated]: "Used twice would mean that its position is where a placed node already stands.",
});

// Where the program found the character of `step`, and why that settles it; without the
// place that it settles, where `settled` is false, as the hint that a wrong answer gets.
function whereItIs(story, step, inorder, settled = true) {
  const symbol = quoted(step.byte);
  if (step.outcome === kOutcome.notFound) {
    return `${symbol} is nowhere in the inorder string, so it has no position and no range ` +
           "can hold it: no tree has these two traversals.";
  }
  if (step.place === kPlace.root) {
    return `${symbol} is the first character of the preorder, so it is the root.`;
  }
  const holder = named(story, step.holder);
  const { leftStart, leftEnd, rightStart, rightEnd } = step.holderRanges;
  const within = step.place === kPlace.right
    ? `the right range of ${holder} (${rangeWithLabels(rightStart, rightEnd, inorder)})`
    : `the left range of ${holder} (${rangeWithLabels(leftStart, leftEnd, inorder)})`;
  if (step.outcome === kOutcome.outOfOrder) {
    return `${symbol} is at inorder position ${step.position}, in ${within}, but ${holder} ` +
           `already has its right child ${named(story, step.blocker)}: a left subtree cannot ` +
           "come after the right one in a preorder.";
  }
  if (step.outcome === kOutcome.repeated) {
    return `${symbol} is found at inorder position ${step.position}, where ${holder} itself ` +
           "stands: the label is used twice.";
  }
  const place = settled ? `, so it is ${placeName(story, { parent: step.holder, side: step.place })}` : "";
  return `${symbol} is at inorder position ${step.position}, in ${within}${place}.`;
}

// The node placed by step k that is the `side` child of node `parent`, or undefined.
function childAt(story, k, parent, side) {
  const placed = visibleAt(story, k);
  return story.nodes.find((node) => placed.has(node.id) && node.parent === parent && node.side === side);
}

// The node placed by step k that stands at inorder position `position`, or undefined.
function nodeAtPosition(story, k, position) {
  const placed = visibleAt(story, k);
  return story.nodes.find((node) => placed.has(node.id) && node.column === position);
}

// Why the character of the question before step k + 1 does not go to the empty place
// `slot`: the reason that holds for that place at that step.
function placeMeans(story, k, slot, inorder) {
  if (slot.parent === null) {
    return "The first character of the preorder is the root, but only where the inorder holds it too.";
  }
  const parent = named(story, slot.parent);
  const entry = k > 0 ? story.steps[k - 1].stack.find((each) => each.id === slot.parent) : null;
  if (!entry) {
    return `The subtree of ${parent} is complete: ${parent} has left the range stack, so ` +
           "nothing more hangs below it.";
  }
  const [start, end] = slot.side === kPlace.left ? [entry.leftStart, entry.leftEnd]
                                            : [entry.rightStart, entry.rightEnd];
  if (start > end) {
    return `The ${slot.side} range of ${parent} is empty: no character can go to its ${slot.side}.`;
  }
  const { position } = story.steps[k];
  const right = childAt(story, k, slot.parent, kPlace.right);
  if (slot.side === kPlace.left && right && position >= start && position <= end) {
    return `${parent} already has its right child ${named(story, right.id)}: in a ` +
           "preorder a node's left subtree comes before its right one, so nothing more can hang " +
           `to the left of ${parent}.`;
  }
  return `Only a character whose inorder position is in the ${slot.side} range of ${parent} ` +
         `(${rangeWithLabels(start, end, inorder)}) can be its ${slot.side} child.`;
}

// Why the character of the question before step k + 1 is not refused in the way
// `outcome`: what that refusal would mean, or where it holds too, which check the program
// makes first.
function refusalMeans(story, k, outcome) {
  const step = story.steps[k];
  const earlier = outcome === kOutcome.repeated && step.outcome === kOutcome.outOfOrder
    ? nodeAtPosition(story, k, step.position) : undefined;
  if (!earlier) return kRefusalMeans[outcome];
  const symbol = quoted(step.byte);
  return `${symbol} is used twice indeed: the ${symbol} of step ${earlier.id + 1} ` +
         `stands at inorder position ${step.position}. But the program takes the topmost entry ` +
         `of the range stack whose range holds position ${step.position}, and the earlier ` +
         `${symbol} has left the stack, so it meets another check first.`;
}

// The answers of a question that say its character cannot be placed, as their buttons
// name them, by the outcome that each stands for.
export const kRefusalAnswerNames = Object.freeze({
  [kOutcome.notFound]: "Not in the inorder",
  [kOutcome.outOfOrder]: "Out of order",
  [kOutcome.repeated]: "Used twice",
});

// The question before step k + 1: which character, and the range stack that decides.
export function questionText(story, k, inorder = new Uint8Array(0)) {
  const step = story.steps[k];
  const symbol = quoted(step.byte);
  const stack = k > 0 ? story.steps[k - 1].stack : [];
  const held = stack.length === 0 ? "The tree is empty, and so is the range stack."
    : `The range stack, top first: ${stack.map((entry) =>
        entryText({ ...entry, byte: story.byId.get(entry.id).byte }, inorder)).join("; ")}.`;
  // How many steps there are is not said: a walk that ends early gives away a refusal.
  return `Step ${k + 1}: where does ${symbol} go? ${held} Choose an empty ` +
         `place in the picture, a dashed circle, or say why ${symbol} cannot be placed.`;
}

// The word on an answer, of what judge found: why it is right, or what the choice would
// mean and where the character really is.
function feedbackOf(story, k, judged, inorder = new Uint8Array(0)) {
  const { step, chosen, expected } = judged;
  if (judged.correct) return `Right: ${whereItIs(story, step, inorder)}`;
  const truth = whereItIs(story, step, inorder, false);
  const meant = chosen.kind === "slot"
    ? `Not there. ${placeMeans(story, k, chosen, inorder)}`
    : `No. ${refusalMeans(story, k, chosen.outcome)}`;
  const yet = expected.kind === "slot" && chosen.kind === "refusal" ? " It can be placed:" : "";
  return `${meant}${yet} ${truth} Try again, or press Show the answer.`;
}

// feedbackOf, each sentence of it starting with a capital.
export const feedbackText = (story, k, judged, inorder) =>
  sentences(feedbackOf(story, k, judged, inorder));

// Where to look, for the first wrong answer `judged` to the question before step k + 1:
// the position of its character, and the range, the column or the children that decide,
// but not yet why; a second wrong answer gets feedbackText.
function hintOf(story, k, judged) {
  const { step, chosen } = judged;
  const symbol = quoted(step.byte);
  const opening = chosen.kind === "slot" ? "Not there."
    : step.outcome === kOutcome.placed ? `No: ${symbol} can be placed.` : "No.";
  let look;
  if (step.outcome === kOutcome.notFound) {
    look = `Look for ${symbol} in the inorder string: which position holds it?`;
  } else if (step.outcome === kOutcome.repeated) {
    look = `${symbol} is at inorder position ${step.position}. Look at the picture: what stands ` +
           "in that column already?";
  } else if (step.outcome === kOutcome.outOfOrder) {
    const holder = named(story, step.holder);
    look = `${symbol} is at inorder position ${step.position}, in the left range of ${holder}. ` +
           `Look at the children of ${holder}: which of them is placed already?`;
  } else if (step.place === kPlace.root) {
    look = `${symbol} is the first character of the preorder, and the inorder holds it at ` +
           `position ${step.position}.`;
  } else {
    look = `${symbol} is at inorder position ${step.position}. Which entry of the range stack, ` +
           `from the top, has a range that holds ${step.position}?`;
  }
  return `${opening} ${look} Try again, or press Show the answer.`;
}

// hintOf, each sentence of it starting with a capital.
export const hintText = (story, k, judged) => sentences(hintOf(story, k, judged));

// What the program did at the step whose question was given up.
function revealOf(story, step, inorder = new Uint8Array(0)) {
  return `The answer: ${whereItIs(story, step, inorder)}`;
}

// revealOf, each sentence of it starting with a capital.
export const revealText = (story, step, inorder) => sentences(revealOf(story, step, inorder));

// The score so far, beside the question: "2 of 3 right at the first try".
export function scoreLineText({ asked, correct }) {
  return `${correct} of ${asked} right at the first try`;
}

// The sum of a walk that predicted every step.
// A practice's exercise is not started again (`again` false): it goes on to the next.
export function scoreText({ asked, correct }, again = true) {
  if (asked === 0) return "There was no step to predict.";
  const all = correct === asked ? " Every one at the first try." : "";
  return `The walk is over: ${plural(correct, "step")} of ${asked} predicted right at the ` +
         `first try.${all}${again ? " Choose Predict each step to start again." : ""}`;
}

// --- Building ----------------------------------------------------------------------

const kMisconceptions = Object.freeze({
  "mirror": "Your tree is the mirror image of the right one: left and right are swapped at " +
    "every node. In the inorder, a node's left subtree comes before it, and its right subtree after.",
  "level-order": "Your tree's level order is the given preorder: you read the preorder level by " +
    "level. A preorder goes down a node's whole left subtree before its right one.",
  "postorder": "Your tree's postorder is the given preorder: in a preorder a node comes before " +
    "its subtrees, not after them, so the root is its first character.",
});

const spelled = (bytes) => [...bytes].map(sign).join(" ");

// The name of the picture of a tree being built, and of one of its nodes, which takes it
// back: its label first, as the node shows it.
export function builtPictureTitle(count) {
  return count === 0 ? "Your tree: empty so far" : `Your tree: ${plural(count, "node")}`;
}
export function takeBackText(byte) {
  return `${sign(byte)}: take it back, with the nodes below it`;
}

// The names of the palette, as it holds the labels to place or the characters to blame.
export const kPaletteNames = Object.freeze({
  labels: "Labels of the inorder, to place",
  fault: "Characters of the preorder: which one does the pair fail at?",
});

// The word on a build, of what verdictOf found. `pair` is the two strings, `mine` the
// student's tree's { preorder, inorder } as bytes, `failed` the refused character or null,
// `named` the byte that the student named and `namedAt` its index in the preorder, and
// `story` the run's steps.
function buildVerdictOf(found, { pair, mine, failed, named, namedAt, story }) {
  switch (found.verdict) {
    case "correct":
      return "Right: this is the tree of both traversals. Its preorder and its inorder are the " +
             "given ones.";
    case "incomplete":
      return `Not finished: ${plural(mine.preorder.length, "label")} of ${pair.inorder.length} ` +
             `${mine.preorder.length === 1 ? "is" : "are"} placed. Place the rest, or say that ` +
             "the pair is not one tree.";
    case "no-tree-fits":
      return "No tree fits this pair: the program does not rebuild these two traversals " +
             "whole, so no tree has both of them. Press Not one tree and name the character " +
             "where the pair fails.";
    case "wrongly-refused":
      return "These two traversals are one tree: the program rebuilds it whole. Build it.";
    case "rightly-refused":
      return `Right: the pair is not one tree, and ${quoted(failed.byte)} is where it fails.`;
    case "refused-other": {
      const met = namedAt + 1 < failed.step
        ? `${quoted(named)} is met at step ${namedAt + 1}, and placed.`
        : `${quoted(named)} would be met at step ${namedAt + 1}, but the rebuild stops before it.`;
      return `The pair is not one tree indeed, but ${quoted(named)} is not where it fails: the ` +
             `rebuild stops at ${quoted(failed.byte)}, at step ${failed.step}. ` +
             `${whereItIs(story, story.steps[failed.step - 1], pair.inorder)} ${met}`;
    }
    default: {
      const at = found.firstDifference;
      const [yours, given] = found.departs === "preorder" ? [mine.preorder, pair.preorder]
                                                          : [mine.inorder, pair.inorder];
      const said = `Not this tree: its ${found.departs} is ${spelled(yours)}, the given one ` +
                   `${spelled(given)}. They part at position ${at}, where yours has ` +
                   `${at < yours.length ? quoted(yours[at]) : "nothing"} and the given one ` +
                   `${at < given.length ? quoted(given[at]) : "nothing"}; that node is marked.`;
      return found.misconception in kMisconceptions ? `${said} ${kMisconceptions[found.misconception]}`
                                                    : said;
    }
  }
}

// buildVerdictOf, each sentence of it starting with a capital.
export const buildVerdictText = (found, said) => sentences(buildVerdictOf(found, said));

// --- Why not? -----------------------------------------------------------------------

// One edit of oneEditAway, in words: "swap 'd' and 'e' in the preorder (positions 2 and
// 3)" or "in the inorder, 'f' for 'g' at position 5".
export function editText(edit) {
  if (edit.kind === "swap") {
    const [first, second] = edit.bytes;
    return `swap ${quoted(first)} and ${quoted(second)} in the ${edit.string} (positions ` +
           `${edit.at[0]} and ${edit.at[1]})`;
  }
  return `in the ${edit.string}, ${quoted(edit.to)} for ${quoted(edit.from)} at position ${edit.at}`;
}

// The sentence over the list of pairs one edit away that the program rebuilds: `count` of
// them, `shown` listed.
export function whyNotText(count, shown) {
  if (count === 0) {
    return "No pair one edit away is one tree either: no swap of two characters within a " +
           "string, and no character replaced by one of the other string, mends it.";
  }
  const listed = shown < count ? ` The first ${shown} are listed.` : "";
  return `${plural(count, "pair")} one edit away ${count === 1 ? "is" : "are"} the ` +
         `traversals of one tree, as the program rebuilds ${count === 1 ? "it" : "them"}: a ` +
         `swap of two characters within a string, or a character replaced by one of the other ` +
         `string.${listed}`;
}

// For strings of different lengths: which characters each has more of, of what surplus
// found.
export function surplusText({ preorder, inorder }) {
  const said = (list, string) => list.length === 0 ? ""
    : ` The ${string} has ${list.map(({ byte, more }) => `${more === 1 ? "one" : more} ${quoted(byte)} more`)
        .join(", ")}.`;
  return "No edit that keeps the lengths can make these one tree: the strings must be as long " +
         `as each other.${said(preorder, "preorder")}${said(inorder, "inorder")}`;
}

// --- Worksheets --------------------------------------------------------------------

// The title of a worksheet, and of one of its key's trees.
export function sheetTitleText({ seed, count, size }) {
  const from = seed === "" ? "" : ` (seed ${seed})`;
  return `Rebuild each tree: ${plural(count, "exercise")} of ${size} nodes${from}`;
}
export function keyTreeTitle(number, count) {
  return `The tree of exercise ${number}: ${plural(count, "node")}`;
}

// One item of a worksheet, as its strings are printed.
export function sheetItemText(preorder, inorder) {
  return `Preorder ${preorder}   Inorder ${inorder}`;
}

// The key's word on a pair of no tree: where and why the program stops, or for strings of
// different lengths, that it rebuilds nothing.
function keyReasonOf(story, found, inorder) {
  return story.failed ? `No tree. ${narrate(story, story.count, inorder)}` : outcomeText(found);
}

// keyReasonOf, each sentence of it starting with a capital.
export const keyReasonText = (story, found, inorder) =>
  sentences(keyReasonOf(story, found, inorder));

// One entry of the range stack, with the characters of its ranges where `inorder` is given:
// "a: left 0–2 (d b e), right 4–5 (f c)".
export function entryText(entry, inorder = null) {
  const show = (start, end) => (inorder ? rangeWithLabels(start, end, inorder) : range(start, end));
  return `${sign(entry.byte)}: left ${show(entry.leftStart, entry.leftEnd)}, ` +
         `right ${show(entry.rightStart, entry.rightEnd)}`;
}

// A way in which the program refuses a character, in words, by its outcome.
const kRefusalKindNames = Object.freeze({
  [kOutcome.notFound]: "not found",
  [kOutcome.outOfOrder]: "out of order",
  [kOutcome.repeated]: "repeated",
});
export const refusalKindText = (kind) => kRefusalKindNames[kind];

// The player's button, as it plays or rests.
export const playText = (playing) => (playing ? "Pause" : "Play");

// One item of the outline: "b, left child of a", "a, the root" or "x, refused: not found".
export function outlineText(story, item) {
  if (item.failed) return `${sign(item.failed.byte)}, refused: ${refusalKindText(item.failed.kind)}`;
  const { node } = item;
  return node.parent === null ? `${sign(node.byte)}, the root`
                              : `${sign(node.byte)}, ${node.side} child of ${sign(story.byId.get(node.parent).byte)}`;
}

// The name of the picture at step k, for a screen reader and the picture's title.
export function pictureTitle(story, visible, k) {
  const root = story.nodes.find((node) => node.parent === null && visible.has(node.id));
  const refused = story.failed && k >= story.failed.step
    ? `; ${sign(story.failed.byte)} refused (${refusalKindText(story.failed.kind)})` : "";
  return root ? `Tree of ${plural(visible.size, "node")}, root ${sign(root.byte)}, after step ` +
                `${k} of ${story.count}${refused}`
              : `No tree yet, after step ${k} of ${story.count}`;
}

// The title of a node of the picture: "'b', byte 98, path L".
export function nodeTitle(node) {
  return `${describe(node.byte)}, ${node.path === "" ? "the root" : `path ${node.path}`}`;
}

// The text in the box of a character that is not in the inorder.
export function missingText(byte) {
  return `${sign(byte)} not in the inorder`;
}

// What to do next with a run that placed a node, in each way through its steps, once its
// outcome is told: predicting, that is once the walk is over, which the question's place
// sums up.
const kNextInMode = Object.freeze({
  watch: " Press First to walk through it.",
  predict: "",
  build: " Build its tree yourself below, then press Check my tree.",
});

// The status while the outcome would give the answers away, in each way that asks for them.
const kWithheld = Object.freeze({
  predict: "Sorvane ran the pair; its outcome is told once the walk is over. Answer the question " +
           "below for each step.",
  build: "Sorvane ran the pair; its outcome is told once Check my tree has judged your answer. " +
         "Build its tree yourself below, then press Check my tree.",
});
export const withheldText = (mode) => kWithheld[mode];

// The sentence that says a finished run's outcome, of what outcomeOf found: what happened
// as a whole, and what to do next in `mode`.
export function outcomeText(found, mode = kMode.watch) {
  const { status, outcome } = found;
  if (status !== 0) {
    if (outcome === kStatusOutcome.lengthsDiffer && found.lengths) {
      const { preorder, inorder } = found.lengths;
      let text = `Nothing was rebuilt: the two traversals differ in length, the preorder has ` +
                 `${plural(preorder, "character")}, the inorder ${inorder}.`;
      if (found.overlong) {
        text += ` A first line of more than ${kLongestLine} characters does not fit one ` +
                "read, so the second read went on with the same line.";
      }
      return text;
    }
    const known = kStatuses[status];
    return `Nothing was rebuilt: ${known ? known.meaning : "the run failed"}.`;
  }
  if (outcome === kRebuilt) {
    return found.root === null ? "Rebuilt: both traversals are empty, so the tree is empty."
      : `Rebuilt: ${plural(found.placed, "node")}, root ${quoted(found.root)}.${kNextInMode[mode]}`;
  }
  const symbol = quoted(found.byte);
  const why = {
    [kOutcome.notFound]: `${symbol} is not in the inorder string`,
    [kOutcome.outOfOrder]: `${symbol} would be a left child after a right child`,
    [kOutcome.repeated]: `${symbol} is used twice, and the second has nowhere to go`,
  }[outcome];
  return `Not one tree: ${why}, so the rebuild stopped at step ${found.step} with ` +
         `${plural(found.placed, "node")} placed.${kNextInMode[mode]}`;
}

// The console's word on the exit status: "Exit status 0: the run reached its end."
export function exitText(status) {
  const known = kStatuses[status];
  return `Exit status ${status}: ${known ? known.meaning : "the run failed"}.`;
}

// The sentence that refuses a typed character that is no byte.
export function refusalText({ character, codePoint, place, field }) {
  return `Nothing was run: '${character}' (${codePointName(codePoint)}), character ${place} ` +
         `of the ${field}, is not one byte. Each label must be one character from U+0000 to ` +
         "U+00FF, such as a letter, a digit or a sign.";
}

// The notes on what was read that a reader would not see, of what inputNotes found, or "".
export function inputNoteText(notes) {
  const said = [];
  if (notes.byteOrderMark === "UTF-8") {
    said.push("The file begins with a UTF-8 byte order mark, the three bytes EF BB BF that some " +
              "editors write first: Sorvane reads them as the first three labels of the preorder. " +
              "Save tree.txt as plain text without a byte order mark.");
  } else if (notes.byteOrderMark === "UTF-16") {
    said.push("The file is saved as UTF-16, as Windows PowerShell 5.1's > writes it: every " +
              "character takes two bytes, one of them NUL, which ends a line's string, so " +
              "Sorvane reads next to nothing. Save tree.txt as plain text (ANSI, Latin-1 or " +
              "UTF-8 without a byte order mark).");
  }
  const ending = notes.carriageReturns;
  if (ending.length > 0) {
    said.push(`The ${ending.join(" and the ")} end${ending.length === 1 ? "s" : ""} in a carriage ` +
              "return (CR): the file has Windows line ends, CR LF, and the carriage return " +
              "stays a node label here, as it does for the console on Linux. A text field " +
              "cannot show it, but Run, the counters and a link keep it until a field is " +
              "edited, which drops it.");
  }
  if (notes.capitals) {
    said.push("The file holds capital letters: Sorvane reads A to Z as a to z, so 'A' and 'a' " +
              "are one label.");
  }
  if (notes.utf8.length > 0) {
    const examples = notes.utf8.slice(0, 3).map(({ character, bytes }) =>
      `'${character}' is ${bytes.length} bytes, ${bytes.map((byte) => sign(byte)).join(" ")}`);
    said.push("The file was saved as UTF-8, where a letter such as 'é' takes two bytes or more, " +
              `and Sorvane reads one byte a label: ${list(examples)}, so each is that many ` +
              "labels. Save tree.txt as Latin-1 (ISO-8859-1) to have one label a letter.");
  }
  return said.join(" ");
}

// The step shown, as text beside the controls: "Step 3 of 6", or "Step 3" where the count
// is not to be told (null).
export function stepCounterText(k, count) {
  return count === null ? `Step ${k}` : `Step ${k} of ${count}`;
}

// A field's counter: "6 of 98 characters".
export function countText(length) {
  return `${length} of ${kLongestLine} characters`;
}

// The button that shows the step where a pair of no tree fails.
export const watchStepText = (step) => `Watch step ${step}`;

export const kNotices = Object.freeze({
  sheetCopied: "The worksheet's link is copied: it makes this very worksheet in any copy of the page.",
  runMended: "Run this pair",
  chooseLabelFirst: "Choose a label first, then an empty place for it.",
  nameTheFault: "Name the character where the pair fails: choose it from the preorder's characters.",
  nothingToBuild: "The program rebuilt nothing from these two traversals, so there is nothing to build.",
  copied: "The link is copied; it opens this page with this pair.",
  copiedFragment: "The link is copied. This page is a file on this machine, so the link " +
    "holds only the pair: whoever gets it pastes it into \"Open a link\" in their own copy.",
  notALink: "That is no link to a pair: a Sorvane link holds pre= and ino=.",
  tooBigToFit: "This tree is too big to fit at a size that can be read, so the picture shows " +
    `labels of ${kLeastLabelSize} px and scrolls; Zoom out shows more of it.`,
  cannotSavePng: "The picture could not be saved as PNG.",
  noStep: "The program rebuilt nothing, so there is no step.",
  cannotRun: (message) => `Sorvane could not run: ${message}`,
  cannotRead: (message) => `The file could not be read: ${message}`,
  tooLarge: (fileName, size, largest) => `${fileName} is ${size.toLocaleString("en")} bytes; ` +
    `the page takes a tree.txt of at most ${largest / 1048576} MiB ` +
    `(${largest.toLocaleString("en")} bytes), so nothing was run.`,
  using: (fileName, size) => `Using ${fileName} (${size} bytes), as the program reads it; ` +
    "edit a field to go back to typing.",
});

// --- A practice ----------------------------------------------------------------------

// What each exercise of a practice asks, by its mode, and what its sum calls it.
const kExerciseTasks = Object.freeze({
  predict: "predict each step of the rebuild of this pair",
  build: "build the tree of this pair, or say that it is no tree",
});
const kExerciseNames = Object.freeze({ predict: "predicting each step", build: "building the tree" });

// Where the student is in `practice`: the exercise and what it asks, and once it is done,
// how to go on.
export function practiceWhereText(practice) {
  const count = practice.exercises.length;
  if (!practice.opened) return "Opening the practice…";
  if (practice.at >= count) {
    const all = count === 1 ? "its one exercise" : count === 2 ? "both exercises" : `all ${count} exercises`;
    return `The practice is done: ${all}.`;
  }
  const text = `Exercise ${practice.at + 1} of ${count}: ${kExerciseTasks[practice.exercises[practice.at].mode]}.`;
  if (!practice.done[practice.at]) return text;
  return `${text} It is done; press ${practice.at + 1 < count ? "Next exercise" : "See the result"}.`;
}

// The practice's score so far, or its result once its exercises are all done, of `summary`
// (practiceSummary's), with the name of the student that the platform gives.
export function practiceScoreText({ asked, correct, percent, pass, status }, learner) {
  const taken = learner ? `Taken by ${learner}. ` : "";
  if (asked === 0) return `${taken}No item answered yet. The pass mark is ${pass}%.`;
  const score = `${correct} of ${plural(asked, "item")} right at the first try (${percent}%)`;
  if (status === "passed") return `${taken}${score}: passed, with a pass mark of ${pass}%.`;
  if (status === "failed") return `${taken}${score}: not passed, with a pass mark of ${pass}%.`;
  return `${taken}${score} so far. The pass mark is ${pass}%.`;
}

// What the sum says of one exercise: its mode and how its items went, item by item: a
// predicting exercise's items are its steps, and the steps missed are named.
export function practiceItemText(exercise, index, items) {
  const right = items.filter(Boolean).length;
  const missed = items.flatMap((correct, step) => (correct ? [] : [String(step + 1)]));
  const how = exercise.mode === "build"
    ? `${right ? "right" : "wrong"} at the first check`
    : `${right} of ${plural(items.length, "question")} right at the first try` +
      (missed.length ? `; missed: ${missed.length === 1 ? "step" : "steps"} ${list(missed)}` : "");
  return `Exercise ${index + 1}, ${kExerciseNames[exercise.mode]}: ${how}.`;
}

// The button that moves on: to the next exercise, or after the last to the sum.
export const practiceNextText = (practice) =>
  (practice.at + 1 < practice.exercises.length ? "Next exercise" : "See the result");

// What the page says where the platform refused a call, in its own words `text`.
export const practiceTroubleText = (text) =>
  `The course's platform did not take a value: ${text}. Your answers are kept on this page; go on.`;

// What the sum adds where a platform played the practice and took every value.
export const kPracticeSent = "Your course's platform has this result.";
