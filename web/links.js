// Links to a pair: the fragment that a link carries, written from the bytes of the two
// strings and the step shown, and read back. Pure: no DOM.
//
// A link's fragment is pre=…&ino=…&bytes=1&step=k&mode=m&from=a&to=b: each string as its
// bytes, every byte but a letter, a digit and -._~ percent-encoded, so that any byte
// survives; the step shown; the mode (predict or build), where it is not watching; and
// the steps that the walk is limited to, where it is. embed=1 asks for the page embedded in
// another, sheet=SEED&n=N&size=S&broken=B for a worksheet, and
// practice=SEED&n=N&size=S&broken=B&pass=P for a practice (with scorm=1.2 or scorm=2004
// where a learning platform's package launches it). Links from before bytes=1
// carry the strings as text, percent-encoded as UTF-8, and still open.

const kUnreserved = /[A-Za-z0-9\-._~]/;

// The bytes percent-encoded, one byte a character or a %XX.
export function encodeBytes(bytes) {
  let text = "";
  for (const byte of bytes) {
    const character = String.fromCharCode(byte);
    text += kUnreserved.test(character) ? character
                                        : `%${byte.toString(16).toUpperCase().padStart(2, "0")}`;
  }
  return text;
}

// The bytes of a percent-encoded text, or null where it is not one: a % not followed by
// two hexadecimal digits, or a character beyond one byte.
export function decodeBytes(text) {
  const bytes = [];
  for (let at = 0; at < text.length; at += 1) {
    if (text[at] === "%") {
      const hex = text.slice(at + 1, at + 3);
      if (!/^[0-9A-Fa-f]{2}$/.test(hex)) return null;
      bytes.push(parseInt(hex, 16));
      at += 2;
    } else {
      const code = text.charCodeAt(at);
      if (code > 0xff) return null;
      bytes.push(code);
    }
  }
  return Uint8Array.from(bytes);
}

// The ways through the rebuild that a link can name: watching it, the page's own,
// predicting each step, or building the tree oneself.
export const kMode = Object.freeze({ watch: "watch", predict: "predict", build: "build" });
export const kModes = Object.freeze(Object.values(kMode));

// The fragment of a link to the pair `preorder` and `inorder` (bytes) at step `step`, or
// at the end where `step` is null, gone through in `mode`, the walk limited to the steps
// of `walk` ({ from, to }, either null for the run's own end) or to none.
export function fragmentFor(preorder, inorder, step = null, mode = kMode.watch, walk = null) {
  return `pre=${encodeBytes(preorder)}&ino=${encodeBytes(inorder)}&bytes=1` +
         (step === null ? "" : `&step=${step}`) + (mode === kMode.watch ? "" : `&mode=${mode}`) +
         (walk?.from == null ? "" : `&from=${walk.from}`) + (walk?.to == null ? "" : `&to=${walk.to}`);
}

// The fragment of a link, a bare fragment, or a fragment with its #: what follows the
// first # of `text`, or all of `text` where it has none.
function fragmentOf(text) {
  const trimmed = text.trim();
  const mark = trimmed.indexOf("#");
  return mark < 0 ? trimmed : trimmed.slice(mark + 1);
}

// The fields of a percent-encoded fragment, split at & and =, undecoded.
function fields(fragment) {
  const found = new Map();
  for (const part of fragment.split("&")) {
    const equals = part.indexOf("=");
    if (equals > 0) found.set(part.slice(0, equals), part.slice(equals + 1));
  }
  return found;
}

// The mode that a link or a fragment names, one of kModes, or null where it names none.
export function modeOfLink(text) {
  const named = fields(fragmentOf(text)).get("mode");
  return kModes.includes(named) ? named : null;
}

// The text of an older link's field as bytes, or null where a character is beyond a byte.
function textAsBytes(value) {
  let text;
  try {
    text = decodeURIComponent(value.replace(/\+/g, " "));
  } catch {
    return null;
  }
  const codes = [...text].map((character) => character.codePointAt(0));
  return codes.some((code) => code > 0xff) ? null : Uint8Array.from(codes);
}

// The whole number of a link's field `name`, or null where it has none.
function wholeNumber(found, name) {
  return /^\d+$/.test(found.get(name) ?? "") ? Number(found.get(name)) : null;
}

// The steps that a link limits the walk to, { from, to }, either null for the run's own
// end, or null where it limits it to none.
export function walkOfLink(text) {
  const found = fields(fragmentOf(text));
  const [from, to] = [wholeNumber(found, "from"), wholeNumber(found, "to")];
  return from === null && to === null ? null : { from, to };
}

// Whether a link asks for the page embedded in another: embed=1.
export const embedsLink = (text) => fields(fragmentOf(text)).get("embed") === "1";

// The pair that a link or a fragment names: { preorder, inorder, step }, the strings as
// bytes and step a whole number or null; or null where it names none.
export function pairOfLink(text) {
  const found = fields(fragmentOf(text));
  if (!found.has("pre") || !found.has("ino")) return null;
  const read = found.get("bytes") === "1" ? decodeBytes : textAsBytes;
  const preorder = read(found.get("pre"));
  const inorder = read(found.get("ino"));
  if (preorder === null || inorder === null) return null;
  return { preorder, inorder, step: wholeNumber(found, "step") };
}

// The fragment of a link to the worksheet of `parameters` ({ seed, count, size, broken }):
// sheet=SEED&n=N&size=S&broken=B, the seed percent-encoded as UTF-8.
export function sheetFragment({ seed, count, size, broken }) {
  return `sheet=${encodeURIComponent(seed)}&n=${count}&size=${size}&broken=${broken}`;
}

// The seeded set that the fields `found` name under `key` (sheet= or practice=), { seed,
// count, size, broken } as the fields give them (numbers as texts, to be held within
// limits), or null for none or for a seed that is not percent-encoded UTF-8.
function seededOf(found, key) {
  if (!found.has(key)) return null;
  try {
    return { seed: decodeURIComponent(found.get(key)), count: found.get("n"), size: found.get("size"),
             broken: found.get("broken") };
  } catch {
    return null;
  }
}

// The worksheet that a link or a fragment names, { seed, count, size, broken } as its
// fields give them, or null for none.
export const sheetOfLink = (text) => seededOf(fields(fragmentOf(text)), "sheet");

// The practice that a link or a fragment names, { seed, count, size, broken, pass, scorm }
// as its fields give them (scorm the SCORM version that a package's launch names, or
// undefined), or null for none.
export function practiceOfLink(text) {
  const found = fields(fragmentOf(text));
  const seeded = seededOf(found, "practice");
  return seeded && { ...seeded, pass: found.get("pass"), scorm: found.get("scorm") };
}
