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

from quorvel_play import MARKER, Terminal, XServer, install_bytes, wait_until

BUILD = os.environ["QUORVEL_BUILD_DIR"]
FILES = ["games/quorvel", "games/quorvel-gam", "libexec/quorvel/QUORVEL.EXE", "libexec/quorvel/install",
         "share/applications/org.quorvel.Quorvel.desktop",
         "share/icons/hicolor/scalable/apps/quorvel.svg",
         "share/metainfo/org.quorvel.Quorvel.metainfo.xml", "share/man/man6/quorvel.6.gz",
         "share/man/man6/quorvel-gam.6.gz", "share/doc/quorvel/copyright", "share/doc/quorvel/changelog.gz"]
FILES += [f"share/icons/hicolor/{size}x{size}/apps/quorvel.png" for size in (16, 22, 24, 32, 48, 64, 128, 256)]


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
            if name != "games/quorvel":
                self.assertNotIn(".debug_info", run("readelf", "-S", path).stdout, name)

    def test_desktop_entry_and_metainfo_pass_their_checkers(self):
        entry = run("desktop-file-validate",
                    os.path.join(PREFIX, "share/applications/org.quorvel.Quorvel.desktop"))
        self.assertEqual((entry.returncode, entry.stdout + entry.stderr), (0, ""))
        metainfo = run("appstreamcli", "validate", "--pedantic", "--no-net",
                       os.path.join(PREFIX, "share/metainfo/org.quorvel.Quorvel.metainfo.xml"))
        self.assertEqual(metainfo.returncode, 0, metainfo.stdout + metainfo.stderr)
        # Only remarks: the id's capitals, which it keeps from the desktop
        # entry's name, and the tags this AppStream is too old to know.
        remarks = [line for line in metainfo.stdout.splitlines() if line[:3] in ("E: ", "W: ", "P: ")]
        self.assertEqual(remarks, ["P: org.quorvel.Quorvel:3: cid-contains-uppercase-letter org.quorvel.Quorvel"])

    def test_manual_pages_render_and_name_the_installed_files(self):
        pages = {"quorvel": ("NAME", "OPTIONS", "KEYS", "MOUSE AND TOUCH", "THE INSTALLER", "FILES",
                             PREFIX + "/games/quorvel", PREFIX + "/libexec/quorvel", "quorvel install",
                             "~/.local/share/quorvel", "quorvel-gam(6)"),
                 "quorvel-gam": ("NAME", "EXAMPLES", "FILES", PREFIX + "/games/quorvel-gam", "quorvel(6)")}
        for name, wanted in pages.items():
            with self.subTest(page=name):
                path = os.path.join(PREFIX, f"share/man/man6/{name}.6.gz")
                page = run("man", "--warnings", "-l", path,
                           env=dict(os.environ, MANPAGER="cat", MANWIDTH="200", LC_ALL="C.UTF-8"))
                self.assertEqual((page.returncode, page.stderr), (0, ""))
                for text in wanted:
                    self.assertIn(text, page.stdout)
                # Each page its own line for whatis and apropos.
                whatis = run("lexgrog", path).stdout
                self.assertIn(f'"{name} - ', whatis)
                self.assertEqual(whatis.count(" - "), 1, whatis)


class Launcher(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="quorvel-home-", dir=ROOT)
        self.folder = os.path.join(self.home, ".local/share/quorvel")
        self.env = dict(os.environ, HOME=self.home, LC_ALL="C.UTF-8")
        for name in ("XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QUORVEL_TERMINAL_OPENED"):
            self.env.pop(name, None)

    def launch(self, *arguments, keys="", env=None):
        return subprocess.run([os.path.join(PREFIX, "games/quorvel"), *arguments], input=keys,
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
                            program=os.path.join(PREFIX, "games/quorvel"))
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
        gam = os.path.join(PREFIX, "games/quorvel-gam")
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

    def test_a_text_game_from_a_menu_opens_a_terminal_titled_quorvel(self):
        self.assertEqual(self.launch("install", keys="13").returncode, 0)
        launcher = os.path.join(PREFIX, "games/quorvel")
        # The player's chosen terminal as it is, xterm with a font that has
        # the block characters (also when it is the chosen terminal).
        cases = [("x-terminal-emulator", "konsole", ["-T", "Quorvel", "-e", launcher]),
                 ("xterm", "xterm", ["-T", "Quorvel", "-fa", "Monospace", "-fs", "12", "-e", launcher]),
                 ("x-terminal-emulator", "xterm", ["-T", "Quorvel", "-fa", "Monospace", "-fs", "12", "-e",
                                                   launcher])]
        for command, program, arguments in cases:
            with self.subTest(command=command, program=program):
                tools = self.tools_only([])
                fake = os.path.join(tempfile.mkdtemp(dir=ROOT), program)
                with open(fake, "w") as script:
                    script.write('#!/bin/sh\necho "$@" > "$HOME/opened"\n')
                os.chmod(fake, 0o755)
                os.symlink(fake, os.path.join(tools, command))
                started = self.launch(env=dict(self.env, DISPLAY=":99", PATH=tools))
                self.assertEqual(started.returncode, 0, started.stderr)
                with open(os.path.join(self.home, "opened")) as opened:
                    self.assertEqual(opened.read().split(), arguments)

        started = self.launch(env=dict(self.env, DISPLAY=":99", PATH=self.tools_only([])))
        self.assertEqual(started.returncode, 1)
        self.assertIn("no terminal program (x-terminal-emulator or xterm) is installed", started.stderr)

    def test_the_window_belongs_to_the_menu_entry(self):
        with open(os.path.join(PREFIX, "share/applications/org.quorvel.Quorvel.desktop")) as entry:
            wm_class = next(line.split("=", 1)[1].strip() for line in entry if line.startswith("StartupWMClass="))
        x = XServer()
        self.addCleanup(x.close)
        game = subprocess.Popen([os.path.join(PREFIX, "games/quorvel")], env=dict(x.env, HOME=self.home),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(game.wait)
        self.addCleanup(game.kill)
        window = x.find_window()

        def by_class():
            found = subprocess.run(["xdotool", "search", "--class", "^" + wm_class.replace(".", "\\.") + "$"],
                                   env=x.env, capture_output=True, text=True).stdout.split()
            return found or None
        self.assertIn(window, wait_until("the window by its class", by_class))

    def test_the_help_names_the_command_and_its_installer(self):
        helped = self.launch("--help")
        self.assertEqual(helped.returncode, 0, helped.stderr)
        self.assertTrue(helped.stdout.startswith("Usage: quorvel [--cycles N|max]\n"), helped.stdout)
        self.assertIn("'quorvel install' switches the display", helped.stdout)
        refused = self.launch("--level", "3")
        self.assertEqual(refused.returncode, 2)
        self.assertTrue(refused.stderr.startswith("quorvel: unknown option '--level'"), refused.stderr)
        self.assertNotIn("QUORVEL.EXE", helped.stdout + refused.stderr)


if __name__ == "__main__":
    unittest.main()
