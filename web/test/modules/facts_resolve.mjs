// The resolve hook that facts_hook.mjs registers: web/facts.js, as a module of the page or
// a test imports it, is the file that SORVANE_FACTS names.

import path from "node:path";
import { pathToFileURL } from "node:url";

const kFacts = new URL("../../facts.js", import.meta.url).href;

export async function resolve(specifier, context, nextResolve) {
  const relative = specifier.startsWith(".") && context.parentURL;
  if (relative && new URL(specifier, context.parentURL).href === kFacts) {
    if (!process.env.SORVANE_FACTS) throw new Error("SORVANE_FACTS names no facts.js");
    return { url: pathToFileURL(path.resolve(process.env.SORVANE_FACTS)).href, shortCircuit: true };
  }
  return nextResolve(specifier, context);
}
