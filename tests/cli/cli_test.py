#!/usr/bin/env python3
"""End-to-end cases for sorvane.

Each case runs the built program in a fresh temporary folder that holds the case's
tree.txt and compares its standard output, standard error and exit status byte for byte.

  cli_test.py --list                          names every case, one a line
  cli_test.py --program PATH --case NAME      runs one case
  cli_test.py --program PATH                  runs every case
  --wrapper "valgrind ..."                    runs the program under another command
  --system Windows                            expects what the program does on Windows
  --system Emscripten                         expects what it does under node
  --folder DIR                                runs the case in DIR, which holds its tree.txt
"""

import argparse
import os
import shlex
import signal
import subprocess
import sys
import tempfile
import typing

RULE = b"=+" * 30
BANNER = (b"\n" + RULE + b"\n"
          b"       Sorvane || Kelmira\n"
          b"Sorvane Developers | 0000000 | developers@sorvane.invalid\n" + RULE + b"\n")

REBUILT = b"\n\nReconstructed Tree: "
PARTIAL = (b"\n\nERROR! Invalid Input: Could not reconstruct tree due to traversal mismatch."
           b"\nHere is the PARTIALLY reconstructed tree:")

CANNOT_OPEN = b"\nFATAL ERROR!\nFailed to open 'tree.txt'. "
MISSING_DATA = (b"\nFATAL ERROR!\nSome data is missing from the file 'tree.txt'. "
                b"Make sure it is properly formatted and try again.")
LENGTH_MISMATCH = b"\nInvalid Input!\nThe string lengths of your inputs do not match."
WRITE_FAILURE = b"\nFATAL ERROR!\nFailed to write the output."


def not_found(symbol):
    return (b"\nInvalid Input\nPreorder and Inorder Mismatch. '" + symbol +
            b"' not found in Inorder String.")


def out_of_order(symbol):
    return (b"\nInvalid Input\nPreorder and Inorder Mismatch. '" + symbol +
            b"' is out of order in the Preorder String.")


def echo(preorder, inorder):
    return b"\nINPUT 1 (Preorder): " + preorder + b"\nINPUT 1 (Inorder): " + inorder


def drawing(*nodes):
    """The drawing of (level, label) pairs given in preorder."""
    return b"".join(b"\n" + b"--|---" * level + b"[ " + label + b" ]" for level, label in nodes)


def run_of(preorder, inorder, heading, tree):
    """The output after the banner of a run that reaches its end."""
    return echo(preorder, inorder) + heading + tree + b"\n"


# A right chain of 99 distinct labels whose preorder and inorder are both CHAIN: printable
# bytes that no case folding touches, then bytes from 128 up.
CHAIN = bytes(c for c in range(0x21, 0x7F) if not 0x41 <= c <= 0x5A)
CHAIN = CHAIN + bytes(range(0x80, 0x80 + 99 - len(CHAIN)))
assert len(CHAIN) == 99 and len(set(CHAIN)) == 99

EXAMPLE_TREE = drawing((0, b"a"), (1, b"b"), (2, b"d"), (2, b"e"), (1, b"c"), (2, b"f"))

# Where standard output goes, when not to a pipe of its own that the case reads.
FULL_DEVICE = "full"  # /dev/full, where every write fails
CLOSED = "closed"     # a closed descriptor
READ_ONLY = "read-only"  # a file opened for reading alone, where every write fails
BROKEN_PIPE = "broken-pipe"  # a pipe whose reading end is closed, as a reader that has gone
MERGED = "merged"     # one pipe with standard error, as on a console: the expected output
                      # is then the bytes of both streams in the order they arrive

DIRECTORY = object()  # tree.txt is a folder


class Case(typing.NamedTuple):
    """One run: the content of tree.txt (None for no file, or DIRECTORY), the expected
    output after the banner (None where it cannot be read), the expected standard error
    and status, where standard output goes, what differs on Windows: a dict of the fields
    that differ there, or the reason why the case cannot exist there, and the reason why
    it cannot exist under node, for the WebAssembly build."""
    content: object
    out: typing.Optional[bytes]
    err: bytes
    status: int
    output: typing.Optional[str] = None
    windows: typing.Union[dict, str, None] = None
    node: typing.Optional[str] = None


NODE_OPENS_CLOSED_OUTPUT = ("node gives a program started with a closed standard output "
                            "/dev/null, which takes every write; output_to_full_device shows "
                            "status 105")
CASES = {
    "sample": Case(b"ABDECF\ndbeafc\n", run_of(b"abdecf", b"dbeafc", REBUILT, EXAMPLE_TREE),
                   b"", 0),
    "missing_file": Case(None, b"", CANNOT_OPEN, 100),
    # A folder opens on POSIX systems but cannot be read; Windows refuses to open it.
    "directory": Case(DIRECTORY, b"", MISSING_DATA, 102,
                      windows={"err": CANNOT_OPEN, "status": 100}),
    "empty_file": Case(b"", b"", MISSING_DATA, 102),
    "one_line": Case(b"abc\n", b"", MISSING_DATA, 102),
    "one_line_without_line_end": Case(b"abc", b"", MISSING_DATA, 102),
    "lengths_differ": Case(b"abc\nab\n", b"", LENGTH_MISMATCH, 103),
    "first_line_of_99_takes_both_reads": Case(b"q" * 99 + b"\nq\n", b"", LENGTH_MISMATCH, 103),
    "first_line_of_198_holds_both_strings": Case(
        CHAIN + CHAIN + b"\nnever read\n",
        run_of(CHAIN, CHAIN, REBUILT, drawing(*((i, CHAIN[i:i + 1]) for i in range(99)))),
        b"", 0),
    "later_lines_are_never_read": Case(b"ab\nba\n\x00\xff garbage\n",
                                       run_of(b"ab", b"ba", REBUILT,
                                              drawing((0, b"a"), (1, b"b"))), b"", 0),
    "second_line_without_line_end": Case(b"ab\nab",
                                         run_of(b"ab", b"ab", REBUILT,
                                                drawing((0, b"a"), (1, b"b"))), b"", 0),
    "later_label_not_found_draws_partial_tree": Case(
        b"abc\nabd\n", run_of(b"abc", b"abd", PARTIAL, drawing((0, b"a"), (1, b"b"))),
        not_found(b"c"), 0),
    "first_label_not_found": Case(b"xab\nabc\n",
                                  run_of(b"xab", b"abc", PARTIAL, drawing((0, b"x"))),
                                  not_found(b"x"), 0),
    "repeated_label_at_own_position": Case(
        b"aba\nbaa\n", run_of(b"aba", b"baa", PARTIAL, drawing((0, b"a"), (1, b"b"))), b"", 0),
    "positions_fit_but_order_does_not": Case(
        b"abc\ncab\n", run_of(b"abc", b"cab", PARTIAL, drawing((0, b"a"), (1, b"b"))),
        out_of_order(b"c"), 0),
    "second_left_child_is_refused": Case(
        b"abcd\nbdac\n",
        run_of(b"abcd", b"bdac", PARTIAL, drawing((0, b"a"), (1, b"b"), (1, b"c"))),
        out_of_order(b"d"), 0),
    "outer_blanks_and_tabs_are_trimmed": Case(
        b"  abc \t\n bac\t\n",
        run_of(b"abc", b"bac", REBUILT, drawing((0, b"a"), (1, b"b"), (1, b"c"))), b"", 0),
    "inner_blank_is_a_label": Case(
        b"b a\na b\n",
        run_of(b"b a", b"a b", REBUILT, drawing((0, b"b"), (1, b" "), (2, b"a"))), b"", 0),
    "blank_lines_give_an_empty_tree": Case(b" \t\n\n", run_of(b"", b"", REBUILT, b""), b"", 0),
    # Windows reads a CR LF line end as LF, so the carriage return is no label there.
    "carriage_return_is_a_label": Case(
        b"abc\r\nabc\r\n",
        run_of(b"abc\r", b"abc\r", REBUILT,
               drawing((0, b"a"), (1, b"b"), (2, b"c"), (3, b"\r"))), b"", 0,
        windows={"out": run_of(b"abc", b"abc", REBUILT,
                               drawing((0, b"a"), (1, b"b"), (2, b"c")))}),
    # Windows ends a file read in text mode at its first byte 0x1A.
    "control_z_is_a_label_but_ends_a_windows_file": Case(
        b"ab\nab\x1a\nnever read on Windows\n", b"", LENGTH_MISMATCH, 103,
        windows={"out": run_of(b"ab", b"ab", REBUILT, drawing((0, b"a"), (1, b"b"))),
                 "err": b"", "status": 0}),
    "string_ends_at_nul": Case(b"ab\x00zz\nab\n",
                               run_of(b"ab", b"ab", REBUILT, drawing((0, b"a"), (1, b"b"))),
                               b"", 0),
    "bytes_from_128_pass_through": Case(
        b"\xe9\xc9A\na\xc9\xe9\n",
        run_of(b"\xe9\xc9a", b"a\xc9\xe9", REBUILT,
               drawing((0, b"\xe9"), (1, b"\xc9"), (2, b"a"))), b"", 0),
    "high_byte_not_found": Case(b"a\xff\nab\n",
                                run_of(b"a\xff", b"ab", PARTIAL, drawing((0, b"a"))),
                                not_found(b"\xff"), 0),
    "merged_streams_after_a_fatal_input": Case(b"abc\nab\n", LENGTH_MISMATCH, b"", 103, MERGED),
    "merged_streams_after_a_mismatch": Case(
        b"abc\ncab\n",
        echo(b"abc", b"cab") + out_of_order(b"c") + PARTIAL + drawing((0, b"a"), (1, b"b")) +
        b"\n", b"", 0, MERGED),
    "output_to_full_device": Case(b"ABDECF\ndbeafc\n", None, WRITE_FAILURE, 105, FULL_DEVICE),
    "output_closed": Case(b"ABDECF\ndbeafc\n", None, WRITE_FAILURE, 105, CLOSED,
                          node=NODE_OPENS_CLOSED_OUTPUT),
    "output_to_read_only_file": Case(b"ABDECF\ndbeafc\n", None, WRITE_FAILURE, 105, READ_ONLY),
    # Linux ends a program that writes to a pipe that no one reads with SIGPIPE, which a
    # shell shows as 141 (128 + 13), before the program can report the failed write.
    "output_to_broken_pipe": Case(b"ABDECF\ndbeafc\n", None, b"", -signal.SIGPIPE, BROKEN_PIPE,
                                  windows="Windows has no SIGPIPE",
                                  node="node ignores SIGPIPE, so the write fails, with status "
                                       "105, as output_to_full_device shows"),
    "output_to_full_device_after_a_fatal_input": Case(None, None, CANNOT_OPEN + WRITE_FAILURE,
                                                      105, FULL_DEVICE),
    "output_to_full_device_after_a_mismatch": Case(b"abc\ncab\n", None,
                                                   out_of_order(b"c") + WRITE_FAILURE, 105,
                                                   FULL_DEVICE),
}

# The exit status that tells CTest that a case was skipped.
SKIPPED = 77


def expectations(case, system):
    """The case's tree.txt and expected standard output, banner included, standard error
    and status on `system`; or, as a string, the reason why the case cannot exist there.
    On Windows the fields that differ there are replaced, and the C runtime's text mode
    writes every line end of both streams as CR LF."""
    if system == "Emscripten" and case.node:
        return case.node
    if system == "Windows":
        if isinstance(case.windows, str):
            return case.windows
        case = case._replace(**(case.windows or {}))
    out = None if case.out is None else BANNER + case.out
    err = case.err
    if system == "Windows":
        out = None if out is None else out.replace(b"\n", b"\r\n")
        err = err.replace(b"\n", b"\r\n")
    return case._replace(out=out, err=err)


def make_folder(folder, content):
    path = os.path.join(folder, "tree.txt")
    if content is DIRECTORY:
        os.mkdir(path)
    elif content is not None:
        with open(path, "wb") as file:
            file.write(content)


def open_output(output, folder):
    """The file that standard output goes to as `output` says, or None where it is not one."""
    if output == BROKEN_PIPE:
        reading, writing = os.pipe()
        os.close(reading)
        return os.fdopen(writing, "wb")
    if output == FULL_DEVICE:
        return open("/dev/full", "wb")
    if output == READ_ONLY:
        path = os.path.join(folder, "read-only")
        open(path, "wb").close()
        return open(path, "rb")
    return None


def run_program(command, folder, output):
    """Runs `command` in `folder` with standard output sent as `output` says."""
    file = open_output(output, folder)
    stdout = file or (subprocess.DEVNULL if output == CLOSED else subprocess.PIPE)
    stderr = subprocess.STDOUT if output == MERGED else subprocess.PIPE
    try:
        return subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=stdout,
                              stderr=stderr, timeout=120, check=False,
                              preexec_fn=(lambda: os.close(1)) if output == CLOSED else None)
    finally:
        if file:
            file.close()


def run_case(program, wrapper, system, name, folder=None):
    """Runs one case, in a fresh folder or in `folder`, which must hold the case's tree.txt
    already, and returns True when it passed, False when it failed and None when it cannot
    exist on `system`."""
    case = expectations(CASES[name], system)
    if isinstance(case, str):
        print(f"{name}: skipped on {system}: {case}")
        return None
    if folder is not None:
        with open(os.path.join(folder, "tree.txt"), "rb") as file:
            if file.read() != case.content:
                print(f"{name}: {folder} does not hold the case's tree.txt")
                return False
        done = run_program(wrapper + [program], folder, case.output)
    else:
        with tempfile.TemporaryDirectory(prefix="sorvane-") as fresh:
            make_folder(fresh, case.content)
            done = run_program(wrapper + [program], fresh, case.output)
    faults = []
    if done.returncode != case.status:
        faults.append(f"status {done.returncode}, expected {case.status}")
    if case.out is not None and done.stdout != case.out:
        faults.append(f"standard output\n  got      {done.stdout!r}\n  expected {case.out!r}")
    if (done.stderr or b"") != case.err:
        faults.append(f"standard error\n  got      {done.stderr!r}\n  expected {case.err!r}")
    for fault in faults:
        print(f"{name}: {fault}")
    return not faults


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", action="store_true")
    parser.add_argument("--program")
    parser.add_argument("--case", action="append")
    parser.add_argument("--wrapper", default="")
    parser.add_argument("--system", default="Linux",
                        help="the system the program is built for, as CMake names it")
    parser.add_argument("--folder", help="run in this folder, which holds the case's tree.txt")
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if not args.program:
        parser.error("--program is needed")
    names = args.case or list(CASES)
    results = [run_case(os.path.abspath(args.program), shlex.split(args.wrapper), args.system,
                        name, args.folder) for name in names]
    passed, failed, skipped = (results.count(True), results.count(False), results.count(None))
    print(f"{passed} passed, {failed} failed, {skipped} skipped")
    if failed:
        return 1
    return SKIPPED if skipped == len(names) else 0


if __name__ == "__main__":
    sys.exit(main())
