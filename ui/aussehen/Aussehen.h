#pragma once
#include "ui/aussehen/Schriftwahl.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QString>

class QWidget;

// Fonts, colours and the icon that every window of the program shares.
namespace aussehen {

using Art = schriftwahl::Art;

// The named face where the desktop has it, otherwise a face of the same kind.
QFont schrift(const QString& familie, Art art, int pixel, bool fett, bool kursiv = false);

// "MS Sans Serif", "Courier New", "Times New Roman" and "Kids" with their fallbacks.
QFont sansSerif(int pixel, bool fett, bool kursiv = false);
QFont festeBreite(int pixel, bool fett);
QFont serif(int pixel, bool fett);
QFont kids(int pixel, bool fett);

void hintergrund(QWidget* w, const QColor& farbe);
void textfarbe(QWidget* w, const QColor& farbe);

// The contrast of two colours as the accessibility guidelines measure it: 1 (none) to 21.
double kontrast(const QColor& a, const QColor& b);
// Text of the theme's colour `wunsch` on a background the layout fixes: kept where it is
// readable there (contrast 4.5 at least), otherwise black or white, whichever reads better:
// a dark theme's white text would vanish on the program's yellow.
QColor lesbar(const QColor& wunsch, const QColor& grund);
// The same for a line or an area, which needs a contrast of 3 to be seen.
QColor sichtbar(const QColor& wunsch, const QColor& grund);

// The colours of a chart, from the theme so that it reads light or dark: the text area's
// background, its text, and bars and marks that stand out from that background.
struct Diagrammfarben {
    QColor grund;     // the theme's base, where text areas are drawn
    QColor schrift;   // labels and axes
    QColor balken;    // what the text shows
    QColor vergleich; // what German shows, or a bound instead of a value
    QColor markiert;  // the chosen bar
};
Diagrammfarben diagrammfarben(const QPalette& thema);

QIcon programmSymbol();

// A picture of ui/bilder by its file name.
QPixmap bild(const QString& name);

inline const QColor Gruen{0, 128, 0};
inline const QColor Gelb{255, 255, 0};
inline const QColor Blau{0, 0, 255};
inline const QColor Rot{255, 0, 0};
inline const QColor Limette{0, 255, 0};
inline const QColor Marine{0, 0, 128};
inline const QColor Schwarz{0, 0, 0};

} // namespace aussehen
