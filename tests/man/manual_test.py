#!/usr/bin/env python3
"""Keeps the manual page true to the program.

  manual_test.py PAGE VERSION

Checks that mandoc's lint finds nothing in PAGE at the level of warnings, that the page's
header names the Sorvane manual and its footer Sorvane VERSION, and that the page, as
mandoc renders it, names every exit status in its EXIT STATUS section and holds every line
of every message and heading that the program can write. Exits with 77, for a
skipped test, where mandoc is not installed.
"""

import os
import re
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import cli_test  # noqa: E402  (the program's texts, as the end-to-end cases state them)

STATUSES = [0, 100, 102, 103, 104, 105]
OUT_OF_MEMORY = b"\nFATAL ERROR!\nOut of memory."
UNDERFLOW = b"\n\nERR: Stack Underflow\nCannot Pop From Empty Stack\n\n"
TEXTS = [
    cli_test.CANNOT_OPEN, cli_test.MISSING_DATA, cli_test.LENGTH_MISMATCH, OUT_OF_MEMORY,
    cli_test.WRITE_FAILURE, cli_test.not_found(b"c"), cli_test.out_of_order(b"c"),
    cli_test.REBUILT, cli_test.PARTIAL, UNDERFLOW,
]


def squeeze(text):
    """`text` with every run of white space made one blank, as a rendering may break it."""
    return " ".join(text.split())


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    page, version = sys.argv[1:]
    if shutil.which("mandoc") is None:
        print("skipped: mandoc is not installed")
        return 77
    faults = []
    lint = subprocess.run(["mandoc", "-T", "lint", "-W", "warning", page],
                          capture_output=True, text=True, check=False)
    if lint.returncode != 0 or lint.stdout or lint.stderr:
        faults.append("mandoc -T lint -W warning:\n" + lint.stdout + lint.stderr)

    rendered = subprocess.run(["mandoc", "-T", "ascii", page], capture_output=True, text=True,
                              check=True).stdout
    rendered = re.sub(".\b", "", rendered)  # no overstrike for bold and underline
    whole = squeeze(rendered)
    lines = rendered.strip("\n").split("\n")
    if "Sorvane Manual" not in lines[0]:
        faults.append(f"the header does not name the Sorvane manual: {lines[0].strip()!r}")
    if not lines[-1].startswith(f"Sorvane {version} "):
        faults.append(f"the footer does not name Sorvane {version}: {lines[-1].strip()!r}")
    for text in TEXTS:
        for line in text.decode().split("\n"):
            if line.strip() and squeeze(line) not in whole:
                faults.append(f"the page lacks the text {line.strip()!r}")

    section = re.search(r"^EXIT STATUS\n(.*?)^\S", rendered, re.S | re.M)
    listed = set(re.findall(r"^ +(\d+)\s", section.group(1), re.M)) if section else set()
    for status in STATUSES:
        if str(status) not in listed:
            faults.append(f"EXIT STATUS does not list status {status}")

    for fault in faults:
        print(fault)
    print(f"{0 if faults else 1} passed, {1 if faults else 0} failed")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
