"""Lighthouse 12.2.3 on both pages of the built site, as a phone (its
default) and as a desktop, in Debian's headless Chromium: the four
category scores, the figures behind performance and the long tasks behind
the blocking time. Lighthouse comes from npm at that exact version, into
build/lighthouse (never committed).
Usage: /usr/bin/python3 bench/web/lighthouse.py build-web/site"""

import json
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "web"))
os.environ["QUORVEL_SITE"] = os.path.abspath(sys.argv[1])
import web_page  # noqa: E402

VERSION = "12.2.3"
ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TOOL = os.path.join(ROOT, "build", "lighthouse")
CATEGORIES = ["performance", "accessibility", "best-practices", "seo"]
FIGURES = ["first-contentful-paint", "largest-contentful-paint", "total-blocking-time", "cumulative-layout-shift",
           "speed-index"]


def lighthouse():
    program = os.path.join(TOOL, "node_modules", ".bin", "lighthouse")
    if not os.path.exists(program):
        subprocess.run(["npm", "install", "--prefix", TOOL, "--no-audit", "--no-fund", "--loglevel=error", "-E",
                        f"lighthouse@{VERSION}"], check=True)
    return program


def run(program, address, desktop):
    with tempfile.TemporaryDirectory(prefix="quorvel-lighthouse-") as folder:
        report = os.path.join(folder, "report.json")
        command = [program, address, "--quiet", "--output=json", f"--output-path={report}",
                   "--chrome-flags=--headless=new --no-sandbox --disable-gpu --disable-dev-shm-usage"]
        if desktop:
            command.append("--preset=desktop")
        subprocess.run(command, check=True, env={**os.environ, "CHROME_PATH": "/usr/bin/chromium"})
        with open(report, encoding="utf-8") as source:
            return json.load(source)


def main():
    program = lighthouse()
    site = web_page.Site()
    try:
        for name in ["index.html", "install.html"]:
            for desktop in (False, True):
                result = run(program, site.address + name, desktop)
                scores = " ".join(f"{category} {round(result['categories'][category]['score'] * 100)}"
                                  for category in CATEGORIES)
                figures = ", ".join(f"{figure} {result['audits'][figure]['displayValue']}" for figure in FIGURES)
                print(f"{name:12} {'desktop' if desktop else 'mobile ':7} {scores}\n    {figures}")
                # What makes up the blocking time: each long task, in the
                # simulated phone's time, and the script it began in.
                tasks = result["audits"]["long-tasks"].get("details", {}).get("items", [])
                if tasks:
                    print("    long tasks: " + ", ".join(
                        f"{task['url'].rsplit('/', 1)[-1]} {task['duration']:.0f} ms at {task['startTime']:.0f}"
                        for task in sorted(tasks, key=lambda task: task["startTime"])))
                failing = [audit["id"] for audit in result["audits"].values()
                           if audit.get("score") is not None and audit["score"] < 0.9
                           and audit.get("scoreDisplayMode") in ("binary", "numeric", "metricSavings")]
                if failing:
                    print(f"    below 0.9: {', '.join(sorted(failing))}")
    finally:
        site.close()


if __name__ == "__main__":
    main()
