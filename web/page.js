// Sorvane's page: runs the program, compiled to WebAssembly, on the two traversals or on a
// chosen tree.txt, and shows what it wrote, its exit status, and a picture of the tree that
// the run itself rebuilt. Each run gets a fresh instance of the module, as each start of the
// console program gets a fresh process.
"use strict";

(() => {
  const kLargestFile = 1024 * 1024;  // bytes of the largest tree.txt that the page takes
  const kSample = { preorder: "ABDECF", inorder: "dbeafc" };
  const kMeanings = {
    0: "the run reached its end, whether the tree was rebuilt or only partly",
    100: "tree.txt could not be opened",
    102: "tree.txt ended, or could not be read, before both lines were read",
    103: "the two traversals differ in length",
    104: "memory ran out",
    105: "the output could not be written",
  };
  // The picture's grid: a column for each node in inorder, a row for each level.
  const kColumn = 28;  // px between neighbouring columns
  const kRow = 44;     // px between levels
  const kMargin = 22;  // px around the tree
  const kRadius = 11;  // px of a node's circle
  const kSvg = "http://www.w3.org/2000/svg";

  const byId = (id) => document.getElementById(id);
  const ui = {
    form: byId("traversals"), preorder: byId("preorder"), inorder: byId("inorder"),
    file: byId("file"), run: byId("run"), notice: byId("notice"), status: byId("status"),
    picture: byId("picture"), console: byId("console"), stdout: byId("stdout"),
    stderr: byId("stderr"),
  };

  let chosenFile = null;  // the bytes of the chosen tree.txt, until a field is edited
  let running = false;    // a run is going; Run is ignored until it ends
  let runsFinished = 0;

  // One character a byte, so that every byte shows and none merges with another.
  function latin1(bytes) {
    let text = "";
    for (let at = 0; at < bytes.length; at += 4096) {
      text += String.fromCharCode(...bytes.subarray(at, at + 4096));
    }
    return text;
  }

  // The file that the fields stand for.
  function fieldsFile() {
    return new TextEncoder().encode(`${ui.preorder.value}\n${ui.inorder.value}\n`);
  }

  // Runs the program once on `file`. Resolves to what it wrote to each stream and to both
  // in the order written, its exit status, the nodes of its tree in preorder and the
  // character that it could not place, if any.
  function runProgram(file) {
    return new Promise((resolve, reject) => {
      const out = [], err = [], merged = [], nodes = [];
      let failed = null;
      const write = (stream) => (byte) => {
        if (byte === null) return;
        stream.push(byte & 255);
        merged.push(byte & 255);
      };
      createSorvane({
        preRun: [(module) => module.FS.writeFile("/tree.txt", file)],
        stdin: () => null,
        stdout: write(out),
        stderr: write(err),
        onNode: (symbol, path) => nodes.push({ symbol, path }),
        onFailure: (symbol) => { failed = symbol; },
        onExit: (status) => resolve({
          out: Uint8Array.from(out), err: Uint8Array.from(err),
          merged: Uint8Array.from(merged), status, nodes, failed,
        }),
        onAbort: (what) => reject(new Error(`the program stopped: ${what}`)),
      }).catch(reject);
    });
  }

  function svgElement(name, attributes, parent) {
    const element = document.createElementNS(kSvg, name);
    for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
    if (parent) parent.appendChild(element);
    return element;
  }

  function svgText(parent, x, y, text) {
    const element = svgElement("text", { x, y, "text-anchor": "middle",
                                         "dominant-baseline": "central" }, parent);
    element.textContent = text;
    return element;
  }

  // Places each node: its column is its place in the inorder walk of the tree, its row its
  // depth, so that a left child always lies to the left of its parent and a right child
  // to the right.
  function layOut(nodes) {
    const byPath = new Map(nodes.map((node) => [node.path, node]));
    let column = 0;
    const walk = (path) => {
      const node = byPath.get(path);
      if (!node) return;
      walk(`${path}L`);
      node.column = column++;
      walk(`${path}R`);
    };
    walk("");
    return { columns: column, rows: Math.max(0, ...nodes.map((node) => node.path.length + 1)) };
  }

  function describe(result) {
    if (result.nodes.length === 0) {
      return result.status === 0 ? "An empty tree"
                                 : `No tree: the run ended with status ${result.status}`;
    }
    const root = latin1(Uint8Array.of(result.nodes[0].symbol));
    const size = `${result.nodes.length} node${result.nodes.length === 1 ? "" : "s"}`;
    if (result.failed === null) return `The rebuilt tree of ${size}, root '${root}'`;
    const failed = latin1(Uint8Array.of(result.failed));
    return `The partly rebuilt tree of ${size}, root '${root}'; '${failed}' could not be placed`;
  }

  // The picture of the run's tree, and of the character that it could not place.
  function picture(result) {
    const { columns, rows } = layOut(result.nodes);
    const failedWidth = result.failed === null ? 0 : 2 * kColumn + 140;
    const width = Math.max(columns * kColumn + 2 * kMargin + failedWidth, 240);
    const height = Math.max(rows * kRow + 2 * kMargin - (kRow - 2 * kRadius), 80);
    const svg = svgElement("svg", { viewBox: `0 0 ${width} ${height}`, role: "img",
                                    "aria-labelledby": "picture-title" });
    // Small trees keep their size; large ones keep their labels legible and scroll.
    svg.style.maxWidth = `${Math.max(width, 360) * 1.5}px`;
    svg.style.minWidth = `${Math.min(width, columns * 18 + 2 * kMargin + failedWidth)}px`;
    svgElement("title", { id: "picture-title" }, svg).textContent = describe(result);

    const at = (node) => ({ x: kMargin + node.column * kColumn + kColumn / 2,
                            y: kMargin + node.path.length * kRow });
    const byPath = new Map(result.nodes.map((node) => [node.path, node]));
    const edges = svgElement("g", { class: "edges" }, svg);
    for (const node of result.nodes) {
      const parent = byPath.get(node.path.slice(0, -1));
      if (node.path === "" || !parent) continue;
      const from = at(parent), to = at(node);
      const side = node.path.endsWith("L") ? "left" : "right";
      svgElement("line", { class: `edge ${side}`, x1: from.x, y1: from.y + kRadius,
                           x2: to.x, y2: to.y - kRadius }, edges);
    }
    for (const node of result.nodes) {
      const { x, y } = at(node);
      const label = latin1(Uint8Array.of(node.symbol));
      const group = svgElement("g", { class: "node", "data-symbol": label,
                                      "data-path": node.path }, svg);
      svgElement("title", {}, group).textContent =
        `'${label}' (byte ${node.symbol}), ${node.path === "" ? "the root" : `path ${node.path}`}`;
      svgElement("circle", { cx: x, cy: y, r: kRadius }, group);
      svgText(group, x, y, label);
    }
    if (result.failed !== null) {
      const label = latin1(Uint8Array.of(result.failed));
      const x = width - kMargin - 140;
      const group = svgElement("g", { class: "failed", "data-symbol": label }, svg);
      svgElement("title", {}, group).textContent = `'${label}' could not be placed`;
      svgElement("rect", { x, y: kMargin - kRadius, width: 140, height: 2 * kRadius + 8,
                           rx: 4 }, group);
      svgText(group, x + 70, kMargin + 4, `'${label}' not placed`);
    }
    if (result.nodes.length === 0) {
      svgText(svg, width / 2, height / 2, describe(result)).setAttribute("class", "empty");
    }
    return svg;
  }

  // Scrolls a picture wider than its box so that the root is in the middle of it.
  function revealRoot() {
    const root = ui.picture.querySelector('g.node[data-path=""] circle');
    if (!root) return;
    const box = ui.picture.getBoundingClientRect();
    const at = root.getBoundingClientRect();
    ui.picture.scrollLeft += at.left + at.width / 2 - (box.left + box.width / 2);
  }

  // Shows a finished run: everything else first, the run count last, so that a reader that
  // waits for it sees the whole result.
  function show(result) {
    ui.stdout.textContent = latin1(result.out);
    ui.stderr.textContent = latin1(result.err);
    ui.console.textContent = latin1(result.merged);
    ui.picture.replaceChildren(picture(result));
    revealRoot();
    const meaning = kMeanings[result.status] || "an unknown status";
    ui.status.textContent = `Exit status ${result.status}: ${meaning}.`;
    ui.status.dataset.code = String(result.status);
    runsFinished += 1;
    ui.status.dataset.run = String(runsFinished);
  }

  async function run() {
    if (running) return;
    running = true;
    ui.run.setAttribute("aria-busy", "true");
    ui.notice.textContent = "";
    try {
      show(await runProgram(chosenFile || fieldsFile()));
    } catch (error) {
      ui.notice.textContent = `Sorvane could not run: ${error.message}`;
    } finally {
      running = false;
      ui.run.removeAttribute("aria-busy");
    }
  }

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
    chosenFile = new Uint8Array(await file.arrayBuffer());
    ui.notice.textContent = `Using ${file.name} (${file.size} bytes) until you edit a field.`;
  }

  function edited() {
    chosenFile = null;
    ui.file.value = "";
    ui.notice.textContent = "";
  }

  ui.form.addEventListener("submit", (event) => {
    event.preventDefault();
    run();
  });
  ui.file.addEventListener("change", () => {
    choose().catch((error) => { ui.notice.textContent = `The file could not be read: ${error.message}`; });
  });
  ui.preorder.addEventListener("input", edited);
  ui.inorder.addEventListener("input", edited);

  ui.preorder.value = kSample.preorder;
  ui.inorder.value = kSample.inorder;
  run();
})();
