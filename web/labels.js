// What the page shows of a byte: every byte of a traversal is one node label, and the ones
// that a reader could not see, or could mistake for another, are shown as a short name in
// plain letters, which every font has, with a name in words for a title. Pure: no DOM.

const kLargestByte = 0xff;
const kNewline = 0x0a;  // the byte that ends a line of tree.txt
const kChunk = 4096;  // bytes turned into text at a time, below any engine's argument limit
// The ASCII names of the control bytes 0..31.
const kControlNames = [
  "NUL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS", "TAB", "LF", "VT", "FF", "CR",
  "SO", "SI", "DLE", "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM", "SUB", "ESC",
  "FS", "GS", "RS", "US",
];
const kNoBreakSpace = 0xa0;
const kSoftHyphen = 0xad;  // shown only where a line breaks at it: never, in a label
const kWords = {
  0x09: "tab", 0x0a: "line feed", 0x0d: "carriage return", 0x20: "blank",
  0x7f: "delete", [kNoBreakSpace]: "no-break space", [kSoftHyphen]: "soft hyphen",
};

// Whether `byte` shows nothing, or looks like another character.
export function isHidden(byte) {
  return byte <= 0x20 || (byte >= 0x7f && byte <= kNoBreakSpace) || byte === kSoftHyphen;
}

// The text that stands for `byte` in the picture and the views: the byte itself, or the
// short name of a hidden one, such as "CR", "SP" or "9F".
export function sign(byte) {
  if (byte < 0x20) return kControlNames[byte];
  if (byte === 0x20) return "SP";
  if (byte === 0x7f) return "DEL";
  if (byte === kNoBreakSpace) return "NBSP";
  if (byte === kSoftHyphen) return "SHY";
  if (byte > 0x7f && byte < kNoBreakSpace) return byte.toString(16).toUpperCase();
  return String.fromCharCode(byte);
}

// The name in words of a hidden byte: "a blank", "a carriage return", "a control byte".
export function hiddenName(byte) {
  return `a ${kWords[byte] ?? "control byte"}`;
}

// The name of `byte` for a title: "carriage return, byte 13", or "'a', byte 97".
export function describe(byte) {
  const name = kWords[byte] ?? (isHidden(byte) ? "control byte" : `'${String.fromCharCode(byte)}'`);
  return `${name}, byte ${byte}`;
}

// The bytes as text, one character a byte (Latin-1), so that every byte shows. A chunk is
// handed over as the arguments' array, not spread: spreading iterates it, which took a
// Run of the chain a millisecond a stream.
export function text(bytes) {
  let result = "";
  for (let at = 0; at < bytes.length; at += kChunk) {
    result += String.fromCharCode.apply(null, bytes.subarray(at, at + kChunk));
  }
  return result;
}

// A typed traversal as the bytes of its line: one byte a character, each character's
// code being its byte. Returns { bytes } or, for a character beyond U+00FF, which no byte
// is, { refused: { character, codePoint, place } }, its place counted from 1.
export function encode(typed) {
  const bytes = [];
  for (const character of typed) {
    const codePoint = character.codePointAt(0);
    if (codePoint > kLargestByte) {
      return { refused: { character, codePoint, place: bytes.length + 1 } };
    }
    bytes.push(codePoint);
  }
  return { bytes: Uint8Array.from(bytes) };
}

// The code point as U+XXXX.
export function codePointName(codePoint) {
  return `U+${codePoint.toString(16).toUpperCase().padStart(4, "0")}`;
}

// Writes the tree.txt that holds the two lines `preorder` and `inorder` (bytes), each ended
// by a line feed, into `bytes` from `at`; returns its length. `bytes` must have the room.
export function writeFile(bytes, at, preorder, inorder) {
  bytes.set(preorder, at);
  bytes[at + preorder.length] = kNewline;
  bytes.set(inorder, at + preorder.length + 1);
  bytes[at + preorder.length + inorder.length + 1] = kNewline;
  return preorder.length + inorder.length + 2;
}

// The bytes of the tree.txt that holds the two lines `preorder` and `inorder`, as writeFile
// writes them.
export function fileOf(preorder, inorder) {
  const file = new Uint8Array(preorder.length + inorder.length + 2);
  writeFile(file, 0, preorder, inorder);
  return file;
}
