// The marks that a page leaves on the browser's timeline for whoever measures it: each run
// as it is drawn, and the end of the frame that shows the first one, which is when a reader
// first sees a result.

// Marks the run just drawn and, where it is the page's first (`first`), marks it again in
// the task after the style, layout and paint of the frame that shows it.
export function markRun(first) {
  performance.mark("sorvane-run");
  if (first) requestAnimationFrame(() => setTimeout(() => performance.mark("sorvane-first-run-shown")));
}
