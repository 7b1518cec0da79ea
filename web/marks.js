// The marks that a page leaves on the browser's timeline for whoever measures it: each run
// as it is drawn, and the end of the frame that shows the first one, which is when a reader
// first sees a result.

// Marks the run just drawn; the first, `first`, is marked again once its frame is painted:
// in the task after the frame's style, layout and paint.
export function markRun(first) {
  performance.mark("sorvane-run");
  if (first) requestAnimationFrame(() => setTimeout(() => performance.mark("sorvane-first-run-shown")));
}
