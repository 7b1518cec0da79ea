// The steps of a run, as the program reported them: what the picture, the range stack,
// the two strings and the outline show after each step. Pure: no DOM. Nothing here
// rebuilds a tree: every position, range, parent and refusal is the program's own.

import {
  kEntryFields, kNoNode, kNoPosition, kOutcome, kOutcomes, kPlace, kPlaces, kStepFields, kStepLists,
} from "./facts.js";

// The letter that a path to a node's child on `side` ("left" or "right") gets.
export const pathLetter = (side) => (side === kPlace.left ? "L" : "R");

// One step as the page's entry sends it, laid out as the facts say. Throws where the
// record holds more or fewer fields than its layout.
export function decode(fields) {
  let at = 0;
  const next = () => {
    if (at >= fields.length) throw new Error(`a step record ends after ${fields.length} fields`);
    return fields[at++];
  };
  // Plain loops: a run of a deep tree decodes thousands of entries.
  const raw = {};
  for (const name of kStepFields) raw[name] = next();
  const lists = {};
  for (const name of kStepLists) {
    const list = new Array(next());
    for (let i = 0; i < list.length; i += 1) {
      const entry = {};
      for (const field of kEntryFields) entry[field] = next();
      list[i] = entry;
    }
    lists[name] = list;
  }
  if (at !== fields.length) {
    throw new Error(`a step record holds ${fields.length} fields, its layout ${at}`);
  }
  const { leftStart, leftEnd, rightStart, rightEnd } = raw;
  return {
    index: raw.index, byte: raw.byte, position: raw.position, place: kPlaces[raw.place],
    outcome: kOutcomes[raw.outcome], node: raw.node, holder: raw.holder, blocker: raw.blocker,
    holderRanges: raw.holder === kNoNode ? null : { leftStart, leftEnd, rightStart, rightEnd },
    closed: lists.closed.map((entry) => entry.id), stack: lists.stack,
  };
}

// The tree that `steps` placed and the refusal that ended them, if any: { steps, nodes,
// byId, failed, conflict, count }. Each node is { id, byte, column, depth, parent, side,
// path }, its id the index of the step that placed it; failed is { id: "failed", byte,
// kind, column, depth, step } or null; conflict is { holder, taken }, the ids of the node
// that a refused character met and of the right child that blocks it (null for a repeat).
export function story(steps) {
  const nodes = [];
  const byId = new Map();
  let failed = null;
  let conflict = null;
  for (const step of steps) {
    const parent = byId.get(step.holder) ?? null;
    if (step.node !== kNoNode) {
      const side = step.place === kPlace.root ? null : step.place;
      const node = { id: step.node, byte: step.byte, column: step.position === kNoPosition ? null : step.position,
                     depth: parent ? parent.depth + 1 : 0, parent: parent ? parent.id : null,
                     side, path: parent ? parent.path + pathLetter(side) : "" };
      nodes.push(node);
      byId.set(node.id, node);
    }
    if (step.outcome !== kOutcome.placed) {
      const rootRefused = step.place === kPlace.root;
      failed = { id: "failed", byte: step.byte, kind: step.outcome, step: step.index + 1,
                 column: step.position === kNoPosition ? null : step.position,
                 depth: parent ? parent.depth + 1 : (rootRefused ? 1 : 0) };
      if (parent) conflict = { holder: parent.id, taken: step.blocker === kNoNode ? null : step.blocker };
    }
  }
  return { steps, nodes, byId, failed, conflict, count: steps.length };
}

// The range stack after step k, top first: each entry { id, byte, leftStart, leftEnd,
// rightStart, rightEnd }.
export function stackAt(story, k) {
  if (k === 0) return [];
  return story.steps[k - 1].stack.map((entry) => ({ ...entry, byte: story.byId.get(entry.id).byte }));
}

// The ids of the nodes that steps 1..k placed.
export function visibleAt(story, k) {
  return new Set(story.nodes.filter((node) => node.id < k).map((node) => node.id));
}

// What the two strings show after step k: the preorder index of the character just
// handled (-1 for none), the inorder position that it has (-1 for none), and the ranges
// of the node that it joined, { leftStart, leftEnd, rightStart, rightEnd } or null.
export function viewsAt(story, k) {
  if (k === 0) return { preorder: -1, inorder: -1, ranges: null };
  const step = story.steps[k - 1];
  const own = step.place === kPlace.root && step.stack.length > 0 ? step.stack[0] : null;
  return { preorder: k - 1, inorder: step.position, ranges: step.holderRanges ?? own };
}

// The tree of `nodes`, each { id, parent, side }, as a nested list: each item { id, node,
// children }, the left child first.
export function outlineOf(nodes) {
  const item = (node) => ({
    id: node.id, node,
    children: nodes.filter((child) => child.parent === node.id)
      .sort((a, b) => (a.side === kPlace.left ? -1 : 1) - (b.side === kPlace.left ? -1 : 1)).map(item),
  });
  return nodes.filter((node) => node.parent === null).map(item);
}

// The shape after step k as outlineOf nests it; a refused character ends the list as
// { id: "failed", failed, children: [] }.
export function outlineAt(story, k) {
  const visible = visibleAt(story, k);
  const items = outlineOf(story.nodes.filter((node) => visible.has(node.id)));
  if (story.failed && k >= story.failed.step) {
    items.push({ id: "failed", failed: story.failed, children: [] });
  }
  return items;
}
