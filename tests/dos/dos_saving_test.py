"""Saves on DOS that cannot go through, in DOSBox: a disk with no room left
and a QUORVEL.GAM the user may not write keep the previous file byte for
byte, and the save says so on the message line (the screen the headless PC
shows for a save that fails); a save cut off between the delete of
QUORVEL.GAM and the rename of QUORVEL.$$$ is loaded by L and finished by the
next save."""

import os
import shutil
import stat
import subprocess
import tempfile
import unittest

import dosbox

TEST_BUILD = os.path.join(dosbox.DOS_TEST, "QTEST.EXE")
HEADLESS_VIDEO = os.environ.get("QUORVEL_HEADLESS_VIDEO", "")

# Person first, and S at once in the first turn.
SAVE = dosbox.key_script([(0, " "), (10_000, "P"), (20_000, "S")])
# L in the game-start menu, then S in the loaded game's turn.
LOAD_AND_SAVE = dosbox.key_script([(0, " "), (10_000, "L"), (20_000, "S")])
# A game a save could have written: the opening, BLACK on 43, WHITE on 33.
PREVIOUS = bytes([2, 2, 4, 172, 45, 54, 183, 43, 128 | 33]).ljust(67, b"\0")


def headless_screen(folder, script, arrange):
    """The video memory the headless PC leaves for the script, with its
    files arranged in a scratch folder first."""
    with tempfile.TemporaryDirectory(prefix="quorvel-dos-saving-headless-") as scratch:
        with open(os.path.join(scratch, "SCRIPT.KEY"), "wb") as out:
            out.write(script)
        arrange(scratch)
        subprocess.run([HEADLESS_VIDEO, "SCRIPT.KEY", "graphics", "VIDEO.BIN"], cwd=scratch, check=True)
        with open(os.path.join(scratch, "VIDEO.BIN"), "rb") as video:
            return video.read()


def failed_save_screen(folder):
    # QUORVEL.GAM a directory: the headless PC's save fails there.
    return headless_screen(folder, SAVE, lambda scratch: os.mkdir(os.path.join(scratch, "QUORVEL.GAM")))


def write(path, data):
    with open(path, "wb") as out:
        out.write(data)


def read(path):
    with open(path, "rb") as data:
        return data.read()


class FailedSaves(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(TEST_BUILD):
            raise AssertionError(f"{TEST_BUILD} is missing: build the DOS programs first")
        # Open to every user: DOSBox runs as one who is not root below.
        self.folder = tempfile.mkdtemp(prefix="quorvel-dos-saving-")
        os.chmod(self.folder, 0o777)
        self.addCleanup(shutil.rmtree, self.folder, True)

    def test_a_full_disk_keeps_the_previous_save(self):
        # DOSBox reports the write, the commit and the close of the scratch
        # file as done, though nothing reached the disk: only reading it back
        # shows it empty. The screen cannot be written out on a disk with no
        # room; the message is seen in the case below.
        game = os.path.join(self.folder, "QUORVEL.GAM")
        write(game, PREVIOUS)
        write(os.path.join(self.folder, "SCRIPT.KEY"), SAVE)
        dosbox.copy_program(TEST_BUILD, self.folder, "QTEST.EXE")
        dosbox.run(self.folder, ["QTEST.EXE"], no_room=True)
        self.assertEqual(read(game), PREVIOUS)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "QUORVEL.$$$")))

    def test_a_game_file_the_user_may_not_write_is_kept_and_the_save_says_so(self):
        # DOSBox shows a host file without write permission as an ordinary
        # file (no read-only attribute); only the open for writing fails.
        # Run as an ordinary user, for whom the missing bit counts; the
        # folder is the user's to write, so the file could be deleted.
        game = os.path.join(self.folder, "QUORVEL.GAM")
        write(game, PREVIOUS)
        os.chmod(game, 0o444)
        write(os.path.join(self.folder, "SCRIPT.KEY"), SAVE)
        dosbox.copy_program(TEST_BUILD, self.folder, "QTEST.EXE")
        dosbox.run(self.folder, ["QTEST.EXE"], user="nobody")
        self.assertEqual(read(game), PREVIOUS)
        self.assertEqual(stat.S_IMODE(os.stat(game).st_mode), 0o444)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "QUORVEL.$$$")))
        self.assertTrue(read(os.path.join(self.folder, "VIDEO.BIN")) == failed_save_screen(self.folder),
                        "the screen is not the headless one of a save that failed")

    def test_a_save_cut_off_before_its_rename_is_loaded_and_finished(self):
        write(os.path.join(self.folder, "QUORVEL.$$$"), PREVIOUS)
        write(os.path.join(self.folder, "SCRIPT.KEY"), LOAD_AND_SAVE)
        dosbox.copy_program(TEST_BUILD, self.folder, "QTEST.EXE")
        dosbox.run(self.folder, ["QTEST.EXE"])
        loaded = headless_screen(self.folder, LOAD_AND_SAVE,
                                 lambda scratch: write(os.path.join(scratch, "QUORVEL.GAM"), PREVIOUS))
        self.assertTrue(read(os.path.join(self.folder, "VIDEO.BIN")) == loaded,
                        "the game from QUORVEL.$$$ was not loaded as QUORVEL.GAM would be")
        self.assertEqual(read(os.path.join(self.folder, "QUORVEL.GAM")), PREVIOUS)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "QUORVEL.$$$")))


if __name__ == "__main__":
    unittest.main()
