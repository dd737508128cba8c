"""The shipped QUORVEL.EXE in DOSBox's window on a virtual X server: the
title comes up, a key from xdotool leaves it, and the game-start menu on the
screen is the headless PC's, scaled back to 640 x 200, with every character
cell drawn in the BIOS's own font (the headless PC has a font of its own);
and clicks through DOSBox's mouse driver play a move."""

import os
import shutil
import sys
import tempfile
import unittest

import dosbox

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from quorvel_play import Snapshots, wait_until  # noqa: E402

GAME = os.path.join(dosbox.DOS_DIST, "QUORVEL.EXE")
FONT_DUMP = os.path.join(dosbox.DOS_TEST, "FONTDUMP.EXE")
WIDTH, HEIGHT = 640, 200


def fonts(folder):
    """The BIOS's font and the headless PC's, from FONTDUMP.EXE in DOSBox."""
    shutil.copy(FONT_DUMP, os.path.join(folder, "FONTDUMP.EXE"))
    dosbox.run(folder, ["FONTDUMP.EXE"])
    glyphs = []
    for name in ("ROM.FNT", "OWN.FNT"):
        with open(os.path.join(folder, name), "rb") as font:
            data = font.read()
        glyphs.append([data[8 * code:8 * code + 8] for code in range(256)])
    return glyphs


def cell_bytes(lines, column, row):
    return bytes(int("".join(lines[8 * row + y][8 * column:8 * column + 8])
                     .replace("#", "1").replace(".", "0"), 2) for y in range(8))


def in_bios_font(lines, rom, own):
    """The headless screen with each cell that shows a printable character of
    the headless font redrawn in the BIOS's glyph for it."""
    lines = [list(line) for line in lines]
    by_glyph = {own[code]: code for code in range(33, 127)}
    for row in range(HEIGHT // 8):
        for column in range(WIDTH // 8):
            code = by_glyph.get(cell_bytes(lines, column, row))
            if code is None:
                continue
            for y in range(8):
                bits = format(rom[code][y], "08b").replace("1", "#").replace("0", ".")
                lines[8 * row + y][8 * column:8 * column + 8] = bits
    return ["".join(line) for line in lines]


class DosWindow(unittest.TestCase):
    def setUp(self):
        for program in (GAME, FONT_DUMP):
            if not os.path.exists(program):
                raise AssertionError(f"{program} is missing: build the DOS programs first")
        self.folder = tempfile.mkdtemp(prefix="quorvel-dos-window-")
        self.addCleanup(shutil.rmtree, self.folder, True)

    def expected_menu(self):
        headless = Snapshots().game_pixels
        rom, own = fonts(self.folder)
        return in_bios_font(headless, rom, own)

    def start_game(self):
        """A copy of the game started in DOSBox on an X server of its own,
        both ended with the test; returns the server, DOSBox's window once
        the title shows in it, and DOSBox's process."""
        game_folder = os.path.join(self.folder, "game")
        os.mkdir(game_folder)
        shutil.copy(GAME, os.path.join(game_folder, "QUORVEL.EXE"))
        x, dosbox_process, window = dosbox.run_in_window(game_folder, ["QUORVEL.EXE"], "fixed 20000",
                                                         self.addCleanup)
        wait_until("the title", lambda: (s := dosbox.mode6_screen(x, window)) and any("#" in line for line in s),
                   timeout=30)
        return x, window, dosbox_process

    def test_the_game_start_menu_is_the_headless_one_in_the_bios_font(self):
        expected = self.expected_menu()
        x, window, dosbox_process = self.start_game()
        last = [None]

        def menu_shown():
            last[0] = dosbox.mode6_screen(x, window)
            return last[0] == expected
        # The title looks at the keyboard once per turn of the name (about
        # five seconds); a key sent while the window was still taking focus
        # may never arrive, so it is sent again.
        for attempt in range(3):
            x.focus(window)
            x.keys("space")
            try:
                wait_until("the game-start menu", menu_shown, timeout=15, step=0.3)
                break
            except AssertionError:
                if attempt < 2:
                    continue
                differing = sum(a != b for line_a, line_b in zip(last[0] or [], expected)
                                for a, b in zip(line_a, line_b))
                kept = os.environ.get("QUORVEL_KEEP_SCREENS")
                if kept and last[0]:
                    for name, lines in (("expected", expected), ("shown", last[0])):
                        with open(os.path.join(kept, f"dos_window_{name}.txt"), "w") as out:
                            out.write("\n".join(lines) + "\n")
                self.fail(f"the screen never became the game-start menu; {differing} pixels differ")
        # Q leaves the game; DOSBox then runs its exit.
        x.keys("q")
        wait_until("DOSBox to end", lambda: dosbox_process.poll() is not None, timeout=30)

    def test_clicks_play_a_move(self):
        """The mouse driver's presses: a click ends the title, one on
        "P - Person first" starts the game, one on a square plays there."""
        expected = self.expected_menu()
        x, window, _ = self.start_game()

        def click(cga_x, cga_y):
            """A left click on a CGA pixel (DOSBox shows each line twice),
            the pointer then moved off to the screen's bottom right corner,
            clear of the board and the menu."""
            x.run("xdotool", "mousemove", "--window", window, str(cga_x), str(2 * cga_y),
                  "click", "1", "mousemove", "--window", window, "636", "396")

        def board(screen):
            return [line[:416] for line in screen]

        def tile(screen, row, column):
            left, top = 48 * column - 32, 20 * row
            return [line[left + 3:left + 45] for line in screen[top + 2:top + 19]]

        # The title looks for a press once per turn of the name; a click
        # while the window was still taking focus may be lost, so it is
        # made again.
        for attempt in range(3):
            x.focus(window)
            click(600, 190)
            try:
                wait_until("the game-start menu",
                           lambda: (s := dosbox.mode6_screen(x, window)) and board(s) == board(expected),
                           timeout=15, step=0.3)
                break
            except AssertionError:
                if attempt == 2:
                    raise
        click(59 * 8 + 4, 18 * 8 + 4)  # "P - Person first", text row 19
        wait_until("the in-game menu", lambda: (s := dosbox.mode6_screen(x, window))
                   and [line[440:600] for line in s[128:184]] != [line[440:600] for line in expected[128:184]],
                   timeout=15, step=0.3)
        click(48 * 4 - 8, 20 * 3 + 10)  # the square in row 3, column 4
        black = tile(expected, 4, 5)
        wait_until("the piece on the square",
                   lambda: (s := dosbox.mode6_screen(x, window)) and tile(s, 3, 4) == black,
                   timeout=30, step=0.2)


if __name__ == "__main__":
    unittest.main()
