#!/usr/bin/env python3
"""Finds the default command button in a screenshot of a window (binary PPM) by its frame: the
one-pixel black ring around it, whose top and bottom rows are the only long black runs in a
window of labels. Prints "X Y", the middle of the ring, or nothing when there is none.

Usage: button_centre.py SHOT.ppm
"""
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from frame_stats import read_ppm  # noqa: E402

MIN_RUN = 20


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    rows = []
    for y in range(height):
        run_start, x = None, 0
        while x <= width:
            black = x < width and pixels[3 * (y * width + x):3 * (y * width + x) + 3] == b"\0\0\0"
            if black and run_start is None:
                run_start = x
            if not black and run_start is not None:
                if x - run_start >= MIN_RUN:
                    rows.append((y, run_start, x - 1))
                run_start = None
            x += 1
    if len(rows) < 2:
        return
    top, bottom = rows[0], rows[-1]
    print((top[1] + top[2]) // 2, (top[0] + bottom[0]) // 2)


if __name__ == "__main__":
    main()
