#!/usr/bin/env python3
"""Whole two-level games (T, level 3 against level 3) of the DOS build in
DOSBox beside the Linux game, played at the same moment: DOSBox in graphics
mode against the SDL window, DOSBox in text mode against the terminal (tmux).
Every machine's calendar is stopped at the same date and time, so that the
searches' shuffle (seeded from the calendar seconds) is the same and all four
play the same game move for move: in DOSBox a small TSR answers INT 21h's
date (2Ah) and time (2Ch); on Linux libfaketime (Debian's faketime) stops
the calendar and leaves the monotonic clock, which the game's pace runs on,
real. Each game is timed from the second "3" to "Game over"; the window's
processor time over its game is noted too.

Usage: bench/two_level_race.py [--cycles 1200 3000] [--runs N] [--load N] [--keep DIR]
  --load N: N busy processes (stress-ng, else yes) beside the games;
  --keep DIR: each game's four final screens, to see that they agree.
Needs build/dist/QUORVEL.EXE and build-dos/dist/QUORVEL.EXE (./test.sh or
scripts/setup.sh test makes both), Xvfb, xdotool, tmux, DOSBox, faketime and
binutils (as, ld) for the TSR.
"""

import argparse
import ctypes
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
sys.path.insert(0, os.path.join(ROOT, "tests", "dos"))
import dosbox  # noqa: E402
from quorvel_play import Terminal, XServer, wait_until, with_install_bytes  # noqa: E402

LINUX_GAME = os.path.join(ROOT, "build", "dist", "QUORVEL.EXE")
DOS_GAME = os.path.join(ROOT, "build-dos", "dist", "QUORVEL.EXE")
FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
# The stopped calendar: 1 January 2026, a Thursday, 12:00:00, as year,
# month, day, weekday (0 Sunday), hour, minute, second.
STOPPED = (2026, 1, 1, 4, 12, 0, 0)
GRAPHICS, TEXT = "n", "y"  # the install block's display byte: text mode?
MESSAGE_ROW = 11  # the message line, 1-based, columns 54 to 77
MESSAGE_COLUMNS = range(54, 78)

# Which cells of the message line hold a glyph, and which are blank, tell
# its messages apart whatever the font: each as (lit, blank).
MENU = ({54, 76}, {58})  # "What do you want to do?"
SECOND_PROMPT = ({55, 76}, {54})  # " What level for second?" (first? ends at 75)
GAME_OVER = (set(range(61, 70)) - {65}, {60, 70, 71})  # "       Game over       "

TSR = """.code16
.text
.globl _start
_start:
    jmp install
old21: .word 0, 0
handler:
    cmpb $0x2A, %ah
    je date
    cmpb $0x2C, %ah
    je time
    ljmp *%cs:old21
date:
    movw $YEAR, %cx
    movw $(MONTH * 256 + DAY), %dx
    movb $WEEKDAY, %al
    iret
time:
    movw $(HOUR * 256 + MINUTE), %cx
    movw $(SECOND * 256), %dx
    iret
install:
    movw $0x3521, %ax
    int $0x21
    movw %bx, old21
    movw %es, old21 + 2
    movw $0x2521, %ax
    movw $handler, %dx
    int $0x21
    movw $(install + 15), %dx
    shrw $4, %dx
    movw $0x3100, %ax
    int $0x21
"""


def make_tsr(folder, stopped=STOPPED):
    """FIXTIME.COM: stays resident and answers DOS's date and time with the
    stopped calendar, passing every other INT 21h call on."""
    source = os.path.join(folder, "fixtime.S")
    with open(source, "w") as out:
        out.write(TSR)
    values = dict(zip(("YEAR", "MONTH", "DAY", "WEEKDAY", "HOUR", "MINUTE", "SECOND"), stopped))
    symbols = [f"--defsym={name}={value}" for name, value in values.items()]
    subprocess.run(["as", "--32", *symbols, "-o", source + ".o", source], check=True)
    subprocess.run(["ld", "-m", "elf_i386", "-Ttext", "0x100", "--oformat", "binary", "-e", "_start",
                    "-o", os.path.join(folder, "FIXTIME.COM"), source + ".o"], check=True)


def game_folder(parent, name, source, display):
    folder = os.path.join(parent, name)
    os.mkdir(folder)
    if source == DOS_GAME:
        shutil.copy(os.path.join(parent, "FIXTIME.COM"), folder)
    with open(source, "rb") as original:
        image = with_install_bytes(original.read(), display, "n")
    path = os.path.join(folder, "QUORVEL.EXE")
    with open(path, "wb") as out:
        out.write(image)
    os.chmod(path, 0o755)
    return folder


# --- reading a window's message line ----------------------------------------

class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


class _Geometry(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border", ctypes.c_int), ("depth", ctypes.c_int)]


_x11 = ctypes.CDLL("libX11.so.6")
_x11.XOpenDisplay.restype = ctypes.c_void_p
_x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
_x11.XGetImage.restype = ctypes.POINTER(_XImage)
_x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                           ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_x11.XFree.argtypes = [ctypes.c_void_p]
_x11.XGetWindowAttributes.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_void_p]
_x11.XSetErrorHandler.argtypes = [ctypes.c_void_p]
_ERROR_HANDLER = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)
_x11.XSetErrorHandler(ctypes.cast(_ERROR_HANDLER, ctypes.c_void_p))


class MessageReader:
    """The lit cells of a window's message line, read with XGetImage on that
    strip alone (a whole screenshot each time would load the machine): the
    window shows the PC's 80 x 25 cells over its whole area, as DOSBox does
    in both modes and the game's window does at its first, 4:3 size."""

    def __init__(self, x, window):
        self.display = _x11.XOpenDisplay(x.display.encode())
        self.window = int(window)

    def lit_cells(self):
        # Asked each time: DOSBox sizes its window afresh as the mode changes.
        attributes = (ctypes.c_int * 64)()
        _x11.XGetWindowAttributes(self.display, self.window, attributes)
        self.width, self.height = attributes[2], attributes[3]
        cell_width, cell_height = self.width / 80, self.height / 25
        left = int((MESSAGE_COLUMNS[0] - 1) * cell_width)
        top = int((MESSAGE_ROW - 1) * cell_height)
        width = int(len(MESSAGE_COLUMNS) * cell_width)
        height = int(cell_height)
        image = _x11.XGetImage(self.display, self.window, left, top, width, height, 0xFFFFFFFF, 2)
        if not image:
            return set()
        try:
            picture = image.contents
            stride = picture.bytes_per_line
            data = ctypes.string_at(picture.data, stride * picture.height)
        finally:
            _x11.XFree(image.contents.data)
            _x11.XFree(image)
        lit = set()
        for y in range(height):
            row = data[y * stride:(y + 1) * stride]
            for x in range(width):
                if max(row[4 * x:4 * x + 3]) > 127:
                    lit.add(MESSAGE_COLUMNS[0] + int(x / cell_width))
        return lit


def terminal_lit_cells(terminal):
    line = terminal.screen()[MESSAGE_ROW - 1]
    return {column for column in MESSAGE_COLUMNS if line[column - 1] != " "}


# --- the four players ---------------------------------------------------------

class Player:
    """One game being played: how to send it keys and read its message line."""

    def __init__(self, name, send, lit_cells, pid, keep):
        """keep(path): writes the screen as it is to path (without suffix)."""
        self.name, self.send, self.lit_cells, self.pid, self.keep = name, send, lit_cells, pid, keep
        self.started = self.ended = None
        self.cpu_start = self.cpu_end = None

    def shows(self, message):
        lit, blank = message
        seen = self.lit_cells()
        return lit <= seen and not blank & seen


def stopped_calendar(stopped=STOPPED):
    """The Linux game's environment: libfaketime with the calendar stopped
    (an absolute date without @ does not run on) and the monotonic clock
    left alone; no audio device, as in DOSBox."""
    year, month, day, _, hour, minute, second = stopped
    stamp = f"{year}-{month:02}-{day:02} {hour:02}:{minute:02}:{second:02}"
    return {"LD_PRELOAD": FAKETIME, "FAKETIME": stamp, "FAKETIME_DONT_FAKE_MONOTONIC": "1", "TZ": "UTC",
            "SDL_AUDIODRIVER": "dummy"}


def processor_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def dosbox_player(name, folder, cycles, cleanup):
    x, process, window = dosbox.run_in_window(folder, ["FIXTIME.COM", "QUORVEL.EXE"], f"fixed {cycles}",
                                              cleanup.append, env={"SDL_AUDIODRIVER": "dummy"}, timeout=60)
    x.focus(window)
    reader = MessageReader(x, window)
    return Player(name, lambda key: x.run("xdotool", "key", key), reader.lit_cells, process.pid,
                  lambda path: x.run("import", "-window", window, path + ".png"))


def window_player(folder, cycles, cleanup, stopped=STOPPED):
    x = XServer()
    cleanup.append(x.close)
    env = dict(x.env, **stopped_calendar(stopped))
    process = subprocess.Popen(["./QUORVEL.EXE", "--cycles", str(cycles)], cwd=folder, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)

    def stop():
        if process.poll() is None:
            process.kill()
        process.wait()
    cleanup.append(stop)
    window = x.find_window(timeout=30)
    x.focus(window)
    reader = MessageReader(x, window)
    return Player("window", lambda key: x.run("xdotool", "key", key), reader.lit_cells, process.pid,
                  lambda path: x.run("import", "-window", window, path + ".png"))


def terminal_player(folder, cycles, cleanup, stopped=STOPPED):
    # Only the game gets the stopped calendar, not the tmux server.
    settings = " ".join(f'{name}="{value}"' for name, value in stopped_calendar(stopped).items())
    terminal = Terminal(folder, program=f"env {settings} ./QUORVEL.EXE --cycles {cycles}")
    cleanup.append(terminal.close)
    pid = terminal.game_pid()

    def keep(path):
        with open(path + ".txt", "w") as out:
            out.write("\n".join(terminal.screen()) + "\n")
    return Player("terminal", lambda key: terminal.keys(key), lambda: terminal_lit_cells(terminal), pid, keep)


def to_the_menu(player):
    """Past the title (its animation ends before a key is taken) to the menu."""
    deadline = time.monotonic() + 90
    while not player.shows(MENU):
        if time.monotonic() > deadline:
            raise AssertionError(f"{player.name}: the game-start menu never came")
        player.send("space")
        time.sleep(1.0)


def race(cycles, work, keep):
    """One game on each of the four at once; their times in seconds. keep:
    a folder for each screen at "Game over" (the same final position on
    all four shows they played the same game), or None."""
    cleanup = []
    try:
        dos_graphics = dosbox_player("DOSBox graphics", game_folder(work, "dg", DOS_GAME, GRAPHICS),
                                     cycles, cleanup)
        dos_text = dosbox_player("DOSBox text", game_folder(work, "dt", DOS_GAME, TEXT), cycles, cleanup)
        window = window_player(game_folder(work, "lw", LINUX_GAME, GRAPHICS), cycles, cleanup)
        terminal = terminal_player(game_folder(work, "lt", LINUX_GAME, TEXT), cycles, cleanup)
        players = [dos_graphics, window, dos_text, terminal]
        for player in players:
            to_the_menu(player)
            player.send("t")
            player.send("3")
            wait_until(f"{player.name}'s second level prompt", lambda p=player: p.shows(SECOND_PROMPT),
                       timeout=20)
        for player in players:
            player.cpu_start = processor_seconds(player.pid)
            player.send("3")
            player.started = time.monotonic()
        while any(player.ended is None for player in players):
            for player in players:
                if player.ended is None and player.shows(GAME_OVER):
                    player.ended = time.monotonic()
                    player.cpu_end = processor_seconds(player.pid)
            if time.monotonic() - min(p.started for p in players) > 600:
                raise AssertionError("a game did not end within 10 minutes")
            time.sleep(0.02)
        if keep:
            for player in players:
                player.keep(os.path.join(keep, f"{cycles}_{player.name.replace(' ', '_')}"))
        return {p.name: (p.ended - p.started, p.cpu_end - p.cpu_start) for p in players}
    finally:
        for step in reversed(cleanup):
            step()


def start_load(count):
    if count == 0:
        return []
    if shutil.which("stress-ng"):
        return [subprocess.Popen(["stress-ng", "--cpu", str(count), "--quiet"],
                                 stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)]
    return [subprocess.Popen(["yes"], stdout=subprocess.DEVNULL) for _ in range(count)]


def load_average():
    with open("/proc/loadavg") as load:
        return float(load.read().split()[0])


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cycles", type=int, nargs="+", default=[1200, 3000])
    parser.add_argument("--runs", type=int, default=1)
    parser.add_argument("--load", type=int, default=0)
    parser.add_argument("--keep", help="a folder for the four screens at the end of each game")
    arguments = parser.parse_args()
    for program in (LINUX_GAME, DOS_GAME, FAKETIME):
        if not os.path.exists(program):
            sys.exit(f"{program} is missing")
    work = tempfile.mkdtemp(prefix="quorvel-race-")
    load = start_load(arguments.load)
    try:
        make_tsr(work)
        print(f"{'cycles':>6} {'load':>5}  {'DOSBox gr.':>10} {'window':>7} {'ratio':>5}"
              f"  {'DOSBox text':>11} {'terminal':>8} {'ratio':>5}  window CPU")
        for cycles in arguments.cycles:
            for _ in range(arguments.runs):
                times = race(cycles, work, arguments.keep)
                for name in ("dg", "dt", "lw", "lt"):
                    shutil.rmtree(os.path.join(work, name), True)
                dg, window, dt, terminal = (times[n][0] for n in
                                            ("DOSBox graphics", "window", "DOSBox text", "terminal"))
                cpu = times["window"][1]
                print(f"{cycles:>6} {load_average():5.1f}  {dg:9.1f}s {window:6.1f}s {window / dg:5.2f}"
                      f"  {dt:10.1f}s {terminal:7.1f}s {terminal / dt:5.2f}"
                      f"  {cpu:4.1f} s, {100 * cpu / window:4.1f} %", flush=True)
    finally:
        for process in load:
            process.terminate()
            process.wait()
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main()
