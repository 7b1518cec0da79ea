// When a region out of view is drawn: never before the frame that shows the change, then
// in the browser's idle time, a region at a time while that time lasts, or at once when it
// comes into view. The browser's frames, idle time and observer are played by hand here.

import { test } from "node:test";
import assert from "node:assert/strict";

const frames = [];    // the callbacks asked for the next frame
const idle = [];      // the callbacks asked for the next idle time, each { callback, timeout }
const timers = [];    // the callbacks of setTimeout, each { callback, delay }
const observed = new Map();  // each region's intersection observer's callback
globalThis.requestAnimationFrame = (callback) => frames.push(callback);
globalThis.window = { requestIdleCallback: (callback, { timeout }) => idle.push({ callback, timeout }) };
Object.assign(globalThis, { innerWidth: 1024, innerHeight: 900 });
globalThis.IntersectionObserver = class {
  constructor(callback) { this.callback = callback; }
  observe(region) { observed.set(region, this.callback); }
};
const { drawnInView } = await import("../../inview.js");

// The browser's next frame, and its next idle time with `remaining` ms of it per piece of work.
const frame = () => frames.splice(0).forEach((callback) => callback(0));
function idleTime(...remaining) {
  for (const { callback } of idle.splice(0)) {
    callback({ didTimeout: false, timeRemaining: () => remaining.shift() ?? 0 });
  }
}
const scroll = (region, inView) => observed.get(region)([{ isIntersecting: inView }]);

// The box of a region at the top of the view, and of one just below it.
const kAtTop = { top: 600, bottom: 700, left: 0, right: 1024 };
const kBelow = { top: 900, bottom: 1000, left: 0, right: 1024 };

// A region with the drawings made of it, each [before, after], and its aria-busy; its box
// stands where `box` says, which the test may move.
function region(name, box = kAtTop) {
  const attributes = new Map();
  const made = { name, box, drawings: [], busy: () => attributes.get("aria-busy") ?? null,
                 setAttribute: (key, value) => attributes.set(key, value),
                 removeAttribute: (key) => attributes.delete(key),
                 getBoundingClientRect: () => made.box };
  made.draw = drawnInView(made, (before, after) => made.drawings.push([before, after]));
  return made;
}

test("a region in view is drawn at once, from the state it drew last", () => {
  const stack = region("stack");
  stack.draw("s0", "s1");
  stack.draw("s1", "s2");
  assert.deepEqual(stack.drawings, [["s0", "s1"], ["s1", "s2"]]);
  assert.equal(stack.busy(), null);
  assert.equal(frames.length + idle.length, 0);
});

test("until the observer first says, a region is drawn at once where its box stands in view", () => {
  const [narration, strings] = [region("narration", kAtTop), region("strings", kBelow)];
  narration.draw("s0", "s1");
  strings.draw("s0", "s1");
  assert.deepEqual([narration.drawings, strings.drawings], [[["s0", "s1"]], []]);
  assert.equal(strings.busy(), "true");
  // Once it has said, the observer's word holds, wherever the box is read to stand.
  frame();
  idleTime(10);
  scroll(strings, false);
  strings.box = kAtTop;
  strings.draw("s1", "s2");
  assert.deepEqual(strings.drawings, [["s0", "s1"]]);
  assert.equal(strings.busy(), "true");
  frame();
  idleTime(10);
  assert.deepEqual(strings.drawings, [["s0", "s1"], ["s1", "s2"]]);
});

test("a region out of view waits for the frame that shows the change, then for idle time", () => {
  const strings = region("strings");
  scroll(strings, false);
  strings.draw("s0", "s1");
  strings.draw("s1", "s2");
  assert.equal(strings.busy(), "true");
  assert.equal(idle.length, 0, "no idle time is asked for before the frame");
  frame();
  assert.deepEqual(strings.drawings, []);
  assert.deepEqual(idle.map(({ timeout }) => timeout), [50]);
  idleTime(10);
  assert.deepEqual(strings.drawings, [["s0", "s2"]]);
  assert.equal(strings.busy(), null);
});

test("the regions waiting share the idle time, and what it leaves waits for the next", () => {
  const [stack, outline, picture] = ["stack", "outline", "picture"].map(region);
  for (const each of [stack, outline, picture]) {
    scroll(each, false);
    each.draw("s0", "s1");
  }
  frame();
  assert.equal(idle.length, 1, "one call for the three");
  idleTime(3, 0);  // time for one more region after the first, and then none
  assert.deepEqual([stack, outline, picture].map((each) => each.drawings.length), [1, 1, 0]);
  assert.equal(picture.busy(), "true");
  assert.equal(idle.length, 1);
  idleTime(0);     // at least one region is drawn in each idle time, however short
  assert.deepEqual(picture.drawings, [["s0", "s1"]]);
  assert.equal(idle.length + frames.length, 0);
});

test("once 50 ms have passed since the frame, every region waiting is drawn", () => {
  const [stack, outline] = ["stack", "outline"].map(region);
  for (const each of [stack, outline]) {
    scroll(each, false);
    each.draw("s0", "s1");
  }
  frame();
  idle.splice(0).forEach(({ callback }) => callback({ didTimeout: true, timeRemaining: () => 0 }));
  assert.deepEqual([stack, outline].map((each) => each.drawings.length), [1, 1]);
  assert.equal(idle.length, 0);
});

test("a region that comes into view is drawn then, and not again when idle", () => {
  const outline = region("outline");
  scroll(outline, false);
  outline.draw("s0", "s1");
  scroll(outline, true);
  assert.deepEqual(outline.drawings, [["s0", "s1"]]);
  assert.equal(outline.busy(), null);
  frame();
  idleTime(10);
  assert.deepEqual(outline.drawings, [["s0", "s1"]]);
});

test("where the browser does not say when it is idle, the drawing runs 50 ms after the frame", () => {
  const { requestIdleCallback } = window;
  delete window.requestIdleCallback;
  globalThis.setTimeout = (callback, delay) => timers.push({ callback, delay });
  const [stack, outline] = ["stack", "outline"].map(region);
  for (const each of [stack, outline]) {
    scroll(each, false);
    each.draw("s0", "s1");
  }
  assert.equal(timers.length, 0);
  frame();
  assert.deepEqual(timers.map(({ delay }) => delay), [50]);
  timers.splice(0).forEach(({ callback }) => callback());
  assert.deepEqual([stack, outline].map((each) => each.drawings.length), [1, 1]);
  window.requestIdleCallback = requestIdleCallback;
});
