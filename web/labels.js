// What the page shows of a byte: every byte of a traversal is one node label, and the ones
// that a reader could not see, or could mistake for another, are shown as a visible sign
// with a name. Pure: no DOM, so that node can test it.
"use strict";

const SorvaneLabels = (() => {
  const kControlPictures = 0x2400;  // U+2400..U+241F picture the control bytes 0..31
  const kNames = {
    0x09: "tab", 0x0a: "line feed", 0x0d: "carriage return", 0x20: "blank",
    0x7f: "delete", 0xa0: "no-break space",
  };
  const kLargestByte = 0xff;

  // Whether `byte` shows nothing, or looks like another character.
  function isHidden(byte) {
    return byte <= 0x20 || (byte >= 0x7f && byte <= 0xa0);
  }

  // The text that stands for `byte` in the picture and the views: the byte itself, or a
  // visible sign for a hidden one.
  function sign(byte) {
    if (byte < 0x20) return String.fromCharCode(kControlPictures + byte);
    if (byte === 0x20) return "\u2420";  // symbol for space
    if (byte === 0x7f) return "\u2421";  // symbol for delete
    if (byte === 0xa0) return "\u237d";  // shouldered open box, for a no-break space
    if (byte > 0x7f && byte < 0xa0) return byte.toString(16).toUpperCase();
    return String.fromCharCode(byte);
  }

  // The name of `byte` for a title: "carriage return, byte 13", or "'a', byte 97".
  function describe(byte) {
    const name = kNames[byte] ?? (isHidden(byte) ? "control byte" : `'${String.fromCharCode(byte)}'`);
    return `${name}, byte ${byte}`;
  }

  // The bytes as text, one character a byte (Latin-1), so that every byte shows.
  function text(bytes) {
    let result = "";
    for (let at = 0; at < bytes.length; at += 4096) {
      result += String.fromCharCode(...bytes.subarray(at, at + 4096));
    }
    return result;
  }

  // A typed traversal as the bytes of its line: one byte a character, each character's
  // code being its byte. Returns { bytes } or, for a character beyond U+00FF, which no byte
  // is, { refused: { character, codePoint, place } }, its place counted from 1.
  function encode(typed) {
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
  function codePointName(codePoint) {
    return `U+${codePoint.toString(16).toUpperCase().padStart(4, "0")}`;
  }

  return { isHidden, sign, describe, text, encode, codePointName };
})();
