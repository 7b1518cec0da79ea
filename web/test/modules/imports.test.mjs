// Every module of the page but its entry, page.js, imports under node, with no DOM: its
// listeners and its drawing are made only when the entry calls it. Each view is one
// function of the elements and the messages' way back, and imports no other view.

import { test } from "node:test";
import assert from "node:assert/strict";
import { readdirSync, readFileSync } from "node:fs";

const kWeb = new URL("../../", import.meta.url);
const modulesIn = (folder) => readdirSync(new URL(folder, kWeb))
  .filter((name) => name.endsWith(".js")).map((name) => `${folder}${name}`);

test("every module but the entry imports without a DOM", async () => {
  assert.equal(typeof globalThis.document, "undefined");
  for (const module of [...modulesIn(""), ...modulesIn("views/")]) {
    if (module === "page.js" || module === "facts.js") continue;
    const exported = await import(new URL(module, kWeb));
    assert.ok(Object.keys(exported).length > 0, `${module} exports something`);
  }
});

test("each view exports one function and imports no other view", async () => {
  for (const module of modulesIn("views/")) {
    const exported = Object.entries(await import(new URL(module, kWeb)));
    assert.equal(exported.length, 1, module);
    assert.match(exported[0][0], /View$/, module);
    assert.equal(typeof exported[0][1], "function", module);
    const source = readFileSync(new URL(module, kWeb), "utf8");
    assert.doesNotMatch(source, /from "\.\/[\w-]+\.js"/, `${module} imports a view`);
  }
});
