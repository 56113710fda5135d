#!/usr/bin/env python3
"""Writes the keys of COUNT random sessions, one file a session (session-N.keys
in FOLDER), from SEED: data typed in, settings, transforms, the regression, its
report, the predictions, the graph, the listing, a data file saved and loaded
again; each key line ended by CR, as a terminal's Enter sends it.

    random_sessions.py SEED COUNT FOLDER
"""
import os
import random
import sys


def number(rng):
    """A number as a user types it, in one of the forms the program reads."""
    value = rng.uniform(-100, 100)
    form = rng.randrange(6)
    if form == 0:
        return str(rng.randint(-50, 50))
    if form == 1:
        return f"{value:.3f}"
    if form == 2:
        return f"{value:.2E}"
    if form == 3:
        return f"{value / 1000:.6g}".replace("0.", ".", 1)
    if form == 4:
        return f"{value:.1f}D{rng.randint(-3, 3)}"
    return f"{value:.15g}"


def session(rng):
    keys = []
    n = rng.randint(3, 24)
    # The data: x, then as many y, then the settings.
    keys += ["1", "1"] + [number(rng) for _ in range(n)] + ["f"]
    keys += ["2"] + [number(rng) for _ in range(n)]
    if rng.random() < 0.7:
        keys += ["5", str(rng.randint(1, min(10, n - 2)))]
    if rng.random() < 0.5:
        keys += ["3", str(rng.randint(1, 10)), "4", str(rng.randint(1, 10))]
    if rng.random() < 0.4:
        keys += ["6"] + [""] * 3
    if rng.random() < 0.3:
        name = rng.choice(["SES", "ses", "Ses"]) + str(rng.randint(0, 9))
        keys += ["7", name, "8", name.swapcase()]
    keys += ["10"]
    # Transforms that keep the data in range, and now and then one that may not.
    if rng.random() < 0.5:
        keys += ["3"]
        for _ in range(rng.randint(1, 4)):
            item = rng.choice([1, 2, 3, 4, 13] if rng.random() < 0.8 else list(range(1, 14)))
            keys.append(str(item))
            if item in (1, 2, 3, 4):
                keys.append(f"{rng.uniform(-3, 3):.2f}")
            elif item in (7, 8):
                keys.append(str(rng.randint(0, 3)))
            elif item == 13:
                keys += [""] * 3
        keys += ["14"]
    # The regression and its menu.
    keys += ["4"]
    for _ in range(rng.randint(1, 5)):
        item = rng.randint(1, 4)
        keys.append(str(item))
        if item in (3, 4):
            keys.append(number(rng))
        keys.append("")
    keys += ["5"]
    if rng.random() < 0.5:
        keys += ["5"]
    return "".join(k + "\r" for k in keys)


def main():
    seed, count, folder = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    rng = random.Random(seed)
    os.makedirs(folder, exist_ok=True)
    for i in range(count):
        with open(os.path.join(folder, f"session-{i}.keys"), "w", encoding="ascii", newline="") as out:
            out.write(session(rng))


if __name__ == "__main__":
    main()
