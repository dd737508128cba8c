"""quorvel-gam run as a player runs it, in a scratch folder: the faults that
could lose a file or hang it (one row each), and moves pasted the ways
other Reversi programs write them, round trip included."""

import os
import shutil
import subprocess
import tempfile
import unittest

GAM = os.environ.get("QUORVEL_GAM", "")
RECORD_SIZE = 67
# Level 2, Black first, the opening, f5 d6: a game Black goes on with.
SAVED_GAME = bytes([2, 2, 4, 172, 45, 54, 183, 56, 128 | 64]).ljust(RECORD_SIZE, b"\0")
NOTES = b"my notes, not a game\n"


def run(folder, *args, timeout=20):
    return subprocess.run([GAM, *args], cwd=folder, capture_output=True, text=True, timeout=timeout)


def write(folder, name, data):
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def read(folder, name):
    with open(os.path.join(folder, name), "rb") as data:
        return data.read()


class Converter(unittest.TestCase):
    def setUp(self):
        if not os.path.exists(GAM):
            raise AssertionError(f"{GAM!r} is missing: build quorvel_gam first")
        self.folder = tempfile.mkdtemp(prefix="quorvel-gam-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def outcome(self, arrange, arguments, status, message, files):
        """Runs quorvel-gam in a folder of its own that arrange prepares;
        checks its status, that its message holds message, and the folder's
        files afterwards with their contents (None: any)."""
        folder = tempfile.mkdtemp(dir=self.folder)
        if arrange:
            arrange(folder)
        try:
            result = run(folder, *arguments, timeout=10)
        except subprocess.TimeoutExpired:
            self.fail("quorvel-gam hung")
        self.assertEqual(result.returncode, status, result.stderr)
        self.assertIn(message, result.stderr)
        self.assertEqual(sorted(os.listdir(folder)), sorted(files))
        for file, data in files.items():
            if data is not None:
                self.assertEqual(read(folder, file), data, file)

    def test_faults_that_could_lose_a_file_or_hang(self):
        def interrupted_save(folder):
            # The game's scratch file of a save cut off, which its L loads.
            write(folder, "QUORVEL.$$$", SAVED_GAME)

        def fifo(folder):
            os.mkfifo(os.path.join(folder, "pipe"))

        def notes(folder):
            write(folder, "notes.txt", NOTES)

        rows = [
            ("beside the game's interrupted save", interrupted_save, ["--make", "other.gam", "f5", "d6"], 0, "",
             {"QUORVEL.$$$": SAVED_GAME, "other.gam": SAVED_GAME}),
            ("a FIFO", fifo, ["pipe"], 1, "pipe: not a plain file", {"pipe": None}),
            ("40,000 words", None, ["--make", "big.gam", "level", "3", "f5"] + ["zz"] * 40_000, 1,
             'word 4, "zz", is not a move', {}),
            ("a file that is not a saved game", notes, ["--make", "notes.txt", "f5", "d6"], 1,
             "notes.txt is not a saved game, and is kept: nothing was written (--force replaces it)",
             {"notes.txt": NOTES}),
            ("Black twice", None, ["--make", "twice.gam", "f5", "Bc3"], 1,
             'word 2, "Bc3", is Black\'s move, but White is to play', {}),
            ("a list leaving White to move", None, ["--make", "white.gam", "f5", "d6", "c3"], 1,
             "leaves White to move", {}),
        ]
        for name, *row in rows:
            with self.subTest(name):
                self.outcome(*row)

    def test_what_may_be_replaced(self):
        older_game = bytes([3, 2, 4, 172, 45, 54, 183]).ljust(RECORD_SIZE, b"\0")
        for name, before, arguments in (("with --force", NOTES, ["--make", "--force", "out", "f5", "d6"]),
                                        ("an older saved game", older_game, ["--make", "out", "f5", "d6"]),
                                        ("an empty file", b"", ["--make", "out", "f5", "d6"])):
            with self.subTest(name):
                self.outcome(lambda folder: write(folder, "out", before), arguments, 0, "", {"out": SAVED_GAME})

    def test_failures_name_their_cause(self):
        os.mkdir(os.path.join(self.folder, "folder"))
        for arguments, message in ((["missing.gam"], "missing.gam: No such file or directory"),
                                   (["folder"], "folder: Is a directory"),
                                   (["--make", "folder", "f5", "d6"], "folder: Is a directory"),
                                   (["--make", "/dev/null", "f5", "d6"], "/dev/null: not a plain file"),
                                   (["--make", "no/such/x.gam", "f5", "d6"], "No such file or directory")):
            with self.subTest(arguments):
                result = run(self.folder, *arguments)
                self.assertEqual(result.returncode, 1)
                self.assertIn(message, result.stderr)
        # No room for a byte: the write's own error, not a killed program.
        full = subprocess.run(["sh", "-c", 'ulimit -f 0; exec "$0" --make full.gam f5 d6', GAM],
                              cwd=self.folder, capture_output=True, text=True, timeout=20)
        self.assertEqual(full.returncode, 1)
        self.assertIn("full.gam could not be written: File too large", full.stderr)
        self.assertFalse(os.path.exists(os.path.join(self.folder, "full.gam")))

    def test_a_wrong_command_line_is_told_how_to_use_it(self):
        for arguments, message in ((["--bogus", "x"], "--bogus is not an option here"),
                                   (["--make"], "--make needs the name of the file to write"),
                                   (["--force", "x.gam"], "--force goes with --make"),
                                   (["--make", "x.gam", "f5", "d6", "--force"], "--force goes before OUT"),
                                   ([], "no saved game named"),
                                   (["a.gam", "b.gam"], "one saved game at a time")):
            with self.subTest(arguments):
                result = run(self.folder, *arguments)
                self.assertEqual(result.returncode, 2)
                self.assertTrue(result.stderr.startswith(f"quorvel-gam: {message}\nUsage: quorvel-gam FILE\n"),
                                result.stderr)
        self.assertEqual(os.listdir(self.folder), [])

    def test_pasted_moves_round_trip(self):
        pasted = [["1. f5 d6 2. c3 d3 3. c4 f4"], ["F5D6C3D3C4F4"], ["f5,d6,c3,", "d3", "C4F4"],
                  ["1.f5", "d6", "2.c3", "d3", "3.c4", "f4"]]
        for words in pasted:
            with self.subTest(words):
                made = run(self.folder, "--make", "pasted.gam", *words)
                self.assertEqual(made.returncode, 0, made.stderr)
                shown = run(self.folder, "pasted.gam")
                self.assertEqual((shown.returncode, shown.stdout), (0, "level 2\nfirst black\nf5 d6 c3 d3 c4 f4\n"))
                # The transcript back, as separate words and as one.
                for again in (shown.stdout.split(), [shown.stdout]):
                    self.assertEqual(run(self.folder, "--make", "again.gam", *again).returncode, 0)
                    self.assertEqual(read(self.folder, "again.gam"), read(self.folder, "pasted.gam"))
        # A wrong move inside a pasted word is named as it was written.
        refused = run(self.folder, "--make", "refused.gam", "f5d6C3C4")
        self.assertEqual(refused.returncode, 1)
        self.assertEqual(refused.stderr,
                         'quorvel-gam: "C4" in word 1 is not a legal move for White; nothing was written\n')
        self.assertFalse(os.path.exists(os.path.join(self.folder, "refused.gam")))


if __name__ == "__main__":
    unittest.main()
