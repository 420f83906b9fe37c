#!/usr/bin/env python3
"""Reference numbers for the custom worksheet's tests, worked out apart from vantor.

The road of tests/scripts/vantor/custom_l8.keys: the L-8 template (Taguchi's L8 in level
numbers 1 and 2) in columns 1 to 7, two responses per run typed into columns 8 and 9; then
Y1 of run 1 becomes 16 and Y1 of run 5 is deleted. Printed: the row statistics of columns
8..9 (sum, mean, deviation, variance, the three signal-to-noise ratios) before and after
the change; the straight line of column 8 on column 1; and the multiple regression of
column 8 on columns 1 to 3 over the seven rows that hold all four, by NumPy's least squares
(coefficients, t, tolerances from regressing each column on the others, R squared, F) with
SciPy's two-tailed p values, and its table lines as the screen shows them.

    /usr/bin/python3 custom_reference.py

Needs Debian's python3-numpy and python3-scipy.
"""
import math

import numpy as np
from scipy import stats

from regression_reference import fit_real

Y1 = [12, 15, 22, 19, 10, 17, 25, 9]
Y2 = [14, 13, 21, 18.5, 11, 16, 24, 8.25]


def l8_levels():
    """Taguchi's L8 in level numbers: coded -1 is level 1, +1 level 2."""
    rows = []
    for r in range(8):
        a, b, c = [1 if (r >> s) & 1 else -1 for s in (2, 1, 0)]
        coded = [a, b, -a * b, c, -a * c, -b * c, a * b * c]
        rows.append([1 if v < 0 else 2 for v in coded])
    return rows


def row_stats(values):
    v = np.array(values, dtype=float)
    out = {"sum": v.sum(), "mean": v.mean()}
    if len(v) > 1:
        out["dev"] = v.std(ddof=1)
        out["var"] = v.var(ddof=1)
        out["sn nominal"] = 10 * math.log10(v.mean() ** 2 / v.var(ddof=1))
    out["sn smaller"] = -10 * math.log10((v * v).mean())
    out["sn larger"] = -10 * math.log10((1 / (v * v)).mean())
    return out


def print_rows(title, y1):
    print(f"== {title}")
    for r in range(8):
        values = [v for v in (y1[r], Y2[r]) if v is not None]
        print(f"row {r + 1}: " + "  ".join(f"{k} {v:.10g}" for k, v in row_stats(values).items()))


def regress(name, x, y):
    """Least squares with a constant; the statistics of the coefficient table."""
    x = np.column_stack([np.ones(len(y)), np.array(x, dtype=float)])
    y = np.array(y, dtype=float)
    n, p = x.shape
    beta = np.linalg.lstsq(x, y, rcond=None)[0]
    resid = y - x @ beta
    sse = resid @ resid
    sst = ((y - y.mean()) ** 2).sum()
    df_model, df_error = p - 1, n - p
    mse = sse / df_error
    c = np.diag(np.linalg.inv(x.T @ x))
    t = beta / np.sqrt(mse * c)
    pv = 2 * stats.t.sf(np.abs(t), df_error)
    tol = [None]
    for j in range(1, p):
        others = np.delete(x, j, axis=1)
        fitted = others @ np.linalg.lstsq(others, x[:, j], rcond=None)[0]
        tol.append(((x[:, j] - fitted) ** 2).sum() / ((x[:, j] - x[:, j].mean()) ** 2).sum())
    rsq = 1 - sse / sst
    f = ((sst - sse) / df_model) / mse
    print(f"== {name}: n {n}, df {df_model} and {df_error}")
    print(f"Rsq {rsq:.12g}  F {f:.12g}")
    print(f"summary '  Rsq = {fit_real(rsq, 8)}   F = {fit_real(f, 8)}'")
    for j in range(p):
        tj = "-" if tol[j] is None else f"{tol[j]:.12g}"
        print(f"term {j + 1}: coef {beta[j]:.12g}  t {t[j]:.12g}  tol {tj}  p {pv[j]:.12g}")
        middle = " " * 9 if tol[j] is None else " " + fit_real(tol[j]) + " "
        print(f"  line '{fit_real(beta[j])} {fit_real(t[j])}{middle}{fit_real(pv[j])}'")


if __name__ == "__main__":
    levels = l8_levels()
    print("L-8 template:", levels)
    print_rows("columns 8..9 as typed", Y1)
    changed = [16] + Y1[1:4] + [None] + Y1[5:]
    print_rows("after the change (run 1 Y1 16, run 5 Y1 deleted)", changed)
    used = [r for r in range(8) if changed[r] is not None]
    y = [changed[r] for r in used]
    regress("column 8 on column 1", [[levels[r][0]] for r in used], y)
    regress("column 8 on columns 1..3", [levels[r][:3] for r in used], y)
