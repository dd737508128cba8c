"""Playing the web page in Debian's headless Chromium, driven by Selenium:
the built site served on 127.0.0.1, browser sessions started once and
handed from test to test with the site's storage cleared, the canvas read
back as the emulated PC's screen (pixels for the graphics display,
characters for both), the reference screens (tests/golden) the page must
equal, and main(), which runs a test module's cases side by side.

Environment: QUORVEL_SITE (the built site folder), QUORVEL_SOURCE (the source tree, for the
font tables the canvas is read back with), QUORVEL_WEB_SESSIONS (how many
browsers run cases at once, 2 unless set)."""

import atexit
import base64
import concurrent.futures
import functools
import http.server
import io
import operator
import os
import re
import shutil
import sys
import tempfile
import threading
import time
import traceback
import unittest

from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

# Polling as the end-to-end tests do.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from quorvel_play import MARKER, MESSAGE_COLUMNS, MESSAGE_ROW, Snapshots, wait_until  # noqa: E402

SITE = os.environ.get("QUORVEL_SITE", "")
SOURCE = os.environ.get("QUORVEL_SOURCE", os.path.join(os.path.dirname(__file__), "..", ".."))

CGA_WIDTH, CGA_HEIGHT = 640, 200
COLUMNS, ROWS = 80, 25
TEXT_HEIGHT = 400  # 25 rows of 8 x 16 cells
LIT_TEXT = 0xAA    # the text display's light grey

# Grey values to the characters a screen is compared in: lit or not.
_LIT_GRAPHICS = bytes(ord("#") if value > 127 else ord(".") for value in range(256))
_LIT_TEXT_BITS = bytes(ord("1") if value > LIT_TEXT // 2 else ord("0") for value in range(256))
_AS_BITS = str.maketrans("#.", "10")


# --- fonts and the headless snapshots ---------------------------------------

def _hex_rows(path, name):
    with open(path, encoding="utf-8") as source:
        text = source.read()
    body = text[text.index(name):]
    body = body[body.index("{") + 1:body.index("};")]
    return [[int(value, 16) for value in re.findall(r"0x[0-9A-Fa-f]{2}", line)]
            for line in re.findall(r"\{([^{}]*)\}", body)]


@functools.lru_cache(maxsize=None)
def cp437():
    with open(os.path.join(SOURCE, "src/platform/emulated/cp437.cpp"), encoding="utf-8") as source:
        text = source.read()
    body = text[text.index("CP437_TO_UNICODE"):]
    body = re.sub(r"//[^\n]*", "", body[body.index("{") + 1:body.index("};")])
    return [chr(int(value, 16)) for value in re.findall(r"0x[0-9A-Fa-f]+", body)]


@functools.lru_cache(maxsize=None)
def graphics_glyphs():
    """{8 pixel lines: character} of the BIOS's mode 6 font."""
    rows = _hex_rows(os.path.join(SOURCE, "src/platform/emulated/font8x8.cpp"), "FONT_8X8")
    return {tuple(rows[index]): chr(32 + index) for index in range(len(rows))}


@functools.lru_cache(maxsize=None)
def text_glyphs():
    """{16 pixel lines: character} of the page's text display font; a blank
    cell is a space."""
    rows = _hex_rows(os.path.join(SOURCE, "src/platform/browser/text_font.cpp"), "TEXT_FONT")
    # The console font draws the double box lines as single ones: a shared
    # glyph reads as the single-line character, which is what the game uses.
    single_lines = [0xB3, 0xB4, 0xBF, 0xC0, 0xC1, 0xC2, 0xC3, 0xC4, 0xC5, 0xD9, 0xDA]
    table = {}
    for code in single_lines + [code for code in range(256) if code not in single_lines]:
        table.setdefault(tuple(rows[code]), cp437()[code])
    table[tuple([0] * 16)] = " "
    return table


@functools.lru_cache(maxsize=None)
def text_glyphs_under_cursor():
    """{the top 14 pixel lines: character}: the cursor covers the last two
    lines of its cell."""
    table = {}
    for glyph, character in text_glyphs().items():
        table.setdefault(glyph[:14], character)
    table[tuple([0] * 14)] = " "
    return table


# --- the site and the browser -------------------------------------------------

class _Files(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *arguments):
        pass


class Site:
    """The built site (or another folder) served as static files, as play.sh
    serves it. The folder can be changed while it is served, as a site is
    rebuilt in place."""

    def __init__(self, folder=None):
        self.folder = folder or SITE
        site = self

        class Files(_Files):
            def __init__(self, *arguments, **options):
                super().__init__(*arguments, directory=site.folder, **options)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Files)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()
        self.address = f"http://127.0.0.1:{self.server.server_port}/"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def _start_browser(phone):
    """A headless Chromium with a profile of its own. The window is larger
    than the page's screen at 640 x 480, so an element's screenshot is never
    cut."""
    options = webdriver.ChromeOptions()
    options.binary_location = "/usr/bin/chromium"
    profile = tempfile.mkdtemp(prefix="quorvel-chromium-")
    for argument in ["--headless=new", "--no-sandbox", "--disable-gpu", "--window-size=1000,800",
                     "--force-device-scale-factor=1", "--autoplay-policy=no-user-gesture-required",
                     "--disable-dev-shm-usage", f"--user-data-dir={profile}"]:
        options.add_argument(argument)
    if phone:
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": phone[0], "height": phone[1], "pixelRatio": 2.0, "touch": True}})
    options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
    try:
        driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
    except BaseException:
        shutil.rmtree(profile, ignore_errors=True)
        raise
    driver.quorvel_profile = profile
    return driver


def _end_browser(driver):
    """The browser ended and its profile removed, so that runs leave no
    profiles behind in the temporary folder."""
    try:
        driver.quit()
    except WebDriverException:
        pass
    shutil.rmtree(driver.quorvel_profile, ignore_errors=True)


class _Browsers:
    """The browsers of this run, kept between tests: starting Chromium takes
    seconds, clearing a site's storage does not. One is lent to one page at
    a time; those started for a phone's screen are kept apart by its size."""

    def __init__(self):
        self.lock = threading.Lock()
        self.idle = {}
        self.every = []
        atexit.register(self.quit_all)

    def lend(self, phone):
        with self.lock:
            if self.idle.get(phone):
                return self.idle[phone].pop()
        driver = _start_browser(phone)
        with self.lock:
            self.every.append(driver)
        return driver

    def give_back(self, driver, phone):
        with self.lock:
            self.idle.setdefault(phone, []).append(driver)

    def drop(self, driver):
        with self.lock:
            if driver in self.every:
                self.every.remove(driver)
        _end_browser(driver)

    def quit_all(self):
        with self.lock:
            every, self.every, self.idle = self.every, [], {}
        for driver in every:
            _end_browser(driver)


_browsers = _Browsers()


class Page:
    """A browser lent to one test, the console log kept. Its storage for the
    site is empty at the start, as in a fresh profile; close() gives it back
    for the next test."""

    def __init__(self, site, phone=None, fresh=False):
        """phone: (width, height) in CSS pixels for a phone's touch screen,
        in Chromium's mobile emulation. fresh: a browser started for this
        page alone and ended with it, for what a first visit costs."""
        self.site = site
        self.phone = phone
        self.fresh = fresh
        self.driver = _start_browser(phone) if fresh else _browsers.lend(phone)
        self.console = []
        self.document_scripts = []

    def close(self):
        """Back to one blank tab with nothing of the site kept (its storage,
        service worker, caches and quota, and the browser's HTTP cache, since
        another test's site may come on the same port), and the browser back
        for the next test; a browser that cannot be cleaned is ended."""
        driver = self.driver
        if self.fresh:
            _end_browser(driver)
            return
        try:
            for handle in driver.window_handles[1:]:
                driver.switch_to.window(handle)
                driver.close()
            driver.switch_to.window(driver.window_handles[0])
            for identifier in self.document_scripts:
                driver.execute_cdp_cmd("Page.removeScriptToEvaluateOnNewDocument", {"identifier": identifier})
            driver.get("about:blank")
            origin = self.site.address.rstrip("/")
            driver.execute_cdp_cmd("Storage.clearDataForOrigin", {"origin": origin, "storageTypes": "all"})
            driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin", {"origin": origin})
            driver.execute_cdp_cmd("Network.clearBrowserCache", {})
            driver.get_log("browser")
        except WebDriverException:
            _browsers.drop(driver)
            return
        _browsers.give_back(driver, self.phone)

    def on_every_document(self, source):
        """A script run first in every document this page opens, until the
        page is closed."""
        found = self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": source})
        self.document_scripts.append(found["identifier"])

    def open(self, name="index.html"):
        self.driver.get(self.site.address + name)

    def script(self, code, *arguments):
        return self.driver.execute_script(code, *arguments)

    def new_tab(self):
        """Another tab of the same browser (the same storage); it becomes
        the current one. Returns the handle of the tab that was current."""
        before = self.driver.current_window_handle
        self.driver.switch_to.new_window("tab")
        return before

    def to_tab(self, handle):
        self.driver.switch_to.window(handle)

    def stored(self, key):
        """An entry of the page's IndexedDB: a file's bytes, the install
        block's {display, sound}, or None."""
        return self.script("""return Quorvel.readStored(arguments[0]).then(
            (v) => v instanceof Uint8Array ? Array.from(v) : (v === undefined ? null : v))""", key)

    def said(self):
        """The page's own message under the screen."""
        return self.script("return document.getElementById('message').textContent")

    def screen_text(self):
        """What the page gives screen readers of the screen."""
        return self.script("return document.getElementById('screen-text').textContent")

    def keys(self, *keys):
        """Keys typed on the page, one at a time, as a person would."""
        body = self.driver.find_element(By.TAG_NAME, "body")
        for key in keys:
            body.send_keys(key)
            time.sleep(0.05)

    def rectangle(self, selector):
        """An element's place on the page in CSS pixels: left, top, width, height."""
        return self.script("const r = document.querySelector(arguments[0]).getBoundingClientRect();"
                           "return [r.left, r.top, r.width, r.height]", selector)

    def tap(self, x, y):
        """A finger's tap at a point of the page, as a touch screen reports it."""
        for kind, points in (("touchStart", [{"x": x, "y": y}]), ("touchEnd", [])):
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})
        time.sleep(0.1)

    def tap_cell(self, column, row):
        """A tap on the middle of a text cell of the picture (1-based)."""
        left, top, width, height = self.rectangle("#screen")
        self.tap(left + (column - 0.5) * width / COLUMNS, top + (row - 0.5) * height / ROWS)

    def tap_element(self, selector):
        left, top, width, height = self.rectangle(selector)
        self.tap(left + width / 2, top + height / 2)

    def errors(self):
        """Console messages of level SEVERE since the page was opened."""
        self.console += self.driver.get_log("browser")
        return [entry["message"] for entry in self.console if entry["level"] == "SEVERE"]

    # --- the canvas read back ---

    def picture(self):
        """The canvas as the page shows it, a greyscale image."""
        canvas = self.driver.find_element(By.ID, "screen")
        return Image.open(io.BytesIO(canvas.screenshot_as_png)).convert("L")

    def sample(self, height):
        """Where the canvas is a whole multiple of the PC's picture across
        and no lower than it, the canvas sampled back to 640 x height at each pixel's centre, as
        rows of grey values. Where the page fills the rest of the way after a
        whole step by linear filtering, a pixel's centre is still more than
        half its own value."""
        whole = self.script("const c = document.getElementById('screen');"
                            "return c.width % 640 === 0 && c.height >= arguments[0]", height)
        if not whole:
            # At a fraction of the picture (the page scales to any size) the
            # filtered edges cannot be read back exactly: the PC's own pixels
            # behind the canvas are read instead.
            # One byte a pixel, as base64: a list of numbers this long takes
            # the browser's driver seconds to hand over.
            encoded = self.script("const d = Quorvel.image.data; let bytes = '';"
                                  "for (let i = 0; i < 640 * arguments[0]; i++) bytes += String.fromCharCode(d[i * 4]);"
                                  "return btoa(bytes);", height)
            values = base64.b64decode(encoded)
            return [values[y * CGA_WIDTH:(y + 1) * CGA_WIDTH] for y in range(height)]
        picture = self.picture()
        width, shown = picture.size
        pixels = picture.tobytes()
        # Each row picked at its pixels' centres in one call: the page is
        # read many times a second while a test waits for a screen.
        pick = operator.itemgetter(*[int((x + 0.5) * width / CGA_WIDTH) for x in range(CGA_WIDTH)])
        return [pick(pixels[int((y + 0.5) * shown / height) * width:][:width]) for y in range(height)]

    def cga_screen(self):
        """The graphics display as the snapshot tool writes it: 200 lines of
        640 '#' (lit) and '.'."""
        return [bytes(row).translate(_LIT_GRAPHICS).decode() for row in self.sample(CGA_HEIGHT)]

    def graphics_text(self):
        """The graphics display read back as characters, as the BIOS reads a
        cell: a glyph of its font, or '▒' for any other drawing."""
        bits = [line.translate(_AS_BITS) for line in self.cga_screen()]
        glyphs = graphics_glyphs()
        lines = []
        for row in range(ROWS):
            line = ""
            for column in range(COLUMNS):
                cell = tuple(int(bits[row * 8 + y][column * 8:column * 8 + 8], 2) for y in range(8))
                line += glyphs.get(cell, "▒")
            lines.append(line)
        return lines

    def text_screen(self):
        """The text display read back as characters through the page's font,
        the cursor's cell as the character under it; a cell that is no glyph
        reads '?'."""
        bits = [bytes(row).translate(_LIT_TEXT_BITS).decode() for row in self.sample(TEXT_HEIGHT)]
        glyphs = text_glyphs()
        lines = []
        for row in range(ROWS):
            line = ""
            for column in range(COLUMNS):
                cell = [int(bits[row * 16 + y][column * 8:column * 8 + 8], 2) for y in range(16)]
                character = glyphs.get(tuple(cell))
                if character is None and cell[14:] == [0xFF, 0xFF]:
                    character = text_glyphs_under_cursor().get(tuple(cell[:14]))
                line += character or "?"
            lines.append(line)
        return lines

    def canvas_size(self):
        """The size of the PC's picture behind the canvas (640 x 200 in the
        graphics display, 640 x 400 in text); None until the page's script
        has defined Quorvel, so a wait takes that for no picture yet (a fresh
        machine once read it too early) and a script that never runs still
        ends in the wait's own failure."""
        return self.script("return typeof Quorvel === 'object' && Quorvel.image"
                           " && [Quorvel.image.width, Quorvel.image.height] || null")

    def wait_for_screen(self, what, height, read, check, timeout, describe):
        """Waits until check(lines) holds for read() of a canvas of the given
        height; returns those lines, or fails saying describe(the last read)."""
        last = []

        def seen():
            if self.canvas_size() != [CGA_WIDTH, height]:
                return False
            last[:] = read()
            return check(last)
        try:
            wait_until(what, seen, timeout)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; {describe(last)}") from None
        return list(last)

    def wait_for_graphics(self, what, expected, timeout=60.0):
        """Waits until the graphics display is expected, pixel for pixel. The
        title's animation shows its whole picture for a moment of each turn
        of the name, which a loaded machine's slower reads can miss a few
        times over."""
        def differing(last):
            lines = [y for y in range(min(len(last), len(expected))) if last[y] != expected[y]]
            return f"lines differing: {lines[:20]}"
        self.wait_for_screen(what, CGA_HEIGHT, self.cga_screen, lambda lines: lines == expected, timeout,
                             differing)

    def wait_for_text_screen(self, what, check, timeout=20.0):
        """Waits until check(lines) holds for the text display's characters."""
        return self.wait_for_screen(what, TEXT_HEIGHT, self.text_screen, check, timeout, shown)

    def wait_for_graphics_text(self, what, check, timeout=30.0):
        return self.wait_for_screen(what, CGA_HEIGHT, self.graphics_text, check, timeout, shown)


def shown(lines):
    return "the screen:\n" + "\n".join(lines)


def scores(lines):
    """(person, computer) from the panel's two score lines, or None."""
    person = re.search(r"Person\s*:\s*(\d+)", lines[6])
    computer = re.search(r"Level \d\s*:\s*(\d+)", lines[7])
    if not person or not computer:
        return None
    return int(person.group(1)), int(computer.group(1))


def message(lines):
    """The panel's message line."""
    return lines[MESSAGE_ROW][MESSAGE_COLUMNS]


# --- running the cases side by side --------------------------------------------

class _Result(unittest.TestResult):
    """A result that several cases report to at once, each case's line
    written whole when it ends."""

    def __init__(self):
        super().__init__()
        self.lock = threading.RLock()
        self.started = {}
        self.outcome = {}

    def addSuccess(self, test):
        with self.lock:
            super().addSuccess(test)

    def addSkip(self, test, reason):
        with self.lock:
            super().addSkip(test, reason)
            self.outcome[test] = f"skipped {reason!r}"

    def addFailure(self, test, failure):
        with self.lock:
            super().addFailure(test, failure)
            self.outcome[test] = "FAIL"

    def addError(self, test, error):
        with self.lock:
            super().addError(test, error)
            self.outcome[test] = "ERROR"

    def addSubTest(self, test, subtest, failure):
        with self.lock:
            super().addSubTest(test, subtest, failure)
            if failure is not None:
                self.outcome[test] = "FAIL"

    def startTest(self, test):
        with self.lock:
            super().startTest(test)
            self.started[test] = time.monotonic()

    def stopTest(self, test):
        with self.lock:
            super().stopTest(test)
            taken = time.monotonic() - self.started.pop(test)
            print(f"{test.id()} ... {self.outcome.get(test, 'ok')} ({taken:.1f} s)", file=sys.stderr, flush=True)


def _cases(suite):
    for item in suite:
        if isinstance(item, unittest.TestSuite):
            yield from _cases(item)
        else:
            yield item


def main():
    """Runs the calling module's tests, as unittest.main would, on as many
    browsers at once as QUORVEL_WEB_SESSIONS says (2 unless set): most of a
    case's time is the page's own pauses, which cases can share. Each class's
    setUpClass and tearDownClass run once, around all the cases."""
    sessions = max(1, int(os.environ.get("QUORVEL_WEB_SESSIONS", "2")))
    module = sys.modules["__main__"]
    cases = list(_cases(unittest.defaultTestLoader.loadTestsFromModule(module)))
    classes = list(dict.fromkeys(type(case) for case in cases))
    result = _Result()
    began = time.monotonic()
    ready = []
    try:
        for test_class in classes:
            test_class.setUpClass()
            ready.append(test_class)
        with concurrent.futures.ThreadPoolExecutor(sessions) as pool:
            list(pool.map(lambda case: case(result), cases))
    except Exception:
        traceback.print_exc()
        result.errors.append((module, traceback.format_exc()))
    finally:
        for test_class in reversed(ready):
            test_class.tearDownClass()
            test_class.doClassCleanups()
        _browsers.quit_all()
    for kind, found in (("FAIL", result.failures), ("ERROR", result.errors)):
        for test, text in found:
            print(f"{'=' * 70}\n{kind}: {test}\n{'-' * 70}\n{text}", file=sys.stderr)
    verdict = ("OK" if result.wasSuccessful()
               else f"FAILED ({len(result.failures)} failures, {len(result.errors)} errors)")
    print(f"Ran {result.testsRun} tests in {time.monotonic() - began:.1f} s on {sessions} browsers: {verdict}",
          file=sys.stderr)
    sys.exit(0 if result.wasSuccessful() else 1)


__all__ = ["MARKER", "Keys", "Page", "Site", "Snapshots", "main", "message", "scores", "wait_until"]
