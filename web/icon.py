#!/usr/bin/env python3
"""Writes the home-screen icon as a PNG of the given size: the pitch of icon.svg. A maskable
one ("maskable" after the size) fills the whole square and draws the pitch smaller, inside
the circle of 40 % of the size that every mask shape keeps."""
import math, struct, sys, zlib

def icon(n, maskable=False):
    s = n / 512.0
    # The pitch's corners lie 256 from the centre; the safe circle's radius is 204.8.
    k = 0.78 if maskable else 1.0
    green, white = (0x1f, 0x7a, 0x33, 255), (255, 255, 255, 255)
    half = 7 * s
    rows = []
    for y in range(n):
        row = bytearray([0])
        for x in range(n):
            px, py = (x + 0.5) / s, (y + 0.5) / s
            # Rounded corners of radius 96.
            cx, cy = min(max(px, 96), 416), min(max(py, 96), 416)
            if not maskable and math.hypot(px - cx, py - cy) > 96:
                row += bytes(4)
                continue
            px, py = 256 + (px - 256) / k, 256 + (py - 256) / k
            d = math.hypot(px - 256, py - 256)
            line = (abs(px - 56) <= 7 or abs(px - 456) <= 7) and 89 <= py <= 423
            line |= (abs(py - 96) <= 7 or abs(py - 416) <= 7) and 49 <= px <= 463
            line |= abs(px - 256) <= 7 and 96 <= py <= 416
            line |= abs(d - 64) <= 7 or d <= 30
            row += bytes(white if line else green)
        rows.append(bytes(row))
    chunk = lambda t, d: struct.pack('>I', len(d)) + t + d + struct.pack('>I', zlib.crc32(t + d) & 0xffffffff)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', n, n, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b''))

if __name__ == '__main__':
    with open(sys.argv[2], 'wb') as f:
        f.write(icon(int(sys.argv[1]), sys.argv[3:] == ['maskable']))
