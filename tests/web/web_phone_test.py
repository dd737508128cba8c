"""The game page on a phone's touch screen, played by taps alone: every
command through the control the page offers for it, the controls a thumb's
size and apart, the game in progress kept across a reload, and no
accessibility fault that axe-core finds on either page."""

import os
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from web_page import Page, Site, main, message, scores, wait_until  # noqa: E402

UPRIGHT, SIDEWAYS = (390, 844), (844, 390)
THUMB = 44  # CSS pixels, the least a control measures either way
GAP = 8     # CSS pixels between two commands
HERE = os.path.dirname(os.path.abspath(__file__))
RECORD_SIZE = 67
DIRECTIONS = [-11, -10, -9, -1, 1, 9, 10, 11]
WHITE, BLACK = 1, 2


def board_of(record):
    """The position a game record leads to: {square: WHITE, BLACK or 0}."""
    board = {row * 10 + column: 0 for row in range(1, 9) for column in range(1, 9)}
    setup = record[2]
    for entry in record[3:3 + setup]:
        board[entry & 0x7F] = WHITE if entry & 0x80 else BLACK
    for entry in record[3 + setup:]:
        if entry == 0:
            break
        side = WHITE if entry & 0x80 else BLACK
        for square in flipped(board, entry & 0x7F, side):
            board[square] = side
        board[entry & 0x7F] = side
    return board


def flipped(board, square, side):
    turned = []
    for step in DIRECTIONS:
        line, at = [], square + step
        while board.get(at) == 3 - side:
            line.append(at)
            at += step
        if line and board.get(at) == side:
            turned += line
    return turned


def legal_moves(board, side):
    return [square for square, cell in board.items() if cell == 0 and flipped(board, square, side)]


class Phone:
    """A page in a phone's emulation, worked by taps on its controls and its
    picture."""

    def __init__(self, site, size=UPRIGHT):
        self.page = Page(site, phone=size)

    def controls(self):
        """The command controls offered now: [(name, left, top, width, height)]."""
        return self.page.script("""return [...document.querySelectorAll('#commands button')].map((b) => {
            const r = b.getBoundingClientRect(); return [b.textContent, r.left, r.top, r.width, r.height]; })""")

    def names(self):
        return [control[0] for control in self.controls()]

    def tap_control(self, name):
        wait_until(f"the control {name!r}", lambda: name in self.names())
        for found, left, top, width, height in self.controls():
            if found == name:
                self.page.tap(left + width / 2, top + height / 2)
                return

    def tap_square(self, square, above_bottom=None):
        """A tap on a board square's middle, or above_bottom CSS pixels above
        its lowest picture line's bottom edge."""
        row, column = divmod(square, 10)
        left, top, width, height = self.page.rectangle("#screen")
        x = left + (48 * column - 8) * width / 640
        if above_bottom is None:
            y = top + (20 * row + 10) * height / 200
        else:
            y = top + (20 * row + 20) * height / 200 - above_bottom
        self.page.tap(x, y)

    def record(self):
        return self.page.script(f"return Array.from(HEAPU8.slice(Module._quorvel_game_record(), "
                                f"Module._quorvel_game_record() + {RECORD_SIZE}))")

    def wait_message(self, what, text, timeout=60.0):
        return self.page.wait_for_graphics_text(what, lambda s: text in message(s), timeout)

    def start_menu(self):
        self.page.open()
        self.page.wait_for_graphics_text("the title", lambda s: "Press any key" in "".join(s))
        self.tap_control("Start game")
        self.wait_message("the game-start menu", "What do you want to do?")

    def board_pixels(self):
        """The board's pixels while "Set difficulty" asks for a level (the
        cursor's frame is off the board then); the level stays 2."""
        self.tap_control("Set difficulty")
        self.wait_message("the level prompt", "What level?")
        board = [line[:52 * 8] for line in self.page.cga_screen()]
        self.tap_control("Level 2")
        self.wait_message("the person's turn", "What is your move?")
        return board


def apart(first, second):
    """The gap between two rectangles (left, top, width, height), the larger
    of across and down; negative when they overlap."""
    across = max(second[0] - (first[0] + first[2]), first[0] - (second[0] + second[2]))
    down = max(second[1] - (first[1] + first[3]), first[1] - (second[1] + second[3]))
    return max(across, down)


class OnAPhone(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site()

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def phone(self, size=UPRIGHT):
        phone = Phone(self.site, size)
        self.addCleanup(phone.page.close)
        return phone

    def assert_thumb_sized(self, phone):
        """Every command and every other control of the page a thumb's size,
        the commands apart, the page's text readable, the key help gone."""
        page = phone.page
        controls = phone.controls()
        self.assertTrue(controls)
        for name, *box in controls:
            self.assertGreaterEqual(min(box[2:]), THUMB, name)
        for index, (name, *box) in enumerate(controls):
            for other, *other_box in controls[index + 1:]:
                self.assertGreaterEqual(apart(box, other_box), GAP, (name, other))
        picture = page.rectangle("#screen")
        others = page.script("""return [...document.querySelectorAll('#bar button, #bar select, #bar a')]
            .map((e) => { const r = e.getBoundingClientRect(); return [e.id || e.textContent, r.width, r.height]; })""")
        for name, width, height in others:
            self.assertGreaterEqual(min(width, height), THUMB, name)
        for name, *box in controls:
            self.assertGreaterEqual(apart(box, picture), 0, name)
        sizes = page.script("""return [...document.querySelectorAll('#side *')].filter((e) => e.offsetParent !== null)
            .map((e) => parseFloat(getComputedStyle(e).fontSize))""")
        self.assertGreaterEqual(min(sizes), 16)
        self.assertEqual(page.script("return getComputedStyle(document.getElementById('keys')).display"), "none")

    def test_every_command_by_its_control(self):
        phone = self.phone()
        phone.start_menu()
        self.assertEqual(phone.names(), ["Computer first", "Set difficulty", "Load game", "Person first",
                                         "Quit program", "Set up board", "Two levels"])
        self.assert_thumb_sized(phone)
        sideways = self.phone(SIDEWAYS)
        sideways.start_menu()
        self.assert_thumb_sized(sideways)
        left, top, width, height = sideways.page.rectangle("#screen")
        self.assertGreaterEqual(sideways.page.rectangle("#commands")[0], left + width)

        phone.tap_control("Set difficulty")
        phone.wait_message("the level prompt", "What level? 1 - 3")
        self.assertEqual(phone.names(), ["Level 1", "Level 2", "Level 3"])
        phone.tap_control("Level 3")
        phone.wait_message("the menu again", "What do you want to do?")
        phone.tap_control("Person first")
        phone.wait_message("the person's turn", "What is your move?")
        self.assertEqual(phone.names(), ["Set difficulty", "Help", "Possible moves", "Quit game", "Replay game",
                                         "Save game", "Take back move"])
        self.assert_thumb_sized(phone)
        self.assertIn("Level 3", phone.page.graphics_text()[7])

        phone.tap_control("Possible moves")
        phone.wait_message("the possible moves", "Press key to continue")
        self.assertEqual(phone.names(), ["Continue"])
        phone.tap_control("Continue")
        phone.wait_message("the person's turn again", "What is your move?")
        phone.tap_square(34)
        phone.page.wait_for_graphics_text("the computer's reply", lambda s: scores(s) == (3, 3), timeout=120)
        phone.tap_control("Save game")
        wait_until("the saved game", lambda: phone.page.stored("QUORVEL.GAM"))
        self.assertEqual(phone.page.stored("QUORVEL.GAM"), phone.record())
        phone.tap_control("Take back move")
        phone.page.wait_for_graphics_text("the move taken back", lambda s: scores(s) == (2, 2))
        phone.tap_control("Quit game")
        phone.wait_message("the quit", "Coward!!")
        phone.wait_message("the next game's menu", "What do you want to do?")
        phone.tap_control("Set up board")
        phone.page.wait_for_graphics_text("the set-up menu", lambda s: "Enter - Done" in s[18])
        self.assertEqual(phone.names(), ["Black piece", "White piece", "Blank space", "Done"])
        phone.tap_control("Done")
        phone.wait_message("the menu after the set-up", "What do you want to do?")
        phone.tap_control("Two levels")
        phone.wait_message("the first level's prompt", "What level for first?")
        self.assertEqual(phone.names(), ["Level 1", "Level 2", "Level 3", "Quit"])
        phone.tap_control("Quit")
        phone.wait_message("the menu after two levels", "What do you want to do?")
        phone.tap_control("Quit program")
        wait_until("the game's end", lambda: "The game has ended." in phone.page.said())
        self.assertEqual(phone.names(), [])
        self.assertEqual(phone.page.errors(), [])

    def test_a_reload_keeps_the_game_in_progress(self):
        phone = self.phone()
        phone.start_menu()
        phone.tap_control("Person first")
        for move in range(2):
            phone.wait_message("the person's turn", "What is your move?")
            record = phone.record()
            phone.tap_square(legal_moves(board_of(record), BLACK)[0])
            wait_until("the computer's reply", lambda: phone.record()[3 + record[2] + 2 * move + 1] != 0, timeout=120)
        phone.wait_message("the person's turn after two moves", "What is your move?")
        record, board = phone.record(), phone.board_pixels()

        phone.page.open()
        phone.page.wait_for_graphics_text("the title", lambda s: "Press any key" in "".join(s))
        wait_until("the offer to go on", lambda: phone.names() == ["Resume game", "Start game"])
        phone.tap_control("Resume game")
        phone.wait_message("the game resumed", "What is your move?")
        self.assertEqual(phone.record(), record)
        self.assertEqual(phone.board_pixels(), board)
        self.assertIsNone(phone.page.stored("QUORVEL.GAM"), "the saved game is not the game in progress")

        # A game that ends leaves nothing to resume.
        phone.tap_control("Quit game")
        phone.wait_message("the next game's menu", "What do you want to do?")
        phone.page.open()
        phone.page.wait_for_graphics_text("the title", lambda s: "Press any key" in "".join(s))
        self.assertEqual(phone.names(), ["Start game"])
        self.assertEqual(phone.page.errors(), [])

    def test_a_kept_game_the_game_refuses_is_let_go_with_a_word(self):
        phone = self.phone()
        page = phone.page
        page.open()
        page.wait_for_graphics_text("the title", lambda s: "Press any key" in "".join(s))
        saved = [2, 2, 4, 0x80 | 44, 45, 54, 0x80 | 55, 43] + [0] * 59
        level_nine = [9] + saved[1:]
        page.driver.execute_async_script("""
            const [entries, done] = arguments;
            const request = indexedDB.open("quorvel /");
            request.onsuccess = () => {
              const transaction = request.result.transaction("files", "readwrite");
              for (const [key, bytes] of entries) transaction.objectStore("files").put(new Uint8Array(bytes), key);
              transaction.oncomplete = () => { request.result.close(); done(); };
            };""", [["QUORVEL.GAM", saved], ["game in progress", level_nine]])
        page.open()
        phone.tap_control("Resume game")
        wait_until("the word that it could not be loaded", lambda: "could not be loaded" in page.said())
        phone.wait_message("the game-start menu", "What do you want to do?")
        self.assertNotIn("Resume game", phone.names())
        wait_until("the kept game let go", lambda: page.stored("game in progress") is None)
        self.assertEqual(page.stored("QUORVEL.GAM"), saved)
        phone.tap_control("Load game")
        phone.wait_message("the saved game's position", "What is your move?")
        self.assertEqual(phone.record(), saved)

    def test_a_tap_just_above_a_squares_bottom_edge_takes_that_square(self):
        """The lowest picture line of a square in row 2 shares its text cell
        with row 3's top lines, and row 8's with the board's frame: a tap
        one CSS pixel above the edge is still the square drawn there."""
        for size in (UPRIGHT, SIDEWAYS):
            with self.subTest(size=size):
                phone = self.phone(size)
                phone.start_menu()
                phone.tap_control("Set up board")
                phone.page.wait_for_graphics_text("the set-up menu", lambda s: "Enter - Done" in s[18])
                for square, piece in ((23, "Black piece"), (86, "White piece")):
                    phone.tap_square(square, above_bottom=1)
                    phone.tap_control(piece)
                phone.tap_control("Done")
                phone.wait_message("the menu after the set-up", "What do you want to do?")
                record = phone.record()
                opening = [0x80 | 44, 45, 54, 0x80 | 55]
                self.assertEqual(sorted(record[3:3 + record[2]]), sorted(opening + [23, 0x80 | 86]))

    def test_axe_finds_nothing_on_either_page(self):
        if subprocess.run([os.path.join(HERE, "npm_packages.sh")]).returncode != 0:
            self.skipTest("axe-core could not be installed from npm")
        with open(os.path.join(HERE, "node_modules", "axe-core", "axe.min.js"), encoding="utf-8") as source:
            axe = source.read()
        phone = self.phone()
        page = phone.page

        def violations():
            page.script(axe)
            found = page.driver.execute_async_script(
                "axe.run(document).then((r) => arguments[0](r.violations.map("
                "(v) => [v.id, v.nodes.map((n) => n.target.join(' '))])))")
            return found

        phone.start_menu()
        self.assertEqual(violations(), [], "the game-start menu")
        phone.tap_control("Person first")
        phone.wait_message("the person's turn", "What is your move?")
        self.assertEqual(violations(), [], "in a game")
        page.open("install.html")
        page.wait_for_text_screen("the installer's menu", lambda s: s[0].startswith("Quorvel installation facility"))
        wait_until("the installer's controls", lambda: len(phone.names()) == 4)
        self.assertEqual(violations(), [], "the installer")


if __name__ == "__main__":
    main()
