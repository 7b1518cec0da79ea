// The two strings as the program read them, a box a character with its position, marked
// at each step as stringMarks says.

import { describe, isHidden, sign } from "../labels.js";
import { stringMarks } from "../state.js";
import { visibleAt } from "../steps.js";

const kNoBytes = new Uint8Array(0);

// Fills `view` with one element a byte of `bytes`.
function fill(view, bytes) {
  view.replaceChildren(...[...bytes].map((byte, index) => {
    const span = document.createElement("span");
    span.dataset.index = String(index);
    const label = document.createElement("b");
    label.textContent = sign(byte);
    const position = document.createElement("small");
    position.textContent = String(index);
    position.setAttribute("aria-hidden", "true");
    span.append(label, position);
    span.title = `${index}: ${describe(byte)}`;
    if (isHidden(byte)) span.dataset.hidden = "";
    return span;
  }));
}

// Gives each element of `view` the classes that `marks` gives its index.
function mark(view, marks) {
  for (const span of view.children) {
    const classes = ["hidden" in span.dataset ? "hidden" : "", ...marks(Number(span.dataset.index))]
      .filter(Boolean).join(" ");
    if (span.className !== classes) span.className = classes;  // a step changes a few
  }
}

// Marks both strings: the character in question, its position and the ranges of the node
// that it joins, and what is not placed yet.
function markBoth(ui, state) {
  const { story } = state.run;
  const marks = stringMarks(state);
  mark(ui.preorderView, (index) => [
    index === marks.preorder ? "current" : "", index < marks.preorder ? "done" : "",
    index > marks.preorder ? "pending" : ""]);
  const placed = visibleAt(story, marks.placedAt);
  const placedColumns = new Set([...placed].map((id) => story.byId.get(id).column));
  const { ranges } = marks;
  const within = (index, start, end) => ranges && index >= start && index <= end;
  mark(ui.inorderView, (index) => [
    index === marks.inorder ? "current" : "",
    within(index, ranges?.leftStart, ranges?.leftEnd) ? "left-range" : "",
    within(index, ranges?.rightStart, ranges?.rightEnd) ? "right-range" : "",
    placedColumns.has(index) || index === marks.inorder ? "" : "pending"]);
}

// Draws the strings into `ui.preorderView` and `ui.inorderView`.
export function stringsView(ui) {
  return function draw(before, after) {
    const newRun = after.run !== before.run;
    if (newRun) {
      const read = after.run?.result.read;
      fill(ui.preorderView, read?.preorder ?? kNoBytes);
      fill(ui.inorderView, read?.inorder ?? kNoBytes);
    }
    if (!after.run) return;
    if (newRun || after.mode !== before.mode || after.walk.step !== before.walk.step ||
        after.predict !== before.predict) {
      markBoth(ui, after);
    }
  };
}
