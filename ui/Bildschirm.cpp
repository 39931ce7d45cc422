#include "ui/Bildschirm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace bildschirm {
namespace {

// Under a window manager the frame is known only once the window is shown and managed;
// until then Qt reports the client area as the frame, and a manager may give the frame in
// steps (its borders, then its title bar). Qt tells no event when it learns the frame (the
// client area stays where it was), so besides the window's own events the watcher looks
// again every little while during the window's first seconds, and places the window again
// by each frame it learns (or each size the window takes, as a message box does once it
// is laid out). A window the user moves stays where it is put.
class Rahmenwaechter : public QObject {
public:
    Rahmenwaechter(QWidget* fenster, const QScreen* schirm, int teiler)
        : QObject(fenster), fenster_(fenster), schirm_(schirm), teiler_(teiler),
          rahmen_(fenster->frameGeometry().size())
    {
        fenster->installEventFilter(this);
        uhr_.setInterval(25);
        connect(&uhr_, &QTimer::timeout, this, [this] {
            if (++blicke_ > 120)
                uhr_.stop();
            pruefen();
        });
        uhr_.start();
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
        case QEvent::Paint: pruefen(); break;
        default: break;
        }
        return false;
    }

private:
    void pruefen()
    {
        const QSize rahmen = fenster_->frameGeometry().size();
        if (!fenster_->isVisible() || rahmen == rahmen_)
            return;
        // Only a frame of another size moves the window: one the user moved keeps its place.
        rahmen_ = rahmen;
        platzieren(fenster_, schirm_ ? schirm_.data() : fenster_->screen(), rahmen, teiler_);
    }

    void fertig()
    {
        uhr_.stop();
        fenster_->removeEventFilter(this);
        deleteLater();
    }

    QWidget* fenster_;
    QPointer<const QScreen> schirm_;
    int teiler_;
    QSize rahmen_;
    QTimer uhr_;
    int blicke_ = 0;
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
