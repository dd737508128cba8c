"""The save command of the real game in a terminal (tmux): a save that
fails (QUORVEL.GAM a directory, a disk with no room) says so on the message
line with the illegal-move cue, rung as the bell where no tone can sound, and
the game goes on; a save that works shows and rings nothing."""

import os
import time
import unittest

from quorvel_play import MESSAGE_COLUMNS, MESSAGE_ROW, Terminal, game_copy, scratch_folder, wait_until

NOT_SAVED = " The game was not saved "
YOUR_MOVE = "   What is your move?   "
# The message line, as the 0-based row and columns of the terminal.
# No audio device, so each cue rings the terminal's bell, which is counted.
NO_AUDIO = {"SDL_AUDIODRIVER": "no-such-driver"}


class Saving(unittest.TestCase):
    def play_until_the_move(self, folder, program="./QUORVEL.EXE"):
        game_copy(folder, "y", "y")
        terminal = Terminal(folder, environment=NO_AUDIO, program=program)
        self.addCleanup(terminal.close)
        terminal.wait_for_text("Press any key to start game")
        terminal.keys("Space")
        terminal.wait_for_text("P - Person first")
        terminal.keys("p")
        terminal.wait_for_text("What is your move?")
        return terminal

    def message(self, terminal):
        return terminal.screen()[MESSAGE_ROW][MESSAGE_COLUMNS]

    def quit(self, terminal):
        terminal.keys("q")
        terminal.wait_for_text("P - Person first", timeout=30)
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)

    def test_a_save_that_fails_says_so_and_the_game_goes_on(self):
        def directory(folder):
            os.mkdir(os.path.join(folder, "QUORVEL.GAM"))
            return "./QUORVEL.EXE"

        def full_disk(folder):
            # No file may grow: what a full disk does to every write.
            with open(os.path.join(folder, "QUORVEL.GAM"), "wb") as old:
                old.write(b"the previous save")
            script = os.path.join(folder, "full.sh")
            with open(script, "w") as out:
                out.write("#!/bin/sh\nulimit -f 0\nexec ./QUORVEL.EXE\n")
            os.chmod(script, 0o755)
            return "./full.sh"

        for name, arrange in (("QUORVEL.GAM is a directory", directory), ("a full disk", full_disk)):
            with self.subTest(name):
                folder = scratch_folder(self)
                terminal = self.play_until_the_move(folder, arrange(folder))
                self.assertEqual(terminal.bells(), 0)
                terminal.keys("s")
                terminal.wait_for_text(NOT_SAVED)
                self.assertEqual(self.message(terminal), NOT_SAVED)
                wait_until("the illegal-move cue's bell", lambda: terminal.bells() == 1)
                # The turn goes on: D asks for the level and takes it.
                terminal.keys("d")
                terminal.wait_for_text("What level?")
                terminal.keys("3")
                terminal.wait_for_screen("level 3", lambda s: "Level 3" in s[7]
                                         and YOUR_MOVE in s[MESSAGE_ROW])
                self.quit(terminal)
                game = os.path.join(folder, "QUORVEL.GAM")
                self.assertTrue(os.path.isdir(game) or open(game, "rb").read() == b"the previous save")
                self.assertFalse(os.path.exists(os.path.join(folder, "QUORVEL.$$$")))

    def test_a_save_that_works_shows_nothing(self):
        folder = scratch_folder(self)
        terminal = self.play_until_the_move(folder)
        terminal.keys("s")
        game = os.path.join(folder, "QUORVEL.GAM")
        wait_until("the saved game", lambda: os.path.exists(game) and os.path.getsize(game) == 67)
        # The game shows its screen again as it waits for the next key.
        time.sleep(0.5)
        self.assertEqual(self.message(terminal), YOUR_MOVE)
        # D's level prompt comes after whatever the save showed, and the
        # screen is seen only once the game has taken D.
        terminal.keys("d")
        terminal.wait_for_text("What level?")
        self.assertEqual(terminal.bells(), 0)
        terminal.keys("2")
        terminal.wait_for_screen("the move again", lambda s: YOUR_MOVE in s[MESSAGE_ROW])
        # H rings the move cue: the first bell of the game.
        terminal.keys("h")
        wait_until("the hint's cue", lambda: terminal.bells() >= 1, timeout=60)
        self.assertEqual(terminal.bells(), 1)
        self.quit(terminal)


if __name__ == "__main__":
    unittest.main()
