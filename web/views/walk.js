// The walk through the run's steps: the step controls and the player, and the counter.

import {
  counterOf, kInitial, kStepKeys, restingControls, stepsLead, stepToldChanged,
} from "../state.js";
import { playText, stepCounterText } from "../words.js";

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

  function showStep(state) {
    const counter = counterOf(state);
    ui.stepCounter.textContent = stepCounterText(counter.step, counter.told ? counter.count : null);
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

  showPlaying(kInitial);

  return function draw(before, after) {
    if (stepToldChanged(before, after)) showStep(after);
    // A run stops the player, so only a change of playing, or of speed while playing, has
    // the player drawn again.
    if (after.walk.playing !== before.walk.playing ||
        (after.walk.playing && after.speed !== before.speed)) {
      showPlaying(after);
    }
  };
}
