"""The PC the DOS game finds, in DOSBox: a Hercules card (no CGA mode 6)
with graphics asked for plays in text mode, its screen the headless text
screen; a memory block too small for the program's segment gets DOS's
message and no game, and one smaller than 64 KB that still holds it runs
the game with its stack at the block's end."""

import os
import re
import shutil
import subprocess
import tempfile
import unittest

import dosbox

TEST_BUILD = os.path.join(dosbox.DOS_TEST, "QTEST.EXE")
HEADLESS_VIDEO = os.environ.get("QUORVEL_HEADLESS_VIDEO", "")
# The title, then the game-start menu.
MENU = dosbox.key_script([(0, " ")])
TEXT_SCREEN = 80 * 25 * 2
NO_MEMORY = "There is not enough memory for the program to run\r\n"


def read(path):
    with open(path, "rb") as data:
        return data.read()


class TheMachine(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(TEST_BUILD):
            raise AssertionError(f"{TEST_BUILD} is missing: build the DOS programs first")
        self.folder = tempfile.mkdtemp(prefix="quorvel-dos-machine-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        with open(os.path.join(self.folder, "SCRIPT.KEY"), "wb") as out:
            out.write(MENU)

    def case(self, name, display="n"):
        path = os.path.join(self.folder, name)
        os.mkdir(path)
        with open(os.path.join(path, "SCRIPT.KEY"), "wb") as out:
            out.write(MENU)
        dosbox.copy_program(TEST_BUILD, path, "QTEST.EXE", display)
        return path

    def headless(self, display):
        expected = os.path.join(self.folder, f"HEADLESS-{display}.BIN")
        subprocess.run([HEADLESS_VIDEO, os.path.join(self.folder, "SCRIPT.KEY"), display, expected],
                       check=True)
        return read(expected)

    def test_a_hercules_card_plays_graphics_in_text_mode(self):
        case = self.case("HERC")
        dosbox.run(self.folder, ["cd \\HERC", "QTEST.EXE"], machine="hercules")
        shown = read(os.path.join(case, "VIDEO.BIN"))
        # Mode 7 keeps its one text page at B000h: the 80 x 25 cells with
        # their attributes, as the colour text mode keeps them at B800h.
        self.assertTrue(shown[:TEXT_SCREEN] == self.headless("text")[:TEXT_SCREEN],
                        "the game-start menu on Hercules is not the headless text screen")
        # The install block still asks for graphics.
        self.assertEqual(dosbox.install_bytes(os.path.join(case, "QTEST.EXE")), "nn")

    def test_memory_too_small_for_the_segment_is_refused_and_a_smaller_block_is_used(self):
        dosbox.run(self.folder, ["mem > MEM.TXT"])
        free_kb = int(re.search(r"(\d+) Kb free conventional", read(os.path.join(self.folder, "MEM.TXT"))
                                .decode("latin-1")).group(1))
        # LOADFIX takes the memory below the program: what it leaves is the
        # program's block. The test build's segment needs about 57 KB.
        too_little, enough = self.case("LITTLE"), self.case("ENOUGH")
        dosbox.run(self.folder, ["cd \\LITTLE", f"LOADFIX -{free_kb - 40} QTEST.EXE > OUT.TXT",
                                 "cd \\ENOUGH", f"LOADFIX -{free_kb - 61} QTEST.EXE"])
        self.assertIn(NO_MEMORY, read(os.path.join(too_little, "OUT.TXT")).decode("latin-1"))
        self.assertFalse(os.path.exists(os.path.join(too_little, "VIDEO.BIN")), "the game started")
        self.assertTrue(read(os.path.join(enough, "VIDEO.BIN")) == self.headless("graphics"),
                        "the game in a block under 64 KB does not show the headless menu")


if __name__ == "__main__":
    unittest.main()
