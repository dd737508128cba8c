"""The web page's storage and offline play, in headless Chromium: a site
rebuilt after an install, two tabs writing at once, a full storage, a
browser without IndexedDB, and a reload with the server gone."""

import os
import shutil
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from web_page import MARKER, SITE, Page, Site, Snapshots, main, message, wait_until  # noqa: E402

INSTALLED = {"display": ord("y"), "sound": ord("y")}


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def import_names(wasm):
    """{field name: its offset} of the module's one-letter imports."""
    at = 8
    while at < len(wasm):
        section, at = wasm[at], at + 1
        size, at = leb128(wasm, at)
        if section != 2:
            at += size
            continue
        count, at = leb128(wasm, at)
        names = {}
        for _ in range(count):
            length, at = leb128(wasm, at)
            at += length  # the module
            length, at = leb128(wasm, at)
            if length == 1:
                names[wasm[at:at + 1].decode()] = at
            at += length
            kind, at = wasm[at], at + 1
            if kind in (0, 3):  # a function's type, a global's type and mutability
                at = leb128(wasm, at)[1] if kind == 0 else at + 2
            else:  # a table's element type, then limits; a memory's limits
                at += kind == 1
                flags, at = leb128(wasm, at)
                at = leb128(wasm, at)[1]
                if flags & 1:
                    at = leb128(wasm, at)[1]
        return names
    raise AssertionError("no import section")


def rebuilt_site(folder):
    """The site as a new build might give it: the game's first two imports
    exchanged in both the binary and its script, so a binary of the old build
    no longer fits the new script."""
    shutil.copytree(SITE, folder, dirs_exist_ok=True)
    wasm_path = os.path.join(folder, "quorvel.wasm")
    with open(wasm_path, "rb") as source:
        wasm = bytearray(source.read())
    names = import_names(wasm)
    with open(os.path.join(folder, "quorvel.js"), encoding="utf-8") as source:
        script = source.read()
    start = script.index("var asmLibraryArg={")
    end = script.index("}", start)
    imports = script[start:end]
    first, second = [name for name in names if f'"{name}":' in imports][:2]
    wasm[names[first]], wasm[names[second]] = wasm[names[second]], wasm[names[first]]
    imports = imports.replace(f'"{first}":', '"\0":').replace(f'"{second}":', f'"{first}":').replace(
        '"\0":', f'"{second}":')
    script = script[:start] + imports + script[end:]
    with open(wasm_path, "wb") as out:
        out.write(wasm)
    with open(os.path.join(folder, "quorvel.js"), "w", encoding="utf-8") as out:
        out.write(script)


class StorageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.snapshots = Snapshots()

    def setUp(self):
        self.site = Site(tempfile.mkdtemp(prefix="quorvel-site-"))
        shutil.copytree(SITE, self.site.folder, dirs_exist_ok=True)
        self.addCleanup(self.site.close)
        self.page = Page(self.site)
        self.addCleanup(self.page.close)

    def install(self, keys):
        page = self.page
        page.open("install.html")
        page.wait_for_text_screen("the installer's menu", lambda s: s[0].startswith("Quorvel installation facility"))
        page.keys(*keys)

    def start_game(self):
        page = self.page
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        page.keys(" ")
        page.wait_for_graphics("the game-start menu", self.snapshots.game_pixels)
        page.keys("p")
        wait_until("the person's turn", lambda: "What is your move?" in page.screen_text())

    def test_a_rebuilt_site_keeps_the_display_and_sound(self):
        page = self.page
        self.install(["1", "2", "3"])
        wait_until("the settings kept", lambda: page.stored("install block") == INSTALLED)
        rebuilt_site(self.site.folder)
        page.open()
        page.wait_for_text_screen("the text title", lambda s: s == self.snapshots.title_text)
        page.keys(" ")
        page.wait_for_text_screen("the text game-start menu", lambda s: s == self.snapshots.game_text)
        page.keys("p", "h")
        wait_until("the hint's move cue", lambda: page.script("return Quorvel.tones.some(t => t.hertz === 440)"))
        wait_until("the page to say a new version was loaded",
                   lambda: "new version" in page.script("return Quorvel.said.join(' ')"))
        sizes = page.driver.execute_async_script("""
            const done = arguments[0];
            const path = location.pathname;
            const request = indexedDB.open(`quorvel ${path.slice(0, path.lastIndexOf("/") + 1)}`);
            request.onsuccess = () => {
              const all = request.result.transaction("files").objectStore("files").getAll();
              all.onsuccess = () => done(all.result.map(
                (v) => v instanceof Uint8Array ? v.length : JSON.stringify(v).length));
            };""")
        self.assertLessEqual(max(sizes), 1024)
        self.assertEqual(page.errors(), [])

    def test_two_tabs_keep_each_other_s_files(self):
        """The installer open in one tab while the game saves in another,
        then the game open while the installer saves: each write leaves the
        other's file alone."""
        page = self.page
        self.start_game()
        game_tab = page.new_tab()
        self.install([])  # the installer has read QUORVEL.EXE
        installer_tab = page.driver.current_window_handle
        page.to_tab(game_tab)
        page.keys("s")
        saved = wait_until("the saved game", lambda: page.stored("QUORVEL.GAM"))
        page.to_tab(installer_tab)
        page.keys("1", "2", "3")
        page.wait_for_text_screen("the changes saved", lambda s: any("Changes saved" in line for line in s))
        self.assertEqual(page.stored("QUORVEL.GAM"), saved)
        page.to_tab(game_tab)
        page.keys("d", "3", "s")  # level 3 makes a save of its own
        wait_until("the fresh game's save", lambda: page.stored("QUORVEL.GAM") != saved)
        self.assertEqual(page.stored("install block"), INSTALLED)

    def set_quota(self, size):
        self.page.driver.execute_cdp_cmd("Storage.overrideQuotaForOrigin",
                                         {"origin": self.site.address.rstrip("/"), "quotaSize": size})

    def test_a_full_storage_fails_the_write_and_the_programs_go_on(self):
        page = self.page
        page.open("install.html")  # the origin has a page before its quota is set
        self.set_quota(100)
        self.start_game()
        page.keys("s")
        wait_until("the page to say the save was not kept", lambda: "could not be kept" in page.said())
        self.assertIsNone(page.stored("QUORVEL.GAM"))
        page.keys("d")
        page.wait_for_graphics_text("the level question", lambda s: "What is your move?" not in message(s))
        self.install(["1", "3"])
        page.wait_for_text_screen("the installer's failure", lambda s: any(
            "The changes could not be saved: QUORVEL.EXE is as it was" in line for line in s))
        wait_until("the installer's end", lambda: page.script("return Quorvel.exitCode") == 1)
        self.assertIn("could not be kept", page.script("return Quorvel.said.join(' ')"))
        self.assertIsNone(page.stored("install block"))

    def test_without_indexeddb_the_game_plays_and_says_so_once(self):
        page = self.page
        page.on_every_document("""
            Object.defineProperty(window, "indexedDB", { get() { throw new Error("denied"); } });""")
        self.start_game()
        self.assertEqual(page.script("return Quorvel.said.filter((t) => t.includes('keeps nothing')).length"), 1)
        page.keys("s", "d")
        page.wait_for_graphics_text("the level question", lambda s: "What is your move?" not in message(s))
        page.keys("2")
        wait_until("the person's turn again", lambda: "What is your move?" in page.screen_text())

    def test_the_first_versions_folder_is_taken_over_once(self):
        """The page's first versions kept a whole copy of the folder, the
        game's binary too, in one database "/quorvel"."""
        page = self.page
        page.open("icon.svg")  # a page of the site that keeps nothing
        record = [2, 2, 4, 0x80 | 44, 45, 54, 0x80 | 55, 43] + [0] * 59
        binary = list(MARKER + b"yy") + [0]
        page.driver.execute_async_script("""
            const [record, binary, done] = arguments;
            const request = indexedDB.open("/quorvel", 21);
            request.onupgradeneeded = () => request.result.createObjectStore("FILE_DATA");
            request.onsuccess = () => {
              const transaction = request.result.transaction("FILE_DATA", "readwrite");
              const store = transaction.objectStore("FILE_DATA");
              store.put({ contents: new Uint8Array(record), mode: 33206 }, "/quorvel/QUORVEL.GAM");
              store.put({ contents: new Uint8Array(binary), mode: 33206 }, "/quorvel/QUORVEL.EXE");
              transaction.oncomplete = () => { request.result.close(); done(); };
            };""", record, binary)
        page.open()
        page.wait_for_text_screen("the text title", lambda s: s == self.snapshots.title_text)
        self.assertEqual(page.stored("QUORVEL.GAM"), record)
        self.assertEqual(page.stored("install block"), INSTALLED)

    def test_after_one_visit_the_game_starts_without_the_server(self):
        page = self.page
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        wait_until("the site cached", lambda: page.script("""return caches.open("quorvel-site").then(
            (cache) => Promise.all(["index.html", "quorvel.js", "quorvel.wasm", "page.js"].map(
                (name) => cache.match(name)))).then((found) => found.every(Boolean))"""))
        self.site.close()
        page.open()
        page.wait_for_graphics("the title screen offline", self.snapshots.title_pixels)
        page.keys(" ")
        page.wait_for_graphics("the game-start menu offline", self.snapshots.game_pixels)


if __name__ == "__main__":
    main()
