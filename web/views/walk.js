// The walk through the run's steps: the step controls and the player, the counter, and
// the narration of the step shown, which keeps the height of the run's tallest.

import { kExitSuccess } from "../facts.js";
import { kMode } from "../links.js";
import { inorderOf } from "../result.js";
import {
  counterOf, kInitial, kStepKeys, narrationShown, restingControls, stepsLead,
} from "../state.js";
import { kNotices, narrateDone, playText, stepCounterText } from "../words.js";

const kHeld = 3;  // the longest narrations of a run, whose height the narration keeps

// The narrations of every step of `run` as the longer of their two tellings reads, under an
// open question, or the one notice of a run without steps.
function narrations({ story, result }) {
  if (result.status !== kExitSuccess) return [kNotices.noStep];
  const inorder = inorderOf(result);
  return Array.from({ length: story.count + 1 }, (_, k) => narrateDone(story, k, inorder));
}

// Wires the step controls of `ui` to `send`, which `read` tells whether they lead; returns
// the walk's drawing.
export function walkView(ui, send, read) {
  const controls = [[ui.stepFirst, "first"], [ui.stepPrev, "back"], [ui.stepNext, "next"],
                    [ui.stepLast, "last"], [ui.stepPlay, "play"]];
  const reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");
  let player = null;  // the timer that sends the player's ticks, or null

  for (const [button, to] of controls.slice(0, 4)) {
    button.addEventListener("click", () => send({ type: "go", to }));
  }
  // Less motion asked for makes the player a step a press.
  ui.stepPlay.addEventListener("click", () => send({ type: "play", reduced: reducedMotion.matches }));
  ui.stepSpeed.value = String(kInitial.speed);
  ui.stepSpeed.addEventListener("input", () => send({ type: "speed",
                                                      perSecond: Number(ui.stepSpeed.value) }));
  ui.stepControls.addEventListener("keydown", (event) => {
    if (!(event.target instanceof HTMLButtonElement)) return;
    if (!stepsLead(read()) || !(event.key in kStepKeys)) return;
    event.preventDefault();
    send({ type: "go", to: kStepKeys[event.key] });
  });
  ui.skip.addEventListener("click", (event) => {
    event.preventDefault();
    ui.stepFirst.focus();
  });

  // Gives the narration the height of the run's tallest, in the longer telling, so that
  // nothing below it moves from step to step or from mode to mode: the longest few, by
  // their length, stand unseen in the narration's place, which is as tall as the tallest
  // of what it holds at its width. The browser measures them as it lays the page out, and
  // no script waits for a measurement.
  function reserve(run) {
    const longest = run ? narrations(run).sort((a, b) => b.length - a.length).slice(0, kHeld) : [];
    ui.stepMeasure.replaceChildren(...longest.map((each) => {
      const copy = document.createElement("p");
      copy.textContent = each;
      return copy;
    }));
  }

  function showStep(state) {
    const counter = counterOf(state);
    ui.step.dataset.index = String(state.walk.step);
    ui.step.dataset.count = String(counter.count);
    ui.stepCounter.textContent = stepCounterText(counter.step, counter.told ? counter.count : null);
    ui.step.textContent = narrationShown(state);
    const resting = restingControls(state);
    // A control at rest leaves the tab order, but can still hold the focus and take the keys;
    // a step changes few of them.
    for (const [button, control] of controls) {
      if (button.getAttribute("aria-disabled") === String(resting[control])) continue;
      button.setAttribute("aria-disabled", String(resting[control]));
      button.tabIndex = resting[control] ? -1 : 0;
    }
  }

  function showPlaying({ walk, speed }) {
    if (player !== null) clearInterval(player);
    player = null;
    ui.stepPlay.setAttribute("aria-pressed", String(walk.playing));
    ui.stepPlay.textContent = playText(walk.playing);
    if (walk.playing) player = setInterval(() => send({ type: "tick" }), 1000 / speed);
  }

  return function draw(before, after) {
    const newRun = after.run !== before.run || after.refusal !== before.refusal;
    if (after.mode !== before.mode) ui.step.hidden = after.mode === kMode.build;  // no steps to tell
    if (newRun || after.mode !== before.mode || after.walk.step !== before.walk.step ||
        after.walk.from !== before.walk.from || after.walk.to !== before.walk.to ||
        after.predict !== before.predict) {
      showStep(after);
    }
    if (newRun) reserve(after.run);
    if (newRun || after.walk.playing !== before.walk.playing ||
        (after.walk.playing && after.speed !== before.speed)) {
      showPlaying(after);
    }
  };
}
