#!/usr/bin/env python3
"""Draws the program's pictures and writes them into ui/bilder/.

    python3 tools/bilder.py

borkan.xpm      the program icon, 32 x 32 pixels, at most 16 colours: the letter A
                shifted to K above a golden key, on green.
borkan-N.png    the same icon at N = 16, 24, 32, 48, 64, 128 and 256 pixels for the
                desktop and HiDPI screens: 32 is the picture above; 16 and 24 are drawn
                pixel by pixel; from 48 on, the same shapes are drawn smoothly.
autor.xpm       the author's portrait, 150 x 156 pixels: Hurlo Borkan as a caricature.

The files are committed; run this again only after changing a drawing.
"""

import math
import os
import struct
import zlib

# Printable XPM pixel characters, none of which needs escaping in a C string.
ZEICHEN = " .+@#$%&*=-;>,')!~{]^/(_:<[}|1234567890abcdefghijklmnopqrstuvwxyz"


class Leinwand:
    def __init__(self, breite, hoehe, farbe):
        self.breite = breite
        self.hoehe = hoehe
        self.px = [[farbe] * breite for _ in range(hoehe)]

    def punkt(self, x, y, farbe):
        if 0 <= x < self.breite and 0 <= y < self.hoehe:
            self.px[y][x] = farbe

    def rechteck(self, x0, y0, x1, y1, farbe):
        """Fills x0..x1, y0..y1 inclusive."""
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                self.punkt(x, y, farbe)

    def ellipse(self, cx, cy, rx, ry, farbe, nur=None):
        """Fills an ellipse; `nur` limits it to pixels for which nur(x, y) holds."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                dx = (x + 0.5 - cx) / rx
                dy = (y + 0.5 - cy) / ry
                if dx * dx + dy * dy <= 1.0 and (nur is None or nur(x, y)):
                    self.punkt(x, y, farbe)

    def ring(self, cx, cy, rx, ry, dicke, farbe, von=0.0, bis=360.0):
        """An elliptic ring of the given thickness between two angles (degrees,
        0 = right, counting clockwise on screen)."""
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                px, py = x + 0.5 - cx, y + 0.5 - cy
                aussen = (px / rx) ** 2 + (py / ry) ** 2
                innen = (px / max(rx - dicke, 0.1)) ** 2 + (py / max(ry - dicke, 0.1)) ** 2
                if aussen > 1.0 or innen < 1.0:
                    continue
                winkel = math.degrees(math.atan2(py, px)) % 360.0
                if von <= winkel <= bis:
                    self.punkt(x, y, farbe)

    def vieleck(self, ecken, farbe):
        """Fills a polygon by the even-odd rule, sampling pixel centres."""
        ys = [p[1] for p in ecken]
        for y in range(int(min(ys)), int(max(ys)) + 1):
            mitte = y + 0.5
            schnitte = []
            for (xa, ya), (xb, yb) in zip(ecken, ecken[1:] + ecken[:1]):
                if (ya <= mitte < yb) or (yb <= mitte < ya):
                    schnitte.append(xa + (mitte - ya) * (xb - xa) / (yb - ya))
            schnitte.sort()
            for a, b in zip(schnitte[0::2], schnitte[1::2]):
                for x in range(int(math.ceil(a - 0.5)), int(math.floor(b - 0.5)) + 1):
                    self.punkt(x, y, farbe)

    def linie(self, x0, y0, x1, y1, dicke, farbe):
        """A thick line with round ends."""
        r = dicke / 2.0
        for y in range(int(min(y0, y1) - r) - 1, int(max(y0, y1) + r) + 2):
            for x in range(int(min(x0, x1) - r) - 1, int(max(x0, x1) + r) + 2):
                px, py = x + 0.5, y + 0.5
                dx, dy = x1 - x0, y1 - y0
                laenge2 = dx * dx + dy * dy
                t = 0.0 if laenge2 == 0 else max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / laenge2))
                qx, qy = x0 + t * dx, y0 + t * dy
                if (px - qx) ** 2 + (py - qy) ** 2 <= r * r:
                    self.punkt(x, y, farbe)

    def muster(self, x0, y0, zeilen, farben):
        """Copies a small pixel pattern; '.' leaves the canvas as it is."""
        for dy, zeile in enumerate(zeilen):
            for dx, c in enumerate(zeile):
                if c != ".":
                    self.punkt(x0 + dx, y0 + dy, farben[c])

    def xpm(self, name):
        farben = []
        for zeile in self.px:
            for f in zeile:
                if f not in farben:
                    farben.append(f)
        if len(farben) > len(ZEICHEN):
            raise ValueError(f"{name}: {len(farben)} Farben sind zu viele")
        code = {f: ZEICHEN[i] for i, f in enumerate(farben)}
        zeilen = [f'"{self.breite} {self.hoehe} {len(farben)} 1",']
        zeilen += [f'"{code[f]} c {f}",' for f in farben]
        zeilen += ['"' + "".join(code[f] for f in z) + '",' for z in self.px]
        zeilen[-1] = zeilen[-1].rstrip(",")
        return (f"/* XPM */\nstatic const char* const {name}[] = {{\n"
                + "\n".join(zeilen) + "\n};\n"), len(farben)

    def verkleinert(self, faktor):
        """Averages each faktor x faktor block into one pixel: smooth edges."""
        def rgb(f):
            return tuple(int(f[i:i + 2], 16) for i in (1, 3, 5))
        klein = Leinwand(self.breite // faktor, self.hoehe // faktor, "#000000")
        n = faktor * faktor
        for y in range(klein.hoehe):
            zeilen = self.px[y * faktor:(y + 1) * faktor]
            for x in range(klein.breite):
                summe = [0, 0, 0]
                for z in zeilen:
                    for f in z[x * faktor:(x + 1) * faktor]:
                        for i, v in enumerate(rgb(f)):
                            summe[i] += v
                klein.px[y][x] = "#%02X%02X%02X" % tuple((v + n // 2) // n for v in summe)
        return klein

    def png(self):
        def block(art, daten):
            return (struct.pack(">I", len(daten)) + art + daten
                    + struct.pack(">I", zlib.crc32(art + daten) & 0xFFFFFFFF))
        roh = b"".join(b"\0" + bytes.fromhex("".join(f[1:] for f in z)) for z in self.px)
        kopf = struct.pack(">IIBBBBB", self.breite, self.hoehe, 8, 2, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + block(b"IHDR", kopf)
                + block(b"IDAT", zlib.compress(roh, 9)) + block(b"IEND", b""))


# The icon's colours, the same at every size.
gruen = "#008000"
dunkelgruen = "#004000"
hellgruen = "#20A020"
weiss = "#FFFFFF"
gelb = "#FFFF00"
gold = "#E8B000"
goldhell = "#FFE060"
golddunkel = "#805800"


def rahmen(b):
    """A bevelled frame, so the icon stands out on a green desktop too."""
    n = b.breite - 1
    b.rechteck(0, 0, n, 0, hellgruen)
    b.rechteck(0, 0, 0, n, hellgruen)
    b.rechteck(0, n, n, n, dunkelgruen)
    b.rechteck(n, 0, n, n, dunkelgruen)


def mit_schatten(b, muster, x, y, farbe):
    """A small pattern with a drop shadow one pixel down and right, for legibility."""
    b.muster(x, y, muster, {"#": farbe})
    for dy, zeile in enumerate(muster):
        for dx, c in enumerate(zeile):
            if c == "#" and b.px[y + dy + 1][x + dx + 1] == gruen:
                b.punkt(x + dx + 1, y + dy + 1, dunkelgruen)


def symbol():
    b = Leinwand(32, 32, gruen)
    rahmen(b)

    # "A -> K": a letter shifted ten places, the cipher in one glance.
    a = ["..#..",
         ".#.#.",
         "#...#",
         "#...#",
         "#####",
         "#...#",
         "#...#"]
    pfeil = ["....#..",
             ".....#.",
             "#######",
             ".....#.",
             "....#.."]
    k = ["#...#",
         "#..#.",
         "#.#..",
         "##...",
         "#.#..",
         "#..#.",
         "#...#"]
    mit_schatten(b, a, 4, 3, weiss)
    b.muster(12, 4, pfeil, {"#": goldhell})
    mit_schatten(b, k, 22, 3, gelb)

    # The key: a bow with a hole, a shaft and two bits.
    b.ellipse(8.5, 21.5, 6, 6, golddunkel)
    b.ellipse(8.5, 21.5, 5, 5, gold)
    b.ellipse(7.5, 20.5, 2.5, 2.5, goldhell, nur=lambda x, y: x + y < 28)
    b.ellipse(8.5, 21.5, 2, 2, gruen)
    b.rechteck(14, 19, 29, 23, golddunkel)
    b.rechteck(14, 20, 28, 22, gold)
    b.rechteck(14, 20, 28, 20, goldhell)
    b.rechteck(21, 23, 24, 27, golddunkel)
    b.rechteck(22, 23, 23, 26, gold)
    b.rechteck(26, 23, 29, 26, golddunkel)
    b.rechteck(27, 23, 28, 25, gold)
    return b


def symbol16():
    """At 16 pixels: the same picture with 3 x 5 letters and a smaller key."""
    b = Leinwand(16, 16, gruen)
    mit_schatten(b, [".#.", "#.#", "###", "#.#", "#.#"], 1, 2, weiss)
    b.muster(5, 2, ["..#..", "...#.", "#####", "...#.", "..#.."], {"#": goldhell})
    mit_schatten(b, ["#.#", "#.#", "##.", "#.#", "#.#"], 11, 2, gelb)
    b.muster(2, 9, [".ddd.", "dhggd", "dgogd", "dgggd", ".ddd."],
             {"d": golddunkel, "g": gold, "h": goldhell, "o": gruen})
    b.rechteck(7, 10, 14, 12, golddunkel)
    b.rechteck(7, 11, 13, 11, gold)
    b.rechteck(10, 13, 11, 13, golddunkel)
    b.rechteck(13, 13, 14, 13, golddunkel)
    rahmen(b)
    return b


def symbol24():
    """At 24 pixels: the 32-pixel letters and a key drawn to fit."""
    b = Leinwand(24, 24, gruen)
    a = ["..#..", ".#.#.", "#...#", "#...#", "#####", "#...#", "#...#"]
    k = ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"]
    mit_schatten(b, a, 2, 2, weiss)
    b.muster(9, 3, ["...#.", "....#", "#####", "....#", "...#."], {"#": goldhell})
    mit_schatten(b, k, 16, 2, gelb)
    b.ellipse(6.5, 16.5, 4.6, 4.6, golddunkel)
    b.ellipse(6.5, 16.5, 3.7, 3.7, gold)
    b.ellipse(5.5, 15.5, 1.9, 1.9, goldhell, nur=lambda x, y: x + y < 21)
    b.ellipse(6.5, 16.5, 1.5, 1.5, gruen)
    b.rechteck(10, 14, 22, 18, golddunkel)
    b.rechteck(10, 15, 21, 17, gold)
    b.rechteck(10, 15, 21, 15, goldhell)
    b.rechteck(15, 18, 18, 21, golddunkel)
    b.rechteck(16, 18, 17, 20, gold)
    b.rechteck(19, 18, 22, 20, golddunkel)
    b.rechteck(20, 18, 21, 19, gold)
    rahmen(b)
    return b


def symbol_glatt(groesse, fein=4):
    """From 48 pixels on: the 32-pixel picture's shapes in its own coordinates, drawn
    `fein` times larger and averaged down, so curves are smooth and letters are strokes;
    straight edges sit on whole pixels, so they stay sharp."""
    b = Leinwand(groesse * fein, groesse * fein, gruen)
    s = groesse * fein / 32.0

    def flaeche(x0, y0, x1, y1, farbe):
        x0, y0, x1, y1 = (max(1, round(v * groesse / 32)) * fein if v else 0
                          for v in (x0, y0, x1, y1))
        b.vieleck([(x0, y0), (x1, y0), (x1, y1), (x0, y1)], farbe)

    def kreis(cx, cy, r, farbe, nur=None):
        b.ellipse(cx * s, cy * s, r * s, r * s, farbe,
                  nur=None if nur is None else (lambda x, y: nur((x + 0.5) / s, (y + 0.5) / s)))

    def zug(punkte, farbe, dicke, versatz=0.0):
        for (xa, ya), (xb, yb) in zip(punkte, punkte[1:]):
            b.linie((xa + versatz) * s, (ya + versatz) * s, (xb + versatz) * s,
                    (yb + versatz) * s, dicke * s, farbe)

    bevel = 0.75
    flaeche(0, 0, 32, bevel, hellgruen)
    flaeche(0, 0, bevel, 32, hellgruen)
    flaeche(0, 32 - bevel, 32, 32, dunkelgruen)
    flaeche(32 - bevel, 0, 32, 32, dunkelgruen)

    a = [[(4.5, 9.5), (4.5, 5.5), (6.5, 3.5), (8.5, 5.5), (8.5, 9.5)], [(4.5, 7.5), (8.5, 7.5)]]
    k = [[(22.5, 3.5), (22.5, 9.5)], [(26.5, 3.5), (23.3, 6.5), (26.5, 9.5)]]
    for zuege, farbe in ((a, weiss), (k, gelb)):
        for z in zuege:
            zug(z, dunkelgruen, 1.1, versatz=0.6)
        for z in zuege:
            zug(z, farbe, 1.1)
    zug([(12.5, 6.5), (18.3, 6.5)], goldhell, 0.9)
    zug([(16.5, 4.5), (18.5, 6.5), (16.5, 8.5)], goldhell, 0.9)

    kreis(8.5, 21.5, 6, golddunkel)
    kreis(8.5, 21.5, 5, gold)
    kreis(7.5, 20.5, 2.5, goldhell, nur=lambda x, y: x + y < 28.5)
    kreis(8.5, 21.5, 2, gruen)
    flaeche(14, 19, 30, 24, golddunkel)
    flaeche(14, 20, 29, 23, gold)
    flaeche(14, 20, 29, 21, goldhell)
    flaeche(21, 23, 25, 28, golddunkel)
    flaeche(22, 23, 24, 27, gold)
    flaeche(26, 23, 30, 27, golddunkel)
    flaeche(27, 23, 29, 26, gold)
    return b.verkleinert(fein)


def symbole():
    """The icon at each size of the desktop's icon theme."""
    bilder = {16: symbol16(), 24: symbol24(), 32: symbol()}
    for n in (48, 64, 128, 256):
        bilder[n] = symbol_glatt(n)
    return bilder


def autor():
    himmel = "#9CC8F0"
    himmelhell = "#BCDCF8"
    haut = "#F2C29A"
    hautschatten = "#D89C74"
    wange = "#F09A8C"
    umriss = "#4A2A14"
    haar = "#8A4E1E"
    haarhell = "#B06A30"
    weiss = "#FFFFFF"
    schwarz = "#000000"
    iris = "#2E6EB0"
    mund = "#A0302C"
    zunge = "#E06A6A"
    jacke = "#2F6B2F"
    jackedunkel = "#1E4A1E"
    hemd = "#F4F4EC"
    fliege = "#D02020"
    gold = "#E8B000"
    golddunkel = "#805800"

    b = Leinwand(150, 156, himmel)
    # A lighter halo behind the head.
    b.ellipse(75, 66, 70, 64, himmelhell)

    # Body: jacket with lapels, shirt and bow tie.
    b.vieleck([(6, 156), (14, 124), (40, 110), (110, 110), (136, 124), (144, 156)], umriss)
    b.vieleck([(9, 156), (16, 126), (41, 113), (109, 113), (134, 126), (141, 156)], jacke)
    b.vieleck([(56, 112), (94, 112), (75, 150)], hemd)
    b.vieleck([(54, 112), (75, 150), (62, 156), (44, 118)], jackedunkel)
    b.vieleck([(96, 112), (75, 150), (88, 156), (106, 118)], jackedunkel)
    # Neck.
    b.rechteck(63, 100, 87, 116, hautschatten)
    b.ellipse(75, 116, 12, 5, hautschatten)
    # Bow tie.
    b.vieleck([(75, 121), (60, 113), (60, 131)], umriss)
    b.vieleck([(75, 121), (90, 113), (90, 131)], umriss)
    b.vieleck([(74, 121), (61, 115), (61, 129)], fliege)
    b.vieleck([(76, 121), (89, 115), (89, 129)], fliege)
    b.ellipse(75, 121.5, 4, 4, umriss)
    b.ellipse(75, 121.5, 3, 3, fliege)
    # A key sticking out of the breast pocket.
    b.rechteck(110, 124, 114, 135, golddunkel)
    b.rechteck(111, 124, 113, 135, gold)
    b.ellipse(112, 121, 5.5, 5.5, golddunkel)
    b.ellipse(112, 121, 4.5, 4.5, gold)
    b.ellipse(112, 121, 1.8, 1.8, jacke)
    b.rechteck(100, 134, 124, 136, jackedunkel)

    # Ears.
    for x in (30, 120):
        b.ellipse(x, 66, 9, 13, umriss)
        b.ellipse(x, 66, 7.5, 11.5, haut)
        b.ellipse(x, 67, 3.5, 6, hautschatten)

    # The head, a little too big, as caricatures have it.
    b.ellipse(75, 62, 43, 50, umriss)
    b.ellipse(75, 62, 41, 48, haut)

    # Wild hair: curls around the crown and tufts at the temples.
    locken = [(40, 30, 13), (52, 18, 14), (68, 12, 15), (85, 12, 15), (100, 19, 14),
              (111, 31, 12), (34, 44, 9), (116, 45, 9), (60, 22, 10), (90, 23, 10)]
    for x, y, r in locken:
        b.ellipse(x, y, r + 1.5, r + 1.5, umriss)
    for x, y, r in locken:
        b.ellipse(x, y, r, r, haar)
    for x, y, r in locken:
        b.ellipse(x - r / 3, y - r / 3, r / 3, r / 3, haarhell)
    # The forehead under the curls.
    b.ellipse(75, 46, 30, 14, haut, nur=lambda x, y: y > 36)

    # Bushy eyebrows.
    b.linie(46, 44, 66, 41, 6, haar)
    b.linie(84, 41, 104, 44, 6, haar)

    # Eyes behind round glasses.
    for x in (57, 93):
        b.ellipse(x, 56, 9, 8, weiss)
        b.ellipse(x + 1, 57, 4.5, 4.5, iris)
        b.ellipse(x + 1, 57, 2.5, 2.5, schwarz)
        b.punkt(x, 55, weiss)
        b.punkt(x - 1, 55, weiss)
        b.ring(x, 56, 14, 13, 2.2, schwarz)
    b.linie(70, 54, 80, 54, 2.5, schwarz)
    b.linie(43, 53, 34, 55, 2, schwarz)
    b.linie(107, 53, 116, 55, 2, schwarz)

    # Rosy cheeks.
    b.ellipse(48, 80, 7, 5, wange)
    b.ellipse(102, 80, 7, 5, wange)

    # A big round nose.
    b.ellipse(75, 74, 10, 11, umriss)
    b.ellipse(75, 74, 8.5, 9.5, hautschatten)
    b.ellipse(72, 71, 3, 3, haut)

    # A broad grin under a curled moustache.
    b.ellipse(75, 92, 18, 10, umriss, nur=lambda x, y: y >= 90)
    b.ellipse(75, 92, 16, 8.5, mund, nur=lambda x, y: y >= 91)
    b.ellipse(75, 98, 8, 3, zunge)
    b.rechteck(62, 91, 88, 93, weiss)
    for x, spiegel in ((63, -1), (87, 1)):
        b.ellipse(x, 87, 12, 5, umriss)
        b.ellipse(x, 87, 10.5, 3.8, haar)
        b.linie(x + spiegel * 10, 86, x + spiegel * 15, 82, 3, haar)
    b.ellipse(75, 106, 9, 3, hautschatten, nur=lambda x, y: y >= 106)
    return b


def main():
    ziel = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "ui", "bilder")
    for datei, name, bild, hoechstens in (("borkan.xpm", "borkan_xpm", symbol(), 16),
                                         ("autor.xpm", "autor_xpm", autor(), None)):
        text, farben = bild.xpm(name)
        if hoechstens is not None and farben > hoechstens:
            raise ValueError(f"{datei}: {farben} Farben, erlaubt sind {hoechstens}")
        with open(os.path.join(ziel, datei), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        print(f"{datei}: {bild.breite} x {bild.hoehe}, {farben} Farben")
    for n, bild in symbole().items():
        with open(os.path.join(ziel, f"borkan-{n}.png"), "wb") as f:
            f.write(bild.png())
        print(f"borkan-{n}.png: {n} x {n}")


if __name__ == "__main__":
    main()
