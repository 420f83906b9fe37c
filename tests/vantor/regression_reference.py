#!/usr/bin/env python3
"""Reference numbers for the regression tests, computed apart from vantor's engine.

The least-squares fits are solved exactly in rational arithmetic (Fractions); R squared is
1 - SSE/SST about the mean of all observations; tolerances come from regressing each term
on the others. The p values are the two-tailed probabilities of SciPy's Student t
distribution. For the L16 with twenty replicates (304 error degrees of freedom) it also
prints the table lines as the regression screen shows them.

    /usr/bin/python3 regression_reference.py           # the numbers
    /usr/bin/python3 regression_reference.py --keys    # writes l16_twenty_replicates.keys

Needs Debian's python3-scipy.
"""
from decimal import Decimal, ROUND_HALF_UP
from fractions import Fraction as Fr
import math
import os
import random
import re
import sys

from scipy import stats

HERE = os.path.dirname(os.path.abspath(__file__))
TWENTY_KEYS = os.path.join(HERE, "..", "scripts", "vantor", "l16_twenty_replicates.keys")


def solve(a, b):
    """Gauss elimination with row exchanges on exact fractions."""
    n = len(a)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for i in range(n):
        piv = next(r for r in range(i, n) if m[r][i] != 0)
        m[i], m[piv] = m[piv], m[i]
        for r in range(n):
            if r != i and m[r][i] != 0:
                f = m[r][i] / m[i][i]
                m[r] = [x - f * y for x, y in zip(m[r], m[i])]
    return [m[i][n] / m[i][i] for i in range(n)]


def inverse_diagonal(a):
    n = len(a)
    return [solve(a, [Fr(int(i == j)) for i in range(n)])[j] for j in range(n)]


def normal(rows, obs):
    p = len(rows[0])
    a = [[sum(len(o) * x[i] * x[j] for x, o in zip(rows, obs)) for j in range(p)] for i in range(p)]
    b = [sum(x[i] * sum(o) for x, o in zip(rows, obs)) for i in range(p)]
    return a, b


def tolerances(rows):
    p = len(rows[0])
    tol = []
    for i in range(1, p):
        others = [[x[j] for j in range(p) if j != i] for x in rows]
        y = [[x[i]] for x in rows]
        a, b = normal(others, y)
        beta = solve(a, b)
        mean = sum(x[i] for x in rows) / len(rows)
        sse = sum((x[i] - sum(c * v for c, v in zip(beta, o))) ** 2 for x, o in zip(rows, others))
        sst = sum((x[i] - mean) ** 2 for x in rows)
        tol.append(sse / sst)
    return tol


def p_value(t, df):
    """Two-tailed p value of t with df degrees of freedom."""
    return 2 * stats.t.sf(abs(t), df)


def fit_real(x, w=7):
    """The program's number in w characters: w - 2 decimals rounded half away from zero, cut
    to w characters when wider (asterisks when even the whole part is wider)."""
    s = str(Decimal(x).quantize(Decimal(1).scaleb(-(w - 2)), rounding=ROUND_HALF_UP))
    if s.startswith("-") and s.strip("-0.") == "":
        s = s[1:]
    if len(s) > w:
        if len(str(int(x))) > w:
            return "*" * w
        s = s[:w].rstrip(".")
    return s.rjust(w)


def fit_numbers(rows, obs):
    """The fit of the observations obs (a list per row) on the model rows, as vantor's table
    shows it: coefficients, t, tolerances (None for the constant) and p values by term, R
    squared, F, MSE, the degrees of freedom and the fitted value of every row."""
    rows = [[Fr(v) for v in x] for x in rows]
    obs = [[Fr(v) for v in o] for o in obs]
    p = len(rows[0])
    a, b = normal(rows, obs)
    beta = solve(a, b)
    c = inverse_diagonal(a)
    n = sum(len(o) for o in obs)
    mean = sum(sum(o) for o in obs) / n
    fitted = [sum(bj * xj for bj, xj in zip(beta, x)) for x in rows]
    sse = sum((y - f) ** 2 for f, o in zip(fitted, obs) for y in o)
    sst = sum((y - mean) ** 2 for o in obs for y in o)
    df_model = p - 1
    df_error = n - 1 - df_model
    mse = sse / df_error
    t = [float(beta[j]) / math.sqrt(float(mse * c[j])) for j in range(p)]
    return {
        "n": n, "df_model": df_model, "df_error": df_error,
        "rsq": 1 - sse / sst, "f": ((sst - sse) / df_model) / mse, "mse": mse,
        "coef": beta, "t": t, "tol": [None] + tolerances(rows),
        "p": [p_value(tj, df_error) for tj in t],
        "fitted": fitted,
    }


def fit(name, rows, obs):
    r = fit_numbers(rows, obs)
    print(f"== {name}: n {r['n']}, df {r['df_model']} and {r['df_error']}")
    print(f"Rsq {float(r['rsq']):.12g}  F {float(r['f']):.12g}  MSE {float(r['mse']):.12g}")
    lines = []
    for j in range(len(r["coef"])):
        coef, t, tol, pv = float(r["coef"][j]), r["t"][j], r["tol"][j], r["p"][j]
        tj = "     -" if tol is None else f"{float(tol):.12g}"
        print(f"term {j + 1}: coef {coef:.12g}  t {t:.12g}  tol {tj}  p {pv:.15g}")
        lines.append((coef, t, None if tol is None else float(tol), pv))
    print("fitted", [f"{float(v):.10g}" for v in r["fitted"]])
    return lines


def screen_lines(labels, terms):
    """The table lines of the regression screen: label, coefficient, t, tolerance, p."""
    out = []
    for label, (coef, t, tol, pv) in zip(labels, terms):
        middle = " " * 9 if tol is None else " " + fit_real(tol) + " "
        out.append(f"{label} {fit_real(coef)} {fit_real(t)}{middle}{fit_real(pv)}")
    return out


def l8_taguchi():
    """Taguchi L8: factorial columns with the products of an even number of factors negated."""
    rows = []
    for r in range(8):
        a, b, c = [1 if (r >> s) & 1 else -1 for s in (2, 1, 0)]
        rows.append([1, a, b, -a * b, c, -a * c, -b * c, a * b * c])
    return rows


def l16_half_fraction():
    """16-run factorial (A changes slowest, product columns in standard order), E = ABCD."""
    rows = []
    for r in range(16):
        a, b, c, d = [1 if (r >> s) & 1 else -1 for s in (3, 2, 1, 0)]
        rows.append([1, a, b, a * b, c, a * c, b * c, a * b * c, d, a * d, b * d, a * b * d, c * d, a * c * d,
                     b * c * d, a * b * c * d])
    return rows


def ccd_two_factors(alpha, centre):
    pts = [(-1, -1), (-1, 1), (1, -1), (1, 1)] + [(0, 0)] * centre
    pts += [(-alpha, 0), (alpha, 0), (0, -alpha), (0, alpha)]
    return [[1, a, b, a * a, b * b, a * b] for a, b in pts]


L16_LABELS = ["Cnst", "  A ", "  B ", " AB ", "  C ", " AC ", " BC ", " ABC", "  D ", " AD ", " BD ", " ABD",
              " CD ", " ACD", " BCD", "  E "]
# Coefficients of the twenty-replicate L16: t values from about 0.3 to 40 with a noise of
# standard deviation 2 (a coefficient's standard error is about 2 / sqrt(320) = 0.11).
TWENTY_COEFFICIENTS = [20, 0.18, 0.04, 0.35, 0.25, 0.13, 0.09, 0.3, 0.2, 0.07, 0.22, 0.5, 0.15, 1.4, 4.5, 0.11]


def twenty_keys():
    """The key script that builds the L16 of five factors with twenty replicates and types
    the 320 responses run by run (each a noisy value of the model above, one decimal)."""
    rng = random.Random(304)
    out = ["# The 16-run factorial with five factors, E on the ABCD column, one response type of",
           "# twenty replicates (304 error degrees of freedom), and the 320 responses typed run by",
           "# run. Written by tests/vantor/regression_reference.py --keys.",
           "<wait 3000>x", "<wait 100>2<Enter>", "<wait 100>4<Enter>", "5<Enter>15<Enter>n<Enter>",
           "1<Enter>20<Enter>", "<Enter>" * 10]
    rows = l16_half_fraction()
    for k, x in enumerate(rows):
        mean = sum(c * v for c, v in zip(TWENTY_COEFFICIENTS, x))
        values = [f"{mean + rng.gauss(0, 2):.1f}" for _ in range(20)]
        line = "<Right>".join(values)
        out.append(line + ("<Down>" + "<Left>" * 19 if k < len(rows) - 1 else "<Enter>"))
    return "\n".join(out) + "\n"


def twenty_observations():
    """The responses typed by l16_twenty_replicates.keys, run by run."""
    with open(TWENTY_KEYS) as f:
        lines = [line for line in f if "<Right>" in line]
    return [re.findall(r"-?[0-9.]+(?=<)", line) for line in lines]


if __name__ == "__main__":
    if sys.argv[1:] == ["--keys"]:
        with open(TWENTY_KEYS, "w") as f:
            f.write(twenty_keys())
        sys.exit(0)
    l8_obs = [[12, 14], [15, 13], [22, 21], [19, 18.5], [10, 11], [17, 16], [25, 24], [9, 8.25]]
    fit("L8, two replicates", l8_taguchi(), l8_obs)
    # tests/scripts/vantor/l16_responses.keys: five factors on 16 runs, two replicates.
    l16_obs = [["20.6", "23.5"], ["24.9", "28.6"], ["23.5", "28.1"], ["5.7", "16.6"], ["28.6", "21.2"],
               ["27.5", "7.8"], ["16.7", "11.2"], ["18.6", "19.3"], ["5.3", "10.4"], ["12", "27.9"],
               ["24.1", "9"], ["24.9", "8.5"], ["20.4", "8.2"], ["5", "26.8"], ["10.2", "10.4"],
               ["29.6", "26.8"]]
    fit("L16, E = ABCD, two replicates", l16_half_fraction(), l16_obs)
    # Central composite, alpha 1.5, two centre points, two replicates; run 5 has one only.
    ccd_obs = [[5.2, 5.6], [7.9, 8.3], [6.1, 6.5], [10.4, 9.8], [8.8], [9.1, 8.7],
               [4.9, 5.5], [9.3, 9.9], [5.8, 6.0], [9.6, 10.4]]
    fit("CCD alpha 1.5, run 5 with one response", ccd_two_factors(Fr(3, 2), 2), ccd_obs)
    # Alpha 0: the axial runs sit at the centre and the two squares are the same column; the
    # fit is the one without the second square (BB), over the other terms.
    zero = [[x[0], x[1], x[2], x[3], x[5]] for x in ccd_two_factors(0, 2)]
    fit("CCD alpha 0 without BB", zero, ccd_obs)
    # tests/scripts/vantor/l16_twenty_replicates.keys: 304 error degrees of freedom.
    terms = fit("L16, E = ABCD, twenty replicates", l16_half_fraction(), twenty_observations())
    for line in screen_lines(L16_LABELS, terms):
        print(f'"{line}",')
