#!/usr/bin/env python3
"""Writes the page as one file: the markup with its style, the WebAssembly module and the
page's script inlined where the markup marks them.

  inline.py PAGE.html PAGE.css PAGE.js MODULE.js OUTPUT.html
"""

import sys

MARKS = {  # the comment in the markup, and the element that takes its place
    "<!-- style -->": ("<style>\n", "</style>"),
    "<!-- module -->": ("<script>\n", "</script>"),
    "<!-- script -->": ("<script>\n", "</script>"),
}


def inlined(text, mark):
    """`text` as the content of the element that replaces `mark`, which must not end early."""
    opening, closing = MARKS[mark]
    if closing[:-1].lower() in text.lower():
        sys.exit(f"inline.py: the text for {mark} holds '{closing[:-1]}'")
    return opening + text + closing


def main():
    if len(sys.argv) != 6:
        sys.exit(__doc__)
    page, style, script, module, output = sys.argv[1:]
    with open(page, encoding="utf-8") as file:
        markup = file.read()
    for mark, source in (("<!-- style -->", style), ("<!-- module -->", module),
                         ("<!-- script -->", script)):
        if markup.count(mark) != 1:
            sys.exit(f"inline.py: {page} must mark {mark} once")
        with open(source, encoding="utf-8") as file:
            markup = markup.replace(mark, inlined(file.read(), mark))
    with open(output, "w", encoding="utf-8") as file:
        file.write(markup)


if __name__ == "__main__":
    main()
