"""Measures the web page in Debian's headless Chromium: the size of what the
game page loads (raw and gzip -9), the time from navigation to the title's
first picture, and the processor time the page uses over 10 s at the title
and at the game-start menu (Chrome's own task and script times, and the
page's wake-ups: its timers and key waits).
Usage: /usr/bin/python3 bench/web/measure_page.py build-web/site build/tools/snapshot/snapshot"""

import gzip
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
os.environ["QUORVEL_SITE"] = os.path.abspath(sys.argv[1])
os.environ["QUORVEL_SNAPSHOT"] = os.path.abspath(sys.argv[2])
import web_page  # noqa: E402

GAME_PAGE = ["index.html", "quorvel.css", "icon.svg", "page.js", "quorvel.js", "quorvel.wasm"]
INSTALL_PAGE = ["install.html", "install.js", "install.wasm"]


def sizes():
    total_raw = total_gzip = 0
    for name in GAME_PAGE + INSTALL_PAGE:
        with open(os.path.join(web_page.SITE, name), "rb") as file:
            data = file.read()
        packed = len(gzip.compress(data, 9))
        if name in GAME_PAGE:
            total_raw += len(data)
            total_gzip += packed
        print(f"  {name:16} {len(data):8} bytes {packed:8} gzip")
    print(f"  game page total  {total_raw:8} bytes {total_gzip:8} gzip")


def metrics(page):
    values = page.driver.execute_cdp_cmd("Performance.getMetrics", {})["metrics"]
    return {entry["name"]: entry["value"] for entry in values}


def main():
    print("What the pages load:")
    sizes()
    site = web_page.Site()
    snapshots = web_page.Snapshots()
    firsts = []
    for _ in range(5):
        page = web_page.Page(site, fresh=True)
        try:
            page.open()
            page.wait_for_graphics("the title", snapshots.title_pixels)
            firsts.append(page.script("return Quorvel.shownAt"))
        finally:
            page.close()
    firsts.sort()
    print(f"Navigation to the title's first picture: median {firsts[2]:.0f} ms "
          f"(of 5: {', '.join(f'{value:.0f}' for value in firsts)})")

    page = web_page.Page(site)
    try:
        page.open()
        page.wait_for_graphics("the title", snapshots.title_pixels)
        processor_over_10_s(page, "At the title")
        page.keys(" ")
        page.wait_for_graphics("the game-start menu", snapshots.game_pixels)
        processor_over_10_s(page, "At the game-start menu")
        print(f"Console errors: {page.errors()}")
    finally:
        page.close()
        site.close()


def processor_over_10_s(page, where):
    page.driver.execute_cdp_cmd("Performance.enable", {})
    time.sleep(1)
    before = metrics(page)
    wakes_before = page.script("return Quorvel.wakes")
    time.sleep(10)
    after = metrics(page)
    wakes = page.script("return Quorvel.wakes") - wakes_before
    line = ", ".join(f"{name} {after[name] - before[name]:.4f}"
                     for name in ("TaskDuration", "ScriptDuration", "LayoutCount", "RecalcStyleCount"))
    print(f"{where} over 10 s: {line}, wake-ups {wakes}")


if __name__ == "__main__":
    main()
