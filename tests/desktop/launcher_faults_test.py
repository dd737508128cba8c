"""The launcher, installed into a scratch prefix, in the player's folder as
they may have left it: a link in place of the game or the installer is
replaced by a copy and never written through, an empty folder in the
game's place is taken away and a full one named, a copy without its execute
bit runs, an ending signal during the first copy leaves no copy behind, a
home whose name starts with a dash works, failures name their cause, and
the installer's own options are answered."""

import os
import resource
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from quorvel_play import install_bytes, wait_until

BUILD = os.environ["QUORVEL_BUILD_DIR"]


def setUpModule():
    global LAUNCHER, ORIGINAL_INSTALLER, ROOT
    ROOT = tempfile.mkdtemp(prefix="quorvel-launcher-")
    prefix = os.path.join(ROOT, "prefix")
    subprocess.run(["cmake", "--install", BUILD, "--prefix", prefix], check=True,
                   stdout=subprocess.DEVNULL)
    # Wherever the install rules put them (bin or games, libexec or lib).
    found = {}
    for folder, _, names in os.walk(prefix):
        for name in names:
            found.setdefault((os.path.basename(folder), name), os.path.join(folder, name))
    LAUNCHER = next(path for (folder, name), path in found.items()
                    if name == "quorvel" and folder in ("bin", "games"))
    ORIGINAL_INSTALLER = found[("quorvel", "install")]


def tearDownModule():
    shutil.rmtree(ROOT, True)


def no_room():
    """A file-size limit of nothing, with its signal ignored, so that a
    write fails as on a full disk instead of ending the writer."""
    signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
    resource.setrlimit(resource.RLIMIT_FSIZE, (0, 0))


class LauncherFaults(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.mkdtemp(prefix="home-", dir=ROOT)
        self.folder = os.path.join(self.home, ".local/share/quorvel")
        self.env = dict(os.environ, HOME=self.home, LC_ALL="C.UTF-8")
        for name in ("XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY", "QUORVEL_TERMINAL_OPENED"):
            self.env.pop(name, None)

    def launch(self, *arguments, keys="4", **options):
        options.setdefault("env", self.env)
        return subprocess.run([LAUNCHER, *arguments], input=keys,
                              capture_output=True, text=True, timeout=60, **options)

    def in_folder(self, name):
        return os.path.join(self.folder, name)

    def first_run(self):
        self.assertEqual(self.launch("install").returncode, 0)

    def read(self, path):
        with open(path, "rb") as data:
            return data.read()

    def test_the_players_folder_as_they_may_have_left_it(self):
        def linked_game():
            self.first_run()
            victim = os.path.join(self.home, "elsewhere.exe")
            shutil.move(self.in_folder("QUORVEL.EXE"), victim)
            os.symlink(victim, self.in_folder("QUORVEL.EXE"))
            before = self.read(victim)
            launched = self.launch("install", keys="13")
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertEqual(self.read(victim), before)
            self.assertFalse(os.path.islink(self.in_folder("QUORVEL.EXE")))
            self.assertEqual(install_bytes(self.in_folder("QUORVEL.EXE")), "yn")

        def linked_installer():
            # A link to the installed installer itself, which a byte-for-byte
            # comparison takes for an up-to-date copy.
            self.first_run()
            os.remove(self.in_folder("install"))
            os.symlink(ORIGINAL_INSTALLER, self.in_folder("install"))
            launched = self.launch("install")
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertFalse(os.path.islink(self.in_folder("install")))

        def empty_folder_in_the_games_place():
            os.makedirs(self.in_folder("QUORVEL.EXE"))
            launched = self.launch("install")
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertTrue(os.path.isfile(self.in_folder("QUORVEL.EXE")))

        def full_folder_in_the_games_place():
            os.makedirs(self.in_folder("QUORVEL.EXE"))
            with open(self.in_folder("QUORVEL.EXE/notes.txt"), "w") as notes:
                notes.write("mine")
            launched = self.launch("install")
            self.assertEqual(launched.returncode, 1)
            self.assertIn("QUORVEL.EXE is a folder, not the game", launched.stderr)
            self.assertEqual(os.listdir(self.in_folder("QUORVEL.EXE")), ["notes.txt"])

        def copies_without_their_execute_bit():
            self.first_run()
            for name in ("QUORVEL.EXE", "install"):
                os.chmod(self.in_folder(name), 0o644)
            launched = self.launch("install")
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertTrue(os.access(self.in_folder("QUORVEL.EXE"), os.X_OK))

        def a_home_that_starts_with_a_dash():
            launched = self.launch("install", env=dict(self.env, HOME="-dash"), cwd=self.home)
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertTrue(os.path.isfile(os.path.join(self.home, "-dash/.local/share/quorvel/install")))

        def failures_name_their_cause():
            under_a_file = os.path.join(self.home, "a-file")
            open(under_a_file, "w").close()
            launched = self.launch("install", env=dict(self.env, HOME=under_a_file))
            self.assertEqual(launched.returncode, 1)
            self.assertIn("cannot be made: Not a directory", launched.stderr)
            launched = self.launch("install", preexec_fn=no_room)
            self.assertEqual(launched.returncode, 1)
            self.assertIn("QUORVEL.EXE could not be written: File too large", launched.stderr)
            self.assertEqual([name for name in os.listdir(self.folder) if name.startswith(".")], [])

        def the_installers_options():
            launched = self.launch("install", "--help", keys="")
            self.assertEqual(launched.returncode, 0, launched.stderr)
            self.assertIn("Usage: install", launched.stdout)
            launched = self.launch("install", "--bogus", keys="")
            self.assertEqual(launched.returncode, 2)
            self.assertIn("unknown option '--bogus'", launched.stderr)

        for row in (linked_game, linked_installer, empty_folder_in_the_games_place,
                    full_folder_in_the_games_place, copies_without_their_execute_bit,
                    a_home_that_starts_with_a_dash, failures_name_their_cause, the_installers_options):
            with self.subTest(row.__name__.replace("_", " ")):
                self.setUp()
                row()

    def test_an_ending_signal_during_the_first_copy_leaves_no_copy(self):
        # A cp that holds on after copying, so that the signal comes while
        # the launcher's copy is still its scratch file.
        shims = os.path.join(ROOT, "slow-cp")
        os.makedirs(shims, exist_ok=True)
        with open(os.path.join(shims, "cp"), "w") as shim:
            shim.write('#!/bin/sh\n/bin/cp "$@" && touch "$HOME/copied" && exec sleep 30\n')
        os.chmod(os.path.join(shims, "cp"), 0o755)
        for number in (signal.SIGINT, signal.SIGTERM, signal.SIGHUP):
            with self.subTest(signal.Signals(number).name):
                self.setUp()
                env = dict(self.env, PATH=shims + os.pathsep + self.env["PATH"])
                launcher = subprocess.Popen([LAUNCHER, "install"], env=env,
                                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL, start_new_session=True)
                self.addCleanup(lambda: launcher.poll() is not None or launcher.kill())
                wait_until("the first copy", lambda: os.path.exists(os.path.join(self.home, "copied")))
                # As a terminal sends it: to the whole foreground group.
                os.killpg(launcher.pid, number)
                self.assertEqual(launcher.wait(timeout=20), -number)
                time.sleep(0.1)
                self.assertEqual([name for name in os.listdir(self.folder) if name.startswith(".")], [])


if __name__ == "__main__":
    unittest.main()
