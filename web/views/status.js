// The status: the outcome of the run shown or the refusal of its input, with what to do
// next in the mode shown, the exit status, and what the program made of the input. While
// the outcome would give the answers away, the body carries data-withheld, and the page's
// style keeps Why not? and the console out of sight with it.

import { markRun } from "../marks.js";
import { inputNotes, kRefusedInput } from "../result.js";
import { outcomeTold } from "../state.js";
import { exitText, inputNoteText, outcomeText, refusalText, withheldText } from "../words.js";

// Draws the status into `ui`; drawn after every other region, since a new run counts last,
// so that a reader that waits for data-run sees the whole result.
export function statusView(ui) {
  return function draw(before, after) {
    if (after.run !== before.run) {
      const result = after.run?.result;
      ui.inputNote.textContent = result ? inputNoteText(inputNotes(result.read, result.file)) : "";
    }
    const told = outcomeTold(after);
    if (after.finished === before.finished && after.mode === before.mode &&
        told === outcomeTold(before)) {
      return;
    }
    document.body.toggleAttribute("data-withheld", !told);
    if (after.refusal) {
      ui.status.textContent = refusalText(after.refusal);
      ui.exitStatus.textContent = "";
      ui.status.dataset.code = "";
      ui.status.dataset.outcome = kRefusedInput;
    } else if (after.run) {
      const { result, outcome } = after.run;
      ui.status.textContent = told ? outcomeText(outcome, after.mode) : withheldText(after.mode);
      ui.exitStatus.textContent = exitText(result.status);
      ui.status.dataset.code = String(result.status);
      ui.status.dataset.outcome = outcome.outcome;
    }
    if (after.finished === before.finished) return;
    ui.status.dataset.run = String(after.finished);  // last: the whole result is shown
    markRun(after.finished === 1);
  };
}
