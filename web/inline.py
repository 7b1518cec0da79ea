#!/usr/bin/env python3
"""Writes the page as one file: the markup with its styles, the WebAssembly module's loader
and its binary, and the page's ES modules bundled into one script, each where the markup
marks it.

  inline.py OUTPUT.html PAGE.html PICTURE.css PAGE.css LOADER.js BINARY.wasm ENTRY.js [NAME=PATH...]

The picture's styles go in an element of their own, #picture-styles, which a saved picture
carries too. The binary becomes the base64 text of the constant kSorvaneWasm, which the page
compiles once. The modules are ENTRY.js and those that it imports, found beside it, or at
PATH for a module named NAME that the build writes elsewhere; a module in a folder under
ENTRY.js's names the others by their paths from its own folder. They are bundled in the
order of their imports, each in a function scope of its own, so a module may use only these
two forms, each on lines of its own:

  import { a, b as c } from "./name.js";   (or "../name.js", "./folder/name.js")
  export function f(...) / export const X = ... / export class C ...
"""

import base64
import pathlib
import posixpath
import re
import sys

IMPORT = re.compile(r'^import\s*\{([^}]*)\}\s*from\s*"(\.\.?/[\w./-]+\.js)";[ \t]*$', re.M)
EXPORT = re.compile(r"^export\s+((?:async\s+)?function\*?|const|let|class)\s+(\w+)", re.M)
OTHER = re.compile(r"^\s*(import|export)\b", re.M)


def element(tag, text, mark, attributes=""):
    """`text` as the content of one `tag` element, which `text` must not end early."""
    if f"</{tag}".lower() in text.lower():
        sys.exit(f"inline.py: the text for {mark} holds '</{tag}'")
    return f"<{tag}{attributes}>\n{text}</{tag}>"


def read(path):
    return pathlib.Path(path).read_text(encoding="utf-8")


def scope_name(module):
    return "module_" + re.sub(r"\W", "_", module.removesuffix(".js"))


def imported(module, source):
    """The path from the entry's folder of the module that `module` imports as `source`."""
    path = posixpath.normpath(posixpath.join(posixpath.dirname(module), source))
    if path.startswith("../"):
        sys.exit(f"inline.py: {module} imports {source}, outside the entry's folder")
    return path


def bundle_one(module, text):
    """The module as a constant of its exports, with its imports taken from the modules
    bundled before it."""
    imports = []
    for names, path in IMPORT.findall(text):
        source = imported(module, path)
        bindings = [re.sub(r"\s+as\s+", ": ", name.strip()) for name in names.split(",")
                    if name.strip()]
        imports.append(f"const {{ {', '.join(bindings)} }} = {scope_name(source)};")
    body = IMPORT.sub("", text)
    exported = [name for _, name in EXPORT.findall(body)]
    body = EXPORT.sub(r"\1 \2", body)
    if OTHER.search(body):
        sys.exit(f"inline.py: {module} has an import or export of a form that it cannot bundle")
    return (f"const {scope_name(module)} = (() => {{\n\"use strict\";\n" + "\n".join(imports) +
            f"\n{body}\nreturn Object.freeze({{ {', '.join(exported)} }});\n}})();\n")


def bundle(entry, elsewhere):
    """The entry module and every module that it imports, dependencies first."""
    folder = pathlib.Path(entry).parent
    done, order, visiting = set(), [], set()

    def visit(module):
        if module in done:
            return
        if module in visiting:
            sys.exit(f"inline.py: {module} imports itself through others")
        visiting.add(module)
        text = read(elsewhere.get(module, folder / module))
        for _, path in IMPORT.findall(text):
            visit(imported(module, path))
        visiting.discard(module)
        done.add(module)
        order.append(bundle_one(module, text))

    visit(pathlib.Path(entry).name)
    return "\n".join(order)


def main():
    if len(sys.argv) < 8:
        sys.exit(__doc__)
    output, page, picture_style, page_style, loader, binary, entry, *named = sys.argv[1:]
    elsewhere = dict(pair.split("=", 1) for pair in named)
    wasm = base64.b64encode(pathlib.Path(binary).read_bytes()).decode("ascii")
    pieces = {
        "<!-- style -->": element("style", read(picture_style), "the picture's style",
                                  ' id="picture-styles"') + "\n" +
                          element("style", read(page_style), "the page's style"),
        "<!-- module -->": element(
            "script", f'const kSorvaneWasm = "{wasm}";\n' + read(loader), "the loader"),
        "<!-- script -->": element("script", bundle(entry, elsewhere), "the page's modules"),
    }
    markup = read(page)
    for mark, text in pieces.items():
        if markup.count(mark) != 1:
            sys.exit(f"inline.py: {page} must mark {mark} once")
        markup = markup.replace(mark, text)
    pathlib.Path(output).write_text(markup, encoding="utf-8")


if __name__ == "__main__":
    main()
