// The steps of a run, as the program reported them: what the picture, the range stack,
// the two strings and the outline show after each step, and a plain narration of it.
// Pure: no DOM, so that node can test it. Nothing here rebuilds a tree: every position,
// range, parent and refusal is the program's own.
"use strict";

const SorvaneSteps = (() => {
  // RebuildPlace and RebuildOutcome, in the order of their values in the program.
  const kPlaces = ["none", "root", "left", "right", "own"];
  const kOutcomes = ["placed", "not-found", "out-of-order", "repeated"];

  // One step as the page's entry sends it (see web/page_main.cpp).
  function decode(fields) {
    let at = 0;
    const next = () => fields[at++];
    const step = { index: next(), byte: next(), position: next(), place: kPlaces[next()],
                   outcome: kOutcomes[next()], node: next(), holder: next() };
    const ranges = { leftStart: next(), leftEnd: next(), rightStart: next(), rightEnd: next() };
    step.holderRanges = step.holder < 0 ? null : ranges;
    const closed = next();
    step.closed = Array.from({ length: closed }, next);
    const entries = next();
    step.stack = Array.from({ length: entries }, () => ({
      id: next(), leftStart: next(), leftEnd: next(), rightStart: next(), rightEnd: next() }));
    return step;
  }

  // The tree that `steps` placed and the refusal that ended them, if any: { steps, nodes,
  // failed, conflict, count }. Each node is { id, byte, column, depth, parent, side, path },
  // its id the index of the step that placed it; failed is { id: "failed", byte, kind,
  // column, depth, step } or null.
  function story(steps) {
    const nodes = [];
    const byId = new Map();
    let failed = null;
    let conflict = null;
    for (const step of steps) {
      const parent = byId.get(step.holder) ?? null;
      if (step.node >= 0) {
        const side = step.place === "root" ? null : step.place;
        const node = { id: step.node, byte: step.byte, column: step.position < 0 ? null : step.position,
                       depth: parent ? parent.depth + 1 : 0, parent: parent ? parent.id : null,
                       side, path: parent ? parent.path + (side === "left" ? "L" : "R") : "" };
        nodes.push(node);
        byId.set(node.id, node);
      }
      if (step.outcome !== "placed") {
        const rootRefused = step.place === "root";
        failed = { id: "failed", byte: step.byte, kind: step.outcome, step: step.index + 1,
                   column: step.position < 0 ? null : step.position,
                   depth: parent ? parent.depth + 1 : (rootRefused ? 1 : 0) };
        if (parent) {
          const taken = nodes.find((node) => node.parent === parent.id && node.side === "right");
          conflict = { holder: parent.id, taken: step.outcome === "out-of-order" ? taken.id : null };
        }
      }
    }
    return { steps, nodes, byId, failed, conflict, count: steps.length };
  }

  const name = (story, id) => SorvaneLabels.sign(story.byId.get(id).byte);
  const range = (start, end) => (start > end ? "empty" : `${start}\u2013${end}`);
  const list = (names) => (names.length < 2 ? names.join("")
                                              : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`);

  // The sentence on the subtrees that step `step` closed, or "".
  function closing(story, step) {
    if (step.closed.length === 0) return "";
    const names = step.closed.slice().reverse().map((id) => name(story, id));
    if (names.length === 1) {
      return `Position ${step.position} lies outside ${names[0]}'s ranges, so ${names[0]}'s ` +
             `subtree is complete and ${names[0]} leaves the stack. `;
    }
    return `Position ${step.position} lies outside the ranges of ${list(names)}, so their ` +
           "subtrees are complete and they leave the stack. ";
  }

  // Where the step's position fell: "inside a's left range 0–2".
  function inside(story, step) {
    const holder = name(story, step.holder);
    const { leftStart, leftEnd, rightStart, rightEnd } = step.holderRanges;
    return step.place === "right" ? `inside ${holder}'s right range ${range(rightStart, rightEnd)}`
                                  : `inside ${holder}'s left range ${range(leftStart, leftEnd)}`;
  }

  // The narration of step k (0 before the first), in a sentence or a few.
  function narrate(story, k) {
    if (story.count === 0) return "Both traversals are empty, so the tree is empty: there is no step.";
    if (k === 0) {
      return "Nothing is placed yet. The rebuild reads the preorder from left to right and hangs " +
             "each character under the nearest open node whose range holds the character's " +
             "position in the inorder.";
    }
    const step = story.steps[k - 1];
    const symbol = SorvaneLabels.sign(step.byte);
    if (step.place === "root") {
      if (step.outcome === "not-found") {
        return `${symbol} is the first character of the preorder, so it becomes the root, but it ` +
               "does not occur in the inorder string. No tree has these two traversals: every " +
               "label of the preorder must be in the inorder too. Check both lines for a typo.";
      }
      const root = step.stack[0];
      return `${symbol} is the first character of the preorder, so it is the root. Its inorder ` +
             `position ${step.position} splits the inorder: its left subtree takes positions ` +
             `${range(root.leftStart, root.leftEnd)}, its right subtree ` +
             `${range(root.rightStart, root.rightEnd)}.`;
    }
    if (step.outcome === "not-found") {
      return `${symbol} does not occur in the inorder string, so it cannot be placed and the ` +
             "rebuild stops. Every label of the preorder must be in the inorder too; check both " +
             "lines for a typo.";
    }
    const holder = name(story, step.holder);
    const before = closing(story, step);
    if (step.outcome === "out-of-order") {
      const taken = name(story, story.conflict.taken);
      return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
             `but ${holder} has its right child ${taken} already. In a preorder a node's whole ` +
             `left subtree comes before its right subtree, so ${symbol} would have to come before ` +
             `${taken}: these are not the traversals of one tree.`;
    }
    if (step.outcome === "repeated") {
      return `${before}${symbol} is at inorder position ${step.position}, which is ${holder}'s own ` +
             `position: the label ${symbol} is used twice, and a label's position is that of its ` +
             "first occurrence in the inorder. Give each node a label of its own.";
    }
    return `${before}${symbol} is at inorder position ${step.position}, ${inside(story, step)}, ` +
           `so ${symbol} becomes ${holder}'s ${step.place} child.`;
  }

  // The range stack after step k, top first: each entry { id, byte, leftStart, leftEnd,
  // rightStart, rightEnd, text }.
  function stackAt(story, k) {
    if (k === 0) return [];
    return story.steps[k - 1].stack.map((entry) => ({
      ...entry, byte: story.byId.get(entry.id).byte,
      text: `${name(story, entry.id)}: left ${range(entry.leftStart, entry.leftEnd)}, ` +
            `right ${range(entry.rightStart, entry.rightEnd)}`,
    }));
  }

  // The ids of the nodes that steps 1..k placed.
  function visibleAt(story, k) {
    return new Set(story.nodes.filter((node) => node.id < k).map((node) => node.id));
  }

  // What the two strings show after step k: the preorder index of the character just
  // handled (-1 for none), the inorder position that it has (-1 for none), and the ranges
  // of the node that it joined, { leftStart, leftEnd, rightStart, rightEnd } or null.
  function viewsAt(story, k) {
    if (k === 0) return { preorder: -1, inorder: -1, ranges: null };
    const step = story.steps[k - 1];
    const own = step.place === "root" && step.stack.length > 0 ? step.stack[0] : null;
    return { preorder: k - 1, inorder: step.position, ranges: step.holderRanges ?? own };
  }

  // The shape after step k as a nested list for a screen reader: each item { id, text,
  // children }, such as "b, left child of a"; a refused character ends the list, with
  // the id "failed".
  function outlineAt(story, k) {
    const visible = visibleAt(story, k);
    const item = (node) => ({
      id: node.id,
      text: node.parent === null
        ? `${SorvaneLabels.sign(node.byte)}, the root`
        : `${SorvaneLabels.sign(node.byte)}, ${node.side} child of ${name(story, node.parent)}`,
      children: story.nodes.filter((child) => child.parent === node.id && visible.has(child.id))
        .sort((a, b) => (a.side === "left" ? -1 : 1) - (b.side === "left" ? -1 : 1)).map(item),
    });
    const items = story.nodes.filter((node) => node.parent === null && visible.has(node.id)).map(item);
    if (story.failed && k >= story.failed.step) {
      items.push({ id: "failed", text: `${SorvaneLabels.sign(story.failed.byte)}, refused: ` +
                         `${story.failed.kind.replace(/-/g, " ")}`, children: [] });
    }
    return items;
  }

  return { decode, story, narrate, stackAt, visibleAt, viewsAt, outlineAt, range };
})();
