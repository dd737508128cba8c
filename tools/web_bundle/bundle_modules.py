#!/usr/bin/env python3
"""Puts the web page's ES modules into one module, so that a visit fetches
the page's script in one request instead of one for each module; a server
that answers a request at a time, or a browser's six connections to one
server, would otherwise keep the program's own files waiting behind them.
Each module runs in a function of its own, in the order its imports need,
and gives its exports as an object; an import becomes a look into that
object. Only the forms the page uses are read (named imports from "./name.js",
"export" before a declaration, "export { name };"); any other is refused, so
the bundle never quietly differs from the modules.

    tools/web_bundle/bundle_modules.py ENTRY_MODULE OUTPUT"""

import os
import re
import sys

IMPORT = re.compile(r'^import\s*\{([^}]*)\}\s*from\s*"\./([\w.]+\.js)";[ \t]*$', re.MULTILINE)
DECLARED = re.compile(r"^export\s+(?:async\s+)?(?:function\*?|class|const|let)\s+([A-Za-z_$][\w$]*)", re.MULTILINE)
LISTED = re.compile(r"^export\s*\{([^}]*)\};[ \t]*$", re.MULTILINE)
ANY_EXPORT_OR_IMPORT = re.compile(r"^(?:export|import)\b", re.MULTILINE)


def names(listed):
    """The names of an import or export list: (their own, ours)."""
    pairs = []
    for item in listed.split(","):
        item = item.strip()
        if not item:
            continue
        parts = item.split()
        if len(parts) == 1:
            pairs.append((parts[0], parts[0]))
        elif len(parts) == 3 and parts[1] == "as":
            pairs.append((parts[0], parts[2]))
        else:
            raise SystemExit(f"cannot bundle the list {listed!r}")
    return pairs


def variable(module):
    return "module_" + re.sub(r"\W", "_", module[:-len(".js")])


def bundle(folder, module, done, out):
    """module and every module it imports, those first, into out."""
    if module in done:
        return
    done.add(module)
    with open(os.path.join(folder, module), encoding="utf-8") as source:
        text = source.read()
    for imported in IMPORT.finditer(text):
        bundle(folder, imported.group(2), done, out)
    exported = DECLARED.findall(text)
    for listed in LISTED.finditer(text):
        exported += [ours for ours, _ in names(listed.group(1))]
    body = IMPORT.sub(lambda found: "const { " + ", ".join(
        theirs if theirs == ours else f"{theirs}: {ours}" for theirs, ours in names(found.group(1)))
        + f" }} = {variable(found.group(2))};", text)
    body = LISTED.sub("", body)
    body = re.sub(r"^export\s+", "", body, flags=re.MULTILINE)
    left = ANY_EXPORT_OR_IMPORT.search(body)
    if left:
        raise SystemExit(f"{module}: cannot bundle {body[left.start():].splitlines()[0]!r}")
    out.append(f"// ---- {module}\nconst {variable(module)} = (() => {{\n{body.rstrip()}\n"
               f"return {{ {', '.join(exported)} }};\n}})();\n")


def main():
    entry, output = sys.argv[1:3]
    parts = [f"// The web page's script: its modules ({os.path.basename(entry)} and what it imports) put into one\n"
             "// by tools/web_bundle/bundle_modules.py; each begins at its name.\n"]
    bundle(os.path.dirname(os.path.abspath(entry)), os.path.basename(entry), set(), parts)
    with open(output + ".new", "w", encoding="utf-8") as out:
        out.write("\n".join(parts))
    os.replace(output + ".new", output)


if __name__ == "__main__":
    main()
