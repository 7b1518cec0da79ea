// Runs the program, compiled to WebAssembly, on a tree.txt. The binary is compiled once,
// as the page loads; each run gets a fresh instance of it, as each start of the console
// program gets a fresh process. The loader before the page's modules defines createSorvane
// and kSorvaneModule, the promise of the compiled binary.

import {
  kCallDone, kInputFile, kOrders, kOrderSlot, kPairFileCapacity, kRebuildsOne, kShapeStride,
  kSideLeft, kSideRight,
} from "./facts.js";
import { writeFile } from "./labels.js";
import { decode } from "./steps.js";

// A fresh instance of the program with `imports`, of the binary that the page started
// compiling as it loaded (kSorvaneModule).
function instantiate(imports) {
  return kSorvaneModule.then((module) => WebAssembly.instantiate(module, imports));
}

// Runs the program once with `file` as tree.txt. Resolves to what it wrote to each
// stream and to both in the order written, its exit status, the two strings as it read
// them ({ preorder, inorder } as bytes, or null where it read no two lines), the steps
// of its reconstruction, as decode gives them, and `file` itself.
export function run(file) {
  return new Promise((resolve, reject) => {
    const out = [], err = [], merged = [], steps = [];
    let read = null;
    const settings = {
      instantiateWasm: (imports, receive) => {
        instantiate(imports).then(receive, reject);
        return {};
      },
      files: { [kInputFile]: file },  // all that the run can open
      // Each write to standard output or standard error, taken whole: neither stream is a
      // terminal, as the console's output is in a pipe, so the program buffers and writes
      // it as it does there, and the bytes come in that order.
      onWrite: (fd, bytes) => {
        (fd === 1 ? out : err).push(bytes);
        merged.push(bytes);
      },
      onRead: (preorder, inorder) => { read = { preorder, inorder }; },
      onStep: (fields) => steps.push(decode(fields)),
      onExit: (status) => resolve({
        out: joined(out), err: joined(err), merged: joined(merged), status, read, steps, file,
      }),
      onAbort: (what) => reject(new Error(`the program stopped: ${what}`)),
    };
    createSorvane(settings).catch(reject);
  });
}

// The chunks of bytes `chunks` as one array.
function joined(chunks) {
  const bytes = new Uint8Array(chunks.reduce((length, chunk) => length + chunk.length, 0));
  let at = 0;
  for (const chunk of chunks) {
    bytes.set(chunk, at);
    at += chunk.length;
  }
  return bytes;
}

let calls = null;  // the promise of the instance that serves the page's calls, once made

// The instance of the program that runs no main and serves the page's calls, made once.
function callable() {
  calls ??= createSorvane({
    noInitialRun: true,
    instantiateWasm: (imports, receive) => {
      instantiate(imports).then(receive);
      return {};
    },
  });
  return calls;
}

// The traversals of the tree of `shape`, as the program writes them: each node of `shape`
// is { parent, side }, parent the index of an earlier node or null for the root and side
// "left" or "right". Resolves to { preorder, inorder, postorder, levelOrder }, each the
// nodes' indices in that order, or to null where `shape` is no tree.
export async function ordersOf(shape) {
  const program = await callable();
  const at = program._SorvaneShape();
  shape.forEach(({ parent, side }, index) => {
    program.HEAPU8[at + kShapeStride * index] = parent === null ? 0 : parent + 1;
    program.HEAPU8[at + kShapeStride * index + 1] = side === "right" ? kSideRight : kSideLeft;
  });
  if (program._SorvaneOrders(shape.length) !== kCallDone) return null;
  const written = program._SorvaneOrdersWritten();
  return Object.fromEntries(kOrders.map((name, order) => {
    const start = written + order * kOrderSlot;
    return [name, Array.from(program.HEAPU8.subarray(start, start + shape.length), (id) => id - 1)];
  }));
}

// Whether the pairs of `pairs`, each { preorder, inorder } as bytes, are the traversals of
// one tree, as the program's run of each pair's tree.txt (writeFile's) reads and rebuilds
// them: an array of booleans, one a pair. One instance judges them all, with no run of its
// own.
export async function rebuilds(pairs) {
  const program = await callable();
  const at = program._SorvanePairFile();
  return pairs.map(({ preorder, inorder }) => {
    // No run reads whole the lines of a longer pair.
    if (preorder.length + inorder.length + 2 > kPairFileCapacity) return false;
    const length = writeFile(program.HEAPU8, at, preorder, inorder);
    return program._SorvaneRebuilds(length) === kRebuildsOne;
  });
}
