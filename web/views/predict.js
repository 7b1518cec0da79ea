// Predicting: the question before the next step, or the walk's sum after its last, the
// answers that are no place in the picture, the word on the last answer and the score.

import { kMode } from "../links.js";
import { kRefusals } from "../predict.js";
import { questionShown } from "../state.js";
import {
  feedbackText, hintText, kRefusalAnswerNames, questionText, revealText, scoreLineText, scoreText,
} from "../words.js";

// Wires the answers and Reveal of `ui` to `send`; returns the predicting panel's drawing.
export function predictView(ui, send) {
  // An answer a way that the program refuses a character, before Show the answer.
  ui.answers.prepend(...kRefusals.map((outcome) => {
    const button = document.createElement("button");
    button.type = "button";
    button.dataset.answer = outcome;
    button.textContent = kRefusalAnswerNames[outcome];
    return button;
  }));
  ui.answers.addEventListener("click", (event) => {
    const button = event.target.closest("button[data-answer]");
    if (button) send({ type: "answer", value: button.dataset.answer });
  });
  ui.reveal.addEventListener("click", () => send({ type: "reveal" }));

  // Says the word on the last answer; a live region, so it is said once an answer.
  function sayFeedback(feedback, { story, result }) {
    delete ui.feedback.dataset.hint;
    if (!feedback) {
      ui.feedback.textContent = "";
      delete ui.feedback.dataset.correct;
      return;
    }
    const { inorder } = result.read;  // a question was asked, so the program read two strings
    if (feedback.revealed) {
      ui.feedback.dataset.correct = "false";
      ui.feedback.textContent = revealText(story, feedback.revealed, inorder);
    } else {
      ui.feedback.dataset.correct = String(feedback.judged.correct);
      ui.feedback.dataset.hint = String(feedback.hint);
      ui.feedback.textContent = feedback.hint ? hintText(story, feedback.step, feedback.judged)
        : feedbackText(story, feedback.step, feedback.judged, inorder);
    }
  }

  return function draw(before, after) {
    if (after.run !== before.run || after.mode !== before.mode) {
      ui.question.textContent = "";
      ui.feedback.textContent = "";
      delete ui.feedback.dataset.correct;
    }
    const { predict, run } = after;
    if (after.mode !== kMode.predict || !run || !predict) return;
    if (predict === before.predict && run === before.run && after.walk === before.walk) return;
    ui.score.dataset.asked = String(predict.score.asked);
    ui.score.dataset.correct = String(predict.score.correct);
    ui.score.textContent = scoreLineText(predict.score);
    const question = questionShown(after);
    ui.answers.hidden = question === null;
    ui.question.textContent = question
      ? questionText(run.story, after.walk.step, run.result.read.inorder)
      : scoreText(predict.score, after.practice === null);
    if (predict.feedback !== before.predict?.feedback) sayFeedback(predict.feedback, run);
  };
}
