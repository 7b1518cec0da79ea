// Why a pair is not one tree: the pairs one edit away from it, of which the program then
// says which it rebuilds (rebuilds in run.js), and for strings of different lengths, which
// characters one has more of. Pure: no DOM; nothing here rebuilds a tree.

// Every pair one edit away from `pair` ({ preorder, inorder } as bytes): two characters of
// one string swapped, or one character of one string replaced by one that occurs in the
// other. Each { preorder, inorder, edit }, edit { kind: "swap", string, at: [i, j], bytes }
// or { kind: "replace", string, at, from, to }, string "preorder" or "inorder". No two are
// the same pair, and none is `pair`: a swap of two equal characters and a replacement by
// the same character are left out.
export function oneEditAway(pair) {
  const found = [];
  for (const string of ["preorder", "inorder"]) {
    const bytes = pair[string];
    const edited = (changed, edit) => ({ ...pair, [string]: changed, edit });
    for (let i = 0; i < bytes.length; i += 1) {
      for (let j = i + 1; j < bytes.length; j += 1) {
        if (bytes[i] === bytes[j]) continue;
        const changed = bytes.slice();
        [changed[i], changed[j]] = [bytes[j], bytes[i]];
        found.push(edited(changed, { kind: "swap", string, at: [i, j], bytes: [bytes[i], bytes[j]] }));
      }
    }
    const offered = [...new Set(string === "preorder" ? pair.inorder : pair.preorder)];
    for (let at = 0; at < bytes.length; at += 1) {
      for (const to of offered) {
        if (to === bytes[at]) continue;
        const changed = bytes.slice();
        changed[at] = to;
        found.push(edited(changed, { kind: "replace", string, at, from: bytes[at], to }));
      }
    }
  }
  return found;
}

// How often each byte of `bytes` occurs.
function counts(bytes) {
  const found = new Map();
  for (const byte of bytes) found.set(byte, (found.get(byte) ?? 0) + 1);
  return found;
}

// The characters that each string of `pair` has more of than the other: { preorder,
// inorder }, each a list of { byte, more } in the order of first occurrence.
export function surplus(pair) {
  const [preorder, inorder] = [counts(pair.preorder), counts(pair.inorder)];
  const more = (mine, theirs) => [...mine].filter(([byte, count]) => count > (theirs.get(byte) ?? 0))
    .map(([byte, count]) => ({ byte, more: count - (theirs.get(byte) ?? 0) }));
  return { preorder: more(preorder, inorder), inorder: more(inorder, preorder) };
}
