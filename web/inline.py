#!/usr/bin/env python3
"""Writes a page as one file: the markup with its styles, the WebAssembly module's loader
and its binary, and the page's ES modules bundled into one script, each where the markup
marks it.

  inline.py OUTPUT.html PAGE.html LOADER.js BINARY.wasm ENTRY.js [--style FILE[#ID]]...
            [--module NAME=PATH]... [--minify NODE TERSER]

Each style goes in an element of its own, with the id that follows its #: the picture's
styles, #picture-styles, are the ones that a saved picture carries too. The binary becomes
the base64 text of the constant kSorvaneWasm, which the loader's script starts compiling
at once, before the page's modules run, as the promise kSorvaneModule. The modules are
ENTRY.js and those that it imports, found beside it, or at PATH for a module named NAME
(its path from ENTRY.js's folder) that the build writes elsewhere; each module names the
others by their paths from its own folder. They are bundled in the order of their
imports, each in a function scope of its own, so a module may use only these two forms,
each on lines of its own:

  import { a, b as c } from "./name.js";   (or "../name.js", "./folder/name.js")
  export function f(...) / export const X = ... / export class C ...

With --minify, both scripts are minified by terser, run by node, the styles lose their
comments and the spaces that they do not need and the markup its lines' indentation;
without it all is written as it is, to be read while debugging.
"""

import argparse
import base64
import pathlib
import posixpath
import re
import subprocess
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
    return posixpath.normpath(posixpath.join(posixpath.dirname(module), source))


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
    # In a scope of their own, so that no name of theirs is the page's global.
    return "(() => {\n" + "\n".join(order) + "})();\n"


# Starts compiling the binary as the page loads, before the modules that run it. The bytes
# are copied out of the decoded text by a loop, which a page loading runs four times as fast
# as Uint8Array.from with a function called for each byte.
COMPILE = ("const kSorvaneModule = (() => {\n"
           "  const text = atob(kSorvaneWasm);\n"
           "  const bytes = new Uint8Array(text.length);\n"
           "  for (let at = 0; at < text.length; at += 1) bytes[at] = text.charCodeAt(at);\n"
           "  return WebAssembly.compile(bytes);\n"
           "})();\n")


def minified(script, minify):
    """`script` minified by terser, as `minify` (node, terser) runs it, or as it is."""
    if not minify:
        return script
    node, terser = minify
    done = subprocess.run([node, terser, "--compress", "passes=2", "--mangle"], input=script,
                          capture_output=True, text=True, check=False)
    if done.returncode != 0:
        sys.exit(f"inline.py: terser failed: {done.stderr}")
    return done.stdout


def minified_style(style, minify):
    """`style` without its comments and the spaces that CSS does not need, or as it is."""
    if not minify:
        return style
    style = re.sub(r"/\*.*?\*/", "", style, flags=re.S)
    style = re.sub(r"\s+", " ", style)
    style = re.sub(r"\s*([{};,>])\s*", r"\1", style)
    style = re.sub(r":\s+", ":", style)  # no quoted text of the styles holds a colon
    return style.replace(";}", "}").strip() + "\n"


def minified_markup(markup, minify):
    """`markup` without the indentation of its lines, outside <pre>, or as it is: a line
    break stands for the spaces that HTML collapses into one."""
    if not minify:
        return markup
    parts = re.split(r"(<pre\b.*?</pre>)", markup, flags=re.S)
    return "".join(part if part.startswith("<pre") else re.sub(r"\n[ \t]+", "\n", part)
                   for part in parts)


def arguments():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    for name in ("output", "page", "loader", "binary", "entry"):
        parser.add_argument(name)
    parser.add_argument("--style", action="append", default=[], metavar="FILE[#ID]")
    parser.add_argument("--module", action="append", default=[], metavar="NAME=PATH")
    parser.add_argument("--minify", nargs=2, metavar=("NODE", "TERSER"))
    return parser.parse_args()


def main():
    options = arguments()
    elsewhere = dict(pair.split("=", 1) for pair in options.module)
    wasm = base64.b64encode(pathlib.Path(options.binary).read_bytes()).decode("ascii")
    styles = []
    for style in options.style:
        path, _, name = style.partition("#")
        styles.append(element("style", minified_style(read(path), options.minify), f"the style {path}",
                              f' id="{name}"' if name else ""))
    loader = f'const kSorvaneWasm = "{wasm}";\n' + COMPILE + minified(read(options.loader), options.minify)
    pieces = {
        "<!-- style -->": "\n".join(styles),
        "<!-- module -->": element("script", loader, "the loader"),
        "<!-- script -->": element("script", minified(bundle(options.entry, elsewhere), options.minify),
                                   "the page's modules"),
    }
    markup = minified_markup(read(options.page), options.minify)
    for mark, text in pieces.items():
        if markup.count(mark) != 1:
            sys.exit(f"inline.py: {options.page} must mark {mark} once")
        markup = markup.replace(mark, text)
    pathlib.Path(options.output).write_text(markup, encoding="utf-8")


if __name__ == "__main__":
    main()
