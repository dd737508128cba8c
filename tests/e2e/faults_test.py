"""Faults that lost a player's file or ended the game, one row each, played
on the real programs: a save through a link to a text the game refused, a
save with no room into a file with two names, mouse reports that crashed
the terminal's reader or wrapped round onto a menu line, Ctrl+S (the
terminal's flow control), and the installer saving into a copy of the game
that a newer one had replaced."""

import os
import select
import shutil
import subprocess
import time
import unittest

from quorvel_play import Terminal, game_copy, golden_text, install_bytes, scratch_folder

INSTALLER = os.environ.get("QUORVEL_INSTALL", "")
NOT_SAVED = " The game was not saved"
NO_AUDIO = {"SDL_AUDIODRIVER": "no-such-driver"}
# A record a game can reach: the opening, Black on 43, White on 33.
SAVED_GAME = bytes([2, 2, 4, 172, 45, 54, 183, 43, 128 | 33]) + bytes(58)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as data:
        return data.read()


class Faults(unittest.TestCase):
    def game(self, folder, term=None, program="./QUORVEL.EXE"):
        game_copy(folder, "y", "y")
        terminal = Terminal(folder, environment=NO_AUDIO, term=term, program=program)
        self.addCleanup(terminal.close)
        terminal.wait_for_text("Press any key to start game")
        return terminal

    def start_menu(self, terminal):
        golden = [line.ljust(80) for line in golden_text("game_screen_text.txt")[:24]]
        terminal.wait_for_screen("the game-start menu", lambda screen: screen[:24] == golden)

    def to_the_move(self, terminal):
        terminal.keys("Space")
        self.start_menu(terminal)
        terminal.keys("p")
        terminal.wait_for_text("What is your move?")

    def quit_from_the_move(self, terminal):
        terminal.keys("q")
        self.start_menu(terminal)
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)
        terminal.assert_left_as_found(self)

    def save_refused(self, folder, program="./QUORVEL.EXE"):
        terminal = self.game(folder, program=program)
        self.to_the_move(terminal)
        terminal.keys("s")
        terminal.wait_for_text(NOT_SAVED)
        self.quit_from_the_move(terminal)

    def row_a_link_to_a_text(self, folder):
        write(folder, "thesis.txt", b"Chapter 1\n")
        os.symlink("thesis.txt", os.path.join(folder, "QUORVEL.GAM"))
        self.save_refused(folder)
        self.assertEqual(read(folder, "thesis.txt"), b"Chapter 1\n")
        self.assertTrue(os.path.islink(os.path.join(folder, "QUORVEL.GAM")))

    def row_a_hard_link_with_no_room(self, folder):
        write(folder, "QUORVEL.GAM", SAVED_GAME)
        os.link(os.path.join(folder, "QUORVEL.GAM"), os.path.join(folder, "backup.gam"))
        write(folder, "full.sh", b"#!/bin/sh\nulimit -f 0\nexec ./QUORVEL.EXE\n")
        os.chmod(os.path.join(folder, "full.sh"), 0o755)
        self.save_refused(folder, "./full.sh")
        self.assertEqual(read(folder, "QUORVEL.GAM"), SAVED_GAME)
        self.assertEqual(read(folder, "backup.gam"), SAVED_GAME)

    def row_a_report_of_40_numbers(self, folder):
        terminal = self.game(folder, term="xterm")
        terminal.keys("-l", "\x1b[<0" + ";1" * 39 + "M")
        terminal.keys("Space")
        self.start_menu(terminal)
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)

    def row_a_column_that_wraps_onto_a_menu_line(self, folder):
        terminal = self.game(folder, term="xterm-256color")
        terminal.keys("Space")
        self.start_menu(terminal)
        # Column 2^32 + 60, row 19: "P - Person first" were the number cut
        # to 32 bits. Taken, it starts a game, and Q there is no quit.
        wrapped = 2 ** 32 + 60
        terminal.keys("-l", f"\x1b[<0;{wrapped};19M\x1b[<0;{wrapped};19m")
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(timeout=10), 0)

    def row_ctrl_s(self, folder):
        terminal = self.game(folder)
        terminal.keys("Space")
        self.start_menu(terminal)
        terminal.keys("C-s")
        terminal.keys("p")
        terminal.wait_for_text("What is your move?", timeout=10)
        self.quit_from_the_move(terminal)

    def row_the_installer_after_the_game_was_renewed(self, folder):
        game_copy(folder, "n", "n")
        shutil.copy(INSTALLER, os.path.join(folder, "install"))
        installer = subprocess.Popen(["./install"], cwd=folder, stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE)
        self.addCleanup(installer.kill)
        shown = b""
        deadline = time.monotonic() + 20
        while b"4) to exit" not in shown and time.monotonic() < deadline:
            if select.select([installer.stdout], [], [], 1)[0]:
                shown += os.read(installer.stdout.fileno(), 4096)
        # The launcher renews the player's copy: a new file renamed over it.
        renewed = os.path.join(folder, ".QUORVEL.EXE.new")
        shutil.copy(os.path.join(folder, "QUORVEL.EXE"), renewed)
        os.rename(renewed, os.path.join(folder, "QUORVEL.EXE"))
        output, _ = installer.communicate(b"13", timeout=20)
        self.assertNotIn(b"Changes saved", output)
        self.assertIn(b"QUORVEL.EXE was replaced", output)
        self.assertEqual(installer.returncode, 1)
        self.assertEqual(install_bytes(os.path.join(folder, "QUORVEL.EXE")), "nn")

    def test_nothing_is_lost_and_the_game_goes_on(self):
        rows = [getattr(self, name) for name in dir(self) if name.startswith("row_")]
        for row in rows:
            with self.subTest(row.__name__[4:].replace("_", " ")):
                row(scratch_folder(self))


if __name__ == "__main__":
    unittest.main()
