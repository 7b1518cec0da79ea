// Building the tree oneself: the palette of labels to place (or of the preorder's
// characters to blame once the student says that the pair is not one tree), the buttons,
// and the verdict on the tree or on the word.

import { describe, sign } from "../labels.js";
import { kMode } from "../links.js";
import { paletteOf } from "../state.js";
import { kNotices, kPaletteNames, watchStepText } from "../words.js";

// Wires the palette and the buttons of `ui` to `send`; returns the building panel's drawing.
export function buildView(ui, send) {
  ui.buildPalette.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-index]");
    if (button) send({ type: "choose", index: Number(button.dataset.index) });
  });
  ui.buildNoTree.addEventListener("click", () => send({ type: "no-tree" }));
  ui.buildCheck.addEventListener("click", () => send({ type: "check" }));
  ui.buildClear.addEventListener("click", () => send({ type: "clear" }));
  // The step where the pair fails, watched: one click from a character blamed wrongly.
  ui.buildSeeStep.addEventListener("click", () => {
    send({ type: "mode", mode: kMode.watch });
    send({ type: "go", to: Number(ui.buildSeeStep.dataset.step) });
  });

  // Says the verdict `verdict` in `words`; for a tree that differs, where and how, of `found`;
  // for a character blamed wrongly, the failing step `failedStep` is one click away.
  function say(verdict, words, found = null, failedStep = null) {
    ui.buildVerdict.dataset.verdict = verdict;
    ui.buildVerdict.textContent = words;
    ui.buildSeeStep.hidden = verdict !== "refused-other";
    if (verdict === "refused-other") {
      ui.buildSeeStep.dataset.step = String(failedStep);
      ui.buildSeeStep.textContent = watchStepText(failedStep);
    }
    delete ui.buildVerdict.dataset.firstDifference;
    delete ui.buildVerdict.dataset.misconception;
    if (found?.verdict !== "differs") return;
    ui.buildVerdict.dataset.firstDifference = String(found.firstDifference);
    ui.buildVerdict.dataset.misconception = found.misconception;
  }

  // Fills the palette with a key a character of `palette`, as paletteOf gives it.
  function fill(palette, noTree) {
    ui.buildPalette.setAttribute("aria-label", noTree ? kPaletteNames.fault : kPaletteNames.labels);
    ui.buildPalette.replaceChildren(...palette.map(({ byte, index }) => {
      const button = document.createElement("button");
      button.type = "button";
      button.dataset.byte = String(byte);
      button.dataset.index = String(index);
      button.textContent = sign(byte);
      button.title = describe(byte);
      return button;
    }));
  }

  // Marks the label chosen, or the character blamed, and the labels already placed.
  function mark(palette) {
    for (const [at, button] of [...ui.buildPalette.children].entries()) {
      button.setAttribute("aria-pressed", String(palette[at].pressed));
      button.setAttribute("aria-disabled", String(palette[at].resting));
    }
  }

  return function draw(before, after) {
    const { build, run, mode } = after;
    // Leaving the panel empties it, so a new run has it emptied again only while it shows.
    if (mode !== before.mode || (after.run !== before.run && mode === kMode.build)) {
      ui.buildPalette.replaceChildren();
      ui.buildNoTree.setAttribute("aria-pressed", "false");
      say("", mode === kMode.build && run && !build ? kNotices.nothingToBuild : "");
      // With no tree to build, the help and the buttons for one would tell and do nothing.
      ui.buildHelp.hidden = !build;
      ui.buildActions.hidden = !build;
    }
    if (mode !== kMode.build || !build || build === before.build) return;
    const palette = paletteOf(after);
    if (before.run !== run || before.mode !== kMode.build || before.build?.noTree !== build.noTree) {
      fill(palette, build.noTree);
    }
    mark(palette);
    ui.buildNoTree.setAttribute("aria-pressed", String(build.noTree));
    const { verdict } = build;
    if (verdict === before.build?.verdict) return;  // a live region: said once
    if (!verdict) say("", "");
    else if (verdict.notice) say("", kNotices[verdict.notice]);
    else say(verdict.found.verdict, verdict.words, verdict.found, run.story.failed?.step);
  };
}
