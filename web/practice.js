// A practice that a course assigns: a seeded set of exercises taken one after the other,
// each predicting every step of a pair's rebuild or building its tree, every judged answer
// one item of the score; how its progress is kept (SCORM's suspend data, or the browser's
// storage) and what a learning platform is told of it. Pure: no DOM. The pairs are the
// worksheet's, the answers judged by the program's runs in the predict and build modes.

import { kMode } from "./links.js";
import { kBrokenKinds } from "./random.js";
import { sheetItems, sheetParameters, wholeWithin } from "./sheet.js";

// The pass mark that a link may set, in percent of the items answered right.
const kPass = Object.freeze({ least: 0, most: 100, usual: 80 });

// The SCORM versions that the page speaks, as a package's launch names them (scorm=1.2).
export const kScorm = Object.freeze({ v12: "1.2", v2004: "2004" });

// The most characters of suspend data that every platform keeps: SCORM 1.2's, which
// Moodle caps at that.
export const kSuspendLimit = 4096;

// What a practice's status may be, as #practice's data-status and a platform name it.
export const kPracticeStatus = Object.freeze({
  notAttempted: "not-attempted", incomplete: "incomplete", passed: "passed", failed: "failed",
});

// The parameters of a practice as asked for, within the limits: those of a worksheet and
// pass, the pass mark in percent, 80 where none is given.
export function practiceParameters(asked) {
  return { ...sheetParameters(asked), pass: wholeWithin(asked.pass, kPass) };
}

// The exercises of the practice of `parameters`: the worksheet's items of the same seed,
// each { preorder, inorder, kind, mode }, predicting and building in turn from the first.
// Broken pairs fail in the rebuild (kBrokenKinds), which both modes ask about; strings of
// different lengths, which a glance tells, are a worksheet's alone.
export function practiceExercises(parameters) {
  return sheetItems(parameters, kBrokenKinds).map(
    (item, index) => ({ ...item, mode: index % 2 === 0 ? kMode.predict : kMode.build }));
}

// The score of `answers`, an array an exercise of the items judged in it so far (true for
// right at the first try): { asked, correct, percent }, percent rounded, 0 of none.
export function scoreOf(answers) {
  const items = answers.flat();
  const correct = items.filter(Boolean).length;
  return { asked: items.length, correct,
           percent: items.length === 0 ? 0 : Math.round((100 * correct) / items.length) };
}

// The status of a practice whose exercises are `done` (booleans), after `answers`, by the
// pass mark `pass` in percent: not attempted before an item, incomplete until the last
// exercise is done, then passed or failed.
export function statusOf(answers, done, pass) {
  const { asked, percent } = scoreOf(answers);
  if (asked === 0 && !done.some(Boolean)) return kPracticeStatus.notAttempted;
  if (!done.every(Boolean)) return kPracticeStatus.incomplete;
  return percent >= pass ? kPracticeStatus.passed : kPracticeStatus.failed;
}

// A practice's mark, a hash (FNV-1a, 32 bits, as hex) of its parameters, so that the
// progress saved for one never resumes another.
function markOf({ seed, count, size, broken }) {
  let hash = 0x811c9dc5;
  const text = `${seed}\u0000${count}\u0000${size}\u0000${broken}`;
  for (let at = 0; at < text.length; at += 1) hash = Math.imul(hash ^ text.charCodeAt(at), 0x01000193);
  return (hash >>> 0).toString(16).padStart(8, "0");
}

// The key under which a browser keeps the progress of the practice of `parameters`.
export const storageKey = (parameters) => `sorvane-practice-${markOf(parameters)}`;

// The progress of the exercises done, `answers` of them, as suspend data: "1:MARK:" and
// each exercise's items as 1 (right) and 0, exercises apart by a dot. Twenty exercises of
// fifteen nodes take some 340 characters, far below kSuspendLimit.
export function suspendOf(parameters, answers) {
  return `1:${markOf(parameters)}:${answers.map((items) => items.map(Number).join("")).join(".")}`;
}

// The answers of the exercises done that suspend data `text` holds for the practice of
// `parameters`, or null where it holds none of it: empty, another practice's, or not
// suspend data of this page.
export function resumedFrom(text, parameters) {
  const match = /^1:([0-9a-f]{8}):([01.]*)$/.exec(text ?? "");
  if (!match || match[1] !== markOf(parameters) || match[2] === "") return null;
  const answers = match[2].split(".").map((items) => [...items].map((item) => item === "1"));
  return answers.length > parameters.count ? null : answers;
}

// The share of `percent` that SCORM 2004 scales scores by, as text: 0.75 for 75.
const scaled = (percent) => String(percent / 100);

// How long `ms` milliseconds are as SCORM `version` writes a span of time: 1.2's
// HHHH:MM:SS.SS, 2004's PT#H#M#S.
export function timespanOf(version, ms) {
  const hundredths = Math.max(0, Math.round(ms / 10));
  const [hours, minutes] = [Math.floor(hundredths / 360000), Math.floor(hundredths / 6000) % 60];
  const seconds = ((hundredths % 6000) / 100).toFixed(2);
  if (version === kScorm.v2004) return `PT${hours}H${minutes}M${seconds}S`;
  const two = (value) => String(value).padStart(2, "0");
  return `${String(Math.min(hours, 9999)).padStart(4, "0")}:${two(minutes)}:${seconds.padStart(5, "0")}`;
}

// The pass mark in percent that a platform's own value `text` sets (1.2's mastery score,
// 0 to 100; 2004's scaled passing score, -1 to 1), or null where it sets none.
export function masteryOf(version, text) {
  if (!/^-?\d+(\.\d+)?$/.test(text ?? "")) return null;
  const percent = version === kScorm.v2004 ? Number(text) * 100 : Number(text);
  return Math.max(0, Math.min(100, percent));
}

// The values that tell a platform of SCORM `version` where a practice stands after an
// exercise, as [element, value] pairs in the order to set them: the score in percent of
// the items answered right, the status, the time of this session, the exercise to go on
// with (`location`, counted from 1) and the progress to resume (`suspend`).
export function scoreValues(version, { percent, status, sessionMs, location, suspend }) {
  const finished = status === kPracticeStatus.passed || status === kPracticeStatus.failed;
  if (version === kScorm.v2004) {
    return [
      ["cmi.score.scaled", scaled(percent)], ["cmi.score.raw", String(percent)],
      ["cmi.score.min", "0"], ["cmi.score.max", "100"],
      ["cmi.completion_status", finished ? "completed" : "incomplete"],
      ["cmi.success_status", finished ? status : "unknown"],
      ["cmi.session_time", timespanOf(version, sessionMs)],
      ["cmi.location", String(location)], ["cmi.suspend_data", suspend],
    ];
  }
  return [
    ["cmi.core.score.raw", String(percent)], ["cmi.core.score.min", "0"],
    ["cmi.core.score.max", "100"],
    ["cmi.core.lesson_status", status === kPracticeStatus.notAttempted ? "incomplete" : status],
    ["cmi.core.session_time", timespanOf(version, sessionMs)],
    ["cmi.core.lesson_location", String(location)], ["cmi.suspend_data", suspend],
  ];
}

// The values that record one judged item as interaction `n` of a platform of SCORM
// `version`: its id (e2-i3, exercise 2's third item), the student's answer, whether it
// was right at the first try and how long it took, `ms` milliseconds.
export function interactionValues(version, n, { exercise, item, correct, response, ms }) {
  const prefix = `cmi.interactions.${n}`;
  const v2004 = version === kScorm.v2004;
  return [
    [`${prefix}.id`, `e${exercise}-i${item}`],
    [`${prefix}.type`, v2004 ? "other" : "performance"],
    [`${prefix}.${v2004 ? "learner_response" : "student_response"}`, response],
    [`${prefix}.result`, correct ? "correct" : v2004 ? "incorrect" : "wrong"],
    [`${prefix}.latency`, timespanOf(version, ms)],
  ];
}

// The elements that a platform of SCORM `version` is read for when the practice opens.
export function openingElements(version) {
  return version === kScorm.v2004
    ? { learner: "cmi.learner_name", mastery: "cmi.scaled_passing_score", entry: "cmi.entry",
        suspend: "cmi.suspend_data", interactions: "cmi.interactions._count" }
    : { learner: "cmi.core.student_name", mastery: "cmi.student_data.mastery_score",
        entry: "cmi.core.entry", suspend: "cmi.suspend_data",
        interactions: "cmi.interactions._count" };
}

// The values that a platform of SCORM `version` is told when the student leaves
// mid-practice: that the attempt is suspended, to be resumed.
export const leavingValues = (version) =>
  [[version === kScorm.v2004 ? "cmi.exit" : "cmi.core.exit", "suspend"]];
