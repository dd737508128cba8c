"""Measures how soon the game page shows its first picture against how soon
a page of one line of text paints, both served by the same server in
Debian's headless Chromium, a fresh profile for each load: the medians of
five loads each, taken in turn, and their ratio. With --against, another
built site (an earlier version, say) is loaded in the same turns, so the two
are compared under the same load; the machine's load moves either figure by
tens of milliseconds from one run to the next.
Usage: /usr/bin/python3 bench/web/first_picture.py build-web/site [loads] [--against OTHER_SITE]"""

import os
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
os.environ["QUORVEL_SITE"] = os.path.abspath(sys.argv[1])
import web_page  # noqa: E402

ONE_LINE = "one_line.html"


def first_paint(page):
    page.open(ONE_LINE)
    return web_page.wait_until("the one line's first paint", lambda: page.script(
        "const p = performance.getEntriesByName('first-contentful-paint')[0]; return p && p.startTime"))


def first_picture(page, folder=""):
    page.open(folder + "index.html")
    return web_page.wait_until("the game's first picture", lambda: page.script(
        "return window.Quorvel && Quorvel.shownAt"), timeout=30)


def main():
    arguments = sys.argv[1:]
    other = None
    if "--against" in arguments:
        at = arguments.index("--against")
        other = arguments[at + 1]
        del arguments[at:at + 2]
    loads = int(arguments[1]) if len(arguments) > 1 else 5
    folder = tempfile.mkdtemp(prefix="quorvel-bench-site-")
    shutil.copytree(web_page.SITE, folder, dirs_exist_ok=True)
    with open(os.path.join(folder, ONE_LINE), "w", encoding="utf-8") as out:
        out.write('<!DOCTYPE html><html lang="en"><title>One line</title><p>One line of text.</p></html>\n')
    measures = [("one line", first_paint), ("game", first_picture)]
    if other is not None:
        shutil.copytree(other, os.path.join(folder, "against"))
        measures.append(("against", lambda page: first_picture(page, "against/")))
    site = web_page.Site(folder)
    times = {name: [] for name, _ in measures}
    try:
        for _ in range(loads):
            for name, measure in measures:
                page = web_page.Page(site, fresh=True)
                try:
                    times[name].append(measure(page))
                finally:
                    page.close()
    finally:
        site.close()
        shutil.rmtree(folder, ignore_errors=True)
    medians = {name: statistics.median(values) for name, values in times.items()}
    for name, values in times.items():
        print(f"{name:9} median {medians[name]:6.0f} ms (of {loads}: {', '.join(f'{v:.0f}' for v in values)})")
    print(f"first picture / one line's first paint: {medians['game'] / medians['one line']:.2f}x")
    if other is not None:
        print(f"against's first picture / one line's first paint: {medians['against'] / medians['one line']:.2f}x")


if __name__ == "__main__":
    main()
