#!/usr/bin/env python3
"""Turns a 32x32 picture drawn in characters into a 16-colour .ico and prints
it as the hex lines of a form description's Data property.

    make-icon.py hat.txt           # hex lines for Icon.Data = { ... }
    make-icon.py --picture hat.txt # for Picture.Data (class name first)
    make-icon.py --ico hat.txt OUT.ico  # the .ico file, for vx_embed_icons

Each character of the picture is one pixel: '.' is transparent, the others
name colours of the classic 16-colour palette (see PALETTE)."""
import struct
import sys

# The classic 16 colours, in palette order, with the character that draws each.
PALETTE = [
    ('k', (0, 0, 0)), ('m', (128, 0, 0)), ('g', (0, 128, 0)), ('o', (128, 128, 0)),
    ('n', (0, 0, 128)), ('p', (128, 0, 128)), ('t', (0, 128, 128)), ('s', (192, 192, 192)),
    ('d', (128, 128, 128)), ('r', (255, 0, 0)), ('l', (0, 255, 0)), ('y', (255, 255, 0)),
    ('b', (0, 0, 255)), ('f', (255, 0, 255)), ('a', (0, 255, 255)), ('w', (255, 255, 255)),
]
INDEX = {ch: i for i, (ch, _) in enumerate(PALETTE)}


def read_picture(path):
    rows = [line.rstrip('\n') for line in open(path) if not line.startswith('#')]
    rows = [r for r in rows if r]
    if len(rows) != 32 or any(len(r) != 32 for r in rows):
        sys.exit(f'{path}: the picture must be 32 lines of 32 characters')
    return rows


def encode_ico(rows):
    xor = bytearray()
    mask = bytearray()
    for row in reversed(rows):  # DIBs are stored bottom-up
        indices = [INDEX.get(ch, 0) for ch in row]
        for i in range(0, 32, 2):
            xor.append(indices[i] << 4 | indices[i + 1])
        bits = 0
        for ch in row:
            bits = bits << 1 | (1 if ch == '.' else 0)
        mask += bits.to_bytes(4, 'big')
    palette = b''.join(bytes((b, g, r, 0)) for _, (r, g, b) in PALETTE)
    header = struct.pack('<IiiHHIIiiII', 40, 32, 64, 1, 4, 0, len(xor) + len(mask), 0, 0, 16, 0)
    image = header + palette + bytes(xor) + bytes(mask)
    directory = struct.pack('<HHH', 0, 1, 1) + struct.pack('<BBBBHHII', 32, 32, 16, 0, 1, 4, len(image), 22)
    return directory + image


def main():
    args = sys.argv[1:]
    if len(args) == 3 and args[0] == '--ico':
        with open(args[2], 'wb') as out:
            out.write(encode_ico(read_picture(args[1])))
        return
    picture = args and args[0] == '--picture'
    if picture:
        args = args[1:]
    if len(args) != 1:
        sys.exit(__doc__)
    data = encode_ico(read_picture(args[0]))
    if picture:
        data = bytes([5]) + b'TIcon' + data
    hexed = data.hex().upper()
    for i in range(0, len(hexed), 64):
        print(hexed[i:i + 64])


if __name__ == '__main__':
    main()
