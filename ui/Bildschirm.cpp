#include "ui/Bildschirm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace bildschirm {
namespace {

// Under a window manager the frame is known only once the window is shown and managed;
// until then Qt reports the client area as the frame, and a manager may give the frame in
// steps (its borders, then its title bar). Watches the shown window and places it again
// by each frame it learns, until it is hidden. A window moved in between (by the user)
// stays where it is, and is watched no more.
class Rahmenwaechter : public QObject {
public:
    Rahmenwaechter(QWidget* fenster, const QScreen* schirm, int teiler)
        : QObject(fenster), fenster_(fenster), schirm_(schirm), teiler_(teiler),
          gesetzt_(fenster->pos()), rahmen_(fenster->frameGeometry().size())
    {
        fenster->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (objekt != fenster_)
            return false;
        switch (e->type()) {
        case QEvent::Hide: fertig(); break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowActivate:
        case QEvent::Paint: {
            const QSize rahmen = fenster_->frameGeometry().size();
            if (!fenster_->isVisible() || rahmen == rahmen_)
                break;
            // Where the manager put the frame round the client area or the client area
            // into the frame, the window stands as placed.
            if (fenster_->pos() != gesetzt_ && fenster_->geometry().topLeft() != gesetzt_) {
                fertig();
                break;
            }
            rahmen_ = rahmen;
            platzieren(fenster_, schirm_ ? schirm_.data() : fenster_->screen(), rahmen, teiler_);
            gesetzt_ = fenster_->pos();
            break;
        }
        default: break;
        }
        return false;
    }

private:
    void fertig()
    {
        fenster_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* fenster_;
    QPointer<const QScreen> schirm_;
    int teiler_;
    QPoint gesetzt_;
    QSize rahmen_;
};

} // namespace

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

void mitRahmenPlatzieren(QWidget* fenster, const QScreen* schirm, int teiler)
{
    platzieren(fenster, schirm ? schirm : fenster->screen(), fenster->frameGeometry().size(),
               teiler);
    new Rahmenwaechter(fenster, schirm, teiler);
}

void zentrieren(QWidget* fenster)
{
    mitRahmenPlatzieren(fenster, nullptr, 2);
}

} // namespace bildschirm
