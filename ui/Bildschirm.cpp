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
// until then Qt reports the client area as the frame. Watches the shown window until its
// frame is known, places it again by it, and goes. A window moved in between (by the
// user) stays where it is.
class Rahmenwaechter : public QObject {
public:
    Rahmenwaechter(QWidget* fenster, const QScreen* schirm, int teiler)
        : QObject(fenster), fenster_(fenster), schirm_(schirm), teiler_(teiler),
          gesetzt_(fenster->pos())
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
        case QEvent::Paint:
            if (fenster_->isVisible() && fenster_->frameGeometry().size() != fenster_->size()) {
                // Where the manager put the frame round the client area or the client
                // area into the frame, the window stands as placed.
                if (fenster_->pos() == gesetzt_ || fenster_->geometry().topLeft() == gesetzt_)
                    platzieren(fenster_, schirm_ ? schirm_.data() : fenster_->screen(),
                               fenster_->frameGeometry().size(), teiler_);
                fertig();
            }
            break;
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
    if (fenster->frameGeometry().size() == fenster->size())
        new Rahmenwaechter(fenster, schirm, teiler);
}

void zentrieren(QWidget* fenster)
{
    mitRahmenPlatzieren(fenster, nullptr, 2);
}

} // namespace bildschirm
