// The console: what the program wrote, both streams in the order written or each alone,
// one tab at a time.

import { text } from "../labels.js";
import { runChanged } from "../state.js";

// Wires the console's tabs of `ui`; returns its drawing.
export function consoleView(ui) {
  const tabs = () => [...ui.streams.querySelectorAll("[role=tab]")];

  // Shows the stream of `tab`: both, standard output or standard error.
  function select(tab) {
    for (const each of tabs()) {
      const selected = each === tab;
      each.setAttribute("aria-selected", String(selected));
      each.tabIndex = selected ? 0 : -1;
      document.getElementById(each.getAttribute("aria-controls")).hidden = !selected;
    }
  }

  ui.streams.addEventListener("click", (event) => {
    const tab = event.target.closest("[role=tab]");
    if (tab) select(tab);
  });
  // The arrow keys go round the tabs, Home and End to the first and the last.
  ui.streams.addEventListener("keydown", (event) => {
    const all = tabs();
    const at = all.indexOf(event.target);
    const moves = { ArrowLeft: at - 1, ArrowRight: at + 1, Home: 0, End: all.length - 1 };
    if (at < 0 || !(event.key in moves)) return;
    event.preventDefault();
    const next = all[(moves[event.key] + all.length) % all.length];
    select(next);
    next.focus();
  });

  return function draw(before, after) {
    if (!runChanged(before, after)) return;
    const result = after.run?.result;
    ui.stdout.textContent = result ? text(result.out) : "";
    ui.stderr.textContent = result ? text(result.err) : "";
    ui.console.textContent = result ? text(result.merged) : "";
  };
}
