// The input: the two fields and their counts, the chosen file, the random pairs, the
// links of the pair, and the notice under them that says what became of each.

import { kLongestLine } from "../facts.js";
import { randomBrokenPair, randomPair } from "../random.js";
import { wholeWithin } from "../sheet.js";
import { lineLengths } from "../state.js";
import { countText, kNotices } from "../words.js";

const kLargestFile = 1024 * 1024;  // bytes of the largest tree.txt that the page takes
const kRandomSize = { least: 1, most: kLongestLine, usual: 7 };  // nodes of a random pair

const randomIndex = (count) => Math.floor(Math.random() * count);

// Wires the input's elements of `ui` to `send`; returns its drawing.
export function inputView(ui, send) {
  const edited = () => send({ type: "edit", preorder: ui.preorder.value, inorder: ui.inorder.value });
  const runPair = ({ preorder, inorder }) => {
    send({ type: "edit", preorder, inorder });
    send({ type: "run" });
  };
  const randomSize = () => wholeWithin(ui.randomSize.value, kRandomSize);

  // Runs the chosen file, as the program reads it, unless it is larger than the page takes.
  async function choose() {
    const [file] = ui.file.files;
    if (!file) return;
    if (file.size > kLargestFile) {
      ui.file.value = "";
      send({ type: "notify", text: kNotices.tooLarge(file.name, file.size, kLargestFile),
             kind: "error" });
      send({ type: "pin", bytes: null });
      return;
    }
    const bytes = new Uint8Array(await file.arrayBuffer());
    send({ type: "notify", text: kNotices.using(file.name, file.size) });
    send({ type: "pin", bytes });
    send({ type: "run" });
  }

  ui.traversals.addEventListener("submit", (event) => {
    event.preventDefault();
    send({ type: "run" });
  });
  ui.file.addEventListener("change", () => {
    choose().catch((error) => send({ type: "notify", text: kNotices.cannotRead(error.message),
                                     kind: "error" }));
  });
  ui.preorder.addEventListener("input", edited);
  ui.inorder.addEventListener("input", edited);
  ui.share.addEventListener("click", () => send({ type: "share" }));
  ui.openLink.addEventListener("change", () => send({ type: "follow", link: ui.openLink.value,
                                                      pasted: true }));
  ui.random.addEventListener("click", () => runPair(randomPair(randomSize(), randomIndex)));
  ui.randomBroken.addEventListener("click",
                                   () => runPair(randomBrokenPair(randomSize(), randomIndex)));
  // The limits are the program's: a line that one read takes whole.
  ui.preorder.maxLength = kLongestLine;
  ui.inorder.maxLength = kLongestLine;
  Object.assign(ui.randomSize, { min: String(kRandomSize.least), max: String(kRandomSize.most),
                                 value: String(kRandomSize.usual) });

  return function draw(before, after) {
    if (after.fields !== before.fields) {
      if (ui.preorder.value !== after.fields.preorder) ui.preorder.value = after.fields.preorder;
      if (ui.inorder.value !== after.fields.inorder) ui.inorder.value = after.fields.inorder;
    }
    if (after.fields !== before.fields || after.pinned !== before.pinned) {
      const lengths = lineLengths(after);
      ui.preorderCount.textContent = countText(lengths.preorder);
      ui.inorderCount.textContent = countText(lengths.inorder);
    }
    if (after.pinned !== before.pinned && after.pinned?.from !== "file") ui.file.value = "";
    if (after.running) ui.run.setAttribute("aria-busy", "true");
    else ui.run.removeAttribute("aria-busy");
    if (after.notice !== before.notice) {
      ui.notice.textContent = after.notice.text;
      ui.notice.dataset.kind = after.notice.kind;
    }
    const copied = after.copied.pair;
    if (copied !== before.copied.pair && copied) {
      ui.shareLink.value = copied.link;
      ui.shareRow.hidden = false;
      if (copied.ok === false) ui.shareLink.select();  // left for the reader to copy
    }
  };
}
