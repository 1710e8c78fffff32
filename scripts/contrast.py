#!/usr/bin/env python3
"""Contrast of what a picture shows in a rectangle, measured from its pixels.

    contrast.py PICTURE X Y W H [--ground #RRGGBB] [--top N] [--zoom OUT.png]

The ground is the commonest colour in the rectangle unless given. Prints the
ground, the strongest contrast of any pixel against it (what a mark or a text
reaches at its darkest or lightest pixel), and the N colours that stand out
most, with their counts; --zoom writes the rectangle eight times enlarged,
to look at what was measured. Transparent pixels are composed over white, as a
viewer shows them. Needs only the standard library.
"""

import argparse
import struct
import sys
import zlib
from collections import Counter


def read_png(path):
    with open(path, 'rb') as f:
        data = f.read()
    if data[:8] != b'\x89PNG\r\n\x1a\n':
        sys.exit(f'{path}: not a PNG')
    pos, idat, header = 8, b'', None
    while pos < len(data):
        length, kind = struct.unpack('>I4s', data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b'IHDR':
            header = struct.unpack('>IIBBBBB', body)
        elif kind == b'IDAT':
            idat += body
        elif kind == b'IEND':
            break
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4, 0: 1, 4: 2}.get(colour)
    if depth != 8 or channels is None or interlace:
        sys.exit(f'{path}: only 8-bit grey, RGB or RGBA PNGs without interlacing')
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous, pos = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[pos], bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = previous[i]
            c = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        previous = line
    return width, height, channels, rows


def pixel(rows, channels, x, y):
    line = rows[y]
    values = line[x * channels:(x + 1) * channels]
    if channels in (1, 2):
        values = [values[0]] * 3 + list(values[1:])
    if len(values) == 4:
        alpha = values[3] / 255.0
        return tuple(round(v * alpha + 255 * (1 - alpha)) for v in values[:3])
    return tuple(values)


def write_png(path, pixels, width, height):
    raw = b''.join(b'\x00' + bytes(v for rgb in pixels[y * width:(y + 1) * width] for v in rgb) for y in range(height))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    with open(path, 'wb') as f:
        f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
                + chunk(b'IDAT', zlib.compress(raw)) + chunk(b'IEND', b''))


def luminance(rgb):
    def linear(v):
        v /= 255.0
        return v / 12.92 if v <= 0.03928 else ((v + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(v) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('picture')
    parser.add_argument('rect', nargs=4, type=int, metavar='N')
    parser.add_argument('--ground')
    parser.add_argument('--top', type=int, default=3)
    parser.add_argument('--zoom')
    args = parser.parse_args()
    width, height, channels, rows = read_png(args.picture)
    x, y, w, h = args.rect
    x1, y1 = min(x + w, width), min(y + h, height)
    counts = Counter(pixel(rows, channels, px, py) for py in range(max(y, 0), y1) for px in range(max(x, 0), x1))
    if not counts:
        sys.exit('empty rectangle')
    if args.zoom:
        x0, y0, scale = max(x, 0), max(y, 0), 8
        zw, zh = (x1 - x0) * scale, (y1 - y0) * scale
        write_png(args.zoom, [pixel(rows, channels, x0 + zx // scale, y0 + zy // scale)
                              for zy in range(zh) for zx in range(zw)], zw, zh)
    if args.ground:
        g = args.ground.lstrip('#')
        ground = tuple(int(g[i:i + 2], 16) for i in (0, 2, 4))
    else:
        ground = counts.most_common(1)[0][0]
    standing = sorted(counts, key=lambda c: ratio(c, ground), reverse=True)
    print(f'ground #{"%02x%02x%02x" % ground}  strongest {ratio(standing[0], ground):.2f}:1')
    for colour in standing[:args.top]:
        print(f'  #{"%02x%02x%02x" % colour}  {ratio(colour, ground):.2f}:1  x{counts[colour]}')


if __name__ == '__main__':
    main()
