// The outcome of a run and what it read, under node, and the sentences that say them.

import { test } from "node:test";
import assert from "node:assert/strict";
import { inputNotes, outcomeOf, utf8Characters } from "../../result.js";
import { exitText, inputNoteText, outcomeText } from "../../words.js";

const bytes = (text) => Uint8Array.from(Buffer.from(text, "latin1"));
const run = (status, read = null) => ({ status, read, steps: [] });
const story = (nodes, failed = null) => ({ nodes, failed });

const OUTCOMES = [
  ["a rebuilt tree", run(0, { preorder: bytes("ab"), inorder: bytes("ba") }),
   story([{ byte: 0x61 }, { byte: 0x62 }]), "rebuilt",
   "Rebuilt: 2 nodes, root 'a'. Press First to walk through it."],
  ["an empty tree", run(0, { preorder: bytes(""), inorder: bytes("") }), story([]), "rebuilt",
   "Rebuilt: both traversals are empty, so the tree is empty."],
  ["a refusal", run(0), story([{ byte: 0x61 }], { byte: 0x63, kind: "not-found", step: 2 }),
   "not-found", "Not one tree: 'c' is not in the inorder string, so the rebuild stopped at step 2 " +
   "with 1 node placed. Press First to walk through it."],
  ["a repeat", run(0), story([{ byte: 0x61 }], { byte: 0x61, kind: "repeated", step: 2 }),
   "repeated", "Not one tree: 'a' is used twice, and the second has nowhere to go, so the " +
   "rebuild stopped at step 2 with 1 node placed. Press First to walk through it."],
  ["a missing line", run(102), story([]), "missing-line",
   "Nothing was rebuilt: tree.txt has fewer than two lines."],
  ["lengths that differ", run(103, { preorder: bytes("abc"), inorder: bytes("ab") }), story([]),
   "lengths-differ", "Nothing was rebuilt: the two traversals differ in length, the preorder " +
   "has 3 characters, the inorder 2."],
  ["an unknown status", run(7), story([]), "status-7", "Nothing was rebuilt: the run failed."],
];
for (const [name, result, told, outcome, sentence] of OUTCOMES) {
  test(`${name} is the outcome ${outcome}, said in a sentence`, () => {
    const found = outcomeOf(result, told);
    assert.equal(found.outcome, outcome);
    assert.equal(outcomeText(found), sentence);
  });
}

// Predicting, the outcome is told once the walk is over, and the question's place then
// says what comes next.
test("what to do next is said for the mode that the steps are gone through in", () => {
  const rebuilt = outcomeOf(run(0, { preorder: bytes("ab"), inorder: bytes("ba") }),
                            story([{ byte: 0x61 }, { byte: 0x62 }]));
  const refused = outcomeOf(run(0), story([{ byte: 0x61 }], { byte: 0x63, kind: "not-found", step: 2 }));
  for (const [mode, next] of [["watch", " Press First to walk through it."],
                              ["predict", ""],
                              ["build", " Build its tree yourself below, then press Check my tree."]]) {
    assert.equal(outcomeText(rebuilt, mode), `Rebuilt: 2 nodes, root 'a'.${next}`, mode);
    assert.ok(outcomeText(refused, mode).endsWith(`with 1 node placed.${next}`), mode);
  }
});

test("a first line too long for one read is said with the lengths", () => {
  const found = outcomeOf(run(103, { preorder: bytes("q".repeat(99)), inorder: bytes("") }), story([]));
  assert.match(outcomeText(found), /preorder has 99 characters, the inorder 0\. A first line of more than 98/);
  assert.equal(found.overlong, true);
  // 98 characters and the line end fit one read: the lengths differ, and that is all.
  const whole = outcomeOf(run(103, { preorder: bytes("q".repeat(98)), inorder: bytes("q") }), story([]));
  assert.equal(whole.overlong, false);
  assert.doesNotMatch(outcomeText(whole), /A first line of more than/);
});

test("the exit status is said with what it means", () => {
  assert.equal(exitText(0), "Exit status 0: the run reached its end, whether it rebuilt the whole tree or not.");
  assert.equal(exitText(103), "Exit status 103: the two traversals differ in length.");
});

test("a carriage return at a string's end is noted, and so is a file saved as UTF-8", () => {
  assert.deepEqual(inputNotes(null), { carriageReturns: [], utf8: [], byteOrderMark: null, capitals: false });
  const crlf = inputNotes({ preorder: bytes("ab\r"), inorder: bytes("ba\r") });
  assert.deepEqual(crlf.carriageReturns, ["preorder", "inorder"]);
  assert.match(inputNoteText(crlf), /^The preorder and the inorder end in a carriage return \(CR\)/);
  const utf8 = inputNotes({ preorder: bytes("\u00c3\u00a9a"), inorder: bytes("a\u00c3\u00a9") });
  assert.deepEqual(utf8.utf8, [{ character: "\u00e9", bytes: [0xc3, 0xa9] }]);
  assert.match(inputNoteText(utf8), /'\u00e9' is 2 bytes, \u00c3 \u00a9, so each is that many labels/);
  assert.equal(inputNoteText(inputNotes({ preorder: bytes("ab"), inorder: bytes("ba") })), "");
});

test("capital letters in the file are noted once: the program reads them as small ones", () => {
  const read = { preorder: bytes("aa"), inorder: bytes("aa") };
  const cases = [["Aa\nAa\n", true], ["aa\naa\n", false], ["aa\naa\nZ never read\n", true], ["@[\n`{\n", false]];
  for (const [file, capitals] of cases) assert.equal(inputNotes(read, bytes(file)).capitals, capitals, file);
  assert.equal(inputNoteText(inputNotes(read, bytes("Aa\nAa\n"))),
               "The file holds capital letters: Sorvane reads A to Z as a to z, so 'A' and 'a' are one label.");
});

test("only whole UTF-8 sequences count as UTF-8 characters", () => {
  assert.deepEqual(utf8Characters(bytes("\u00e9\u00e8")), []);          // Latin-1 letters alone
  assert.deepEqual(utf8Characters(bytes("\u00c3")), []);                 // a lead byte, cut short
  assert.deepEqual(utf8Characters(bytes("\u00c0\u0080")), []);           // an overlong form
  assert.deepEqual(utf8Characters(Uint8Array.of(0xe2, 0x82, 0xac, 0xe2, 0x82, 0xac)),
                   [{ character: "\u20ac", bytes: [0xe2, 0x82, 0xac] }]);
  // A character that ends the bytes counts as well.
  assert.deepEqual(utf8Characters(Uint8Array.of(0x61, 0xc3, 0xa9)), [{ character: "\u00e9", bytes: [0xc3, 0xa9] }]);
});

test("a byte order mark at the start of the file is named, and said", () => {
  const utf8 = inputNotes({ preorder: bytes("\u00ef\u00bb\u00bfab"), inorder: bytes("ba") });
  assert.equal(utf8.byteOrderMark, "UTF-8");
  assert.match(inputNoteText(utf8), /^The file begins with a UTF-8 byte order mark, the three bytes EF BB BF/);
  for (const mark of ["\u00ff\u00fe", "\u00fe\u00ff"]) {
    const utf16 = inputNotes({ preorder: bytes(`${mark}a`), inorder: bytes("") });
    assert.equal(utf16.byteOrderMark, "UTF-16");
    assert.match(inputNoteText(utf16), /saved as UTF-16, as Windows PowerShell 5\.1's > writes it/);
  }
  assert.equal(inputNotes({ preorder: bytes("\u00efab"), inorder: bytes("ba\u00ef") }).byteOrderMark, null);
});
