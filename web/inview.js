// Drawing a region of the page only while it is in view. A change to a region out of view
// is drawn once the browser is idle, or once the region comes into view if that is sooner,
// so that the frame which shows a run lays out and paints only what it shows; a screen
// reader, or a search of the page, finds the region drawn a moment later.

const kIdleWithin = 50;  // ms within which a waiting drawing runs, idle or not

const idleWork = [];  // what runs once the browser is next idle, in the order asked

function runIdleWork() {
  for (const work of idleWork.splice(0)) work();
}

// Runs `work` once the browser is idle, or at the latest kIdleWithin from now; where the
// browser does not say when it is idle, at that latest. The regions that a change leaves
// waiting share one call.
function whenIdle(work) {
  idleWork.push(work);
  if (idleWork.length > 1) return;
  if (window.requestIdleCallback) window.requestIdleCallback(runIdleWork, { timeout: kIdleWithin });
  else setTimeout(runIdleWork, kIdleWithin);
}

// Wraps `draw`, a view's drawing of `region` from the state before a change and after it,
// so that it draws at once while `region` is in view and else later, from the state that
// it drew last to the latest. `region` carries aria-busy="true" while a drawing waits.
export function drawnInView(region, draw) {
  let drawn = null;    // the state that `draw` drew last; null before the first
  let waiting = null;  // the state to draw once idle or in view; null when none waits
  let inView = true;   // as the observer last said, in view until it first says

  function drawWaiting() {
    if (!waiting) return;
    const next = waiting;
    waiting = null;
    region.removeAttribute("aria-busy");
    draw(drawn, next);
    drawn = next;
  }

  new IntersectionObserver((entries) => {
    inView = entries.at(-1).isIntersecting;
    if (inView) drawWaiting();
  }).observe(region);

  return function drawWhenSeen(before, after) {
    drawn ??= before;
    if (!waiting && !inView) {
      region.setAttribute("aria-busy", "true");
      whenIdle(drawWaiting);
    }
    waiting = after;
    if (inView) drawWaiting();
  };
}
