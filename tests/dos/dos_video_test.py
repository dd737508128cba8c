"""The DOS game in DOSBox against the headless PC: the same key scripts must
leave the same 16 KB of video memory, in graphics mode and in text mode. The
DOS side is the game's test build (QTEST.EXE: keys from a script, virtual
time, the headless PC's font), run for every case in one DOSBox session."""

import os
import shutil
import subprocess
import tempfile
import unittest

import dosbox

HEADLESS_VIDEO = os.environ.get("QUORVEL_HEADLESS_VIDEO", "")
TEST_BUILD = os.path.join(dosbox.DOS_TEST, "QTEST.EXE")

# name: (display byte, keys as (ms, key), time limit in ms). Keys typed at
# the title are all taken by it, so later keys come later in virtual time.
TITLE_DONE = (0, " ")
CASES = {
    "TITLEG": ("n", [], 3000),
    "TITLET": ("y", [], 3_600_000),
    "MENUG": ("n", [TITLE_DONE], 3_600_000),
    "MENUT": ("y", [TITLE_DONE], 3_600_000),
    # The person opens on 43 (the cursor's first square); the computer
    # answers at level 2, framing its candidates as it searches.
    "MOVEG": ("n", [TITLE_DONE, (10_000, "P"), (20_000, "\r")], 3_600_000),
    "MOVET": ("y", [TITLE_DONE, (10_000, "P"), (20_000, "\r")], 3_600_000),
    # Two moves each, the second from the cursor the computer's reply left.
    "TWOG": ("n", [TITLE_DONE, (10_000, "P"), (20_000, "\r"), (60_000, b"\0"),
                   (60_000, 0x50), (60_100, "\r")], 3_600_000),
}


def describe_difference(expected, actual):
    differing = [i for i in range(len(expected)) if expected[i] != actual[i]]
    first = differing[0]
    return (f"{len(differing)} bytes differ, the first at {first:04X}h: "
            f"headless {expected[first]:02X}h, DOS {actual[first]:02X}h")


class VideoMemory(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="quorvel-dos-video-")
        commands = []
        for name, (display, keys, limit) in CASES.items():
            case = os.path.join(cls.folder, name)
            os.mkdir(case)
            with open(os.path.join(case, "SCRIPT.KEY"), "wb") as out:
                out.write(dosbox.key_script(keys, limit))
            dosbox.copy_program(TEST_BUILD, case, "QTEST.EXE", display)
            commands += [f"cd \\{name}", "QTEST.EXE"]
        dosbox.run(cls.folder, commands)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, True)

    def test_each_script_leaves_the_headless_video_memory(self):
        for name, (display, _, _) in CASES.items():
            with self.subTest(name):
                case = os.path.join(self.folder, name)
                dumped = os.path.join(case, "VIDEO.BIN")
                self.assertTrue(os.path.exists(dumped), "the DOS run wrote no video memory")
                expected_path = os.path.join(case, "HEADLESS.BIN")
                subprocess.run([HEADLESS_VIDEO, os.path.join(case, "SCRIPT.KEY"),
                                "text" if display == "y" else "graphics", expected_path], check=True)
                with open(expected_path, "rb") as e, open(dumped, "rb") as a:
                    expected, actual = e.read(), a.read()
                self.assertEqual(len(actual), 16384)
                if expected != actual:
                    self.fail(describe_difference(expected, actual))


if __name__ == "__main__":
    unittest.main()
