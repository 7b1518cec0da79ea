// Predicting the rebuild: the question before each step of a walk, its answers and the
// judging of one. Pure: no DOM. The right answer is always what the program reported for
// that step; nothing here places a character itself.

import { kOutcome, kPlace } from "./facts.js";
import { pathLetter, visibleAt } from "./steps.js";

// The answers that say a character cannot be placed, one a way that the program refuses.
export const kRefusals = Object.freeze([kOutcome.notFound, kOutcome.outOfOrder, kOutcome.repeated]);

// The answer that names the empty place at `path`: "path:LR", "path:" for the root.
const slotAnswer = (path) => `path:${path}`;

// Every empty place of the tree after step k, where the next character could hang: each
// { answer, path, parent, side }, parent the id of the node that it is under (null for the
// root's place, the only one before step 1) and side "left" or "right". In preorder of the
// nodes, each node's left place before its right.
export function slotsAt(story, k) {
  const visible = visibleAt(story, k);
  return emptyPlaces(story.nodes.filter((node) => visible.has(node.id)));
}

// The empty places of the tree of `nodes`, each { id, parent, side, path }, as slotsAt
// gives them, in the order of `nodes`: the root's alone for no node.
export function emptyPlaces(nodes) {
  if (nodes.length === 0) return [{ answer: slotAnswer(""), path: "", parent: null, side: null }];
  const taken = new Set(nodes.filter((node) => node.parent !== null)
    .map((node) => `${node.parent}:${node.side}`));
  const slots = [];
  for (const node of nodes) {
    for (const side of [kPlace.left, kPlace.right]) {
      if (taken.has(`${node.id}:${side}`)) continue;
      const path = node.path + pathLetter(side);
      slots.push({ answer: slotAnswer(path), path, parent: node.id, side });
    }
  }
  return slots;
}

// The question before step k + 1, or null after the last step: { step, byte, answer },
// step the program's step record and answer the right one: the place of the node that it
// placed, or the way in which it refused the character.
export function questionAt(story, k) {
  if (k >= story.count) return null;
  const step = story.steps[k];
  const answer = step.outcome === kOutcome.placed ? slotAnswer(story.byId.get(step.node).path)
                                           : step.outcome;
  return { step, byte: step.byte, answer };
}

// What answer `chosen` to the question before step k + 1 says, against the program's own
// step: { correct, chosen, expected }, chosen being { kind: "slot", parent, side } for a
// place, { kind: "refusal", outcome } for a refusal, or null for an answer that is neither,
// and expected the same for the right answer.
export function judge(story, k, chosen) {
  const question = questionAt(story, k);
  if (!question) return null;
  const read = (answer) => {
    if (kRefusals.includes(answer)) return { kind: "refusal", outcome: answer };
    const slot = slotsAt(story, k).find((each) => each.answer === answer);
    return slot ? { kind: "slot", parent: slot.parent, side: slot.side, path: slot.path } : null;
  };
  return { correct: chosen === question.answer, chosen: read(chosen), expected: read(question.answer),
           step: question.step };
}

// The score after one more question: `score` is { asked, correct }, the questions asked and
// those answered right at the first try; `firstTryRight` whether this one was.
export function scored(score, firstTryRight) {
  return { asked: score.asked + 1, correct: score.correct + (firstTryRight ? 1 : 0) };
}
