"""The downloads scripts/release.sh made (in QUORVEL_RELEASE): every file
there, each as its machine's player gets it. Run with the name of one class:
Files (the names, the archives' contents, the checksums), DosZip (the zip's
programs in DOSBox) or WebTarball (the site unpacked and served, in
Chromium)."""

import glob
import hashlib
import os
import re
import shutil
import subprocess
import sys
import tarfile
import tempfile
import unittest
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
RELEASE = os.environ.get("QUORVEL_RELEASE", "")
VERSION = os.environ.get("QUORVEL_VERSION", "")
QUORVEL_GAM = os.environ.get("QUORVEL_GAM", "")
DOS_FILES = ["QUORVEL.EXE", "INSTALL.EXE", "QGAM.EXE", "README.TXT", "LICENSE.TXT"]


def download(pattern):
    found = glob.glob(os.path.join(RELEASE, pattern.format(version=VERSION)))
    if len(found) != 1:
        raise AssertionError(f"{pattern.format(version=VERSION)} in {RELEASE}: {found}")
    return found[0]


def unzipped(test):
    folder = tempfile.mkdtemp(prefix="quorvel-release-dos-")
    test.addCleanup(shutil.rmtree, folder, True)
    with zipfile.ZipFile(download("quorvel-{version}-dos.zip")) as archive:
        archive.extractall(folder)
    return folder


class Files(unittest.TestCase):
    def test_every_download_is_there_and_summed(self):
        names = sorted(os.listdir(RELEASE))
        self.assertEqual(names, sorted([
            f"quorvel-{VERSION}-dos.zip", f"quorvel-{VERSION}-web.tar.gz", f"quorvel-{VERSION}.tar.gz",
            f"quorvel-{VERSION}-screenshot.png", os.path.basename(download("quorvel_{version}_*.deb")),
            "SHA256SUMS"]))
        with open(os.path.join(RELEASE, "SHA256SUMS")) as sums:
            listed = dict(reversed(line.split()) for line in sums)
        self.assertEqual(sorted(listed), [name for name in names if name != "SHA256SUMS"])
        for name, digest in listed.items():
            with open(os.path.join(RELEASE, name), "rb") as file:
                self.assertEqual(hashlib.sha256(file.read()).hexdigest(), digest, name)

    def test_the_dos_zip_holds_the_programs_and_texts_for_dos(self):
        with zipfile.ZipFile(download("quorvel-{version}-dos.zip")) as archive:
            self.assertEqual(sorted(archive.namelist()), sorted(DOS_FILES))
            for name in DOS_FILES:
                self.assertRegex(name, r"^[A-Z0-9_]{1,8}\.[A-Z0-9]{1,3}$")
            for name in ("README.TXT", "LICENSE.TXT"):
                text = archive.read(name)
                self.assertTrue(text.endswith(b"\r\n"), name)
                self.assertEqual(text.count(b"\n"), text.count(b"\r\n"), f"{name}: a line ends without CR")
                self.assertTrue(text.isascii(), name)
            readme = archive.read("README.TXT").decode("ascii")
            self.assertIn(f"Quorvel {VERSION}", readme)
            for name in DOS_FILES:
                self.assertIn(name, readme)
            self.assertIn("MIT License", archive.read("LICENSE.TXT").decode("ascii"))

    def test_the_package_is_this_version(self):
        package = download("quorvel_{version}_*.deb")
        fields = subprocess.run(["dpkg-deb", "-f", package, "Package", "Version", "Section"],
                                capture_output=True, text=True, check=True).stdout
        self.assertEqual(fields, f"Package: quorvel\nVersion: {VERSION}\nSection: games\n")

    def test_the_web_tarball_is_the_site_in_a_folder_of_its_own(self):
        with tarfile.open(download("quorvel-{version}-web.tar.gz")) as archive:
            names = archive.getnames()
            top = f"quorvel-{VERSION}-web"
            self.assertTrue(all(name == top or name.startswith(top + "/") for name in names), names)
            for name in ("index.html", "install.html", "quorvel.wasm", "install.wasm", "NOTICE"):
                self.assertIn(f"{top}/{name}", names)
            self.assertTrue(all(member.uid == 0 and member.gid == 0 for member in archive.getmembers()))

    def test_the_source_tarball_builds_this_version(self):
        with tarfile.open(download("quorvel-{version}.tar.gz")) as archive:
            top = f"quorvel-{VERSION}"
            names = archive.getnames()
            for name in ("CMakeLists.txt", "NEWS.md", "LICENSE", "scripts/release.sh", "src", "tests"):
                self.assertIn(f"{top}/{name}", names)
            self.assertFalse([name for name in names if re.match(rf"{top}/(build|release)", name)])
            project = archive.extractfile(f"{top}/CMakeLists.txt").read().decode()
            self.assertIn(f"project(Quorvel VERSION {VERSION} ", project)
            news = archive.extractfile(f"{top}/NEWS.md").read().decode()
            self.assertRegex(news, rf"\n## {re.escape(VERSION)} \(\d{{4}}-\d\d-\d\d\)\n")

    def test_the_screenshot_is_a_picture_at_a_monitors_shape(self):
        with open(download("quorvel-{version}-screenshot.png"), "rb") as picture:
            header = picture.read(24)
        self.assertEqual(header[:8], b"\x89PNG\r\n\x1a\n")
        self.assertEqual((int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big")), (640, 480))


class DosZip(unittest.TestCase):
    """The zip's programs as a DOS player runs them: the installer switches
    the zip's game to text and back, QGAM prints a saved game as quorvel-gam
    does, and the game shows the game-start menu."""

    def test_the_installer_and_the_converter_run(self):
        import dosbox
        folder = unzipped(self)
        with open(os.path.join(folder, "QUORVEL.EXE"), "rb") as game:
            shipped = game.read()
        with open(os.path.join(folder, "KEYS.TXT"), "wb") as keys:
            keys.write(b"13")
        saved = os.path.join(folder, "QUORVEL.GAM")
        subprocess.run([QUORVEL_GAM, "--make", saved, "level", "3", "f5", "d6", "c3", "d3", "c4", "f4"], check=True)
        dosbox.run(folder, ["INSTALL.EXE < KEYS.TXT > INSTALL.OUT", "QGAM.EXE > QGAM.OUT"])
        self.assertEqual(dosbox.install_bytes(os.path.join(folder, "QUORVEL.EXE")), "yn")
        with open(os.path.join(folder, "QUORVEL.EXE"), "rb") as game:
            changed = game.read()
        self.assertEqual(len(changed), len(shipped))
        with open(os.path.join(folder, "QGAM.OUT"), "rb") as printed:
            transcript = printed.read().decode("ascii")
        expected = subprocess.run([QUORVEL_GAM, saved], capture_output=True, text=True, check=True).stdout
        self.assertEqual(transcript, expected.replace("\n", "\r\n"))

    def test_the_game_shows_its_game_start_menu(self):
        import dosbox
        from dos_window_test import fonts, in_bios_font
        from quorvel_play import Snapshots, wait_until
        folder = unzipped(self)
        expected = in_bios_font(Snapshots().game_pixels, *fonts(tempfile.mkdtemp(dir=folder)))
        for name in os.listdir(folder):
            if name not in ("QUORVEL.EXE",) and os.path.isfile(os.path.join(folder, name)):
                os.unlink(os.path.join(folder, name))
        x, process, window = dosbox.run_in_window(folder, ["QUORVEL.EXE"], "fixed 20000", self.addCleanup)

        def screen():
            return dosbox.mode6_screen(x, window)
        wait_until("the title", lambda: (s := screen()) and any("#" in line for line in s), timeout=30)
        # The title reads the keyboard once per turn of its name; a key sent
        # while the window takes focus may be lost, so it is sent again.
        for attempt in range(3):
            x.focus(window)
            x.keys("space")
            try:
                wait_until("the game-start menu", lambda: screen() == expected, timeout=15, step=0.3)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        x.keys("q")
        wait_until("DOSBox to end", lambda: process.poll() is not None, timeout=30)


class WebTarball(unittest.TestCase):
    def test_the_unpacked_site_served_as_static_files_reaches_the_title(self):
        from web_page import Page, Site
        from quorvel_play import Snapshots
        folder = tempfile.mkdtemp(prefix="quorvel-release-web-")
        self.addCleanup(shutil.rmtree, folder, True)
        with tarfile.open(download("quorvel-{version}-web.tar.gz")) as archive:
            archive.extractall(folder)
        site = Site(os.path.join(folder, f"quorvel-{VERSION}-web"))
        self.addCleanup(site.close)
        page = Page(site)
        self.addCleanup(page.close)
        page.open()
        page.wait_for_graphics("the title screen", Snapshots().title_pixels)
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    for folder in ("dos", "web", "e2e"):
        sys.path.insert(0, os.path.join(HERE, "..", folder))
    unittest.main()
