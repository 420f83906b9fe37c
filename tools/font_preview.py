#!/usr/bin/env python3
"""Check the PC layer's bitmap fonts and draw them into a PNG to look at.

Reads platform/src/font/font8x8_art.inc (256 glyphs of 8 x 8) and
platform/src/font/font_small_art.inc (95 proportional glyphs, 6 rows), checks
their shape rules and writes one PNG: the 8 x 8 font as a 16 x 16 grid scaled
x3, sample lines (also in the 640 x 200 aspect, rows doubled), a box made of
box-drawing characters to see that they join, and the small font.

Usage: font_preview.py [--out FILE.png] [--check-only]
The PNG is for looking at only; it is not part of the sources.
Only the Python standard library is used (the PNG is written with zlib).
"""

import argparse
import os
import re
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FONT8 = os.path.join(ROOT, 'platform', 'src', 'font', 'font8x8_art.inc')
SMALL = os.path.join(ROOT, 'platform', 'src', 'font', 'font_small_art.inc')

# Arms of the box-drawing characters 179..218: up, down, left, right;
# 0 none, 1 single line, 2 double line.
BOX_ARMS = {
    179: '1100', 180: '1110', 181: '1120', 182: '2210', 183: '0210', 184: '0120',
    185: '2220', 186: '2200', 187: '0220', 188: '2020', 189: '2010', 190: '1020',
    191: '0110', 192: '1001', 193: '1011', 194: '0111', 195: '1101', 196: '0011',
    197: '1111', 198: '1102', 199: '2201', 200: '2002', 201: '0202', 202: '2022',
    203: '0222', 204: '2202', 205: '0022', 206: '2222', 207: '1022', 208: '2011',
    209: '0122', 210: '0211', 211: '2001', 212: '1002', 213: '0102', 214: '0201',
    215: '2211', 216: '1122', 217: '1010', 218: '0101',
}


class FontError(Exception):
    pass


def parse_font8(path):
    """Return the 256 glyphs as lists of 8 row strings, in code order."""
    text = open(path, encoding='utf-8').read()
    entries = re.findall(r'/\*\s*0x([0-9A-Fa-f]{2})\b.*?\*/\s*\{(.*?)\}\s*,', text, re.S)
    if len(entries) != 256:
        raise FontError('%s: %d entries, expected 256' % (path, len(entries)))
    glyphs = []
    for index, (code, body) in enumerate(entries):
        if int(code, 16) != index:
            raise FontError('entry %d is labelled 0x%s' % (index, code))
        rows = re.findall(r'"([^"]*)"', body)
        if len(rows) != 8:
            raise FontError('0x%02X: %d rows, expected 8' % (index, len(rows)))
        for row in rows:
            if len(row) != 8 or set(row) - set('#.'):
                raise FontError('0x%02X: bad row "%s"' % (index, row))
        glyphs.append(rows)
    return glyphs


def parse_small(path):
    """Return the 95 glyphs of ASCII 32..126 as (width, rows)."""
    text = open(path, encoding='utf-8').read()
    entries = re.findall(r'/\*\s*0x([0-9A-Fa-f]{2})\b.*?\*/\s*\{\s*(\d+)\s*,\s*\{(.*?)\}\s*\}\s*,',
                         text, re.S)
    if len(entries) != 95:
        raise FontError('%s: %d entries, expected 95' % (path, len(entries)))
    glyphs = []
    for index, (code, width, body) in enumerate(entries):
        c = 32 + index
        if int(code, 16) != c:
            raise FontError('small entry %d is labelled 0x%s' % (index, code))
        width = int(width)
        rows = re.findall(r'"([^"]*)"', body)
        if len(rows) != 6:
            raise FontError('small 0x%02X: %d rows, expected 6' % (c, len(rows)))
        for row in rows:
            if len(row) != width or set(row) - set('#.'):
                raise FontError('small 0x%02X: row "%s" does not fit width %d' % (c, row, width))
        glyphs.append((width, rows))
    return glyphs


def edge_kind(pixels, code, where):
    """Classify one cell edge of a box character: 0 empty, 1 single, 2 double."""
    on = [i for i, p in enumerate(pixels) if p == '#']
    if not on:
        return '0'
    if on == [3]:
        return '1'
    if on == [2, 4]:
        return '2'
    raise FontError('0x%02X: %s edge has pixels at %s' % (code, where, on))


def check_font8(glyphs):
    problems = []

    def need(ok, message):
        if not ok:
            problems.append(message)

    for code in (0, 32, 255):
        need(all(r == '........' for r in glyphs[code]), '0x%02X must be blank' % code)
    for code in range(1, 256):
        if code not in (32, 255):
            need(any('#' in r for r in glyphs[code]), '0x%02X is empty' % code)
    for code in range(256):
        ch = chr(code)
        if ch.isascii() and ch.isalnum():
            need(all(r[7] == '.' for r in glyphs[code]), '%r uses column 7' % ch)
        if ch.isascii() and (ch.isupper() or ch.isdigit()):
            need(glyphs[code][7] == '........', '%r uses row 7' % ch)
    for code, arms in BOX_ARMS.items():
        g = glyphs[code]
        try:
            found = (edge_kind(g[0], code, 'top') + edge_kind(g[7], code, 'bottom') +
                     edge_kind([r[0] for r in g], code, 'left') +
                     edge_kind([r[7] for r in g], code, 'right'))
        except FontError as e:
            problems.append(str(e))
            continue
        need(found == arms, '0x%02X: edges %s, expected %s (up down left right)'
             % (code, found, arms))
    blocks = {
        219: ['########'] * 8,
        220: ['........'] * 4 + ['########'] * 4,
        221: ['####....'] * 8,
        222: ['....####'] * 8,
        223: ['########'] * 4 + ['........'] * 4,
        177: ['#.#.#.#.', '.#.#.#.#'] * 4,
    }
    for code, rows in blocks.items():
        need(glyphs[code] == rows, '0x%02X is not the expected block pattern' % code)
    light = sum(r.count('#') for r in glyphs[176])
    dark = sum(r.count('#') for r in glyphs[178])
    need(light < 32 < dark, 'shades 176/178 must be lighter/darker than 177')
    return problems


def check_small(glyphs):
    problems = []
    for index, (width, rows) in enumerate(glyphs):
        ch = chr(32 + index)
        if any(r[-1] != '.' for r in rows):
            problems.append('small %r: rightmost column (spacing) is not clear' % ch)
        if ch != ' ' and not any('#' in r for r in rows):
            problems.append('small %r is empty' % ch)
        if (ch.isupper() or ch.isdigit()) and '#' in rows[5]:
            problems.append('small %r uses the descender row' % ch)
    if glyphs[0][0] != 3:
        problems.append('small space must have width 3')
    return problems


class Canvas:
    def __init__(self, width, height, background=255):
        self.width, self.height = width, height
        self.pix = bytearray([background]) * (width * height)

    def rect(self, x, y, w, h, value):
        for yy in range(max(0, y), min(self.height, y + h)):
            start = yy * self.width
            x0, x1 = max(0, x), min(self.width, x + w)
            if x0 < x1:
                self.pix[start + x0:start + x1] = bytes([value]) * (x1 - x0)

    def bitmap(self, rows, x, y, sx, sy, value=0):
        for r, row in enumerate(rows):
            for c, p in enumerate(row):
                if p == '#':
                    self.rect(x + c * sx, y + r * sy, sx, sy, value)

    def save_png(self, path):
        raw = b''.join(b'\x00' + bytes(self.pix[y * self.width:(y + 1) * self.width])
                       for y in range(self.height))

        def chunk(kind, data):
            body = kind + data
            return struct.pack('>I', len(data)) + body + struct.pack('>I', zlib.crc32(body))

        header = struct.pack('>IIBBBBB', self.width, self.height, 8, 0, 0, 0, 0)
        with open(path, 'wb') as f:
            f.write(b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) +
                    chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


# Code page 437 as shown on the screen: codes 1..31 and 127 are pictures.
CP437 = (' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼' +
         bytes(range(32, 127)).decode('ascii') + '⌂' +
         bytes(range(128, 256)).decode('cp437'))
CODE_OF = {ch: code for code, ch in enumerate(CP437)}
CODE_OF[' '] = 32


def text8(canvas, glyphs, text, x, y, sx, sy, value=0):
    for i, ch in enumerate(text):
        canvas.bitmap(glyphs[CODE_OF[ch]], x + i * 8 * sx, y, sx, sy, value)
    return x + len(text) * 8 * sx


def text_small(canvas, glyphs, text, x, y, s, value=0):
    for ch in text:
        width, rows = glyphs[ord(ch) - 32]
        canvas.bitmap(rows, x, y, s, s, value)
        x += width * s
    return x


SAMPLES = [
    'The quick brown fox jumps over the lazy dog. 0123456789',
    'THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG! (a+b)*[c-d]/{e}',
    'gjpqy ,;: "Hello" \'x\' #$%&@ <=> ?^_`|~ \\',
    'Σσ µ τ Φ Θ Ω δ ∞ φ ε ∩ ≡ ± ≥ ≤ ÷ ≈ ° ∙ · √ ⁿ ² ■  ↑↓→← ▲▼►◄',
    'Çüéâäàåçêëèïîì ÄÅÉæÆôöòûùÿÖÜ ¢£¥₧ƒ áíóúñÑªº¿⌐¬½¼¡«»',
    'x = 12.5 σ² = 3.1   ░░▒▒▓▓██▄▄▌▌▐▐▀▀  ☺☻♥♦♣♠•◘○◙♂♀♪♫☼↕‼¶§▬↨∟↔⌂',
]

BOX_DEMO = [
    '┌──┬──┐ ╔══╦══╗ ╒══╤══╕ ╓──╥──╖ ░▒▓█',
    '│ab│cd│ ║ab║cd║ │ab│cd│ ║ab║cd║ ░▒▓█',
    '├──┼──┤ ╠══╬══╣ ╞══╪══╡ ╟──╫──╢ ▀▀▄▄',
    '│ef│gh│ ║ef║gh║ │ef│gh│ ║ef║gh║ ▌▐▌▐',
    '└──┴──┘ ╚══╩══╝ ╘══╧══╛ ╙──╨──╜ ⌠  ',
    '                                ⌡   ',
]

SMALL_SAMPLES = [
    '100  30%  60  0.5  -20  +15  1234567890',
    'Temp 25C  Speed: 3/4  [x=7]  (y<9)  #1',
    'ABCDEFGHIJKLMNOPQRSTUVWXYZ',
    'abcdefghijklmnopqrstuvwxyz',
    '!"#$%&\'()*+,-./:;<=>?@[\\]^_`{|}~',
]


def render(glyphs, small, out):
    scale = 3
    cell = 8 * scale + 10           # glyph plus room for the grid lines
    label = 8 * 2 + 6               # space for the hex labels (font drawn x2)
    grid_w = label + 16 * cell
    sample_w = max(len(s) for s in SAMPLES) * 8 * 2 + 20
    width = max(grid_w, sample_w, 1300) + 20
    grid_h = label + 16 * cell
    height = (grid_h + 20 + len(SAMPLES) * 8 * 2 * 2 + 10 + len(SAMPLES[:2]) * 8 * 4 + 20 +
              len(BOX_DEMO) * 8 * 3 + 30 + 8 * 6 + 20 + len(SMALL_SAMPLES) * 8 * 4 + 40 +
              len(SMALL_SAMPLES) * 8 * 2 + 20)
    cv = Canvas(width, height)

    x0, y0 = 10 + label, 10 + label
    for i in range(16):
        text8(cv, glyphs, '%X' % i, x0 + i * cell + cell // 2 - 8, 10, 2, 2, 90)
        text8(cv, glyphs, '%X' % i, 10, y0 + i * cell + cell // 2 - 8, 2, 2, 90)
    for code in range(256):
        gx = x0 + (code % 16) * cell
        gy = y0 + (code // 16) * cell
        cv.rect(gx, gy, cell - 2, cell - 2, 235)
        cv.rect(gx + 4, gy + 4, 8 * scale, 8 * scale, 255)
        cv.bitmap(glyphs[code], gx + 4, gy + 4, scale, scale)

    y = y0 + 16 * cell + 20
    for s in SAMPLES:                      # square pixels, x2
        text8(cv, glyphs, s, 10, y, 2, 2)
        y += 8 * 2 * 2
    y += 10
    for s in SAMPLES[:2]:                  # as on a 640 x 200 monitor: rows doubled
        text8(cv, glyphs, s, 10, y, 2, 4)
        y += 8 * 4
    y += 20
    for s in BOX_DEMO:                     # cells touching, to see the joins
        text8(cv, glyphs, s, 10, y, 3, 3)
        y += 8 * 3
    y += 30

    # The small font: every glyph with its advance box, then sample labels.
    x = 10
    for width_, rows in small:
        cv.rect(x, y, width_ * 6, 6 * 6, 225)
        cv.rect(x, y, (width_ - 1) * 6, 5 * 6, 245)
        cv.bitmap(rows, x, y, 6, 6)
        x += width_ * 6 + 4
        if x > width - 60:
            x = 10
            y += 6 * 6 + 6
    y += 6 * 6 + 20
    for s in SMALL_SAMPLES:                # x4, like a zoomed screen
        text_small(cv, small, s, 10, y, 4)
        y += 8 * 4
    y += 10
    for s in SMALL_SAMPLES:                # real size on a 640 x 200 screen, x2
        text_small(cv, small, s, 10, y, 2)
        y += 8 * 2
    cv.height = min(cv.height, y + 20)
    cv.pix = cv.pix[:cv.width * cv.height]
    cv.save_png(out)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument('--out', default='/tmp/font_preview.png', help='PNG to write')
    ap.add_argument('--check-only', action='store_true', help='check, write no PNG')
    args = ap.parse_args()
    try:
        glyphs = parse_font8(FONT8)
        small = parse_small(SMALL)
    except FontError as e:
        print('error:', e)
        return 1
    problems = check_font8(glyphs) + check_small(small)
    for p in problems:
        print('problem:', p)
    if not args.check_only:
        render(glyphs, small, args.out)
        print('wrote', args.out)
    print('%d problem(s)' % len(problems))
    return 1 if problems else 0


if __name__ == '__main__':
    sys.exit(main())
