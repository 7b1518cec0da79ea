// The narration of the step shown, which keeps the height of the run's tallest, so that
// nothing below it moves from step to step or from mode to mode.

import { kExitSuccess } from "../facts.js";
import { kMode } from "../links.js";
import { inorderOf } from "../result.js";
import { counterOf, narrationShown, runChanged, stepToldChanged } from "../state.js";
import { kNotices, narrateDone } from "../words.js";

const kHeld = 3;  // the longest narrations of a run, whose height the narration keeps

// The narrations of every step of `run` as the longer of their two tellings reads, under an
// open question, or the one notice of a run without steps.
function narrations({ story, result }) {
  if (result.status !== kExitSuccess) return [kNotices.noStep];
  const inorder = inorderOf(result);
  return Array.from({ length: story.count + 1 }, (_, k) => narrateDone(story, k, inorder));
}

// Returns the drawing of the narration of `ui`.
export function narrationView(ui) {
  // Gives the narration the height of the run's tallest, in the longer telling: the longest
  // few, by their length, stand unseen in the narration's place, which is as tall as the
  // tallest of what it holds at its width. The browser measures them as it lays the page
  // out, and no script waits for a measurement.
  function hold(run) {
    const longest = run ? narrations(run).sort((a, b) => b.length - a.length).slice(0, kHeld) : [];
    const copies = ui.stepMeasure.children;  // kept from run to run, their text changed
    while (copies.length > longest.length) copies[copies.length - 1].remove();
    while (copies.length < longest.length) ui.stepMeasure.append(document.createElement("p"));
    longest.forEach((each, k) => { copies[k].textContent = each; });
  }

  function tell(state) {
    ui.step.dataset.index = String(state.walk.step);
    ui.step.dataset.count = String(counterOf(state).count);
    ui.step.textContent = narrationShown(state);
  }

  return function draw(before, after) {
    if (after.mode !== before.mode) ui.step.hidden = after.mode === kMode.build;  // no steps to tell
    if (stepToldChanged(before, after)) tell(after);
    if (runChanged(before, after)) hold(after.run);
  };
}
