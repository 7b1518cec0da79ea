// Drawing a region of the page only while it is in view. A change to a region out of view
// is drawn in the browser's idle time after the frame that shows the change, or once the
// region comes into view if that is sooner, so that the frame which shows a run lays out
// and paints only what it shows; a screen reader, or a search of the page, finds the
// region drawn a moment later.

const kIdleWithin = 50;  // ms after the next frame within which a waiting drawing runs,
                         // idle or not

const idleWork = [];  // what runs once the browser is next idle, in the order asked

// Asks for the browser's next idle time, or where it does not say when it is idle, for
// kIdleWithin from now.
function askForIdleTime() {
  if (window.requestIdleCallback) window.requestIdleCallback(runIdleWork, { timeout: kIdleWithin });
  else setTimeout(() => runIdleWork({ didTimeout: true }), kIdleWithin);
}

// Runs the waiting work while the idle time of `deadline` lasts, at least one piece of it,
// all of it once kIdleWithin has passed; the rest waits for the next idle time.
function runIdleWork(deadline) {
  do idleWork.shift()();
  while (idleWork.length > 0 && (deadline.didTimeout || deadline.timeRemaining() > 0));
  if (idleWork.length > 0) askForIdleTime();
}

// Runs `work` once the browser is idle after the next frame, or at the latest kIdleWithin
// after that frame. The frame that shows a change is then never held back by the drawing
// that the change left waiting, nor made to lay it out. The regions that a change leaves
// waiting share one call.
function whenIdle(work) {
  idleWork.push(work);
  if (idleWork.length === 1) requestAnimationFrame(askForIdleTime);
}

// Whether `region`'s box stands in the view now, as far as the page has been laid out; a
// region not shown has no box in it.
function standsInView(region) {
  const box = region.getBoundingClientRect();
  return box.bottom > 0 && box.top < innerHeight && box.right > 0 && box.left < innerWidth;
}

// Wraps `draw`, a view's drawing of `region` from the state before a change and after it,
// so that it draws at once while `region` is in view and else later, from the state that
// it drew last to the latest. `region` carries aria-busy="true" while a drawing waits.
export function drawnInView(region, draw) {
  let drawn = null;    // the state that `draw` drew last; null before the first
  let waiting = null;  // the state to draw once idle or in view; null when none waits
  let inView = null;   // as the observer last said; null until it first says, which it
                       // does only after the page's first frame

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
    // Until the observer says, where the region stands now: the page's first run leaves
    // what it shows below the view waiting, as every later run does.
    const seen = inView ?? standsInView(region);
    if (!waiting && !seen) {
      region.setAttribute("aria-busy", "true");
      whenIdle(drawWaiting);
    }
    waiting = after;
    if (seen) drawWaiting();
  };
}
