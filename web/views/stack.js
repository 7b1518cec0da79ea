// The range stack after the step shown, top first, each entry with its characters, and
// the entries that the step popped; an entry pointed at or focused marks its node.

import { text } from "../labels.js";
import { inorderOf } from "../result.js";
import { stackAt } from "../steps.js";
import { entryText } from "../words.js";

// Wires the stack's lists of `ui` to `send`; returns their drawing.
export function stackView(ui, send) {
  let items = new Map();  // the run's items of the stack, by entry id, each made once

  const mark = (event) => {
    const item = event.target.closest("li");
    send({ type: "mark", id: item ? Number(item.dataset.id) : null });
  };
  for (const list of [ui.stack, ui.stackClosed]) {
    for (const type of ["mouseover", "focusin"]) list.addEventListener(type, mark);
    for (const type of ["mouseout", "focusout"]) {
      list.addEventListener(type, () => send({ type: "mark", id: null }));
    }
  }

  // The item of the stack for `entry`, made the first time that the run shows it: an
  // entry's ranges never change while it is on the stack.
  function itemOf(entry, inorder) {
    let item = items.get(entry.id);
    if (item) return item;
    item = document.createElement("li");
    item.textContent = entryText(entry, inorder);
    item.tabIndex = 0;
    item.dataset.id = String(entry.id);
    for (const key of ["leftStart", "leftEnd", "rightStart", "rightEnd"]) {
      item.dataset[key] = String(entry[key]);
    }
    item.dataset.symbol = text(Uint8Array.of(entry.byte));
    items.set(entry.id, item);
    return item;
  }

  // The stack after step k, with the entry that took the step's character marked; a step
  // only adds and removes items at the top. The popped entries follow as they stood on the
  // stack, top first, for that step alone.
  function show(story, k, inorder) {
    const step = k > 0 ? story.steps[k - 1] : null;
    const wanted = stackAt(story, k).map((entry) => itemOf(entry, inorder));
    const shown = [...ui.stack.children];
    let common = 0;  // items that the bottom of both lists shares
    while (common < Math.min(shown.length, wanted.length) &&
           shown[shown.length - 1 - common] === wanted[wanted.length - 1 - common]) {
      common += 1;
    }
    for (const item of shown.slice(0, shown.length - common)) item.remove();
    const bottom = ui.stack.firstElementChild;
    for (const item of wanted.slice(0, wanted.length - common)) ui.stack.insertBefore(item, bottom);
    for (const item of wanted) {
      item.classList.toggle("holder", Boolean(step) && step.holder === Number(item.dataset.id));
    }
    const before = k > 1 ? story.steps[k - 2].stack : [];
    ui.stackClosed.replaceChildren(...(step ? step.closed.slice().reverse() : []).map((id) => {
      const entry = { ...before.find((each) => each.id === id), byte: story.byId.get(id).byte };
      const item = document.createElement("li");
      item.textContent = entryText(entry, inorder);
      item.tabIndex = 0;
      item.dataset.id = String(id);
      return item;
    }));
  }

  return function draw(before, after) {
    const newRun = after.run !== before.run;
    if (newRun) {
      items = new Map();
      ui.stack.replaceChildren();
      ui.stackClosed.replaceChildren();
    }
    if (!after.run || !(newRun || after.walk.step !== before.walk.step)) return;
    const { story, result } = after.run;
    show(story, after.walk.step, inorderOf(result));
  };
}
