#!/usr/bin/env python3
"""Reads a binary PPM screenshot and prints facts about it as KEY=VALUE lines.

Usage: frame_stats.py SHOT.ppm
       frame_stats.py --against REFERENCE.ppm SHOT.ppm
  size=WxH
  white_rows=FIRST-LAST        rows holding white pixels (or none)
  title_center=X               middle of the white pixels' columns below row 500
  count_<colour>=N             pixels of each colour the game draws with
  bottom_white=N               white pixels in the lowest 48 rows (the ship's lane)
With --against, the pixels that differ from the reference picture instead:
  size=WxH
  diff_count=N                 pixels that differ
  diff_not_white=N             of them, those that are not white (the title line is white)
  diff_rows=FIRST-LAST         rows holding differences (or none)
  diff_center=X                middle of the differing pixels' columns
"""
import sys

COLOURS = {
    "black": (0, 0, 0), "white": (255, 255, 255), "red": (255, 0, 0), "green": (0, 255, 0),
    "yellow": (255, 255, 0), "cyan": (0, 255, 255), "lightgrey": (192, 192, 192),
}


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit("not an 8-bit binary PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def compare(reference_path, shot_path):
    width, height, pixels = read_ppm(shot_path)
    ref_width, ref_height, reference = read_ppm(reference_path)
    print(f"size={width}x{height}")
    if (width, height) != (ref_width, ref_height):
        print("diff_count=-1")
        return
    count, not_white, rows, columns = 0, 0, [], []
    for i in range(width * height):
        got = pixels[3 * i:3 * i + 3]
        if got != reference[3 * i:3 * i + 3]:
            count += 1
            not_white += got != b"\xff\xff\xff"
            rows.append(i // width)
            columns.append(i % width)
    print(f"diff_count={count}")
    print(f"diff_not_white={not_white}")
    print(f"diff_rows={min(rows)}-{max(rows)}" if rows else "diff_rows=none")
    if columns:
        print(f"diff_center={(min(columns) + max(columns)) // 2}")


def main():
    if sys.argv[1] == "--against":
        compare(sys.argv[2], sys.argv[3])
        return
    width, height, pixels = read_ppm(sys.argv[1])
    counts = {name: 0 for name in COLOURS}
    lookup = {rgb: name for name, rgb in COLOURS.items()}
    white_rows, title_columns, bottom_white = [], [], 0
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            rgb = (row[3 * x], row[3 * x + 1], row[3 * x + 2])
            name = lookup.get(rgb)
            if name:
                counts[name] += 1
            if name == "white":
                white_rows.append(y)
                if y >= 500:
                    title_columns.append(x)
                if y >= height - 48:
                    bottom_white += 1
    print(f"size={width}x{height}")
    print(f"white_rows={min(white_rows)}-{max(white_rows)}" if white_rows else "white_rows=none")
    if title_columns:
        print(f"title_center={(min(title_columns) + max(title_columns)) // 2}")
    for name, count in counts.items():
        print(f"count_{name}={count}")
    print(f"bottom_white={bottom_white}")


if __name__ == "__main__":
    main()
