/*
 * Supplies the windows with fonts, palette changes, readable colours and pictures. The font
 * functions pass a face name and its kind on to schriftwahl, which picks the installed face. The
 * colour functions build on one another: helligkeit() feeds kontrast(), mitKontrast() compares
 * that with a minimum, and lesbar(), sichtbar() and diagrammfarben() apply it to a given
 * background.
 */
#include "ui/aussehen/Aussehen.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace aussehen {

QFont schrift(const QString& familie, Art art, int pixel, bool fett, bool kursiv)
{
    return schriftwahl::waehlen(familie, art, pixel, fett, kursiv);
}

QFont sansSerif(int pixel, bool fett, bool kursiv)
{
    return schrift(QStringLiteral("MS Sans Serif"), Art::SansSerif, pixel, fett, kursiv);
}

QFont festeBreite(int pixel, bool fett)
{
    return schrift(QStringLiteral("Courier New"), Art::FesteBreite, pixel, fett);
}

QFont serif(int pixel, bool fett)
{
    return schrift(QStringLiteral("Times New Roman"), Art::Serif, pixel, fett);
}

QFont kids(int pixel, bool fett)
{
    return schriftwahl::kids(pixel, fett);
}

void hintergrund(QWidget* w, const QColor& farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::Window, farbe);
    w->setPalette(p);
    // Without this a child widget leaves its background to its parent and the colour would not
    // show.
    w->setAutoFillBackground(true);
}

void textfarbe(QWidget* w, const QColor& farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

namespace {

// Relative luminance of an sRGB colour.
double helligkeit(const QColor& c)
{
    const auto kanal = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * kanal(c.redF()) + 0.7152 * kanal(c.greenF()) + 0.0722 * kanal(c.blueF());
}

} // namespace

double kontrast(const QColor& a, const QColor& b)
{
    const double x = helligkeit(a);
    const double y = helligkeit(b);
    // The brighter colour goes on top, so the order of the arguments does not matter: black and
    // white give 1.05 / 0.05 = 21, equal colours 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

namespace {

QColor mitKontrast(const QColor& wunsch, const QColor& grund, double mindestens)
{
    if (kontrast(wunsch, grund) >= mindestens)
        return wunsch;
    // The contrasts of black and of white with one background multiply to 21, so the better one is
    // at least about 4.58 and meets both minimums used here, 4.5 and 3. White on yellow has about
    // 1.07 and becomes black, which has about 19.6.
    return kontrast(Schwarz, grund) >= kontrast(QColor(Qt::white), grund) ? Schwarz
                                                                          : QColor(Qt::white);
}

// Halfway from one colour to the other.
QColor mitte(const QColor& a, const QColor& b)
{
    return QColor((a.red() + b.red()) / 2, (a.green() + b.green()) / 2, (a.blue() + b.blue()) / 2);
}

} // namespace

QColor lesbar(const QColor& wunsch, const QColor& grund)
{
    return mitKontrast(wunsch, grund, 4.5);
}

QColor sichtbar(const QColor& wunsch, const QColor& grund)
{
    return mitKontrast(wunsch, grund, 3.0);
}

Diagrammfarben diagrammfarben(const QPalette& thema)
{
    Diagrammfarben f;
    // The background comes first because the other colours are measured against it.
    f.grund = thema.color(QPalette::Active, QPalette::Base);
    f.schrift = lesbar(thema.color(QPalette::Active, QPalette::Text), f.grund);
    f.balken = sichtbar(thema.color(QPalette::Active, QPalette::Highlight), f.grund);
    // Grey between text and background, so it stands back behind the text's bars.
    f.vergleich = sichtbar(mitte(f.schrift, f.grund), f.grund);
    f.markiert = sichtbar(Rot, f.grund);
    return f;
}

QIcon programmSymbol()
{
    // The 32-pixel picture is the icon itself; the other sizes let HiDPI screens and
    // small title bars pick a sharp one instead of scaling it. Read once for all windows.
    static const QIcon symbol = [] {
        // Pixmaps need the QGuiApplication, so the first call must come after it is created.
        QIcon s(bild(QStringLiteral("borkan.xpm")));
        for (const int n : {16, 24, 48, 64, 128, 256})
            s.addPixmap(bild(QStringLiteral("borkan-%1.png").arg(n)));
        return s;
    }();
    return symbol;
}

QPixmap bild(const QString& name)
{
    return QPixmap(QStringLiteral(":/bilder/") + name);
}

} // namespace aussehen
