// Everything that the page says in words: the outcome of a run, the narration of each
// step, the range stack's entries, the outline, the picture's name, the notes on what was
// read and the notices. Pure: no DOM.

import { kLongestLine, kStatuses } from "./facts.js";
import { codePointName, describe, sign } from "./labels.js";

const plural = (count, noun) => `${count} ${noun}${count === 1 ? "" : "s"}`;
const name = (story, id) => sign(story.byId.get(id).byte);
const list = (names) => (names.length < 2 ? names.join("")
                                            : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`);
const capitalised = (text) => text[0].toUpperCase() + text.slice(1);

// A range as a reader writes it: "0–2", or "empty".
export function range(start, end) {
  return start > end ? "empty" : `${start}\u2013${end}`;
}

// The sentence on the subtrees that step `step` closed, or "".
function closing(story, step) {
  if (step.closed.length === 0) return "";
  const names = step.closed.slice().reverse().map((id) => name(story, id));
  if (names.length === 1) {
    return `Position ${step.position} lies outside ${names[0]}'s ranges, so ${names[0]}'s ` +
           `subtree is complete and ${names[0]} leaves the stack. `;
  }
  return `Position ${step.position} lies outside the ranges of ${list(names)}, so their ` +
         "subtrees are complete and they leave the stack. ";
}

// Where the step's position fell: "inside a's left range 0–2".
function inside(story, step) {
  const holder = name(story, step.holder);
  const { leftStart, leftEnd, rightStart, rightEnd } = step.holderRanges;
  return step.place === "right" ? `inside ${holder}'s right range ${range(rightStart, rightEnd)}`
                                : `inside ${holder}'s left range ${range(leftStart, leftEnd)}`;
}

// The narration of step k (0 before the first), in a sentence or a few.
export function narrate(story, k) {
  if (story.count === 0) return "Both traversals are empty, so the tree is empty: there is no step.";
  if (k === 0) {
    return "Nothing is placed yet. The rebuild reads the preorder from left to right and hangs " +
           "each character under the nearest open node whose range holds the character's " +
           "position in the inorder.";
  }
  const step = story.steps[k - 1];
  const symbol = sign(step.byte);
  if (step.place === "root") {
    if (step.outcome === "not-found") {
      return `${symbol} is the first character of the preorder, so it becomes the root, but it ` +
             "does not occur in the inorder string. No tree has these two traversals: every " +
             "label of the preorder must be in the inorder too. Check both lines for a typo.";
    }
    const root = step.stack[0];
    return `${symbol} is the first character of the preorder, so it is the root. Its inorder ` +
           `position ${step.position} splits the inorder: its left subtree takes positions ` +
           `${range(root.leftStart, root.leftEnd)}, its right subtree ` +
           `${range(root.rightStart, root.rightEnd)}.`;
  }
  if (step.outcome === "not-found") {
    return `${symbol} does not occur in the inorder string, so it cannot be placed and the ` +
           "rebuild stops. Every label of the preorder must be in the inorder too; check both " +
           "lines for a typo.";
  }
  const holder = name(story, step.holder);
  const before = closing(story, step);
  if (step.outcome === "out-of-order") {
    const taken = name(story, step.blocker);
    return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
           `but ${holder} has its right child ${taken} already. In a preorder a node's whole ` +
           `left subtree comes before its right subtree, so ${symbol} would have to come before ` +
           `${taken}: these are not the traversals of one tree.`;
  }
  if (step.outcome === "repeated") {
    return `${before}${symbol} is at inorder position ${step.position}, which is ${holder}'s own ` +
           `position: the label ${symbol} is used twice, and a label's position is that of its ` +
           "first occurrence in the inorder. Give each node a label of its own.";
  }
  return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
         `so ${symbol} becomes ${holder}'s ${step.place} child.`;
}

// One entry of the range stack: "a: left 0–2, right 4–5".
export function entryText(entry) {
  return `${sign(entry.byte)}: left ${range(entry.leftStart, entry.leftEnd)}, ` +
         `right ${range(entry.rightStart, entry.rightEnd)}`;
}

// One item of the outline: "b, left child of a", "a, the root" or "x, refused: not found".
export function outlineText(story, item) {
  if (item.failed) return `${sign(item.failed.byte)}, refused: ${item.failed.kind.replace(/-/g, " ")}`;
  const { node } = item;
  return node.parent === null ? `${sign(node.byte)}, the root`
                              : `${sign(node.byte)}, ${node.side} child of ${name(story, node.parent)}`;
}

// The name of the picture at step k, for a screen reader and the picture's title.
export function pictureTitle(story, visible, k) {
  const root = story.nodes.find((node) => node.parent === null && visible.has(node.id));
  const refused = story.failed && k >= story.failed.step
    ? `; ${sign(story.failed.byte)} refused (${story.failed.kind.replace(/-/g, " ")})` : "";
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

// The sentence that says a finished run's outcome, of what outcomeOf found.
export function outcomeText(found) {
  const { status, outcome } = found;
  if (status !== 0) {
    if (outcome === "lengths-differ" && found.lengths) {
      const { preorder, inorder } = found.lengths;
      let text = `The two traversals differ in length: the preorder has ${preorder} ` +
                 `characters, the inorder ${inorder}, so nothing was rebuilt. Exit status 103.`;
      if (found.overlong) {
        text += ` A first line of more than ${kLongestLine} characters does not fit one ` +
                "read, so the second read went on with the same line.";
      }
      return text;
    }
    const known = kStatuses[status];
    return `${known ? capitalised(known.meaning) : "The run failed"}, so nothing was rebuilt. ` +
           `Exit status ${status}.`;
  }
  if (outcome === "rebuilt") {
    return found.root === null ? "Rebuilt: both traversals are empty, so the tree is empty. Exit status 0."
      : `Rebuilt: the tree of ${plural(found.placed, "node")}, root ${sign(found.root)}. Exit status 0.`;
  }
  const symbol = sign(found.byte);
  const why = {
    "not-found": `${symbol} is not in the inorder string`,
    "out-of-order": `${symbol} would be a left child after a right child`,
    "repeated": `${symbol} repeats a label at its own position`,
  }[outcome];
  return `Not one tree: ${why}, so the rebuild stopped at step ${found.step}. The picture ` +
         `shows the ${plural(found.placed, "node")} placed. Exit status 0.`;
}

// The sentence that refuses a typed character that is no byte.
export function refusalText({ character, codePoint, place, field }) {
  return `Nothing was run: '${character}' (${codePointName(codePoint)}), character ${place} ` +
         `of the ${field}, is not one byte. Each label must be one character from U+0000 to ` +
         "U+00FF, such as a letter, a digit or a sign.";
}

// The note on what was read that a reader would not see, of what inputNotes found, or "".
export function inputNoteText(notes) {
  const ending = notes.carriageReturns;
  if (ending.length === 0) return "";
  return `The ${ending.join(" and the ")} end${ending.length === 1 ? "s" : ""} in a carriage ` +
         "return (CR): the file has Windows line ends, CR LF, and the carriage return " +
         "stays a node label here, as it does for the console on Linux.";
}

// A field's counter: "6 of 98 characters".
export function countText(length) {
  return `${length} of ${kLongestLine} characters`;
}

export const kNotices = Object.freeze({
  copied: "The link is copied; it opens this page with this pair.",
  copiedFragment: "The link is copied. This page is a file on this machine, so the link " +
    "holds only the pair: whoever gets it pastes it into \"Open a link\" in their own copy.",
  notALink: "That is no link to a pair: a Sorvane link holds pre= and ino=.",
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
