// The outline: the tree that the picture shows as a list that a screen reader walks (the
// ARIA tree pattern), each item at its depth, with the items that the reader collapsed
// folded away.

import { kMode } from "../links.js";
import { visibleShown } from "../state.js";
import { outlineAt, outlineOf } from "../steps.js";
import { outlineText } from "../words.js";

// The outline of `items` (as outlineOf gives them) of `story`: each item with its node's
// id and its parent's, in preorder and indented by its depth, at its level among its
// siblings. The list needs no nesting, which a deep tree would make slow to lay out.
function listOf(items, story) {
  const list = document.createElement("ul");
  list.setAttribute("role", "tree");
  list.setAttribute("aria-labelledby", "outline-heading");
  const add = (item, depth, parent, position, siblings) => {
    const entry = document.createElement("li");
    entry.dataset.id = String(item.id);
    entry.dataset.parent = parent;
    entry.setAttribute("role", "treeitem");
    entry.setAttribute("aria-level", String(depth + 1));
    entry.setAttribute("aria-posinset", String(position + 1));
    entry.setAttribute("aria-setsize", String(siblings));
    entry.tabIndex = -1;
    entry.style.setProperty("--depth", String(depth));
    entry.textContent = outlineText(story, item);
    list.appendChild(entry);
    item.children.forEach((child, index) =>
      add(child, depth + 1, String(item.id), index, item.children.length));
  };
  items.forEach((item, index) => add(item, 0, "", index, items.length));
  return list;
}

// Shows the items of `list` of the nodes in `visible`, and of the refused character where
// `refused`, but none under an item of `collapsed`; an item with items shown under it, or
// collapsed ones, says whether it is expanded. One item, the focused one where it is
// shown, takes Tab.
function showItems(list, visible, refused, collapsed) {
  const parents = new Set();      // the items with an item shown under them
  const hiddenBelow = new Set();  // the items that a collapsed item hides
  const items = [...list.children];
  for (const item of items) {
    const { id, parent } = item.dataset;
    const placed = id === "failed" ? refused : visible.has(Number(id));
    const underCollapsed = parent !== "" && (collapsed.includes(parent) || hiddenBelow.has(parent));
    if (underCollapsed) hiddenBelow.add(id);
    const hidden = !placed || underCollapsed;
    if (item.hidden !== hidden) item.hidden = hidden;  // a step shows or hides a few
    if (placed && parent !== "") parents.add(parent);
  }
  const takesTab = items.find((item) => !item.hidden && item.tabIndex === 0) ??
                   items.find((item) => !item.hidden);
  for (const item of items) {
    const expanded = parents.has(item.dataset.id) ? String(!collapsed.includes(item.dataset.id)) : null;
    if (item.getAttribute("aria-expanded") !== expanded) {
      if (expanded === null) item.removeAttribute("aria-expanded");
      else item.setAttribute("aria-expanded", expanded);
    }
    const tabIndex = item === takesTab ? 0 : -1;
    if (item.tabIndex !== tabIndex) item.tabIndex = tabIndex;
  }
}

// Wires the outline of `ui` to `send`; returns its drawing.
export function outlineView(ui, send) {
  let runList = null;  // the outline of the run shown, whose items each step hides or shows

  // Moves through the outline by keyboard: up and down the items shown, Home and End,
  // right to expand an item or enter it, left to collapse it or go to its parent.
  ui.outline.addEventListener("keydown", (event) => {
    const item = event.target.closest("li[role=treeitem]");
    if (!item) return;
    const items = [...ui.outline.querySelectorAll("li")].filter((each) => !each.hidden);
    const at = items.indexOf(item);
    const expanded = item.getAttribute("aria-expanded");
    const { id } = item.dataset;
    let next = null;
    if (event.key === "ArrowDown") next = items[at + 1];
    else if (event.key === "ArrowUp") next = items[at - 1];
    else if (event.key === "Home") next = items[0];
    else if (event.key === "End") next = items.at(-1);
    else if (event.key === "ArrowRight" && expanded === "false") send({ type: "expand", id });
    else if (event.key === "ArrowRight") next = expanded === "true" ? items[at + 1] : null;
    else if (event.key === "ArrowLeft" && expanded === "true") send({ type: "collapse", id });
    else if (event.key === "ArrowLeft") {
      next = items.find((each) => each.dataset.id === item.dataset.parent);
    } else {
      return;
    }
    event.preventDefault();
    if (!next) return;
    item.tabIndex = -1;
    next.tabIndex = 0;
    next.focus();
  });

  return function draw(before, after) {
    if (after.run !== before.run) {
      runList = after.run ? listOf(outlineAt(after.run.story, after.run.story.count), after.run.story)
                          : null;
      ui.outline.replaceChildren();
    }
    if (!after.run) return;
    const changed = after.run !== before.run || after.mode !== before.mode ||
                    after.walk.step !== before.walk.step || after.build !== before.build ||
                    after.collapsed !== before.collapsed;
    if (!changed) return;
    if (after.mode === kMode.build && after.build) {
      const nodes = after.build.picture?.nodes ?? [];
      const byId = new Map(nodes.map((node) => [node.id, node]));
      ui.outline.replaceChildren(listOf(outlineOf(nodes), { byId }));
      showItems(ui.outline.firstChild, new Set(byId.keys()), false, after.collapsed);
      return;
    }
    if (ui.outline.firstChild !== runList) ui.outline.replaceChildren(runList);
    const { story } = after.run;
    showItems(runList, visibleShown(after), Boolean(story.failed) && after.walk.step >= story.failed.step,
              after.collapsed);
  };
}
