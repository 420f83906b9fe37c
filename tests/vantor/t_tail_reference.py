#!/usr/bin/env python3
"""Two-tailed p values of Student's t distribution, worked out apart from vantor's code.

Prints the table that tests/scripts/vantor/t_tail_reference.txt holds: for pairs (t, degrees
of freedom) from one to tens of thousands of degrees of freedom, below and above 29, t from 0
to far in the tail (p values down to 1e-122), the two-tailed p value 2 P(T > |t|) from
SciPy's Student t distribution. When mpmath is there, every value is checked against the
regularised incomplete beta function I_{v/(v+t^2)}(v/2, 1/2) worked to 40 digits, and the
script stops if they differ by more than 1e-13 relative.

    /usr/bin/python3 t_tail_reference.py > ../scripts/vantor/t_tail_reference.txt

Needs Debian's python3-scipy (python3-mpmath for the check).
"""
import sys

from scipy import stats

try:
    import mpmath
except ImportError:
    mpmath = None

GRID_T = [0.0, 0.1, 0.5, 1.0, 1.6, 2.0, 2.306004, 3.0, 4.0, 6.0]
GRID_DF = [1, 2, 3, 8, 16, 29, 30, 40, 100, 152, 304, 1000]
# The far tail, large and huge t, many degrees of freedom (up to the most an int holds),
# negative t.
EXTRA = [(8.0, 300), (12.0, 300), (40.0, 300), (200.0, 3), (250.0, 3), (250.0, 1), (1e6, 1),
         (20.0, 1000), (3.0, 32767), (0.7, 32767), (2.0, 2147483647), (-1.6, 304), (-12.0, 8), (25.0, 5), (150.0, 29)]


def precise(t, df):
    mpmath.mp.dps = 40
    v = mpmath.mpf(df)
    x = v / (v + mpmath.mpf(t) ** 2)
    return mpmath.betainc(v / 2, mpmath.mpf(1) / 2, 0, x, regularized=True)


def main():
    pairs = [(t, df) for df in GRID_DF for t in GRID_T] + EXTRA
    print("# t, degrees of freedom, two-tailed p value (SciPy's Student t distribution);")
    print("# made by tests/vantor/t_tail_reference.py")
    for t, df in pairs:
        p = 2 * stats.t.sf(abs(t), df)
        if mpmath is not None:
            check = float(precise(t, df))
            if abs(p - check) > 1e-13 * check:
                sys.exit(f"SciPy and mpmath differ at t {t}, df {df}: {p!r} and {check!r}")
        print(f"{t!r} {df} {p!r}")


if __name__ == "__main__":
    main()
