// What a finished run came to: the outcome that #status names, with what its sentence
// needs, and what the run read that a reader would not see. Pure: no DOM.

import { kExitSuccess, kLongestLine, kStatuses, kStatusOutcome } from "./facts.js";

const kCarriageReturn = 13;

// The outcomes that the page names beside the program's: a whole tree rebuilt, and an
// input that the page cannot run, a character of a field that is no byte.
export const kRebuilt = "rebuilt";
export const kRefusedInput = "refused-input";

const kNoBytes = new Uint8Array(0);

// The bytes of the inorder string that the run `result` read, none where it read nothing.
export const inorderOf = (result) => (result.read ? result.read.inorder : kNoBytes);

// The outcome of `result`, a run as run.js gives it, whose steps make `story`:
// { status, outcome, ... } with, for a refusal, its byte, its step and the nodes placed;
// for a rebuild, the root's byte (null for an empty tree) and the nodes placed; for
// strings of different lengths, both lengths and whether the first line was too long.
export function outcomeOf(result, story) {
  const { status } = result;
  if (status !== kExitSuccess) {
    const found = { status, outcome: kStatuses[status]?.outcome || `status-${status}` };
    if (found.outcome === kStatusOutcome.lengthsDiffer && result.read) {
      const { preorder, inorder } = result.read;
      found.lengths = { preorder: preorder.length, inorder: inorder.length };
      found.overlong = preorder.length > kLongestLine;
    }
    return found;
  }
  const placed = story.nodes.length;
  if (!story.failed) {
    return { status, outcome: kRebuilt, placed, root: story.nodes[0]?.byte ?? null };
  }
  const { byte, kind, step } = story.failed;
  return { status, outcome: kind, byte, step, placed };
}

// The characters that runs of bytes from 128 up in `bytes` spell as UTF-8, each
// { character, bytes } with the bytes that it takes, the first of each character once.
export function utf8Characters(bytes) {
  const found = new Map();
  for (let at = 0; at < bytes.length; at += 1) {
    const lead = bytes[at];
    if (lead < 0xc2 || lead >= 0xf5) continue;  // no lead byte of a sequence
    const length = lead >= 0xf0 ? 4 : lead >= 0xe0 ? 3 : 2;
    if (at + length > bytes.length) continue;
    const sequence = bytes.subarray(at, at + length);
    if (!sequence.subarray(1).every((byte) => byte >= 0x80 && byte < 0xc0)) continue;
    let character;
    try {
      character = new TextDecoder("utf-8", { fatal: true }).decode(sequence);
    } catch {
      continue;
    }
    if (!found.has(character)) found.set(character, { character, bytes: [...sequence] });
    at += length - 1;
  }
  return [...found.values()];
}

// The byte order marks that an editor may put at the start of a file, by the encoding that
// they mark.
const kByteOrderMarks = [["UTF-8", [0xef, 0xbb, 0xbf]], ["UTF-16", [0xff, 0xfe]],
                         ["UTF-16", [0xfe, 0xff]]];

// The encoding whose byte order mark starts `bytes`, or null.
export function byteOrderMark(bytes) {
  const found = kByteOrderMarks.find(([, mark]) => mark.every((byte, at) => bytes[at] === byte));
  return found ? found[0] : null;
}

const isCapital = (byte) => byte >= 0x41 && byte <= 0x5a;

// What the run read that a reader would not see: { carriageReturns, utf8, byteOrderMark,
// capitals }, the names of the strings that end in a carriage return, the UTF-8 characters
// that their bytes spell, which the program reads as one label a byte, the encoding whose
// byte order mark starts the preorder, or null, and whether the file run (bytes) holds
// capital letters, which the program reads as small ones.
export function inputNotes(read, file = kNoBytes) {
  const capitals = file.some(isCapital);
  if (!read) return { carriageReturns: [], utf8: [], byteOrderMark: null, capitals };
  return {
    capitals,
    byteOrderMark: byteOrderMark(read.preorder),
    carriageReturns: [["preorder", read.preorder], ["inorder", read.inorder]]
      .filter(([, bytes]) => bytes.at(-1) === kCarriageReturn).map(([name]) => name),
    utf8: utf8Characters(Uint8Array.from([...read.preorder, 0x0a, ...read.inorder])),
  };
}
