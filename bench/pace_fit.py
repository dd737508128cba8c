#!/usr/bin/env python3
"""Fits the emulated PC's pace to the DOS build: the cycles a search takes
on a PC of the game's time as a weighted sum of its work (searches, the
root's empty squares, nodes, squares tested, moves made, positions scored,
passes, ends of the game, candidate frames on the graphics screen and on
the text screen), from BENCH.EXE's "work" lines at one or more DOSBox
speeds (bench/pace_calibrate.sh makes them). Prints the weights for
src/game/search_cost.cpp and, per bench position and level, the DOS build's
time beside the emulated PC's at each speed.

Usage: bench/pace_fit.py bench/pace/dosbox_1200.txt bench/pace/dosbox_3000.txt
"""

import sys

PIT_HERTZ = 1193182
NAMES = ["PER_SEARCH", "PER_ROOT_SQUARE", "PER_NODE", "PER_SQUARE_TESTED",
         "PER_MOVE_MADE", "PER_POSITION_SCORED", "PER_PASS", "PER_END", "PER_FRAME",
         "PER_TEXT_FRAME"]
FRAMES = NAMES.index("PER_FRAME")
TEXT_FRAMES = NAMES.index("PER_TEXT_FRAME")
POSITIONS = ["opening", "middle_game", "empty_14", "empty_10", "empty_7"]
BENCH_WEIGHT = 10


def read_run(path):
    """(cycles, work rows, whole games): a row is (name, level, ms, features)."""
    cycles, rows, games = None, [], {}
    with open(path, encoding="ascii", errors="replace") as text:
        for line in text:
            words = line.split()
            if line.startswith("cycles=fixed"):
                cycles = int(line.split()[-1])
            elif words and words[0] == "work":
                name, level = words[1], int(words[2])
                counts, *work = map(int, words[3:])
                features = [1] + work + [0]
                # Frames on the text screen (BENCH.EXE's text_ lines) are
                # a unit of their own.
                if name.startswith("text_"):
                    features[TEXT_FRAMES], features[FRAMES] = features[FRAMES], 0
                rows.append((name, level, counts * 1000.0 / PIT_HERTZ, features))
            elif words and words[0] == "whole":
                games[words[1]] = int(words[2]) * 1000.0 / PIT_HERTZ
    if cycles is None:
        sys.exit(f"{path}: no cycles=fixed line")
    return cycles, rows, games


def solve(matrix, vector):
    """Least squares by the normal equations, Gaussian elimination."""
    n = len(matrix[0])
    a = [[sum(r[i] * r[j] for r in matrix) for j in range(n)] for i in range(n)]
    b = [sum(r[i] * v for r, v in zip(matrix, vector)) for i in range(n)]
    for col in range(n):
        pivot = max(range(col, n), key=lambda r: abs(a[r][col]))
        a[col], a[pivot], b[col], b[pivot] = a[pivot], a[col], b[pivot], b[col]
        if abs(a[col][col]) < 1e-12:
            continue
        for r in range(n):
            if r != col:
                f = a[r][col] / a[col][col]
                a[r] = [x - f * y for x, y in zip(a[r], a[col])]
                b[r] -= f * b[col]
    return [b[i] / a[i][i] if abs(a[i][i]) > 1e-12 else 0.0 for i in range(n)]


def fit(samples):
    """Weights >= 0 minimising the squared relative error; a weight that
    would go negative is dropped and the rest fitted again."""
    active = list(range(len(NAMES)))
    while True:
        matrix = [[f[i] / c for i in active] for f, c in samples]
        weights = solve(matrix, [1.0] * len(samples))
        if all(w >= 0 for w in weights):
            full = [0.0] * len(NAMES)
            for i, w in zip(active, weights):
                full[i] = w
            return full
        active = [i for i, w in zip(active, weights) if w >= 0]


def main(paths):
    runs = [read_run(p) for p in paths]
    samples = []
    for cycles, rows, _ in runs:
        for name, _, ms, features in rows:
            if ms > 0:
                # The bench positions are what the pace must meet; the
                # games' searches keep the fit honest across a whole game.
                copies = BENCH_WEIGHT if name.removeprefix("text_") in POSITIONS else 1
                samples += [(features, ms * cycles)] * copies
    weights = [round(w) for w in fit(samples)]
    print("Weights in cycles (src/game/search_cost.cpp):")
    for name, w in zip(NAMES, weights):
        print(f"constexpr uint32_t {name} = {w};")

    def emulated_ms(features, cycles):
        return sum(w * f for w, f in zip(weights, features)) // cycles

    worst = 0.0
    for screen, prefix, column in (("graphics", "", FRAMES), ("text", "text_", TEXT_FRAMES)):
        print(f"\nThe computer's move, frames drawn on the {screen} screen, ms:"
              " DOS build in DOSBox / emulated PC")
        print("position      level" + "".join(f"   cycles {c:<7}" for c, _, _ in runs))
        for position in POSITIONS:
            for level in (1, 2, 3):
                line = f"{position:<13} {level:>5}"
                for cycles, rows, _ in runs:
                    for name, lv, ms, features in rows:
                        if name == prefix + position and lv == level and features[column] > 0:
                            em = emulated_ms(features, cycles)
                            worst = max(worst, abs(em - ms) / ms)
                            line += f"   {ms:6.0f} {em:6.0f}"
                print(line)
    print(f"largest difference on the bench positions: {100 * worst:.1f} %")
    print("\nLevel 3 against itself, the searches of a whole game, s: DOS / emulated")
    for cycles, rows, games in runs:
        for game in sorted(games):
            dos = sum(ms for name, _, ms, _ in rows if name == game) / 1000
            em = sum(emulated_ms(f, cycles) for name, _, _, f in rows if name == game) / 1000
            print(f"cycles {cycles:<7} {game}: searches {dos:6.1f} / {em:6.1f};"
                  f" whole game with its drawing on DOS {games[game] / 1000:6.1f}")
    samples_error = [abs(sum(w * f for w, f in zip(weights, feat)) - c) / c for feat, c in samples]
    print(f"\nevery search fitted ({len(samples)}): mean difference "
          f"{100 * sum(samples_error) / len(samples_error):.1f} %, largest {100 * max(samples_error):.1f} %")


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1:])
