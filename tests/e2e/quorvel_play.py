"""Playing the real QUORVEL.EXE from outside, as a person would: copies of the
game with their install bytes set, a terminal in tmux read back with
capture-pane, an X server (Xvfb) with keys sent by xdotool and screenshots
sampled back to the CGA's 640 x 200, and the reference screens (tests/golden)
they are compared with."""

import ctypes
import itertools
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time

# The values the game shares with its tests are written by the build
# (cmake/shared_values.cmake): ctest puts the build's copy on PYTHONPATH,
# and a test run by hand takes the plain build's.
sys.path.append(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "build", "generated"))
from shared_values import INSTALL_MARKER as MARKER, MESSAGE_COLUMNS, MESSAGE_ROW  # noqa: E402,F401
CGA_WIDTH, CGA_HEIGHT = 640, 200
MONITOR_WIDTH, MONITOR_HEIGHT = 640, 480  # the window's 4:3 picture

EXE = os.environ.get("QUORVEL_EXE", "")
GOLDEN = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden")


# Every way a program that has taken the terminal over can be ended, each
# as (name, how, the signal it dies of): Ctrl+C typed (the PC's Ctrl+Break),
# the signals whose default ends a program, those a crash raises, and the
# first real-time one. Both the game and the installer must hand the
# terminal back on each.
ENDINGS = [("Ctrl+C", "C-c", signal.SIGINT)] + [
    (signal.Signals(number).name, number, number)
    for number in (signal.SIGTERM, signal.SIGHUP, signal.SIGQUIT, signal.SIGUSR1, signal.SIGUSR2,
                   signal.SIGALRM, signal.SIGPIPE, signal.SIGXCPU, signal.SIGVTALRM, signal.SIGPROF,
                   signal.SIGIO, signal.SIGPWR, signal.SIGSEGV, signal.SIGABRT, signal.SIGTRAP,
                   signal.SIGSYS)] + [
    ("SIGRTMIN", signal.SIGRTMIN, signal.SIGRTMIN)]


def wait_until(what, check, timeout=20.0, step=0.05):
    """Polls check() until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = check()
        if last:
            return last
        if time.monotonic() > deadline:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(step)


def with_install_bytes(image, display, sound):
    """The image with its two install bytes set, as the installer leaves them."""
    image = bytearray(image)
    at = image.find(MARKER)
    assert at >= 0, "no install block"
    assert image.find(MARKER, at + 1) < 0, "the marker text occurs twice"
    image[at + len(MARKER)] = ord(display)
    image[at + len(MARKER) + 1] = ord(sound)
    return bytes(image)


def game_copy(folder, display, sound):
    """A copy of the game in folder with its two install bytes set, the way
    the installer leaves them."""
    with open(EXE, "rb") as original:
        image = with_install_bytes(original.read(), display, sound)
    path = os.path.join(folder, "QUORVEL.EXE")
    with open(path, "wb") as out:
        out.write(image)
    os.chmod(path, 0o755)
    return path


def install_bytes(path):
    with open(path, "rb") as game:
        image = game.read()
    at = image.find(MARKER) + len(MARKER)
    return chr(image[at]) + chr(image[at + 1])


def golden_pixels(name):
    """A reference picture of tests/golden (a 640 x 200 PBM, one bit a pixel)
    as its lines of '#' (lit) and '.'; PBM's 1 is black."""
    with open(os.path.join(GOLDEN, name), "rb") as picture:
        data = picture.read()
    header = b"P4\n%d %d\n" % (CGA_WIDTH, CGA_HEIGHT)
    if not data.startswith(header):
        raise AssertionError(f"{name} is not a {CGA_WIDTH} x {CGA_HEIGHT} PBM")
    bits = data[len(header):]
    row_bytes = CGA_WIDTH // 8
    return ["".join("." if bits[row * row_bytes + x // 8] & (0x80 >> x % 8) else "#"
                    for x in range(CGA_WIDTH)) for row in range(CGA_HEIGHT)]


def golden_text(name):
    """A reference text screen of tests/golden as its 25 lines of 80."""
    with open(os.path.join(GOLDEN, name), encoding="utf-8") as text:
        return text.read().split("\n")[:25]


class Snapshots:
    """The reference screens (tests/golden) the live ones must equal."""

    def __init__(self):
        self.game_text = golden_text("game_screen_text.txt")
        self.game_pixels = golden_pixels("game_screen_graphics.pbm")
        self.title_text = golden_text("title_screen_text.txt")
        self.title_pixels = golden_pixels("title_screen_graphics.pbm")


# --- the text display in tmux ------------------------------------------------

# The board as the text display draws it (0-based terminal cells): the piece
# of square (row, column) at x = 4 * column + 4, y = 2 * row + 3, and the
# cursor's frame with its corners at (4c + 2, 2r + 2) and (4c + 6, 2r + 4).
PIECES = {"·": ".", "░": "B", "█": "W"}


def read_board(screen):
    """The 8 x 8 board as rows of '.', 'B', 'W'."""
    return ["".join(PIECES.get(screen[2 * row + 3][4 * column + 4], "?")
                    for column in range(1, 9)) for row in range(1, 9)]


def read_cursor(screen):
    """The (row, column) of the one square frame on the board, or None."""
    found = [(row, column) for row in range(1, 9) for column in range(1, 9)
             if screen[2 * row + 2][4 * column + 2] == "┌"
             and screen[2 * row + 4][4 * column + 6] == "┘"]
    return found[0] if len(found) == 1 else None


def legal_moves(board, side="B"):
    other = "W" if side == "B" else "B"
    moves = []
    for row in range(8):
        for column in range(8):
            if board[row][column] != ".":
                continue
            for dr, dc in [(-1, -1), (-1, 0), (-1, 1), (0, -1), (0, 1), (1, -1), (1, 0), (1, 1)]:
                r, c, seen = row + dr, column + dc, 0
                while 0 <= r < 8 and 0 <= c < 8 and board[r][c] == other:
                    r, c, seen = r + dr, c + dc, seen + 1
                if seen and 0 <= r < 8 and 0 <= c < 8 and board[r][c] == side:
                    moves.append((row + 1, column + 1))
                    break
    return moves


_terminal_numbers = itertools.count()


def tmux_socket():
    """A tmux server name of its own for every terminal: an object's id comes
    back as soon as the last one is gone, and a server still closing under
    the same name would refuse the new session."""
    return f"quorvel-e2e-{os.getpid()}-{next(_terminal_numbers)}"


class Terminal:
    """A terminal of a given size in a private tmux server, running the game
    through a small shell script that notes the terminal's modes before and
    after, the game's exit status and its process id, then keeps the pane."""

    def __init__(self, folder, columns=80, rows=24, environment=None, term=None,
                 ignore_hangup=False, style=None, program="./QUORVEL.EXE"):
        """term: the TERM the game gets (else tmux's own); ignore_hangup: the
        game ignores SIGHUP, as under nohup, and the script ends with it
        instead of keeping the pane; style: tmux's window-style, the
        terminal's own colours; program: what runs in place of the game."""
        self.folder = folder
        self.socket = tmux_socket()
        script = os.path.join(folder, "play.sh")
        with open(script, "w") as out:
            out.write("#!/bin/sh\n"
                      "cd \"$(dirname \"$0\")\"\n"
                      "ulimit -c 0\n"
                      # A handler, not an ignore: the game starts with the
                      # default action, and this shell lives on to report.
                      "trap 'true' INT\n"
                      + ("trap '' HUP\n" if ignore_hangup else "")
                      + (f"TERM={term}; export TERM\n" if term else "")
                      + "stty -g > modes_before.txt\n"
                      f"sh -c 'echo $$ > game.pid; exec {program}' 2> stderr.txt\n"
                      "status=$?\n"
                      "stty -g > modes_after.txt\n"
                      "echo $status > status.txt\n"
                      + ("" if ignore_hangup else "exec sleep 600\n"))
        os.chmod(script, 0o755)
        env = dict(os.environ, LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("TMUX", None)
        for name, value in (environment or {}).items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.env = env
        self.tmux("-f", "/dev/null", "new-session", "-d", "-x", str(columns), "-y", str(rows),
                  "-s", "game", script)
        if style:
            self.tmux("set-option", "-g", "window-style", style)
        # What the game writes, from here on: the bells are counted in it.
        self.output = os.path.join(folder, "output.bin")
        self.tmux("pipe-pane", "-o", "-t", "game", f"cat >> {self.output}")

    def tmux(self, *arguments):
        return subprocess.run(["tmux", "-L", self.socket, *arguments], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def close(self):
        subprocess.run(["tmux", "-L", self.socket, "kill-server"], env=self.env,
                       capture_output=True)

    def screen(self):
        lines = self.tmux("capture-pane", "-p", "-t", "game").split("\n")
        rows = int(self.tmux("display-message", "-p", "-t", "game", "#{pane_height}"))
        lines = (lines + [""] * rows)[:rows]
        return [line.ljust(80) for line in lines]

    def cells(self):
        """The screen as rows of (character, foreground, background): colours
        as numbers of the 256-colour palette (the 16 standard ones first),
        None for the terminal's own."""
        text = self.tmux("capture-pane", "-p", "-e", "-t", "game")
        return parse_colours(text)

    def bells(self):
        """How many times the game has rung the terminal's bell."""
        if not os.path.exists(self.output):
            return 0
        with open(self.output, "rb") as output:
            return output.read().count(b"\x07")

    def pane(self, variable):
        return self.tmux("display-message", "-p", "-t", "game", "#{" + variable + "}").strip()

    def keys(self, *names):
        self.tmux("send-keys", "-t", "game", *names)

    def resize(self, columns, rows):
        self.tmux("resize-window", "-t", "game", "-x", str(columns), "-y", str(rows))

    def wait_for_screen(self, what, check, timeout=20.0):
        last = []

        def seen():
            last[:] = self.screen()
            return list(last) if check(last) else None
        try:
            return wait_until(what, seen, timeout)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the screen:\n" + "\n".join(last)) from None

    def wait_for_text(self, text, timeout=20.0):
        return self.wait_for_screen(repr(text), lambda s: any(text in line for line in s), timeout)

    def file(self, name):
        path = os.path.join(self.folder, name)
        if not os.path.exists(path):
            return None
        with open(path) as text:
            return text.read().strip()

    def game_pid(self):
        return int(self.wait_for_file("the game's process id", "game.pid"))

    def exit_status(self, timeout=20.0):
        return int(self.wait_for_file("the game to end", "status.txt", timeout))

    def wait_for_file(self, what, name, timeout=20.0):
        try:
            return wait_until(what, lambda: self.file(name), timeout)
        except AssertionError as failure:
            raise AssertionError(f"{failure}; the screen:\n" + "\n".join(self.screen())) from None

    def assert_left_as_found(self, test):
        """The terminal after the game: the modes it had before, the normal
        screen, a visible cursor and the cursor keys in their normal mode."""
        test.assertEqual(self.file("modes_before.txt"), self.file("modes_after.txt"))
        test.assertEqual(self.pane("alternate_on"), "0")
        test.assertEqual(self.pane("cursor_flag"), "1")
        test.assertEqual(self.pane("keypad_cursor_flag"), "0")


def parse_colours(text):
    """capture-pane -e's lines, each as a list of (character, foreground,
    background); the colours carry on from line to line as tmux writes them."""
    rows, foreground, background = [], None, None
    for line in text.split("\n"):
        row, at = [], 0
        while at < len(line):
            if line.startswith("\x1b[", at):
                end = at + 2
                while end < len(line) and not line[end].isalpha():
                    end += 1
                if line[end] == "m":
                    foreground, background = apply_sgr(line[at + 2:end], foreground, background)
                at = end + 1
                continue
            row.append((line[at], foreground, background))
            at += 1
        rows.append(row)
    return rows


def apply_sgr(parameters, foreground, background):
    codes = [int(code) if code else 0 for code in parameters.split(";")]
    index = 0
    while index < len(codes):
        code = codes[index]
        if code == 0:
            foreground = background = None
        elif 30 <= code <= 37:
            foreground = code - 30
        elif 90 <= code <= 97:
            foreground = code - 90 + 8
        elif 40 <= code <= 47:
            background = code - 40
        elif 100 <= code <= 107:
            background = code - 100 + 8
        elif code == 39:
            foreground = None
        elif code == 49:
            background = None
        elif code in (38, 48) and index + 2 < len(codes) and codes[index + 1] == 5:
            if code == 38:
                foreground = codes[index + 2]
            else:
                background = codes[index + 2]
            index += 2
        index += 1
    return foreground, background


# --- the graphics display under Xvfb -----------------------------------------

class XServer:
    """A private virtual X server with key repeat off (xdotool's key presses
    are short, but a slow machine could still see them repeat). It must not
    reset when its last client leaves (xset, say), or a client connecting in
    that moment is turned away."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24", "-nolisten",
             "tcp", "-noreset"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(read_end, 16)
            if not chunk:
                raise AssertionError("Xvfb did not start")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.run("xset", "r", "off")

    def run(self, *arguments):
        return subprocess.run(arguments, env=self.env, check=True, capture_output=True,
                              text=True).stdout

    def close(self):
        self.process.terminate()
        self.process.wait()

    def find_window(self, name="Quorvel", timeout=20.0):
        def search():
            found = subprocess.run(["xdotool", "search", "--name", f"^{name}$"], env=self.env,
                                   capture_output=True, text=True).stdout.split()
            return found[0] if found else None
        return wait_until("the game's window", search, timeout)

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", window)

    def keys(self, *names):
        self.run("xdotool", "key", "--delay", "60", *names)

    def resize(self, window, width, height):
        self.run("xdotool", "windowsize", "--sync", window, str(width), str(height))

    def window_size(self, window):
        shell = self.run("xdotool", "getwindowgeometry", "--shell", window)
        values = dict(line.split("=", 1) for line in shell.split())
        return int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, window):
        """The window's picture as rows of grey bytes."""
        width, height = self.window_size(window)
        raw = subprocess.run(["import", "-window", window, "-depth", "8", "gray:-"],
                             env=self.env, check=True, capture_output=True).stdout
        if len(raw) != width * height:
            return None
        return [raw[y * width:(y + 1) * width] for y in range(height)]

    def cga_screen(self, window):
        """The screenshot sampled back to the CGA screen, as the snapshot tool
        writes it: 200 lines of 640 '#' (lit) and '.'."""
        picture = self.screenshot(window)
        return sample_to_cga(picture) if picture else None

    def close_window(self, window):
        """What the window's close button does: WM_DELETE_WINDOW."""
        send_delete_window(self.display, int(window))


def sample_to_cga(picture):
    """The 4:3 picture sits in the window as SDL's logical size puts it:
    scaled to fit, centred; each CGA pixel is read at its centre."""
    left, top, across, down = picture_area(picture)
    lines = []
    for y in range(CGA_HEIGHT):
        row = picture[top + int((y + 0.5) * down)]
        lines.append("".join("#" if row[left + int((x + 0.5) * across)] > 127
                             else "." for x in range(CGA_WIDTH)))
    return lines


def picture_area(picture):
    """Where the 4:3 picture sits in the window: left, top, and the size of
    one CGA pixel across and down."""
    height, width = len(picture), len(picture[0])
    scale = min(width / MONITOR_WIDTH, height / MONITOR_HEIGHT)
    shown_width, shown_height = int(MONITOR_WIDTH * scale), int(MONITOR_HEIGHT * scale)
    return ((width - shown_width) // 2, (height - shown_height) // 2,
            shown_width / CGA_WIDTH, shown_height / CGA_HEIGHT)


def line_weights(picture, cga):
    """How much light the window gives each thin line of the CGA screen, as
    a share of what the line's own size on the screen would hold: for
    every lit run of one or two CGA pixels across a line (and its
    neighbours along the line lit too, so only this direction counts) with
    two dark pixels on either side, the window's brightness summed across
    it. A picture whose pixels all keep the same size gives about 1 for
    every line; one that makes some lines a window pixel thicker than
    others does not."""
    left, top, across, down = picture_area(picture)
    weights = []

    def lit(x, y):
        return 0 <= x < CGA_WIDTH and 0 <= y < CGA_HEIGHT and cga[y][x] == "#"

    def dark(x, y):
        return 0 <= x < CGA_WIDTH and 0 <= y < CGA_HEIGHT and cga[y][x] == "."

    for down_the_screen in (True, False):
        # (a, b): a runs across the line, b along it.
        size = down if down_the_screen else across
        start = top if down_the_screen else left
        length_a = CGA_HEIGHT if down_the_screen else CGA_WIDTH
        length_b = CGA_WIDTH if down_the_screen else CGA_HEIGHT
        at = (lambda a, b: (b, a)) if down_the_screen else (lambda a, b: (a, b))
        for b in range(1, length_b - 1):
            window_b = (top + int((b + 0.5) * down)) if not down_the_screen else \
                (left + int((b + 0.5) * across))
            for a in range(2, length_a - 4):
                for run in (1, 2):
                    ends = [a - 2, a - 1, a + run, a + run + 1]
                    if not all(lit(*at(a + i, b + j)) for i in range(run) for j in (-1, 0, 1)):
                        continue
                    if not all(dark(*at(e, b + j)) for e in ends for j in (-1, 0, 1)):
                        continue
                    first = start + int((a - 1) * size)
                    last = start + int((a + run + 1) * size)
                    if down_the_screen:
                        light = sum(picture[y][window_b] for y in range(first, last + 1))
                    else:
                        light = sum(picture[window_b][x] for x in range(first, last + 1))
                    weights.append(light / 255 / (run * size))
    return weights


def changed_area(before, after):
    """The bounding box (x0, y0, x1, y1) of the pixels that differ, or None."""
    points = [(x, y) for y in range(CGA_HEIGHT) for x in range(CGA_WIDTH)
              if before[y][x] != after[y][x]]
    if not points:
        return None
    xs, ys = [p[0] for p in points], [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


class _ClientMessage(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class _Event(ctypes.Union):
    _fields_ = [("client", _ClientMessage), ("pad", ctypes.c_long * 24)]


def send_delete_window(display_name, window):
    """The message a window manager sends when the close button is pressed
    (xdotool of this vintage can only destroy a window, not ask it to go)."""
    x11 = ctypes.CDLL("libX11.so.6")
    x11.XOpenDisplay.restype = ctypes.c_void_p
    x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
    x11.XInternAtom.restype = ctypes.c_ulong
    x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                               ctypes.POINTER(_Event)]
    x11.XFlush.argtypes = [ctypes.c_void_p]
    x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = x11.XOpenDisplay(display_name.encode())
    assert display, "cannot open the X display"
    event = _Event()
    event.client.type = 33  # ClientMessage
    event.client.window = window
    event.client.message_type = x11.XInternAtom(display, b"WM_PROTOCOLS", 0)
    event.client.format = 32
    event.client.data[0] = x11.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
    event.client.data[1] = 0  # CurrentTime
    x11.XSendEvent(display, window, 0, 0, ctypes.byref(event))
    x11.XFlush(display)
    x11.XCloseDisplay(display)


# --- the speaker -------------------------------------------------------------

SAMPLE_RATE = 44100  # what the game asks SDL for: 16-bit mono


def tones(raw_path):
    """The tones recorded by SDL's disk audio: (start sample, samples) of
    each run of sound, runs closer than 50 ms counting as one."""
    with open(raw_path, "rb") as recording:
        data = recording.read()
    samples = struct.unpack(f"<{len(data) // 2}h", data[:len(data) // 2 * 2])
    runs, start, last = [], None, None
    gap = SAMPLE_RATE // 20
    for index, value in enumerate(samples):
        if value == 0:
            continue
        if start is not None and index - last > gap:
            runs.append((start, last - start + 1))
            start = None
        if start is None:
            start = index
        last = index
    if start is not None:
        runs.append((start, last - start + 1))
    return runs, data


def finished_tones(raw_path):
    """How many tones have ended, silence recorded after them."""
    if not os.path.exists(raw_path):
        return 0
    runs, data = tones(raw_path)
    recorded = len(data) // 2
    return sum(1 for start, length in runs if start + length + SAMPLE_RATE // 10 < recorded)


def strongest_frequency(data, start, length, folder):
    """The frequency of the loudest bin in sox's FFT of one tone."""
    path = os.path.join(folder, f"tone_{start}.raw")
    with open(path, "wb") as out:
        out.write(data[2 * start:2 * (start + length)])
    report = subprocess.run(["sox", "-t", "raw", "-r", str(SAMPLE_RATE), "-e", "signed", "-b", "16",
                             "-c", "1", path, "-n", "stat", "-freq"],
                            capture_output=True, text=True, check=True).stderr
    bins = []
    for line in report.splitlines():
        parts = line.split()
        if len(parts) == 2:
            try:
                bins.append((float(parts[1]), float(parts[0])))
            except ValueError:
                pass
    return max(bins)[1]


def scratch_folder(test):
    folder = tempfile.mkdtemp(prefix="quorvel-e2e-")
    test.addCleanup(shutil.rmtree, folder, True)
    return folder


def kill_quietly(process):
    if process.poll() is None:
        process.send_signal(signal.SIGKILL)
        process.wait()
