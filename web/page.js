// Sorvane's page: its wiring. Runs the program on the two fields or on a chosen tree.txt,
// and shows what it wrote, its exit status, and the rebuild step by step, as the program
// itself reported it: the picture, the range stack, the two strings and an outline.
"use strict";

(() => {
  const kLargestFile = 1024 * 1024;  // bytes of the largest tree.txt that the page takes
  const kLongestField = 98;          // characters of a line that one read takes whole
  const kSample = { preorder: "ABDECF", inorder: "dbeafc" };
  const kZoomStep = 1.25;            // how much one press of a zoom button zooms
  const kSmallestZoom = 0.05;
  const kLargestZoom = 4;
  const kRandomSize = { least: 1, most: 98, usual: 7 };
  const kCarriageReturn = 13;
  // Labels for random pairs: none that case folding or trimming would change.
  const kRandomLabels = [..."abcdefghijklmnopqrstuvwxyz0123456789!#$%&()*+,-./:;<=>?@[]^_{|}~",
                         ...Array.from({ length: 64 }, (_, i) => String.fromCharCode(0xc0 + i))];
  // What each exit status means, and the outcome that #status names for it. Status 0 is
  // told apart by the steps: rebuilt, or refused in one of three ways.
  const kStatuses = {
    0: { outcome: null, meaning: "the run reached its end" },
    100: { outcome: "cannot-open", meaning: "tree.txt could not be opened" },
    102: { outcome: "missing-line", meaning: "tree.txt has fewer than two lines" },
    103: { outcome: "lengths-differ", meaning: "the two traversals differ in length" },
    104: { outcome: "out-of-memory", meaning: "memory ran out" },
    105: { outcome: "write-failed", meaning: "the output could not be written" },
  };
  // The picture's styles, for a picture saved on its own: the light scheme.
  const kSavedStyles = `
    svg { background: #ffffff; }
    .node circle { fill: #ffffff; stroke: #1a1a1a; stroke-width: 1.5; }
    .node.current circle { fill: #ffe58a; stroke-width: 2.5; }
    .node.conflict circle { stroke: #b00020; stroke-width: 3; }
    text { fill: #1a1a1a; font: 13px monospace; }
    .inorder text { fill: #4d4d4d; }
    .inorder.placed text { fill: #1a1a1a; font-weight: 700; }
    .edge { stroke-width: 1.5; }
    .edge.left { stroke: #1f5fbf; }
    .edge.right { stroke: #8a4b00; stroke-dasharray: 5 3; }
    .edge.conflict { stroke: #b00020; stroke-width: 3; }
    .edge.refused { stroke: #b00020; stroke-dasharray: 2 3; stroke-width: 2; }
    .failed rect, .failed circle { fill: #ffffff; stroke: #b00020; stroke-width: 2; stroke-dasharray: 4 2; }
    .failed text { fill: #b00020; font-weight: 700; }`;

  const byId = (id) => document.getElementById(id);
  const ui = Object.fromEntries([
    "traversals", "preorder", "inorder", "preorder-count", "inorder-count", "file", "notice",
    "run", "share", "share-row", "share-link", "random-size", "random", "random-broken", "status",
    "input-note", "step-controls", "step-first", "step-prev", "step-play", "step-next",
    "step-last", "step-speed", "step", "preorder-view", "inorder-view", "zoom-out", "zoom-fit",
    "zoom-in", "save-svg", "save-png", "picture", "stack", "outline", "console", "stdout", "stderr",
  ].map((id) => [id.replace(/-(\w)/g, (_, c) => c.toUpperCase()), byId(id)]));

  let chosenFile = null;  // { name, bytes } of the chosen tree.txt, until a field is edited
  let running = false;    // a run is going; Run is ignored until it ends
  let runsFinished = 0;
  let shown = null;       // what the last run shows: { result, story, layout, step }
  let zoom = null;        // the picture's scale, or null to fit its box
  let player = null;      // the timer that plays the steps, or null
  let boxWidth = 0;       // px inside the picture's box, as it last changed

  // --- Input ---------------------------------------------------------------------------

  function countCharacters() {
    for (const field of ["preorder", "inorder"]) {
      const length = [...ui[field].value].length;
      ui[`${field}Count`].textContent = `${length} of ${kLongestField} characters`;
    }
  }

  // The file that the fields stand for, or the refusal of a character that is no byte.
  function fieldsFile() {
    const lines = [];
    for (const [field, name] of [["preorder", "preorder"], ["inorder", "inorder"]]) {
      const encoded = SorvaneLabels.encode(ui[field].value);
      if (encoded.refused) return { refused: { ...encoded.refused, field: name } };
      lines.push(encoded.bytes);
    }
    const newline = Uint8Array.of(0x0a);
    const parts = [lines[0], newline, lines[1], newline];
    const file = new Uint8Array(parts.reduce((sum, part) => sum + part.length, 0));
    parts.reduce((at, part) => { file.set(part, at); return at + part.length; }, 0);
    return { bytes: file };
  }

  function setFields(preorder, inorder) {
    ui.preorder.value = preorder;
    ui.inorder.value = inorder;
    countCharacters();
  }

  function edited() {
    chosenFile = null;
    ui.file.value = "";
    ui.notice.textContent = "";
    countCharacters();
  }

  // --- Running -------------------------------------------------------------------------

  async function run() {
    if (running) return;
    const file = chosenFile ? { bytes: chosenFile.bytes } : fieldsFile();
    if (file.refused) {
      showRefusal(file.refused);
      return;
    }
    running = true;
    ui.run.setAttribute("aria-busy", "true");
    try {
      show(await SorvaneRun.run(file.bytes));
    } catch (error) {
      ui.notice.textContent = `Sorvane could not run: ${error.message}`;
    } finally {
      running = false;
      ui.run.removeAttribute("aria-busy");
    }
  }

  // Fills the fields with a pair and runs it.
  function runPair(preorder, inorder) {
    edited();
    setFields(preorder, inorder);
    return run();
  }

  function finishRun(code, outcome, text) {
    ui.status.textContent = text;
    ui.status.dataset.code = code;
    ui.status.dataset.outcome = outcome;
    runsFinished += 1;
    ui.status.dataset.run = String(runsFinished);  // last: the whole result is shown
    performance.mark("sorvane-run");  // for whoever measures the page
  }

  function showRefusal({ character, codePoint, place, field }) {
    stopPlaying();
    finishRun("", "refused-input",
              `Nothing was run: '${character}' (${SorvaneLabels.codePointName(codePoint)}), ` +
              `character ${place} of the ${field}, is not one byte. Each label must be one ` +
              "character from U+0000 to U+00FF, such as a letter, a digit or a sign.");
  }

  // The outcome of a finished run and the sentence that says it.
  function outcomeOf(result, story) {
    const code = result.status;
    const known = kStatuses[code];
    if (code !== 0) {
      const outcome = known ? known.outcome : `status-${code}`;
      let text = `${known ? known.meaning[0].toUpperCase() + known.meaning.slice(1) : "The run failed"}` +
                 `, so nothing was rebuilt. Exit status ${code}.`;
      if (code === 103 && result.read) {
        const { preorder, inorder } = result.read;
        text = `The two traversals differ in length: the preorder has ${preorder.length} ` +
               `characters, the inorder ${inorder.length}, so nothing was rebuilt. Exit status 103.`;
        if (preorder.length > kLongestField) {
          text += ` A first line of more than ${kLongestField} characters does not fit one ` +
                  "read, so the second read went on with the same line.";
        }
      }
      return { outcome, text };
    }
    const placed = story.nodes.length;
    const nodes = `${placed} node${placed === 1 ? "" : "s"}`;
    if (!story.failed) {
      const root = story.nodes[0];
      return { outcome: "rebuilt", text: root
        ? `Rebuilt: the tree of ${nodes}, root ${SorvaneLabels.sign(root.byte)}. Exit status 0.`
        : "Rebuilt: both traversals are empty, so the tree is empty. Exit status 0." };
    }
    const { byte, kind, step } = story.failed;
    const symbol = SorvaneLabels.sign(byte);
    const why = {
      "not-found": `${symbol} is not in the inorder string`,
      "out-of-order": `${symbol} would be a left child after a right child`,
      "repeated": `${symbol} repeats a label at its own position`,
    }[kind];
    return { outcome: kind,
             text: `Not one tree: ${why}, so the rebuild stopped at step ${step}. The picture ` +
                   `shows the ${nodes} placed. Exit status 0.` };
  }

  // Notes on what the program read that a reader would not see.
  function inputNote(read) {
    if (!read) return "";
    const ending = [["preorder", read.preorder], ["inorder", read.inorder]]
      .filter(([, bytes]) => bytes.at(-1) === kCarriageReturn).map(([name]) => name);
    if (ending.length === 0) return "";
    return `The ${ending.join(" and the ")} end${ending.length === 1 ? "s" : ""} in a carriage ` +
           "return (\u240d): the file has Windows line ends, CR LF, and the carriage return " +
           "stays a node label here, as it does for the console on Linux.";
  }

  // Shows a finished run at its last step: everything else first, the run count last, so
  // that a reader that waits for it sees the whole result.
  function show(result) {
    stopPlaying();
    ui.stdout.textContent = SorvaneLabels.text(result.out);
    ui.stderr.textContent = SorvaneLabels.text(result.err);
    ui.console.textContent = SorvaneLabels.text(result.merged);
    const story = SorvaneSteps.story(result.steps);
    const placed = story.failed ? [...story.nodes, story.failed] : story.nodes;
    const columns = result.read ? result.read.inorder.length : 0;
    shown = { result, story, layout: SorvaneLayout.layOut(placed, columns), step: story.count };
    if (result.read && chosenFile) {
      setFields(SorvaneLabels.text(result.read.preorder), SorvaneLabels.text(result.read.inorder));
    }
    ui.inputNote.textContent = inputNote(result.read);
    const read = result.read ?? { preorder: new Uint8Array(0), inorder: new Uint8Array(0) };
    stringView(ui.preorderView, read.preorder);
    stringView(ui.inorderView, read.inorder);
    ui.outline.replaceChildren(outlineList(SorvaneSteps.outlineAt(story, story.count)));
    ui.picture.innerHTML = SorvaneLayout.draw(scene(story.count));
    zoom = null;
    applyZoom();
    showStep(story.count);
    const { outcome, text } = outcomeOf(result, story);
    finishRun(String(result.status), outcome, text);
  }

  // --- Steps ---------------------------------------------------------------------------

  // Fills `view` with one element a byte of `bytes`; markString marks them at each step.
  function stringView(view, bytes) {
    view.replaceChildren(...[...bytes].map((byte, index) => {
      const span = document.createElement("span");
      span.dataset.index = String(index);
      span.textContent = SorvaneLabels.sign(byte);
      span.title = `${index}: ${SorvaneLabels.describe(byte)}`;
      if (SorvaneLabels.isHidden(byte)) span.dataset.hidden = "";
      return span;
    }));
  }

  // Gives each element of `view` the classes that `marks` gives its index.
  function markString(view, marks) {
    for (const span of view.children) {
      span.className = ["hidden" in span.dataset ? "hidden" : "", ...marks(Number(span.dataset.index))]
        .filter(Boolean).join(" ");
    }
  }

  // The outline of the whole run, each item with its node's id; showStep hides the items
  // that are not there yet.
  function outlineList(items) {
    const list = document.createElement("ul");
    for (const item of items) {
      const entry = document.createElement("li");
      entry.dataset.id = String(item.id);
      entry.textContent = item.text;
      if (item.children.length > 0) entry.appendChild(outlineList(item.children));
      list.appendChild(entry);
    }
    return list;
  }

  function pictureTitle(story, k) {
    const visible = SorvaneSteps.visibleAt(story, k);
    const root = story.nodes.find((node) => node.parent === null && visible.has(node.id));
    const count = `${visible.size} node${visible.size === 1 ? "" : "s"}`;
    const refused = story.failed && k >= story.failed.step
      ? `; ${SorvaneLabels.sign(story.failed.byte)} refused (${story.failed.kind.replace(/-/g, " ")})` : "";
    return root ? `Tree of ${count}, root ${SorvaneLabels.sign(root.byte)}, after step ${k} of ` +
                  `${story.count}${refused}`
                : `No tree yet, after step ${k} of ${story.count}`;
  }

  // The scene of step k for SorvaneLayout, of a picture saved on its own where asked.
  function scene(k, saved = false) {
    const { story, layout, result } = shown;
    return {
      layout, nodes: story.nodes, visible: SorvaneSteps.visibleAt(story, k),
      current: k > 0 && story.steps[k - 1].node >= 0 ? story.steps[k - 1].node : null,
      inorder: result.read ? result.read.inorder : new Uint8Array(0),
      failed: story.failed, failing: Boolean(story.failed) && k >= story.failed.step,
      conflict: story.conflict, title: pictureTitle(story, k),
      styles: saved ? kSavedStyles : "", omitLater: saved,
    };
  }

  // The scale at which the picture fits its box.
  const fitted = () => Math.min(1, (boxWidth || shown.layout.width) / shown.layout.width);

  function applyZoom() {
    const svg = ui.picture.querySelector("svg");
    if (!svg || !shown) return;
    const { width, height } = shown.layout;
    const scale = zoom ?? fitted();
    svg.style.width = `${width * scale}px`;
    svg.style.height = `${height * scale}px`;
  }

  function showStep(k) {
    const { story, result } = shown;
    shown.step = k;
    ui.step.dataset.index = String(k);
    ui.step.dataset.count = String(story.count);
    ui.step.textContent = result.status === 0 ? SorvaneSteps.narrate(story, k)
                                              : "The program rebuilt nothing, so there is no step.";
    for (const [button, disabled] of [[ui.stepFirst, k === 0], [ui.stepPrev, k === 0],
                                      [ui.stepNext, k === story.count],
                                      [ui.stepLast, k === story.count],
                                      [ui.stepPlay, story.count === 0]]) {
      button.setAttribute("aria-disabled", String(disabled));  // stays focusable for the keys
    }
    const views = SorvaneSteps.viewsAt(story, k);
    markString(ui.preorderView, (index) => [
      index === views.preorder ? "current" : "", index < views.preorder ? "done" : ""]);
    const ranges = views.ranges;
    const within = (index, start, end) => ranges && index >= start && index <= end;
    markString(ui.inorderView, (index) => [
      index === views.inorder ? "current" : "",
      within(index, ranges?.leftStart, ranges?.leftEnd) ? "left-range" : "",
      within(index, ranges?.rightStart, ranges?.rightEnd) ? "right-range" : ""]);
    ui.stack.replaceChildren(...SorvaneSteps.stackAt(story, k).map((entry) => {
      const item = document.createElement("li");
      item.textContent = entry.text;
      for (const key of ["leftStart", "leftEnd", "rightStart", "rightEnd"]) {
        item.dataset[key] = String(entry[key]);
      }
      item.dataset.symbol = SorvaneLabels.text(Uint8Array.of(entry.byte));
      return item;
    }));
    const visible = SorvaneSteps.visibleAt(story, k);
    const refused = Boolean(story.failed) && k >= story.failed.step;
    for (const item of ui.outline.querySelectorAll("li")) {
      item.hidden = item.dataset.id === "failed" ? !refused : !visible.has(Number(item.dataset.id));
    }
    const svg = ui.picture.querySelector("svg");
    SorvaneLayout.restyle(svg, scene(k));
    ui.picture.setAttribute("aria-label", pictureTitle(story, k));
  }

  function step(k) {
    if (!shown) return;
    showStep(Math.max(0, Math.min(shown.story.count, k)));
  }

  function stopPlaying() {
    if (player !== null) clearInterval(player);
    player = null;
    ui.stepPlay.setAttribute("aria-pressed", "false");
    ui.stepPlay.textContent = "Play";
  }

  function togglePlaying() {
    if (player !== null || !shown) {
      stopPlaying();
      return;
    }
    if (shown.step === shown.story.count) step(0);
    ui.stepPlay.setAttribute("aria-pressed", "true");
    ui.stepPlay.textContent = "Pause";
    player = setInterval(() => {
      step(shown.step + 1);
      if (shown.step === shown.story.count) stopPlaying();
    }, 1000 / Number(ui.stepSpeed.value));
  }

  function onStepKey(event) {
    const moves = { Home: () => 0, End: () => shown.story.count, ArrowLeft: () => shown.step - 1,
                    ArrowRight: () => shown.step + 1 };
    if (!shown || !(event.key in moves)) return;
    event.preventDefault();
    stopPlaying();
    step(moves[event.key]());
  }

  // --- Random pairs ----------------------------------------------------------------------

  const randomIndex = (count) => Math.floor(Math.random() * count);

  function shuffled(items) {
    const copy = items.slice();
    for (let i = copy.length - 1; i > 0; i -= 1) {
      const j = randomIndex(i + 1);
      [copy[i], copy[j]] = [copy[j], copy[i]];
    }
    return copy;
  }

  // The preorder of a random tree over `labels`, which are its inorder: each subtree's
  // root is picked at random among its labels, or at `rootAt` for the whole tree.
  function randomPreorder(labels, rootAt = null) {
    if (labels.length === 0) return [];
    const root = rootAt ?? randomIndex(labels.length);
    return [labels[root], ...randomPreorder(labels.slice(0, root)),
            ...randomPreorder(labels.slice(root + 1))];
  }

  function randomSize() {
    const size = Math.round(Number(ui.randomSize.value));
    return Number.isFinite(size) ? Math.max(kRandomSize.least, Math.min(kRandomSize.most, size))
                                 : kRandomSize.usual;
  }

  function randomPair() {
    const inorder = shuffled(kRandomLabels).slice(0, randomSize());
    return runPair(randomPreorder(inorder).join(""), inorder.join(""));
  }

  // A pair that fails in one of the three ways, picked at random; the program finds out.
  function randomBrokenPair() {
    const size = Math.max(3, randomSize());
    const labels = shuffled(kRandomLabels);
    const inorder = labels.slice(0, size);
    const kinds = {
      // A label of the preorder replaced in the inorder by one that the preorder lacks.
      "not-found": () => {
        const preorder = randomPreorder(inorder);
        const broken = inorder.slice();
        broken[randomIndex(size)] = labels[size];
        return [preorder, broken];
      },
      // The root's right subtree listed before its left one.
      "out-of-order": () => {
        const root = 1 + randomIndex(size - 2);
        const left = randomPreorder(inorder.slice(0, root));
        const right = randomPreorder(inorder.slice(root + 1));
        return [[inorder[root], ...right, ...left], inorder];
      },
      // The root's label once more at the end of both.
      "repeated": () => {
        const preorder = randomPreorder(inorder.slice(0, size - 1));
        return [[...preorder, preorder[0]], [...inorder.slice(0, size - 1), preorder[0]]];
      },
    };
    const [preorder, broken] = Object.values(kinds)[randomIndex(3)]();
    return runPair(preorder.join(""), broken.join(""));
  }

  // --- Sharing and saving --------------------------------------------------------------

  function shareLink() {
    const link = `${location.href.split("#")[0]}#pre=${encodeURIComponent(ui.preorder.value)}` +
                 `&ino=${encodeURIComponent(ui.inorder.value)}`;
    ui.shareLink.value = link;
    ui.shareRow.hidden = false;
    const copied = navigator.clipboard?.writeText(link);
    ui.notice.textContent = "";
    (copied ?? Promise.reject(new Error("no clipboard"))).then(
      () => { ui.notice.textContent = "The link is copied; it opens this page with this pair."; },
      () => { ui.shareLink.select(); });
  }

  // The pair of the link that opened the page, or null.
  function linkedPair() {
    const fields = new URLSearchParams(location.hash.slice(1));
    if (!fields.has("pre") || !fields.has("ino")) return null;
    return { preorder: fields.get("pre"), inorder: fields.get("ino") };
  }

  function download(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  }

  function savedSvg() {
    return `<?xml version="1.0" encoding="UTF-8"?>\n${SorvaneLayout.draw(scene(shown.step, true))}\n`;
  }

  function saveSvg() {
    if (shown) download(new Blob([savedSvg()], { type: "image/svg+xml" }), "sorvane-tree.svg");
  }

  // The picture as a PNG at twice its size on screen.
  function savePng() {
    if (!shown) return;
    const shownSvg = ui.picture.querySelector("svg");
    const { width, height } = shownSvg.getBoundingClientRect();
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = Math.round(2 * width);
      canvas.height = Math.round(2 * height);
      canvas.getContext("2d").drawImage(image, 0, 0, canvas.width, canvas.height);
      canvas.toBlob((blob) => download(blob, "sorvane-tree.png"), "image/png");
    };
    image.onerror = () => { ui.notice.textContent = "The picture could not be saved as PNG."; };
    image.src = `data:image/svg+xml;charset=utf-8,${encodeURIComponent(savedSvg())}`;
  }

  // --- Zoom ----------------------------------------------------------------------------

  function zoomBy(factor) {
    if (!shown) return;
    const current = zoom ?? fitted();
    zoom = Math.max(kSmallestZoom, Math.min(kLargestZoom, current * factor));
    applyZoom();
  }

  let pinch = null;  // the distance between two touching fingers when the pinch began
  function fingers(event) {
    const [a, b] = event.touches;
    return Math.hypot(a.clientX - b.clientX, a.clientY - b.clientY);
  }

  // --- Wiring --------------------------------------------------------------------------

  async function choose() {
    const [file] = ui.file.files;
    if (!file) return;
    if (file.size > kLargestFile) {
      chosenFile = null;
      ui.file.value = "";
      ui.notice.textContent = `${file.name} is ${file.size.toLocaleString("en")} bytes; ` +
        "the page takes a tree.txt of at most 1 MiB (1,048,576 bytes), so nothing was run.";
      return;
    }
    chosenFile = { name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) };
    ui.notice.textContent = `Using ${file.name} (${file.size} bytes), as the program reads it; ` +
      "edit a field to go back to typing.";
    await run();
  }

  ui.traversals.addEventListener("submit", (event) => {
    event.preventDefault();
    run();
  });
  ui.file.addEventListener("change", () => {
    choose().catch((error) => { ui.notice.textContent = `The file could not be read: ${error.message}`; });
  });
  ui.preorder.addEventListener("input", edited);
  ui.inorder.addEventListener("input", edited);
  ui.share.addEventListener("click", shareLink);
  ui.random.addEventListener("click", randomPair);
  ui.randomBroken.addEventListener("click", randomBrokenPair);
  ui.stepFirst.addEventListener("click", () => { stopPlaying(); step(0); });
  ui.stepPrev.addEventListener("click", () => { stopPlaying(); step(shown.step - 1); });
  ui.stepNext.addEventListener("click", () => { stopPlaying(); step(shown.step + 1); });
  ui.stepLast.addEventListener("click", () => { stopPlaying(); step(shown.story.count); });
  ui.stepPlay.addEventListener("click", togglePlaying);
  ui.stepSpeed.addEventListener("input", () => { if (player !== null) { stopPlaying(); togglePlaying(); } });
  ui.stepControls.addEventListener("keydown", (event) => {
    if (event.target instanceof HTMLButtonElement) onStepKey(event);
  });
  ui.picture.addEventListener("keydown", onStepKey);
  ui.zoomIn.addEventListener("click", () => zoomBy(kZoomStep));
  ui.zoomOut.addEventListener("click", () => zoomBy(1 / kZoomStep));
  ui.zoomFit.addEventListener("click", () => {
    zoom = null;
    applyZoom();
  });
  ui.picture.addEventListener("wheel", (event) => {
    if (!event.ctrlKey) return;  // a pinch on a touchpad comes as a wheel with ctrl
    event.preventDefault();
    zoomBy(Math.exp(-event.deltaY / 200));
  }, { passive: false });
  ui.picture.addEventListener("touchstart", (event) => {
    pinch = event.touches.length === 2 ? fingers(event) : null;
  }, { passive: true });
  ui.picture.addEventListener("touchmove", (event) => {
    if (pinch === null || event.touches.length !== 2) return;
    event.preventDefault();
    const distance = fingers(event);
    zoomBy(distance / pinch);
    pinch = distance;
  }, { passive: false });
  ui.saveSvg.addEventListener("click", saveSvg);
  ui.savePng.addEventListener("click", savePng);
  // The box's width is read when the figure's width changes, never in the middle of a
  // run or a step; the picture is fitted to it in the next frame.
  new ResizeObserver(() => {
    if (ui.picture.clientWidth === boxWidth) return;
    boxWidth = ui.picture.clientWidth;
    if (zoom === null) requestAnimationFrame(applyZoom);
  }).observe(ui.picture.parentElement);

  const first = linkedPair() ?? kSample;
  setFields(first.preorder, first.inorder);
  run();
})();
