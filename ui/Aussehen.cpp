#include "ui/Aussehen.h"

#include <QPalette>
#include <QPixmap>
#include <QWidget>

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
    w->setAutoFillBackground(true);
}

void textfarbe(QWidget* w, const QColor& farbe)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, farbe);
    w->setPalette(p);
}

QIcon programmSymbol()
{
    // The 32-pixel picture is the icon itself; the other sizes let HiDPI screens and
    // small title bars pick a sharp one instead of scaling it. Read once for all windows.
    static const QIcon symbol = [] {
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
