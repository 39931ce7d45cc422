#!/usr/bin/python3
# Reads the running program through AT-SPI as a screen reader does: the main window after
# Start, the code number dialog and the information window. Prints each tree; with
# --pruefen also checks what a blind user needs to find in it.
#   bildschirmleser.py PID ZAHLENREIHE [--pruefen]
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

pid = int(sys.argv[1])
zahlenreihe = sys.argv[2]
pruefen = "--pruefen" in sys.argv
fehler = []
# Every wait below is for an event; the minute only ends a wait for one that never comes.
GRENZE = 60


def tasten(*keys):
    subprocess.run(["xdotool", "key", "--clearmodifiers", "--delay", "60", *keys], check=True)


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
        t = k.queryText()
    except NotImplementedError:
        return None
    return t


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
    teile.append("[" + " ".join(z for z in zustaende(k) if z in ("focusable", "focused", "editable", "read-only", "selectable-text", "multi-line", "single-line", "showing", "visible")) + "]")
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


def fenster(app, titel):
    ende = time.time() + GRENZE
    while time.time() < ende:
        for i in range(app.childCount):
            f = app.getChildAtIndex(i)
            if f is not None and f.name == titel and "showing" in zustaende(f):
                # Without a window manager nobody gives a new window the keyboard focus;
                # X delivers the keys sent after it in order.
                subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^%s$" % titel,
                                "windowfocus", "--sync"], check=True)
                return f
        time.sleep(0.05)
    sys.exit("FEHLER: kein Fenster " + titel)


def erwarte(bedingung, was):
    if not bedingung:
        fehler.append(was)


def benannt(f, rolle, name):
    return [k for k in alle(f) if k.getRoleName() == rolle and k.name == name]


def zeigen(titel, f):
    print("### " + titel)
    print("\n".join(baum(f)))
    print()


# What the program announces: a reader speaks changed text and selections from these.
ereignisse = []


def mitschreiben(e):
    try:
        ereignisse.append((e.type, e.source.name))
    except Exception:
        pass


# Takes in the announcements until `bedingung` holds.
def abwarten(bedingung):
    ende = time.time() + GRENZE
    while time.time() < ende:
        while GLib.MainContext.default().iteration(False):
            pass
        if bedingung():
            return
        time.sleep(0.05)


def zahlenreihe_gefuellt():
    z = benannt(haupt, "text", "Zahlenfolge")
    return bool(z) and text(z[0]) is not None and text(z[0]).characterCount > 0


pyatspi.Registry.registerEventListener(mitschreiben, "object:text-changed",
                                       "object:text-selection-changed")
app = anwendung()
haupt = [app.getChildAtIndex(i) for i in range(app.childCount)][0]
tasten("alt+s")
abwarten(lambda: zahlenreihe_gefuellt()
         and ("object:text-changed:insert", "Zahlenfolge") in ereignisse)
zeigen("Hauptfenster nach Start", haupt)
# From the input area Tab goes to the output, key word and number row areas.
tasten("Tab", "Tab", "Tab", "ctrl+a")
abwarten(lambda: ("object:text-selection-changed", "Zahlenfolge") in ereignisse)
print("Ereignisse der Zahlenreihe: " + ", ".join(sorted({t for t, n in ereignisse if n == "Zahlenfolge"})))
print()
if pruefen:
    erwarte(("object:text-changed:insert", "Zahlenfolge") in ereignisse,
            "Start meldet den neuen Text der Zahlenreihe nicht")
    erwarte(("object:text-selection-changed", "Zahlenfolge") in ereignisse,
            "Strg+A meldet die Auswahl der Zahlenreihe nicht")
if pruefen:
    for name in ("Schlüsselwort", "Zahlenfolge", "Original", "verschlüsselte Datei"):
        erwarte(len(benannt(haupt, "text", name)) == 1, "kein Textbereich namens " + name)
    z = benannt(haupt, "text", "Zahlenfolge")
    if z:
        t = text(z[0])
        erwarte(t is not None and t.getText(0, -1) == zahlenreihe + "\n",
                "die Zahlenreihe liest sich nicht als " + repr(zahlenreihe + "\n"))
        erwarte("editable" not in zustaende(z[0]), "die Zahlenreihe ist bearbeitbar")

tasten("alt+w", "g")
dialog = fenster(app, "Passwort")
zeigen("Codezahl-Dialog", dialog)
if pruefen:
    erwarte(len(benannt(dialog, "password text", "Gib deine Codezahl ein!")) == 1,
            "das Codezahlfeld hat nicht den Namen der Aufforderung")
tasten("Return")
# The main window takes the keys again once the dialog has gone.
abwarten(lambda: "showing" not in zustaende(dialog))
subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Borkanverfahren ",
                "windowfocus", "--sync"], check=True)

tasten("alt+h", "i")
info = fenster(app, "Über das Programm")
zeigen("Informationsfenster", info)
if pruefen:
    links = [k for k in alle(info) if k.getRoleName() == "link"]
    erwarte(len(links) == 2, "nicht zwei Links im Informationsfenster, sondern %d" % len(links))
    for link in links:
        erwarte(len(aktionen(link)) >= 1, "der Link %r hat keine Aktion" % link.name)

if fehler:
    print("FEHLER:\n  " + "\n  ".join(fehler), file=sys.stderr)
    sys.exit(1)
