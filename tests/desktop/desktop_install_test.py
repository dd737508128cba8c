"""The game installed into a scratch prefix, as a player's system gets it:
the files and their validators, the manual page, the launcher keeping each
player's game folder (first run, a newer game carrying the install bytes
over, the saved game in the folder, a terminal opened for a text game
started from a menu) and quorvel-gam on a game the game saved."""

import os
import shutil
import subprocess
import tempfile
import unittest

from quorvel_play import MARKER, Terminal, install_bytes, wait_until

BUILD = os.environ["QUORVEL_BUILD_DIR"]
FILES = ["bin/quorvel", "bin/quorvel-gam", "libexec/quorvel/QUORVEL.EXE", "libexec/quorvel/install",
         "share/applications/org.quorvel.Quorvel.desktop",
         "share/icons/hicolor/48x48/apps/quorvel.png",
         "share/icons/hicolor/scalable/apps/quorvel.svg",
         "share/metainfo/org.quorvel.Quorvel.metainfo.xml", "share/man/man6/quorvel.6"]


def setUpModule():
    global PREFIX, ROOT
    ROOT = tempfile.mkdtemp(prefix="quorvel-install-")
    PREFIX = os.path.join(ROOT, "prefix")
    subprocess.run(["cmake", "--install", BUILD, "--prefix", PREFIX], check=True,
                   stdout=subprocess.DEVNULL)


def tearDownModule():
    shutil.rmtree(ROOT, True)


def run(*arguments, **options):
    return subprocess.run(arguments, capture_output=True, text=True, **options)


class InstalledFiles(unittest.TestCase):
    def test_every_file_is_there_and_the_programs_are_stripped(self):
        for name in FILES:
            self.assertTrue(os.path.isfile(os.path.join(PREFIX, name)), name)
        for name in FILES[:4]:
            path = os.path.join(PREFIX, name)
            self.assertTrue(os.access(path, os.X_OK), name)
            if name != "bin/quorvel":
                self.assertNotIn(".debug_info", run("readelf", "-S", path).stdout, name)

    def test_desktop_entry_metainfo_and_manual_page_pass_their_checkers(self):
        entry = run("desktop-file-validate",
                    os.path.join(PREFIX, "share/applications/org.quorvel.Quorvel.desktop"))
        self.assertEqual((entry.returncode, entry.stdout + entry.stderr), (0, ""))
        metainfo = run("appstreamcli", "validate", "--no-net",
                       os.path.join(PREFIX, "share/metainfo/org.quorvel.Quorvel.metainfo.xml"))
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        page = run("man", "--warnings", "-l", os.path.join(PREFIX, "share/man/man6/quorvel.6"),
                   env=dict(os.environ, MANPAGER="cat", MANWIDTH="80", LC_ALL="C.UTF-8"))
        self.assertEqual((page.returncode, page.stderr), (0, ""))
        for heading in ("NAME", "KEYS", "THE INSTALLER", "QUORVEL-GAM", "FILES"):
            self.assertIn("\n" + heading + "\n", page.stdout)
        self.assertIn("~/.local/share/quorvel", page.stdout)


class Launcher(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quorvel-home-", dir=ROOT)
        self.folder = os.path.join(self.home, ".local/share/quorvel")
        self.env = dict(os.environ, HOME=self.home, LC_ALL="C.UTF-8")
        for name in ("XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QUORVEL_TERMINAL_OPENED"):
            self.env.pop(name, None)

    def launch(self, *arguments, keys="", env=None):
        return subprocess.run([os.path.join(PREFIX, "bin/quorvel"), *arguments], input=keys,
                              capture_output=True, text=True, env=env or self.env, timeout=60)

    def replace_installed_game(self, extra):
        """A newer game: the installed one with bytes of its own."""
        path = os.path.join(PREFIX, "libexec/quorvel/QUORVEL.EXE")
        with open(path, "ab") as game:
            game.write(extra)

    def test_the_folder_is_made_and_a_newer_game_keeps_the_install_bytes(self):
        # The installer run through the launcher, left at once with 4.
        self.assertEqual(self.launch("install", keys="4").returncode, 0)
        mine = os.path.join(self.folder, "QUORVEL.EXE")
        self.assertEqual(install_bytes(mine), "nn")
        self.assertTrue(os.access(os.path.join(self.folder, "install"), os.X_OK))

        # The player's settings: the text display and sound.
        self.assertEqual(self.launch("install", keys="123").returncode, 0)
        self.assertEqual(install_bytes(mine), "yy")
        before = os.stat(mine)
        self.assertEqual(self.launch("install", keys="4").returncode, 0)
        self.assertEqual(os.stat(mine).st_ino, before.st_ino, "an up-to-date copy was copied again")

        original = os.path.join(PREFIX, "libexec/quorvel/QUORVEL.EXE")
        with open(original, "rb") as game:
            shipped = game.read()
        try:
            self.replace_installed_game(b"\0a newer game")
            self.assertEqual(self.launch("install", keys="4").returncode, 0)
            with open(mine, "rb") as game:
                renewed = game.read()
            self.assertTrue(renewed.endswith(b"\0a newer game"))
            self.assertEqual(install_bytes(mine), "yy")
            at = renewed.find(MARKER) + len(MARKER)
            self.assertEqual(renewed[:at] + b"nn" + renewed[at + 2:], shipped + b"\0a newer game")
        finally:
            with open(original, "wb") as game:
                game.write(shipped)

    def test_the_game_runs_in_its_folder_and_saves_there(self):
        self.assertEqual(self.launch("install", keys="13").returncode, 0)  # the text display
        elsewhere = tempfile.mkdtemp(dir=ROOT)
        terminal = Terminal(elsewhere, environment={"HOME": self.home, "XDG_DATA_HOME": None},
                            program=os.path.join(PREFIX, "bin/quorvel"))
        self.addCleanup(terminal.close)
        terminal.wait_for_text("Press any key to start game")
        terminal.keys("Space")
        terminal.wait_for_text("Q - Quit program")
        terminal.keys("p")
        terminal.wait_for_text("What is your move?")
        terminal.keys("s")
        saved = os.path.join(self.folder, "QUORVEL.GAM")
        wait_until("the saved game", lambda: os.path.exists(saved))
        terminal.keys("q")
        terminal.wait_for_text("Q - Quit program")
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)
        self.assertFalse(os.path.exists(os.path.join(elsewhere, "QUORVEL.GAM")))

        # quorvel-gam as installed: the transcript, and back to the same bytes.
        gam = os.path.join(PREFIX, "bin/quorvel-gam")
        transcript = run(gam, saved)
        self.assertEqual((transcript.returncode, transcript.stdout), (0, "level 2\nfirst black\n"))
        again = os.path.join(elsewhere, "again.gam")
        made = run(gam, "--make", again, "f5", "d6", "c3", "d3", "c4", "f4")
        self.assertEqual(made.returncode, 0, made.stderr)
        copy = os.path.join(elsewhere, "copy.gam")
        self.assertEqual(run(gam, "--make", copy, *run(gam, again).stdout.split()).returncode, 0)
        with open(again, "rb") as first, open(copy, "rb") as second:
            self.assertEqual(first.read(), second.read())
        refused = run(gam, "--make", os.path.join(elsewhere, "no.gam"), "f5", "d6", "c3", "c4")
        self.assertEqual(refused.returncode, 1)
        self.assertIn('word 4, "c4", is not a legal move for White', refused.stderr)
        self.assertFalse(os.path.exists(os.path.join(elsewhere, "no.gam")))

    def tools_only(self, names):
        """A PATH of the tools the launcher needs and nothing more."""
        folder = tempfile.mkdtemp(dir=ROOT)
        for tool in ("sh", "readlink", "dirname", "mkdir", "grep", "head", "cut", "wc", "cmp", "cp",
                     "chmod", "mv", "rm", "dd", *names):
            os.symlink(shutil.which(tool) or os.path.join(ROOT, tool), os.path.join(folder, tool))
        return folder

    def test_a_text_game_from_a_menu_opens_a_terminal(self):
        self.assertEqual(self.launch("install", keys="13").returncode, 0)
        tools = self.tools_only([])
        fake = os.path.join(ROOT, "x-terminal-emulator")
        with open(fake, "w") as script:
            script.write('#!/bin/sh\necho "$@" > "$HOME/opened"\n')
        os.chmod(fake, 0o755)
        os.symlink(fake, os.path.join(tools, "x-terminal-emulator"))
        menu = dict(self.env, DISPLAY=":99", PATH=tools)
        started = self.launch(env=menu)
        self.assertEqual(started.returncode, 0, started.stderr)
        with open(os.path.join(self.home, "opened")) as opened:
            self.assertEqual(opened.read().split(), ["-e", os.path.join(PREFIX, "bin/quorvel")])

        os.unlink(os.path.join(tools, "x-terminal-emulator"))
        started = self.launch(env=menu)
        self.assertEqual(started.returncode, 1)
        self.assertIn("no terminal program (x-terminal-emulator or xterm) is installed", started.stderr)


if __name__ == "__main__":
    unittest.main()
