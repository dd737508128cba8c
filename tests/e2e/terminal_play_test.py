"""The real game on the text display, in an 80 x 24 terminal (tmux): a
person's way through it, Alt keys as a PC gives them, the PC's colours on a
light terminal, the terminal handed back however the game ends (a table of
signals, and the terminal going away), terminals too small or unable to
draw it, the fallback from graphics when there is no window, and the beeps
(or the bell where no tone can sound)."""

import os
import signal
import subprocess
import time
import unittest

from quorvel_play import (ENDINGS, Snapshots, Terminal, game_copy, install_bytes, legal_moves, read_board,
                          read_cursor, scratch_folder, strongest_frequency, tones, wait_until,
                          finished_tones)

OPENING = ["........", "........", "........", "...WB...", "...BW...", "........", "........",
           "........"]
TITLE_PROMPT = "Press any key to start game"
ARROWS = {(-1, 0): "Up", (1, 0): "Down", (0, -1): "Left", (0, 1): "Right"}


def snapshots():
    if not hasattr(snapshots, "taken"):
        snapshots.taken = Snapshots()
    return snapshots.taken


class TextGame(unittest.TestCase):
    def start(self, display="y", sound="n", columns=80, rows=24, environment=None, **options):
        self.folder = scratch_folder(self)
        self.exe = game_copy(self.folder, display, sound)
        self.terminal = Terminal(self.folder, columns, rows, environment, **options)
        self.addCleanup(self.terminal.close)
        return self.terminal

    def start_menu_shown(self, screen):
        return screen[:24] == [line.ljust(80) for line in snapshots().game_text[:24]]

    def wait_for_start_menu(self):
        self.terminal.wait_for_screen("the game-start menu", self.start_menu_shown)

    def go_to(self, square):
        """Walks the cursor to a square with the arrow keys, one step at a
        time, each step seen on the screen before the next."""
        while True:
            at = read_cursor(self.terminal.wait_for_screen("the cursor", read_cursor))
            if at == square:
                return
            step = ((square[0] > at[0]) - (square[0] < at[0]), 0) if square[0] != at[0] else \
                (0, (square[1] > at[1]) - (square[1] < at[1]))
            self.terminal.keys(ARROWS[step])
            after = (at[0] + step[0], at[1] + step[1])
            self.terminal.wait_for_screen(f"the cursor on {after}",
                                          lambda s: read_cursor(s) == after)


class PlayingInTheTerminal(TextGame):
    def test_title_menu_move_hint_take_back_and_quit(self):
        terminal = self.start()
        screen = terminal.wait_for_text(TITLE_PROMPT)
        self.assertIn("Quorvel V 2.0", screen[8])
        # The title's caption leaves the cursor showing just after it.
        self.assertEqual(screen[10][35:42], "Quorvel")
        self.assertEqual((terminal.pane("cursor_flag"), terminal.pane("cursor_x"),
                          terminal.pane("cursor_y")), ("1", "42", "10"))

        terminal.keys("Space")
        self.wait_for_start_menu()
        self.assertEqual(terminal.pane("cursor_flag"), "0")

        terminal.keys("p")
        screen = terminal.wait_for_text("What is your move?")
        self.assertIn("H - Help", screen[16])
        self.assertEqual(read_board(screen), OPENING)

        # A move: the piece goes down, and the computer answers.
        move = legal_moves(OPENING)[0]
        self.go_to(move)
        terminal.keys("Enter")
        screen = terminal.wait_for_screen(
            "the computer's answer", lambda s: sum(row.count(".") for row in read_board(s)) == 58
            and "What is your move?" in s[10] and read_cursor(s), timeout=60)
        board = read_board(screen)
        self.assertEqual("".join(board).count("B") + "".join(board).count("W"), 6)

        # A hint, asked with the cursor on an occupied square, puts the
        # cursor on a move the person may make.
        self.go_to((4, 4))
        terminal.keys("h")
        hint = read_cursor(terminal.wait_for_screen(
            "the hint", lambda s: read_cursor(s) not in (None, (4, 4))
            and "What is your move?" in s[10], timeout=60))
        self.assertIn(hint, legal_moves(board))

        # Taking the move back gives the opening again.
        terminal.keys("t")
        screen = terminal.wait_for_screen("the opening again", lambda s: read_board(s) == OPENING)
        self.assertIn("Person   : 2", screen[6])
        self.assertIn("Level 2  : 2", screen[7])

        terminal.keys("q")
        terminal.wait_for_text("Coward!!")
        self.wait_for_start_menu()
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)
        terminal.assert_left_as_found(self)
        self.assertEqual(terminal.file("stderr.txt"), "")


class KeysTheTerminalDescriptionLeavesOut(TextGame):
    def test_keypad_and_normal_mode_cursor_keys_are_cursor_keys(self):
        # tmux puts the keypad in application mode, where keypad 1 is
        # Escape O q; the cursor keys come in normal mode (Escape [ A) when
        # the game is resumed after Ctrl+Z. Read as letters, the last one
        # would be a command.
        terminal = self.start()
        terminal.wait_for_text(TITLE_PROMPT)
        terminal.keys("Space")
        self.wait_for_start_menu()
        # Read as letters, keypad 1 would quit the program and keypad 4
        # start the two-level mode; as End and Left they are ignored here.
        terminal.keys("KP1", "KP4", "p")
        terminal.wait_for_text("What is your move?")
        self.assertEqual(read_cursor(terminal.screen()), (4, 3))
        steps = [("KP8", (3, 3)), ("KP7", (2, 2)), ("KP9", (1, 3)), ("KP1", (2, 2)),
                 ("KP3", (3, 3)), ("KP0", (3, 3)), ("KP2", (4, 3)), ("KP6", (4, 4)),
                 ("KP4", (4, 3)),
                 ("\x1b[A", (3, 3)), ("\x1b[D", (3, 2)), ("\x1b[B", (4, 2)), ("\x1b[C", (4, 3)),
                 ("\x1b[H", (3, 2)), ("\x1b[6~", (4, 3)), ("\x1b[5~", (3, 4)), ("\x1b[F", (4, 3))]
        for key, square in steps:
            with self.subTest(key=key):
                if key.startswith("\x1b"):
                    terminal.keys("-l", key)
                else:
                    terminal.keys(key)
                # A key that must not move the cursor is seen at the next.
                terminal.wait_for_screen(f"the cursor on {square}", lambda s: read_cursor(s) == square
                                         and "What is your move?" in s[10])
        # Keypad Enter enters the move at the cursor.
        terminal.keys("KPEnter")
        terminal.wait_for_screen("the move", lambda s: read_board(s)[3][2] == "B")
        terminal.keys("q")
        terminal.wait_for_text("Coward!!")
        self.wait_for_start_menu()
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)


class AltKeys(TextGame):
    def test_alt_letters_and_digits_are_extended_keys_as_on_a_pc(self):
        # A terminal sends Alt+Q as Escape and q; a PC gives 0 and 16, which
        # no menu takes. Read as Escape and a letter, Alt+Q would quit.
        terminal = self.start()
        terminal.wait_for_text(TITLE_PROMPT)
        terminal.keys("Space")
        self.wait_for_start_menu()
        terminal.keys("M-q", "M-Q", "M-7")
        terminal.keys("p")
        terminal.wait_for_text("What is your move?")
        # In the turn: a scan code that moves nothing, then Up moves.
        terminal.keys("M-q", "M-d", "Up")
        screen = terminal.wait_for_screen("the cursor moved up", lambda s: read_cursor(s) == (3, 3))
        self.assertIn("What is your move?", screen[10])
        terminal.keys("q")
        terminal.wait_for_text("Coward!!")
        self.wait_for_start_menu()
        # F10 is 0 and 68, which the menu reads as D: the level prompt.
        terminal.keys("F10")
        terminal.wait_for_text("What level? 1 - 3")
        # There Alt+Q is nothing, and Alt+N is 0 and 49, the "1" a PC's
        # keyboard makes of it; a lone Escape is the Escape key, ignored.
        terminal.keys("M-q", "Escape")
        terminal.keys("M-n")
        screen = terminal.wait_for_screen("level 1", lambda s: "Level 1" in s[7])
        self.assertNotIn("What level?", screen[10])
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)


class PcColours(TextGame):
    def test_every_cell_in_the_pc_colours_on_a_light_terminal(self):
        # Light grey on black (07h), as the PC shows it, although the
        # terminal's own colours are black on white; a terminal without
        # colours keeps its own.
        cases = [("256 colours: the fixed colour cube", "tmux-256color", (248, 16)),
                 ("8 colours", "screen", (7, 0)),
                 ("no colours", "vt100", (None, None))]
        for name, term, colours in cases:
            with self.subTest(name):
                terminal = self.start(term=term, style="bg=white,fg=black")
                terminal.wait_for_text(TITLE_PROMPT)
                terminal.keys("Space")
                self.wait_for_start_menu()
                rows = terminal.cells()[:24]
                self.assertEqual([len(row) for row in rows], [80] * 24)
                self.assertEqual({(foreground, background) for row in rows
                                  for _, foreground, background in row}, {colours})
                terminal.keys("q")
                self.assertEqual(terminal.exit_status(), 0)
                terminal.assert_left_as_found(self)


class LeavingTheTerminalAsFound(TextGame):
    def test_every_way_the_game_can_end(self):
        # A crash is stood in for by the signals a crash raises.
        for name, how, number in ENDINGS:
            with self.subTest(name):
                terminal = self.start()
                terminal.wait_for_text(TITLE_PROMPT)
                terminal.keys("Space")
                self.wait_for_start_menu()
                if isinstance(how, str):
                    terminal.keys(how)
                else:
                    os.kill(terminal.game_pid(), how)
                self.assertEqual(terminal.exit_status(), 128 + number)
                terminal.assert_left_as_found(self)

    def test_a_terminal_that_goes_away_ends_the_game_as_ctrl_c(self):
        # Hang-ups ignored, as under nohup: the game must not go on reading
        # a terminal that is no more.
        terminal = self.start(ignore_hangup=True)
        terminal.wait_for_text(TITLE_PROMPT)
        self.addCleanup(kill_if_running, terminal.game_pid())
        terminal.keys("Space")
        self.wait_for_start_menu()
        terminal.close()
        self.assertEqual(terminal.exit_status(), 128 + signal.SIGINT)


def kill_if_running(pid):
    """Ends a game left running by a failed test, and nothing else."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as command:
            if b"QUORVEL.EXE" in command.read():
                os.kill(pid, signal.SIGKILL)
    except (FileNotFoundError, ProcessLookupError):
        pass


class TerminalSize(TextGame):
    """Terminals too small for the game, or unable to draw it."""

    def test_too_small_pauses_the_game_until_it_is_enlarged(self):
        notice = ("Quorvel needs a terminal of at least 80 x 24: please enlarge it. "
                  "The game waits until then.")
        terminal = self.start()
        terminal.wait_for_text(TITLE_PROMPT)
        # The notice in whole words on as many lines as the width needs.
        for columns, rows in [(79, 30), (100, 23), (30, 10)]:
            terminal.resize(columns, rows)
            screen = terminal.wait_for_text("80 x 24" if columns > 30 else "80 x")
            lines = [line.strip() for line in screen if line.strip()]
            self.assertEqual(" ".join(lines), notice, (columns, rows))
            self.assertTrue(all(len(line) <= columns for line in lines))
        # A key typed while the game cannot be seen is not taken.
        terminal.keys("Space")
        time.sleep(0.5)
        terminal.resize(80, 24)
        terminal.wait_for_text(TITLE_PROMPT)
        time.sleep(1)
        self.assertTrue(any(TITLE_PROMPT in line for line in terminal.screen()))
        terminal.keys("Space")
        # A terminal of 25 rows or more shows the PC's row 25 as well.
        terminal.resize(80, 25)
        screen = terminal.wait_for_screen("the game-start menu on 25 rows", lambda s: len(s) == 25
                                          and self.start_menu_shown(s))
        self.assertEqual(screen[24].strip(), "")
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)

    def test_terminals_that_cannot_draw_the_screen_are_refused_in_one_line(self):
        for term in ["dumb", "no-such-terminal"]:
            with self.subTest(term):
                terminal = self.start(term=term)
                self.assertEqual(terminal.exit_status(), 1)
                complaint = terminal.file("stderr.txt").splitlines()
                self.assertEqual(len(complaint), 1)
                self.assertIn("TERM", complaint[0])
                self.assertEqual("".join(terminal.screen()).strip(), "")


class NoWindow(TextGame):
    def test_graphics_without_a_display_plays_in_the_terminal(self):
        notice = "no graphics window"
        terminal = self.start(display="n", environment={"DISPLAY": None, "WAYLAND_DISPLAY": None})
        # The notice stands on the terminal before the title covers it.
        screen = terminal.wait_for_text(notice)
        self.assertNotIn(TITLE_PROMPT, "".join(screen))
        screen = terminal.wait_for_text(TITLE_PROMPT)
        self.assertEqual(screen[10][35:42], "Quorvel")
        terminal.keys("Space")
        self.wait_for_start_menu()
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)
        # And again once the game has ended, below the first.
        lines = [line for line in terminal.screen() if notice in line]
        self.assertEqual(len(lines), 2)
        self.assertEqual(terminal.file("stderr.txt"), "")
        # Only the game in memory changed its mind, not the file.
        self.assertEqual(install_bytes(self.exe), "nn")

    def test_no_terminal_and_no_window_ends_with_one_line(self):
        folder = scratch_folder(self)
        cases = [("text display", "y", 1), ("graphics display without a window", "n", 2)]
        for name, display, lines in cases:
            with self.subTest(name):
                exe = game_copy(folder, display, "n")
                environment = {k: v for k, v in os.environ.items()
                               if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
                run = subprocess.run([exe], cwd=folder, stdin=subprocess.DEVNULL,
                                     capture_output=True, text=True, env=environment, timeout=30)
                self.assertNotEqual(run.returncode, 0)
                self.assertEqual(run.stdout, "")
                complaint = run.stderr.splitlines()
                self.assertEqual(len(complaint), lines, run.stderr)
                self.assertIn("terminal", complaint[-1])


class Beeps(TextGame):
    def test_cues_are_square_waves_of_their_frequency_and_length(self):
        recording = os.path.join(scratch_folder(self), "speaker.raw")
        terminal = self.start(sound="y", environment={"SDL_AUDIODRIVER": "disk",
                                                      "SDL_DISKAUDIOFILE": recording})
        terminal.wait_for_text(TITLE_PROMPT)
        terminal.keys("Space")
        self.wait_for_start_menu()
        terminal.keys("p")
        terminal.wait_for_text("What is your move?")
        # An occupied square is an illegal move: 100 Hz for 300 ms.
        self.go_to((4, 4))
        terminal.keys("Enter")
        terminal.wait_for_text("Illegal move")
        wait_until("the illegal-move cue to end", lambda: finished_tones(recording) == 1)
        # The hint: 440 Hz for 80 ms.
        terminal.keys("h")
        terminal.wait_for_screen("the hint", lambda s: read_cursor(s) not in (None, (4, 4))
                                 and "What is your move?" in s[10], timeout=60)
        terminal.keys("q")
        self.wait_for_start_menu()
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)

        runs, data = wait_until("the recording", lambda: os.path.exists(recording)
                                and tones(recording))
        self.assertEqual(len(runs), 2, runs)
        for (start, length), (hertz, milliseconds) in zip(runs, [(100, 300), (440, 80)]):
            with self.subTest(hertz=hertz):
                measured = strongest_frequency(data, start, length, self.folder)
                self.assertAlmostEqual(measured, hertz, delta=12)
                # Never shorter; longer only by the time the game's wait
                # took beyond its nominal length, which a busy machine can
                # stretch: the bound only tells a cue that ends from one that
                # runs on, not how quick the machine is.
                duration = length * 1000 / 44100
                self.assertGreaterEqual(duration, milliseconds - 1)
                self.assertLess(duration, milliseconds + 150)

    def test_the_bell_rings_for_each_cue_where_no_tone_can_sound(self):
        # No audio device; or a player over ssh, where a tone would sound on
        # the other machine (SDL's disk writer stands in for a device there).
        recording = os.path.join(scratch_folder(self), "speaker.raw")
        cases = [("no audio device", {"SDL_AUDIODRIVER": "no-such-driver"}),
                 ("over ssh", {"SSH_CONNECTION": "192.0.2.1 50000 192.0.2.2 22",
                               "SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": recording})]
        for name, environment in cases:
            with self.subTest(name):
                terminal = self.start(sound="y", environment=environment)
                terminal.wait_for_text(TITLE_PROMPT)
                terminal.keys("Space")
                self.wait_for_start_menu()
                terminal.keys("p")
                terminal.wait_for_text("What is your move?")
                self.assertEqual(terminal.bells(), 0)
                self.go_to((4, 4))
                terminal.keys("Enter")
                terminal.wait_for_text("Illegal move")
                wait_until("the bell", lambda: terminal.bells() == 1)
                terminal.keys("h")
                terminal.wait_for_screen("the hint", lambda s: read_cursor(s) not in (None, (4, 4))
                                         and "What is your move?" in s[10], timeout=60)
                wait_until("the second bell", lambda: terminal.bells() == 2)
                terminal.keys("q")
                self.wait_for_start_menu()
                terminal.keys("q")
                self.assertEqual(terminal.exit_status(), 0)
                self.assertEqual(terminal.bells(), 2)
                self.assertFalse(os.path.exists(recording))


class ThePcsSpeed(TextGame):
    """At the speed of a PC of the game's time (the default) the computer
    is seen to think; at --cycles max it answers at once."""

    def start_two_levels(self, **options):
        terminal = self.start(**options)
        terminal.wait_for_text(TITLE_PROMPT)
        terminal.keys("Space")
        self.wait_for_start_menu()
        terminal.keys("t")
        terminal.wait_for_text("What level for first?")
        terminal.keys("3")
        terminal.wait_for_text("What level for second?")
        return terminal

    def test_frames_are_seen_while_the_computer_thinks_and_q_ends_a_two_level_game(self):
        terminal = self.start_two_levels()
        terminal.keys("3")
        # The candidates' frames come and go on the terminal, one at a time.
        screen = terminal.wait_for_screen(
            "a candidate framed while a side thinks",
            lambda s: read_cursor(s) is not None and "turn" in s[10], timeout=30)
        first = read_cursor(screen)
        terminal.wait_for_screen("another candidate framed",
                                 lambda s: read_cursor(s) not in (None, first), timeout=30)
        terminal.keys("q")
        screen = terminal.wait_for_text("Game over", timeout=10)
        # Ended by Q, long before the board could fill.
        self.assertGreater("".join(read_board(screen)).count("."), 30)
        terminal.keys("x")
        terminal.wait_for_text("What do you want to do?")
        terminal.keys("q")
        self.assertEqual(terminal.exit_status(), 0)
        self.assertEqual(terminal.file("stderr.txt"), "")

    def test_at_max_a_two_level_game_is_over_at_once(self):
        terminal = self.start_two_levels(program="./QUORVEL.EXE --cycles max")
        terminal.keys("3")
        # Paced, this game cannot end in under about 17 s of the period PC's
        # time, so ending within the wait below tells max from paced without
        # timing the machine, which a busy host could fail.
        screen = terminal.wait_for_text("Game over", timeout=10)
        self.assertLess("".join(read_board(screen)).count("."), 30)


class ClickingInTheTerminal(TextGame):
    """The terminal's mouse reports, typed into the pane as a terminal sends
    them (the button's press, then its release): the older form under tmux's
    own TERM, and xterm's SGR form where the terminal description asks for
    it."""

    REPORTS = {
        None: lambda column, row: "".join(f"\x1b[M{code}{chr(32 + column)}{chr(32 + row)}"
                                          for code in " #"),
        "xterm-256color": lambda column, row: f"\x1b[<0;{column};{row}M\x1b[<0;{column};{row}m",
    }

    def test_a_click_on_a_menu_line_and_a_square_play_the_move(self):
        for term, report in self.REPORTS.items():
            with self.subTest(term=term or "tmux's own"):
                terminal = self.start(term=term)

                def click(column, row):
                    terminal.tmux("send-keys", "-t", "game", "-l", report(column, row))

                terminal.wait_for_text(TITLE_PROMPT)
                click(40, 20)  # anywhere: the title's any key
                self.wait_for_start_menu()
                click(60, 19)  # "P - Person first"
                terminal.wait_for_text("What is your move?")
                click(21, 10)  # the square in row 3, column 4
                screen = terminal.wait_for_screen(
                    "the move and the computer's answer",
                    lambda s: read_board(s)[2][3] == "B"
                    and sum(row.count(".") for row in read_board(s)) == 58, timeout=60)
                self.assertEqual(read_board(screen)[2][3], "B")
                terminal.keys("q")
                terminal.wait_for_text("Coward!!")
                self.wait_for_start_menu()
                click(60, 20)  # "Q - Quit program"
                self.assertEqual(terminal.exit_status(), 0)
                terminal.assert_left_as_found(self)
                terminal.close()


if __name__ == "__main__":
    unittest.main()
