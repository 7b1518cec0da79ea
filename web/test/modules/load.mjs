// Loads the page's pure scripts as the page does, one after another in one scope, and
// hands out what they define.

import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "..", "..");
const source = ["labels.js", "layout.js", "steps.js"]
  .map((script) => fs.readFileSync(path.join(web, script), "utf8")).join("\n");

export const { SorvaneLabels, SorvaneLayout, SorvaneSteps } =
  // The scripts are the page's own, read from disk.
  new Function(`${source}\nreturn { SorvaneLabels, SorvaneLayout, SorvaneSteps };`)();
