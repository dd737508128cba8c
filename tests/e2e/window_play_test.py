"""The real game as shipped, in its window on a virtual X server: the
game-start menu as the headless PC draws it, at any window size with every
pixel the same size, keys from the window (Alt keys as a PC gives them),
and the ways to close it."""

import os
import signal
import subprocess
import unittest

from quorvel_play import (Snapshots, XServer, changed_area, game_copy, kill_quietly, line_weights,
                          scratch_folder, wait_until)


def setUpModule():
    global SNAPSHOTS
    SNAPSHOTS = Snapshots()


class WindowGame(unittest.TestCase):
    def setUp(self):
        self.x = XServer()
        self.addCleanup(self.x.close)
        self.folder = scratch_folder(self)
        exe = game_copy(self.folder, "n", "n")
        self.errors = open(os.path.join(self.folder, "stderr.txt"), "w+")
        self.addCleanup(self.errors.close)
        self.game = subprocess.Popen([exe], cwd=self.folder, env=self.x.env,
                                     stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                     stderr=self.errors)
        self.addCleanup(kill_quietly, self.game)
        try:
            self.window = self.x.find_window()
        except AssertionError as failure:
            self.fail(f"{failure}; the game {self.how_it_ended()}")
        self.x.focus(self.window)
        # The title is up once anything at all is lit.
        self.wait_for_screen("the title", lambda s: any("#" in line for line in s))

    def screen(self):
        return self.x.cga_screen(self.window)

    def wait_for_screen(self, what, check, timeout=20.0):
        def seen():
            screen = self.screen()
            return screen if screen and check(screen) else None
        return wait_until(what, seen, timeout)

    def wait_for_start_menu(self):
        return self.wait_for_screen("the game-start menu", lambda s: s == SNAPSHOTS.game_pixels)

    def press_and_see_change(self, key, before):
        """The screen once it has changed after the key and then stayed the
        same for a moment (the game may show it in steps), and the area that
        changed."""
        self.x.keys(key)
        shown = [before]

        def settled(screen):
            previous, shown[0] = shown[0], screen
            return screen if screen != before and screen == previous else None
        after = wait_until(f"the screen to settle after {key}",
                           lambda: settled(self.screen()), step=0.3)
        return after, changed_area(before, after)

    def how_it_ended(self):
        self.errors.seek(0)
        return f"ended with {self.game.poll()}, saying: {self.errors.read()!r}"

    def exit_code(self):
        try:
            return self.game.wait(timeout=20)
        except subprocess.TimeoutExpired:
            self.fail("the game did not end")


class PlayingInTheWindow(WindowGame):
    def test_start_menu_equals_the_headless_screen_and_keys_reach_the_game(self):
        self.x.keys("space")
        # The title ends only when its animation cycle is over.
        self.wait_for_start_menu()

        # Any window size shows the same picture, kept at 4:3 in the middle,
        # and every CGA pixel the same size in it: each thin line gets the
        # light of its own share of the window, not a whole window pixel
        # more or less than the next (which makes dithered squares stripe).
        for width, height in [(640, 480), (800, 500), (1000, 500), (700, 900), (1280, 960)]:
            with self.subTest(size=(width, height)):
                self.x.resize(self.window, width, height)
                self.wait_for_start_menu()
                weights = line_weights(self.x.screenshot(self.window), SNAPSHOTS.game_pixels)
                self.assertGreater(len(weights), 1000)
                self.assertTrue(all(0.9 < weight < 1.1 for weight in weights),
                                (min(weights), max(weights)))

        menu = self.wait_for_start_menu()
        playing, _ = self.press_and_see_change("p", menu)
        # The cursor's frame (48 x 20 pixels a square, with its edges) moves
        # one square up, then one to the left.
        playing, area = self.press_and_see_change("Up", playing)
        self.assertEqual((area[2] - area[0] + 1, area[3] - area[1] + 1), (51, 41))
        playing, area = self.press_and_see_change("Left", playing)
        self.assertEqual((area[2] - area[0] + 1, area[3] - area[1] + 1), (99, 21))

        self.x.keys("q")
        self.wait_for_start_menu()
        self.x.keys("q")
        code = self.exit_code()
        self.errors.seek(0)
        self.assertEqual(self.errors.read(), "")
        self.assertEqual(code, 0)


class AltKeys(WindowGame):
    def test_alt_letters_and_digits_are_extended_keys_as_on_a_pc(self):
        # A PC gives Alt+Q as 0 and 16, which no menu takes; as the letter Q
        # it would end the program at the menu and the game in the turn.
        self.x.keys("space")
        menu = self.wait_for_start_menu()
        self.x.keys("alt+q", "alt+7")
        playing, _ = self.press_and_see_change("p", menu)
        self.x.keys("alt+q")
        playing, area = self.press_and_see_change("Up", playing)
        self.assertEqual((area[2] - area[0] + 1, area[3] - area[1] + 1), (51, 41))
        self.x.keys("q")
        menu = self.wait_for_start_menu()
        # F10 is 0 and 68, which the menu reads as D: the level prompt on
        # the message line (row 11).
        prompt, area = self.press_and_see_change("F10", menu)
        self.assertEqual((area[1] // 8, area[3] // 8), (10, 10))
        # There Alt+N is 0 and 49, the "1" a PC's keyboard makes of it: the
        # level digit of the panel (row 8) changes too.
        self.x.keys("alt+q")
        _, area = self.press_and_see_change("alt+n", prompt)
        self.assertEqual((area[1] // 8, area[3] // 8), (7, 10))
        self.x.keys("q")
        self.assertEqual(self.exit_code(), 0, self.how_it_ended())


class ClosingTheWindow(WindowGame):
    def test_close_button_ends_the_game(self):
        self.x.close_window(self.window)
        self.assertEqual(self.exit_code(), 0, self.how_it_ended())

    def test_ctrl_c_ends_the_game_as_ctrl_break_did(self):
        self.x.keys("ctrl+c")
        self.assertEqual(self.exit_code(), -signal.SIGINT, self.how_it_ended())


class ClickingInTheWindow(WindowGame):
    def click_cga(self, x, y):
        """A left click on the CGA pixel (x, y), through the window's 4:3
        picture in its middle."""
        width, height = self.x.window_size(self.window)
        shown_width, shown_height = (width, width * 3 // 4) if width * 3 // 4 <= height \
            else (height * 4 // 3, height)
        left, top = (width - shown_width) // 2, (height - shown_height) // 2
        self.x.run("xdotool", "mousemove", "--window", self.window,
                   str(left + (x * shown_width) // 640), str(top + (y * shown_height) // 200),
                   "click", "1")

    def test_a_click_on_person_first_and_on_a_square_plays_the_move(self):
        self.click_cga(320, 150)  # anywhere: the title's any key
        menu = self.wait_for_start_menu()
        self.click_cga(59 * 8 + 4, 18 * 8 + 4)  # "P - Person first", text row 19

        def tile(screen, row, column):
            """A square's inside, its frame's lines left out."""
            x, y = 48 * column - 32, 20 * row
            return [line[x + 3:x + 45] for line in screen[y + 2:y + 19]]

        self.wait_for_screen("the in-game menu", lambda s: s != menu)
        self.click_cga(48 * 4 - 8, 20 * 3 + 10)  # the square in row 3, column 4
        black = tile(menu, 4, 5)  # a black piece of the opening
        played = self.wait_for_screen("the piece on the square",
                                      lambda s: tile(s, 3, 4) == black, timeout=30)
        self.assertNotEqual(tile(menu, 3, 4), tile(played, 3, 4))


if __name__ == "__main__":
    unittest.main()
