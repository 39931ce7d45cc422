#include "ui/fensterverhalten/Hinweiszeiten.h"

#include <QHelpEvent>
#include <QProxyStyle>
#include <QToolTip>
#include <QWidget>

namespace {

// Qt asks the style of the control under the pointer how long the pointer must rest.
class Wartezeit : public QProxyStyle {
public:
    explicit Wartezeit(int ms) : ms_(ms) {}

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* ret) const override
    {
        if (hint == SH_ToolTip_WakeUpDelay)
            return ms_;
        return QProxyStyle::styleHint(hint, option, widget, ret);
    }

private:
    int ms_;
};

// Shows the hint for the control's own time instead of Qt's.
class Anzeigedauer : public QObject {
public:
    Anzeigedauer(QWidget* control, int ms) : QObject(control), ms_(ms) {}

    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = static_cast<QWidget*>(o);
        if (e->type() != QEvent::ToolTip || w->toolTip().isEmpty())
            return false;
        QToolTip::showText(static_cast<QHelpEvent*>(e)->globalPos(), w->toolTip(), w, w->rect(),
                           ms_);
        return true;
    }

private:
    int ms_;
};

} // namespace

void hinweisZeiten(QWidget* control, std::chrono::milliseconds zeigenNach,
                   std::chrono::milliseconds verbergenNach)
{
    auto* stil = new Wartezeit(static_cast<int>(zeigenNach.count()));
    stil->setParent(control);
    control->setStyle(stil);
    control->installEventFilter(new Anzeigedauer(control, static_cast<int>(verbergenNach.count())));
}
