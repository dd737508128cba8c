"""The game and its installer on the web page, played in headless Chromium:
the screens equal the headless PC's, moves, the hint, quitting, the saved
game kept in the browser's storage across a reload, the upload checked as
the game loads, the installer's two settings reaching the game, a held key,
and the page's controls from the keyboard."""

import os
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402
from web_page import MARKER, SITE, Keys, Page, Site, Snapshots, main, message, scores, wait_until  # noqa: E402

# The board and its frame: the left 52 of the 80 columns.
BOARD_PIXELS = 52 * 8


class WebPageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.site = Site()
        cls.snapshots = Snapshots()

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def setUp(self):
        self.page = Page(self.site)
        self.addCleanup(self.page.close)

    def assert_no_console_errors(self):
        self.assertEqual(self.page.errors(), [])

    def start_graphics_game(self):
        """The page from its opening to the game-start menu, both screens
        equal to the reference screens."""
        page = self.page
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        page.keys(" ")
        page.wait_for_graphics("the game-start menu", self.snapshots.game_pixels)

    def play_hinted_move(self):
        """P, then the hint and Enter on the square it chose; the computer's
        reply follows. Returns the screen after the reply."""
        page = self.page
        page.keys("p")
        page.wait_for_graphics_text("the person's turn", lambda s: "What is your move?" in message(s))
        # Enter waits in the keyboard buffer while the hint is worked out, and
        # then plays the square the hint put the cursor on.
        page.keys("h", Keys.ENTER)
        # Black's first move turns one piece (4 to 1); White's reply turns one back.
        return page.wait_for_graphics_text("the computer's reply", lambda s: scores(s) == (3, 3))

    def board_without_cursor(self):
        """The board's pixels while D asks for a level: the cursor's frame is
        off the board then. The level stays 2."""
        page = self.page
        page.keys("d")
        page.wait_for_graphics_text("the level question", lambda s: "What is your move?" not in message(s))
        board = [line[:BOARD_PIXELS] for line in page.cga_screen()]
        page.keys("2")
        page.wait_for_graphics_text("the person's turn", lambda s: "What is your move?" in message(s))
        return board

    def test_title_menu_move_hint_and_quitting(self):
        self.start_graphics_game()
        self.play_hinted_move()
        page = self.page
        page.keys("q")
        page.wait_for_graphics_text("Coward!!", lambda s: "Coward!!" in message(s))
        page.wait_for_graphics("the next game's start menu", self.snapshots.game_pixels)
        page.keys("q")
        wait_until("the page to say the game has ended",
                   lambda: "The game has ended." in page.script(
                       "return document.getElementById('message').textContent"))
        page.script("document.getElementById('start-again').click()")
        page.wait_for_graphics("the title screen again", self.snapshots.title_pixels)
        self.assert_no_console_errors()

    def test_extended_and_alt_keys_reach_the_game_as_a_pc_gives_them(self):
        """Each is 0 and a scan code, which the game reads as a byte: at the
        game-start menu Down (80, 'P') starts a game and Page Down (81, 'Q')
        quits; at the level prompt, which only a level leaves, Alt+M (50, '2')
        is level 2."""
        self.start_graphics_game()
        page = self.page
        page.keys(Keys.DOWN)
        page.wait_for_graphics_text("the person's turn", lambda s: "What is your move?" in message(s))
        page.keys("d")
        page.wait_for_graphics_text("the level question", lambda s: "What is your move?" not in message(s))
        page.keys(Keys.ALT + "m")
        page.wait_for_graphics_text("the person's turn again", lambda s: "What is your move?" in message(s))
        page.keys("q")
        page.wait_for_graphics("the next game's start menu", self.snapshots.game_pixels)
        page.keys(Keys.PAGE_DOWN)
        wait_until("the page to say the game has ended",
                   lambda: "The game has ended." in page.script(
                       "return document.getElementById('message').textContent"))
        self.assert_no_console_errors()

    def test_saved_game_survives_a_reload(self):
        self.start_graphics_game()
        self.play_hinted_move()
        page = self.page
        before = self.board_without_cursor()
        page.keys("s")
        wait_until("the saved game in the browser's storage", lambda: page.script(
            "return Quorvel.readStored('QUORVEL.GAM').then(b => b && b.length)"))
        self.assertEqual(page.script("return FS.readFile('QUORVEL.GAM').length"), 67)
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        page.keys(" ")
        page.wait_for_graphics("the game-start menu", self.snapshots.game_pixels)
        page.keys("l")
        page.wait_for_graphics_text("the loaded game's counts", lambda s: scores(s) == (3, 3))
        self.assertEqual(self.board_without_cursor(), before)
        self.assert_no_console_errors()

    def test_upload_takes_what_the_game_loads_and_keeps_the_save_otherwise(self):
        page = self.page
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        folder = tempfile.mkdtemp(prefix="quorvel-upload-")
        upload = page.driver.find_element("id", "upload-file")

        def offer(name, data):
            path = os.path.join(folder, name)
            with open(path, "wb") as out:
                out.write(data)
            upload.send_keys(path)

        # The opening as set-up pieces and Black's move at 43, copied on DOS
        # with its end mark.
        record = bytes([2, 2, 4, 0x80 | 44, 45, 54, 0x80 | 55, 43]).ljust(67, b"\0")
        offer("dos-copy.gam", record + b"\x1a")
        wait_until("the upload", lambda: "uploaded" in page.said())
        self.assertEqual(bytes(page.stored("QUORVEL.GAM")), record)
        for name, data in [("short.gam", record[:66]), ("garbage.gam", b"\xff" * 67),
                           ("two-moves-on-one-square.gam", record[:8] + bytes([43]) + record[9:])]:
            with self.subTest(name):
                offer(name, data)
                wait_until("the refusal", lambda: name in page.said() and "as it was" in page.said())
                self.assertEqual(bytes(page.stored("QUORVEL.GAM")), record)
        page.keys(" ")
        page.wait_for_graphics("the game-start menu", self.snapshots.game_pixels)
        page.keys("l")
        page.wait_for_graphics_text("the uploaded game loaded", lambda s: scores(s) == (4, 1))
        self.assert_no_console_errors()

    def test_installer_sets_text_display_and_sound_for_the_game(self):
        page = self.page
        page.open("install.html")
        page.wait_for_text_screen("the installer's menu", lambda s: (
            s[0].startswith("Quorvel installation facility")
            and "currently graphics" in s[4] and "currently silent" in s[6]))
        page.keys("1", "2")
        page.wait_for_text_screen("both settings changed", lambda s: (
            "currently ascii" in s[4] and "currently make noise" in s[6]))
        page.keys("3")
        page.wait_for_text_screen("the changes saved",
                                  lambda s: any("Changes saved to QUORVEL.EXE" in line for line in s))
        wait_until("the page to say the installer has ended",
                   lambda: "has ended" in page.script(
                       "return document.getElementById('message').textContent"))
        # Only the two bytes are kept, never the binary.
        self.assertEqual(page.stored("install block"), {"display": ord("y"), "sound": ord("y")})
        self.assertIsNone(page.stored("QUORVEL.EXE"))
        self.assert_no_console_errors()

        # The game now starts from that copy, in the text display, with sound.
        page.open()
        title = page.wait_for_text_screen("the text title",
                                          lambda s: "Press any key" in "".join(s))
        self.assertEqual(title, self.snapshots.title_text)
        page.keys(" ")
        page.wait_for_text_screen("the text game-start menu", lambda s: s == self.snapshots.game_text)
        # The audio runs only while a tone sounds.
        wait_until("the audio suspended at the menu", lambda: page.script("return Quorvel.audio.state") == "suspended")
        page.keys("p", "h")
        wait_until("the hint's move cue", lambda: page.script(
            "return Quorvel.tones.some(t => t.hertz === 440)"))
        # On a loaded machine the page can take its time to suspend the audio.
        wait_until("the audio suspended after the cue",
                   lambda: page.script("return Quorvel.audio.state") == "suspended", timeout=60)
        self.assert_no_console_errors()

    def test_a_held_key_does_not_queue_up_work(self):
        """Enter held on a square where no move is legal: each Enter takes the
        illegal-move cue's 300 ms. After 60 repeats, P is answered at once,
        where a queue of the repeats would keep it waiting for over ten
        seconds."""
        self.start_graphics_game()
        page = self.page
        page.keys("p")
        wait_until("the person's turn", lambda: "What is your move?" in page.screen_text())
        page.keys(Keys.UP, Keys.UP, Keys.UP, Keys.LEFT, Keys.LEFT)  # the corner, square 11
        enter = {"key": "Enter", "code": "Enter", "windowsVirtualKeyCode": 13, "text": "\r"}
        for repeat in range(60):
            page.driver.execute_cdp_cmd("Input.dispatchKeyEvent",
                                        {"type": "keyDown", "autoRepeat": repeat > 0, **enter})
            if repeat == 0:
                wait_until("the first Enter's answer", lambda: "Illegal move" in page.screen_text(), step=0.02)
            time.sleep(1 / 30)  # a keyboard's repeat rate
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", **enter})
        released = time.monotonic()
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyDown", "key": "p", "code": "KeyP",
                                                               "windowsVirtualKeyCode": 80, "text": "p"})
        page.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {"type": "keyUp", "key": "p", "code": "KeyP",
                                                               "windowsVirtualKeyCode": 80})
        wait_until("P's possible moves", lambda: "Press key to continue" in page.screen_text(), step=0.02)
        # The bound leaves room for a loaded machine (the cases run side by
        # side), far below what a queue would take.
        self.assertLess(time.monotonic() - released, 3.0)
        self.assert_no_console_errors()

    def test_tab_reaches_the_page_controls_and_leads_back_to_the_game(self):
        self.start_graphics_game()
        page = self.page
        self.assertTrue(page.script("return document.getElementById('screen').getAttribute('aria-label')"))
        active = "return document.activeElement.id || document.activeElement.tagName"
        path = []
        while not path or path[-1] != "download":
            page.driver.switch_to.active_element.send_keys(Keys.TAB)
            path.append(page.script(active))
            self.assertLess(len(path), 12, path)
        # Enter works the button and does not reach the game.
        page.driver.switch_to.active_element.send_keys(Keys.ENTER)
        wait_until("the button's answer", lambda: "no saved game yet" in page.said())
        # Back to the screen, which takes the keys again.
        for _ in path:
            page.driver.switch_to.active_element.send_keys(Keys.SHIFT + Keys.TAB)
        self.assertEqual(page.script(active), "screen")
        page.keys("p")
        wait_until("the person's turn, told to screen readers", lambda: "What is your move?" in page.screen_text())
        self.assertEqual(page.said(), "")  # the old message went with the key
        self.assert_no_console_errors()

    def test_speed_from_the_address_or_the_control_which_the_browser_remembers(self):
        page = self.page
        speed = lambda: (page.script("return Quorvel.cycles"),  # noqa: E731
                         page.script("return document.getElementById('speed').value"))
        page.open("index.html?cycles=max")
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        self.assertEqual(speed(), (0, "max"))

        Select(page.driver.find_element(By.ID, "speed")).select_by_value("3000")
        self.assertEqual(speed(), (3000, "3000"))
        self.assertTrue(page.driver.current_url.endswith("?cycles=3000"))
        page.open()
        page.wait_for_graphics("the title screen", self.snapshots.title_pixels)
        self.assertEqual(speed(), (3000, "3000"))

        # A speed of its own joins the control; one that is none is said so.
        page.open("index.html?cycles=777")
        wait_until("the page's speed", lambda: speed() == (777, "777"))
        page.open("index.html?cycles=fast")
        wait_until("the page's speed", lambda: speed() == (3000, "3000"))
        self.assertIn("?cycles=fast is no speed", page.driver.find_element(By.ID, "message").text)
        self.assert_no_console_errors()

    def test_install_marker_occurs_once_in_the_game(self):
        with open(os.path.join(SITE, "quorvel.wasm"), "rb") as game:
            self.assertEqual(game.read().count(MARKER), 1)


class OnAPhone(unittest.TestCase):
    """The page on a phone's touch screen, upright and sideways: the picture
    fills the width upright and the height sideways, the on-screen keys
    stand clear of it, and taps alone play a move, answer the level prompt
    and work the installer."""

    @classmethod
    def setUpClass(cls):
        cls.site = Site()

    @classmethod
    def tearDownClass(cls):
        cls.site.close()

    def play_by_taps(self, width, height):
        page = Page(self.site, phone=(width, height))
        self.addCleanup(page.close)
        page.open()
        page.wait_for_graphics_text("the title", lambda s: "Press any key" in "".join(s))
        left, top, shown_width, shown_height = page.rectangle("#screen")
        if width < height:
            self.assertGreaterEqual(shown_width, 0.9 * width)
        else:
            self.assertGreaterEqual(shown_height, 0.9 * height)
        keys = page.rectangle("#commands")
        self.assertTrue(keys[1] >= top + shown_height or keys[0] >= left + shown_width, keys)

        page.tap_cell(40, 12)  # anywhere: the title's any key
        page.wait_for_graphics_text("the game-start menu",
                                    lambda s: "What do you want to do?" in message(s))
        page.tap_cell(60, 19)  # P - Person first
        page.wait_for_graphics_text("the person's turn", lambda s: "What is your move?" in message(s))
        page.tap_cell(24, 9)  # the square in row 3, column 4
        page.wait_for_graphics_text("the computer's reply", lambda s: scores(s) == (3, 3), timeout=60)
        page.tap_cell(60, 16)  # D - Set difficulty
        page.wait_for_graphics_text("the level prompt", lambda s: "What level?" in message(s))
        page.tap_element('#commands button[data-key="49"]')
        page.wait_for_graphics_text("level 1", lambda s: "Level 1" in s[7])
        self.assertEqual(page.errors(), [])

    # One case a way of holding the phone, so that both can run at once.
    def test_taps_alone_play_the_game_upright(self):
        self.play_by_taps(390, 844)

    def test_taps_alone_play_the_game_sideways(self):
        self.play_by_taps(844, 390)

    def test_taps_alone_work_the_installer(self):
        page = Page(self.site, phone=(390, 844))
        self.addCleanup(page.close)
        page.open("install.html")
        page.wait_for_text_screen("the installer's menu",
                                  lambda s: s[0].startswith("Quorvel installation facility"))
        for key in ("49", "50", "51"):  # 1, 2, then 3: save
            page.tap_element(f'#commands button[data-key="{key}"]')
        page.wait_for_text_screen("the changes saved",
                                  lambda s: any("Changes saved to QUORVEL.EXE" in line for line in s))
        self.assertEqual(page.errors(), [])


if __name__ == "__main__":
    main()
