#!/usr/bin/env python3
"""Two-tailed p values of Student's t distribution over a wide grid, worked out with mpmath.

Prints the table that tests/scripts/vantor/t_tail_grid_reference.txt holds: every number of
degrees of freedom from 1 to 40, then on to 1000 in growing steps, each with t from 0.01 to
1000 (a dozen values a decade apart and between), the two-tailed p value
I_{v/(v+t^2)}(v/2, 1/2), the regularised incomplete beta function worked to 50 digits and
printed to 17. Values below the smallest normal double (the far tail of many degrees of
freedom) are printed as they are; the test compares them with an absolute tolerance.

    /usr/bin/python3 t_tail_grid_reference.py > ../scripts/vantor/t_tail_grid_reference.txt

Needs Debian's python3-mpmath.
"""
import mpmath

GRID_T = [0.01, 0.1, 0.5, 1.0, 2.0, 3.0, 5.0, 10.0, 30.0, 100.0, 300.0, 1000.0]
GRID_DF = list(range(1, 41)) + list(range(45, 101, 5)) + list(range(120, 301, 20)) + list(range(350, 1001, 50)) + [
    999]


def two_tailed(t, df):
    mpmath.mp.dps = 50
    v = mpmath.mpf(df)
    x = v / (v + mpmath.mpf(t) ** 2)
    return mpmath.betainc(v / 2, mpmath.mpf(1) / 2, 0, x, regularized=True)


def main():
    print("# t, degrees of freedom, two-tailed p value (mpmath's incomplete beta to 50 digits);")
    print("# made by tests/vantor/t_tail_grid_reference.py")
    for df in sorted(set(GRID_DF)):
        for t in GRID_T:
            print(f"{t!r} {df} {mpmath.nstr(two_tailed(t, df), 17, min_fixed=1, max_fixed=0)}")


if __name__ == "__main__":
    main()
