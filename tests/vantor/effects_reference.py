#!/usr/bin/env python3
"""Reference numbers for the effects analysis, worked out apart from vantor's code.

For four worksheets typed by the user (the Taguchi L8 of the typical road, a factorial L8 with
three replicates, an L9 with four factors and an L18 with three) it computes the run means,
deviations and nominal-the-best S/N ratios (smaller- and larger-the-better too for the tests
of the statistics), the effect table (level means of Ybar, ln(SD) and S/N, D/2 in the
factorial variant), the graph scales and the pixels of the main-effect lines, the interaction
plots of two column pairs, the Pareto table (half effects, F ratios, order, bar ends) and the
prediction equation of a line position with the predicted column.

    python3 effects_reference.py            # the numbers
    python3 effects_reference.py --cpp      # those effects_reference_test.cpp holds
    python3 effects_reference.py --statistics   # the designs tests/experiments/statistics_test.cpp holds
    python3 effects_reference.py BIN        # also run BIN (bin/vantor) headless under the
                                            # same keys and compare its trace and screenshots
    python3 effects_reference.py BIN DIR    # the same, keeping the runs' files in DIR

Standard library only.
"""
from decimal import Decimal, ROUND_HALF_UP
import math
import os
import struct
import subprocess
import sys
import tempfile
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
TINY = 1e-9

# ---------------------------------------------------------------- arrays, by their rules


def two_level(k, factorial):
    """Runs of the 2^k array: A slowest; column c the product of the factors in its bits."""
    runs = []
    for r in range(2 ** k):
        digits = [(r >> (k - 1 - f)) & 1 for f in range(k)]  # A first
        levels = [1 if d else -1 for d in digits]
        row = []
        for c in range(1, 2 ** k):
            v, bits = 1, 0
            for f in range(k):
                if c & (1 << f):
                    v *= levels[f]
                    bits += 1
            if not factorial and bits % 2 == 0:
                v = -v
            row.append(v)
        runs.append(row)
    return runs


def l9():
    code = [-1, 0, 1]
    return [[code[x % 3] for x in (a, b, a + b, 2 * a + b)] for a in range(3) for b in range(3)]


L18_TABLE = """--------
--000000
--++++++
-0--00++
-000++--
-0++--00
-+-0-+0+
-+0+0-+-
-++-+0-0
+--++00-
+-0--++0
+-+00--+
+0-0+-+0
+00+-0-+
+0+-0+0-
++-+0+-0
++0-+-0+
+++0-0+-"""


def l18():
    code = {"-": -1, "0": 0, "+": 1}
    rows = [[code[ch] for ch in line] for line in L18_TABLE.split()]
    return rows  # the first column has two levels only ("-" and "+")


# ------------------------------------------------------------------ number texts


def fixed(x, d):
    """x with d decimals, half away from zero on the exact binary value; no '-0'."""
    q = Decimal(x).quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)
    s = f"{abs(q):.{d}f}"
    return "-" + s if q < 0 and q != 0 else s


def fit_real(x, w):
    s = fixed(x, w - 2)
    if len(s) > w:
        if len(fixed(float(math.trunc(x)), 0)) > w:
            s = "*" * w
        else:
            s = s[:w]
            if s.endswith("."):
                s = s[:-1]
    return s.rjust(w)


def general(v, width):
    """A worksheet cell in general format."""
    if v == 0:
        return "0"
    s = fixed(v, width).rstrip("0")
    if s.endswith("."):
        s = s[:-1]
    if len(s) > width:
        whole = fixed(v, 0)
        n = len(whole) + (1 if v < 0 and not whole.startswith("-") else 0)
        if width - n - 1 < 0:
            return "*" * width
        s = fixed(v, width - n - 1)
    return "*" * width if len(s) > width else s


def round_half_away(x):
    return int(math.floor(x + 0.5)) if x >= 0 else -int(math.floor(-x + 0.5))


# ---------------------------------------------------------------------- the cases


class Case:
    def __init__(self, name, coded, factorial, responses, labels, keys):
        self.name, self.coded, self.factorial = name, coded, factorial
        self.y, self.labels, self.keys = responses, labels, keys
        self.n, self.k = len(coded), len(coded[0])
        self.three = any(v == 0 for row in coded for v in row)
        self.r = len(responses[0])


def typed(responses):
    """The responses typed from Y1 of run 1: right along the run, back, down."""
    s = ""
    for run in responses:
        s += "<Right>".join(run) + "<Left>" * (len(run) - 1) + "<Down>"
    return s + "<F9>"


def script(name, responses=None):
    """A key script of tests/scripts/vantor; one that types `responses` must type exactly those."""
    text = open(os.path.join(HERE, "..", "scripts", "vantor", name)).read()
    if responses is not None:
        keys = "".join(line for line in text.splitlines() if not line.startswith("#"))
        assert keys.endswith(typed(responses)), name + " does not type the responses of its case"
    return text


def cases():
    road = [["12", "14"], ["15", "13"], ["22", "21"], ["19", "18.5"], ["10", "11"], ["17", "16"],
            ["25", "24"], ["9", "8.25"]]
    yield Case("L8 Taguchi (typical road)", two_level(3, False), False, road, ["A", "B", "*", "C", "*", "*", "D"],
               script("typical_road.keys") + "<F9>")

    fact = [["3.5", "4", "5.25"], ["8", "7.5", "9"], ["2", "2.5", "1"], ["6", "6", "6.5"],
            ["11", "12.5", "10"], ["4.75", "5", "4"], ["9.5", "9", "10"], ["1.5", "3", "2"]]
    yield Case("L8 factorial, three replicates", two_level(3, True), True, fact, ["A", "B", "*", "C", "*", "*", "*"],
               script("l8_factorial_effects.keys", fact))

    nine = [["20", "22"], ["31", "29.5"], ["25", "27"], ["18", "14"], ["40", "41"], ["33", "30"],
            ["12", "13.5"], ["27", "24"], ["36", "35"]]
    yield Case("L9, four factors", l9(), False, nine, ["A", "B", "C", "D"], script("l9_effects.keys", nine))

    eighteen = [["10", "12"], ["14", "13"], ["9", "9.5"], ["21", "20"], ["16", "18"], ["11", "10"],
                ["25", "22"], ["19", "19.5"], ["13", "17"], ["8", "7"], ["15", "14"], ["22", "23"],
                ["18", "16"], ["12", "13"], ["27", "24"], ["20", "21"], ["9", "11"], ["17", "15"]]
    yield Case("L18, three factors", l18(), False, eighteen, ["A", "B", "C", "*", "*", "*", "*", "*"],
               script("l18_effects.keys", eighteen))


# ------------------------------------------------------------------- computation


def summaries(case):
    """Run means, deviations (0 replaced by 1e-9) and nominal-the-best S/N ratios."""
    bar, sd, sn = [], [], []
    for run in case.y:
        y = [float(v) for v in run]
        n = len(y)
        m = sum(y) / n
        s = math.sqrt(sum((m - v) ** 2 for v in y) / (n - 1))
        v = s * s if s * s != 0 else TINY
        x = m * m / v
        sn.append(math.log(x if x > 0 else TINY) * 10 / 2.302585093 if s != 0 else None)
        bar.append(m)
        sd.append(s if s != 0 else TINY)
    return bar, sd, sn


def middle(case, i):
    return case.three and not (case.n == 18 and i == 1)


def effect_table(case):
    bar, sd, sn = summaries(case)
    stats = [bar, [math.log(s) for s in sd], sn]
    table = {}
    for i in range(1, case.k + 1):
        for k in range(3):
            if case.factorial and k == 2:
                continue
            for j, level in ((1, -1), (2, 0), (3, 1)):
                if j == 2 and not middle(case, i):
                    continue
                vals = [stats[k][r] for r in range(case.n) if case.coded[r][i - 1] == level]
                table[i, j, k + 1] = sum(vals) / len(vals)
        if case.factorial:
            table[i, 1, 3] = abs(table[i, 3, 1] - table[i, 1, 1]) / 2
    scale = {}
    for k in (1, 2, 3):
        keys = [(i, j, k) for (i, j, kk) in table if kk == k]
        if case.factorial and k == 3:
            scale[k] = (0.0, max(table[key] for key in keys))
        else:
            scale[k] = (min(table[key] for key in keys), max(table[key] for key in keys))
    return table, scale


def effect_rows(case, table):
    """{(row, column): value} of the effect rows below the runs."""
    rows, row = {}, case.n + 5
    for k in (1, 2, 3):
        for j in (1, 2, 3):
            if j == 2 and not case.three:
                continue
            if not (case.factorial and k == 3):
                for i in range(1, case.k + 1):
                    if (i, j, k) in table:
                        rows[row, i] = table[i, j, k]
                    elif j == 2:
                        rows[row, i] = 999999999999.0
            row += 1
        row += 1
    return rows


def plot(v, lo, hi, base, height):
    rng = hi - lo
    if rng == 0:
        rng = 1e-7
    return round_half_away(base - (v - lo) * height / rng)


def columns(nc):
    s = 277 // nc
    h = s // 2
    return [(358 + h + (i - 1) * s - h + 6, 358 + h + (i - 1) * s, 358 + h + (i - 1) * s + h + 2)
            for i in range(1, nc + 1)]


def graph_points(case, table, scale, choice):
    """Pixels that must be light grey: the ends, marks and bends of every line or bar."""
    bands = {0: [(1, 42, 40), (2, 87, 40), (3, 132, 40)], 1: [(1, 125, 115)], 2: [(2, 125, 115)],
             3: [(3, 135 if case.factorial else 125, 115)]}[choice]
    points = []
    for stat, base, height in bands:
        lo, hi = scale[stat]
        for i, (xl, xc, xr) in enumerate(columns(case.k), 1):
            if case.factorial and stat == 3:
                y = plot(table[i, 1, 3], lo, hi, base, height)
                points += [(xl, base), (xl, y), ((xl + xr) // 2, y), (xr, y), (xr, base)]
                continue
            yl = plot(table[i, 1, stat], lo, hi, base, height)
            yh = plot(table[i, 3, stat], lo, hi, base, height)
            points += [(xl, yl - 1), (xl, yl), (xl, yl + 1), (xr, yh - 1), (xr, yh), (xr, yh + 1)]
            if middle(case, i):
                points.append((xc, plot(table[i, 2, stat], lo, hi, base, height)))
    return points


def scale_texts(case, scale, choice):
    if choice == 0:
        out = [(10, scale[1][1]), (45, scale[1][0]), (55, scale[2][1]), (90, scale[2][0]), (100, scale[3][1])]
        if not case.factorial:
            out.append((135, scale[3][0]))
        return [(321, y, fit_real(v, 5)) for y, v in out]
    lo, hi = scale[choice]
    out = [(321, 10, fit_real(hi, 5))]
    if not (case.factorial and choice == 3):
        out.append((321, 135, fit_real(lo, 5)))
    return out


TAGUCHI_NAMES = ["A", "B", "-AB", "C", "-AC", "-BC", "ABC"]
FACTORIAL_NAMES = ["A", "B", "AB", "C", "AC", "BC", "ABC"]


def interaction(case, a, b):
    """The mean of the run means at the four level combinations of columns a and b."""
    bar, _, _ = summaries(case)
    m = {}
    for la in (-1, 1):
        for lb in (-1, 1):
            vals = [bar[r] for r in range(case.n) if case.coded[r][a - 1] == la and case.coded[r][b - 1] == lb]
            m[la, lb] = sum(vals) / len(vals)
    return m, min(m.values()), max(m.values())


def pareto(case, table):
    n, k, r = case.n, case.k, case.r
    e = [None] + [table[i, 3, 1] - table[i, 1, 1] for i in range(1, k + 1)]
    _, sd, _ = summaries(case)
    mse = (r - 1) * sum(s * s for s in sd) / ((r - 1) * n)
    f = [None] + [n * r / 4 * e[i] ** 2 / mse for i in range(1, k + 1)]
    order, left = [], list(range(1, k + 1))
    while left:
        best = left[0]
        for i in left:
            if abs(e[i]) > abs(e[best]):
                best = i
        order.append(best)
        left.remove(best)
    vmax = abs(f[order[0]]) or 1e-9
    rows = []
    for p, i in enumerate(order, 1):
        y = 157 - 9 * (15 - k) - 9 * (p - 1)
        name = (FACTORIAL_NAMES if case.factorial else TAGUCHI_NAMES)[i - 1]
        bx = 434 + round_half_away(abs(f[i]) / vmax * 96 + 0.49)
        rows.append((y, fit_real(f[i], 7), fit_real(e[i] / 2, 7), case.labels[i - 1][:5], name,
                     str(i).rjust(2), bx))
    return e, f, order, vmax, rows


def selection(case, e, f, vmax, pos):
    """The equation of the line at pos: {column: coefficient}, and the predicted column."""
    thr = 0 if pos == 1 else (pos - 0.49) / 96 * vmax
    terms = {}
    has_factor = [case.labels[i - 1] != "*" for i in range(1, case.k + 1)]
    for i in range(1, case.k + 1):
        if abs(f[i]) < thr:
            continue
        terms[i] = e[i] / 2
        if not has_factor[i - 1]:
            bits = [b for b in (1, 2, 4, 8) if i & b]
            if len(bits) > 1:
                if not case.factorial and len(bits) % 2 == 0:
                    terms[i] = -e[i] / 2
                for b in bits:
                    terms[b] = e[b] / 2
    bar, _, _ = summaries(case)
    grand = sum(bar) / case.n
    # Coded levels of the runs: a factor's own column; a product column its basic columns.
    predicted = []
    for row in case.coded:
        p = grand
        for c, coef in terms.items():
            if has_factor[c - 1]:
                x = row[c - 1]
            else:
                x = 1
                for b in (1, 2, 4, 8):
                    if c & b:
                        x *= row[b - 1]
            p += coef * x
        predicted.append(p)
    return thr, terms, grand, predicted


# ------------------------------------------------------------------ report / check


def report(case):
    table, scale = effect_table(case)
    bar, sd, sn = summaries(case)
    print("==", case.name)
    print("  bar", [round(v, 6) for v in bar])
    print("  sd ", [round(v, 6) for v in sd])
    print("  sn ", [None if v is None else round(v, 6) for v in sn])
    for i in range(1, case.k + 1):
        print("  col %2d" % i, "  ".join(
            "%s" % ["%.6f" % table[i, j, k] if (i, j, k) in table else "-" for j in (1, 2, 3)]
            for k in (1, 2, 3)))
    print("  scale", {k: (round(lo, 6), round(hi, 6)) for k, (lo, hi) in scale.items()})
    if not case.three:
        e, f, order, vmax, rows = pareto(case, table)
        print("  order", order, "vmax %.6f" % vmax)
        for row in rows:
            print("   ", row)
        thr, terms, grand, predicted = selection(case, e, f, vmax, 31)
        print("  pos 31: threshold %.6f terms" % thr, {c: round(v, 6) for c, v in sorted(terms.items())})
        print("  predicted", [round(v, 6) for v in predicted], "grand %.6f" % grand)


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, width, height = 8, b"", 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour == 3, "8-bit palette expected"
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    rows, prev = [], bytearray(width)
    for y in range(height):
        line = raw[y * (width + 1):(y + 1) * (width + 1)]
        ftype, cur = line[0], bytearray(line[1:])
        for x in range(width):
            a = cur[x - 1] if x else 0
            b = prev[x]
            c = prev[x - 1] if x else 0
            if ftype == 1:
                cur[x] = (cur[x] + a) & 255
            elif ftype == 2:
                cur[x] = (cur[x] + b) & 255
            elif ftype == 3:
                cur[x] = (cur[x] + (a + b) // 2) & 255
            elif ftype == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                cur[x] = (cur[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(cur)
        prev = cur
    return rows


def run(binary, keys, folder, name):
    script = os.path.join(folder, name + ".keys")
    with open(script, "w") as f:
        f.write(keys + "<shot %s.png>" % os.path.join(folder, name))
    env = dict(os.environ, PCSIM_VIDEO="headless", PCSIM_KEYS=script,
               PCSIM_TRACE=os.path.join(folder, name + ".trace"))
    subprocess.run([binary], env=env, cwd=os.path.dirname(binary), check=False, stdout=subprocess.DEVNULL)
    trace = open(os.path.join(folder, name + ".trace")).read().splitlines()
    return trace, read_png(os.path.join(folder, name + ".png"))


def check(binary, folder):
    failures = 0

    def expect(ok, what):
        nonlocal failures
        if not ok:
            failures += 1
            print("  MISMATCH:", what)

    for n, case in enumerate(cases()):
        print("==", case.name)
        table, scale = effect_table(case)
        graph_keys = {0: "/gd", 1: "/gmxd", 2: "/glxd", 3: "/g%sxd" % ("b" if case.factorial else "s")}
        for choice, keys in graph_keys.items():
            trace, png = run(binary, case.keys + keys, folder, "c%d_g%d" % (n, choice))
            for x, y, text in scale_texts(case, scale, choice):
                expect('text %d %d 7 "%s"' % (x, y, text) in trace, "graph %d scale %r at %d,%d" % (choice, text, x, y))
            for x, y in graph_points(case, table, scale, choice):
                expect(png[y][x] == 7, "graph %d pixel %d,%d is %d" % (choice, x, y, png[y][x]))
        if case.three:
            continue
        # The interaction plot of columns 1 and 2 (then 2 and 4).
        for a, b in ((1, 2), (2, 4)):
            trace, png = run(binary, case.keys + "/gixd%d<Enter>%d<Enter>" % (a, b), folder, "c%d_i%d%d" % (n, a, b))
            m, lo, hi = interaction(case, a, b)
            y = {key: plot(v, lo, hi, 125, 115) for key, v in m.items()}
            for x, yy, text in ((321, 10, fit_real(hi, 5)), (321, 125, fit_real(lo, 5)),
                                (558, y[1, -1] + 4, case.labels[b - 1] + "(low)"),
                                (417 - 8 * len(case.labels[b - 1]), y[-1, 1] + 4, case.labels[b - 1] + "(hi)")):
                expect('text %d %d 7 "%s"' % (x, yy, text) in trace, "interaction %d %d: %r at %d,%d" % (a, b, text, x, yy))
            for x, key in ((449, (-1, -1)), (554, (1, -1)), (449, (-1, 1)), (554, (1, 1))):
                for dy in (-1, 0, 1):
                    expect(png[y[key] + dy][x] == 7, "interaction %d %d: pixel %d,%d" % (a, b, x, y[key] + dy))
        e, f, order, vmax, rows = pareto(case, table)
        trace, png = run(binary, case.keys + "/ay" + "<Right>" * 30, folder, "c%d_anova" % n)
        for y, ftext, half, label, name, col, bx in rows:
            for x, text in ((321, ftext), (378, half), (536, label), (577, name), (614, col)):
                expect('text %d %d 7 "%s"' % (x, y, text) in trace, "anova %r at %d,%d" % (text, x, y))
            expect(png[y - 5][bx] == 12 and (bx == 530 or png[y - 5][bx + 1] in (0, 9)),
                   "anova bar end %d on row %d" % (bx, y))
            expect(png[y - 5][465] == 9, "line at 465 on row %d" % y)
        thr, terms, grand, predicted = selection(case, e, f, vmax, 31)
        expect('text 500 199 9 "%s"' % fit_real(thr, 7) in trace, "line value %s" % fit_real(thr, 7))
        # After Enter and F9 the predicted column is shown (from Yprd's column, run 1 on).
        trace, _ = run(binary, case.keys + "/ay" + "<Right>" * 30 + "<Enter><F9>", folder, "c%d_pred" % n)
        prd = case.k + case.r + 2
        shown = [line for line in trace if line.startswith("text ")]
        for run_no, p in enumerate(predicted, 1):
            text = general(p, 5)
            expect(any(line.endswith(' 7 "%s"' % text) and (" %d 7 " % (9 * run_no + 22)) in line for line in shown),
                   "predicted %s of run %d (column %d)" % (text, run_no, prd))
    print("mismatches:", failures)
    return failures


def cpp():
    """The constants of effects_reference_test.cpp."""
    for case in list(cases())[1:]:
        table, scale = effect_table(case)
        print("// %s" % case.name)
        print("{")
        for i in range(1, case.k + 1):
            stats = []
            for k in (1, 2, 3):
                vals = [table.get((i, j, k), 999999999999.0 if j == 2 and case.three else 0.0) for j in (1, 2, 3)]
                stats.append("{%s}" % ", ".join("%.9g" % v for v in vals))
            print("    {%s}," % ", ".join(stats))
        print("},")
        # The level points of the three graphs: the ends (and bends) of every line, the tops
        # of the D/2 bars.
        points = []
        for stat, base in ((1, 42), (2, 87), (3, 132)):
            lo, hi = scale[stat]
            for i, (xl, xc, xr) in enumerate(columns(case.k), 1):
                if case.factorial and stat == 3:
                    points.append(((xl + xr) // 2, plot(table[i, 1, 3], lo, hi, base, 40)))
                    continue
                points += [(xl, plot(table[i, 1, stat], lo, hi, base, 40)), (xr, plot(table[i, 3, stat], lo, hi, base, 40))]
                if middle(case, i):
                    points.append((xc, plot(table[i, 2, stat], lo, hi, base, 40)))
        print("{" + ", ".join("{%d, %d}" % p for p in points) + "},")
        print("scale texts", scale_texts(case, scale, 0))
        if not case.three:
            e, f, order, vmax, rows = pareto(case, table)
            for row in rows:
                print('    {%d, "%s", "%s", "%s", "%s", "%s", %d},' % row)
            thr, terms, grand, predicted = selection(case, e, f, vmax, 31)
            print("// line at 31: %r; terms" % fit_real(thr, 7), terms)
            print("// predicted", ", ".join("%.9g" % v for v in predicted))


def other_ratios(run):
    """Smaller- and larger-the-better S/N of one run (a response of 0 squares to 1e-9)."""
    y = [float(v) for v in run]
    smaller = -10 * math.log10(sum(v * v for v in y) / len(y))
    larger = -10 * math.log10(sum(1 / (v * v if v != 0 else TINY) for v in y) / len(y))
    return smaller, larger


def statistics_cpp():
    """The designs of tests/experiments/statistics_test.cpp: responses, coded columns, run summaries in the
    three S/N modes, level means of Ybar, ln(SD) and nominal S/N, and for two-level designs
    the pooled variance, the F ratios and the order by size."""
    for case in cases():
        bar, sd, sn = summaries(case)
        stats = [bar, [math.log(s) for s in sd], sn]
        print("    {\"%s\", %d, %s," % (case.name, case.n, "true" if case.three else "false"))
        print("     {%s}," % ", ".join("{%s}" % ", ".join(run) for run in case.y))
        code = {-1: "-", 0: "0", 1: "+"}
        print("     {%s}," % ", ".join('"%s"' % "".join(code[row[i]] for row in case.coded) for i in range(case.k)))
        print("     {")
        for r, run in enumerate(case.y):
            print("         {%.12g, %.12g, %.12g, %.12g, %.12g}," % ((bar[r], sd[r], sn[r]) + other_ratios(run)))
        print("     },")
        print("     {")
        for i in range(1, case.k + 1):
            per_stat = []
            for k in range(3):
                means = []
                for level in (-1, 0, 1):
                    vals = [stats[k][r] for r in range(case.n) if case.coded[r][i - 1] == level]
                    means.append(sum(vals) / len(vals) if vals and (level != 0 or middle(case, i)) else 0.0)
                per_stat.append("{%s}" % ", ".join("%.12g" % v for v in means))
            print("         {{%s}}," % ", ".join(per_stat))
        print("     },")
        if case.three:
            print("     0, {}, {}},")
            continue
        table, _ = effect_table(case)
        e, f, order, _, _ = pareto(case, table)
        mse = (case.r - 1) * sum(v * v for v in sd) / ((case.r - 1) * case.n)
        print("     %.12g," % mse)
        print("     {%s}," % ", ".join("%.12g" % v for v in f[1:]))
        print("     {%s}}," % ", ".join(str(i) for i in order))


if __name__ == "__main__":
    if sys.argv[1:] == ["--cpp"]:
        cpp()
        sys.exit(0)
    if sys.argv[1:] == ["--statistics"]:
        statistics_cpp()
        sys.exit(0)
    for c in cases():
        report(c)
    if len(sys.argv) > 2:  # a folder to keep the scripts, traces and screenshots in
        os.makedirs(sys.argv[2], exist_ok=True)
        sys.exit(1 if check(os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])) else 0)
    if len(sys.argv) > 1:
        with tempfile.TemporaryDirectory(prefix="effects_reference_") as folder:
            sys.exit(1 if check(os.path.abspath(sys.argv[1]), folder) else 0)
