// A practice played by a learning platform: a host page, served over loopback HTTP as a
// platform serves a package, holds a real SCORM runtime (scorm-again) whose commits reach
// this test's server, and the page in a frame, as a platform launches it. A file: page
// cannot reach its parent's API, so these cases need the server.
//
//   SORVANE_ENGINE=chromium SORVANE_PAGE=build/web/sorvane.html node --test web/test/page/scorm.test.mjs
//
// SORVANE_SCORM_PACKAGES names a folder that holds the unpacked packages, scorm12/ and
// scorm2004/, each launched as its manifest says; without it the page is launched with
// the parameters below.

import { after, before } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { startEngine, testIn } from "./engines.mjs";

const pagePath = path.resolve(process.env.SORVANE_PAGE ?? "build/web/sorvane.html");
const packages = process.env.SORVANE_SCORM_PACKAGES ? path.resolve(process.env.SORVANE_SCORM_PACKAGES) : null;
const screenshots = path.resolve(process.env.SORVANE_SCREENSHOTS ?? "build/web/screenshots");
const kRuntimeFolder = new URL("../../node_modules/scorm-again/dist/", import.meta.url);

// Each version: its runtime's script and class, the API's name and calls, its package.
const VERSIONS = {
  "1.2": { script: "scorm12.min.js", runtime: "Scorm12API", api: "API", folder: "scorm12",
           calls: ["LMSInitialize", "LMSFinish", "LMSGetValue", "LMSSetValue", "LMSCommit"],
           finish: "LMSFinish" },
  2004: { script: "scorm2004.min.js", runtime: "Scorm2004API", api: "API_1484_11", folder: "scorm2004",
          calls: ["Initialize", "Terminate", "GetValue", "SetValue", "Commit"], finish: "Terminate" },
};
const PRACTICE = "practice=scorm-test&n=2&size=4&broken=0&pass=80";

// The launch of the package of `version`: its file and the item's parameters, as its
// manifest gives them, with the practice above in place of the package's own, as a
// teacher edits the parameters (here to a practice short enough to play through); or the
// page, launched as a platform launches it.
function launchOf(version) {
  if (!packages) return { folder: path.dirname(pagePath), href: `${path.basename(pagePath)}?${PRACTICE}&scorm=${version}` };
  const folder = path.join(packages, VERSIONS[version].folder);
  const manifest = fs.readFileSync(path.join(folder, "imsmanifest.xml"), "utf8");
  const href = /<resource[^>]*href="([^"]+)"/.exec(manifest)[1];
  const parameters = new URLSearchParams(/<item[^>]*parameters="\?([^"]+)"/.exec(manifest)[1].replace(/&amp;/g, "&"));
  assert.equal(parameters.get("scorm"), version, "the package launches the page for its version");
  assert.ok(parameters.has("practice"), "the package launches a practice");
  return { folder, href: `${href}?${PRACTICE}&scorm=${parameters.get("scorm")}` };
}

// A course's own page without a platform: the page embedded by a link to its practice, and
// every message that the page posts to it recorded.
function coursePage() {
  return `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A course</title></head><body>
<script>
window.messages = [];
window.addEventListener("message", (event) => {
  if (event.source === document.querySelector("#sco").contentWindow) messages.push(event.data);
});
window.frameDocument = () => document.querySelector("#sco").contentDocument;
</script>
<iframe id="sco" title="Sorvane" style="width: 100%; height: 90vh; border: 0"
        src="/package/none/${path.basename(launchOf("1.2").href.split("?")[0])}#${PRACTICE}&embed=1"></iframe>
</body></html>`;
}

// The host page: the runtime, loaded with what the platform kept of the last session (a
// suspended one resumes), the learner's name and the attempt's mastery score where it has
// one, every call of the API recorded, and the package in a frame.
function hostPage(version, attempt) {
  const { script, runtime: name, api, calls } = VERSIONS[version];
  const { mastery } = attempts.get(attempt);
  const resume = version === "1.2" ? "saved.core.entry = saved.core.exit === 'suspend' ? 'resume' : ''; delete saved.core.exit;"
    : "saved.entry = saved.exit === 'suspend' ? 'resume' : ''; delete saved.exit;";
  return `<!DOCTYPE html><html lang="en"><head><meta charset="utf-8"><title>A course</title>
<script src="/runtime/${script}"></script></head><body>
<script>
const request = new XMLHttpRequest();
request.open("GET", "/kept?attempt=${attempt}", false);
request.send();
const saved = JSON.parse(request.responseText);
const api = new ${name}({ lmsCommitUrl: "/commit?attempt=${attempt}", autocommit: false, logLevel: 5 });
if (saved) { ${resume} api.loadFromJSON(saved); }
${version === "1.2" ? "api.cmi.core.student_name" : "api.cmi.learner_name"} = "Lovelace, Ada";
${mastery ? `${version === "1.2" ? "api.cmi.student_data.mastery_score" : "api.cmi.scaled_passing_score"} = "${mastery}";` : ""}
window.calls = [];
for (const call of ${JSON.stringify(calls)}) {
  const made = api[call].bind(api);
  api[call] = (...args) => { const answer = made(...args); calls.push([call, args, String(answer)]); return answer; };
}
window.${api} = api;
window.frameDocument = () => document.querySelector("#sco").contentDocument;
</script>
<iframe id="sco" title="Sorvane" style="width: 100%; height: 90vh; border: 0" src="/package/${version}/${launchOf(version).href}"></iframe>
</body></html>`;
}

// The platform's side, an attempt a case: what it keeps of the learner's attempt (the last
// commit it took), whether it refuses commits and the mastery score that it passes. A
// page that a case leaves may still commit as it goes, into its own attempt.
const attempts = new Map();
let server;
let origin;
let engine;
const test = testIn(() => engine);

function serve(request, response) {
  const url = new URL(request.url, origin);
  const send = (type, body) => { response.setHeader("content-type", type); response.end(body); };
  const platform = attempts.get(url.searchParams.get("attempt"));
  if (url.pathname.startsWith("/host")) {
    const version = url.searchParams.get("v");
    return send("text/html", version === "none" ? coursePage()
                                                : hostPage(version, url.searchParams.get("attempt")));
  }
  if (url.pathname === "/kept") return send("application/json", JSON.stringify(platform.kept));
  if (url.pathname.startsWith("/runtime/")) {
    return send("text/javascript", fs.readFileSync(new URL(path.basename(url.pathname), kRuntimeFolder)));
  }
  const [, root, version, file] = url.pathname.split("/");
  if (root === "package" && (version in VERSIONS || version === "none") && file) {
    // Without a platform the page is the 1.2 package's, as a teacher takes it out of one.
    const found = path.join(launchOf(version === "none" ? "1.2" : version).folder, path.basename(file));
    if (fs.existsSync(found)) return send("text/html", fs.readFileSync(found));
  }
  if (url.pathname === "/commit") {
    let body = "";
    request.on("data", (chunk) => { body += chunk; });
    request.on("end", () => {
      if (!platform.refuse) platform.kept = JSON.parse(body).cmi ?? JSON.parse(body);
      send("application/json", JSON.stringify(platform.refuse ? { result: false, errorCode: 101 }
                                                              : { result: true, errorCode: 0 }));
    });
    return undefined;
  }
  response.statusCode = 404;
  return response.end();
}

before(async () => {
  fs.mkdirSync(screenshots, { recursive: true });
  server = http.createServer(serve);
  await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  engine = await startEngine();
});
after(async () => {
  await engine?.close();
  server?.close();
});

// --- The student, in the frame -----------------------------------------------------------

// The practice as the frame shows it: #practice's data and texts, the mode, the question.
function practiceShown(page) {
  return page.evaluate(() => {
    const sco = window.frameDocument();
    const practice = sco?.querySelector("#practice");
    if (!practice || practice.hidden) return null;
    return { ...practice.dataset, where: sco.querySelector("#practice-where").textContent,
             score: sco.querySelector("#practice-score").textContent,
             trouble: sco.querySelector("#practice-trouble").hidden ? null
               : sco.querySelector("#practice-trouble").textContent,
             nextReady: !sco.querySelector("#practice-next").disabled,
             again: !sco.querySelector("#practice-again").hidden,
             sum: [...sco.querySelectorAll("#practice-sum li")].map((item) => item.textContent),
             mode: sco.body.dataset.mode, question: sco.querySelector("#question").textContent,
             verdict: sco.querySelector("#build-verdict").dataset.verdict };
  });
}

// Clicks `selector` in the frame once it is there, as a pointer's click reaches it.
async function clickInFrame(page, selector) {
  await page.waitFor((s) => window.frameDocument()?.querySelector(s) != null, selector);
  await page.evaluate((s) => window.frameDocument().querySelector(s)
    .dispatchEvent(new MouseEvent("click", { bubbles: true, cancelable: true })), selector);
}

// The place of each label of the tree of `preorder` / `inorder`, as paths of L and R from
// the root: the test's own rebuild, which the page's answers are checked against.
function placesOf(preorder, inorder, path = "", places = new Map()) {
  if (preorder.length === 0) return places;
  const root = inorder.indexOf(preorder[0]);
  places.set(preorder[0], path);
  placesOf(preorder.slice(1, root + 1), inorder.slice(0, root), `${path}L`, places);
  placesOf(preorder.slice(root + 1), inorder.slice(root + 1), `${path}R`, places);
  return places;
}

// Answers the predicting exercise shown, question by question: `plan` says for each how,
// "right", "wrong" (a wrong reason first, then the right place) or "reveal". Returns
// whether each first try was right.
async function predictExercise(page, plan) {
  const { pre, ino } = await practiceShown(page);
  const places = placesOf(pre, ino);
  for (const [k, how] of plan.entries()) {
    await page.waitFor((n) => window.frameDocument().querySelector("#question").textContent.startsWith(`Step ${n}:`), k + 1);
    if (how === "reveal") {
      await clickInFrame(page, "#reveal");
    } else {
      if (how === "wrong") {
        await clickInFrame(page, '#answers [data-answer="not-found"]');
        await page.waitFor(() => window.frameDocument().querySelector("#feedback").dataset.correct === "false");
      }
      await clickInFrame(page, `#picture g.slot[data-answer="path:${places.get(pre[k])}"]`);
    }
  }
  return plan.map((how) => how === "right");
}

// Builds the tree of the building exercise shown, each label at its place, and checks it.
async function buildExercise(page) {
  const { pre, ino } = await practiceShown(page);
  const places = placesOf(pre, ino);
  for (const label of pre) {
    await clickInFrame(page, `#build-palette [data-index="${ino.indexOf(label)}"]`);
    await clickInFrame(page, `#picture g.slot[data-answer="path:${places.get(label)}"]`);
    await page.waitFor((p) => window.frameDocument().querySelector(`#picture g.node[data-path="${p}"]`) !== null,
                       places.get(label));
  }
  await clickInFrame(page, "#build-check");
  await page.waitFor(() => window.frameDocument().querySelector("#build-verdict").dataset.verdict !== "");
  return [true];
}

// The host page of `attempt`, once the practice in its frame says where the student is:
// at an exercise, or at the end (`opening` "The practice is done"); in a new page, or
// reloaded in `page`, which keeps what the browser stored.
async function openHost(version, attempt, { size = { width: 1280, height: 1000 }, opening = "Exercise",
                                            page = null } = {}) {
  page ??= await engine.newPage(size);
  await page.goto(`${origin}/host.html?v=${version}&attempt=${attempt}`);
  // An engine may answer before the host has loaded: its helper is looked for first.
  await page.waitFor((start) => window.frameDocument?.()?.querySelector("#practice-where")?.textContent
    .startsWith(start) === true, opening);
  return page;
}

const callsOf = (page) => page.evaluate(() => window.calls);

// What a platform of `version` keeps of `attempt`, in the names of SCORM 1.2 whatever the
// version.
function keptOf(version, attempt) {
  const { kept } = attempts.get(attempt);
  if (version === "1.2") {
    return { raw: kept.core.score.raw, min: kept.core.score.min, max: kept.core.score.max,
             status: kept.core.lesson_status, suspend: kept.suspend_data,
             interactions: Object.values(kept.interactions ?? {}).map((each) => [each.id, each.result]) };
  }
  return { raw: kept.score.raw, min: kept.score.min, max: kept.score.max, scaled: kept.score.scaled,
           status: `${kept.completion_status}/${kept.success_status}`, suspend: kept.suspend_data,
           interactions: Object.values(kept.interactions ?? {}).map((each) => [each.id, each.result]) };
}

for (const version of Object.keys(VERSIONS)) {
  const { finish } = VERSIONS[version];
  const wrong = version === "1.2" ? "wrong" : "incorrect";

  test(`SCORM ${version}: a practice, left mid-way and resumed, reaches the platform's record`, async () => {
    const attempt = `whole-${version}`;
    attempts.set(attempt, { kept: null, refuse: false });
    const page = await openHost(version, attempt);
    await page.screenshot(path.join(screenshots, `scorm${version}-start.png`));
    const started = await practiceShown(page);
    assert.deepEqual([started.exercise, started.count, started.status, started.mode],
                     ["1", "2", "not-attempted", "predict"]);
    const first = await predictExercise(page, ["wrong", "right", "reveal", "right"]);
    await page.waitFor(() => window.frameDocument().querySelector("#practice").dataset.status === "incomplete" &&
                             !window.frameDocument().querySelector("#practice-next").disabled);
    const midway = await practiceShown(page);
    assert.deepEqual([midway.asked, midway.correct], ["4", "2"]);
    assert.equal(midway.where, "Exercise 1 of 2: predict each step of the rebuild of this pair. " +
                               "It is done; press Next exercise.");
    assert.equal(midway.question, "The walk is over: 2 steps of 4 predicted right at the first try.",
                 "an exercise goes on to the next, not round again");
    await page.screenshot(path.join(screenshots, `scorm${version}-midway.png`));
    // The student leaves: the platform is told to suspend, once, and keeps the progress.
    await page.goto("about:blank");
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.equal(keptOf(version, attempt).raw, "50");
    assert.match(keptOf(version, attempt).suspend, /^1:[0-9a-f]{8}:1?[01]+$/);

    const back = await openHost(version, attempt);
    await back.waitFor(() => window.frameDocument().querySelector("#practice").dataset.exercise === "2");
    const resumed = await practiceShown(back);
    assert.deepEqual([resumed.exercise, resumed.asked, resumed.correct, resumed.mode],
                     ["2", "4", "2", "build"], "it resumes at the exercise that was not done");
    const second = await buildExercise(back);
    await back.waitFor(() => ["passed", "failed"].includes(window.frameDocument().querySelector("#practice").dataset.status));
    await back.evaluate(() => window.frameDocument().querySelector("#practice-next").focus());
    await clickInFrame(back, "#practice-next");
    await back.waitFor(() => window.frameDocument().querySelectorAll("#practice-sum li").length === 2);
    assert.equal(await back.evaluate(() => window.frameDocument().activeElement.id), "practice-where",
                 "the focus of See the result, which the sum hides, goes to what the sum says");
    const ended = await practiceShown(back);
    assert.equal(ended.status, "failed", "3 of 5 is 60%, under the pass mark of 80%");
    assert.equal(ended.score, "Taken by Lovelace, Ada. " +
                              "3 of 5 items right at the first try (60%): not passed, with a pass mark " +
                              "of 80%. Your course's platform has this result.");
    assert.match(ended.sum[0], /^Exercise 1, predicting each step: 2 of 4 questions right at the first try; missed: steps 1 and 3\. /);
    assert.match(ended.sum[1], /^Exercise 2, building the tree: right at the first check\. /);
    await back.screenshot(path.join(screenshots, `scorm${version}-end.png`));

    const items = [...first, ...second];
    const kept = keptOf(version, attempt);
    assert.deepEqual([kept.raw, kept.min, kept.max], ["60", "0", "100"]);
    assert.match(kept.suspend, /^1:[0-9a-f]{8}:1?[01]+\.1$/, "the record of both exercises");
    assert.equal(kept.status, version === "1.2" ? "failed" : "completed/failed");
    if (version === "2004") assert.equal(kept.scaled, "0.6");
    assert.deepEqual(kept.interactions, items.map((right, index) =>
      [`e${index < 4 ? 1 : 2}-i${index < 4 ? index + 1 : 1}`, right ? "correct" : wrong]));
    const calls = await callsOf(back);
    assert.equal(calls.filter(([call]) => call === finish).length, 1, `${finish} once`);
    assert.deepEqual(calls.filter(([, , answer]) => answer === "false"), [], "no call refused: no value out of range");
    await back.close();
    await page.close();

    // Opened again in the same attempt, the practice shows its result and tells no new score.
    const again = await openHost(version, attempt, { size: { width: 360, height: 800 }, opening: "The practice is done" });
    await again.screenshot(path.join(screenshots, `scorm${version}-end-360.png`));
    const reopened = await practiceShown(again);
    assert.deepEqual([reopened.status, reopened.asked, reopened.correct, reopened.sum.length],
                     ["failed", "5", "3", 2]);
    const told = (await callsOf(again)).filter(([call, [element] = []]) => call === VERSIONS[version].calls[3] &&
                                                                           /score|status/.test(element));
    assert.deepEqual(told, [], "no score or status replaces the platform's");
    await again.close();
    assert.deepEqual(keptOf(version, attempt), kept);
  });

  test(`SCORM ${version}: a platform that refuses its commits leaves the practice going`, async () => {
    const attempt = `refused-${version}`;
    attempts.set(attempt, { kept: null, refuse: true, mastery: version === "1.2" ? "90" : "0.9" });
    const page = await openHost(version, attempt, { size: { width: 360, height: 800 } });
    await page.screenshot(path.join(screenshots, `scorm${version}-start-360.png`));
    await predictExercise(page, ["right", "right", "right", "right"]);
    await page.waitFor(() => !window.frameDocument().querySelector("#practice-trouble").hidden);
    const troubled = await practiceShown(page);
    assert.match(troubled.trouble, /^The course's platform did not take a value: (LMS)?Commit\(""\) was refused: error \d+, .+\. Your answers are kept on this page; go on\.$/);
    assert.equal(troubled.score, "Taken by Lovelace, Ada. 4 of 4 items right at the first try (100%) so far. " +
                                 "The pass mark is 90%.", "the platform's mastery score sets the pass mark");
    assert.deepEqual([troubled.asked, troubled.correct, troubled.status, troubled.nextReady],
                     ["4", "4", "incomplete", true]);
    await clickInFrame(page, "#practice-next");
    await page.waitFor(() => window.frameDocument().body.dataset.mode === "build");
    await page.screenshot(path.join(screenshots, `scorm${version}-midway-360.png`));
    await page.close();
  });
}

test("without a platform, a course's page is told each answer and score, and the browser keeps the progress", async () => {
  const page = await openHost("none", "none");
  const started = await practiceShown(page);
  assert.deepEqual([started.exercise, started.status, started.again], ["1", "not-attempted", false],
                   "nothing to start again before the first answer");
  const first = await predictExercise(page, ["right", "wrong", "right", "reveal"]);
  await page.waitFor(() => window.frameDocument().querySelector("#practice").dataset.status === "incomplete");
  await page.waitFor(() => window.messages.some((message) => message.type === "sorvane-score"));
  const told = await page.evaluate(() => window.messages.filter((message) => message.type !== "sorvane-step"));
  assert.deepEqual(told, [
    ...first.map((correct, index) => ({ type: "sorvane-answer", exercise: 1, item: index + 1, correct })),
    { type: "sorvane-score", asked: 4, correct: 2, status: "incomplete" },
  ]);

  // Next exercise, pressed from the keyboard, leaves the focus on the next exercise's
  // first place.
  await page.evaluate(() => window.frameDocument().querySelector("#practice-next").focus());
  await clickInFrame(page, "#practice-next");
  await page.waitFor(() => window.frameDocument().activeElement?.matches("#picture g.slot") === true);

  const back = await openHost("none", "none", { page });
  await back.waitFor(() => window.frameDocument().querySelector("#practice").dataset.exercise === "2");
  const resumed = await practiceShown(back);
  assert.deepEqual([resumed.exercise, resumed.asked, resumed.correct, resumed.mode, resumed.again],
                   ["2", "4", "2", "build", true], "this browser kept the first exercise");
  await clickInFrame(back, "#practice-again");
  await back.waitFor(() => window.frameDocument().querySelector("#practice").dataset.exercise === "1");

  const anew = await openHost("none", "none", { page });
  const fresh = await practiceShown(anew);
  assert.deepEqual([fresh.exercise, fresh.asked, fresh.status], ["1", "0", "not-attempted"],
                   "starting again forgot the progress");
  await anew.close();
});
