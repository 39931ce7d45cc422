#!/usr/bin/env python3
"""Builds analyse/DeutschStatistik.inc, the German letter and n-gram counts that
`borkan-cli analysieren` scores its trial decryptions with.

Source: the German fortune files of Debian's package fortunes-de (GPL-2+), read from
/usr/share/games/fortunes/de (apt-get install fortunes-de). Only derived counts are
written, never the text:
  Standard  the capitals A-Z of the upper-cased text, umlauts as AE OE UE, ss for ß;
            single letters, and groups of four over the letters and a word boundary
            (symbol 26: any run of other characters, and a saying's start and end), for
            the cipher leaves spaces and signs where they stand.
  Erweitert the 104 characters of the extended alphabet; single characters and groups
            of three.
Under Erweitert every other character (line breaks too) is skipped, as the cipher skips
it. Groups seen only once are left out; the program gives unseen groups a floor value.
  Gemischt  the capitals A-Z of the text as written, each in its context: what stands
            before its word (a sentence end, another word, a letter) and up to five small
            letters after it (analyse/Sprachmodell.h: under "Standard normal" only the
            capitals of such a text shift, the small letters stay and tell what they were).
            Every context seen, with the capitals seen in it.

Usage: python3 tools/deutsch_statistik.py [FORTUNE_FOLDER] > analyse/DeutschStatistik.inc
"""
import collections
import os
import re
import sys

HIER = os.path.dirname(os.path.abspath(__file__))
ORDNER = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/games/fortunes/de"
AUSGELASSEN = {"asciiart"}  # pictures, not prose


def erweitert_alphabet():
    # The order is the one in core/Alphabete.h; read from there so the two cannot differ.
    quelle = open(os.path.join(HIER, "..", "core", "Alphabete.h"), encoding="utf-8").read()
    block = re.search(r"ErweitertAlphabet =(.*?\")\s*;", quelle, re.S).group(1)
    teile = re.findall(r'"((?:[^"\\]|\\.)*)"', block)
    roh = "".join(teile).encode("latin-1").decode("unicode_escape")
    alphabet = roh.encode("latin-1").decode("cp1252")
    assert len(alphabet) == 104 and len(set(alphabet)) == 104, len(alphabet)
    return alphabet


def texte():
    for name in sorted(os.listdir(ORDNER)):
        pfad = os.path.join(ORDNER, name)
        if name.endswith((".dat", ".u8")) or name in AUSGELASSEN or not os.path.isfile(pfad):
            continue
        text = open(pfad, "rb").read().decode("utf-8", errors="replace")
        # Fortunes are separated by lines of "%"; wrapped lines are joined by a space.
        for spruch in re.split(r"^%$", text, flags=re.M):
            yield " ".join(zeile.strip() for zeile in spruch.splitlines() if zeile.strip())


# The capitals' context, as analyse/Sprachmodell.cpp reads it from Windows-1252 bytes.
KLEIN = "abcdefghijklmnopqrstuvwxyzäöüß"  # symbols 0-29
GROSS = "ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ"
GROSS_FOLGT, ENDE = 30, 31  # the symbols that end a context
UEBERGANGEN = " \t\n\r\"'„“”‚‘’«»()[]-–—"  # looked past for what stands before the word
SATZENDE = ".!?:…"
VORNE_SATZANFANG, VORNE_WORTANFANG, VORNE_KLEIN, VORNE_GROSS = range(4)
KONTEXT_TIEFE = 5


def vorne(text, i):
    if i > 0 and text[i - 1] in KLEIN:
        return VORNE_KLEIN
    if i > 0 and text[i - 1] in GROSS:
        return VORNE_GROSS
    j = i - 1
    while j >= 0 and text[j] in UEBERGANGEN:
        j -= 1
    return VORNE_SATZANFANG if j < 0 or text[j] in SATZENDE else VORNE_WORTANFANG


def hinten(text, i):
    folge = []
    for j in range(i + 1, i + 1 + KONTEXT_TIEFE):
        c = text[j] if j < len(text) else " "
        if c in KLEIN:
            folge.append(KLEIN.index(c))
            continue
        folge.append(GROSS_FOLGT if c in GROSS else ENDE)
        break
    return folge


def kontext_schluessel(v, folge):
    # level (how many symbols) in bits 27-29, before in bits 25-26, the symbols from bit 20 down
    schluessel = len(folge) << 27 | v << 25
    for k, x in enumerate(folge):
        schluessel |= x << (20 - 5 * k)
    return schluessel


def kontexte_zaehlen(sprueche):
    zaehler = collections.defaultdict(lambda: [0] * 26)
    for text in sprueche:
        for i, c in enumerate(text):
            if "A" <= c <= "Z":
                v, folge = vorne(text, i), hinten(text, i)
                for tiefe in range(len(folge) + 1):
                    zaehler[kontext_schluessel(v, folge[:tiefe])][ord(c) - 65] += 1
    return zaehler


def kontexte_ausgeben(name, zaehler):
    # Per context, by increasing key: the distance to the previous key, how many capitals
    # follow, then pairs of (capital from 0, count).
    werte, vorher = [], 0
    for schluessel in sorted(zaehler):
        paare = [(x, n) for x, n in enumerate(zaehler[schluessel]) if n]
        werte += [schluessel - vorher, len(paare)]
        vorher = schluessel
        for x, n in paare:
            werte += [x, n]
    ausgeben(name, werte)


WORTGRENZE = 26


def standard_folge(text):
    # As analyse/Textsicht.cpp reads a text in capitals: letters, and one boundary for each
    # run of anything else.
    text = text.upper().replace("Ä", "AE").replace("Ö", "OE").replace("Ü", "UE")
    text = text.replace("ß", "SS").replace("ẞ", "SS")
    folge = [WORTGRENZE]
    for c in text:
        if "A" <= c <= "Z":
            folge.append(ord(c) - 65)
        elif folge[-1] != WORTGRENZE:
            folge.append(WORTGRENZE)
    if folge[-1] != WORTGRENZE:
        folge.append(WORTGRENZE)
    return folge


def zaehlen(folgen, l, n, symbole=None):
    # Single characters over the l of the alphabet; groups in base `symbole` (l, or l + 1
    # with the word boundary).
    symbole = symbole or l
    einzel = [0] * l
    gruppen = collections.Counter()
    for folge in folgen:
        for x in folge:
            if x < l:
                einzel[x] += 1
        for i in range(len(folge) - n + 1):
            index = 0
            for x in folge[i:i + n]:
                index = index * symbole + x
            gruppen[index] += 1
    return einzel, gruppen


def ausgeben(name, werte, pro_zeile=16):
    print(f"inline constexpr uint32_t {name}[] = {{")
    for i in range(0, len(werte), pro_zeile):
        print("    " + ",".join(str(w) for w in werte[i:i + pro_zeile]) + ",")
    print("};")


def gruppen_ausgeben(name, gruppen):
    # Pairs of (distance to the previous index, count), indices ascending.
    werte, vorher = [], 0
    for index in sorted(gruppen):
        if gruppen[index] < 2:
            continue
        werte += [index - vorher, gruppen[index]]
        vorher = index
    ausgeben(name, werte)


def main():
    alphabet = erweitert_alphabet()
    position = {c: i for i, c in enumerate(alphabet)}
    sprueche = list(texte())
    standard = [standard_folge(s) for s in sprueche]
    erweitert = [[position[c] for c in s if c in position] for s in sprueche]
    s1, s4 = zaehlen(standard, 26, 4, 27)
    e1, e3 = zaehlen(erweitert, 104, 3)
    kontexte = kontexte_zaehlen(sprueche)
    print("// Generated by tools/deutsch_statistik.py from Debian's fortunes-de (GPL-2+): counts")
    print("// derived from the text, not the text. Do not edit; run the script again instead.")
    print("// Groups: pairs of (distance to the previous group's index, count), groups seen once")
    print("// left out; the index of a group is its characters' positions (from 0) in base L,")
    print("// for Standard in base 27 with the word boundary as 26.")
    print("// Contexts: per context the distance to the previous context's key, how many")
    print("// capitals, then pairs of (capital from 0, count).")
    print(f"// Standard: {sum(s1)} letters; Erweitert: {sum(e1)} characters; "
          f"Gemischt: {sum(kontexte[kontext_schluessel(v, [])][x] for v in range(4) for x in range(26))} capitals.")
    ausgeben("StandardEinzel", s1)
    gruppen_ausgeben("StandardVierer", s4)
    ausgeben("ErweitertEinzel", e1)
    gruppen_ausgeben("ErweitertDreier", e3)
    kontexte_ausgeben("GemischtKontexte", kontexte)


main()
