/*
 * Gives menu captions their mnemonics. anwenden reads the captions from the menu's actions, and
 * zuweisen works on plain strings in two passes that share one set of taken keys: the first
 * settles existing marks, the second serves the items left open. Results go back to the actions by
 * position, so the list must keep its length and order.
 */
#include "ui/fensterverhalten/Mnemonik.h"

#include <QMenu>
#include <QSet>

namespace mnemonik {
namespace {

constexpr QStringView erlaubt = u"1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// Position of the character after a lone "&", or -1.
qsizetype markierung(const QString& s)
{
    for (qsizetype i = 0; i + 1 < s.size(); ++i) {
        if (s[i] != QLatin1Char('&'))
            continue;
        if (s[i + 1] == QLatin1Char('&')) {
            ++i; // "&&" is a literal ampersand
            continue;
        }
        return i + 1;
    }
    return -1;
}

// The key a character stands for, or a null QChar when it can be no mnemonic.
QChar taste(QChar c)
{
    // Upper-casing goes through a string because it can yield more than one character: "ß" becomes
    // "SS" and is refused.
    const QString gross = QString(c).toUpper();
    if (gross.size() == 1 && erlaubt.contains(gross[0]))
        return gross[0];
    return {};
}

} // namespace

QStringList zuweisen(const QStringList& beschriftungen)
{
    QStringList ergebnis = beschriftungen;
    QSet<QChar> vergeben;
    QList<bool> offen(beschriftungen.size(), true);

    for (qsizetype n = 0; n < ergebnis.size(); ++n) {
        QString& s = ergebnis[n];
        const qsizetype m = markierung(s);
        if (m < 0)
            continue;
        // A mark already in the caption is not held to the list of allowed keys: "&Öffnen" keeps
        // its Ö.
        const QChar t = QString(s[m]).toUpper()[0];
        if (vergeben.contains(t)) {
            s.remove(m - 1, 1); // claimed by an earlier item: this one must find another
            continue;
        }
        vergeben.insert(t);
        offen[n] = false;
    }

    for (qsizetype n = 0; n < ergebnis.size(); ++n) {
        if (!offen[n])
            continue;
        QString& s = ergebnis[n];
        if (s == QLatin1String("-"))
            continue;
        // After "&Datei", "Drucken" finds D taken and R free and becomes "D&rucken"; with no free
        // character the caption stays unmarked.
        for (qsizetype i = 0; i < s.size(); ++i) {
            const QChar t = taste(s[i]);
            if (t.isNull() || vergeben.contains(t))
                continue;
            vergeben.insert(t);
            s.insert(i, QLatin1Char('&'));
            break;
        }
    }
    return ergebnis;
}

void anwenden(QMenu* menue)
{
    const QList<QAction*> eintraege = menue->actions();
    QStringList beschriftungen;
    // Separators go in as "-" to keep both lists aligned by index.
    for (const QAction* a : eintraege)
        beschriftungen << (a->isSeparator() ? QStringLiteral("-") : a->text());
    const QStringList neu = zuweisen(beschriftungen);
    for (qsizetype i = 0; i < eintraege.size(); ++i)
        if (!eintraege[i]->isSeparator())
            eintraege[i]->setText(neu[i]);
}

} // namespace mnemonik
