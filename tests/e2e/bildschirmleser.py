#!/usr/bin/python3
# Reads the running program through AT-SPI as a screen reader does: the main window after
# Start, the number row and key word areas at every boundary, the caret keys, the menus'
# radio items, the code number dialog, the analysis window and the information window. Prints each tree; with
# --pruefen also checks what a blind user needs to find in it.
#   bildschirmleser.py PID E2E_ERWARTUNG [--pruefen]
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
erwartung = sys.argv[2]
pruefen = "--pruefen" in sys.argv
fehler = []
# A call that hangs is a failure of its own, not the end of the run.
pyatspi.setTimeout(5000, 15000)
# Every wait below is for an event; the minute only ends a wait for one that never comes.
GRENZE = 60


def tasten(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys], check=True)


def tippen(text):
    subprocess.run(["xdotool", "type", "--delay", "20", text], check=True)


def zahlenfolge_zu(wort):
    return subprocess.run([erwartung, "zahlenfolge", "-"], input=wort, check=True,
                          capture_output=True, text=True).stdout.rstrip("\n")


def anwendung():
    ende = time.time() + GRENZE
    while time.time() < ende:
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                pass
        time.sleep(0.05)
    sys.exit("FEHLER: das Programm meldet sich nicht beim AT-SPI-Bus")


def zustaende(k):
    return sorted(pyatspi.stateToString(s) for s in k.getState().getStates())


def text(k):
    try:
        return k.queryText()
    except NotImplementedError:
        return None


def aktionen(k):
    try:
        a = k.queryAction()
    except NotImplementedError:
        return []
    return [a.getName(i) for i in range(a.nActions)]


def baum(k, tiefe=0, zeilen=None):
    if zeilen is None:
        zeilen = []
    t = text(k)
    teile = [k.getRoleName(), repr(k.name)]
    if k.description:
        teile.append("Beschreibung=" + repr(k.description))
    if t is not None:
        inhalt = t.getText(0, -1)
        kurz = inhalt if len(inhalt) <= 60 else inhalt[:57] + "..."
        teile.append("Text=" + repr(kurz))
        teile.append("Cursor=%d" % t.caretOffset)
    a = aktionen(k)
    if a:
        teile.append("Aktionen=" + ",".join(a))
    teile.append("[" + " ".join(z for z in zustaende(k) if z in (
        "focusable", "focused", "editable", "read-only", "selectable-text", "multi-line",
        "single-line", "showing", "visible", "checkable", "checked")) + "]")
    zeilen.append("  " * tiefe + " ".join(teile))
    for i in range(k.childCount):
        kind = k.getChildAtIndex(i)
        if kind is not None:
            baum(kind, tiefe + 1, zeilen)
    return zeilen


def alle(k, ergebnis=None):
    if ergebnis is None:
        ergebnis = []
    ergebnis.append(k)
    for i in range(k.childCount):
        kind = k.getChildAtIndex(i)
        if kind is not None:
            alle(kind, ergebnis)
    return ergebnis


def erwarte(bedingung, was):
    if not bedingung:
        fehler.append(was)
    return bedingung


def benannt(f, rolle, name):
    return [k for k in alle(f) if k.getRoleName() == rolle and k.name == name]


def zeigen(titel, f):
    print("### " + titel)
    print("\n".join(baum(f)))
    print()


# What the program announces, in order: a reader speaks from these.
ereignisse = []


def mitschreiben(e):
    try:
        daten = e.any_data if isinstance(e.any_data, str) else ""
        ereignisse.append((e.type, e.source.name, e.source.getRoleName(), e.detail1, daten))
    except Exception:
        pass


# Takes in the announcements until `bedingung` holds, for a minute (or `frist`) at most.
def abwarten(bedingung, was=None, frist=GRENZE):
    ende = time.time() + frist
    while time.time() < ende:
        while GLib.MainContext.default().iteration(False):
            pass
        if bedingung():
            return True
        time.sleep(0.02)
    if was:
        fehler.append("gewartet, aber nicht eingetreten: " + was)
    return False


def seit(marke, typ, name=None):
    return [e for e in ereignisse[marke:]
            if e[0].startswith(typ) and (name is None or e[1] == name)]


def fenster(titel):
    f = None

    def da():
        nonlocal f
        for i in range(app.childCount):
            k = app.getChildAtIndex(i)
            if k is not None and k.name == titel and "showing" in zustaende(k):
                f = k
                return True
        return False

    if not abwarten(da):
        sys.exit("FEHLER: kein Fenster " + titel)
    # Without a window manager nobody gives a new window the keyboard focus.
    subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % titel,
                    "windowfocus", "--sync"], check=True)
    abwarten(lambda: "active" in zustaende(f), titel + " aktiv")
    return f


def fenster_zu(titel):
    abwarten(lambda: not any(app.getChildAtIndex(i) is not None
                             and app.getChildAtIndex(i).name == titel
                             and "showing" in zustaende(app.getChildAtIndex(i))
                             for i in range(app.childCount)), titel + " geschlossen")
    # With or without a window manager the main window is the active one again.
    erwarte(abwarten(lambda: "active" in zustaende(haupt)),
            "nach %s ist das Hauptfenster nicht wieder aktiv" % titel)


def codezahl_eingeben(zahl):
    marke = len(ereignisse)
    dialog = fenster("Passwort")
    # The field keeps what it held the last time.
    tasten(*["BackSpace"] * 9)
    tippen(zahl)
    feld = benannt(dialog, "password text", "Gib deine Codezahl ein!")
    if feld:
        abwarten(lambda: text(feld[0]).characterCount == len(zahl), "Codezahl getippt")
        gelesen = text(feld[0]).getText(0, -1)
        erwarte(not any(c.isdigit() for c in gelesen) and len(gelesen) <= len(zahl),
                "das Codezahlfeld liest sich als %r" % gelesen)
    tasten("Return")
    fenster_zu("Passwort")
    verraten = [e for e in ereignisse[marke:] if any(c.isdigit() for c in e[4])
                and e[2] == "password text"]
    erwarte(not verraten, "Ereignisse verraten die Codezahl: %r" % verraten[:3])


# Each call answers, and what it answers. A call that never returns ends in libatspi's
# timeout as an error; the limit below is only a hang guard, far above any machine's pace.
def frage(t, wie, offset, art):
    anfang = time.monotonic()
    try:
        if wie == "bei":
            antwort = t.getTextAtOffset(offset, art)
        elif wie == "vor":
            antwort = t.getTextBeforeOffset(offset, art)
        else:
            antwort = t.getTextAfterOffset(offset, art)
    except Exception as e:
        fehler.append("%s(%d, %s): %s" % (wie, offset, art, e))
        return None
    dauer = time.monotonic() - anfang
    erwarte(dauer < 20, "%s(%d, %s) brauchte %.1f s" % (wie, offset, art, dauer))
    return (antwort[0], antwort[1], antwort[2])


WORT = (pyatspi.TEXT_BOUNDARY_WORD_START, pyatspi.TEXT_BOUNDARY_WORD_END)
ZEILE = (pyatspi.TEXT_BOUNDARY_LINE_START, pyatspi.TEXT_BOUNDARY_LINE_END,
         pyatspi.TEXT_BOUNDARY_SENTENCE_START, pyatspi.TEXT_BOUNDARY_SENTENCE_END)


# The rows as shown: each row's characters on one line of the screen, the next row below.
def reihen_pruefen(name, t, ganz):
    reihe = frage(t, "bei", 0, pyatspi.TEXT_BOUNDARY_LINE_START)
    if reihe is None:
        return 0
    laenge = reihe[2] - reihe[1]
    erwarte(0 < laenge < len(ganz) - 1, "%s: die erste Zeile ist %d Zeichen lang" % (name, laenge))
    y = [t.getCharacterExtents(i, pyatspi.DESKTOP_COORDS)[1] for i in (0, laenge - 1, laenge)]
    erwarte(y[0] == y[1] < y[2], "%s: die erste Zeile steht nicht als eine Reihe da: %r" % (name, y))
    return laenge


# Every boundary at the table's offsets against what it must give: `einheit(offset, art)`
# is the expected (start, end).
def grenzen_pruefen(name, t, ganz, einheit, stellen):
    for offset in stellen:
        for art in (pyatspi.TEXT_BOUNDARY_CHAR,) + WORT + ZEILE:
            von, bis = einheit(offset, art)
            antwort = frage(t, "bei", offset, art)
            erwarte(antwort == (ganz[von:bis], von, bis),
                    "%s bei %d, %s: %r statt %r" % (name, offset, art, antwort, (ganz[von:bis], von, bis)))
        for wie, nachbar in (("vor", -1), ("nach", +1)):
            von, bis = einheit(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            ziel = von - 1 if nachbar < 0 else bis
            erwartet = ("", max(0, ziel + 1) if nachbar < 0 else len(ganz), None)
            antwort = frage(t, wie, offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            if 0 <= ziel < len(ganz):
                v, b = einheit(ziel, pyatspi.TEXT_BOUNDARY_LINE_START)
                erwarte(antwort == (ganz[v:b], v, b),
                        "%s %s %d: %r statt %r" % (name, wie, offset, antwort, (ganz[v:b], v, b)))
            else:
                erwarte(antwort is not None and antwort[0] == "", "%s %s %d: %r" % (name, wie, offset, antwort))
            del erwartet


pyatspi.Registry.registerEventListener(
    mitschreiben, "object:text-changed", "object:text-selection-changed",
    "object:text-caret-moved", "object:state-changed:focused", "object:state-changed:checked")
app = anwendung()
haupt = [app.getChildAtIndex(i) for i in range(app.childCount)][0]


def bereich(name):
    b = benannt(haupt, "text", name)
    return b[0] if b else None


def fokus_auf(name):
    return abwarten(lambda: bereich(name) is not None and "focused" in zustaende(bereich(name)))


# Start with the preset key word: the number row reads as its row, and the focus is told
# back to the area once "Start" is gone.
marke = len(ereignisse)
tasten("alt+s")
abwarten(lambda: text(bereich("Zahlenfolge")).characterCount > 0
         and seit(marke, "object:text-changed:insert", "Zahlenfolge"), "Start zeigt die Zahlenfolge")
abwarten(lambda: any(e[3] == 1 and e[2] == "text" for e in seit(marke, "object:state-changed:focused")))
zeigen("Hauptfenster nach Start", haupt)
if pruefen:
    for name in ("Schlüsselwort", "Zahlenfolge", "Original", "verschlüsselte Datei"):
        erwarte(bereich(name) is not None, "kein Textbereich namens " + name)
    zahlenfolge = zahlenfolge_zu("KALTERWINDUEBERDENFELDERN")
    erwarte(text(bereich("Zahlenfolge")).getText(0, -1) == zahlenfolge + "\n",
            "die Zahlenfolge liest sich nicht als " + repr(zahlenfolge + "\n"))
    erwarte("editable" not in zustaende(bereich("Zahlenfolge")), "die Zahlenfolge ist bearbeitbar")
    fokus = [e for e in seit(marke, "object:state-changed:focused") if e[3] == 1]
    erwarte(fokus and fokus[-1][2] == "text",
            "nach Alt+S erreicht kein Fokusereignis einen Bereich: %r" % fokus)

# A key word of 5000 characters, generated: its text has no line break but the last, its
# lines are its rows; and Start gives the number row of exactly that text.
tasten("alt+w", "g")
codezahl_eingeben("5000")
schluessel = text(bereich("Schlüsselwort"))
abwarten(lambda: schluessel.characterCount == 5001, "das Schlüsselwort hat 5000 Zeichen")
wort = schluessel.getText(0, -1)
erwarte(wort.count("\n") == 1 and wort.endswith("\n") and len(wort) == 5001,
        "das Schlüsselwort liest sich mit %d Zeilenumbrüchen" % wort.count("\n"))
marke = len(ereignisse)
tasten("alt+s")
reihe = text(bereich("Zahlenfolge"))
abwarten(lambda: reihe.characterCount == 5 * 5000 + 1, "Start zeigt die Zahlenfolge der 5000 Zeichen")
ganz = reihe.getText(0, -1)
erwarte(ganz == zahlenfolge_zu(wort[:-1]) + "\n", "die Zahlenfolge gehört nicht zum Schlüsselwort")

if pruefen:
    breite = 5
    laenge = reihen_pruefen("Zahlenfolge", reihe, ganz)
    erwarte(laenge % breite == 0, "eine Reihe der Zahlenfolge ist kein Vielfaches eines Feldes")

    def zahlenfolge_einheit(offset, art):
        offset = min(offset, len(ganz) - 1)
        if art == pyatspi.TEXT_BOUNDARY_CHAR or offset == len(ganz) - 1 and art in WORT:
            return offset, offset + 1
        if art in WORT:
            return offset - offset % breite, offset - offset % breite + breite
        von = offset - offset % laenge
        return von, min(von + laenge, len(ganz) - 1) + (1 if von + laenge >= len(ganz) - 1 else 0)

    grenzen_pruefen("Zahlenfolge", reihe, ganz, zahlenfolge_einheit,
                    [0, 1, breite - 1, breite, laenge - 1, laenge, len(ganz) - 2, len(ganz) - 1, len(ganz)])

    zeile = reihen_pruefen("Schlüsselwort", schluessel, wort)

    def schluessel_einheit(offset, art):
        offset = min(offset, len(wort) - 1)
        if art == pyatspi.TEXT_BOUNDARY_CHAR or offset == len(wort) - 1 and art in WORT:
            return offset, offset + 1
        von = offset - offset % zeile
        # Capitals only: the word is the row, cut at its ends; the last row takes the break
        # in a line, not in a word.
        ende = min(von + zeile, len(wort) - 1)
        return von, ende + (1 if art not in WORT and ende == len(wort) - 1 else 0)

    grenzen_pruefen("Schlüsselwort", schluessel, wort, schluessel_einheit,
                    [0, 1, zeile - 1, zeile, len(wort) - 2, len(wort) - 1, len(wort)])
    try:
        absatz = schluessel.getStringAtOffset(zeile + 3, pyatspi.TEXT_GRANULARITY_PARAGRAPH)
        erwarte(absatz.content == wort[zeile:2 * zeile], "Absatz bei %d: %r" % (zeile + 3, absatz.content))
    except Exception as e:
        print("Absätze: vom Bus nicht angeboten (%s)" % e)

# Every caret key in the number row is told as a caret move, to the place the caret went;
# End keeps it on its row.
tasten("Tab", "Tab", "Tab")
fokus_auf("Zahlenfolge") or fehler.append("Tab erreicht die Zahlenfolge nicht")
tasten("ctrl+Home")
for taste in ("Right", "Right", "Left", "Down", "Down", "Up", "End", "Home", "ctrl+Right",
              "ctrl+Right", "ctrl+Left", "Next", "Prior", "ctrl+End", "ctrl+Home", "shift+Right",
              "shift+End"):
    vorher = reihe.caretOffset
    marke = len(ereignisse)
    tasten(taste)
    abwarten(lambda: reihe.caretOffset != vorher)
    jetzt = reihe.caretOffset
    bewegt = seit(marke, "object:text-caret-moved", "Zahlenfolge")
    erwarte(abwarten(lambda: any(e[3] == jetzt for e in seit(marke, "object:text-caret-moved", "Zahlenfolge"))),
            "%s in der Zahlenfolge meldet keinen Caret-Sprung nach %d: %r" % (taste, jetzt, bewegt))
    if taste == "End" and pruefen:
        gelesen = reihe.getTextAtOffset(jetzt, pyatspi.TEXT_BOUNDARY_LINE_START)
        erwarte(gelesen[1] <= vorher < gelesen[2] and gelesen[2] == jetzt,
                "nach Ende liest die Zeile %r, der Caret stand bei %d" % (tuple(gelesen[1:]), vorher))

# Start after a generated key word of ten million characters, the number row then ninety
# million, with the listener taking in every event and asking each source its name and
# role, as a reader does. Each text event tells only the start of its text: an event of
# the whole row (90 MB) left the listener's D-Bus reading nothing, and every call it made,
# waiting for its timeout, for half a minute. The reader still learns the change and reads
# the first field and the last row by boundaries.
LANG = 10 ** 7
MELDEGRENZE = 1 << 16


def alles_mitschreiben(e):
    mitschreiben(e)


pyatspi.Registry.registerEventListener(alles_mitschreiben, "object", "window", "focus")
marke = len(ereignisse)
tasten("alt+w", "g")
codezahl_eingeben(str(LANG))
abwarten(lambda: schluessel.characterCount == LANG + 1,
         "das Schlüsselwort hat %d Zeichen" % LANG, frist=120)
wort = schluessel.getText(0, -1)
lange_reihe = zahlenfolge_zu(wort[:-1]) + "\n"
breite = (len(lange_reihe) - 1) // LANG
start = len(ereignisse)
anfang = time.monotonic()
tasten("alt+s")
abwarten(lambda: reihe.characterCount == len(lange_reihe)
         and seit(start, "object:text-caret-moved", "Zahlenfolge"), "Start nach dem langen Schlüsselwort")
dauer = time.monotonic() - anfang
# A hang guard only: Start takes a fraction of a second; with the whole row, minutes.
erwarte(dauer < 60, "Start nach %d Zeichen: Programm und Leser antworten erst nach %.1f s" % (LANG, dauer))
for typ, name in (("object:text-changed:insert", "Schlüsselwort"),
                  ("object:text-changed:insert", "Zahlenfolge")):
    erwarte(seit(marke, typ, name), "kein %s für %s" % (typ, name))
zu_lang = [(e[0], e[1], e[3], len(e[4])) for e in ereignisse[marke:] if len(e[4]) > MELDEGRENZE]
erwarte(not zu_lang, "Ereignisse tragen mehr als %d Zeichen: %r" % (MELDEGRENZE, zu_lang[:3]))
gemeldet = [e[4] for e in seit(start, "object:text-changed:insert", "Zahlenfolge")]
erwarte(gemeldet and gemeldet[-1] and lange_reihe.startswith(gemeldet[-1]),
        "die gemeldete Zahlenfolge ist nicht ihr Anfang")
erwarte(frage(reihe, "bei", 0, pyatspi.TEXT_BOUNDARY_WORD_START) == (lange_reihe[:breite], 0, breite),
        "das erste Feld der langen Zahlenfolge liest sich nicht")
erste = frage(reihe, "bei", 0, pyatspi.TEXT_BOUNDARY_LINE_START)
if erwarte(erste is not None and erste[2] > 0, "die erste Zeile der langen Zahlenfolge: %r" % (erste,)):
    # End of the text by a key, told as a caret move; the caret's row is the last one.
    fokus_auf("Zahlenfolge") or fehler.append("nach Start hat die Zahlenfolge nicht den Fokus")
    marke = len(ereignisse)
    tasten("ctrl+End")
    ende = len(lange_reihe) - 1
    erwarte(abwarten(lambda: any(e[3] == ende for e in seit(marke, "object:text-caret-moved", "Zahlenfolge"))),
            "Strg+Ende meldet keinen Caret-Sprung nach %d" % ende)
    von = (ende - 1) // erste[2] * erste[2]
    erwarte(frage(reihe, "bei", ende, pyatspi.TEXT_BOUNDARY_LINE_START) == (lange_reihe[von:], von, len(lange_reihe)),
            "die letzte Zeile der langen Zahlenfolge liest sich nicht")
pyatspi.Registry.deregisterEventListener(alles_mitschreiben, "object", "window", "focus")
del wort, lange_reihe


# The radio items carry their mark and tell when it moves.
def eintrag(name):
    e = [k for k in alle(haupt) if k.name == name
         and k.getRoleName() in ("menu item", "radio menu item", "radio button")]
    return e[0] if e else None


def marken_pruefen(befehl, gesetzt, andere):
    e = eintrag(gesetzt)
    if not erwarte(e is not None, "kein Menüeintrag " + gesetzt):
        return
    erwarte(abwarten(lambda: "checked" in zustaende(e)), "%s: %s ohne Haken" % (befehl, gesetzt))
    # Qt 6.4's bridge passes no checkable state on; a radio item's role says it.
    def ankreuzbar(k):
        return "checkable" in zustaende(k) or k.getRoleName() in ("radio menu item", "radio button")
    for name in andere:
        z = zustaende(eintrag(name))
        erwarte(ankreuzbar(eintrag(name)) and "checked" not in z, "%s: %s ist %r" % (befehl, name, z))
    erwarte(ankreuzbar(e), "%s: %s ist nicht ankreuzbar" % (befehl, gesetzt))


richtungen = ["verschlüsseln", "entschlüsseln"]
alphabete = ["Standard normal", "Standard zufällig", "Erweitert normal", "Erweitert zufällig"]
for keys, gesetzt, gruppe, code in ((("alt+c", "e"), "entschlüsseln", richtungen, None),
                                    (("alt+c", "v"), "verschlüsseln", richtungen, None),
                                    (("alt+a", "e"), "Erweitert normal", alphabete, None),
                                    (("alt+a", "t"), "Standard zufällig", alphabete, "4711"),
                                    (("alt+a", "r"), "Erweitert zufällig", alphabete, "815"),
                                    (("alt+a", "s"), "Standard normal", alphabete, None)):
    marke = len(ereignisse)
    tasten(*keys)
    if code:
        codezahl_eingeben(code)
    marken_pruefen("+".join(keys), gesetzt, [n for n in gruppe if n != gesetzt])
    erwarte(abwarten(lambda: any(e[1] == gesetzt and e[3] == 1
                                 for e in seit(marke, "object:state-changed:checked"))),
            "%s: kein state-changed:checked für %s" % ("+".join(keys), gesetzt))
    erwarte(abwarten(lambda: any(e[3] == 1 and e[2] == "text"
                                 for e in seit(marke, "object:state-changed:focused"))),
            "%s: kein Fokusereignis danach" % "+".join(keys))

# The analysis window: every control named, the charts saying what they show, the key
# length chart a value that the arrow keys move; Escape closes it.
tasten("alt+w", "a")
analyse = fenster("Analyse")
tasten("alt+a")
abwarten(lambda: any(k.getRoleName() == "chart" and k.name == "Schlüssellängen"
                     and k.description.startswith("Balkendiagramm") for k in alle(analyse)),
         "die Analyse zeigt die Schlüssellängen")
zeigen("Analysefenster", analyse)
if pruefen:
    bedienbar = ("push button", "text", "password text", "spin button", "chart", "image",
                 "progress bar", "check box", "radio button", "slider", "list", "table")
    unbenannt = [k.getRoleName() for k in alle(analyse)
                 if k.getRoleName() in bedienbar and not k.name]
    erwarte(not unbenannt, "unbenannte Bedienelemente im Analysefenster: %r" % unbenannt)
    for rolle, name in (("push button", "Analysieren"), ("push button", "Übernehmen"),
                        ("push button", "Codezahl suchen"), ("push button", "Schlüsselwort prüfen"),
                        ("push button", "Abbrechen"), ("push button", "Schließen"),
                        ("text", "Bekannter Anfang"), ("text", "Zahlenfolge"),
                        ("text", "Schlüsselwort"), ("text", "Klartext (Anfang)"),
                        ("spin button", "Schlüsselstelle"), ("progress bar", "Fortschritt"),
                        ("chart", "Schlüssellängen"), ("chart", "Häufigkeiten"),
                        ("image", "Alphabet mit Positionen")):
        erwarte(len(benannt(analyse, rolle, name)) == 1, "im Analysefenster kein %s %r" % (rolle, name))
    for name in ("Zahlenfolge", "Schlüsselwort", "Klartext (Anfang)"):
        for k in benannt(analyse, "text", name):
            erwarte("editable" not in zustaende(k), "%r ist bearbeitbar" % name)
    for rolle, name in (("chart", "Häufigkeiten"), ("image", "Alphabet mit Positionen")):
        k = benannt(analyse, rolle, name)
        erwarte(k and k[0].description, "%s %r beschreibt nicht, was es zeigt" % (rolle, name))
    tafel = benannt(analyse, "image", "Alphabet mit Positionen")
    erwarte(tafel and tafel[0].description.startswith("1 A, 2 B, 3 C"),
            "die Alphabettafel liest sich als %r" % (tafel[0].description[:40] if tafel else None))
    laengen = benannt(analyse, "chart", "Schlüssellängen")
    if laengen:
        try:
            wert = laengen[0].queryValue()
            vorher = wert.currentValue
            laengen[0].queryComponent().grabFocus()
            abwarten(lambda: "focused" in zustaende(laengen[0]), "die Schlüssellängen im Fokus")
            tasten("Left" if vorher == wert.maximumValue else "Right")
            erwarte(abwarten(lambda: wert.currentValue != vorher),
                    "Pfeil rechts ändert die gewählte Schlüssellänge nicht (%r)" % vorher)
            erwarte(abwarten(lambda: ("Gewählt: Länge %d" % int(wert.currentValue))
                             in laengen[0].description),
                    "die Beschreibung nennt die gewählte Länge nicht")
        except NotImplementedError:
            fehler.append("die Schlüssellängen bieten keinen Wert an")
tasten("Escape")
fenster_zu("Analyse")

tasten("alt+h", "i")
info = fenster("Über das Programm")
zeigen("Informationsfenster", info)
if pruefen:
    links = [k for k in alle(info) if k.getRoleName() == "link"]
    erwarte(len(links) == 2, "nicht zwei Links im Informationsfenster, sondern %d" % len(links))
    for link in links:
        erwarte(len(aktionen(link)) >= 1, "der Link %r hat keine Aktion" % link.name)
    erwarte(len([k for k in alle(info) if k.getRoleName() == "panel"]) == 1, "keine Tafel")
    knopf = benannt(info, "push button", "© Hurlo Borkan")
    if erwarte(len(knopf) == 1, "der Vermerk ist kein Knopf"):
        # The action returns while the author window is open: were it to wait for the
        # window to close, nobody here closes it and libatspi's timeout raises.
        try:
            knopf[0].queryAction().doAction(0)
        except Exception as e:
            fehler.append("die Aktion des Vermerks kehrt nicht zurück: %s" % e)
        autor = fenster("Der Autor")
        bild = [k for k in alle(autor) if k.getRoleName() in ("image", "icon")]
        erwarte(len(bild) == 1 and bild[0].name, "das Bild des Autors hat keinen Namen")

if fehler:
    print("FEHLER:\n  " + "\n  ".join(fehler), file=sys.stderr)
    sys.exit(1)
print("Bildschirmleser: in Ordnung")
