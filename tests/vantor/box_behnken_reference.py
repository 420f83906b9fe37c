#!/usr/bin/env python3
"""Reference numbers for the Box-Behnken tests, computed apart from vantor.

The design is laid out here from its definition (every pair of factors at its four corners,
the others at 0, pairs in the order AB, AC, BC, then the centre points), the responses are
read from tests/scripts/vantor/box_behnken_responses.keys, and the full quadratic model is
fitted exactly in rational arithmetic by regression_reference.fit_numbers. Printed: the
regression table, the predictor's order of terms and two predictions, and the rows of the
factor interaction plot over A and B (C at its centre). The p values come from SciPy's
Student t distribution, as in regression_reference.py:

    /usr/bin/python3 box_behnken_reference.py

Needs Debian's python3-scipy.
"""
from fractions import Fraction as Fr
import itertools
import os
import re

from regression_reference import fit_numbers, fit_real

KEYS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts", "vantor",
                    "box_behnken_responses.keys")
NAMES = ["Cnst", "A", "B", "C", "AA", "BB", "CC", "AB", "AC", "BC"]


def box_behnken_runs(factors, centre):
    runs = []
    for i, j in itertools.combinations(range(factors), 2):
        for a, b in [(-1, -1), (-1, 1), (1, -1), (1, 1)]:
            x = [0] * factors
            x[i], x[j] = a, b
            runs.append(x)
    return runs + [[0] * factors] * centre


def quadratic_row(x):
    a, b, c = x
    return [1, a, b, c, a * a, b * b, c * c, a * b, a * c, b * c]


def responses():
    line = re.compile(r"^([-0-9.]+)<Right>([-0-9.]+)<Left><Down>$")
    return [[m.group(1), m.group(2)] for m in map(line.match, open(KEYS).read().splitlines()) if m]


def predict(beta, a, b, c):
    return sum(k * v for k, v in zip(beta, quadratic_row([a, b, c])))


if __name__ == "__main__":
    runs = box_behnken_runs(3, 3)
    obs = responses()
    assert len(obs) == len(runs) == 15
    r = fit_numbers([quadratic_row(x) for x in runs], obs)
    print(f"== n {r['n']}, df {r['df_model']} and {r['df_error']}")
    print(f"Rsq {float(r['rsq']):.12g}  F {float(r['f']):.12g}")
    for j, name in enumerate(NAMES):
        tol = "-" if r["tol"][j] is None else f"{float(r['tol'][j]):.12g}"
        print(f"{name:4}: coef {float(r['coef'][j]):.12g}  t {r['t'][j]:.12g}  tol {tol}  p {r['p'][j]:.12g}")
    print("fitted", ", ".join(f"{float(v):.10g}" for v in r["fitted"]))
    # The predictor lists the terms after the constant by p value, equal ones in term order.
    order = sorted(range(1, len(NAMES)), key=lambda j: r["p"][j])
    print("predictor order", " ".join(NAMES[j] for j in order))
    beta = r["coef"]
    print("F2 at the centre", repr(fit_real(float(beta[0]), 10)))
    print("F2 at A 0.5, C 1", repr(fit_real(float(predict(beta, Fr(1, 2), 0, 1)), 10)))
    # F4 over A (factor 1) and B (factor 2), C at 0: the range over the 25 x 25 grid, then
    # curve k (B = -1 + (k - 1) / 2) at pixel column i + 59 in row 175 - share * 155.
    grid = [Fr(-12 + i, 12) for i in range(25)]
    values = [predict(beta, a, b, 0) for a in grid for b in grid]
    ymin, ymax = min(values), max(values)
    print(f"ymin {float(ymin):.12g}  ymax {float(ymax):.12g}")
    for k in range(1, 6):
        b = Fr(-1) + Fr(k - 1, 2)
        rows = []
        for i in (1, 92, 183, 274, 365):
            a = Fr(-1) + Fr(i - 1, 182)
            y = predict(beta, a, b, 0)
            rows.append(f"{{{i + 59}, {round(float(175 - (y - ymin) / (ymax - ymin) * 155))}}}")
        print(f"curve {k}:", ", ".join(rows))
