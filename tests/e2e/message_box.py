#!/usr/bin/env python3
"""Reads a screenshot of one of the game's message boxes (binary PPM of its client area) and
prints what it shows, laid out as the platform lays a box out (platform/windows/WMessageBox.h):
buttons 23 pixels high with their bottom 12 pixels above the client's, the icon's 32 x 32 square
12 pixels in from the top-left corner, the text right of it.

Usage: message_box.py buttons BOX.ppm
         the middle of each button, left to right, as "X Y" lines: the buttons' top row, where
         each button is one unbroken run of its lit or framed edge on the grey face
       message_box.py facts BOX.ppm
         KEY=VALUE lines: buttons=N, icon_blue=N (pixels of the question mark's blue disc in the
         icon's square), text_ink=N (dark pixels right of the icon, above the buttons)
"""
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from frame_stats import read_ppm  # noqa: E402

FACE = b"\xc0\xc0\xc0"
MARGIN, BUTTON_HEIGHT, ICON = 12, 23, 32


def pixel(pixels, width, x, y):
    i = 3 * (y * width + x)
    return pixels[i:i + 3]


def buttons(width, height, pixels):
    top = height - MARGIN - BUTTON_HEIGHT
    found, start = [], None
    for x in range(width + 1):
        edge = x < width and pixel(pixels, width, x, top) != FACE
        if edge and start is None:
            start = x
        if not edge and start is not None:
            if x - start >= 20:
                found.append(((start + x - 1) // 2, top + BUTTON_HEIGHT // 2))
            start = None
    return found


def main():
    mode, path = sys.argv[1], sys.argv[2]
    width, height, pixels = read_ppm(path)
    found = buttons(width, height, pixels)
    if mode == "buttons":
        for x, y in found:
            print(x, y)
        return
    blue = sum(1 for y in range(MARGIN, MARGIN + ICON) for x in range(MARGIN, MARGIN + ICON)
               if pixel(pixels, width, x, y) == b"\x00\x00\xff")
    ink = sum(1 for y in range(MARGIN, height - MARGIN - BUTTON_HEIGHT)
              for x in range(MARGIN + ICON + MARGIN, width)
              if max(pixel(pixels, width, x, y)) < 64)
    print(f"buttons={len(found)}")
    print(f"icon_blue={blue}")
    print(f"text_ink={ink}")


if __name__ == "__main__":
    main()
