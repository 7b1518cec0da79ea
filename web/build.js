// Building a tree by hand: the student's tree as it grows, and the verdict on it. Pure: no
// DOM. The tree's traversals are the program's own (ordersOf in run.js), handed in here;
// nothing here walks a tree, and what a pair should give is what the program's run gave.

import { emptyPlaces } from "./predict.js";

// A tree being built: its nodes in the order placed, each { id, byte, from, parent, side,
// path }, from the index of the inorder character that it was made of, parent the id of
// its parent or null. Ids are the nodes' indices, so a parent always comes before its
// children.
export const kEmptyBuild = Object.freeze({ nodes: Object.freeze([]) });

// The empty places of `built`, as emptyPlaces gives them.
export const placesOf = (built) => emptyPlaces(built.nodes);

// `built` with the inorder character at index `from`, byte `byte`, placed at the empty
// place `path`; unchanged where the place is not empty or the character is used.
export function place(built, { from, byte }, path) {
  const slot = placesOf(built).find((each) => each.path === path);
  if (!slot || built.nodes.some((node) => node.from === from)) return built;
  const node = { id: built.nodes.length, byte, from, parent: slot.parent, side: slot.side, path };
  return { nodes: [...built.nodes, node] };
}

// `built` without the node at `path` and the subtree below it, ids renumbered in order.
export function takeBack(built, path) {
  const kept = built.nodes.filter((node) => !node.path.startsWith(path));
  const ids = new Map(kept.map((node, index) => [node.id, index]));
  return { nodes: kept.map((node) => ({ ...node, id: ids.get(node.id),
                                        parent: node.parent === null ? null : ids.get(node.parent) })) };
}

// The shape of nodes as ordersOf takes it: each { parent, side }, parents first.
export function shapeOf(nodes) {
  return nodes.map(({ parent, side }) => ({ parent, side }));
}

// The bytes of `nodes` in an order that ordersOf gave, as the nodes' indices.
export const labelsIn = (nodes, order) => Uint8Array.from(order, (index) => nodes[index].byte);

// The first index at which the byte strings `a` and `b` differ, or -1 where they agree.
function firstDifference(a, b) {
  const length = Math.max(a.length, b.length);
  for (let at = 0; at < length; at += 1) if (a[at] !== b[at]) return at;
  return -1;
}

const reversed = (bytes) => Uint8Array.from(bytes).reverse();
const same = (a, b) => firstDifference(a, b) < 0;

// The verdict on a build, of:
//   pair     the two strings as the run read them, { preorder, inorder } as bytes
//   failed   the character that the run refused, { byte } (story.failed), or null
//   built    the student's tree, as place and takeBack make it
//   orders   the traversals of the student's tree, as ordersOf gave them
//   right    the postorder and the level order of the run's own tree, { postorder,
//            levelOrder } as bytes, for a pair of one tree, or null
//   claim    null for a tree, or { byte } where the student says that the pair is not one
//            tree and names the character at fault
// Returns { verdict, firstDifference, departs, misconception }: verdict one of correct,
// differs, incomplete, no-tree-fits (a whole tree built on a pair of no tree),
// wrongly-refused, rightly-refused and refused-other; for differs the index at which the
// student's preorder departs from the given one, or where the two preorders agree, the
// inorder; `departs` names which ("preorder" or "inorder") and the misconception (mirror,
// level-order, postorder or none). A misconception is named only where it explains the
// preorder that differs: the student's tree fits it and the right tree does not.
export function verdictOf({ pair, failed, built, orders, right, claim }) {
  const none = { firstDifference: -1, departs: null, misconception: null };
  if (claim) {
    if (!failed) return { verdict: "wrongly-refused", ...none };
    return { verdict: claim.byte === failed.byte ? "rightly-refused" : "refused-other", ...none };
  }
  if (built.nodes.length < pair.inorder.length) return { verdict: "incomplete", ...none };
  if (failed) return { verdict: "no-tree-fits", ...none };
  const preorder = labelsIn(built.nodes, orders.preorder);
  const inorder = labelsIn(built.nodes, orders.inorder);
  const atPreorder = firstDifference(preorder, pair.preorder);
  const atInorder = firstDifference(inorder, pair.inorder);
  if (atPreorder < 0 && atInorder < 0) return { verdict: "correct", ...none };
  const departs = atPreorder >= 0 ? "preorder" : "inorder";
  const found = { verdict: "differs", firstDifference: atPreorder >= 0 ? atPreorder : atInorder,
                  departs, misconception: "none" };
  if (departs === "inorder") return found;
  // The mirror image of a tree has its inorder reversed, and its preorder is its postorder
  // reversed; a tree read level by level, or as a postorder, has that order given as the
  // preorder, where the right tree has not (its postorder never has: it ends with the root
  // that its preorder starts with, and a pair of one tree repeats no label).
  const postorder = labelsIn(built.nodes, orders.postorder);
  const levelOrder = labelsIn(built.nodes, orders.levelOrder);
  if (same(inorder, reversed(pair.inorder)) && same(preorder, reversed(right.postorder))) {
    found.misconception = "mirror";
  } else if (same(levelOrder, pair.preorder) && !same(right.levelOrder, pair.preorder)) {
    found.misconception = "level-order";
  } else if (same(postorder, pair.preorder)) {
    found.misconception = "postorder";
  }
  return found;
}
