"""QGAM.EXE in DOSBox prints the same transcript as quorvel-gam on Linux for
the same saved games (with DOS's CR LF line ends), reads QUORVEL.GAM when
no file is named, and ends with an error level where there is no game."""

import os
import shutil
import subprocess
import tempfile
import unittest

import dosbox

QGAM = os.path.join(dosbox.DOS_DIST, "QGAM.EXE")
GAM = os.environ.get("QUORVEL_GAM", "")

# The saved games, as quorvel-gam --make words: a whole game (two passes
# among its 60 moves), one the computer opened at level 3, a set-up position
# with a pass, and a fresh one.
GAMES = {
    "QUORVEL.GAM": "d3 c3 b3 e3 f3 c5 f6 g2 b5 c6 f4 a5 h1 f5 d6 e7 d7 e6 d8 c4 c7 b7 a8 b6 a4 f8 g4 b4 e8 a3 "
                   "a7 g5 g8 c2 h4 g3 a2 h3 c1 d1 d2 e1 f1 f7 a6 h6 e2 b8 g7 c8 h5 g6 h2 h7 h8 g1 b2 f2 a1 b1",
    "WHITE.GAM": "level 3 first white c5 c4 c3",
    "PASS.GAM": "level 1 setup Wc2,Wa6,Bc6,Bg6,Wb7 a8 c8 d5",
    "FRESH.GAM": "",
}


class Converter(unittest.TestCase):
    def setUp(self):
        for program in (QGAM, GAM):
            if not os.path.exists(program):
                raise AssertionError(f"{program!r} is missing: build the DOS programs and quorvel_gam first")
        self.folder = tempfile.mkdtemp(prefix="quorvel-dos-qgam-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def linux(self, *args):
        result = subprocess.run([GAM, *args], cwd=self.folder, capture_output=True, text=True, timeout=20)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout

    def read(self, name):
        with open(os.path.join(self.folder, name), "rb") as data:
            return data.read()

    def test_the_same_transcript_as_on_linux(self):
        for name, words in GAMES.items():
            self.linux("--make", name, *words.split())
        with open(os.path.join(self.folder, "NOTES.DOC"), "w") as notes:
            notes.write("not a game\n")
        shutil.copy(QGAM, self.folder)
        # Each run's error level is written down after it: DOSBox makes the
        # file of an IF's redirection whether or not the ECHO runs, so an
        # empty file is error level 0.
        runs = {"DEFAULT": "", **{name[:-4]: name for name in GAMES}, "MISSING": "MISSING.GAM", "NOTES": "NOTES.DOC"}
        commands = []
        for output, argument in runs.items():
            commands += [f"QGAM {argument} > {output}.TXT", f"IF ERRORLEVEL 1 ECHO failed > {output}.ERR"]
        dosbox.run(self.folder, commands)

        for name in GAMES:
            transcript = self.linux(name)
            self.assertIn("level", transcript)
            with self.subTest(name):
                self.assertEqual(self.read(f"{name[:-4]}.TXT"), transcript.replace("\n", "\r\n").encode())
                self.assertEqual(self.read(f"{name[:-4]}.ERR"), b"")
        self.assertEqual(self.read("DEFAULT.TXT"), self.read("QUORVEL.TXT"))
        self.assertEqual(self.read("DEFAULT.ERR"), b"")
        # A missing file and one that is no saved game: nothing printed, an
        # error level, and the message on the console.
        for name in ("MISSING", "NOTES"):
            self.assertEqual((self.read(f"{name}.TXT"), self.read(f"{name}.ERR")), (b"", b"failed\r\n"), name)


if __name__ == "__main__":
    unittest.main()
