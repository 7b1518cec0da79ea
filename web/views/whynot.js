// Why not?: after a run that rebuilt no whole tree of two strings, how near they are to
// one, as the program judged: the pairs one edit away that it rebuilds, each with a button
// that runs it, or which characters each string has more of.

import { text } from "../labels.js";
import { encodeBytes } from "../links.js";
import { editText, kNotices, surplusText, whyNotText } from "../words.js";

const kMostMended = 20;  // pairs one edit away that are listed, at the most

// Draws Why not? into `ui`; its buttons run their pair by `send`, in the mode that `read`
// gives.
export function whyNotView(ui, send, read) {
  // The item of a pair one edit away: its edit in words, the pair, and a button that runs it.
  function itemOf({ preorder, inorder, edit }) {
    const item = document.createElement("li");
    item.dataset.pre = encodeBytes(preorder);
    item.dataset.ino = encodeBytes(inorder);
    const button = document.createElement("button");
    button.type = "button";
    button.textContent = kNotices.runMended;
    button.addEventListener("click", () => send({
      type: "run", link: { preorder, inorder, step: null, mode: read().mode, walk: null } }));
    item.append(`${editText(edit)}: ${text(preorder)} / ${text(inorder)} `, button);
    return item;
  }

  return function draw(before, after) {
    if (after.whyNot === before.whyNot) return;  // a new run has it judged anew
    const { whyNot } = after;
    ui.whyNot.hidden = whyNot === null;
    ui.whyNot.dataset.count = "";
    ui.whyNot.dataset.judged = String(whyNot?.judged ?? 0);
    if (!whyNot) {
      ui.whyNotList.replaceChildren();
      return;
    }
    const mended = whyNot.mended ?? [];
    ui.whyNotSaid.textContent = whyNot.surplus ? surplusText(whyNot.surplus)
      : whyNotText(mended.length, Math.min(kMostMended, mended.length));
    ui.whyNotList.replaceChildren(...mended.slice(0, kMostMended).map(itemOf));
    ui.whyNot.dataset.count = String(mended.length);  // last: what Why not? found is shown
  };
}
