// Sorvane's page in a real browser engine (see engines.mjs), opened from disk as a user
// opens the downloaded file.
//
//   SORVANE_ENGINE=chromium SORVANE_PAGE=build/web/sorvane.html \
//   SORVANE_MINIMAL_PAGE=build/web/minimal.html SORVANE_CONSOLE=build/web/sorvane.js \
//   SORVANE_SCREENSHOTS=build/web/screenshots node --test web/test/page/
//
// Every case fails on any error that the page throws or logs and on any request that
// leaves the file, and leaves a screenshot in SORVANE_SCREENSHOTS. Chosen files are
// compared with what the console build, run under node, writes for the same bytes.

import { after, before } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import crypto from "node:crypto";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { startEngine, testIn } from "./engines.mjs";

const pagePath = path.resolve(process.env.SORVANE_PAGE ?? "build/web/sorvane.html");
const pageUrl = pathToFileURL(pagePath).href;
const minimalUrl = pathToFileURL(path.resolve(process.env.SORVANE_MINIMAL_PAGE ??
                                              "build/web/minimal.html")).href;
const consolePath = path.resolve(process.env.SORVANE_CONSOLE ?? "build/web/sorvane.js");
const screenshots = path.resolve(process.env.SORVANE_SCREENSHOTS ?? "build/web/screenshots");

const RULE = "=+".repeat(30);
const BANNER = `\n${RULE}\n       Sorvane || Kelmira\n` +
  `Sorvane Developers | 0000000 | developers@sorvane.invalid\n${RULE}\n`;
const SAMPLE_OUT = `${BANNER}\nINPUT 1 (Preorder): abdecf\nINPUT 1 (Inorder): dbeafc` +
  "\n\nReconstructed Tree: \n[ a ]\n--|---[ b ]\n--|-----|---[ d ]\n--|-----|---[ e ]" +
  "\n--|---[ c ]\n--|-----|---[ f ]\n";
const SAMPLE_NODES = [["a", ""], ["b", "L"], ["d", "LL"], ["e", "LR"], ["c", "R"], ["f", "RL"]];
const PARTIAL = "\n\nERROR! Invalid Input: Could not reconstruct tree due to traversal mismatch." +
  "\nHere is the PARTIALLY reconstructed tree:";
const notFound = (c) => `\nInvalid Input\nPreorder and Inorder Mismatch. '${c}' not found in Inorder String.`;

// The worked example's steps as the program takes them: the character, its inorder
// position, the range stack afterwards (top first, [symbol, ls, le, rs, re]) and the
// ranges of the node that it joined, as the reconstruction's own unit tests state them.
const WORKED_STEPS = [
  { symbol: "a", position: 3, stack: [["a", 0, 2, 4, 5]], ranges: [0, 2, 4, 5] },
  { symbol: "b", position: 1, stack: [["b", 0, 0, 2, 2], ["a", 0, 2, 4, 5]], ranges: [0, 2, 4, 5] },
  { symbol: "d", position: 0, stack: [["d", 0, -1, 1, 0], ["b", 0, 0, 2, 2], ["a", 0, 2, 4, 5]],
    ranges: [0, 0, 2, 2] },
  { symbol: "e", position: 2, stack: [["e", 2, 1, 3, 2], ["b", 0, 0, 2, 2], ["a", 0, 2, 4, 5]],
    ranges: [0, 0, 2, 2] },
  { symbol: "c", position: 5, stack: [["c", 4, 4, 6, 5], ["a", 0, 2, 4, 5]], ranges: [0, 2, 4, 5] },
  { symbol: "f", position: 4, stack: [["f", 4, 3, 5, 4], ["c", 4, 4, 6, 5], ["a", 0, 2, 4, 5]],
    ranges: [4, 4, 6, 5] },
];

// A right chain of 99 distinct labels, as the console's own cases have it: printable bytes
// that no case folding touches, then bytes from 128 up.
const CHAIN = Buffer.from([
  ...Array.from({ length: 0x7f - 0x21 }, (_, i) => 0x21 + i).filter((c) => c < 0x41 || c > 0x5a),
  ...Array.from({ length: 128 }, (_, i) => 0x80 + i),
].slice(0, 99));

// The preorder of the balanced tree over labels[low..high] whose roots are the midpoints.
function balancedPreorder(labels, low = 0, high = labels.length - 1) {
  if (low > high) return Buffer.alloc(0);
  const middle = Math.floor((low + high) / 2);
  return Buffer.concat([labels.subarray(middle, middle + 1), balancedPreorder(labels, low, middle - 1),
                        balancedPreorder(labels, middle + 1, high)]);
}

// Trees of 99 nodes, the most that tree.txt holds: both strings fill the first line, 99
// bytes each, since a line of 99 bytes cannot also hold its line end.
const CHAIN_FILE = Buffer.concat([CHAIN, CHAIN, Buffer.from("\nnever read\n")]);
const BALANCED_FILE = Buffer.concat([balancedPreorder(CHAIN), CHAIN, Buffer.from("\n")]);

let engine;
const test = testIn(() => engine);
before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  engine = await startEngine();
});
after(async () => { await engine?.close(); });

// Opens the page (at `url`, the page itself by default) and waits for the run that it
// starts at load.
async function openPage(options = {}, url = pageUrl) {
  const page = await engine.newPage(options);
  await page.goto(url);
  await waitForRun(page, 1);
  return page;
}

// Saves the screenshot of a case and requires that the page had no problem.
async function finish(page, name) {
  await page.screenshot(path.join(screenshots, `${name}.png`));
  const problems = await page.problems();
  await page.close();
  assert.deepEqual(problems, []);
}

function waitForRun(page, run) {
  return page.waitFor((n) => document.querySelector("#status").dataset.run === String(n), run);
}

const runNumber = async (page) => Number(await page.evaluate(() => document.querySelector("#status").dataset.run));

// What the page shows: the streams as bytes, the status, the step and its views.
async function shown(page) {
  await page.settled();
  const result = await page.evaluate(() => {
    const status = document.querySelector("#status");
    const step = document.querySelector("#step");
    const svgs = document.querySelectorAll("#picture svg");
    const marks = (view) => [...document.querySelectorAll(`${view} span`)]
      .map((span) => [span.dataset.index, span.className]);
    return {
      out: document.querySelector("#stdout").textContent,
      err: document.querySelector("#stderr").textContent,
      console: document.querySelector("#console").textContent,
      code: status.dataset.code, outcome: status.dataset.outcome, run: status.dataset.run,
      statusText: status.textContent,
      exitStatus: document.querySelector("#exit-status").textContent,
      counter: document.querySelector("#step-counter").textContent,
      index: Number(step.dataset.index), count: Number(step.dataset.count), narration: step.textContent,
      svgs: svgs.length,
      title: svgs[0]?.querySelector(":scope > title")?.textContent ?? null,
      nodes: [...document.querySelectorAll("#picture g.node")]
        .map((node) => [String.fromCharCode(Number(node.dataset.byte)), node.dataset.path]),
      current: [...document.querySelectorAll("#picture g.node.current")]
        .map((node) => String.fromCharCode(Number(node.dataset.byte))),
      edges: [...document.querySelectorAll("#picture .edge")].map((edge) => edge.getAttribute("class")),
      failed: [...document.querySelectorAll("#picture g.failed")].map((node) => node.dataset.symbol),
      conflicts: document.querySelectorAll("#picture .conflict").length,
      stack: [...document.querySelectorAll("#stack li:not(.closed)")].map((item) => [
        item.dataset.symbol, Number(item.dataset.leftStart), Number(item.dataset.leftEnd),
        Number(item.dataset.rightStart), Number(item.dataset.rightEnd)]),
      preorderView: marks("#preorder-view"), inorderView: marks("#inorder-view"),
      outline: [...document.querySelectorAll("#outline li:not([hidden])")]
        .map((item) => item.firstChild.textContent),
      notice: document.querySelector("#notice").textContent,
      note: document.querySelector("#input-note").textContent,
      fields: [document.querySelector("#preorder").value, document.querySelector("#inorder").value],
    };
  });
  for (const stream of ["out", "err", "console"]) result[stream] = Buffer.from(result[stream], "latin1");
  return result;
}

// Types both traversals and runs them with Enter, from the keyboard.
async function runFields(page, preorder, inorder) {
  const run = await runNumber(page) + 1;
  await page.fill("#preorder", preorder);
  await page.fill("#inorder", inorder);
  await page.focus("#inorder");
  await page.press("Enter");
  await waitForRun(page, run);
  return shown(page);
}

// Pastes `text` into Open a link, as a reader does: typed, then the field left.
async function pasteLink(page, text) {
  await page.fill("#open-link", text);
  await page.evaluate(() => document.querySelector("#open-link")
    .dispatchEvent(new Event("change", { bubbles: true })));
}

// Chooses `bytes` as tree.txt, which runs at once.
async function runFile(page, bytes, name = "tree.txt") {
  const run = await runNumber(page) + 1;
  await page.chooseFile("#file", name, bytes);
  await waitForRun(page, run);
  return shown(page);
}

// Clicks `selector` and waits for the run that it starts.
async function clickRun(page, selector) {
  const run = await runNumber(page) + 1;
  await page.click(selector);
  await waitForRun(page, run);
  return shown(page);
}

// What the console build writes for a tree.txt of `bytes`, run under node in a fresh folder.
function runConsole(bytes) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "sorvane-page-"));
  try {
    fs.writeFileSync(path.join(folder, "tree.txt"), bytes);
    const done = spawnSync(process.execPath, [consolePath], { cwd: folder, stdio: ["ignore", "pipe", "pipe"] });
    return { out: done.stdout, err: done.stderr, code: String(done.status) };
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

test("the sample runs at load: exact output, status 0, the sample's tree at its last step", async () => {
  const page = await openPage();
  const result = await shown(page);
  assert.equal(result.out.toString("latin1"), SAMPLE_OUT);
  assert.equal(result.err.length, 0);
  assert.equal(result.console.toString("latin1"), SAMPLE_OUT);
  assert.equal(result.code, "0");
  assert.equal(result.outcome, "rebuilt");
  assert.equal(result.statusText, "Rebuilt: 6 nodes, root 'a'. Press First to walk through it.");
  assert.equal(result.exitStatus, "Exit status 0: the run reached its end, whether it rebuilt the whole tree or not.");
  assert.equal(result.svgs, 1);
  assert.deepEqual(result.nodes, SAMPLE_NODES);
  assert.equal(result.edges.filter((edge) => edge.includes("left")).length, 3);
  assert.equal(result.edges.filter((edge) => edge.includes("right")).length, 2);
  assert.deepEqual(result.failed, []);
  assert.deepEqual([result.index, result.count], [6, 6]);
  assert.match(result.title, /root a/);
  assert.match(result.title, /6 nodes/);
  await finish(page, "sample");
});

test("a walk through the sample: at every step the page shows the program's own state", async () => {
  const page = await openPage();
  await page.click("#step-first");
  for (let k = 0; k <= WORKED_STEPS.length; k += 1) {
    const result = await shown(page);
    const step = WORKED_STEPS[k - 1];
    assert.equal(result.index, k);
    assert.equal(result.count, 6);
    assert.deepEqual(result.nodes, SAMPLE_NODES.filter(([symbol]) =>
      WORKED_STEPS.slice(0, k).some((done) => done.symbol === symbol)), `nodes at step ${k}`);
    assert.deepEqual(result.current, k === 0 ? [] : [step.symbol]);
    assert.deepEqual(result.stack, k === 0 ? [] : step.stack, `stack at step ${k}`);
    const preorderMarks = result.preorderView.map(([, classes]) => classes.trim());
    assert.deepEqual(preorderMarks, Array.from({ length: 6 }, (_, i) =>
      (i === k - 1 ? "current" : i < k - 1 ? "done" : "pending")), `preorder view at step ${k}`);
    assert.equal(result.counter, `Step ${k} of 6`);
    if (k > 0) {
      const [ls, le, rs, re] = step.ranges;
      for (const [index, classes] of result.inorderView) {
        const i = Number(index);
        assert.equal(classes.includes("current"), i === step.position, `inorder ${i} at step ${k}`);
        assert.equal(classes.includes("left-range"), i >= ls && i <= le, `left range ${i} at ${k}`);
        assert.equal(classes.includes("right-range"), i >= rs && i <= re, `right range ${i} at ${k}`);
      }
      assert.match(result.narration, new RegExp(`^(Position \\d+ lies outside .*\\. )?'${step.symbol}' is`));
      assert.match(result.narration, new RegExp(`position ${step.position}`));
    }
    assert.equal(result.outline.length, k);
    if (k < WORKED_STEPS.length) await page.click("#step-next");
  }
  await finish(page, "walk");
});

test("every step control, the speed, and play and pause", async () => {
  const page = await openPage();
  const index = async () => (await shown(page)).index;
  const disabled = (id) => page.evaluate((s) => document.querySelector(s).getAttribute("aria-disabled") === "true", id);
  assert.equal(await disabled("#step-next"), true);
  assert.equal(await disabled("#step-last"), true);
  await page.click("#step-first");
  assert.equal(await index(), 0);
  assert.equal(await disabled("#step-prev"), true);
  await page.click("#step-next");
  await page.click("#step-next");
  assert.equal(await index(), 2);
  await page.click("#step-prev");
  assert.equal(await index(), 1);
  await page.click("#step-last");
  assert.equal(await index(), 6);
  await page.evaluate(() => {
    const speed = document.querySelector("#step-speed");
    speed.value = speed.max;
    speed.dispatchEvent(new Event("input", { bubbles: true }));
  });
  await page.click("#step-play");
  assert.equal(await page.evaluate(() => document.querySelector("#step-play").getAttribute("aria-pressed")), "true");
  await page.waitFor(() => Number(document.querySelector("#step").dataset.index) >= 2);
  await page.click("#step-play");
  assert.equal(await page.evaluate(() => document.querySelector("#step-play").getAttribute("aria-pressed")), "false");
  const paused = await index();
  await new Promise((resolve) => setTimeout(resolve, 400));
  assert.equal(await index(), paused);
  await page.click("#step-play");
  await page.waitFor(() => document.querySelector("#step").dataset.index === "6" &&
                           document.querySelector("#step-play").getAttribute("aria-pressed") === "false");
  await finish(page, "controls");
});

test("step controls at rest leave the tab order", async () => {
  const page = await openPage();
  const tabbable = () => page.evaluate(() => ["first", "prev", "next", "last", "play"]
    .filter((control) => document.querySelector(`#step-${control}`).tabIndex === 0));
  await page.click("#step-first");
  assert.deepEqual(await tabbable(), ["next", "last", "play"], "at the first step");
  await page.click("#step-next");
  assert.deepEqual(await tabbable(), ["first", "prev", "next", "last", "play"], "in the middle");
  await page.click("#mode-predict");
  assert.deepEqual(await tabbable(), [], "while the questions lead");
  await finish(page, "resting-controls");
});

test("the focus ring is a plain ring in the text's colour, not the holder's frame", async (t) => {
  const page = await openPage();
  // WebKit matches :focus only in a window that has the keyboard, which a display with no
  // window manager does not always give it.
  const focused = await page.evaluate(async () => {
    for (let tries = 0; tries < 50 && !document.hasFocus(); tries += 1) {
      await new Promise((resolve) => setTimeout(resolve, 20));
    }
    return document.hasFocus();
  });
  if (!focused && engine.name === "webkit") {
    t.skip(`${engine.name}'s window has not the keyboard here, so it shows no focus`);
    return;
  }
  await page.focus("#mode-watch");
  await page.press("Tab");  // the focus that a keyboard moves, which the ring shows
  // An engine may take the key after it answered: the ring is read once the focus moved.
  await page.waitFor(() => document.activeElement?.id !== "mode-watch");
  const rings = await page.evaluate(() => {
    const focused = getComputedStyle(document.activeElement);
    const holder = document.createElement("li");
    holder.className = "holder";
    document.querySelector("#stack").append(holder);
    const seen = { width: focused.outlineWidth, style: focused.outlineStyle, color: focused.outlineColor,
                   text: getComputedStyle(document.body).color, frame: getComputedStyle(holder).outlineColor,
                   on: `#${document.activeElement.id}` };
    holder.remove();
    return seen;
  });
  assert.deepEqual([rings.width, rings.style], ["2px", "solid"], `a plain ring on ${rings.on}`);
  assert.equal(rings.color, rings.text, "in the text's colour, 17:1 on the ground");
  assert.notEqual(rings.color, rings.frame, "not the holder's frame");
  await finish(page, "focus-ring");
});

// Where a box scrolls, it clips what stands outside it, and an outline stands outside the
// element that it rings: each thing that can take the focus leaves its ring room inside
// every such box that holds it.
test("no box that scrolls cuts off the focus ring of what it holds", async () => {
  const sample = `${pageUrl}#pre=abdecf&ino=dbeafc&bytes=1&step=3`;
  for (const [name, options, url] of [
    ["whole", {}, sample],
    ["phone", { width: 360, height: 740 }, sample],
    ["predicting", {}, `${sample}&mode=predict`],
    ["building", {}, `${sample}&mode=build`],
    ["embedded", { width: 640, height: 480 }, `${sample}&embed=1`],
  ]) {
    const page = await openPage(options, url);
    const cut = await page.evaluate(() => {
      const kRing = 4;  // the ring: 2px wide, 2px beyond its element
      const scrolls = (box) => ["overflowX", "overflowY"].some((axis) => getComputedStyle(box)[axis] !== "visible");
      const found = [];
      for (const element of document.querySelectorAll("a[href], button, input, [tabindex]")) {
        if (element.tabIndex < -1 || element.getClientRects().length === 0) continue;
        for (let box = element.parentElement; box && box !== document.body; box = box.parentElement) {
          if (!scrolls(box)) continue;
          const [ringed, clip] = [element.getBoundingClientRect(), box.getBoundingClientRect()];
          const left = ringed.left - clip.left - box.clientLeft + box.scrollLeft;
          const top = ringed.top - clip.top - box.clientTop + box.scrollTop;
          const room = [left, top, box.scrollWidth - (left + ringed.width),
                        box.scrollHeight - (top + ringed.height)].map((each) => Math.round(each));
          if (room.some((each) => each < kRing)) {
            const what = element.id ? `#${element.id}` : `${element.localName} "${element.textContent.slice(0, 20)}"`;
            found.push(`${what} in #${box.id}: ${room.join(" ")}`);
          }
        }
      }
      return found;
    });
    assert.deepEqual(cut, [], `${name}: room left, above, right and below`);
    await finish(page, `ring-room-${name}`);
  }
});

test("keyboard alone steps, on a step button and on the picture", async () => {
  const page = await openPage();
  const index = async () => (await shown(page)).index;
  await page.focus("#step-last");
  await page.press("Home");
  assert.equal(await index(), 0);
  await page.press("ArrowRight");
  await page.press("ArrowRight");
  assert.equal(await index(), 2);
  await page.press("ArrowLeft");
  assert.equal(await index(), 1);
  await page.focus("#picture");
  await page.press("End");
  assert.equal(await index(), 6);
  await page.press("ArrowLeft");
  assert.equal(await index(), 5);
  await finish(page, "keyboard");
});

// The three refusals of a mismatch, and the refused root: what #status, the step and the
// picture say of each.
const REFUSALS = [
  { name: "not-found", pre: "abc", ino: "abd", outcome: "not-found", failed: "c", nodes: 2, step: 3,
    err: notFound("c"), conflicts: 0, says: /'c' is not in the inorder string/ },
  { name: "out-of-order", pre: "abc", ino: "cab", outcome: "out-of-order", failed: "c", nodes: 2,
    step: 3, conflicts: 1, says: /'c' would be a left child after a right child/ },
  { name: "repeated", pre: "aa", ino: "aa", outcome: "repeated", failed: "a", nodes: 1, step: 2,
    err: "", conflicts: 1, says: /'a' is used twice/ },
  { name: "refused-root", pre: "xab", ino: "abc", outcome: "not-found", failed: "x", nodes: 1, step: 1,
    err: notFound("x"), conflicts: 0, says: /'x' is not in the inorder string, so the rebuild stopped at step 1/ },
  { name: "refused-single-root", pre: "q", ino: "r", outcome: "not-found", failed: "q", nodes: 1,
    step: 1, err: notFound("q"), conflicts: 0, says: /'q' is not in the inorder string/ },
];
for (const refusal of REFUSALS) {
  test(`a pair of no tree (${refusal.name}): the reason, the refused character, the partial tree`, async () => {
    const page = await openPage();
    const result = await runFields(page, refusal.pre, refusal.ino);
    assert.equal(result.code, "0");
    assert.equal(result.outcome, refusal.outcome);
    assert.match(result.statusText, refusal.says);
    assert.deepEqual(result.failed, [refusal.failed]);
    assert.equal(result.nodes.length, refusal.nodes);
    assert.deepEqual([result.index, result.count], [refusal.step, refusal.step]);
    assert.equal(result.conflicts, refusal.conflicts);
    if (refusal.err !== undefined) assert.equal(result.err.toString("latin1"), refusal.err);
    assert.ok(result.out.toString("latin1").includes(PARTIAL));
    assert.match(result.outline.at(-1), /refused/);
    await finish(page, `refused-${refusal.name}`);
  });
}

test("traversals of unequal length end with status 103, said with both lengths", async () => {
  const page = await openPage();
  const result = await runFields(page, "abc", "ab");
  assert.equal(result.code, "103");
  assert.equal(result.outcome, "lengths-differ");
  assert.match(result.statusText, /the preorder has 3 characters, the inorder 2/);
  assert.equal(result.err.toString("latin1"), "\nInvalid Input!\nThe string lengths of your inputs do not match.");
  assert.equal(result.out.toString("latin1"), BANNER);
  assert.deepEqual(result.nodes, []);
  const long = await runFile(page, Buffer.from(`${"q".repeat(99)}\nq\n`));
  assert.equal(long.outcome, "lengths-differ");
  assert.match(long.statusText, /does not fit one read/);
  await finish(page, "lengths-differ");
});

test("a chosen file runs at once; the fields show what the program read", async () => {
  const page = await openPage();
  const missing = await runFile(page, Buffer.from("abc\n"));
  assert.equal(missing.code, "102");
  assert.equal(missing.outcome, "missing-line");
  const result = await runFile(page, Buffer.from("  QAB \t\naqb\n"), "mine.txt");
  assert.deepEqual(result.fields, ["qab", "aqb"]);
  assert.match(result.notice, /mine\.txt/);
  assert.match(result.notice, /edit a field/);
  assert.equal(result.outcome, "rebuilt");
  await finish(page, "chosen-file");
});

const UPLOADS = {
  "empty": Buffer.alloc(0),
  "crlf": Buffer.from("ABDECF\r\ndbeafc\r\n"),
  "nul-byte": Buffer.from("ab\0zz\nab\n"),
  "long-line": CHAIN_FILE,
  "high-bytes-trailing-blanks": Buffer.from([0xe9, 0xc9, 0x41, 0x20, 0x09, 0x0a, 0x61, 0xc9, 0xe9, 0x0a]),
};
for (const [name, bytes] of Object.entries(UPLOADS)) {
  test(`a chosen file (${name}) gives what the console build gives`, async () => {
    const page = await openPage();
    const result = await runFile(page, bytes);
    const expected = runConsole(bytes);
    assert.deepEqual(result.out, expected.out);
    assert.deepEqual(result.err, expected.err);
    assert.equal(result.code, expected.code);
    await finish(page, `upload-${name}`);
  });
}

test("a carriage return is a visible, named label, and the page says why it is there", async () => {
  const page = await openPage();
  const result = await runFile(page, UPLOADS.crlf);
  assert.match(result.note, /carriage return/);
  assert.match(result.note, /Windows line ends/);
  const labels = await page.evaluate(() => [...document.querySelectorAll("#picture g.node")]
    .filter((node) => node.dataset.byte === "13")
    .map((node) => [node.querySelector("text").textContent, node.querySelector("title").textContent]));
  // The sign is plain letters, which every font has.
  assert.deepEqual(labels, [["CR", "carriage return, byte 13, path RR"]]);
  const view = await page.evaluate(() => document.querySelector("#preorder-view span:last-child").title);
  assert.equal(view, "6: carriage return, byte 13");
  // In sentences it is named in words, with its sign: the last step, shown, places it.
  await page.settled();
  assert.match(await page.evaluate(() => document.querySelector("#step").textContent),
               /lies outside the ranges of 'f', so the subtree of 'f' is complete and 'f' leaves the stack\. A carriage return \(CR\) is at inorder position 6, inside the right range of 'c' \(6–6\), so a carriage return \(CR\) becomes/);
  await finish(page, "carriage-return");
});

// Brings the picture into view and waits until it is laid out there: one out of view is
// not laid out, and its labels have no extent to measure.
async function pictureInView(page) {
  await page.evaluate(() => document.querySelector("#picture").scrollIntoView({ block: "center" }));
  await page.twoFrames();
}

// The labels that the picture shows, each with the node whose circle holds it: the
// character, and the symbol of that node, or null where no circle shown holds it.
async function labelsShown(page) {
  await pictureInView(page);
  return page.evaluate(() => {
    const text = document.querySelector("#picture text.labels");
    const circles = [...document.querySelectorAll("#picture g.node circle")];
    return [...text.textContent].map((label, at) => {
      const box = text.getExtentOfChar(at);
      const [x, y] = [box.x + box.width / 2, box.y + box.height / 2];
      const holder = circles.find((circle) => Math.hypot(x - circle.cx.baseVal.value,
                                                         y - circle.cy.baseVal.value) < 4);
      return [label, holder?.parentNode.dataset.symbol ?? null];
    });
  });
}

test("each node placed shows its label in its circle, step by step", async () => {
  const page = await openPage();
  await runFields(page, "abdecf", "dbeafc");
  await page.click("#step-first");
  const seen = [];
  for (let step = 0; step <= 6; step += 1) {
    await page.settled();
    seen.push((await labelsShown(page)).join(" "));
    if (step < 6) await page.click("#step-next");
  }
  for (let step = 6; step > 3; step -= 1) {
    await page.click("#step-prev");
    await page.settled();
    seen.push((await labelsShown(page)).join(" "));
  }
  assert.deepEqual(seen, ["", "a,a", "a,a b,b", "a,a b,b d,d", "a,a b,b d,d e,e", "a,a b,b d,d e,e c,c",
                          "a,a b,b d,d e,e c,c f,f", "a,a b,b d,d e,e c,c", "a,a b,b d,d e,e", "a,a b,b d,d"]);
  await finish(page, "labels-step-by-step");
});

test("every byte's label shows something, in the nodes and in the strip", async () => {
  const page = await openPage();
  // The bytes that a chain of 99 leaves out, but for the capitals, which read as small
  // letters: 0x9F to 0xFF.
  const rest = Buffer.from(Array.from({ length: 0x100 - 0x9f }, (_, i) => 0x9f + i));
  const blank = [];
  for (const chain of [CHAIN, rest]) {
    await runFile(page, Buffer.concat([chain, Buffer.from("\n"), chain, Buffer.from("\n")]));
    await page.settled();
    await pictureInView(page);
    blank.push(...await page.evaluate(() => {
      const labels = document.querySelector("#picture text.labels");
      const name = (byte) => `byte ${byte.toString(16)}`;
      const plain = [...document.querySelectorAll("#picture g.node")].filter((node) => !node.querySelector("text"));
      return [
        ...[...labels.textContent].filter((_, at) => labels.getExtentOfChar(at).width < 1)
          .map((label) => `node ${name(label.charCodeAt(0))}`),
        ...[...document.querySelectorAll("#picture g.node text, #picture g.inorder text")]
          .filter((text) => text.getComputedTextLength() < 1)
          .map((text) => `${text.closest("g").classList[0]} ${name(Number(text.closest("g").dataset.byte ?? text.textContent.charCodeAt(0)))}`),
        plain.length === labels.textContent.length ? null : "a node without a label",
      ].filter(Boolean);
    }));
  }
  assert.deepEqual(blank, []);
  await finish(page, "labels-every-byte");
});

test("capitals are said once to be read as small letters, where 'Aa' is a label used twice", async () => {
  const page = await openPage();
  const result = await runFields(page, "Aa", "Aa");
  assert.equal(result.outcome, "repeated");
  assert.match(result.note, /^The file holds capital letters: Sorvane reads A to Z as a to z, so 'A' and 'a' are one label\.$/);
  assert.equal((await runFields(page, "ab", "ba")).note, "", "no capitals, no note");
  await finish(page, "capitals");
});

test("one character typed is one node: Latin-1 bytes, and one beyond U+00FF refuses the run", async () => {
  const page = await openPage();
  const result = await runFields(page, "\u00e9a", "a\u00e9");
  assert.equal(result.outcome, "rebuilt");
  assert.deepEqual(result.nodes, [["\u00e9", ""], ["a", "L"]]);
  const refused = await runFields(page, "ab\u0101", "ba\u0101");
  assert.equal(refused.outcome, "refused-input");
  assert.match(refused.statusText, /U\+0101/);
  assert.match(refused.statusText, /character 3 of the preorder/);
  assert.equal(await page.evaluate(() => document.querySelector("#preorder").maxLength), 98);
  assert.match(await page.evaluate(() => document.querySelector("#preorder-count").textContent), /^3 of 98/);
  await finish(page, "latin-1");
});

test("a shared link opens the page with its pair, run in place of the sample", async () => {
  const page = await openPage();
  await page.fill("#preorder", "ab c");
  await page.fill("#inorder", "b ac");
  await page.click("#share");
  // A page opened from a file gives the fragment alone, which any copy of the page opens;
  // a pair typed but not run names no step.
  const link = await page.evaluate(() => document.querySelector("#share-link").value);
  assert.equal(link, "#pre=ab%20c&ino=b%20ac&bytes=1");
  await page.close();
  const linked = await openPage({}, pageUrl + link);
  const result = await shown(linked);
  assert.deepEqual(result.fields, ["ab c", "b ac"]);
  assert.ok(result.out.toString("latin1").includes("INPUT 1 (Preorder): ab c\nINPUT 1 (Inorder): b ac"));
  assert.equal(await runNumber(linked), 1);
  await finish(linked, "shared-link");
});

test("a random pair is rebuilt whole, and a random broken one fails in one of three ways", async () => {
  const page = await openPage();
  await page.fill("#random-size", "12");
  const random = await clickRun(page, "#random");
  assert.equal(random.outcome, "rebuilt");
  assert.equal(random.nodes.length, 12);
  assert.equal(random.fields[0].length, 12);
  const seen = new Set();
  for (let tries = 0; tries < 12; tries += 1) {
    const broken = await clickRun(page, "#random-broken");
    assert.equal(broken.code, "0");
    assert.ok(["not-found", "out-of-order", "repeated"].includes(broken.outcome), broken.outcome);
    assert.equal(broken.failed.length, 1);
    seen.add(broken.outcome);
  }
  assert.ok(seen.size >= 2, `only ${[...seen]}`);
  await finish(page, "random");
});

// Catches what the page hands to a download: the blob of the next saved file.
async function saved(page, selector) {
  await page.evaluate(() => {
    window.sorvaneSaved = [];
    const create = URL.createObjectURL;
    URL.createObjectURL = (blob) => { window.sorvaneSaved.push(blob); return create(blob); };
    HTMLAnchorElement.prototype.click = function noDownload() {};
  });
  await page.click(selector);
  await page.waitFor(() => window.sorvaneSaved.length > 0);
  return Buffer.from(await page.evaluate(async () => {
    const bytes = new Uint8Array(await window.sorvaneSaved[0].arrayBuffer());
    let text = "";
    for (let at = 0; at < bytes.length; at += 4096) text += String.fromCharCode(...bytes.subarray(at, at + 4096));
    return btoa(text);
  }), "base64");
}

test("the picture saves as a standalone SVG with every node, and as a PNG", async () => {
  const page = await openPage();
  const svg = (await saved(page, "#save-svg")).toString("utf8");
  const parsed = await page.evaluate((text) => {
    const document = new DOMParser().parseFromString(text, "image/svg+xml");
    return { error: document.querySelector("parsererror") !== null,
             nodes: [...document.querySelectorAll("g.node")].map((node) => node.getAttribute("data-symbol")),
             styled: document.querySelector("style")?.textContent.includes(".edge.left") ?? false };
  }, svg);
  assert.deepEqual(parsed, { error: false, nodes: ["a", "b", "d", "e", "c", "f"], styled: true });
  const png = await saved(page, "#save-png");
  assert.equal(png.subarray(1, 4).toString("latin1"), "PNG");
  await finish(page, "saved");
});

// The picture's size on screen against its box and the drawing, and the px of its labels.
async function pictureSize(page) {
  await page.settled();
  return page.evaluate(() => {
    const svg = document.querySelector("#picture svg");
    const box = document.querySelector("#picture");
    const { width, height } = svg.getBoundingClientRect();
    const scale = width / Number(svg.getAttribute("width"));
    return { width, height, boxWidth: box.clientWidth, boxHeight: parseFloat(getComputedStyle(box).maxHeight),
             drawing: Number(svg.getAttribute("width")), label: 13 * scale,
             note: document.querySelector("#zoom-note").textContent };
  });
}

test("Fit enlarges a small tree to its box, both ways, and zooms in and out", async () => {
  const page = await openPage();
  const fitted = await pictureSize(page);
  assert.ok(fitted.width > 1.5 * fitted.drawing, `the sample is ${fitted.width} px of ${fitted.drawing}`);
  assert.ok(fitted.width <= fitted.boxWidth + 1 && fitted.height <= fitted.boxHeight + 1,
            `fitted ${fitted.width} x ${fitted.height} in ${fitted.boxWidth} x ${fitted.boxHeight}`);
  assert.equal(fitted.note, "");
  await page.click("#zoom-in");
  assert.ok((await pictureSize(page)).width > fitted.width);
  await page.click("#zoom-fit");
  assert.equal((await pictureSize(page)).width, fitted.width);
  await page.click("#zoom-out");
  assert.ok((await pictureSize(page)).width < fitted.width);
  // A pinch on a touchpad comes as a wheel with ctrl: spread apart (deltaY < 0) it enlarges.
  const wheel = (deltaY, ctrlKey = true) => page.evaluate(([dy, ctrl]) => {
    document.querySelector("#picture").dispatchEvent(
      new WheelEvent("wheel", { deltaY: dy, ctrlKey: ctrl, bubbles: true, cancelable: true }));
  }, [deltaY, ctrlKey]);
  const unzoomed = (await pictureSize(page)).width;
  await wheel(-100);
  const spread = (await pictureSize(page)).width;
  assert.ok(spread > unzoomed, `spread: ${unzoomed} px to ${spread}`);
  await wheel(100);
  await wheel(100);
  assert.ok((await pictureSize(page)).width < spread, "pinched, it shrinks");
  const pinched = (await pictureSize(page)).width;
  await wheel(-100, false);
  assert.equal((await pictureSize(page)).width, pinched, "a wheel without ctrl scrolls, and zooms not");
  await finish(page, "zoom-small");
});

test("a tree too big to fit stays readable, scrolls, says so, and follows the step", async () => {
  const page = await openPage();
  await runFile(page, BALANCED_FILE);
  const big = await pictureSize(page);
  assert.ok(big.label >= 9.99, `labels of ${big.label} px`);  // 10 px, less rounding to whole px
  assert.ok(big.width > big.boxWidth);
  assert.match(big.note, /too big to fit/);
  // Each step brings its node into view in the frame after the picture is drawn, and Shift
  // with an arrow key moves the picture.
  for (const button of ["#step-first", "#step-next", "#step-last"]) {
    await page.click(button);
    await page.settled();
    const inView = await page.evaluate(async () => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const current = document.querySelector("#picture g.node.current circle");
      if (!current) return true;
      const node = current.getBoundingClientRect();
      const box = document.querySelector("#picture").getBoundingClientRect();
      return node.left >= box.left && node.right <= box.right && node.top >= box.top &&
             node.bottom <= box.bottom;
    });
    assert.ok(inView, `the current node is in view after ${button}`);
  }
  await page.focus("#picture");
  const before = await page.evaluate(() => document.querySelector("#picture").scrollLeft);
  await page.evaluate(() => document.querySelector("#picture").dispatchEvent(
    new KeyboardEvent("keydown", { key: "ArrowLeft", shiftKey: true, bubbles: true })));
  const after = await page.evaluate(() => document.querySelector("#picture").scrollLeft);
  assert.ok(after < before, `scrolled from ${before} to ${after}`);
  assert.equal((await shown(page)).index, 99);
  await finish(page, "zoom-big");
});

test("on a 360-pixel phone the status shows without sideways scrolling, whatever the tree", async () => {
  const page = await openPage({ width: 360, height: 740 });
  for (const [name, file] of [["chain", CHAIN_FILE], ["balanced", BALANCED_FILE], ["refused", Buffer.from("abc\ncab\n")]]) {
    await runFile(page, file);
    const seen = await page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
      status: document.querySelector("#status").getBoundingClientRect().right,
    }));
    assert.ok(seen.scroll <= seen.client, `${name}: scrolls ${seen.scroll} against ${seen.client}`);
    assert.ok(seen.status <= seen.client, `${name}: the status ends at ${seen.status}`);
    await page.screenshot(path.join(screenshots, `phone-${name}.png`));
  }
  await finish(page, "phone");
});

// --- What a student tripped over -------------------------------------------------------

// The box of a character that is not in the inorder, and its text, as drawn under
// `selector`: each as [left, right] in px of the drawing.
function missingBox(page, selector) {
  return page.evaluate((root) => {
    const span = (element) => {
      const box = element.getBBox();
      return [box.x, box.x + box.width];
    };
    const failed = document.querySelector(root).querySelector("g.failed");
    return { rect: span(failed.querySelector("rect")), text: span(failed.querySelector("text")) };
  }, selector);
}

test("the box of a character not in the inorder holds its text, on screen and saved", async () => {
  const page = await openPage();
  for (const pair of [["abc", "abd"], ["aWc", "aXW"], ["xab", "abc"]]) {
    await runFields(page, ...pair);
    const { rect, text } = await missingBox(page, "#picture");
    assert.ok(text[0] >= rect[0] && text[1] <= rect[1], `${pair}: text ${text} in box ${rect}`);
  }
  // The saved picture, shown on its own, draws the same box round the same text.
  const svg = (await saved(page, "#save-svg")).toString("utf8");
  await page.evaluate((markup) => {
    const holder = document.createElement("div");
    holder.id = "saved-picture";
    holder.innerHTML = markup.replace(/^<\?xml[^>]*>/, "");
    document.body.appendChild(holder);
  }, svg);
  const { rect, text } = await missingBox(page, "#saved-picture");
  assert.ok(text[0] >= rect[0] && text[1] <= rect[1], `saved: text ${text} in box ${rect}`);
  await page.evaluate(() => document.querySelector("#saved-picture").remove());
  await finish(page, "missing-box");
});

test("a CR LF file's bytes are what the counters, the link and a run again use", async () => {
  const page = await openPage();
  const first = await runFile(page, UPLOADS.crlf);
  assert.equal(first.nodes.length, 7);
  const counters = await page.evaluate(() => [document.querySelector("#preorder-count").textContent,
                                              document.querySelector("#inorder-count").textContent]);
  assert.deepEqual(counters, ["7 of 98 characters", "7 of 98 characters"]);
  await page.click("#share");
  const link = await page.evaluate(() => document.querySelector("#share-link").value);
  assert.equal(link, "#pre=abdecf%0D&ino=dbeafc%0D&bytes=1&step=7");
  const again = await clickRun(page, "#run");
  assert.deepEqual(again.out, first.out);
  assert.equal(again.nodes.length, 7);
  await page.close();
  const linked = await openPage({}, pageUrl + link);
  const fromLink = await shown(linked);
  assert.deepEqual(fromLink.out, first.out);
  await finish(linked, "crlf-bytes");
});

test("a link followed in the same tab runs its pair, and back and forward run theirs", async () => {
  const page = await openPage();
  const followed = async (change) => {
    const run = await runNumber(page) + 1;
    await page.evaluate(change);
    await waitForRun(page, run);
    return shown(page);
  };
  const first = await followed(() => { location.hash = "#pre=ab&ino=ba&bytes=1"; });
  assert.deepEqual(first.nodes, [["a", ""], ["b", "L"]]);
  const second = await followed(() => { location.hash = "#pre=ab&ino=ab&bytes=1&step=1"; });
  assert.deepEqual(second.nodes, [["a", ""]]);
  assert.equal(second.index, 1);
  const back = await followed(() => history.back());
  assert.deepEqual(back.nodes, [["a", ""], ["b", "L"]]);
  const forward = await followed(() => history.forward());
  assert.deepEqual(forward.fields, ["ab", "ab"]);
  await finish(page, "hash-change");
});

test("a link or a bare fragment pasted into Open a link runs, at the step it names", async () => {
  const page = await openPage();
  for (const [text, fields, step] of [
    ["https://example.invalid/sorvane.html#pre=abc&ino=bac&bytes=1&step=2", ["abc", "bac"], 2],
    ["pre=xy&ino=yx&bytes=1", ["xy", "yx"], 2],
    ["#pre=ab%20c&ino=b%20ac", ["ab c", "b ac"], 4]]) {
    const run = await runNumber(page) + 1;
    await pasteLink(page, text);
    await waitForRun(page, run);
    const result = await shown(page);
    assert.deepEqual(result.fields, fields, text);
    assert.equal(result.index, step, text);
  }
  await pasteLink(page, "no link at all");
  assert.match((await shown(page)).notice, /no link to a pair/);
  await finish(page, "open-link");
});

test("a link pasted just after Print opens its pair, and prints nothing more", async () => {
  const { page } = await openSheet("sheet=class-1&n=2&size=3&broken=0");
  await page.evaluate(() => {
    window.printed = 0;
    window.print = () => { window.printed += 1; };
  });
  await page.focus("#sheet-print");  // by key: the worksheet shown is where Firefox scrolls back to
  await page.press("Enter");
  await page.waitFor(() => window.printed === 1);
  const run = await runNumber(page) + 1;
  await pasteLink(page, "#pre=ab&ino=ba&bytes=1");
  await waitForRun(page, run);
  assert.deepEqual((await shown(page)).fields, ["ab", "ba"]);
  assert.equal(await page.evaluate(() => window.printed), 1, "the worksheet was printed once");
  await finish(page, "print-then-link");
});

test("a refused input leaves nothing of the run before it on screen", async () => {
  const page = await openPage();
  const refused = await runFields(page, "a\u03b2", "\u03b2a");
  assert.equal(refused.outcome, "refused-input");
  assert.deepEqual([refused.nodes, refused.stack, refused.preorderView, refused.inorderView,
                    refused.outline, refused.narration, refused.count, refused.svgs],
                   [[], [], [], [], [], "", 0, 0]);
  assert.deepEqual([refused.out.length, refused.err.length, refused.console.length], [0, 0, 0]);
  await finish(page, "refused-clears");
});

// A reader quicker than a frame: the input is refused after a run is shown and before the
// frame that shows it is drawn, which must be as calm as a refusal a frame later.
test("an input refused in the frame of the run before it is refused cleanly", async () => {
  const page = await openPage();
  const status = await page.evaluate(() => new Promise((resolve) => {
    const status = document.querySelector("#status");
    const form = document.querySelector("#traversals");
    const submit = (preorder, inorder) => {
      for (const [id, text] of [["#preorder", preorder], ["#inorder", inorder]]) {
        const field = document.querySelector(id);
        field.value = text;
        field.dispatchEvent(new Event("input", { bubbles: true }));
      }
      form.requestSubmit();
    };
    const shown = status.dataset.run;
    new MutationObserver((_, observer) => {
      if (status.dataset.run === shown) return;
      observer.disconnect();
      submit("a\u03b2", "\u03b2a");  // at once, before the next frame
      requestAnimationFrame(() => requestAnimationFrame(() => resolve({
        outcome: status.dataset.outcome, text: status.textContent })));
    }).observe(status, { attributes: true, attributeFilter: ["data-run"] });
    submit("ab", "ba");
  }));
  assert.equal(status.outcome, "refused-input");
  assert.match(status.text, /U\+03B2/);
  await finish(page, "refused-in-a-frame");
});

// The size of the PNG that Save as PNG writes, and the drawing's own size.
async function savedPngSize(page) {
  const png = await saved(page, "#save-png");
  const drawing = await page.evaluate(() => {
    const svg = document.querySelector("#picture svg");
    return [Number(svg.getAttribute("width")), Number(svg.getAttribute("height"))];
  });
  return { png: [png.readUInt32BE(16), png.readUInt32BE(20)], drawing };
}

test("a PNG is saved at twice the drawing's size, whatever the screen", async () => {
  const sizes = [];
  for (const width of [360, 1280]) {
    const page = await openPage({ width, height: 800 });
    await runFile(page, CHAIN_FILE);
    sizes.push(await savedPngSize(page));
    await page.close();
  }
  for (const { png, drawing } of sizes) assert.deepEqual(png, drawing.map((px) => 2 * px));
  assert.deepEqual(sizes[0].png, sizes[1].png);
});

test("news is not said as an error; a failure is", async () => {
  const page = await openPage();
  await runFile(page, Buffer.from("ab\nba\n"), "mine.txt");
  const colours = () => page.evaluate(() => {
    const probe = document.createElement("span");
    probe.style.color = "var(--refused)";
    document.body.appendChild(probe);
    const refused = getComputedStyle(probe).color;
    probe.remove();
    return { notice: getComputedStyle(document.querySelector("#notice")).color, refused };
  });
  const news = await colours();
  assert.notEqual(news.notice, news.refused);
  await pasteLink(page, "nothing");
  const failure = await colours();
  assert.equal(failure.notice, failure.refused);
  await finish(page, "notices");
});

test("at 360 px the picture stays put from step to step, and Back and Next stay side by side", async () => {
  const page = await openPage({ width: 360, height: 740 });
  for (const pair of [null, ["abc", "cab"], ["abdecf", "dbeafz"]]) {
    if (pair) await runFields(page, ...pair);
    await page.click("#step-first");
    const tops = new Set();
    const { count } = await shown(page);
    for (let k = 0; k <= count; k += 1) {
      tops.add(await page.evaluate(() => Math.round(document.querySelector("#picture").getBoundingClientRect().top + scrollY)));
      if (k < count) await page.click("#step-next");
    }
    assert.equal(tops.size, 1, `${pair ?? "the sample"}: the picture's top at ${[...tops]}`);
  }
  const [back, next] = await page.evaluate(() => ["#step-prev", "#step-next"].map((id) => {
    const box = document.querySelector(id).getBoundingClientRect();
    return { top: Math.round(box.top), left: box.left, right: box.right };
  }));
  assert.equal(back.top, next.top);
  assert.ok(back.right <= next.left);
  await finish(page, "phone-steady");
});

test("the stack marks the entry that took the character, lists the popped ones, and marks nodes", async () => {
  const page = await openPage();
  await page.click("#step-first");
  for (let i = 0; i < 5; i += 1) await page.click("#step-next");  // step 5 places c under a
  await page.settled();
  const seen = await page.evaluate(() => ({
    holder: [...document.querySelectorAll("#stack li.holder")].map((item) => item.dataset.symbol),
    entries: [...document.querySelectorAll("#stack li")].map((item) => item.textContent),
    closed: [...document.querySelectorAll("#stack-closed li")].map((item) => item.textContent),
  }));
  assert.deepEqual(seen.holder, ["a"]);
  assert.deepEqual(seen.entries, ["c: left 4\u20134 (f), right empty", "a: left 0\u20132 (d b e), right 4\u20135 (f c)"]);
  assert.deepEqual(seen.closed, ["e: left empty, right empty", "b: left 0\u20130 (d), right 2\u20132 (e)"]);
  const marked = async () => {
    await page.settled();
    return page.evaluate(() => [...document.querySelectorAll("#picture g.marked")]
      .map((node) => String.fromCharCode(Number(node.dataset.byte))));
  };
  // Focused where they stand, so that the page does not scroll an entry under the pointer
  // that pressed Next, which would mark that entry's node instead.
  const focus = (selector) => page.evaluate((s) => document.querySelector(s).focus({ preventScroll: true }), selector);
  await focus("#stack li:last-child");
  assert.deepEqual(await marked(), ["a"]);
  await focus("#stack-closed li:last-child");
  assert.deepEqual(await marked(), ["b"]);
  await focus("#step-next");
  assert.deepEqual(await marked(), []);
  await finish(page, "stack-marks");
});

test("the strings, the stack, the outline and the picture are drawn at once in view, and else once the page is idle", async () => {
  const page = await openPage();
  await page.settled();
  // The page learns where its regions stand at its next frames.
  await page.twoFrames();
  // A run from the top of the page, which leaves all four below the view: in the task that
  // shows the run, each still waits.
  const waitingAtRun = await page.evaluate(() => new Promise((resolve) => {
    new MutationObserver((_, observer) => {
      observer.disconnect();
      resolve([".strings", "#stack", "#outline", "#picture"]
        .filter((selector) => document.querySelector(selector).closest("[aria-busy='true']")));
    }).observe(document.querySelector("#status"), { attributeFilter: ["data-run"] });
    document.querySelector("#run").click();
  }));
  assert.deepEqual(waitingAtRun, [".strings", "#stack", "#outline", "#picture"]);
  // Drawn soon after, with no scrolling: the last step of the worked example.
  const result = await shown(page);
  assert.equal(result.index, 6);
  assert.deepEqual(result.stack, WORKED_STEPS[5].stack);
  assert.equal(result.preorderView.length, 6);
  assert.equal(result.outline.length, 6);
  assert.deepEqual(result.current, ["f"]);
  // With the stack in view, a step draws it in the same task; the strings, above the view
  // now, wait.
  await page.evaluate(() => document.querySelector("#stack").scrollIntoView({ block: "center" }));
  await page.twoFrames();
  const atStep = await page.evaluate(() => {
    document.querySelector("#step-prev").click();
    return {
      waiting: [".strings", "#stack"].filter((selector) => document.querySelector(selector).closest("[aria-busy='true']")),
      stack: [...document.querySelectorAll("#stack li")].map((item) => item.dataset.symbol),
    };
  });
  assert.deepEqual(atStep, { waiting: [".strings"], stack: WORKED_STEPS[4].stack.map(([symbol]) => symbol) });
  // So with the picture: a step back from c marks e in the same task.
  await page.evaluate(() => document.querySelector("#picture").scrollIntoView({ block: "center" }));
  await page.twoFrames();
  const pictured = await page.evaluate(() => {
    document.querySelector("#step-prev").click();
    return { waiting: document.querySelector("#picture").getAttribute("aria-busy"),
             current: [...document.querySelectorAll("#picture g.node.current")].map((node) => node.dataset.symbol) };
  });
  assert.deepEqual(pictured, { waiting: null, current: ["e"] });
  await finish(page, "drawn-in-view");
});

test("the picture, the stack, the outline and the tabs keep their place as they come into view", async () => {
  const page = await openPage();
  const chain = "abcdefghijklmnopqrstuvwxyz0123456789";
  await runFields(page, chain, [...chain].reverse().join(""));
  const parts = ["#picture", "#stack", "#outline", "#streams"];
  const places = () => page.evaluate(async (selectors) => {
    await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
    return selectors.map((selector) => Math.round(
      document.querySelector(selector).getBoundingClientRect().bottom + scrollY));
  }, parts);
  const before = await places();
  for (const id of parts) {
    await page.evaluate((selector) => document.querySelector(selector).scrollIntoView(), id);
    assert.deepEqual(await places(), before, `after scrolling to ${id}`);
  }
  await finish(page, "places-kept");
});

// What predicting shows: the question, the empty places offered, the feedback and score.
async function predicting(page) {
  await page.settled();
  return page.evaluate(() => {
    const feedback = document.querySelector("#feedback");
    const score = document.querySelector("#score");
    const step = document.querySelector("#step");
    return {
      pressed: document.querySelector("#mode-predict").getAttribute("aria-pressed"),
      question: document.querySelector("#question").textContent,
      slots: [...document.querySelectorAll("#picture g.slot")].map((slot) => slot.dataset.answer),
      // Drawn, not only unhidden: a style of its own could show a hidden element.
      answersShown: document.querySelector("#answers").getClientRects().length > 0,
      correct: feedback.dataset.correct ?? null, feedback: feedback.textContent,
      score: [Number(score.dataset.asked), Number(score.dataset.correct)],
      index: Number(step.dataset.index), narration: step.textContent,
      nextLocked: document.querySelector("#step-next").getAttribute("aria-disabled") === "true",
      focused: document.activeElement.dataset.answer ?? document.activeElement.id,
      inorderCurrent: [...document.querySelectorAll("#inorder-view span.current")].map((span) => span.dataset.index),
    };
  });
}

// Answers with `answer`: a place of the picture, chosen by keyboard where `byKeyboard`, or
// a refusal's button, or "reveal" for Show the answer.
async function answerWith(page, answer, byKeyboard = false) {
  const selector = answer === "reveal" ? "#reveal"
    : answer.startsWith("path:") ? `#picture g.slot[data-answer="${answer}"]` : `#answers [data-answer="${answer}"]`;
  if (byKeyboard) {
    await page.focus(selector);
    await page.press("Enter");
  } else {
    await page.click(selector);
  }
  return predicting(page);
}

// The worked example predicted step by step: at each step, the answers given in turn and
// whether each is right, then the places offered at the next question.
const PREDICTED_WALK = [
  { offered: ["path:"], answers: [["not-found", false], ["path:", true]],
    hinted: /^No: 'a' can be placed\. 'a' is the first character of the preorder, and the inorder holds it at position 3\. Try again/ },
  { offered: ["path:L", "path:R"], answers: [["path:R", false], ["path:R", false], ["path:L", true]],
    hinted: /^Not there\. 'b' is at inorder position 1\. Which entry of the range stack, from the top, has a range that holds 1\?/,
    told: /^Not there\. Only a character whose inorder position is in the right range of 'a' \(4–5 \(f c\)\) can be its right child\. 'b' is at inorder position 1/ },
  { offered: ["path:R", "path:LL", "path:LR"], answers: [["path:LL", true]], byKeyboard: true },
  { offered: ["path:R", "path:LR", "path:LLL", "path:LLR"], answers: [["path:LLL", false], ["path:LLL", false], ["reveal", false]],
    byKeyboard: true, hinted: /^Not there\. 'e' is at inorder position 2\. Which entry of the range stack/,
    told: /^Not there\. The left range of 'd' is empty: no character can go to its left\. 'e' is at inorder position 2, in the right range of 'b'/ },
  { offered: ["path:R", "path:LLL", "path:LLR", "path:LRL", "path:LRR"], answers: [["path:R", true]] },
  { offered: ["path:LLL", "path:LLR", "path:LRL", "path:LRR", "path:RL", "path:RR"],
    answers: [["path:RL", true]], byKeyboard: true },
];

test("predicting the worked example: each answer judged by the program's step, scored at the first try", async () => {
  const page = await openPage();
  await page.click("#mode-predict");
  let score = [0, 0];
  for (const [k, step] of PREDICTED_WALK.entries()) {
    const before = await predicting(page);
    assert.equal(before.index, k);
    assert.equal(before.pressed, "true");
    assert.ok(before.nextLocked, "Next is locked while predicting");
    assert.ok(before.answersShown);
    assert.match(before.question, new RegExp(`^Step ${k + 1}: where does '${WORKED_STEPS[k].symbol}' go\\?`));
    assert.deepEqual(before.slots, step.offered, `places offered before step ${k + 1}`);
    for (const [i, [answer, right]] of step.answers.entries()) {
      const after = await answerWith(page, answer, step.byKeyboard);
      assert.equal(after.correct, String(right), `${answer} before step ${k + 1}`);
      if (step.byKeyboard && !right && answer.startsWith("path:")) {
        assert.equal(after.focused, answer, "a wrong answer by keyboard keeps the focus on its place");
      }
      if (i === 0) {
        score = [score[0] + 1, score[1] + (right ? 1 : 0)];
        if (!right) {
          assert.match(after.feedback, step.hinted, "a first wrong answer is told where to look");
          assert.equal(after.index, k, "a wrong answer does not advance");
          assert.deepEqual(after.inorderCurrent, [String(WORKED_STEPS[k].position)],
                           "a wrong answer shows where the character is in the inorder");
        }
      } else if (i === 1 && !right) {
        assert.match(after.feedback, step.told, "a second wrong answer is told why");
      }
      assert.deepEqual(after.score, score);
    }
    const moved = await predicting(page);
    assert.equal(moved.index, k + 1);
    assert.match(moved.narration, new RegExp(`'${WORKED_STEPS[k].symbol}' is`));
  }
  const end = await predicting(page);
  assert.deepEqual(end.score, [6, 3]);
  assert.equal(end.question, "The walk is over: 3 steps of 6 predicted right at the first try. " +
               "Choose Predict each step to start again.");
  assert.deepEqual(end.slots, []);
  assert.equal(end.answersShown, false, "no answers to give once the walk is over");
  await page.click("#mode-watch");
  const watching = await predicting(page);
  assert.equal(watching.pressed, "false");
  assert.equal(watching.nextLocked, true, "at the last step Next stays off");
  await page.click("#step-first");
  assert.equal((await predicting(page)).index, 0, "watching, the steps move again");
  await finish(page, "predict-walk");
});

// Pairs of no tree predicted: the places and refusals answered in turn, and the feedback on
// the wrong answer to the refused character.
const PREDICTED_REFUSALS = [
  { preorder: "abc", inorder: "abd", answers: ["path:", "path:R", ["path:RR", false], ["path:RR", false], ["not-found", true]],
    hinted: /^Not there\. Look for 'c' in the inorder string: which position holds it\?/,
    told: /^Not there\. Only a character whose inorder position is in the right range of 'b' \(2–2 \(d\)\) can be its right child\. 'c' is nowhere in the inorder string/ },
  { preorder: "abc", inorder: "cab", answers: ["path:", "path:R", ["path:L", false], ["path:L", false], ["repeated", false], ["out-of-order", true]],
    hinted: /^Not there\. 'c' is at inorder position 0, in the left range of 'a'\. Look at the children of 'a': which of them is placed already\?/,
    told: /^Not there\. 'a' already has its right child 'b': in a preorder a node's left subtree comes before its right one, so nothing more can hang to the left of 'a'\. 'c' is at inorder position 0, in the left range of 'a' \(0–0 \(c\)\), but 'a' already has its right child 'b'/ },
  // 'b' lies in the left range of 'a': what stops it is the right child that 'a' has.
  { preorder: "acfbde", inorder: "dbeafc", answers: ["path:", "path:R", "path:RL", ["path:L", false], ["path:L", false], ["out-of-order", true]],
    hinted: /^Not there\. 'b' is at inorder position 1, in the left range of 'a'\. Look at the children of 'a'/,
    told: /^Not there\. 'a' already has its right child 'c': in a preorder a node's left subtree comes before its right one, so nothing more can hang to the left of 'a'\. 'b' is at inorder position 1/ },
  // The second 'a' is used twice, and the program calls it out of order: it says why.
  { preorder: "baca", inorder: "abcd", answers: ["path:", "path:L", "path:R", ["repeated", false], ["repeated", false], ["out-of-order", true]],
    hinted: /^No\. 'a' is at inorder position 0, in the left range of 'b'\. Look at the children of 'b'/,
    told: /^No\. 'a' is used twice indeed: the 'a' of step 2 stands at inorder position 0\. But the program takes the topmost entry of the range stack whose range holds position 0, and the earlier 'a' has left the stack, so it meets another check first\. 'a' is at inorder position 0, in the left range of 'b'/ },
  { preorder: "aba", inorder: "baa", answers: ["path:", "path:L", ["out-of-order", false], ["out-of-order", false], ["repeated", true]],
    hinted: /^No\. 'a' is at inorder position 1\. Look at the picture: what stands in that column already\?/,
    told: /^No\. Out of order would mean that its position lies in the left range of a node that already has its right child\. 'a' is found at inorder position 1, where 'a' itself stands/ },
];

test("predicting a pair of no tree: the refusal is the answer, and a wrong one is told why", async () => {
  const page = await openPage();
  await page.click("#mode-predict");
  for (const pair of PREDICTED_REFUSALS) {
    await runFields(page, pair.preorder, pair.inorder);
    assert.equal((await predicting(page)).index, 0, "a new run starts the walk again");
    let wrong = 0;
    for (const given of pair.answers) {
      const [answer, right] = Array.isArray(given) ? given : [given, true];
      const after = await answerWith(page, answer);
      assert.equal(after.correct, String(right), `${pair.preorder}/${pair.inorder}: ${answer}`);
      if (right) continue;
      wrong += 1;
      // The first wrong answer is told where to look, the second why.
      if (wrong === 1) assert.match(after.feedback, pair.hinted);
      if (wrong === 2) assert.match(after.feedback, pair.told);
      if (wrong <= 2) await page.screenshot(path.join(screenshots, `predict-${wrong === 1 ? "hint" : "reason"}-${pair.preorder}.png`));
    }
    const end = await predicting(page);
    assert.match(end.question, /^The walk is over: /);
    assert.equal(end.index, Number(await page.evaluate(() => document.querySelector("#step").dataset.count)));
  }
  await finish(page, "predict-refusals");
});

test("a link with mode=predict opens its pair at the first question, and Copy a link keeps the mode", async () => {
  const page = await openPage({}, `${pageUrl}#pre=abc&ino=cab&bytes=1&mode=predict`);
  const opened = await predicting(page);
  assert.equal(opened.pressed, "true");
  assert.equal(opened.index, 0);
  assert.match(opened.question, /^Step 1: where does 'a' go\?/);
  await page.click("#share");
  assert.equal(await page.evaluate(() => document.querySelector("#share-link").value),
               "#pre=abc&ino=cab&bytes=1&step=0&mode=predict");
  await finish(page, "predict-link");
});

// Builds, in the page, the tree of `placements`, each [inorder index, path]: a label from
// the palette, then its empty place.
async function buildTree(page, placements) {
  const placed = (path) => document.querySelector(`#picture g.node[data-path="${path}"]`) !== null;
  for (const [index, place] of placements) {
    const button = `#build-palette [data-index="${index}"]`;
    const chosen = (s) => document.querySelector(s).getAttribute("aria-pressed") === "true";
    // A click that a busy machine delivers before the page has settled may miss: the label
    // is chosen until the page says so, and the place tried again, three times at most.
    for (let attempt = 1; ; attempt += 1) {
      if (!(await page.evaluate(chosen, button))) await page.click(button);
      await page.waitFor(chosen, button, 5000);
      await page.click(`#picture g.slot[data-answer="path:${place}"]`);
      try {
        await page.waitFor(placed, place, 5000);
        break;
      } catch (error) {
        if (await page.evaluate(placed, place)) break;
        if (attempt === 3) throw error;
      }
    }
  }
}

// Clicks `selector` until `done` holds in the page. A click that a busy machine delivers
// while the page still moves under the pointer may miss, as firefox's once did on a button
// below the picture at 360 px: it is tried again, three times at most.
async function clickUntil(page, selector, done) {
  for (let attempt = 1; ; attempt += 1) {
    await page.click(selector);
    try {
      await page.waitFor(done, null, 10000);
      return;
    } catch (error) {
      if (attempt === 3) throw error;
    }
  }
}

// Checks the tree built, and returns the verdict as the page gives it.
async function checkBuilt(page) {
  await page.click("#build-check");
  await page.waitFor(() => document.querySelector("#build-verdict").dataset.verdict !== "");
  return page.evaluate(() => {
    const verdict = document.querySelector("#build-verdict");
    return { verdict: verdict.dataset.verdict, firstDifference: verdict.dataset.firstDifference ?? null,
             misconception: verdict.dataset.misconception ?? null, text: verdict.textContent,
             departs: [...document.querySelectorAll("#picture g.node.departs")].map((node) => node.dataset.symbol) };
  });
}

async function startAgain(page) {
  await page.click("#build-clear");
  await page.waitFor(() => document.querySelectorAll("#picture g.node").length === 0 &&
                           document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
}

// Trees of the sample's labels built by hand, [inorder index of dbeafc, path] each, and
// what the program's traversals of them make of each.
const BUILT_TREES = [
  { name: "the right tree", placements: [[3, ""], [1, "L"], [0, "LL"], [2, "LR"], [5, "R"], [4, "RL"]],
    verdict: "correct", said: /^Right: this is the tree of both traversals/ },
  { name: "its mirror image", placements: [[3, ""], [5, "L"], [4, "LR"], [1, "R"], [2, "RL"], [0, "RR"]],
    verdict: "differs", firstDifference: "1", misconception: "mirror", departs: ["c"],
    said: /its preorder is a c f b e d, the given one a b d e c f\. They part at position 1.*mirror image/ },
  { name: "the preorder read level by level", placements: [[3, ""], [1, "L"], [0, "R"], [2, "LL"], [5, "LR"], [4, "RL"]],
    verdict: "differs", firstDifference: "2", misconception: "level-order", departs: ["e"],
    said: /level order is the given preorder/ },
  { name: "the preorder read as a postorder", placements: [[4, ""], [5, "L"], [2, "LL"], [0, "LLL"], [1, "LLLL"], [3, "LLLLL"]],
    verdict: "differs", firstDifference: "0", misconception: "postorder", departs: ["f"],
    said: /postorder is the given preorder/ },
  { name: "a child on the wrong side", placements: [[3, ""], [1, "L"], [0, "LL"], [2, "LR"], [5, "R"], [4, "RR"]],
    verdict: "differs", firstDifference: "4", misconception: "none", departs: ["c"],
    said: /^Not this tree: its inorder is d b e a c f, the given one d b e a f c\. They part at position 4, where yours has 'c' and the given one 'f'; that node is marked\.$/ },
  // A right chain a b d e c f: the given preorder, and as its level order too; what parts is
  // the inorder, which no misconception explains.
  { name: "a chain with the given preorder", placements: [[3, ""], [1, "R"], [0, "RR"], [2, "RRR"], [5, "RRRR"], [4, "RRRRR"]],
    verdict: "differs", firstDifference: "0", misconception: "none", departs: ["a"],
    said: /^Not this tree: its inorder is a b d e c f, the given one d b e a f c\. They part at position 0, where yours has 'a' and the given one 'd'; that node is marked\.$/ },
  { name: "a tree half built", placements: [[3, ""], [1, "L"]], verdict: "incomplete",
    said: /^Not finished: 2 labels of 6 are placed\./ },
];

test("building the sample's tree by hand: each verdict and each misconception, judged by the program", async () => {
  const page = await openPage();
  await page.click("#mode-build");
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  assert.equal(await page.evaluate(() => document.querySelector("#mode-build").getAttribute("aria-pressed")), "true");
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#build-palette button")]
    .map((button) => [button.dataset.byte, button.textContent])),
  [..."dbeafc"].map((c) => [String(c.charCodeAt(0)), c]));
  for (const tree of BUILT_TREES) {
    await buildTree(page, tree.placements);
    const found = await checkBuilt(page);
    assert.equal(found.verdict, tree.verdict, tree.name);
    assert.equal(found.firstDifference, tree.firstDifference ?? null, tree.name);
    assert.equal(found.misconception, tree.misconception ?? null, tree.name);
    assert.deepEqual(found.departs, tree.departs ?? [], tree.name);
    assert.match(found.text, tree.said, tree.name);
    if (tree.verdict === "correct") await page.screenshot(path.join(screenshots, "build-correct.png"));
    await startAgain(page);
  }
  // Taken back by keyboard: b and the nodes below it.
  await buildTree(page, [[3, ""], [1, "L"], [0, "LL"], [5, "R"]]);
  await page.focus('#picture g.node[data-path="L"]');
  await page.press("Enter");
  await page.waitFor(() => document.querySelectorAll("#picture g.node").length === 2);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#picture g.node")].map((node) => node.dataset.path)),
                   ["", "R"]);
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#build-palette [aria-disabled=true]")]
    .map((button) => button.textContent)), ["a", "c"], "the labels taken back can be placed again");
  // And by a click on its label, in the middle of its circle: c.
  await page.click('#picture g.node[data-path="R"]');
  await page.waitFor(() => document.querySelectorAll("#picture g.node").length === 1);
  // Saying that the sample is not one tree is wrong.
  await page.click("#build-no-tree");
  await page.click('#build-palette [data-index="0"]');
  assert.equal((await checkBuilt(page)).verdict, "wrongly-refused");
  // A pair that the program rebuilds nothing from, run while building, empties the palette
  // and says why, without the help and the buttons for a tree; the next pair has them back.
  const panel = () => page.evaluate(() => ({
    labels: document.querySelectorAll("#build-palette button").length,
    shown: ["#build-help", "#build-no-tree", "#build-check", "#build-clear"]
      .filter((selector) => document.querySelector(selector).getClientRects().length > 0),
    said: document.querySelector("#build-verdict").textContent,
  }));
  await runFields(page, "abc", "ab");
  assert.deepEqual(await panel(), {
    labels: 0, shown: [],
    said: "The program rebuilt nothing from these two traversals, so there is nothing to build." });
  await runFields(page, "abdecf", "dbeafc");
  assert.deepEqual(await panel(), {
    labels: 6, shown: ["#build-help", "#build-no-tree", "#build-check", "#build-clear"], said: "" });
  await finish(page, "build");
});

test("building the sample by keys alone: a label typed, the arrows among the places, Enter", async () => {
  const page = await openPage();
  let presses = 0;
  const press = async (key) => {
    presses += 1;
    await page.press(key);
  };
  const focused = () => page.evaluate(() => document.activeElement?.dataset?.answer ?? null);
  await page.focus("#mode-build");
  await press("Enter");
  await page.waitFor(() => document.activeElement?.matches('#picture g.slot[data-answer="path:"]'));
  // The sample in preorder, each label with the place that it takes.
  for (const [label, path] of [["a", ""], ["b", "L"], ["d", "LL"], ["e", "LR"], ["c", "R"], ["f", "RL"]]) {
    await press(label);
    await page.waitFor((byte) => document.querySelector(`#build-palette [data-byte="${byte}"]`)
      ?.getAttribute("aria-pressed") === "true", String(label.charCodeAt(0)));
    const places = await page.evaluate(() => [...document.querySelectorAll("#picture g.slot")]
      .map((slot) => slot.dataset.answer));
    const target = places.indexOf(`path:${path}`);
    let at = places.indexOf(await focused());
    if (target === 0 && at > 1) {
      await press("Home");
      at = 0;
    }
    while (at !== target) {
      await press(at < target ? "ArrowRight" : "ArrowLeft");
      at += at < target ? 1 : -1;
    }
    assert.equal(await focused(), `path:${path}`, `the place of '${label}'`);
    await press("Enter");
    await page.waitFor((placed) => document.querySelector(`#picture g.node[data-path="${placed}"]`) !== null &&
                                   document.activeElement?.matches("#picture g.slot"), path);
  }
  assert.ok(presses <= 1 + 3 * 6, `${presses} presses for six nodes and the mode`);
  console.log(`figures (${engine.name}): the sample built by keys alone in ${presses} presses, the mode's among them`);
  assert.equal((await checkBuilt(page)).verdict, "correct");
  await finish(page, "build-by-keys");
});

for (const [width, height] of [[1280, 800], [360, 640]]) {
  test(`at ${width} px, choosing a mode that asks brings its question or palette and the first place into view`, async () => {
    const page = await openPage({ width, height });
    for (const [mode, asked] of [["predict", "#question"], ["build", "#build-palette"]]) {
      await page.click("#mode-watch");
      await page.evaluate(() => window.scrollTo(0, 0));
      await page.click(`#mode-${mode}`);
      await page.waitFor(() => document.querySelector("#picture g.slot") !== null);
      const seen = await page.evaluate((selector) => {
        const inView = (element) => {
          const box = element.getBoundingClientRect();
          return box.top >= 0 && box.bottom <= innerHeight && box.width > 0;
        };
        return { asked: inView(document.querySelector(selector)),
                 place: inView(document.querySelector("#picture g.slot")) };
      }, asked);
      assert.deepEqual(seen, { asked: true, place: true }, `${mode} at ${width} × ${height}`);
      await page.screenshot(path.join(screenshots, `mode-${mode}-${width}.png`));
    }
    await finish(page, `modes-in-view-${width}`);
  });
}

test("building a pair of no tree: naming the character it fails at, or another", async () => {
  const page = await openPage();
  await page.click("#mode-build");
  await runFields(page, "abc", "cab");
  await page.click("#build-no-tree");
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll("#build-palette button")]
    .map((button) => button.textContent)), ["a", "b", "c"], "the palette holds the preorder's characters");
  await page.click('#build-palette [data-index="0"]');
  const other = await checkBuilt(page);
  assert.equal(other.verdict, "refused-other");
  assert.equal(other.text, "The pair is not one tree indeed, but 'a' is not where it fails: the rebuild " +
               "stops at 'c', at step 3. 'c' is at inorder position 0, in the left range of 'a' (0\u20130 (c)), " +
               "but 'a' already has its right child 'b': a left subtree cannot come after the right one in a " +
               "preorder. 'a' is met at step 1, and placed.");
  const seeStep = () => page.evaluate(() => {
    const button = document.querySelector("#build-see-step");
    return { hidden: button.hidden, text: button.textContent };
  });
  assert.deepEqual(await seeStep(), { hidden: false, text: "Watch step 3" });
  await page.click('#build-palette [data-index="2"]');
  const right = await checkBuilt(page);
  assert.equal(right.verdict, "rightly-refused");
  assert.equal(right.text, "Right: the pair is not one tree, and 'c' is where it fails.");
  assert.equal((await seeStep()).hidden, true, "the step is offered for a character blamed wrongly");
  // Blamed wrongly again, the failing step is one click away.
  await page.click('#build-palette [data-index="1"]');
  assert.equal((await checkBuilt(page)).verdict, "refused-other");
  await page.click("#build-see-step");
  await page.waitFor(() => document.querySelector("#mode-watch").getAttribute("aria-pressed") === "true");
  await page.settled();
  assert.equal(await page.evaluate(() => document.querySelector("#step").dataset.index), "3");
  await finish(page, "build-refused");
});

// The page's calls on the instance that runs no main, made here as effects.js makes it:
// SorvaneOrders on a left chain of 99 nodes, the most that a tree of a run holds, and on
// shapes that it refuses. A shape is 2 bytes a node (parent index + 1, 0 for the root; side
// 0 left, 1 right); each order is a slot of 100 bytes, nodes as index + 1, NUL-ended; the
// call gives 0 when done and -1 when refused.
test("the page's entry writes every order of a 99-node shape, and refuses what is no tree", async () => {
  const page = await openPage();
  const found = await page.evaluate(async () => {
    const program = await createSorvane({
      noInitialRun: true,
      instantiateWasm: (imports, receive) => {
        kSorvaneModule.then((module) => WebAssembly.instantiate(module, imports)).then(receive);
        return {};
      },
      stdin: () => null, stdout: () => {}, stderr: () => {},
    });
    const at = program._SorvaneShape();
    const setShape = (nodes) => nodes.forEach(([parent, side], index) => {
      program.HEAPU8[at + 2 * index] = parent;
      program.HEAPU8[at + 2 * index + 1] = side;
    });
    const ordersOf = (count) => {
      const written = program._SorvaneOrdersWritten();
      return [0, 1, 2, 3].map((order) => {
        const slot = program.HEAPU8.subarray(written + 100 * order, written + 100 * (order + 1));
        return Array.from(slot.subarray(0, slot.indexOf(0)));
      });
    };
    const chain = Array.from({ length: 99 }, (_, index) => [index, 0]);  // each the left child of the one before
    setShape(chain);
    const done = program._SorvaneOrders(99);
    const orders = ordersOf(99);
    const hundred = program._SorvaneOrders(100);  // one node more than the shape's room holds
    setShape([[0, 0], [1, 0], [1, 0]]);  // the root's left place taken twice
    const twice = program._SorvaneOrders(3);
    setShape([[0, 0], [3, 1], [1, 0]]);  // a parent that comes after its child
    const later = program._SorvaneOrders(3);
    return { done, orders, hundred, twice, later, unchanged: ordersOf(99)[0].length };
  });
  const up = Array.from({ length: 99 }, (_, index) => index + 1);
  const down = up.slice().reverse();
  assert.equal(found.done, 0);
  assert.deepEqual(found.orders, [up, down, down, up], "preorder, inorder, postorder and level order");
  assert.deepEqual([found.hundred, found.twice, found.later], [-1, -1, -1]);
  assert.equal(found.unchanged, 99, "a refused shape leaves the orders as they were");
  await finish(page, "page-calls");
});

test("a whole tree built on a pair of no tree: no tree fits, and Not one tree is the way on", async () => {
  const page = await openPage();
  await page.click("#mode-build");
  await runFields(page, "abdecf", "dbeafx");
  await buildTree(page, [[3, ""], [1, "L"], [0, "LL"], [2, "LR"], [5, "R"], [4, "RL"]]);
  const whole = await checkBuilt(page);
  assert.equal(whole.verdict, "no-tree-fits");
  assert.equal(whole.text, "No tree fits this pair: the program does not rebuild these two traversals " +
               "whole, so no tree has both of them. Press Not one tree and name the character where " +
               "the pair fails.");
  assert.deepEqual(whole.departs, [], "no node is marked as where it parts");
  await page.click("#build-no-tree");
  await page.click('#build-palette [data-index="4"]');
  assert.equal((await checkBuilt(page)).verdict, "rightly-refused");
  await finish(page, "build-no-tree-fits");
});

// Every pair one edit away from `preorder` and `inorder`, found here by brute force: each
// string with two of its bytes swapped, or one replaced by any byte of the other string.
function everyOneEditPair(preorder, inorder) {
  const pairs = new Map();
  const add = (pre, ino) => {
    if (pre.equals(preorder) && ino.equals(inorder)) return;
    pairs.set(`${pre.toString("latin1")}/${ino.toString("latin1")}`, [pre, ino]);
  };
  for (const [mine, other, put] of [[preorder, inorder, (changed) => add(changed, inorder)],
                                    [inorder, preorder, (changed) => add(preorder, changed)]]) {
    for (let i = 0; i < mine.length; i += 1) {
      for (let j = 0; j < mine.length; j += 1) {
        const swapped = Buffer.from(mine);
        [swapped[i], swapped[j]] = [mine[j], mine[i]];
        put(swapped);
      }
      for (const byte of other) {
        const replaced = Buffer.from(mine);
        replaced[i] = byte;
        put(replaced);
      }
    }
  }
  return [...pairs.values()];
}

// Whether the console program, run on a tree.txt of the pair, rebuilds a whole tree.
function consoleRebuilds(preorder, inorder) {
  const done = runConsole(Buffer.concat([preorder, Buffer.from("\n"), inorder, Buffer.from("\n")]));
  return done.code === "0" && !done.out.toString("latin1").includes("ERROR!");
}

// The pairs that #why-not lists, as "pre/ino" texts of their bytes.
async function whyNotShown(page) {
  await page.waitFor(() => document.querySelector("#why-not").dataset.count !== "");
  return page.evaluate(() => {
    const decode = (text) => text.replace(/%([0-9A-F]{2})/g, (_, hex) => String.fromCharCode(parseInt(hex, 16)))
      .split("").map((c) => c.charCodeAt(0));
    const section = document.querySelector("#why-not");
    return { count: Number(section.dataset.count), judged: Number(section.dataset.judged), hidden: section.hidden,
             said: document.querySelector("#why-not-said").textContent,
             pairs: [...section.querySelectorAll("li")].map((item) =>
               `${String.fromCharCode(...decode(item.dataset.pre))}/${String.fromCharCode(...decode(item.dataset.ino))}`),
             items: [...section.querySelectorAll("li")].map((item) => item.textContent) };
  });
}

// A blank inside a string is a label; moved to either end, the line reader trims it.
for (const [preorder, inorder] of [["abdecg", "dbeafc"], ["abc", "cab"], ["aba", "baa"], ["ab c", "cb a"]]) {
  test(`Why not? lists the pairs one edit from ${preorder}/${inorder} that the console program rebuilds`, async () => {
    const page = await openPage();
    await runFields(page, preorder, inorder);
    const shownPairs = await whyNotShown(page);
    const expected = everyOneEditPair(Buffer.from(preorder), Buffer.from(inorder))
      .filter(([pre, ino]) => consoleRebuilds(pre, ino))
      .map(([pre, ino]) => `${pre.toString("latin1")}/${ino.toString("latin1")}`);
    assert.ok(expected.length <= 20, "every one is listed");
    assert.equal(shownPairs.hidden, false);
    assert.equal(shownPairs.count, expected.length);
    assert.deepEqual(shownPairs.pairs.slice().sort(), expected.slice().sort());
    if (preorder === "abdecg") {
      assert.deepEqual(shownPairs.items, ["in the preorder, 'f' for 'g' at position 5: abdecf / dbeafc Run this pair",
                                          "in the inorder, 'g' for 'f' at position 4: abdecg / dbeagc Run this pair"]);
      const run = await runNumber(page) + 1;
      await page.click("#why-not li:first-child button");
      await waitForRun(page, run);
      const mended = await shown(page);
      assert.equal(mended.outcome, "rebuilt");
      assert.deepEqual(mended.fields, ["abdecf", "dbeafc"]);
      assert.equal(await page.evaluate(() => document.querySelector("#why-not").hidden), true,
                   "a whole tree needs no Why not?");
    }
    await finish(page, `why-not-${preorder}`);
  });
}

test("Why not? for strings of different lengths says which characters one has more of", async () => {
  const page = await openPage();
  await runFields(page, "abcc", "ab");
  const found = await whyNotShown(page);
  assert.equal(found.count, 0);
  assert.equal(found.said, "No edit that keeps the lengths can make these one tree: the strings must " +
               "be as long as each other. The preorder has 2 'c' more.");
  await finish(page, "why-not-lengths");
});

test("figures: Why not? judges every pair one edit from a 98-character pair", async () => {
  const page = await openPage();
  // A right chain of 98 labels whose inorder ends in a label that the preorder lacks.
  const labels = CHAIN.subarray(0, 98);
  const inorder = Buffer.from(labels);
  inorder[97] = CHAIN[98];
  await runFile(page, Buffer.concat([labels, Buffer.from("\n"), inorder, Buffer.from("\n")]));
  const found = await whyNotShown(page);
  assert.ok(found.count >= 1, "the label put back mends it");
  const took = await page.evaluate(() => performance.getEntriesByName("sorvane-why-not").at(-1).duration);
  assert.equal(found.judged, 2 * (98 * 97 / 2) + 2 * (98 * 98 - 97), "every swap and every replacement");
  console.log(`figures (${engine.name}): Why not? on a 98-character pair, ${found.count} of ` +
              `${found.judged} pairs one edit away rebuild, judged in ${took.toFixed(0)} ms (aim: 300 ms in chromium)`);
  await finish(page, "why-not-98");
});

test("a link's from and to limit the walk to those steps, and Copy a link keeps them", async () => {
  const page = await openPage({}, `${pageUrl}#pre=abdecf&ino=dbeafc&bytes=1&from=2&to=4`);
  const at = async () => (await shown(page)).index;
  const disabled = (id) => page.evaluate((s) => document.querySelector(s).getAttribute("aria-disabled"), id);
  assert.equal(await at(), 2, "the walk opens at its first step");
  assert.equal(await disabled("#step-prev"), "true");
  await page.click("#step-last");
  assert.equal(await at(), 4);
  assert.equal(await disabled("#step-next"), "true");
  await page.focus("#step-next");
  await page.press("ArrowRight");
  assert.equal(await at(), 4, "the walk stops at its last step");
  await page.click("#step-first");
  assert.equal(await at(), 2);
  await page.click("#mode-predict");
  await page.click("#mode-watch");
  assert.equal(await at(), 2, "watching again after the questions, the walk keeps to its steps");
  assert.equal(await disabled("#step-first"), "true");
  await page.click("#step-next");
  await page.click("#share");
  assert.equal(await page.evaluate(() => document.querySelector("#share-link").value),
               "#pre=abdecf&ino=dbeafc&bytes=1&step=3&from=2&to=4");
  await runFields(page, "abc", "bac");
  assert.deepEqual([await at(), (await shown(page)).count], [3, 3], "a pair typed has its whole walk");
  await finish(page, "walk-limited");
});

// What the page says of where it is, whatever the mode: the mode pressed, the status, the
// counter, the step shown, the marks of both strings and the picture's name.
async function whereItIs(page) {
  await page.settled();
  return page.evaluate(() => {
    const current = (view) => [...document.querySelectorAll(`${view} span.current`)].map((span) => Number(span.dataset.index));
    // The narration with the room that it keeps for the run's longest.
    const box = document.querySelector("#step").parentElement.getBoundingClientRect();
    return {
      mode: ["watch", "predict", "build"].find((mode) =>
        document.querySelector(`#mode-${mode}`).getAttribute("aria-pressed") === "true"),
      status: document.querySelector("#status").textContent,
      counter: document.querySelector("#step-counter").textContent,
      index: Number(document.querySelector("#step").dataset.index),
      narrated: box.width > 0 && box.height > 0,
      narration: document.querySelector("#step").textContent,
      preorder: current("#preorder-view"), inorder: current("#inorder-view"),
      picture: document.querySelector("#picture").getAttribute("aria-label"),
      outline: [...document.querySelectorAll("#outline li:not([hidden])")].map((item) => item.textContent),
    };
  });
}

// The links after the first are opened through Open a link, the router that a link
// followed in the same tab takes too (its hashchange has a case of its own above).
// A practice leads: Back, or an address edited to another pair, does not put another pair
// in the place of the exercise, whose answers go to the gradebook.
test("during a practice, a pair that the address names leaves the exercise as it is", async () => {
  const page = await openPage({}, `${pageUrl}#practice=back&n=2&size=4&broken=0`);
  await page.waitFor(() => document.querySelector("#question").textContent.startsWith("Step 1"));
  const exercise = () => page.evaluate(() => ({
    mode: document.body.dataset.mode, fields: [document.querySelector("#preorder").value,
                                               document.querySelector("#inorder").value],
    question: document.querySelector("#question").textContent,
    run: document.querySelector("#status").dataset.run }));
  const before = await exercise();
  await page.evaluate(() => new Promise((resolve) => {
    window.addEventListener("hashchange", () => requestAnimationFrame(() => requestAnimationFrame(resolve)),
                            { once: true });
    location.hash = "#pre=ab&ino=ba&mode=build";
  }));
  assert.deepEqual(await exercise(), before);
  await finish(page, "practice-address");
});

test("a second link is opened in its own mode and at its own step", async () => {
  const page = await openPage({}, `${pageUrl}#pre=abdecf&ino=dbeafc&bytes=1&mode=predict`);
  assert.equal((await whereItIs(page)).mode, "predict");
  for (const [hash, mode, index] of [["#pre=abcdefg&ino=cbdaegf&bytes=1&step=2", "watch", 2],
                                     ["#pre=abc&ino=bac&bytes=1&mode=build", "build", 0],
                                     ["#pre=abc&ino=bac&bytes=1", "watch", 3]]) {
    const run = await runNumber(page) + 1;
    await pasteLink(page, hash);
    await waitForRun(page, run);
    const seen = await whereItIs(page);
    assert.deepEqual([seen.mode, seen.index], [mode, index], hash);
  }
  await finish(page, "second-link");
});

test("Open a link makes the worksheet of a worksheet link, as the page copies them", async () => {
  const page = await openPage();
  await pasteLink(page, "#sheet=week-3&n=3&size=6&broken=2");
  await page.waitFor(() => !document.querySelector("#sheet").hidden);
  const sheet = await page.evaluate(() => ({
    seed: document.querySelector("#sheet-seed").value, notice: document.querySelector("#notice").textContent,
    items: document.querySelectorAll("#sheet-items li").length,
  }));
  assert.deepEqual(sheet, { seed: "week-3", notice: "", items: 3 });
  await finish(page, "open-sheet-link");
});

test("predicting, the counter, the strings, the narration and the status speak of the question asked", async () => {
  const page = await openPage();
  await page.click("#mode-predict");
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  const first = await whereItIs(page);
  assert.equal(first.status, "Sorvane ran the pair; its outcome is told once the walk is over. " +
               "Answer the question below for each step.");
  assert.deepEqual([first.counter, first.preorder, first.inorder], ["Step 1", [0], []]);
  assert.match(first.narration, /^Nothing is placed yet\. /);
  await answerWith(page, "path:");
  const second = await whereItIs(page);
  assert.deepEqual([second.counter, second.preorder, second.inorder], ["Step 2", [1], []]);
  // The narration under the question is of the step done, and says so.
  assert.match(second.narration, /^Step 1: 'a' is the first character of the preorder, so it is the root\. /);
  assert.match((await predicting(page)).question, /^Step 2: where does 'b' go\?/);
  await answerWith(page, "path:R");  // wrong: the hint shows where 'b' stands, 1
  const hinted = await whereItIs(page);
  assert.deepEqual([hinted.counter, hinted.preorder, hinted.inorder], ["Step 2", [1], [1]]);
  await page.click("#mode-watch");
  assert.equal((await whereItIs(page)).status, "Rebuilt: 6 nodes, root 'a'. Press First to walk through it.");
  await finish(page, "predict-where");
});

// What says how a pair ends, in words or as the program's output, waits until the student
// has answered: the status's sentence, Why not? and the console.
function outcomeShown(page) {
  return page.evaluate(() => {
    const drawn = (selector) => document.querySelector(selector).getClientRects().length > 0;
    return { status: document.querySelector("#status").textContent, whyNot: drawn("#why-not"),
             console: drawn("#console"), exitStatus: drawn("#exit-status") };
  });
}

test("predicting or building a pair of no tree, its outcome waits until the answers are in", async () => {
  const told = { status: "Not one tree: 'c' would be a left child after a right child, so the rebuild " +
                         "stopped at step 3 with 2 nodes placed.",
                 whyNot: true, console: true, exitStatus: true };
  const page = await openPage({}, `${pageUrl}#pre=abc&ino=cab&bytes=1&mode=predict`);
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  assert.deepEqual(await outcomeShown(page), {
    status: "Sorvane ran the pair; its outcome is told once the walk is over. Answer the question " +
            "below for each step.",
    whyNot: false, console: false, exitStatus: false });
  for (let step = 1; step <= 3; step += 1) {
    await page.click("#reveal");
    await page.waitFor((k) => Number(document.querySelector("#score").dataset.asked) === k, step);
  }
  assert.deepEqual(await outcomeShown(page), told, "told once the walk is over");
  await page.click("#mode-build");
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  assert.deepEqual(await outcomeShown(page), {
    status: "Sorvane ran the pair; its outcome is told once Check my tree has judged your answer. " +
            "Build its tree yourself below, then press Check my tree.",
    whyNot: false, console: false, exitStatus: false });
  await page.click("#build-no-tree");
  await page.click('#build-palette [data-index="2"]');
  assert.equal((await checkBuilt(page)).verdict, "rightly-refused");
  assert.deepEqual(await outcomeShown(page),
                   { ...told, status: `${told.status} Build its tree yourself below, then press Check my tree.` },
                   "told once a check has judged the answer");
  await finish(page, "outcome-waits");
});

test("building, the picture, its name, the outline and a saved file are the student's tree", async () => {
  const page = await openPage();
  await page.click("#mode-build");
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  await buildTree(page, [[3, ""], [1, "L"], [5, "R"]]);
  const seen = await whereItIs(page);
  assert.equal(seen.status, "Sorvane ran the pair; its outcome is told once Check my tree has judged " +
               "your answer. Build its tree yourself below, then press Check my tree.");
  assert.equal(seen.picture, "Your tree: 3 nodes");
  assert.equal(seen.narrated, false, "no narration of the run's steps");
  assert.deepEqual(seen.outline, ["a, the root", "b, left child of a", "c, right child of a"]);
  const svg = (await saved(page, "#save-svg")).toString("utf8");
  const parsed = await page.evaluate((text) => {
    const document = new DOMParser().parseFromString(text, "image/svg+xml");
    return { title: document.querySelector("svg > title").textContent,
             nodes: [...document.querySelectorAll("g.node")].map((node) => node.getAttribute("data-path")) };
  }, svg);
  assert.deepEqual(parsed, { title: "Your tree: 3 nodes", nodes: ["", "L", "R"] });
  await page.click("#mode-watch");
  const watched = await whereItIs(page);
  assert.equal(watched.picture, "No tree yet, after step 0 of 6");
  assert.equal(watched.outline.length, 0, "the run's outline at step 0, which has no node");
  await finish(page, "build-picture");
});

test("embedded while predicting, the question, its places and its answers show and work", async () => {
  const page = await openPage({ width: 640, height: 480 },
                              `${pageUrl}#pre=abdecf&ino=dbeafc&bytes=1&embed=1&mode=predict`);
  await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
  const visible = (selector) => page.evaluate((s) => {
    const box = document.querySelector(s).getBoundingClientRect();
    return box.width > 0 && box.height > 0;
  }, selector);
  assert.equal(await visible("#question"), true);
  assert.equal(await visible("#answers"), true);
  assert.equal(await visible("#step-controls"), false, "the step controls rest while predicting");
  assert.match((await predicting(page)).question, /^Step 1: where does 'a' go\?/);
  const answered = await answerWith(page, "path:");
  assert.equal(answered.correct, "true");
  await finish(page, "embedded-predict");
});

// The narration once drawn: its text, the height that it holds, and that of its own lines.
async function narrationHeight(page) {
  await page.settled();
  return page.evaluate(() => {
    const step = document.querySelector("#step");
    const held = step.clientHeight;
    step.style.alignSelf = "start";
    const words = step.clientHeight;  // as tall as its own lines
    step.style.alignSelf = "";
    return { text: step.textContent, held, words };
  });
}

test("embedded, the page shows the picture, the steps, the narration and the stack in 640 x 480", async () => {
  const page = await openPage({ width: 640, height: 480 }, `${pageUrl}#pre=abdecf&ino=dbeafc&bytes=1&embed=1`);
  const seen = await page.evaluate(() => {
    const shows = (selector) => {
      const box = document.querySelector(selector).getBoundingClientRect();
      return box.width > 0 && box.height > 0;
    };
    return {
      shown: ["#picture", "#step-controls", "#step", "#stack", "#whole-page"].filter(shows),
      hidden: ["#traversals", "#status", "#legend", "#console", "#preorder-view", "#modes", "header p"]
        .filter((selector) => !shows(selector)),
      size: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
      whole: document.querySelector("#whole-page").getAttribute("href"),
    };
  });
  assert.deepEqual(seen.shown, ["#picture", "#step-controls", "#step", "#stack", "#whole-page"]);
  assert.deepEqual(seen.hidden, ["#traversals", "#status", "#legend", "#console", "#preorder-view", "#modes", "header p"]);
  assert.ok(seen.size[0] <= 640 && seen.size[1] <= 480, `fits 640 x 480: ${seen.size}`);
  assert.ok(seen.whole.endsWith("#pre=abdecf&ino=dbeafc&bytes=1"), seen.whole);
  // The narration keeps the height of the tallest step's, in the embed's smaller type.
  await page.click("#step-first");
  const heights = [];
  for (let k = 0; k <= 6; k += 1) {
    const { held: kept, words } = await narrationHeight(page);
    const frame = await page.evaluate(() => {
      // The holder's frame, beyond its entry by the outline's offset and width, inside the
      // stack's box, which scrolls and clips what stands outside it.
      const stack = document.querySelector("#stack");
      const holder = stack.querySelector("li.holder");
      if (!holder) return null;
      const style = getComputedStyle(holder);
      const beyond = parseFloat(style.outlineOffset) + parseFloat(style.outlineWidth);
      const [entry, box] = [holder.getBoundingClientRect(), stack.getBoundingClientRect()];
      const top = entry.top - box.top + stack.scrollTop;
      return { left: entry.left - box.left - beyond, right: box.left + stack.clientWidth - entry.right - beyond,
               top: top - beyond, bottom: stack.scrollHeight - (top + entry.height) - beyond };
    });
    heights.push({ kept, words, frame });
    if (k < 6) await page.click("#step-next");
  }
  const kept = new Set(heights.map((each) => each.kept));
  const tallest = Math.max(...heights.map((each) => each.words));
  assert.equal(kept.size, 1, `the narration's heights: ${[...kept]}`);
  assert.ok(Math.abs([...kept][0] - tallest) <= 1, `${[...kept][0]} px kept for ${tallest} px of words`);
  heights.forEach(({ frame }, k) => {
    if (frame) assert.ok(Object.values(frame).every((room) => room >= 0), `step ${k}: the frame's room ${JSON.stringify(frame)}`);
  });
  assert.ok(heights.some(({ frame }) => frame), "a holder framed");
  await page.runScript(AXE);
  assert.deepEqual(await axeFinds(page), [], "embedded");
  await finish(page, "embedded");
});

test("the narration keeps the height of the run shown, not of the run before", async () => {
  const page = await openPage({ width: 360 });
  const sample = await narrationHeight(page);
  assert.ok(sample.held > sample.words, `the sample's first step, ${sample.words} px, holds ${sample.held}`);
  await runFields(page, "abc", "ab");
  const refused = await narrationHeight(page);
  assert.equal(refused.text, "The program rebuilt nothing, so there is no step.");
  assert.ok(refused.held < sample.held && Math.abs(refused.held - refused.words) <= 1,
            `${refused.held} px held for ${refused.words} px of words`);
  await finish(page, "narration-height");
});

test("embedded in a host page, it tells the host of every step and goes where the host asks", async () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "sorvane-host-"));
  const host = path.join(folder, "course.html");
  fs.writeFileSync(host, `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A course</title></head>
<body><iframe id="sorvane" title="Sorvane" width="640" height="480"
  src="${pageUrl}#pre=abdecf&amp;ino=dbeafc&amp;bytes=1&amp;embed=1"></iframe>
<script>
window.heard = [];
addEventListener("message", (event) => {
  if (event.source === document.querySelector("#sorvane").contentWindow) heard.push(event.data);
});
</script></body></html>`);
  try {
    const page = await engine.newPage();
    await page.goto(pathToFileURL(host).href);
    const last = () => page.evaluate(() => window.heard.at(-1) ?? null);
    await page.waitFor(() => window.heard.some((said) => said.index === 6));
    assert.deepEqual(await last(), { type: "sorvane-step", index: 6, count: 6, outcome: "rebuilt" });
    await page.evaluate(() => document.querySelector("#sorvane").contentWindow
      .postMessage({ type: "sorvane-go", step: 2 }, "*"));
    await page.waitFor(() => window.heard.at(-1)?.index === 2);
    assert.deepEqual(await last(), { type: "sorvane-step", index: 2, count: 6, outcome: "rebuilt" });
    // Anything else is not obeyed.
    await page.evaluate(() => document.querySelector("#sorvane").contentWindow
      .postMessage({ type: "sorvane-go", step: "5" }, "*"));
    await page.evaluate(() => document.querySelector("#sorvane").contentWindow
      .postMessage({ type: "sorvane-go", step: 1 }, "*"));
    await page.waitFor(() => window.heard.at(-1)?.index === 1);
    assert.equal((await page.evaluate(() => window.heard.map((said) => said.index))).includes(5), false);
    // Nor is a message from any window but the host: here a frame beside Sorvane's.
    await page.evaluate(() => {
      const beside = document.createElement("iframe");
      document.body.append(beside);
      beside.contentWindow.Function(
        "parent.document.querySelector('#sorvane').contentWindow" +
        ".postMessage({ type: 'sorvane-go', step: 4 }, '*');")();
    });
    await page.evaluate(() => document.querySelector("#sorvane").contentWindow
      .postMessage({ type: "sorvane-go", step: 3 }, "*"));
    await page.waitFor(() => window.heard.at(-1)?.index === 3);
    assert.equal((await page.evaluate(() => window.heard.map((said) => said.index))).includes(4), false,
                 "a frame beside it is not obeyed");
    await finish(page, "embedded-host");
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});

// The worksheet that a link makes, once its key is done: its items' strings and kinds.
async function openSheet(fragment, options = {}) {
  const page = await openPage(options, `${pageUrl}#${fragment}`);
  await page.waitFor(() => !document.querySelector("#sheet").hidden);
  const sheet = await page.evaluate(() => ({
    items: [...document.querySelectorAll("#sheet-items li")].map((item) => `${item.dataset.pre}/${item.dataset.ino}`),
    keys: [...document.querySelectorAll("#sheet-key li")].map((item) => ({
      outcome: item.dataset.outcome, nodes: item.querySelectorAll("g.node").length, text: item.textContent })),
    title: document.querySelector("#sheet-title").textContent,
  }));
  return { page, sheet };
}

const SHEET = "sheet=class-7&n=8&size=6&broken=4";

test("a worksheet is the same from the same parameters in every engine, its key from runs of the program", async () => {
  const { page, sheet } = await openSheet(SHEET);
  // The same items in chromium, firefox-esr and WebKitGTK, and on every machine.
  assert.equal(crypto.createHash("sha256").update(sheet.items.join("\n")).digest("hex"),
               "858b713c035f60a6223100de47158484cb7e3bf1210722861720c0f42bd9528b");
  assert.equal(sheet.title, "Rebuild each tree: 8 exercises of 6 nodes (seed class-7)");
  assert.deepEqual(sheet.keys.map((key) => key.outcome),
                   ["not-found", "rebuilt", "rebuilt", "rebuilt", "out-of-order", "repeated", "rebuilt", "lengths-differ"],
                   "four broken items, one of each kind");
  for (const [index, item] of sheet.items.entries()) {
    const [pre, ino] = item.split("/").map((text) => Buffer.from(decodeURIComponent(text), "latin1"));
    const key = sheet.keys[index];
    assert.equal(key.nodes, key.outcome === "rebuilt" ? 6 : 0, `the key's tree of exercise ${index + 1}`);
    assert.equal(consoleRebuilds(pre, ino), key.outcome === "rebuilt", `the console on exercise ${index + 1}`);
    const given = `Preorder ${pre.toString("latin1")}   Inorder ${ino.toString("latin1")}`;
    assert.ok(key.text.startsWith(given), `the key repeats exercise ${index + 1}'s pair`);
    if (key.outcome !== "rebuilt") assert.match(key.text.slice(given.length), /^(No tree\. |Nothing was rebuilt: )/);
  }
  await page.click("#sheet-share");
  // The link shows once the copy to the clipboard answered, which takes a moment.
  await page.waitFor(() => document.querySelector("#sheet-link").value !== "");
  assert.equal(await page.evaluate(() => document.querySelector("#sheet-link").value), `#${SHEET}`);
  await finish(page, "sheet");
});

test("a worksheet's parameters are held within their limits", async () => {
  const { page, sheet } = await openSheet("sheet=x&n=99&size=1&broken=50");
  assert.equal(sheet.items.length, 20);
  assert.equal(sheet.title, "Rebuild each tree: 20 exercises of 3 nodes (seed x)");
  assert.equal(sheet.keys.filter((key) => key.outcome !== "rebuilt").length, 20);
  await finish(page, "sheet-limits");
});

// The pages of the PDF `pdf` as grey images of 30 dots an inch, each { width, height,
// pixels }, 0 black to 255 white, as pdftoppm draws them.
function pdfPages(pdf) {
  const prefix = `${pdf}-page`;
  spawnSync("pdftoppm", ["-r", "30", "-gray", pdf, prefix]);
  const folder = path.dirname(prefix);
  return fs.readdirSync(folder).filter((name) => name.startsWith(path.basename(prefix)) && name.endsWith(".pgm"))
    .sort().map((name) => {
      const file = fs.readFileSync(path.join(folder, name));
      const header = /^P5\s+(\d+)\s+(\d+)\s+255\s/.exec(file.toString("latin1", 0, 32));
      fs.rmSync(path.join(folder, name));
      return { width: Number(header[1]), height: Number(header[2]), pixels: file.subarray(header[0].length) };
    });
}

// Prints the worksheet of `fragment` on `format` in `colorScheme` to a PDF; resolves to its
// text as pdftotext lays it out, its pages' images, and the worksheet as the page showed it,
// or to null where the engine prints no PDF.
async function printedSheet(fragment, format, colorScheme, name) {
  const { page, sheet } = await openSheet(fragment, { colorScheme });
  if (!page.prints) {
    await page.close();
    return null;
  }
  const pdf = path.join(screenshots, `${name}.pdf`);
  await page.printToPdf(pdf, format);
  await finish(page, name);
  return { text: spawnSync("pdftotext", ["-layout", pdf, "-"], { encoding: "utf8" }).stdout,
           pages: pdfPages(pdf), sheet };
}

for (const format of ["A4", "Letter"]) {
  for (const colorScheme of ["light", "dark"]) {
    test(`a worksheet prints on ${format} in the ${colorScheme} scheme: a name line, each item with room to draw, ` +
         "the key from a new page with the pairs again, light on paper, no control", async (t) => {
      if (colorScheme === "dark" && !engine.emulates.colorScheme) {
        t.skip(`${engine.name} here cannot be set to the dark scheme`);
        return;
      }
      const printed = await printedSheet(SHEET, format, colorScheme, `sheet-${format}-${colorScheme}`);
      if (!printed) {
        t.skip(`${engine.name} here prints no PDF`);
        return;
      }
      const { text, pages, sheet } = printed;
      assert.match(text, /Name _{10,}\s+Date _{10,}/, "a line for the name and the date");
      const key = text.indexOf("Key");
      assert.match(text.slice(0, key), /\f\s*$/, "the key begins a page");
      for (const item of sheet.items) {
        const [pre, ino] = item.split("/").map((encoded) => decodeURIComponent(encoded));
        const pair = new RegExp(`Preorder ${pre}(\\s+)Inorder ${ino}`, "g");
        const found = [...text.matchAll(pair)];
        assert.equal(found.length, 2, `exercise ${pre}/${ino}, in the exercises and in the key`);
        assert.ok(found[0].index < key && found[1].index > key, `exercise ${pre}/${ino}: first asked, then in the key`);
        assert.ok(found[0][1].length >= 2, `exercise ${pre}/${ino} keeps the gap between its strings`);
      }
      for (const control of ["Make the worksheet", "Copy a link", "Print", "Seed", "Run", "Console", "Step by step"]) {
        assert.ok(!text.includes(control), `no ${control} in print`);
      }
      // Light on paper: dark text on the first page, and the key's trees not filled dark.
      const darkShare = ({ pixels }) => pixels.filter((value) => value < 128).length / pixels.length;
      assert.ok(Math.min(...pages[0].pixels) < 80, "the text is dark");
      for (const [number, sheetPage] of pages.entries()) {
        assert.ok(darkShare(sheetPage) < 0.05, `page ${number + 1} is mostly light: ${darkShare(sheetPage)}`);
      }
    });
  }
}

test("figures: the pages that a worksheet prints on, exercises and key, for 20 × 15 and 10 × 6", async (t) => {
  const counted = [];
  for (const [count, size] of [[20, 15], [10, 6]]) {
    const printed = await printedSheet(`sheet=class-1&n=${count}&size=${size}&broken=0`, "A4", "light",
                                       `sheet-pages-${count}x${size}`);
    if (!printed) {
      t.skip(`${engine.name} here prints no PDF`);
      return;
    }
    const pages = printed.text.split("\f").filter((page) => page.trim() !== "");
    const keyFrom = pages.findIndex((page) => /^\s*Key\b/m.test(page));
    counted.push({ count, size, pages: pages.length, exercises: keyFrom, key: pages.length - keyFrom });
  }
  for (const { count, size, exercises, key } of counted) {
    assert.ok(key < exercises, `${count} × ${size}: the key takes fewer pages than the exercises`);
  }
  console.log(`figures (${engine.name}): a worksheet on A4, ${counted.map(({ count, size, pages, exercises, key }) =>
    `${count} exercises of ${size} nodes ${pages} pages (${exercises} of exercises, ${key} of key)`).join("; ")}`);
});

test("the outline is a tree that the arrow keys walk, expand and collapse", async () => {
  const page = await openPage();
  const outline = async () => {
    await page.settled();
    return page.evaluate(() => ({
      focused: document.activeElement.textContent,
      items: [...document.querySelectorAll("#outline li")].map((item) =>
        [item.textContent, item.getAttribute("role"), item.getAttribute("aria-level"),
         item.getAttribute("aria-expanded"), item.hidden]),
      tabbable: [...document.querySelectorAll("#outline li[tabindex='0']")].length,
      role: document.querySelector("#outline ul").getAttribute("role"),
    }));
  };
  const start = await outline();
  assert.equal(start.role, "tree");
  assert.deepEqual(start.items, [
    ["a, the root", "treeitem", "1", "true", false], ["b, left child of a", "treeitem", "2", "true", false],
    ["d, left child of b", "treeitem", "3", null, false], ["e, right child of b", "treeitem", "3", null, false],
    ["c, right child of a", "treeitem", "2", "true", false], ["f, left child of c", "treeitem", "3", null, false]]);
  assert.equal(start.tabbable, 1, "one item takes Tab");
  await page.focus("#outline li[tabindex='0']");
  for (const [key, focused] of [["ArrowDown", "b, left child of a"], ["ArrowRight", "d, left child of b"],
                                ["ArrowLeft", "b, left child of a"], ["ArrowLeft", "b, left child of a"],
                                ["ArrowDown", "c, right child of a"], ["End", "f, left child of c"],
                                ["Home", "a, the root"]]) {
    await page.press(key);
    assert.equal((await outline()).focused, focused, `after ${key}`);
  }
  const folded = await outline();
  assert.deepEqual(folded.items.map(([text, , , expanded, hidden]) => [text, expanded, hidden]).slice(1, 4),
                   [["b, left child of a", "false", false], ["d, left child of b", null, true],
                    ["e, right child of b", null, true]], "b collapsed hides its children");
  await page.press("ArrowDown");
  assert.equal((await outline()).focused, "b, left child of a");
  await page.press("ArrowRight");
  const unfolded = await outline();
  assert.equal(unfolded.focused, "b, left child of a", "a collapsed item expands where it is");
  assert.deepEqual(unfolded.items.map(([text, , , expanded, hidden]) => [text, expanded, hidden]).slice(1, 4),
                   [["b, left child of a", "true", false], ["d, left child of b", null, false],
                    ["e, right child of b", null, false]], "b expanded shows its children again");
  await page.click("#step-first");
  assert.deepEqual((await outline()).items.filter((item) => !item[4]), [], "no item before the first step");
  await finish(page, "outline-tree");
});

test("a speed changed while playing plays on at the new speed", async () => {
  const page = await openPage();
  const setSpeed = (to) => page.evaluate((which) => {
    const speed = document.querySelector("#step-speed");
    speed.value = speed[which];
    speed.dispatchEvent(new Event("input", { bubbles: true }));
  }, to);
  await setSpeed("min");  // a step every 2 s: the whole walk would take 12 s
  await page.click("#step-first");
  await page.click("#step-play");
  await setSpeed("max");  // a step every 125 ms
  await page.waitFor(() => document.querySelector("#step").dataset.index === "6", null, 5000);
  assert.equal(await page.evaluate(() => document.querySelector("#step-play").getAttribute("aria-pressed")),
               "false", "the player stops at the last step");
  await finish(page, "controls-speed");
});

test("where less motion is asked for, play steps once a press and nothing moves by itself", async (t) => {
  if (!engine.emulates.reducedMotion) {
    t.skip(`${engine.name} here cannot be asked for less motion`);
    return;
  }
  const page = await openPage({ reducedMotion: "reduce" });
  await page.click("#step-first");
  await page.click("#step-play");
  assert.equal((await shown(page)).index, 1);
  assert.equal(await page.evaluate(() => document.querySelector("#step-play").getAttribute("aria-pressed")), "false");
  await new Promise((resolve) => setTimeout(resolve, 1500));  // two steps' time at 2 a second
  assert.equal((await shown(page)).index, 1, "no step by itself");
  await page.click("#step-play");
  assert.equal((await shown(page)).index, 2);
  await finish(page, "reduced-motion");
});

// The virtual screen reader of @guidepup, whose browser build is an ES module, as a script
// that leaves it in window.sorvaneVirtual.
const VIRTUAL_SCREEN_READER = fs.readFileSync(
  createRequire(import.meta.url).resolve("@guidepup/virtual-screen-reader/browser.js"), "utf8")
  .replace(/export\s*\{([^}]*)\}/, (_, names) => `window.sorvaneVirtual = {${names.split(",").map((name) => {
    const [own, exported] = name.trim().split(/\s+as\s+/);
    return `${exported ?? own}: ${own}`;
  }).join(", ")}};`);

test("a screen reader hears the narration of every step, a question's feedback and the next question", async () => {
  const page = await openPage();
  await page.runScript(VIRTUAL_SCREEN_READER);
  const heard = await page.evaluate(async () => {
    const { virtual } = window.sorvaneVirtual;
    const settle = () => new Promise((resolve) => setTimeout(resolve, 100));
    await virtual.start({ container: document.body });
    const narrations = [];
    document.querySelector("#step-first").click();
    await settle();
    narrations.push(document.querySelector("#step").textContent);
    for (let k = 1; k <= 6; k += 1) {
      document.querySelector("#step-next").click();
      await settle();
      narrations.push(document.querySelector("#step").textContent);
    }
    document.querySelector("#mode-predict").click();
    await settle();
    document.querySelector("#picture g.slot").focus();
    await settle();
    document.querySelector('#answers [data-answer="repeated"]').click();
    await settle();
    const feedback = document.querySelector("#feedback").textContent;
    document.querySelector('#picture g.slot[data-answer="path:"]').dispatchEvent(new MouseEvent("click", { bubbles: true }));
    await settle();
    const next = document.querySelector("#question").textContent;
    const said = await virtual.spokenPhraseLog();
    await virtual.stop();
    return { said, narrations, feedback, next };
  });
  for (const [k, narration] of heard.narrations.entries()) {
    assert.ok(heard.said.includes(`polite: ${narration}`), `the narration of step ${k} is heard`);
  }
  assert.ok(heard.said.includes("button, the root's place"), "an empty place is named, once escaped");
  assert.deepEqual(heard.said.filter((phrase) => phrase.includes("&#")), [], "no markup is read out");
  assert.match(heard.feedback, /^No: 'a' can be placed\. 'a' is the first character of the preorder/);
  assert.ok(heard.said.includes(`polite: ${heard.feedback}`), "the feedback is heard");
  assert.match(heard.next, /^Step 2: where does 'b' go\?/);
  assert.ok(heard.said.includes(`polite: ${heard.next}`), "the next question is heard");
  await finish(page, "screen-reader");
});

test("the console shows one stream at a time, both by default, switched by tabs", async () => {
  const page = await openPage();
  await runFields(page, "abc", "abd");
  const visible = () => page.evaluate(() => ["#console", "#stdout", "#stderr"]
    .filter((id) => document.querySelector(id).getClientRects().length > 0));
  assert.deepEqual(await visible(), ["#console"]);
  await page.click("#tab-stderr");
  assert.deepEqual(await visible(), ["#stderr"]);
  await page.press("ArrowLeft");
  assert.deepEqual(await visible(), ["#stdout"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "tab-stdout");
  await page.press("ArrowLeft");
  await page.press("ArrowLeft");  // from the first tab round to the last
  assert.deepEqual(await visible(), ["#stderr"]);
  assert.equal(await page.evaluate(() => document.activeElement.id), "tab-stderr");
  await finish(page, "console-tabs");
});

test("typing in either field counts its characters, and a tree.txt over 1 MiB is not run", async () => {
  const page = await openPage();
  const counts = () => page.evaluate(() => ["#preorder-count", "#inorder-count"]
    .map((id) => document.querySelector(id).textContent));
  await page.fill("#preorder", "abcd");
  await page.fill("#inorder", "ab");
  assert.deepEqual(await counts(), ["4 of 98 characters", "2 of 98 characters"]);
  const run = await runNumber(page);
  await page.chooseFile("#file", "big.txt", Buffer.alloc(1024 * 1024 + 1, 0x61));
  await page.waitFor(() => document.querySelector("#notice").dataset.kind === "error");
  assert.equal(await page.evaluate(() => document.querySelector("#notice").textContent),
               "big.txt is 1,048,577 bytes; the page takes a tree.txt of at most 1 MiB " +
               "(1,048,576 bytes), so nothing was run.");
  assert.equal(await runNumber(page), run);
  await runFile(page, Buffer.concat([Buffer.from("ab\nba\n"), Buffer.alloc(1024 * 1024 - 6, 0x61)]));
  assert.equal((await shown(page)).outcome, "rebuilt", "a file of 1 MiB exactly is run");
  await finish(page, "counts-and-large-file");
});

test("the skip link leads to the step controls", async () => {
  const page = await openPage();
  await page.evaluate(() => document.querySelector("#skip").click());
  assert.equal(await page.evaluate(() => document.activeElement.id), "step-first");
  await finish(page, "skip-link");
});

test("faded means not placed yet in both strings and in the picture's strip", async () => {
  const page = await openPage();
  await page.click("#step-first");
  await page.click("#step-next");
  await page.settled();
  const colours = await page.evaluate(() => ({
    preorder: getComputedStyle(document.querySelector("#preorder-view .pending b")).color,
    inorder: getComputedStyle(document.querySelector("#inorder-view .pending b")).color,
    strip: getComputedStyle(document.querySelector("#picture g.inorder:not(.placed) text")).fill,
    placed: getComputedStyle(document.querySelector("#inorder-view span:not(.pending) b")).color,
    legend: getComputedStyle(document.querySelector("#legend .pending b")).color,
  }));
  assert.equal(colours.preorder, colours.inorder);
  assert.equal(colours.preorder, colours.strip);
  assert.equal(colours.preorder, colours.legend);
  assert.notEqual(colours.preorder, colours.placed);
  await finish(page, "faded");
});

test("a file saved as UTF-8, or with a byte order mark, gets a note on what it holds", async () => {
  const page = await openPage();
  const result = await runFile(page, Buffer.from("\u00e9\n\u00e9\n", "utf8"));
  assert.equal(result.nodes.length, 2);
  assert.match(result.note, /saved as UTF-8/);
  assert.match(result.note, /'\u00e9' is 2 bytes/);
  const marked = await runFile(page, Buffer.from("\ufeffab\nba\n", "utf8"));
  assert.equal(marked.code, "103");
  assert.match(marked.note, /UTF-8 byte order mark/);
  const utf16 = await runFile(page, Buffer.from("\ufeffab\r\nba\r\n", "utf16le"));
  assert.equal(utf16.code, "103");
  assert.match(utf16.note, /saved as UTF-16/);
  await finish(page, "encoding-notes");
});

// axe-core's checks, run in the page as a test's own script. The "needs review" items of
// these rules count as failures too, since the page can settle them.
const AXE = fs.readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");
const kReviewed = ["label-content-name-mismatch", "aria-prohibited-attr"];

// What axe-core finds in the page as it stands: every violation, and the items to review
// that the page once had.
async function axeFinds(page) {
  await page.evaluate(() => {
    window.sorvaneAxe = undefined;
    axe.run(document, { resultTypes: ["violations", "incomplete"] })
      .then((results) => { window.sorvaneAxe = results; });
  });
  await page.waitFor(() => window.sorvaneAxe !== undefined);
  return page.evaluate((reviewed) => {
    const { violations, incomplete } = window.sorvaneAxe;
    const said = (item) => `${item.id}: ${item.nodes.map((node) => node.target.join(" ")).join(", ")}`;
    return [...violations.map(said),
            ...incomplete.filter((item) => reviewed.includes(item.id)).map(said)];
  }, kReviewed);
}

for (const colorScheme of ["light", "dark"]) {
  for (const width of [360, 1280]) {
    test(`axe-core finds nothing at ${width} px in the ${colorScheme} scheme`, async (t) => {
      if (colorScheme !== "light" && !engine.emulates.colorScheme) {
        t.skip(`${engine.name} here cannot be set to the dark scheme`);
        return;
      }
      const page = await openPage({ width, height: 900, colorScheme });
      await runFields(page, "abdecg", "dbeafc");  // a refusal, with every part of the picture
      await whyNotShown(page);
      await page.runScript(AXE);
      assert.deepEqual(await axeFinds(page), [], "watching");
      // Predicting, with a wrong answer's feedback on screen.
      await page.click("#mode-predict");
      await page.click('#answers [data-answer="repeated"]');
      assert.deepEqual(await axeFinds(page), [], "predicting");
      // Building, with a node placed and the palette's next label chosen.
      await page.click("#mode-build");
      await runFields(page, "abdecf", "dbeafc");
      await buildTree(page, [[3, ""]]);
      await page.click('#build-palette [data-index="1"]');
      assert.deepEqual(await axeFinds(page), [], "building");
      await clickUntil(page, "#sheet-make", () => !document.querySelector("#sheet").hidden);
      assert.deepEqual(await axeFinds(page), [], "with a worksheet");
      // A practice that a link assigns, its score after an answer shown.
      await page.evaluate(() => { location.hash = "practice=axe&n=2&size=4&broken=0"; });
      await page.waitFor(() => document.querySelector("#question").textContent.startsWith("Step 1:"));
      await page.click("#reveal");
      await page.waitFor(() => document.querySelector("#practice").dataset.asked === "1");
      assert.deepEqual(await axeFinds(page), [], "in a practice");
      await finish(page, `axe-${colorScheme}-${width}`);
    });
  }
}

// The pictures of the page that a reader looks at before a change lands: the sample in the
// middle of its walk, each kind of failure and a random tree of 40 nodes, at a phone's
// width and a desktop's, in both schemes.
const SCREENS = [
  ["walk", async (page) => { await page.click("#step-first"); for (let i = 0; i < 4; i += 1) await page.click("#step-next"); }],
  ["not-found", async (page) => { await runFields(page, "abc", "abd"); await whyNotShown(page); }],
  ["out-of-order", (page) => runFields(page, "abc", "cab")],
  ["repeated", (page) => runFields(page, "aba", "baa")],
  ["lengths-differ", (page) => runFields(page, "abc", "ab")],
  ["random-40", async (page) => { await page.fill("#random-size", "40"); await clickRun(page, "#random"); }],
  ["predict", async (page) => {
    await runFields(page, "abdecf", "dbeafc");
    await page.click("#mode-predict");
    for (const answer of ["path:", "path:L", "path:LR"]) await page.click(`#picture g.slot[data-answer="${answer}"]`);
  }],
  ["build", async (page) => {
    await page.click("#mode-build");
    await page.waitFor(() => document.querySelector('#picture g.slot[data-answer="path:"]') !== null);
    await buildTree(page, [[3, ""], [5, "L"], [4, "LR"], [1, "R"], [2, "RL"], [0, "RR"]]);
    await checkBuilt(page);
  }],
  ["sheet", (page) => clickUntil(page, "#sheet-make", () => !document.querySelector("#sheet").hidden)],
];
for (const colorScheme of ["light", "dark"]) {
  for (const width of [360, 1280]) {
    test(`screenshots at ${width} px in the ${colorScheme} scheme`, async (t) => {
      if (colorScheme !== "light" && !engine.emulates.colorScheme) {
        t.skip(`${engine.name} here cannot be set to the dark scheme`);
        return;
      }
      const page = await openPage({ width, height: 900, colorScheme });
      for (const [name, reach] of SCREENS) {
        await reach(page);
        await page.screenshot(path.join(screenshots, `screen-${name}-${width}-${colorScheme}.png`));
      }
      await finish(page, `screens-${width}-${colorScheme}`);
    });
  }
}

// The contrast ratio of two CSS colours given as rgb(...), by WCAG's relative luminance.
function contrast(first, second) {
  const luminance = (colour) => {
    const [r, g, b] = colour.match(/\d+(\.\d+)?/g).slice(0, 3).map(Number).map((channel) => {
      const c = channel / 255;
      return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
    });
    return 0.2126 * r + 0.7152 * g + 0.0722 * b;
  };
  const [light, dark] = [luminance(first), luminance(second)].sort((a, b) => b - a);
  return (light + 0.05) / (dark + 0.05);
}

for (const colorScheme of ["light", "dark"]) {
  test(`every field has a label, and colours keep 4.5:1 in the ${colorScheme} scheme`, async (t) => {
    if (colorScheme !== "light" && !engine.emulates.colorScheme) {
      t.skip(`${engine.name} here cannot be set to the dark scheme`);
      return;
    }
    const page = await openPage({ colorScheme });
    await runFields(page, "abdecg", "dbeafc");  // both sides and a refused character
    const seen = await page.evaluate(() => {
      const style = (selector, property) => getComputedStyle(document.querySelector(selector))[property];
      return {
        dark: matchMedia("(prefers-color-scheme: dark)").matches,
        unlabelled: [...document.querySelectorAll("input")].filter((input) => input.labels.length === 0)
          .map((input) => input.id),
        pairs: [
          ["body text", style("body", "color"), style("body", "backgroundColor")],
          ["quiet text", style(".quiet", "color"), style("body", "backgroundColor")],
          ["status", style("#status", "color"), style("#status", "backgroundColor")],
          ["Run", style("#run", "color"), style("#run", "backgroundColor")],
          ["output", style("#stdout", "color"), style("#stdout", "backgroundColor")],
          ["left edge", style(".edge.left", "stroke"), style("body", "backgroundColor")],
          ["right edge", style(".edge.right", "stroke"), style("body", "backgroundColor")],
          ["refused", style(".failed text", "fill"), style("body", "backgroundColor")],
          ["label", style("#picture text.labels", "fill"), style("#picture svg", "backgroundColor")],
          ["position", style("#picture text.position", "fill"), style("#picture svg", "backgroundColor")],
          ["current", style("#preorder-view .current", "color"), style("#preorder-view .current", "backgroundColor")],
        ],
      };
    });
    assert.equal(seen.dark, colorScheme === "dark");
    assert.deepEqual(seen.unlabelled, []);
    for (const [name, foreground, background] of seen.pairs) {
      assert.ok(contrast(foreground, background) >= 4.5, `${name}: ${foreground} on ${background}`);
    }
    await finish(page, `contrast-${colorScheme}`);
  });
}

test("under forced colours every button keeps its outline", async (t) => {
  if (!engine.emulates.forcedColors) {
    t.skip(`${engine.name} here cannot be set to forced colours`);
    return;
  }
  const page = await openPage({ forcedColors: "active" });
  const bare = await page.evaluate(() => [...document.querySelectorAll("button")]
    .filter((button) => getComputedStyle(button).borderTopStyle === "none" ||
                        getComputedStyle(button).borderTopWidth === "0px").map((button) => button.id));
  assert.deepEqual(bare, []);
  await finish(page, "forced-colours");
});

// The median of `values`.
const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Gives the page `timed(act)`, which resolves to the milliseconds that `act` and the frame
// that shows what it did take: from its start to the end of the work that it waits for
// (`act` may return a promise), and then the next frame's own work, from its first
// animation callback to the task after its style, layout and paint. The page's own
// callbacks come first in that frame, so each is wrapped to note when its frame's callbacks
// began. The wait for the frame to begin is left out: it is the display's, not the page's;
// but what the page's idle callbacks do in that wait holds the frame back, and counts.
// So is a pointer's hover test, which runs style and layout at a frame's start, before any
// callback: the figures are taken with no pointer on the page.
// `act` begins with the page at rest, as a reader's next press finds it: no region waits
// to be drawn, and two frames and a task have passed since. Else the drawing that the last
// act left for the page's idle time would land in this act's frame.
function installTimer(page) {
  return page.evaluate(() => {
    const request = window.requestAnimationFrame.bind(window);
    const callbacksBegan = new Map();  // when each frame's callbacks began, by its time
    const note = (time) => { if (!callbacksBegan.has(time)) callbacksBegan.set(time, performance.now()); };
    window.requestAnimationFrame = (callback) => request((time) => { note(time); callback(time); });
    let beforeFrame = null;  // ms of idle callbacks run while an act waits for its frame
    if (window.requestIdleCallback) {
      const requestIdle = window.requestIdleCallback.bind(window);
      window.requestIdleCallback = (callback, options) => requestIdle((deadline) => {
        const began = performance.now();
        callback(deadline);
        if (beforeFrame !== null) beforeFrame += performance.now() - began;
      }, options);
    }
    const atRest = async () => {
      while (document.querySelector("[aria-busy='true']")) await new Promise((resolve) => setTimeout(resolve, 5));
      await new Promise((resolve) => request(() => request(() => setTimeout(resolve))));
    };
    window.timed = async (act) => {
      await atRest();
      const started = performance.now();
      await act();
      const ready = performance.now();
      beforeFrame = 0;
      const frame = await new Promise((resolve) => request((time) => {
        note(time);
        const begun = Math.max(callbacksBegan.get(time), ready);
        callbacksBegan.clear();
        setTimeout(() => resolve(performance.now() - begun));
      }));
      const held = beforeFrame;
      beforeFrame = null;
      return ready - started + held + frame;
    };
  });
}

// Milliseconds from pressing Run to the frame that shows the result, the run count set
// last; where `untilDrawn`, to the frame after the regions out of view are drawn too.
function timedRun(page, untilDrawn) {
  return page.evaluate((whole) => window.timed(() => {
    const status = document.querySelector("#status");
    const next = String(Number(status.dataset.run) + 1);
    const done = new Promise((resolve) => new MutationObserver((_, observer) => {
      if (status.dataset.run !== next || (whole && document.querySelector("[aria-busy='true']"))) return;
      observer.disconnect();
      resolve();
    }).observe(document.body, { attributes: true, subtree: true, attributeFilter: ["data-run", "aria-busy"] }));
    document.querySelector("#run").click();
    return done;
  }), untilDrawn);
}

// The medians of 11 runs of the sample and of the chain, in the page at `url`.
async function runFigures(url) {
  const page = await engine.newPage();
  await page.goto(url);
  await waitForRun(page, 1);
  await installTimer(page);
  // From the start of the load to the end of the frame that shows the first run.
  await page.waitFor(() => performance.getEntriesByName("sorvane-first-run-shown").length > 0);
  const firstResult = await page.evaluate(() => performance.getEntriesByName("sorvane-first-run-shown")[0].startTime);
  const runs = async (untilDrawn = false) => {
    const times = [];
    for (let i = 0; i < 11; i += 1) times.push(await timedRun(page, untilDrawn));
    return median(times);
  };
  const sample = await runs();
  const sampleDrawn = await runs(true);
  const chainRun = await runNumber(page) + 1;
  await page.chooseFile("#file", "tree.txt", CHAIN_FILE);
  await waitForRun(page, chainRun);
  const chain = await runs();
  const chainDrawn = await runs(true);
  return { page, firstResult, sample, chain, sampleDrawn, chainDrawn };
}

test("figures: the page's size, the first result, a run and a step, beside the least page", async () => {
  // The least page and the page, one after the other in the same run of the same engine.
  const least = await runFigures(minimalUrl);
  await least.page.close();
  const { page, firstResult, sample, chain, sampleDrawn, chainDrawn } = await runFigures(pageUrl);
  // A step forward or back, and a jump from the first step to the last or back, each with
  // the frame that shows it.
  const stepChanges = (forward, back) => page.evaluate(async ([next, previous]) => {
    const times = [];
    for (let i = 0; i < 11; i += 1) {
      times.push(await window.timed(() => document.querySelector(i % 2 ? next : previous).click()));
    }
    return times;
  }, [forward, back]);
  await page.evaluate(() => document.querySelector("#step-prev").click());
  const stepChange = await stepChanges("#step-next", "#step-prev");
  const jump = await stepChanges("#step-last", "#step-first");
  // The same steps with the picture in view, which the page at its top leaves below, and
  // Runs of the chain, whose picture is then drawn in the Run's own frame.
  await page.evaluate(() => document.querySelector("#picture").scrollIntoView());
  const stepInView = await stepChanges("#step-next", "#step-prev");
  const runsInView = [];
  for (let i = 0; i < 11; i += 1) runsInView.push(await timedRun(page));
  assert.equal(await page.evaluate(() => document.querySelectorAll("#picture g[data-id]").length), 99);
  await page.close();
  const size = fs.statSync(pagePath).size;
  const against = (time, leastTime, aim) =>
    `${time.toFixed(1)} ms against ${leastTime.toFixed(1)} (${(time / leastTime).toFixed(1)}x; aim: ${aim}x)`;
  console.log(`figures (${engine.name}): page ${size} bytes (aim: at most 170,000); first result ` +
              `${firstResult.toFixed(0)} ms after load began, the least page's ${least.firstResult.toFixed(0)} ` +
              `(aim: 100 ms); Run with its frame, median of 11: sample ` +
              `${against(sample, least.sample, 2)}, 99-node chain ${against(chain, least.chain, 2.5)}; ` +
              `to the frame after the regions out of view are drawn too, sample ${sampleDrawn.toFixed(1)} ms ` +
              `and chain ${chainDrawn.toFixed(1)} ms; ` +
              `on the chain, a step forward or back ${median(stepChange).toFixed(1)} ms (aim: 6) and ` +
              `a jump from the first step to the last or back ${median(jump).toFixed(1)} ms; ` +
              `with the picture in view, a step ${median(stepInView).toFixed(1)} ms and a Run of ` +
              `the chain ${against(median(runsInView), least.chain, 2.5)}`);
});
