#!/usr/bin/env python3
"""End-to-end cases for sorvane.

Each case runs the built program in a fresh temporary folder that holds the case's
tree.txt and compares its standard output, standard error and exit status byte for byte.

  cli_test.py --list                          names every case, one a line
  cli_test.py --program PATH --case NAME      runs one case
  cli_test.py --program PATH                  runs every case
  --wrapper "valgrind ..."                    runs the program under another command
"""

import argparse
import os
import shlex
import subprocess
import sys
import tempfile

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
MERGED = "merged"     # one pipe with standard error, as on a console: the expected output
                      # is then the bytes of both streams in the order they arrive

# name: (tree.txt content, or None for no file, or DIRECTORY; expected output after the
#        banner, or None where it cannot be read; expected standard error; expected status;
#        and optionally where standard output goes)
DIRECTORY = object()
CASES = {
    "sample": (b"ABDECF\ndbeafc\n",
               run_of(b"abdecf", b"dbeafc", REBUILT, EXAMPLE_TREE), b"", 0),
    "missing_file": (None, b"", CANNOT_OPEN, 100),
    "directory": (DIRECTORY, b"", MISSING_DATA, 102),
    "empty_file": (b"", b"", MISSING_DATA, 102),
    "one_line": (b"abc\n", b"", MISSING_DATA, 102),
    "one_line_without_line_end": (b"abc", b"", MISSING_DATA, 102),
    "lengths_differ": (b"abc\nab\n", b"", LENGTH_MISMATCH, 103),
    "first_line_of_99_takes_both_reads": (b"q" * 99 + b"\nq\n", b"", LENGTH_MISMATCH, 103),
    "first_line_of_198_holds_both_strings": (
        CHAIN + CHAIN + b"\nnever read\n",
        run_of(CHAIN, CHAIN, REBUILT, drawing(*((i, CHAIN[i:i + 1]) for i in range(99)))),
        b"", 0),
    "later_lines_are_never_read": (b"ab\nba\n\x00\xff garbage\n",
                                   run_of(b"ab", b"ba", REBUILT, drawing((0, b"a"), (1, b"b"))),
                                   b"", 0),
    "second_line_without_line_end": (b"ab\nab",
                                     run_of(b"ab", b"ab", REBUILT, drawing((0, b"a"), (1, b"b"))),
                                     b"", 0),
    "later_label_not_found_draws_partial_tree": (
        b"abc\nabd\n", run_of(b"abc", b"abd", PARTIAL, drawing((0, b"a"), (1, b"b"))),
        not_found(b"c"), 0),
    "first_label_not_found": (b"xab\nabc\n", run_of(b"xab", b"abc", PARTIAL, drawing((0, b"x"))),
                              not_found(b"x"), 0),
    "repeated_label_at_own_position": (
        b"aba\nbaa\n", run_of(b"aba", b"baa", PARTIAL, drawing((0, b"a"), (1, b"b"))), b"", 0),
    "positions_fit_but_order_does_not": (
        b"abc\ncab\n", run_of(b"abc", b"cab", PARTIAL, drawing((0, b"a"), (1, b"b"))),
        out_of_order(b"c"), 0),
    "second_left_child_is_refused": (
        b"abcd\nbdac\n",
        run_of(b"abcd", b"bdac", PARTIAL, drawing((0, b"a"), (1, b"b"), (1, b"c"))),
        out_of_order(b"d"), 0),
    "outer_blanks_and_tabs_are_trimmed": (
        b"  abc \t\n bac\t\n",
        run_of(b"abc", b"bac", REBUILT, drawing((0, b"a"), (1, b"b"), (1, b"c"))), b"", 0),
    "inner_blank_is_a_label": (
        b"b a\na b\n", run_of(b"b a", b"a b", REBUILT, drawing((0, b"b"), (1, b" "), (2, b"a"))),
        b"", 0),
    "blank_lines_give_an_empty_tree": (b" \t\n\n", run_of(b"", b"", REBUILT, b""), b"", 0),
    "carriage_return_is_a_label": (
        b"abc\r\nabc\r\n",
        run_of(b"abc\r", b"abc\r", REBUILT,
               drawing((0, b"a"), (1, b"b"), (2, b"c"), (3, b"\r"))), b"", 0),
    "string_ends_at_nul": (b"ab\x00zz\nab\n",
                           run_of(b"ab", b"ab", REBUILT, drawing((0, b"a"), (1, b"b"))), b"", 0),
    "bytes_from_128_pass_through": (
        b"\xe9\xc9A\na\xc9\xe9\n",
        run_of(b"\xe9\xc9a", b"a\xc9\xe9", REBUILT,
               drawing((0, b"\xe9"), (1, b"\xc9"), (2, b"a"))), b"", 0),
    "high_byte_not_found": (b"a\xff\nab\n", run_of(b"a\xff", b"ab", PARTIAL, drawing((0, b"a"))),
                            not_found(b"\xff"), 0),
    "merged_streams_after_a_fatal_input": (b"abc\nab\n", LENGTH_MISMATCH, b"", 103, MERGED),
    "merged_streams_after_a_mismatch": (
        b"abc\ncab\n",
        echo(b"abc", b"cab") + out_of_order(b"c") + PARTIAL + drawing((0, b"a"), (1, b"b")) + b"\n",
        b"", 0, MERGED),
    "output_to_full_device": (b"ABDECF\ndbeafc\n", None, WRITE_FAILURE, 105, FULL_DEVICE),
    "output_closed": (b"ABDECF\ndbeafc\n", None, WRITE_FAILURE, 105, CLOSED),
    "output_to_full_device_after_a_fatal_input": (None, None, CANNOT_OPEN + WRITE_FAILURE, 105,
                                                  FULL_DEVICE),
    "output_to_full_device_after_a_mismatch": (b"abc\ncab\n", None,
                                               out_of_order(b"c") + WRITE_FAILURE, 105,
                                               FULL_DEVICE),
}


def make_folder(folder, content):
    path = os.path.join(folder, "tree.txt")
    if content is DIRECTORY:
        os.mkdir(path)
    elif content is not None:
        with open(path, "wb") as file:
            file.write(content)


def run_program(command, folder, output):
    """Runs `command` in `folder` with standard output sent as `output` says."""
    with open("/dev/full", "wb") as full:
        stdout = {FULL_DEVICE: full, CLOSED: subprocess.DEVNULL}.get(output, subprocess.PIPE)
        stderr = subprocess.STDOUT if output == MERGED else subprocess.PIPE
        return subprocess.run(command, cwd=folder, stdin=subprocess.DEVNULL, stdout=stdout,
                              stderr=stderr, timeout=120, check=False,
                              preexec_fn=(lambda: os.close(1)) if output == CLOSED else None)


def run_case(program, wrapper, name):
    content, expected_out, expected_err, expected_status, *output = CASES[name]
    with tempfile.TemporaryDirectory(prefix="sorvane-") as folder:
        make_folder(folder, content)
        done = run_program(wrapper + [program], folder, output[0] if output else None)
    faults = []
    if done.returncode != expected_status:
        faults.append(f"status {done.returncode}, expected {expected_status}")
    if expected_out is not None and done.stdout != BANNER + expected_out:
        faults.append(f"standard output\n  got      {done.stdout!r}\n"
                      f"  expected {BANNER + expected_out!r}")
    if (done.stderr or b"") != expected_err:
        faults.append(f"standard error\n  got      {done.stderr!r}\n  expected {expected_err!r}")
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
    args = parser.parse_args()
    if args.list:
        print("\n".join(CASES))
        return 0
    if not args.program:
        parser.error("--program is needed")
    names = args.case or list(CASES)
    failed = [name for name in names if not run_case(os.path.abspath(args.program),
                                                     shlex.split(args.wrapper), name)]
    print(f"{len(names) - len(failed)} passed, {len(failed)} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
