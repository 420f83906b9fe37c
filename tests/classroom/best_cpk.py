"""The Cpk of a quadratic process at given settings and the best one within the coded box,
computed apart from the class tool: numpy for the model, scipy's bounded Powell search from
every point of a 3-level grid for the best. Reads a JSON model on stdin, prints one number a
line: the Cpk at each point asked for, then the best."""
import itertools
import json
import sys

import numpy as np
from scipy.optimize import minimize

m = json.load(sys.stdin)
k = m["k"]
b0 = m["b0"]
lin = np.array(m["linear"], dtype=float)
quad = np.array(m["quadratic"], dtype=float)  # upper triangle with the diagonal: x_i x_j, i <= j
sigma = m["sigma"]
lsl = m["optimum"] - m["spec_sds"] * sigma
usl = m["optimum"] + m["spec_sds"] * sigma
qualitative = set(m["qualitative"])


def mean(x):
    return b0 + lin @ x + x @ np.triu(quad) @ x


def sd(x):
    d = m["dispersion_factor"]
    if d < 0:
        return sigma
    mult = m["dispersion_multiplier"]
    grow = mult * (x[d] + 1) / 2 if m["dispersion_high"] else mult * (1 - x[d]) / 2
    return sigma * max(1.0, grow)


def cpk(x):
    mu, s = mean(x), sd(x)
    upper, lower = (usl - mu) / (3 * s), (mu - lsl) / (3 * s)
    return {"max": lower, "min": upper, "target": min(upper, lower)}[m["objective"]]


for point in m["points"]:
    print(repr(cpk(np.array(point, dtype=float))))

best = -np.inf
free = [j for j in range(k) if j not in qualitative]
fixed = sorted(qualitative)
for levels in itertools.product([-1.0, 1.0], repeat=len(fixed)):
    def at(y):
        x = np.zeros(k)
        x[free] = y
        x[fixed] = levels
        return x

    for start in itertools.product(np.linspace(-1, 1, 3), repeat=len(free)):
        if not free:
            best = max(best, cpk(at(np.array([]))))
            break
        found = minimize(lambda y: -cpk(at(y)), np.array(start), method="Powell",
                         bounds=[(-1, 1)] * len(free), options={"xtol": 1e-10, "ftol": 1e-13})
        best = max(best, cpk(at(np.clip(found.x, -1, 1))))
print(repr(best))
