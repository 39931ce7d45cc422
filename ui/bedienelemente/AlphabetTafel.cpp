/*
 * Draws an alphabet as a grid of numbered characters and gives the same content as text for a
 * screen reader. setzen() stores the alphabet and calls geaendert() when it differs; paintEvent()
 * and beschreibung() both read the stored string and count positions from 1.
 */
#include "ui/bedienelemente/AlphabetTafel.h"

#include "ui/texte/Analysetexte.h"

#include <QFontInfo>
#include <QPainter>

AlphabetTafel::AlphabetTafel(QWidget* parent) : Diagramm(parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void AlphabetTafel::setzen(const QString& alphabet)
{
    if (alphabet == alphabet_)
        return;
    alphabet_ = alphabet;
    geaendert();
}

QString AlphabetTafel::beschreibung() const
{
    QStringList s;
    // "AB" becomes "1 A, 2 B"; a space is named by a word, as it could not be told from the
    // separators.
    for (qsizetype i = 0; i < alphabet_.size(); ++i)
        s << QStringLiteral("%1 %2").arg(i + 1).arg(
            alphabet_[i] == QLatin1Char(' ') ? analysetexte::Leerzeichen : QString(alphabet_[i]));
    return s.join(QStringLiteral(", "));
}

void AlphabetTafel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    grundZeichnen(p);
    const aussehen::Diagrammfarben f = farben();
    const int reihen = 4; // the extended alphabet's 104; the standard one fills the first
    const double breite = (width() - 8.0) / ProReihe;
    const double hoehe = (height() - 8.0) / reihen;
    QFont zeichen = font();
    zeichen.setBold(true);
    QFont klein = font();
    // QFontInfo gives the size in pixels even where the font was set in points and pixelSize()
    // would be -1.
    klein.setPixelSize(std::max(QFontInfo(font()).pixelSize() - 3, 8));
    for (qsizetype i = 0; i < alphabet_.size(); ++i) {
        // Index 27 lands in the second column of the second row and is numbered 28.
        const QRectF zelle(4 + static_cast<double>(i % ProReihe) * breite,
                           4 + static_cast<double>(i / ProReihe) * hoehe, breite, hoehe);
        p.setPen(f.vergleich);
        p.drawRect(zelle.adjusted(0.5, 0.5, -0.5, -0.5));
        p.setPen(f.schrift);
        p.setFont(zeichen);
        const QChar c = alphabet_[i];
        p.drawText(zelle.adjusted(0, 1, 0, -hoehe * 0.45), Qt::AlignHCenter | Qt::AlignBottom,
                   c == QLatin1Char(' ') ? QStringLiteral("␣") : QString(c));
        p.setFont(klein);
        p.drawText(zelle.adjusted(0, hoehe * 0.55, 0, -1), Qt::AlignHCenter | Qt::AlignTop,
                   QString::number(i + 1));
    }
}
