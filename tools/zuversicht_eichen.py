#!/usr/bin/env python3
"""Fits the confidence of `borkan-cli analysieren` (analyse/Zuversicht.h): a logistic model
of whether the analysis decrypted a text right, from what it measured, one per Lesart.

Input: the lines of `analyse_bench --eichen` (cases on bench/texte/eichung, German the
benchmark does not report on, and as many texts that are no German), on standard input.
Output: the weights for analyse/Abstimmung.h, and how well they are calibrated: in-sample
and two-fold cross-validated, of the cases given p %, the share right, in bands of 10.

Usage: analyse_bench --eichen --faelle=6 --kerne=14 | python3 tools/zuversicht_eichen.py
"""
import csv
import math
import sys

NAMEN = ["Grossbuchstaben", "Gemischt", "Erweitert"]
# A little ridge on the weights: the cases are nearly separable, and unbounded weights would
# claim certainty far beyond what a few thousand cases show.
DAEMPFUNG = 0.1
VORSPRUNG_JE_ZEICHEN_HOECHSTENS = 3.0  # as ZuversichtVorsprungJeZeichenHoechstens


def merkmale(zeile):
    # As analyse/Zuversicht.cpp computes them.
    v = max(0.0, float(zeile["vorsprung"]))
    je = min(max(0.0, float(zeile["vorsprungJeZeichen"])), VORSPRUNG_JE_ZEICHEN_HOECHSTENS)
    return [1.0, float(zeile["guete"]), float(zeile["abweichung"]), math.log1p(v),
            float(zeile["zeichenJeStelle"]), je]


def loesen(a, b):
    # Gaussian elimination with pivoting, for the small Newton steps.
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for k in range(n):
        p = max(range(k, n), key=lambda i: abs(m[i][k]))
        m[k], m[p] = m[p], m[k]
        for i in range(k + 1, n):
            f = m[i][k] / m[k][k]
            for j in range(k, n + 1):
                m[i][j] -= f * m[k][j]
    x = [0.0] * n
    for i in reversed(range(n)):
        x[i] = (m[i][n] - sum(m[i][j] * x[j] for j in range(i + 1, n))) / m[i][i]
    return x


def sigmoid(z):
    return 1 / (1 + math.exp(-max(-50, min(50, z))))


def anpassen(x, y, daempfung=DAEMPFUNG):
    # Newton's method on the log-likelihood with a little ridge, so separable data stays finite.
    w = [0.0] * len(x[0])
    for _ in range(100):
        g = [-daempfung * wi for wi in w]
        h = [[-daempfung * (i == j) for j in range(len(w))] for i in range(len(w))]
        for xi, yi in zip(x, y):
            p = sigmoid(sum(a * b for a, b in zip(w, xi)))
            for i in range(len(w)):
                g[i] += (yi - p) * xi[i]
                for j in range(len(w)):
                    h[i][j] -= p * (1 - p) * xi[i] * xi[j]
        schritt = loesen(h, [-gi for gi in g])
        w = [wi + si for wi, si in zip(w, schritt)]
        if max(abs(s) for s in schritt) < 1e-9:
            break
    return w


def tafel(name, p, y):
    print(f"  {name}: band | cases | right")
    for b in range(10):
        fall = [yi for pi, yi in zip(p, y) if min(9, int(pi * 10)) == b]
        if fall:
            print(f"    {10 * b:3d}-{10 * b + 9:3d} % | {len(fall):5d} | {100 * sum(fall) / len(fall):5.1f} %")


def main():
    zeilen = list(csv.DictReader(line for line in sys.stdin if "," in line))
    gewichte = []
    for spalte in range(3):
        fall = [z for z in zeilen if int(z["spalte"]) == spalte]
        x = [merkmale(z) for z in fall]
        y = [int(z["richtig"]) for z in fall]
        w = anpassen(x, y)
        gewichte.append(w)
        print(f"{NAMEN[spalte]}: {len(fall)} cases, {sum(y)} right")
        tafel("in-sample", [sigmoid(sum(a * b for a, b in zip(w, xi))) for xi in x], y)
        # Two folds: each half predicted by the weights of the other. The bench writes the
        # kinds of text that are no German in turns of four, so the halves take pairs of four.
        p = [0.0] * len(x)
        for teil in range(2):
            lernen = [i for i in range(len(x)) if i // 4 % 2 != teil]
            wt = anpassen([x[i] for i in lernen], [y[i] for i in lernen])
            for i in range(len(x)):
                if i // 4 % 2 == teil:
                    p[i] = sigmoid(sum(a * b for a, b in zip(wt, x[i])))
        tafel("cross-validated", p, y)
    print("inline constexpr double ZuversichtsGewichte[3][6] = {")
    for w in gewichte:
        print("    {" + ", ".join(f"{wi:.4f}" for wi in w) + "},")
    print("};")


main()
