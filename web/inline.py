#!/usr/bin/env python3
"""Writes the page as one file: the markup with its style, the WebAssembly module's loader
and its binary, and the page's scripts inlined where the markup marks them.

  inline.py OUTPUT.html PAGE.html PAGE.css MODULE.js MODULE.wasm SCRIPT.js...

The binary becomes the base64 text of the constant kSorvaneWasm, which the page compiles
once; the scripts follow the loader in the order given, each in an element of its own.
"""

import base64
import sys


def element(tag, text, mark):
    """`text` as the content of one `tag` element, which `text` must not end early."""
    if f"</{tag}".lower() in text.lower():
        sys.exit(f"inline.py: the text for {mark} holds '</{tag}'")
    return f"<{tag}>\n{text}</{tag}>"


def read(path):
    with open(path, encoding="utf-8") as file:
        return file.read()


def main():
    if len(sys.argv) < 7:
        sys.exit(__doc__)
    output, page, style, module, binary, *scripts = sys.argv[1:]
    with open(binary, "rb") as file:
        wasm = base64.b64encode(file.read()).decode("ascii")
    pieces = {
        "<!-- style -->": element("style", read(style), "the style"),
        "<!-- module -->": element(
            "script", f'const kSorvaneWasm = "{wasm}";\n' + read(module), "the module"),
        "<!-- script -->": "\n".join(element("script", read(script), script)
                                     for script in scripts),
    }
    markup = read(page)
    for mark, text in pieces.items():
        if markup.count(mark) != 1:
            sys.exit(f"inline.py: {page} must mark {mark} once")
        markup = markup.replace(mark, text)
    with open(output, "w", encoding="utf-8") as file:
        file.write(markup)


if __name__ == "__main__":
    main()
