#!/usr/bin/env python3
"""Checks of the end-to-end tests of the picture, in Python's standard library
alone (its own PNG reading: zlib and a hand parse of the chunks).

  picture_check.py png FILE PIXELS
      FILE is a PNG of 640 x 200 pixels, one bit each, equal pixel for pixel
      to PIXELS (200 lines of 640 "0" and "1", as picture.sh writes them).
  picture_check.py scaled SCREEN PIXELS COLUMNS ROWS NOTICE
      SCREEN (a tmux capture) holds, from its first braille row on, the
      picture of PIXELS in braille: within COLUMNS x ROWS cells (less the
      last row when NOTICE is 1), in the proportions of 80 x 25 cells as large
      as they allow (at most one dot a pixel across), every dot lit exactly
      when a pixel it covers is lit.
"""
import struct
import sys
import zlib


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def read_pixels(path):
    with open(path) as f:
        rows = [line.rstrip("\n") for line in f]
    if len(rows) != 200 or any(len(r) != 640 for r in rows):
        fail(f"{path} is not 200 lines of 640 pixels")
    return [[c == "1" for c in r] for r in rows]


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        fail(f"{path} has no PNG signature")
    at, chunks = 8, []
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        if zlib.crc32(kind + body) != crc:
            fail(f"{path}: chunk {kind!r} fails its CRC")
        chunks.append((kind, body))
        at += 12 + length
    if chunks[0][0] != b"IHDR" or chunks[-1][0] != b"IEND":
        fail(f"{path}: chunks {[k for k, _ in chunks]}")
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", chunks[0][1])
    if (width, height, depth, colour, interlace) != (640, 200, 1, 0, 0):
        fail(f"{path}: {width} x {height}, depth {depth}, colour type {colour}, interlace {interlace}")
    raw = zlib.decompress(b"".join(body for kind, body in chunks if kind == b"IDAT"))
    stride = 1 + 640 // 8
    if len(raw) != stride * 200:
        fail(f"{path}: {len(raw)} bytes of image data")
    pixels = []
    for y in range(200):
        line = raw[y * stride:(y + 1) * stride]
        if line[0] != 0:
            fail(f"{path}: row {y} has filter {line[0]}")
        pixels.append([bool(line[1 + x // 8] & (0x80 >> (x % 8))) for x in range(640)])
    return pixels


def check_png(path, pixels_path):
    png, pixels = read_png(path), read_pixels(pixels_path)
    for y in range(200):
        for x in range(640):
            if png[y][x] != pixels[y][x]:
                fail(f"{path}: pixel ({x}, {y}) is {int(png[y][x])}, the picture's is {int(pixels[y][x])}")


BITS = ((0x01, 0x08), (0x02, 0x10), (0x04, 0x20), (0x40, 0x80))


def check_scaled(screen_path, pixels_path, columns, rows, notice):
    pixels = read_pixels(pixels_path)
    lines = open(screen_path, encoding="utf-8").read().split("\n")
    braille = [i for i, line in enumerate(lines) if any(0x2800 <= ord(c) <= 0x28FF for c in line)]
    if not braille:
        fail("no braille on the screen")
    first, last = braille[0], braille[-1]
    if braille != list(range(first, last + 1)):
        fail(f"the picture's rows are not one block: {braille}")
    shown = lines[first:last + 1]
    room_rows = rows - 1 if notice else rows
    if len(shown) > room_rows:
        fail(f"{len(shown)} rows of picture in a room of {room_rows}")
    # Dots in the proportions of 80 x 25 cells of 2 x 4 dots, as large as
    # the room allows, at most 640 dots across.
    room_width, room_height = min(2 * columns, 640), min(4 * room_rows, 400)
    def nearest(a, b, c):  # a * b / c, halves up
        return (2 * a * b + c) // (2 * c)
    if room_width * 100 <= room_height * 160:
        dot_width, dot_height = room_width, nearest(100, room_width, 160)
    else:
        dot_width, dot_height = nearest(160, room_height, 100), room_height
    cells_across, cells_down = (dot_width + 1) // 2, (dot_height + 3) // 4
    if len(shown) != cells_down:
        fail(f"{len(shown)} rows of picture, the {dot_width} x {dot_height} dots take {cells_down}")
    for r, line in enumerate(shown):
        if len(line) != cells_across:
            fail(f"picture row {r + 1} is {len(line)} cells, the dots take {cells_across}")
        if len(line) > columns:
            fail(f"picture row {r + 1} is wider than the window")
    # Target t covers source pixels [t * n // count, ceil((t + 1) * n / count)).
    def span(t, count, n):
        return t * n // count, max(-(-(t + 1) * n // count), t * n // count + 1)
    for dy in range(dot_height):
        y0, y1 = span(dy, dot_height, 200)
        for dx in range(dot_width):
            x0, x1 = span(dx, dot_width, 640)
            want = any(pixels[y][x] for y in range(y0, y1) for x in range(x0, x1))
            bits = ord(shown[dy // 4][dx // 2]) - 0x2800
            got = bool(bits & BITS[dy % 4][dx % 2])
            if want != got:
                fail(f"dot ({dx}, {dy}) of {dot_width} x {dot_height} is {'lit' if got else 'dark'}, "
                     f"its pixels ({x0}-{x1 - 1}, {y0}-{y1 - 1}) are {'lit' if want else 'dark'}")


if __name__ == "__main__":
    if sys.argv[1] == "png":
        check_png(sys.argv[2], sys.argv[3])
    elif sys.argv[1] == "scaled":
        check_scaled(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]), sys.argv[6] == "1")
    else:
        fail(f"unknown check {sys.argv[1]}")
