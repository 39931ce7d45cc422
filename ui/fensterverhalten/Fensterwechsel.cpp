/*
 * Hands activation on when a modal window is hidden: to a modal window still open, else to the
 * hidden one's parent window, else to the first visible ordinary window. einrichten() puts one
 * filter on the application object, which sees the events of its widgets.
 */
#include "ui/fensterverhalten/Fensterwechsel.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace fensterwechsel {
namespace {

class Waechter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objekt, QEvent* e) override
    {
        if (e->type() != QEvent::Hide || !objekt->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(objekt);
        if (!w->isWindow() || !w->isModal())
            return false;
        QPointer<QWidget> darunter = w->parentWidget() ? w->parentWidget()->window() : nullptr;
        // Deferred until the event loop runs again, since the window is still being hidden here;
        // the QPointer turns null if the parent is destroyed by then.
        QTimer::singleShot(0, this, [darunter] {
            QWidget* ziel = QApplication::activeModalWidget();
            if (!ziel)
                ziel = darunter;
            if (!ziel)
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (t->isVisible() && t->windowType() == Qt::Window && !ziel)
                        ziel = t;
            if (ziel && ziel->isVisible() && !QApplication::activePopupWidget()
                && QApplication::activeWindow() != ziel)
                ziel->activateWindow();
        });
        return false;
    }
};

} // namespace

void einrichten()
{
    // Turns null when the application object deletes its child, so a later application gets a
    // filter of its own.
    static QPointer<Waechter> waechter;
    if (waechter || !qApp)
        return;
    waechter = new Waechter(qApp);
    qApp->installEventFilter(waechter);
}

} // namespace fensterwechsel
