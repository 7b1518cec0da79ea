// The modes: watching the rebuild, predicting each step, or building the tree oneself;
// the pressed button, the body's data-mode, and the panel of the mode shown.

import { kMode, kModes } from "../links.js";

// Wires the mode buttons of `ui` (mode-watch, mode-predict, mode-build) to `send`;
// returns its drawing.
export function modesView(ui, send) {
  const buttons = kModes.map((mode) => [document.getElementById(`mode-${mode}`), mode]);
  const panels = { [kMode.predict]: ui.predict, [kMode.build]: ui.build };
  for (const [button, mode] of buttons) {
    button.addEventListener("click", () => {
      send({ type: "mode", mode });
      // The mode's panel comes into view, with the picture's places below it.
      panels[mode]?.scrollIntoView({ block: "start" });
    });
  }
  return function draw(before, after) {
    if (after.mode === before.mode) return;
    for (const [button, mode] of buttons) {
      button.setAttribute("aria-pressed", String(after.mode === mode));
    }
    document.body.dataset.mode = after.mode;
    ui.predict.hidden = after.mode !== kMode.predict;
    ui.build.hidden = after.mode !== kMode.build;
  };
}
