// A practice: where the student is, the score so far, what the platform refused, the
// button that moves on, and at the end the sum, an exercise an item, each with a link to
// its pair; the body's data-practice, which keeps the rest of the page to the exercise.

import { encode } from "../labels.js";
import { encodeBytes, fragmentFor } from "../links.js";
import { kPracticeStatus } from "../practice.js";
import { practiceSummary } from "../state.js";
import {
  kPracticeSent, practiceItemText, practiceNextText, practiceScoreText, practiceTroubleText,
  practiceWhereText,
} from "../words.js";

// One exercise of the sum: how it went, and a link that opens its pair in its mode.
function sumItem(exercise, index, items) {
  const item = document.createElement("li");
  const link = document.createElement("a");
  const [preorder, inorder] = [encode(exercise.preorder).bytes, encode(exercise.inorder).bytes];
  link.href = `#${fragmentFor(preorder, inorder, null, exercise.mode)}`;
  link.target = "_blank";
  link.rel = "noopener";
  link.textContent = `${exercise.preorder} / ${exercise.inorder}`;
  item.append(`${practiceItemText(exercise, index, items)} `, link);
  return item;
}

// Wires Next exercise and Start again of `ui` to `send`; returns the practice's drawing.
export function practiceView(ui, send) {
  ui.practiceNext.addEventListener("click", () => send({ type: "practice-next" }));
  ui.practiceAgain.addEventListener("click", () => send({ type: "practice-again" }));

  return function draw(before, { practice }) {
    if (practice === before.practice) return;
    ui.practice.hidden = practice === null;
    if (!practice) {
      delete document.body.dataset.practice;
      return;
    }
    const count = practice.exercises.length;
    const summing = practice.at >= count;
    const done = summing || practice.done[practice.at];
    document.body.dataset.practice = summing ? "sum" : done ? "done" : "exercise";
    const summary = practiceSummary(practice);
    const { dataset } = ui.practice;
    const exercise = practice.exercises[Math.min(practice.at, count - 1)];
    Object.assign(dataset, {
      exercise: String(Math.min(practice.at + 1, count)), count: String(count),
      pre: encodeBytes(encode(exercise.preorder).bytes), ino: encodeBytes(encode(exercise.inorder).bytes),
      asked: String(summary.asked), correct: String(summary.correct), status: summary.status,
    });
    ui.practiceWhere.textContent = practiceWhereText(practice);
    const ended = summary.status === kPracticeStatus.passed || summary.status === kPracticeStatus.failed;
    ui.practiceScore.textContent = practiceScoreText(summary, practice.learner) +
      (ended && practice.platform && !practice.trouble ? ` ${kPracticeSent}` : "");
    ui.practiceTrouble.hidden = practice.trouble === null;
    ui.practiceTrouble.textContent = practice.trouble ? practiceTroubleText(practice.trouble) : "";
    // Next exercise hides at the sum: the focus that it had goes to what the sum says.
    const leaving = summing && document.activeElement === ui.practiceNext;
    ui.practiceNext.hidden = summing;
    if (leaving) ui.practiceWhere.focus();
    ui.practiceNext.disabled = !done || !practice.opened;
    ui.practiceNext.textContent = practiceNextText(practice);
    // A platform ends its session with the practice; a new attempt starts from the course.
    // Before the first item there is nothing to start again.
    ui.practiceAgain.hidden = (ended && practice.platform !== null) ||
                              (practice.at === 0 && summary.asked === 0);
    ui.practiceSum.hidden = !summing;
    if (summing && before.practice?.at !== practice.at) {
      ui.practiceSum.replaceChildren(...practice.exercises.map(
        (each, index) => sumItem(each, index, practice.answers[index])));
    }
  };
}
