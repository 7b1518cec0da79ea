// Lets node import the page's modules as they are: the module facts.js that they import
// is written by the build, and SORVANE_FACTS names it.
//
//   SORVANE_FACTS=build/web/web/facts.js node --import ./web/test/modules/facts_hook.mjs ...

import { register } from "node:module";

register("./facts_resolve.mjs", import.meta.url);
