#!/usr/bin/env python3
"""Writes a page of the site with its style sheet and its head's small
classic scripts inside it, so that the page's first layout waits for no
request and the head's script (the program's early compile) runs as soon as
the page is read. Each <link rel="stylesheet" href="NAME"> becomes a <style>
with NAME's text, and each <script src="NAME"> without defer, async or a
type a <script> with NAME's text and the tag's other attributes; every
other tag stays as it is. A file that would end its own element early is
refused.

    tools/web_bundle/inline_into_page.py PAGE FOLDER OUTPUT

FOLDER holds the files the page names."""

import os
import re
import sys

STYLE_SHEET = re.compile(r'<link rel="stylesheet" href="([\w.-]+)">')
CLASSIC_SCRIPT = re.compile(r'<script src="([\w.-]+)"((?:\s+[\w-]+="[^"]*")*)></script>')


def contents(folder, name, closing):
    with open(os.path.join(folder, name), encoding="utf-8") as source:
        text = source.read()
    if closing in text.lower():
        raise SystemExit(f"{name} holds {closing} and cannot go inside the page")
    return text if text.endswith("\n") else text + "\n"


def inline(page, folder):
    page = STYLE_SHEET.sub(lambda found: "<style>\n" + contents(folder, found.group(1), "</style") + "</style>", page)

    def script(found):
        attributes = found.group(2)
        if re.search(r"\s(?:defer|async|type)=", attributes):
            return found.group(0)
        return f"<script{attributes}>\n" + contents(folder, found.group(1), "</script") + "</script>"
    return CLASSIC_SCRIPT.sub(script, page)


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    page_path, folder, output = sys.argv[1:]
    with open(page_path, encoding="utf-8") as source:
        page = inline(source.read(), folder)
    with open(output, "w", encoding="utf-8") as out:
        out.write(page)


if __name__ == "__main__":
    main()
