// The least page that runs the program, built from the page's own module: it runs the
// sample, or the file chosen, at load and on Run, and sets one <pre>'s text to what the
// program wrote. The page's figures are set beside its own, measured in the same run.

import { text } from "../labels.js";
import { markRun } from "../marks.js";
import { run } from "../run.js";

const kSample = Uint8Array.from([..."ABDECF\ndbeafc\n"].map((character) => character.charCodeAt(0)));

const file = document.getElementById("file");
const status = document.getElementById("status");
const stdout = document.getElementById("stdout");
let bytes = kSample;  // the tree.txt that a run takes

async function runOnce() {
  const result = await run(bytes);
  stdout.textContent = text(result.out);
  const runs = Number(status.dataset.run) + 1;
  status.dataset.run = String(runs);
  markRun(runs === 1);  // as the page marks its runs
}

file.addEventListener("change", async () => {
  bytes = new Uint8Array(await file.files[0].arrayBuffer());
  await runOnce();
});
document.getElementById("run").addEventListener("click", runOnce);
runOnce();
