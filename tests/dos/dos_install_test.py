"""INSTALL.EXE in DOSBox with its keys from a file and its output to one:
it flips the DOS game's install bytes, after which the game starts in the
other display mode; it holds a game file far larger than the game can be,
refuses one too large for its segment and a missing one, and leaves at the
end of its input."""

import os
import shutil
import subprocess
import tempfile
import unittest

import dosbox

INSTALLER = os.path.join(dosbox.DOS_DIST, "INSTALL.EXE")
TEST_BUILD = os.path.join(dosbox.DOS_TEST, "QTEST.EXE")
HEADLESS_VIDEO = os.environ.get("QUORVEL_HEADLESS_VIDEO", "")
MENU_LINES = 24
# The file is held in the installer's own 64 KB segment, beside its code and
# stack. A game can never come near this: its own code, tables, zeroed data
# and stack share one segment too.
LARGE = 56 * 1024


def padded_image(length):
    """A game file of the given length whose install block is at its end."""
    block = dosbox.MARKER + b"nn\0"
    return b"\x90" * (length - len(block)) + block


# folder: (the game file's bytes or None, the keys, then what runs after)
CASES = {
    "FLIP": ("test build", b"13", ["QUORVEL.EXE"]),
    "TWICE": ("test build", b"113", []),
    "LEAVE": ("test build", b"12x\x004", []),
    "ENDED": ("test build", b"1", []),
    "LARGE": (padded_image(LARGE), b"23", []),
    "TOOLONG": (padded_image(65535), b"13", []),
    "MISSING": (None, b"13", []),
}


class Installer(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        for program in (INSTALLER, TEST_BUILD):
            if not os.path.exists(program):
                raise AssertionError(f"{program} is missing: build the DOS programs first "
                                     "(scripts/setup.sh dos)")
        with open(TEST_BUILD, "rb") as game:
            cls.shipped = game.read()
        cls.folder = tempfile.mkdtemp(prefix="quorvel-dos-install-")
        commands = []
        for name, (game, keys, after) in CASES.items():
            case = os.path.join(cls.folder, name)
            os.mkdir(case)
            shutil.copy(INSTALLER, os.path.join(case, "INSTALL.EXE"))
            if game is not None:
                with open(os.path.join(case, "QUORVEL.EXE"), "wb") as out:
                    out.write(cls.shipped if game == "test build" else game)
            with open(os.path.join(case, "KEYS.TXT"), "wb") as out:
                out.write(keys)
            with open(os.path.join(case, "SCRIPT.KEY"), "wb") as out:
                out.write(dosbox.key_script([]))
            commands += [f"cd \\{name}", "INSTALL.EXE < KEYS.TXT > OUT.TXT", *after]
        dosbox.run(cls.folder, commands)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, True)

    def output(self, name):
        with open(os.path.join(self.folder, name, "OUT.TXT"), "rb") as out:
            return out.read().decode("ascii")

    def game(self, name):
        with open(os.path.join(self.folder, name, "QUORVEL.EXE"), "rb") as game:
            return game.read()

    def test_1_then_3_flips_the_display_byte_and_the_game_starts_in_text_mode(self):
        self.assertEqual(self.game("FLIP"), dosbox.with_install_bytes(self.shipped, "y", "n"))
        out = self.output("FLIP")
        self.assertIn("1) to change display mode, currently graphics\r\n", out)
        self.assertIn("1) to change display mode, currently ascii\r\n", out)
        self.assertTrue(out.endswith("Changes saved to QUORVEL.EXE\r\n\r\n"))
        self.assertEqual(out.count("\r\n"), 2 * MENU_LINES + 2)
        case = os.path.join(self.folder, "FLIP")
        expected = os.path.join(case, "HEADLESS.BIN")
        subprocess.run([HEADLESS_VIDEO, os.path.join(case, "SCRIPT.KEY"), "text", expected],
                       check=True)
        with open(expected, "rb") as e, open(os.path.join(case, "VIDEO.BIN"), "rb") as a:
            self.assertTrue(e.read() == a.read(), "the game's title differs from the headless text title")

    def test_toggling_twice_saves_the_same_bytes(self):
        self.assertEqual(self.game("TWICE"), self.shipped)
        self.assertTrue(self.output("TWICE").endswith("Changes saved to QUORVEL.EXE\r\n\r\n"))

    def test_4_and_the_end_of_the_input_leave_the_file_alone(self):
        for name in ("LEAVE", "ENDED"):
            with self.subTest(name):
                self.assertEqual(self.game(name), self.shipped)
                self.assertNotIn("Changes saved", self.output(name))
        # Other keys, an extended key's two bytes among them, print nothing.
        self.assertEqual(self.output("LEAVE").count("Quorvel installation facility"), 3)

    def test_a_large_game_file_fits_and_one_filling_a_segment_does_not(self):
        self.assertEqual(self.game("LARGE"), dosbox.with_install_bytes(padded_image(LARGE), "n", "y"))
        self.assertEqual(self.output("TOOLONG"),
                         "There is not enough memory for the program to run\r\n")
        self.assertEqual(self.game("TOOLONG"), padded_image(65535))

    def test_a_missing_game_is_named(self):
        self.assertEqual(self.output("MISSING"), "The file QUORVEL.EXE is not present\r\n")


if __name__ == "__main__":
    unittest.main()
