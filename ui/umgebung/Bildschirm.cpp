#include "ui/umgebung/Bildschirm.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <xcb/xcb.h>

namespace bildschirm {
namespace {

// Where the frame of outer size `aussen` stands on `schirm`: horizontally centred, with
// 1/`teiler` of the spare height above it.
QPoint ecke(const QScreen* schirm, QSize aussen, int teiler)
{
    const QRect frei = schirm->availableGeometry();
    return {frei.left() + (frei.width() - aussen.width()) / 2,
            frei.top() + std::max(0, (frei.height() - aussen.height()) / teiler)};
}

// The window manager's frame round a shown window. On X11 it is read from the window
// itself (_NET_FRAME_EXTENTS): Qt keeps margins it read before the manager had set them
// until the window is configured again, which on a busy machine need not happen, and then
// takes the client area for the frame for good. Elsewhere Qt's own.
QMargins rand(const QWidget* fenster)
{
    const QWindow* w = fenster->windowHandle();
    if (!w)
        return {};
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 && QGuiApplication::platformName() == QLatin1String("xcb")
                              ? x11->connection()
                              : nullptr;
    if (!c || fenster->internalWinId() == 0)
        return w->frameMargins();
    static const xcb_atom_t ausdehnung = [c] {
        static constexpr char name[] = "_NET_FRAME_EXTENTS";
        xcb_intern_atom_reply_t* r =
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof name - 1, name), nullptr);
        const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(r);
        return a;
    }();
    QMargins m = w->frameMargins();
    xcb_get_property_reply_t* r = xcb_get_property_reply(
        c,
        xcb_get_property(c, 0, static_cast<xcb_window_t>(fenster->internalWinId()), ausdehnung,
                         XCB_ATOM_CARDINAL, 0, 4),
        nullptr);
    if (r && r->type == XCB_ATOM_CARDINAL && r->format == 32 && r->value_len == 4) {
        // Left, right, top, bottom, in the screen's pixels.
        const auto* d = static_cast<const std::uint32_t*>(xcb_get_property_value(r));
        const qreal f = w->devicePixelRatio();
        m = QMargins(qRound(d[0] / f), qRound(d[2] / f), qRound(d[1] / f), qRound(d[3] / f));
    }
    std::free(r);
    return m;
}

// Under a window manager the frame is known only once the window is shown and managed;
// until then Qt reports the client area as the frame, and a manager may give the frame in
// steps (its borders, then its title bar). Qt tells no event when it learns the frame (the
// client area stays where it was), so besides the window's own events the watcher looks
// again every little while during the window's first seconds, and places the window again
// by each frame it learns (or each size the window takes, as a message box does once it
// is laid out). A window the user moves stays where it is put. On X11 the manager's own
// word, a property of the window changed or the window put into its frame, starts those
// seconds again, so that a frame Qt learns late on a busy machine still counts.
class Rahmenwaechter : public QObject, public QAbstractNativeEventFilter {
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
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~Rahmenwaechter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    Rahmenwaechter(const Rahmenwaechter&) = delete;
    Rahmenwaechter& operator=(const Rahmenwaechter&) = delete;

    bool nativeEventFilter(const QByteArray& art, void* nachricht, qintptr*) override
    {
        if (art != "xcb_generic_event_t" || fenster_->internalWinId() == 0)
            return false;
        const auto* e = static_cast<const xcb_generic_event_t*>(nachricht);
        xcb_window_t betroffen = XCB_NONE;
        switch (e->response_type & 0x7f) {
        case XCB_PROPERTY_NOTIFY:
            betroffen = reinterpret_cast<const xcb_property_notify_event_t*>(e)->window;
            break;
        case XCB_REPARENT_NOTIFY:
            betroffen = reinterpret_cast<const xcb_reparent_notify_event_t*>(e)->window;
            break;
        default: return false;
        }
        if (betroffen == fenster_->internalWinId()) {
            // Qt reads the frame anew only after the event: looked at once it has.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    blicke_ = 0;
                    uhr_.start();
                    pruefen();
                },
                Qt::QueuedConnection);
        }
        return false;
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
        if (!fenster_->isVisible())
            return;
        const QMargins m = rand(fenster_);
        const QSize rahmen = fenster_->size().grownBy(m);
        const QScreen* schirm = schirm_ ? schirm_.data() : fenster_->screen();
        if (rahmen == rahmen_ || !schirm)
            return;
        // Only a frame of another size moves the window: one the user moved keeps its place.
        rahmen_ = rahmen;
        // The client area is put where the frame leaves it, whatever Qt believes of the
        // frame.
        fenster_->windowHandle()->setPosition(ecke(schirm, rahmen, teiler_)
                                              + QPoint(m.left(), m.top()));
    }

    void fertig()
    {
        uhr_.stop();
        fenster_->removeEventFilter(this);
        QCoreApplication::instance()->removeNativeEventFilter(this);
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
    fenster->move(ecke(schirm, aussen, teiler));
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
