/*
 * Holds the German wording of the analysis window as string constants: captions, status lines,
 * sentences about a chosen key length, and chart descriptions and legends. Texts with %1 and %2
 * are templates whose markers QString::arg replaces; a per cent sign with no digit after it, as in
 * "%2 %.", stays as it is. Some texts are fragments that only make a sentence together with
 * another one, so their wording and spaces have to fit each other. Being inline, each constant is
 * one object shared by all files that include it.
 */
#pragma once
#include <QString>

// The analysis window's own texts; what the analysis itself says comes from its layer
// (analyse/Meldungen.h).
namespace analysetexte {

inline const QString Titel = QStringLiteral("Analyse");

// %1: the alphabet's menu item, %2: its number of characters.
inline const QString Quelle = QStringLiteral(
    "Analysiert wird der Text des Eingabefelds unter dem Alphabet „%1“ (%2 Zeichen).");

// The letters marked with "&" in this group are all different: A, L, S, T, B, G, Z, P, E and C. A
// new or changed caption must keep it so, because Qt does not trigger a shortcut that two controls
// of a window share but only moves between them.
inline const QString Analysieren = QStringLiteral("&Analysieren");
inline const QString Laengen =
    QStringLiteral("Schlüssel&längen: wie gut die beste Zahlenfolge jeder Länge den Text erklärt");
// In a QLabel the ampersand works as a mnemonic only once a buddy is set; without one it is shown
// as a character.
inline const QString Stelle = QStringLiteral("Schlüssel&stelle:");
// The value beside "Schlüsselstelle:" that singles out no place.
inline const QString AlleStellen = QStringLiteral("alle");
inline const QString Haeufigkeiten =
    QStringLiteral("Häufigkeit der Zeichen nach dem Entschlüsseln, neben Deutsch");
inline const QString Klartext = QStringLiteral("Klar&text (Anfang):");
inline const QString Zahlenfolge = QStringLiteral("Zahlenfolge:");
inline const QString Schluesselwort = QStringLiteral("Schlüsselwort:");
inline const QString Uebernehmen = QStringLiteral("Ü&bernehmen");
inline const QString GruppeCodezahl = QStringLiteral("Gemischtes Alphabet: Codezahl suchen");
inline const QString Anfang = QStringLiteral("Bekannter Anfan&g:");
// The 12 is written out and not a marker, so a changed minimum has to be changed in this sentence
// too.
inline const QString AnfangHinweis =
    QStringLiteral("Die ersten Wörter des Klartexts, wenigstens 12 Zeichen des Alphabets.");
inline const QString CodezahlSuchen = QStringLiteral("Code&zahl suchen");
inline const QString GruppePruefen = QStringLiteral("Wie stark ist dein Schlüsselwort?");
inline const QString Pruefen = QStringLiteral("Schlüsselwort &prüfen");
inline const QString PruefenHinweis = QStringLiteral(
    "Verschlüsselt den Text des Eingabefelds mit dem Schlüsselwort des Hauptfensters und "
    "greift ihn mit der Analyse an.");
inline const QString Alphabet = QStringLiteral("Das Alphabet des Hauptfensters, jedes Zeichen "
                                               "mit seiner Position:");
inline const QString Fortschritt = QStringLiteral("Fortschritt");
// Marked at the e because A already belongs to "Analysieren" and B to "Übernehmen".
inline const QString Abbrechen = QStringLiteral("Abbr&echen");
// Marked at the c because S already belongs to "Schlüsselstelle:".
inline const QString Schliessen = QStringLiteral("S&chließen");

// The window's states.
inline const QString Bereit = QStringLiteral(
    "„Analysieren“ sucht das Schlüsselwort des Texts im Eingabefeld; „Übernehmen“ setzt es "
    "ins Hauptfenster, und „Start“ entschlüsselt dann.");
inline const QString AnalyseLaeuft = QStringLiteral("Die Analyse läuft …");
inline const QString PruefungLaeuft =
    QStringLiteral("Der Text wird verschlüsselt und angegriffen …");
inline const QString SucheBeginnt = QStringLiteral("Die Codezahlen werden durchsucht …");
// For the time between the request to stop and the actual end; "Abgebrochen." follows once the
// work has ended.
inline const QString WirdAbgebrochen = QStringLiteral("Wird abgebrochen …");
inline const QString Abgebrochen = QStringLiteral("Abgebrochen.");
inline const QString Veraltet = QStringLiteral(
    "Text oder Alphabet des Hauptfensters haben sich geändert: bitte neu analysieren.");
// %1: key length, %2: confidence in per cent.
inline const QString Gefunden = QStringLiteral(
    "Schlüssel gefunden: Länge %1, Zuversicht %2 %. „Übernehmen“ setzt das Schlüsselwort "
    "ins Hauptfenster.");
// %1: the code number, %2: the alphabet's menu item.
inline const QString CodezahlGefunden = QStringLiteral(
    "Codezahl %1 gefunden: das Alphabet „%2“ mit dieser Codezahl ist jetzt im Hauptfenster "
    "eingestellt.");
inline const QString PruefungGefunden =
    QStringLiteral("Dein Schlüsselwort wurde gefunden: für diesen Text ist es zu schwach.");
// Claims no more than that this attack failed; it does not call the key word strong.
inline const QString PruefungNichtGefunden =
    QStringLiteral("Dein Schlüsselwort wurde nicht gefunden.");
// States as done that the key word is entered and the direction set to decrypting, so both must
// have happened before it is shown.
inline const QString Uebernommen = QStringLiteral(
    "Das Schlüsselwort steht im Hauptfenster, die Richtung ist „entschlüsseln“: „Start“ gibt "
    "den Klartext.");

// What is shown of the chosen length. %1: length, %2: places in the alphabet, %3: value.
inline const QString LaengeWert =
    QStringLiteral("Länge %1: %2 Stellen im Alphabet, Wert %3 über dem Zufall.");
// Begins with a space because it continues the sentence about the chosen length. It fits when that
// length is also the analysis' choice, so %1 is the confidence and the length is not named again.
inline const QString LaengeGewaehlt =
    QStringLiteral(" Die Analyse wählt diese Länge mit einer Zuversicht von %1 %.");
// The counterpart for a chosen length that differs from the analysis' choice: %1 is the length the
// analysis prefers, not the chosen one, and %2 its confidence.
inline const QString LaengeNichtGewaehlt =
    QStringLiteral(" Die Analyse wählt Länge %1 (Zuversicht %2 %).");
// Takes the place of the sentence with places and value when no number row was worked out: %1 is
// the length, %2 a bound that the true value does not exceed.
inline const QString LaengeOhneZeile =
    QStringLiteral("Länge %1: keine Zahlenfolge bestimmt, der Wert %2 ist nur eine obere Grenze.");
// A number row can be found without any key word belonging to it, so a result may have the one and
// lack the other.
inline const QString KeinSchluesselwort =
    QStringLiteral("Zu dieser Zahlenfolge gibt es kein Schlüsselwort.");
inline const QString WirdBerechnet = QStringLiteral("…");

// Descriptions for a screen reader.
inline const QString LaengenName = QStringLiteral("Schlüssellängen");
// %1: the longest length tried.
inline const QString LaengenBeschreibung = QStringLiteral(
    "Balkendiagramm der Schlüssellängen 1 bis %1: je Länge, wie gut ihre beste Zahlenfolge "
    "den Text erklärt. Pfeiltasten wählen eine Länge.");
// %1: length, %2: value.
inline const QString LaengenGewaehlt = QStringLiteral(" Gewählt: Länge %1, Wert %2.");
// Like its neighbours above and below, it starts with a space so that it can follow the chart's
// description directly.
inline const QString LaengenAnalyse = QStringLiteral(" Die Analyse wählt Länge %1.");
inline const QString LaengenBeste = QStringLiteral(" Die höchsten Werte: %1.");
// The length chart's legend: a row worked out, only a bound, the chosen bar, the analysis'
// choice (the triangle over it).
inline const QString LegendeZeile = QStringLiteral("bestimmt");
// Matches the lengths whose value is only an upper limit because no number row was determined.
inline const QString LegendeGrenze = QStringLiteral("nur Grenze");
inline const QString LegendeGewaehlt = QStringLiteral("gewählt");
inline const QString LegendeAnalyse = QStringLiteral("▼ Wahl der Analyse");
inline const QString LaengenLeer = QStringLiteral("Noch keine Analyse.");
inline const QString HaeufigkeitenName = QStringLiteral("Häufigkeiten");
inline const QString HaeufigkeitenText = QStringLiteral("entschlüsselter Text");
// %1: the key place.
inline const QString HaeufigkeitenStelle = QStringLiteral("Stelle %1");
inline const QString HaeufigkeitenDeutsch = QStringLiteral("Deutsch");
// Worded to fit as %1 into the chart's description: "Anteil jedes Zeichens im entschlüsselten
// Text, neben Deutsch." The legend's "entschlüsselter Text" would be wrong grammar there.
inline const QString HaeufigkeitenImText = QStringLiteral("im entschlüsselten Text");
// %1: the key place.
inline const QString HaeufigkeitenInSpalte =
    QStringLiteral("in der Spalte der Schlüsselstelle %1, entschlüsselt");
// %1: what is counted (the text or a place), %2: the most frequent characters with their
// shares.
inline const QString HaeufigkeitenBeschreibung =
    QStringLiteral("Balkendiagramm: Anteil jedes Zeichens %1, neben Deutsch. Am häufigsten: %2.");
inline const QString HaeufigkeitenLeer = QStringLiteral("Nichts gezählt.");
inline const QString AlphabetName = QStringLiteral("Alphabet mit Positionen");
// Names the one character that would be invisible if shown as itself.
inline const QString Leerzeichen = QStringLiteral("Leerzeichen");

} // namespace analysetexte
