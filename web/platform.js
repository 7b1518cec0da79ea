// The learning platform that plays the page as a SCORM package, where one does: found by
// the standard search for its API object, and talked with through the calls of its SCORM
// version. Only effects.js calls it; practice.js writes what it is told.

import {
  interactionValues, kScorm, leavingValues, masteryOf, openingElements, scoreValues,
} from "./practice.js";

// How many windows up the search climbs, from the page's and from its opener's.
const kSearchLevels = 10;

// Each version's API object and the names of its calls.
const kVersions = Object.freeze({
  [kScorm.v2004]: { object: "API_1484_11", initialize: "Initialize", get: "GetValue",
                    set: "SetValue", commit: "Commit", finish: "Terminate",
                    lastError: "GetLastError", errorText: "GetErrorString" },
  [kScorm.v12]: { object: "API", initialize: "LMSInitialize", get: "LMSGetValue",
                  set: "LMSSetValue", commit: "LMSCommit", finish: "LMSFinish",
                  lastError: "LMSGetLastError", errorText: "LMSGetErrorString" },
});

// The object `name` of `start` or of a window above it, or null; a window of another origin
// ends the search there.
function searchUp(start, name) {
  let at = start;
  for (let level = 0; at && level <= kSearchLevels; level += 1) {
    try {
      if (at[name]) return at[name];
    } catch {
      return null;
    }
    if (at.parent === at) return null;
    at = at.parent;
  }
  return null;
}

// The platform's API of `version` (or of either, 2004 first, where null), found by the
// standard search: the page's window and those above it, then its opener's; or null.
function find(version) {
  const versions = version ? [version] : [kScorm.v2004, kScorm.v12];
  for (const each of versions) {
    const { object } = kVersions[each];
    let api = searchUp(window, object);
    try {
      api ??= window.top.opener ? searchUp(window.top.opener, object) : null;
    } catch {
      api = null;
    }
    if (api) return { api, version: each };
  }
  return null;
}

// A platform found and initialised: its calls, each refusal said through `refused`.
function connect({ api, version }, refused) {
  const calls = kVersions[version];
  let finished = false;
  // Makes call `name` with `args`; a "false" is read with the last error and said.
  const call = (name, ...args) => {
    const answer = String(api[calls[name]](...args));
    if (answer === "false") {
      const code = String(api[calls.lastError]());
      refused(`${calls[name]}(${args.map((arg) => JSON.stringify(arg)).join(", ")}) was refused: ` +
              `error ${code}, ${String(api[calls.errorText](code))}`);
    }
    return answer;
  };
  const setAll = (values) => { for (const [element, value] of values) call("set", element, value); };
  return {
    version,
    // The elements read at the start, each "" where the platform has none.
    read: () => Object.fromEntries(Object.entries(openingElements(version))
      .map(([key, element]) => [key, String(api[calls.get](element) ?? "")])),
    // Records interaction `n`, where the platform keeps interactions.
    interaction: (n, item) => { if (!finished) setAll(interactionValues(version, n, item)); },
    // Tells the score and the progress, and has the platform keep them.
    score: (summary) => {
      if (finished) return;
      setAll(scoreValues(version, summary));
      call("commit", "");
    },
    // Forgets the progress to resume: `suspend` holds none.
    forget: (suspend) => {
      if (finished) return;
      call("set", "cmi.suspend_data", suspend);
      call("commit", "");
    },
    // Ends the session, once.
    finish: (leaving) => {
      if (finished) return;
      if (leaving) setAll(leavingValues(version));
      call("commit", "");
      call("finish", "");
      finished = true;
    },
    initialize: () => call("initialize", "") !== "false",
  };
}

// The platform that plays the page, of SCORM `version` where the package's launch names
// one: connected and read, { platform, learner, mastery, saved, interactions } with
// `platform` its calls, or null where none plays it or it will not start.
export function openPlatform(version, refused) {
  const found = find(version);
  if (!found) return null;
  const platform = connect(found, refused);
  if (!platform.initialize()) return null;
  const values = platform.read();
  const interactions = /^\d+$/.test(values.interactions) ? Number(values.interactions) : null;
  return { platform, learner: values.learner || null, mastery: masteryOf(found.version, values.mastery),
           saved: values.suspend || null, interactions };
}
