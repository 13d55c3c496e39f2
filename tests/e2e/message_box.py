#!/usr/bin/env python3
"""Reads screenshots of a message box (binary PPM) of SDL's X11 kind.

Usage: message_box.py buttons BOX.ppm
         one line "X Y" a button, left to right: its middle, in the box's own pixels
       message_box.py text BOX.ppm REFERENCE.ppm
         compares the box's message with the same text as xmessage draws it in the same X server
         with the same font set (see lib.sh); prints "same" and exits 0, or says how they differ
         and exits 1. Both draw bitmap fonts without smoothing, so the glyph pixels are compared
         exactly, wherever each program puts its text (xmessage may cut its top or bottom row).
"""
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:]
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def background(rows):
    return Counter(c for row in rows for c in row).most_common(1)[0][0]


def runs(flags):
    """(first, last) of each run of true values."""
    found, start = [], None
    for i, flag in enumerate(flags + [False]):
        if flag and start is None:
            start = i
        elif not flag and start is not None:
            found.append((start, i - 1))
            start = None
    return found


def box_parts(path):
    """The box's message ink (a set of points) and its buttons' rectangles."""
    width, height, rows = read_ppm(path)
    bg = background(rows)
    ink = [[c != bg for c in row] for row in rows]
    # The bands of rows holding anything: the message first, the buttons last.
    bands = runs([any(row) for row in ink])
    if len(bands) < 2:
        return set(), []
    (text_top, text_bottom), (button_top, button_bottom) = bands[0], bands[-1]
    text = {(x, y) for y in range(text_top, text_bottom + 1) for x in range(width) if ink[y][x]}
    columns = runs([any(ink[y][x] for y in range(button_top, button_bottom + 1))
                    for x in range(width)])
    buttons = [(left, button_top, right, button_bottom) for left, right in columns]
    return text, buttons


def reference_ink(path):
    """xmessage's text: the black pixels inside its text frame, right of the frame's scroll
    stipple (everything left of the last full-height black column on the left side)."""
    width, height, rows = read_ppm(path)
    black = [[c == (0, 0, 0) for c in row] for row in rows]
    full_rows = [y for y in range(height) if sum(black[y]) > width * 0.9]
    top, bottom = full_rows[0], full_rows[-1]
    full_columns = [x for x in range(width)
                    if all(black[y][x] for y in range(top, bottom + 1))]
    left = max(x for x in full_columns if x < width // 4)
    right = min(x for x in full_columns if x > width * 3 // 4)
    return {(x, y) for y in range(top + 1, bottom) for x in range(left + 1, right) if black[y][x]}


def normalised(points):
    if not points:
        return frozenset()
    x0 = min(x for x, _ in points)
    y0 = min(y for _, y in points)
    return frozenset((x - x0, y - y0) for x, y in points)


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "buttons":
        _, buttons = box_parts(sys.argv[2])
        for left, top, right, bottom in buttons:
            print((left + right) // 2, (top + bottom) // 2)
        return 0
    if len(sys.argv) == 4 and sys.argv[1] == "text":
        text, _ = box_parts(sys.argv[2])
        want = reference_ink(sys.argv[3])
        got, expected = normalised(text), normalised(want)
        # xmessage may cut a glyph row or two at the edge of its text frame: the reference is
        # then the message without those rows.
        rows = max((y for _, y in expected), default=-1) + 1
        for cut in range(3):
            kept = frozenset((x, y - cut) for x, y in got if cut <= y < cut + rows)
            if got and kept == expected and len(got) - len(kept) < len(got) // 20:
                print("same")
                return 0
        print(f"differs: {len(got)} message pixels, {len(expected)} in the reference, "
              f"{len(got ^ expected)} not in both")
        return 1
    print(__doc__, file=sys.stderr)
    return 2


sys.exit(main())
