"""QUORVEL.GAM between Linux and DOS: the same game saved by the headless
PC (the Linux file services) and by the DOS test build in DOSBox is the same
67 bytes, and each loads the other's file to the same screen."""

import os
import shutil
import subprocess
import tempfile
import unittest

import dosbox

TEST_BUILD = os.path.join(dosbox.DOS_TEST, "QTEST.EXE")
HEADLESS_VIDEO = os.environ.get("QUORVEL_HEADLESS_VIDEO", "")

# Person first, a move on 43 and the computer's reply, then S.
SAVE = dosbox.key_script([(0, " "), (10_000, "P"), (20_000, "\r"), (60_000, "S")])
# L in the game-start menu; the loaded game waits for the person's move.
LOAD = dosbox.key_script([(0, " "), (10_000, "L")])
RECORD_SIZE = 67


class SavedGame(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(TEST_BUILD):
            raise AssertionError(f"{TEST_BUILD} is missing: build the DOS programs first")
        self.folder = tempfile.mkdtemp(prefix="quorvel-dos-saved-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def case(self, name, script, saved_game=None):
        path = os.path.join(self.folder, name)
        os.mkdir(path)
        with open(os.path.join(path, "SCRIPT.KEY"), "wb") as out:
            out.write(script)
        if saved_game is not None:
            shutil.copy(saved_game, os.path.join(path, "QUORVEL.GAM"))
        return path

    def headless(self, path):
        """Runs the script on the headless PC in that folder, its files there."""
        subprocess.run([HEADLESS_VIDEO, "SCRIPT.KEY", "graphics", "VIDEO.BIN"], cwd=path, check=True)

    def read(self, *parts):
        with open(os.path.join(self.folder, *parts), "rb") as data:
            return data.read()

    def test_a_game_saved_on_either_side_loads_on_the_other(self):
        linux_save = self.case("LSAVE", SAVE)
        self.headless(linux_save)
        dos_save = self.case("DSAVE", SAVE)
        dosbox.copy_program(TEST_BUILD, dos_save, "QTEST.EXE")
        dos_load = self.case("DLOAD", LOAD, os.path.join(linux_save, "QUORVEL.GAM"))
        dosbox.copy_program(TEST_BUILD, dos_load, "QTEST.EXE")
        # DOS's rename will not replace a file: a save over an older one.
        dos_resave = self.case("DRESAVE", SAVE)
        with open(os.path.join(dos_resave, "QUORVEL.GAM"), "wb") as older:
            older.write(bytes(RECORD_SIZE + 5))
        dosbox.copy_program(TEST_BUILD, dos_resave, "QTEST.EXE")
        dosbox.run(self.folder, ["cd \\DSAVE", "QTEST.EXE", "cd \\DLOAD", "QTEST.EXE",
                                 "cd \\DRESAVE", "QTEST.EXE"])

        linux_game = self.read("LSAVE", "QUORVEL.GAM")
        dos_game = self.read("DSAVE", "QUORVEL.GAM")
        self.assertEqual(len(dos_game), RECORD_SIZE)
        self.assertEqual(dos_game, linux_game)
        # Level 2, the person first, the opening, 43 and the computer's reply.
        self.assertEqual(list(dos_game[:8]), [2, 2, 4, 172, 45, 54, 183, 43])
        self.assertGreater(dos_game[8], 128)
        self.assertEqual(self.read("DRESAVE", "QUORVEL.GAM"), linux_game)
        for folder in (dos_save, dos_resave):
            self.assertEqual(sorted(os.listdir(folder)),
                             ["QTEST.EXE", "QUORVEL.GAM", "SCRIPT.KEY", "VIDEO.BIN"])

        linux_load = self.case("LLOAD", LOAD, os.path.join(dos_save, "QUORVEL.GAM"))
        self.headless(linux_load)
        loaded_on_dos = self.read("DLOAD", "VIDEO.BIN")
        self.assertTrue(loaded_on_dos == self.read("LLOAD", "VIDEO.BIN"),
                        "the game loaded on DOS and on Linux shows different screens")
        # A load that failed on both sides would leave both in the menu.
        menu = self.case("MENU", dosbox.key_script([(0, " ")]))
        self.headless(menu)
        self.assertTrue(loaded_on_dos != self.read("MENU", "VIDEO.BIN"), "nothing was loaded")


if __name__ == "__main__":
    unittest.main()
