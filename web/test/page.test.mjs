// Sorvane's page in a real browser: the system's chromium, headless, driven by
// playwright-core. The page is opened from disk, as a user opens the downloaded file.
//
//   SORVANE_PAGE=build/web/sorvane.html SORVANE_CONSOLE=build/web/sorvane.js \
//   SORVANE_SCREENSHOTS=build/web/screenshots node --test web/test/
//
// Every case fails on any error that the page logs or throws and on any request that
// leaves the file, and leaves a screenshot in SORVANE_SCREENSHOTS. Uploaded files are
// compared with what the console build, run under node, writes for the same bytes.

import { after, before, test } from "node:test";
import assert from "node:assert/strict";
import { spawnSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { pathToFileURL } from "node:url";
import { chromium } from "playwright-core";

const pagePath = path.resolve(process.env.SORVANE_PAGE ?? "build/web/sorvane.html");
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

// A right chain of 99 distinct labels, as the console's own cases have it: printable bytes
// that no case folding touches, then bytes from 128 up.
const CHAIN = Buffer.from([
  ...Array.from({ length: 0x7f - 0x21 }, (_, i) => 0x21 + i).filter((c) => c < 0x41 || c > 0x5a),
  ...Array.from({ length: 128 }, (_, i) => 0x80 + i),
].slice(0, 99));

// The executable of chromium: SORVANE_CHROMIUM, or the first chromium on PATH.
function findChromium() {
  if (process.env.SORVANE_CHROMIUM) return process.env.SORVANE_CHROMIUM;
  for (const folder of (process.env.PATH ?? "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error("no chromium on PATH; set SORVANE_CHROMIUM");
}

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

let browser;
before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  browser = await chromium.launch({
    executablePath: findChromium(),
    args: ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
           "--disable-component-update", "--disable-sync"],
  });
});
after(async () => { await browser?.close(); });

// Opens the page in a fresh context and waits for the run that it starts at load. Returns
// the page, the problems seen so far (errors, requests that leave the file), and when the
// page's load began, on the page's clock.
async function openPage(viewport = { width: 1024, height: 900 }) {
  const context = await browser.newContext({ viewport });
  const page = await context.newPage();
  const problems = [];
  page.on("console", (message) => {
    if (message.type() === "error") problems.push(`console: ${message.text()}`);
  });
  page.on("pageerror", (error) => problems.push(`page error: ${error.message}`));
  page.on("request", (request) => {
    if (!/^(file|data):/.test(request.url())) problems.push(`request: ${request.url()}`);
  });
  await page.goto(pathToFileURL(pagePath).href);
  await waitForRun(page, 1);
  return { page, problems, context };
}

// Saves the screenshot of a case and requires that the page had no problem.
async function finish({ page, problems, context }, name) {
  await page.screenshot({ path: path.join(screenshots, `${name}.png`), fullPage: true });
  await context.close();
  assert.deepEqual(problems, []);
}

function waitForRun(page, run) {
  return page.waitForFunction((n) => document.querySelector("#status").dataset.run === String(n),
                              run, { timeout: 30000 });
}

// What the page shows of the last run: the streams as bytes, the status and the picture.
async function shown(page) {
  const result = await page.evaluate(() => {
    const status = document.querySelector("#status");
    const svgs = document.querySelectorAll("#picture svg");
    return {
      out: document.querySelector("#stdout").textContent,
      err: document.querySelector("#stderr").textContent,
      console: document.querySelector("#console").textContent,
      code: status.dataset.code,
      run: status.dataset.run,
      statusText: status.textContent,
      svgs: svgs.length,
      title: svgs[0]?.querySelector(":scope > title")?.textContent ?? null,
      nodes: [...document.querySelectorAll("#picture g.node")]
        .map((node) => [node.dataset.symbol, node.dataset.path]),
      edges: [...document.querySelectorAll("#picture .edge")].map((edge) => edge.getAttribute("class")),
      failed: [...document.querySelectorAll("#picture g.failed")].map((node) => node.dataset.symbol),
      notice: document.querySelector("#notice").textContent,
    };
  });
  for (const stream of ["out", "err", "console"]) result[stream] = Buffer.from(result[stream], "latin1");
  return result;
}

// Types both traversals and runs them with Enter, from the keyboard.
async function runFields(page, preorder, inorder) {
  const run = Number(await page.locator("#status").getAttribute("data-run")) + 1;
  await page.fill("#preorder", preorder);
  await page.fill("#inorder", inorder);
  await page.focus("#inorder");
  await page.keyboard.press("Enter");
  await waitForRun(page, run);
  return shown(page);
}

// Chooses `bytes` as tree.txt and runs it with the Run button.
async function runFile(page, bytes) {
  const run = Number(await page.locator("#status").getAttribute("data-run")) + 1;
  await page.setInputFiles("#file", { name: "tree.txt", mimeType: "text/plain", buffer: bytes });
  await page.waitForFunction(() => document.querySelector("#notice").textContent.startsWith("Using"));
  await page.click("#run");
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

test("the sample runs at load: exact output, status 0, the sample's tree", async () => {
  const opened = await openPage();
  const result = await shown(opened.page);
  assert.equal(result.out.toString("latin1"), SAMPLE_OUT);
  assert.equal(result.err.length, 0);
  assert.equal(result.console.toString("latin1"), SAMPLE_OUT);
  assert.equal(result.code, "0");
  assert.match(result.statusText, /^Exit status 0: the run reached its end/);
  assert.equal(result.svgs, 1);
  assert.deepEqual(result.nodes, SAMPLE_NODES);
  assert.equal(result.edges.filter((edge) => edge.includes("left")).length, 3);
  assert.equal(result.edges.filter((edge) => edge.includes("right")).length, 2);
  assert.deepEqual(result.failed, []);
  assert.equal(result.title, "The rebuilt tree of 6 nodes, root 'a'");
  await finish(opened, "sample");
});

test("a pair of no tree: its message, the failure heading, status 0, the partial tree", async () => {
  const opened = await openPage();
  const result = await runFields(opened.page, "abc", "abd");
  const message = "\nInvalid Input\nPreorder and Inorder Mismatch. 'c' not found in Inorder String.";
  const echo = "\nINPUT 1 (Preorder): abc\nINPUT 1 (Inorder): abd";
  const drawing = "\n[ a ]\n--|---[ b ]\n";
  assert.equal(result.err.toString("latin1"), message);
  assert.equal(result.out.toString("latin1"), BANNER + echo + PARTIAL + drawing);
  assert.equal(result.console.toString("latin1"), BANNER + echo + message + PARTIAL + drawing);
  assert.equal(result.code, "0");
  assert.deepEqual(result.nodes, [["a", ""], ["b", "R"]]);
  assert.deepEqual(result.failed, ["c"]);
  assert.equal(result.title, "The partly rebuilt tree of 2 nodes, root 'a'; 'c' could not be placed");
  await finish(opened, "mismatch");
});

test("traversals of unequal length end with status 103", async () => {
  const opened = await openPage();
  const result = await runFields(opened.page, "abc", "ab");
  assert.equal(result.code, "103");
  assert.equal(result.err.toString("latin1"), "\nInvalid Input!\nThe string lengths of your inputs do not match.");
  assert.equal(result.out.toString("latin1"), BANNER);
  assert.match(result.statusText, /^Exit status 103: the two traversals differ in length/);
  assert.deepEqual(result.nodes, []);
  assert.equal(result.svgs, 1);
  await finish(opened, "lengths-differ");
});

test("a file without its second line ends with status 102", async () => {
  const opened = await openPage();
  const result = await runFile(opened.page, Buffer.from("abc\n"));
  assert.equal(result.code, "102");
  assert.equal(result.err.toString("latin1"),
               "\nFATAL ERROR!\nSome data is missing from the file 'tree.txt'. " +
               "Make sure it is properly formatted and try again.");
  await finish(opened, "missing-line");
});

const UPLOADS = {
  "crlf": Buffer.from("ABDECF\r\ndbeafc\r\n"),
  "nul-byte": Buffer.from("ab\0zz\nab\n"),
  "long-line": CHAIN_FILE,
  "high-bytes-trailing-blanks": Buffer.from([0xe9, 0xc9, 0x41, 0x20, 0x09, 0x0a, 0x61, 0xc9, 0xe9, 0x0a]),
};
for (const [name, bytes] of Object.entries(UPLOADS)) {
  test(`an uploaded file (${name}) gives what the console build gives`, async () => {
    const opened = await openPage();
    const result = await runFile(opened.page, bytes);
    const expected = runConsole(bytes);
    assert.deepEqual(result.out, expected.out);
    assert.deepEqual(result.err, expected.err);
    assert.equal(result.code, expected.code);
    await finish(opened, `upload-${name}`);
  });
}

test("the long line's tree is the console's chain of 99 nodes", async () => {
  const opened = await openPage();
  const result = await runFile(opened.page, CHAIN_FILE);
  assert.equal(result.nodes.length, 99);
  assert.deepEqual(result.nodes.map(([symbol]) => symbol).join(""), CHAIN.toString("latin1"));
  assert.deepEqual(result.nodes.map(([, path]) => path),
                   Array.from({ length: 99 }, (_, depth) => "R".repeat(depth)));
  await finish(opened, "chain-99");
});

test("two runs in a row give the same result, and Run is ignored while one is going", async () => {
  const opened = await openPage();
  const first = await shown(opened.page);
  await opened.page.click("#run");
  await waitForRun(opened.page, 2);
  const second = await shown(opened.page);
  assert.deepEqual({ ...second, run: "" }, { ...first, run: "" });
  await opened.page.evaluate(() => {
    document.querySelector("#run").click();
    document.querySelector("#run").click();
  });
  await waitForRun(opened.page, 3);
  await opened.page.waitForTimeout(500);
  assert.equal((await shown(opened.page)).run, "3");
  await finish(opened, "two-runs");
});

test("a file of more than 1 MiB is refused and nothing runs", async () => {
  const opened = await openPage();
  await opened.page.setInputFiles("#file", { name: "tree.txt", mimeType: "text/plain",
                                             buffer: Buffer.alloc(1024 * 1024 + 1, 0x61) });
  await opened.page.waitForFunction(() => document.querySelector("#notice").textContent !== "");
  const result = await shown(opened.page);
  assert.match(result.notice, /at most 1 MiB/);
  assert.equal(result.run, "1");
  await opened.page.click("#run");  // runs the fields, the refused file having been dropped
  await waitForRun(opened.page, 2);
  assert.equal((await shown(opened.page)).out.toString("latin1"), SAMPLE_OUT);
  await finish(opened, "large-file");
});

test("on a 360-pixel phone screen the document never scrolls sideways, whatever the tree", async () => {
  const opened = await openPage({ width: 360, height: 740 });
  for (const [name, file] of [["chain", CHAIN_FILE], ["balanced", BALANCED_FILE]]) {
    const result = await runFile(opened.page, file);
    assert.equal(result.nodes.length, 99, name);
    const widths = await opened.page.evaluate(() => ({
      scroll: document.documentElement.scrollWidth, client: document.documentElement.clientWidth,
      label: document.querySelector("#picture g.node text").getBoundingClientRect().height,
    }));
    assert.ok(widths.scroll <= widths.client, `${name}: scrolls ${widths.scroll} against ${widths.client}`);
    assert.ok(widths.label >= 10, `${name}: labels ${widths.label} px high`);
    await opened.page.screenshot({ path: path.join(screenshots, `phone-${name}.png`), fullPage: true });
  }
  await finish(opened, "phone");
});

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

test("every field has a label, and colours keep a contrast of 4.5:1", async () => {
  const opened = await openPage();
  await runFields(opened.page, "abdecg", "dbeafc");  // both sides and a failed character
  const seen = await opened.page.evaluate(() => {
    const style = (selector, property) => getComputedStyle(document.querySelector(selector))[property];
    return {
      unlabelled: [...document.querySelectorAll("input")].filter((input) => input.labels.length === 0)
        .map((input) => input.id),
      pairs: [
        ["body text", style("body", "color"), style("body", "backgroundColor")],
        ["hint", style(".hint", "color"), style("body", "backgroundColor")],
        ["Run", style("#run", "color"), style("#run", "backgroundColor")],
        ["output", style("#stdout", "color"), style("#stdout", "backgroundColor")],
        ["left edge", style(".edge.left", "stroke"), style("body", "backgroundColor")],
        ["right edge", style(".edge.right", "stroke"), style("body", "backgroundColor")],
        ["failed", style(".failed text", "fill"), style("body", "backgroundColor")],
      ],
    };
  });
  assert.deepEqual(seen.unlabelled, []);
  for (const [name, foreground, background] of seen.pairs) {
    assert.ok(contrast(foreground, background) >= 4.5, `${name}: ${foreground} on ${background}`);
  }
  await finish(opened, "contrast");
});

test("budgets: the page's size, the time to the first result and to run the 99-node chain", async () => {
  const context = await browser.newContext();
  const page = await context.newPage();
  await page.goto(pathToFileURL(pagePath).href);
  await waitForRun(page, 1);
  const firstResult = await page.evaluate(() => performance.now());
  await page.setInputFiles("#file", { name: "tree.txt", mimeType: "text/plain", buffer: CHAIN_FILE });
  await page.waitForFunction(() => document.querySelector("#notice").textContent.startsWith("Using"));
  const chainRun = await page.evaluate(async () => {
    const status = document.querySelector("#status");
    const started = performance.now();
    const done = new Promise((resolve) => new MutationObserver(() => {
      if (status.dataset.run === "2") resolve();
    }).observe(status, { attributes: true }));
    document.querySelector("#run").click();
    await done;
    return performance.now() - started;
  });
  assert.equal(await page.locator("#picture g.node").count(), 99);
  await context.close();
  const size = fs.statSync(pagePath).size;
  console.log(`budget: page ${size} bytes (aim: at most 300 KB); first result ` +
              `${firstResult.toFixed(0)} ms after load began; one run of the 99-node chain ` +
              `${chainRun.toFixed(0)} ms`);
});
