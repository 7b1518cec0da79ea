// Worksheets for a class: the fields of one, its link, and the worksheet itself, each
// exercise two strings with room to draw, and the key of the program's own runs.

import { text } from "../labels.js";
import { draw as drawTree, layOut } from "../layout.js";
import { encodeBytes } from "../links.js";
import { inorderOf, kRebuilt, outcomeOf } from "../result.js";
import { kSheetFields } from "../sheet.js";
import { story as storyOf } from "../steps.js";
import {
  kNotices, keyReasonText, keyTreeTitle, sheetItemText, sheetTitleText,
} from "../words.js";

// An exercise: its two strings, with room to draw under them when printed.
function exercise({ preorder, inorder }) {
  const item = document.createElement("li");
  item.dataset.pre = encodeBytes(preorder);
  item.dataset.ino = encodeBytes(inorder);
  const pair = document.createElement("span");
  pair.className = "pair";
  pair.textContent = sheetItemText(text(preorder), text(inorder));
  const space = document.createElement("div");
  space.className = "sheet-space";
  space.setAttribute("aria-hidden", "true");
  item.append(pair, space);
  return item;
}

// The key of exercise `number`, `exercised` { preorder, inorder, result } with the
// program's run on it: its pair again, and the tree that the run rebuilt or its reason for
// none; data-outcome as #status names it.
function keyOf(exercised, number) {
  const { result } = exercised;
  const inorder = inorderOf(result);
  const story = storyOf(result.steps);
  const found = outcomeOf(result, story);
  const item = document.createElement("li");
  item.dataset.outcome = found.outcome;
  const pair = document.createElement("span");  // the exercise's pair again, beside its answer
  pair.className = "pair";
  pair.textContent = sheetItemText(text(exercised.preorder), text(exercised.inorder));
  if (found.outcome !== kRebuilt) {
    item.append(pair, keyReasonText(story, found, inorder));
    return item;
  }
  item.innerHTML = drawTree({
    layout: layOut(story.nodes, inorder.length), nodes: story.nodes,
    visible: new Set(story.nodes.map((node) => node.id)), current: null, inorder, failed: null,
    failing: false, conflict: null, title: keyTreeTitle(number, story.nodes.length), styles: "",
    omitLater: true, titleId: `sheet-key-title-${number}`,
  });
  item.prepend(pair);
  return item;
}

// Wires the worksheet's fields and buttons of `ui` to `send`; returns its drawing.
export function sheetView(ui, send) {
  ui.sheetSeed.value = kSheetFields.seed;
  for (const [field, { least, most, usual }] of [[ui.sheetCount, kSheetFields.count],
                                                 [ui.sheetSize, kSheetFields.size],
                                                 [ui.sheetBroken, kSheetFields.broken]]) {
    Object.assign(field, { min: String(least), max: String(most), value: String(usual) });
  }
  const asked = () => ({ seed: ui.sheetSeed.value, count: ui.sheetCount.value,
                         size: ui.sheetSize.value, broken: ui.sheetBroken.value });
  ui.sheetMake.addEventListener("click", () => send({ type: "make-sheet", asked: asked() }));
  ui.sheetShare.addEventListener("click", () => send({ type: "share-sheet", asked: asked() }));
  ui.sheetPrint.addEventListener("click", () => send({ type: "print-sheet", asked: asked() }));

  return function draw(before, after) {
    const copied = after.copied.sheet;
    if (copied !== before.copied.sheet && copied) {
      ui.sheetLink.value = copied.link;
      ui.sheetLinkRow.hidden = false;
      ui.sheetNotice.textContent = copied.ok ? kNotices.sheetCopied : "";
      if (copied.ok === false) ui.sheetLink.select();  // left for the reader to copy
    }
    const { sheet } = after;
    if (!sheet || sheet === before.sheet) return;
    if (sheet.asked !== before.sheet?.asked) {  // the fields hold what is made, within limits
      ui.sheetSeed.value = sheet.asked.seed;
      ui.sheetCount.value = String(sheet.asked.count);
      ui.sheetSize.value = String(sheet.asked.size);
      ui.sheetBroken.value = String(sheet.asked.broken);
    }
    if (!sheet.made || sheet.made === before.sheet?.made) return;
    const { items } = sheet.made;
    ui.sheetTitle.textContent = sheetTitleText(sheet.made.asked);
    ui.sheetItems.replaceChildren(...items.map(exercise));
    ui.sheetItems.style.setProperty("--nodes", String(sheet.made.asked.size));
    ui.sheetKey.replaceChildren(...items.map((item, index) => keyOf(item, index + 1)));
    ui.sheet.hidden = false;
    document.body.classList.add("sheet-shown");
  };
}
