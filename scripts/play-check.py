#!/usr/bin/env python3
"""Compares a world layer file as made with the same world as played: the play must have dug
at least two cells and placed one of their blocks near them. Cell (x, y) is byte x * 3000 + y.
  play-check.py made.lev played.lev"""
import sys

ROWS = 3000
CHUNK = 1 << 16


def changes(a, b):
    out = []
    for start in range(0, len(a), CHUNK):
        if a[start:start + CHUNK] == b[start:start + CHUNK]:
            continue
        for i in range(start, min(start + CHUNK, len(a))):
            if a[i] != b[i]:
                out.append((i // ROWS, i % ROWS, a[i], b[i]))
    return out


def main():
    made = open(sys.argv[1], "rb").read()
    played = open(sys.argv[2], "rb").read()
    if len(made) != len(played) or len(made) != 15000 * ROWS:
        print("play-check: the world files are not whole")
        return 1
    cells = changes(made, played)
    dug = [(x, y, was) for x, y, was, now in cells if was != 0 and now == 0]
    placed = [(x, y, now) for x, y, was, now in cells if was == 0 and now != 0]
    print("play-check: %d cells changed, %d dug, %d filled" % (len(cells), len(dug), len(placed)))
    for x, y, was, now in cells[:20]:
        print("  (%d, %d): %d -> %d" % (x, y, was, now))
    if len(dug) < 2:
        print("play-check: fewer than two dug cells")
        return 1
    near = [p for p in placed
            if any(abs(p[0] - d[0]) <= 4 and abs(p[1] - d[1]) <= 3 for d in dug)]
    if not near:
        print("play-check: no block placed near the dug cells")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
