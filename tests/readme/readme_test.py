#!/usr/bin/env python3
"""Keeps the README that each kind of download ships true to README.md.

  readme_test.py CMAKE SCRIPT README

Runs the script SCRIPT, which writes one reader's README, with the CMake program CMAKE: on
small sources, each reader gets exactly its parts and every marker is gone, and a source
with a broken marker is refused with the line that breaks it and no file written. On the
project's README itself, every reader's README holds no marker, and the downloads' hold
nothing that needs the source: no CMake command, and no part of the repository alone.
"""

import os
import subprocess
import sys
import tempfile
import unittest

CMAKE = SCRIPT = README = None

SOURCE = """# Title
For everyone.
<!-- only: repository -->
## Quick start
From a clone.
<!-- end -->

<!-- only: tarball zip -->
In the unpacked folder.
<!-- end -->

<!-- only: deb rpm -->
Installed.
<!-- end -->
<!-- only: rpm -->
With dnf.
<!-- end -->

The end.
"""

KEPT = {
    "repository": "# Title\nFor everyone.\n## Quick start\nFrom a clone.\n\nThe end.\n",
    "tarball": "# Title\nFor everyone.\n\nIn the unpacked folder.\n\nThe end.\n",
    "zip": "# Title\nFor everyone.\n\nIn the unpacked folder.\n\nThe end.\n",
    "deb": "# Title\nFor everyone.\n\nInstalled.\n\nThe end.\n",
    "rpm": "# Title\nFor everyone.\n\nInstalled.\nWith dnf.\n\nThe end.\n",
}

BROKEN = [
    # (what, source, the error's line and words)
    ("an unknown reader", "a\n<!-- only: tarbal -->\nb\n<!-- end -->\n",
     ":2: 'tarbal' is not one of the readers"),
    ("no reader", "a\n\n<!-- only:   -->\nb\n<!-- end -->\n", ":3: '<!-- only: -->' is not"),
    ("an unclosed part", "a\n<!-- only: zip -->\nb\n", ":2: a part that no '<!-- end -->'"),
    ("a part in a part",
     "<!-- only: zip -->\nb\n<!-- only: tarball -->\nc\n<!-- end -->\n<!-- end -->\n",
     ":3: a part opened inside another"),
    ("a stray end", "a\nb\n<!-- end -->\n", ":3: an end marker with no part open"),
]

DOWNLOADS = ["tarball", "zip", "deb", "rpm"]

# What each download's README must say, and must not: its own way of installing and
# removing, and nothing of another download's system.
WRITTEN_FOR = {
    "deb": (["sudo apt remove sorvane", "/usr/share/doc/sorvane/examples"],
            ["dnf", "zypper", ".rpm", "%ERRORLEVEL%", "tar -xzf"]),
    "rpm": (["sudo dnf remove sorvane", "/usr/share/doc/sorvane/examples"],
            ["apt ", ".deb", "%ERRORLEVEL%", "tar -xzf"]),
    "tarball": (["uname -m", "Illegal instruction", "echo $?"],
                ["0x1A", "%ERRORLEVEL%", "Notepad", "PowerShell", "apt ", "dnf"]),
    "zip": (["sorvane.exe", "%ERRORLEVEL%", "Extract All"], ["apt ", "dnf", "tar -xzf", "man ./"]),
}


def write_readme(source_text, reader, folder):
    """Runs the script on SOURCE_TEXT for READER; returns (status, stderr, output or None)."""
    source = os.path.join(folder, "README.md")
    output = os.path.join(folder, f"{reader}.md")
    with open(source, "w", encoding="utf-8") as file:
        file.write(source_text)
    return run(source, reader, output)


def run(source, reader, output):
    done = subprocess.run(
        [CMAKE, f"-DSOURCE={source}", f"-DREADER={reader}", f"-DOUTPUT={output}", "-P", SCRIPT],
        capture_output=True, text=True, check=False)
    text = None
    if os.path.exists(output):
        with open(output, encoding="utf-8") as file:
            text = file.read()
    return done.returncode, done.stderr, text


class Parts(unittest.TestCase):
    def test_each_reader_gets_its_parts(self):
        for reader, kept in KEPT.items():
            with self.subTest(reader=reader), tempfile.TemporaryDirectory() as folder:
                status, errors, text = write_readme(SOURCE, reader, folder)
                self.assertEqual(status, 0, errors)
                self.assertEqual(text, kept)

    def test_an_unknown_reader_is_refused(self):
        with tempfile.TemporaryDirectory() as folder:
            status, errors, text = write_readme(SOURCE, "browser", folder)
            self.assertNotEqual(status, 0)
            self.assertIn("READER is 'browser'", errors)
            self.assertIsNone(text)

    def test_a_broken_marker_is_refused_with_its_line(self):
        for what, source, error in BROKEN:
            with self.subTest(what), tempfile.TemporaryDirectory() as folder:
                status, errors, text = write_readme(source, "zip", folder)
                self.assertNotEqual(status, 0)
                self.assertIn(error, " ".join(errors.split()))
                self.assertIsNone(text)


class ProjectReadme(unittest.TestCase):
    def readme_of(self, reader):
        with tempfile.TemporaryDirectory() as folder:
            status, errors, text = run(README, reader, os.path.join(folder, "README.md"))
        self.assertEqual(status, 0, errors)
        return text

    def test_no_reader_sees_a_marker(self):
        for reader in KEPT:
            with self.subTest(reader=reader):
                self.assertNotIn("<!--", self.readme_of(reader))

    def test_each_download_is_written_for_its_own_system(self):
        for reader, (said, unsaid) in WRITTEN_FOR.items():
            text = self.readme_of(reader)
            for words in said:
                with self.subTest(reader=reader, says=words):
                    self.assertIn(words, text)
            for words in unsaid:
                with self.subTest(reader=reader, never=words):
                    self.assertNotIn(words, text)

    def test_a_download_needs_no_source(self):
        whole = self.readme_of("repository")
        for reader in DOWNLOADS:
            with self.subTest(reader=reader):
                text = self.readme_of(reader)
                for needs_source in ["cmake ", "## Quick start", "## Building from source",
                                     "CONTRIBUTING.md", "SHA256SUMS"]:
                    self.assertIn(needs_source, whole)
                    self.assertNotIn(needs_source, text)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    CMAKE, SCRIPT, README = sys.argv[1:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
