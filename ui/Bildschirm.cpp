#include "ui/Bildschirm.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace bildschirm {

void platzieren(QWidget* fenster, const QScreen* schirm, QSize aussen, int teiler)
{
    if (!schirm)
        schirm = QGuiApplication::primaryScreen();
    if (!schirm)
        return;
    const QRect frei = schirm->availableGeometry();
    fenster->move(frei.left() + (frei.width() - aussen.width()) / 2,
                  frei.top() + std::max(0, (frei.height() - aussen.height()) / teiler));
}

void zentrieren(QWidget* fenster)
{
    platzieren(fenster, fenster->screen(), fenster->frameGeometry().size(), 2);
}

} // namespace bildschirm
