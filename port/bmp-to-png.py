#!/usr/bin/env python3
"""Writes an uncompressed 24- or 32-bit BMP as a PNG, each pixel scaled up to a
square block. Usage: bmp-to-png.py <BMP> <scale> <PNG>"""
import struct
import sys
import zlib


def read_bmp(path):
    data = open(path, "rb").read()
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    if bits not in (24, 32) or compression not in (0, 3):
        sys.exit(f"{path}: {bits}-bit BMP with compression {compression} is not handled")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = y if height < 0 else abs(height) - 1 - y
        row = data[offset + source * stride:offset + source * stride + width * step]
        rows.append(b"".join(bytes((row[x + 2], row[x + 1], row[x])) for x in range(0, width * step, step)))
    return width, abs(height), rows


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def write_png(path, width, height, rows):
    raw = b"".join(b"\0" + row for row in rows)
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
                  + chunk(b"IEND", b""))


def main(bmp, scale, png):
    width, height, rows = read_bmp(bmp)
    scaled = []
    for row in rows:
        wide = b"".join(row[x:x + 3] * scale for x in range(0, len(row), 3))
        scaled.extend([wide] * scale)
    write_png(png, width * scale, height * scale, scaled)


if __name__ == "__main__":
    main(sys.argv[1], int(sys.argv[2]), sys.argv[3])
