#!/usr/bin/env python3
"""Reference numbers for the regression tests, computed apart from vantor's engine.

The least-squares fits are solved exactly in rational arithmetic (Fractions); R squared is
1 - SSE/SST about the mean of all observations; tolerances come from regressing each term
on the others. The p values follow the documented Simpson integration of the t density and
are checked against a fine integration. Standard library only: python3 regression_reference.py
"""
from fractions import Fraction as Fr
import math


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


def gamma_half(twice):
    """Gamma of twice / 2 with the documented constant for the square root of pi."""
    if twice % 2 == 0:
        return math.factorial(twice // 2 - 1)
    k = twice // 2
    return 1.7724539 * math.prod(range(3, 2 * k, 2)) / math.exp(k * math.log(2))


def t_tail_simpson(t, df):
    a = abs(t)
    v = min(df, 29)
    if a > 200:
        return 0.0
    n = round(5 * a) if a > 10 else 50
    k = gamma_half(v + 1) / (math.sqrt(v * 3.1415927) * gamma_half(v))
    e = (v + 1) / 2
    g = lambda x: k / math.exp(min(e * math.log(1 + x * x / v), 78))
    h = a / n
    s = g(0) + g(a) + sum((4 if i % 2 else 2) * g(i * h) for i in range(1, n))
    return abs(1 - (0.5 + s * a / (3 * n)))


def t_tail_fine(t, df):
    """The same tail from 200000 Simpson steps with the exact constants (a check)."""
    a = abs(t)
    k = math.gamma((df + 1) / 2) / (math.sqrt(df * math.pi) * math.gamma(df / 2))
    n = 200000
    h = a / n
    g = lambda x: k * (1 + x * x / df) ** (-(df + 1) / 2)
    s = g(0) + g(a) + sum((4 if i % 2 else 2) * g(i * h) for i in range(1, n))
    return 0.5 - s * h / 3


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
        "p": [2 * t_tail_simpson(tj, df_error) for tj in t],
        "fitted": fitted,
    }


def fit(name, rows, obs):
    r = fit_numbers(rows, obs)
    print(f"== {name}: n {r['n']}, df {r['df_model']} and {r['df_error']}")
    print(f"Rsq {float(r['rsq']):.12g}  F {float(r['f']):.12g}  MSE {float(r['mse']):.12g}")
    for j in range(len(r["coef"])):
        fine = 2 * t_tail_fine(r["t"][j], r["df_error"])
        tj = "     -" if r["tol"][j] is None else f"{float(r['tol'][j]):.12g}"
        print(f"term {j + 1}: coef {float(r['coef'][j]):.12g}  t {r['t'][j]:.12g}  tol {tj}  p {r['p'][j]:.12g}"
              f"  (fine {fine:.6g})")
    print("fitted", [f"{float(v):.10g}" for v in r["fitted"]])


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


if __name__ == "__main__":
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
    for t, df in [(2.306004, 8), (12, 8), (1.5, 40), (1.5, 29), (0.5, 3), (25, 5)]:
        print(f"t_tail({t}, {df}) = {t_tail_simpson(t, df):.12g}  (fine {t_tail_fine(t, min(df, 29)):.6g})")
