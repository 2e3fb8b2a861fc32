#!/usr/bin/env python3
"""Writes the shipped stock of pairing keys (resources/Schluesselvorrat/*.SCE).

One key with entry control per number of key numbers 3..24, built by the circle method: key
number N (n even) or the idle slot (n odd) stays in place while the others turn; the fixed
slot's home right alternates by match day. The first half is laid out in day order, games
numbered through; the second half mirrors it days/2 later with home and away exchanged.
"""
import os
import sys

def first_half(n):
    size = n if n % 2 == 0 else n + 1  # odd n: slot n + 1 is the idle one
    days = []
    for r in range(size - 1):
        games = []
        for i in range(size // 2):
            a = (r + i) % (size - 1)
            b = size - 1 if i == 0 else (r - i) % (size - 1)
            if i == 0 and r % 2 == 1:
                a, b = b, a
            home, away = a + 1, b + 1
            if home > n or away > n:
                continue
            games.append((home, away))
        days.append(games)
    return days

def key_lines(n):
    days = first_half(n)
    half_days = len(days)
    first = [(d + 1, h, a) for d, games in enumerate(days) for h, a in games]
    half = len(first)
    lines = []
    for i, (d, h, a) in enumerate(first):
        lines.append((d, i + 1, h, a))
    for i, (d, h, a) in enumerate(first):
        lines.append((d + half_days, half + i + 1, a, h))
    return 2 * half_days, 2 * half, lines

def main(out):
    os.makedirs(out, exist_ok=True)
    for n in range(3, 25):
        name = "Standard %02d Vereine" % n
        days, games, lines = key_lines(n)
        text = "%s\t%d\t%d\t%d\tT\t\r\n" % (name, n, days, games)
        text += "".join("%d\t%d\t%d\t%d\r\n" % l for l in sorted(lines))
        with open(os.path.join(out, name + ".SCE"), "wb") as f:
            f.write(text.encode("cp1252"))

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "Schluesselvorrat"))
