#!/usr/bin/env python3
"""Single level-3 searches on the live hosts beside the DOS build's own times
in DOSBox (bench/pace/dosbox_<cycles>.txt, BENCH.EXE's runs): each bench
position is saved as a game with the person (BLACK) to move on the board
with its colours exchanged, so that the hint's search for BLACK is the search
BENCH.EXE times for WHITE. The game loads it (L) and H asks for the hint,
each time the same search, with the calendar stopped at BENCH.EXE's fixed
time so that the root's shuffle is the same too. A search is timed from
"I'm thinking" to "What is your move?" on the message line, less the move
cue's wait between them; the median of the runs is printed. With --dosbox
the DOS build's game in DOSBox is timed the same way, and each host's
median is set beside it too: what the reading of the screen adds (a few
milliseconds, much of a short search at 3000 cycles) then falls on both
sides.

Usage: bench/single_search_time.py [--cycles 1200 3000] [--runs 3] [--load N]
       [--hosts window terminal] [--dosbox]
Needs what bench/two_level_race.py needs.
"""

import argparse
import os
import re
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import two_level_race as race  # noqa: E402

ROOT = race.ROOT
# BENCH.EXE's calendar: 1 700 000 000 s, Tuesday 14 November 2023, 22:13:20.
BENCH_CALENDAR = (2023, 11, 14, 2, 22, 13, 20)
PIT_HERTZ = 1193182.0
MOVE_CUE_MS = 80  # the cue's wait between the search and "What is your move?"
LEVEL = 3
RECORD_SIZE = 67
WHITE_ENTRY_BIT = 0x80
BLACK = 2


def message(text):
    """A message of the message line as the cells it lights and leaves blank."""
    lit = {race.MESSAGE_COLUMNS[0] + i for i, c in enumerate(text) if c != " "}
    blank = {race.MESSAGE_COLUMNS[0] + i for i, c in enumerate(text) if c == " "}
    return lit, blank


THINKING = message("      I'm thinking     ")
YOUR_MOVE = message("   What is your move?  ")


def bench_positions():
    """The bench positions (bench/bench_positions.h), each as its name and
    eight rows of 'W', 'B' and '.' from the top."""
    with open(os.path.join(ROOT, "bench", "bench_positions.h")) as header:
        text = header.read()
    found = re.findall(r'\{"(\w+)",\s*\{((?:"[WB.]{8}",?\s*){8})\}\}', text)
    return [(name, re.findall(r'"([WB.]{8})"', rows)) for name, rows in found]


def saved_game(rows):
    """QUORVEL.GAM at level 3 with the position's colours exchanged set up
    and no move made, so that BLACK, the person, is to move."""
    record = bytearray(RECORD_SIZE)
    record[0] = LEVEL
    record[1] = BLACK
    entries = []
    for row, line in enumerate(rows, 1):
        for column, piece in enumerate(line, 1):
            square = 10 * row + column
            if piece == "W":
                entries.append(square)  # WHITE's piece becomes BLACK's
            elif piece == "B":
                entries.append(square | WHITE_ENTRY_BIT)
    record[2] = len(entries)
    record[3:3 + len(entries)] = bytes(entries)
    return bytes(record)


def dos_times(cycles):
    """BENCH.EXE's level-3 searches with their frames drawn, in ms, by
    display ("graphics" or "text") and position."""
    times = {}
    with open(os.path.join(ROOT, "bench", "pace", f"dosbox_{cycles}.txt")) as run:
        for line in run:
            words = line.split()
            if len(words) < 12 or words[0] != "work" or words[2] != str(LEVEL) or words[11] == "0":
                continue
            name = words[1]
            display = "text" if name.startswith("text_") else "graphics"
            times[(display, name.removeprefix("text_"))] = int(words[3]) * 1000 / PIT_HERTZ
    return times


def start_player(kind, work, cycles, rows, cleanup):
    display = race.TEXT if kind in ("terminal", "DOSBox text") else race.GRAPHICS
    source = race.DOS_GAME if kind.startswith("DOSBox") else race.LINUX_GAME
    folder = race.game_folder(work, f"g{len(cleanup)}", source, display)
    with open(os.path.join(folder, "QUORVEL.GAM"), "wb") as out:
        out.write(saved_game(rows))
    if kind == "window":
        return race.window_player(folder, cycles, cleanup, BENCH_CALENDAR)
    if kind == "terminal":
        return race.terminal_player(folder, cycles, cleanup, BENCH_CALENDAR)
    return race.dosbox_player(kind, folder, cycles, cleanup)


def first_seen(player, shown, timeout=60):
    """The moment the message line is first seen to show a message."""
    deadline = time.monotonic() + timeout
    while not player.shows(shown):
        if time.monotonic() > deadline:
            raise AssertionError(f"{player.name}: the message never came")
        time.sleep(0.004)
    return time.monotonic()


def hint_times(kind, work, cycles, rows, runs):
    """The hint's search on one player, each run in ms."""
    cleanup = []
    try:
        player = start_player(kind, work, cycles, rows, cleanup)
        race.to_the_menu(player)
        player.send("l")
        first_seen(player, YOUR_MOVE)
        times = []
        for _ in range(runs):
            player.send("h")
            thinking = first_seen(player, THINKING)
            done = first_seen(player, YOUR_MOVE)
            times.append((done - thinking) * 1000 - MOVE_CUE_MS)
        return times
    finally:
        for step in reversed(cleanup):
            step()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--cycles", type=int, nargs="+", default=[1200, 3000])
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--load", type=int, default=0)
    parser.add_argument("--hosts", nargs="+", default=["window", "terminal"], choices=["window", "terminal"])
    parser.add_argument("--dosbox", action="store_true", help="time the DOS build's game in DOSBox as well")
    arguments = parser.parse_args()
    for program in (race.LINUX_GAME, race.DOS_GAME, race.FAKETIME):
        if not os.path.exists(program):
            sys.exit(f"{program} is missing")
    kinds = list(arguments.hosts)
    if arguments.dosbox:
        kinds += ["DOSBox graphics" if kind == "window" else "DOSBox text" for kind in arguments.hosts]
    work = tempfile.mkdtemp(prefix="quorvel-search-")
    load = race.start_load(arguments.load)
    try:
        race.make_tsr(work, BENCH_CALENDAR)
        print(f"{'cycles':>6} {'position':<12} {'host':<16} {'BENCH.EXE':>9} {'here':>8} {'ratio':>5}"
              f" {'DOSBox game':>11} {'ratio':>5}  runs (ms; load {race.load_average():.1f})", flush=True)
        for cycles in arguments.cycles:
            recorded = dos_times(cycles)
            for name, rows in bench_positions():
                taken = {}
                for kind in kinds:
                    taken[kind] = hint_times(kind, work, cycles, rows, arguments.runs)
                    for entry in os.listdir(work):
                        if entry.startswith("g"):
                            shutil.rmtree(os.path.join(work, entry), True)
                for kind, times in taken.items():
                    display = "text" if kind in ("terminal", "DOSBox text") else "graphics"
                    dos = recorded[(display, name)]
                    median = statistics.median(times)
                    # Beside the DOS build's game timed the same way, what
                    # reading the screen adds falls on both sides.
                    alike = taken.get("DOSBox text" if display == "text" else "DOSBox graphics")
                    beside = f"{statistics.median(alike):9.0f}ms {median / statistics.median(alike):5.2f}" \
                        if alike and not kind.startswith("DOSBox") else f"{'':>11} {'':>5}"
                    runs = " ".join(f"{t:.0f}" for t in times)
                    print(f"{cycles:>6} {name:<12} {kind:<16} {dos:7.0f}ms {median:6.0f}ms {median / dos:5.2f}"
                          f" {beside}  {runs}", flush=True)
    finally:
        for process in load:
            process.terminate()
            process.wait()
        shutil.rmtree(work, True)


if __name__ == "__main__":
    main()
