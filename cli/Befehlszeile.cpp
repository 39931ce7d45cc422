#include "cli/Befehlszeile.h"

#include "cli/Fehler.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <Vorgabe.h>

namespace cli {
namespace {

const QString Befehle =
    QStringLiteral("verschluesseln, entschluesseln, zahlenfolge, schluesselwort und analysieren");

[[noreturn]] void falsch(const QString& meldung)
{
    throw Aufruffehler(meldung.toStdString());
}

Befehl befehlLesen(const QStringList& positionen)
{
    if (positionen.isEmpty())
        falsch(QStringLiteral("Kein Befehl angegeben; möglich sind %1").arg(Befehle));
    const QString& b = positionen.first();
    if (b == QLatin1String("verschluesseln"))
        return Befehl::Verschluesseln;
    if (b == QLatin1String("entschluesseln"))
        return Befehl::Entschluesseln;
    if (b == QLatin1String("zahlenfolge"))
        return Befehl::Zahlenfolge;
    if (b == QLatin1String("schluesselwort"))
        return Befehl::Schluesselwort;
    if (b == QLatin1String("analysieren"))
        return Befehl::Analysieren;
    falsch(QStringLiteral("Unbekannter Befehl '%1'; möglich sind %2").arg(b, Befehle));
}

void hoechstens(const QStringList& positionen, qsizetype anzahl)
{
    if (positionen.size() > anzahl)
        falsch(QStringLiteral("Zu viele Argumente: '%1'")
                   .arg(positionen.mid(anzahl).join(QStringLiteral("' '"))));
}

} // namespace

Auftrag auftragLesen(const QStringList& argumente)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Ver- und entschlüsselt Texte nach dem Borkanverfahren, Byte für Byte wie das "
        "Fenster von Borkan.\n"
        "\n"
        "Befehle:\n"
        "  verschluesseln [Optionen] [EINGABE]  verschlüsselt den Text\n"
        "  entschluesseln [Optionen] [EINGABE]  entschlüsselt den Text\n"
        "  zahlenfolge    [Optionen]            zeigt die Zahlenfolge des Schlüsselworts\n"
        "  schluesselwort [Optionen] LAENGE     erzeugt ein zufälliges Schlüsselwort\n"
        "  analysieren    [Optionen] [EINGABE]  findet ein Schlüsselwort aus dem Geheimtext\n"
        "\n"
        "Eingabe, Ausgabe und Schlüsseldateien haben das Dateiformat von Borkan: "
        "Windows-1252,\nCR LF zwischen den Zeilen. Eine negative LAENGE steht nach --, "
        "etwa: schluesselwort -- -5\n"
        "Fehler meldet das Programm auf der Standardfehlerausgabe, mit dem Status 1 für eine "
        "abgelehnte\nEingabe oder einen Dateifehler, 2 für einen falschen Aufruf und 3, wenn "
        "analysieren keinen\nverlässlichen Schlüssel findet; eine Ausgabedatei bleibt dann, wie "
        "sie war."));
    // Not addHelpOption(): its --help-all would promise Qt's options, which parse() cannot show.
    const QCommandLineOption hilfe({QStringLiteral("h"), QStringLiteral("help")},
                                   QStringLiteral("Zeigt diese Hilfe."));
    parser.addOption(hilfe);
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption wort({QStringLiteral("s"), QStringLiteral("schluesselwort")},
                                  QStringLiteral("Das Schlüsselwort."), QStringLiteral("WORT"));
    const QCommandLineOption wortDatei(
        {QStringLiteral("S"), QStringLiteral("schluesselwort-datei")},
        QStringLiteral("Liest das Schlüsselwort aus einer Schlüsseldatei (*.swd); ihre Zeilen "
                       "ergeben zusammen das Schlüsselwort."),
        QStringLiteral("DATEI"));
    const QCommandLineOption alphabet(
        {QStringLiteral("a"), QStringLiteral("alphabet")},
        QStringLiteral("Das Alphabet: standard (die 26 Großbuchstaben, Vorgabe) oder erweitert "
                       "(104 Zeichen)."),
        QStringLiteral("standard|erweitert"), QStringLiteral("standard"));
    const QCommandLineOption codezahl(
        {QStringLiteral("c"), QStringLiteral("codezahl")},
        QStringLiteral("Mischt das Alphabet mit der Codezahl ZAHL; leer steht für die "
                       "Vorgabe-Codezahl %1. Ohne -c bleibt das Alphabet ungemischt.")
            .arg(QLatin1String(borkan::VorgabeCodezahl)),
        QStringLiteral("ZAHL"));
    const QCommandLineOption ausgabe(
        {QStringLiteral("o"), QStringLiteral("ausgabe")},
        QStringLiteral("Schreibt in DATEI statt auf die Standardausgabe; eine alte DATEI wird "
                       "erst ersetzt, wenn alles geschrieben ist."),
        QStringLiteral("DATEI"));
    const QCommandLineOption utf8(
        QStringLiteral("utf8"),
        QStringLiteral("Liest die Eingabe und schreibt die Ausgabe in UTF-8 statt Windows-1252, "
                       "für Terminals."));
    const QCommandLineOption klartext(
        QStringLiteral("klartext"),
        QStringLiteral("analysieren: schreibt den entschlüsselten Text statt des Schlüsselworts."));
    const QCommandLineOption gemischt(
        QStringLiteral("gemischt"),
        QStringLiteral("analysieren: das Alphabet war gemischt; sucht die Codezahl, braucht "
                       "--bekannt."));
    const QCommandLineOption bekannt(
        QStringLiteral("bekannt"),
        QStringLiteral("analysieren: der bekannte Anfang des Klartexts, eine Textdatei."),
        QStringLiteral("DATEI"));
    const QCommandLineOption codezahlen(
        QStringLiteral("codezahlen"),
        QStringLiteral("analysieren --gemischt: sucht nur die Codezahlen VON bis BIS "
                       "(Vorgabe: 0-999999999)."),
        QStringLiteral("VON-BIS"));
    parser.addOptions({wort, wortDatei, alphabet, codezahl, ausgabe, utf8, klartext, gemischt,
                       bekannt, codezahlen});
    parser.addPositionalArgument(QStringLiteral("BEFEHL"), QStringLiteral("%1.").arg(Befehle));
    parser.addPositionalArgument(
        QStringLiteral("EINGABE"),
        QStringLiteral("Die Eingabedatei; fehlt sie oder ist sie -, die Standardeingabe."),
        QStringLiteral("[EINGABE]"));
    parser.addPositionalArgument(QStringLiteral("LAENGE"),
                                 QStringLiteral("Die Länge des Schlüsselworts; leer: 4711."),
                                 QStringLiteral("[LAENGE]"));

    if (!parser.parse(argumente))
        falsch(parser.errorText());
    // Written as every output is, so that one that cannot be written fails.
    Auftrag a;
    if (parser.isSet(hilfe) || parser.isSet(version)) {
        a.nurText = parser.isSet(hilfe)
                        ? parser.helpText()
                        : QCoreApplication::applicationName() + QLatin1Char(' ')
                              + QCoreApplication::applicationVersion() + QLatin1Char('\n');
        return a;
    }
    const QStringList positionen = parser.positionalArguments();
    a.befehl = befehlLesen(positionen);

    const QString name = parser.value(alphabet);
    if (name == QLatin1String("erweitert"))
        a.erweitert = true;
    else if (name != QLatin1String("standard"))
        falsch(QStringLiteral("Unbekanntes Alphabet '%1'; möglich sind standard und erweitert")
                   .arg(name));

    if (parser.isSet(wort) && parser.isSet(wortDatei))
        falsch(QStringLiteral("Das Schlüsselwort kommt entweder mit -s oder mit -S, nicht mit "
                              "beiden"));
    if (parser.isSet(wort))
        a.schluesselwort = parser.value(wort);
    if (parser.isSet(wortDatei))
        a.schluesselwortDatei = parser.value(wortDatei);
    if (parser.isSet(codezahl))
        a.codezahl = parser.value(codezahl);
    a.ausgabe = parser.value(ausgabe);
    a.utf8 = parser.isSet(utf8);

    switch (a.befehl) {
    case Befehl::Verschluesseln:
    case Befehl::Entschluesseln:
        hoechstens(positionen, 2);
        a.eingabe = positionen.value(1);
        break;
    case Befehl::Zahlenfolge: hoechstens(positionen, 1); break;
    case Befehl::Schluesselwort:
        if (positionen.size() < 2)
            falsch(QStringLiteral("Der Befehl schluesselwort braucht die LAENGE"));
        hoechstens(positionen, 2);
        if (a.schluesselwort || a.schluesselwortDatei)
            falsch(QStringLiteral("Der Befehl schluesselwort nimmt kein Schlüsselwort, weder mit "
                                  "-s noch mit -S"));
        a.laenge = positionen.at(1);
        break;
    case Befehl::Analysieren:
        hoechstens(positionen, 2);
        a.eingabe = positionen.value(1);
        if (a.schluesselwort || a.schluesselwortDatei || a.codezahl)
            falsch(QStringLiteral("Der Befehl analysieren sucht das Schlüsselwort selbst; er "
                                  "nimmt weder -s noch -S noch -c"));
        if (parser.isSet(gemischt) != parser.isSet(bekannt))
            falsch(QStringLiteral("--gemischt und --bekannt gehören zusammen"));
        break;
    }
    if (a.befehl != Befehl::Analysieren
        && (parser.isSet(klartext) || parser.isSet(gemischt) || parser.isSet(bekannt)))
        falsch(QStringLiteral("--klartext, --gemischt und --bekannt gibt es nur für analysieren"));
    a.klartext = parser.isSet(klartext);
    a.gemischt = parser.isSet(gemischt);
    if (parser.isSet(bekannt))
        a.bekannt = parser.value(bekannt);
    if (parser.isSet(codezahlen)) {
        if (!a.gemischt)
            falsch(QStringLiteral("--codezahlen gibt es nur mit --gemischt"));
        const QStringList teile = parser.value(codezahlen).split(QLatin1Char('-'));
        bool gut = teile.size() == 2;
        if (gut) {
            bool von = false, bis = false;
            a.vonCodezahl = teile[0].toLongLong(&von);
            a.bisCodezahl = teile[1].toLongLong(&bis);
            gut = von && bis && a.vonCodezahl >= 0 && a.vonCodezahl <= a.bisCodezahl
                  && a.bisCodezahl <= 999'999'999;
        }
        if (!gut)
            falsch(QStringLiteral("--codezahlen braucht VON-BIS mit 0 <= VON <= BIS <= "
                                  "999999999, nicht '%1'")
                       .arg(parser.value(codezahlen)));
    }
    return a;
}

} // namespace cli
