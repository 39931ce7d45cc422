/*
 * Describes clickable labels and the number row to Qt's accessibility and reports the row's
 * changes to a screen reader. einrichten() installs beschreibung() as a factory, which Qt then
 * asks by class name for a widget's interface. The two reporting functions return at once while
 * accessibility is inactive; otherwise one sends a text event itself and the other hands over to
 * the row's own interface.
 */
#include "ui/Zugang.h"

#include "ui/ClickableLabel.h"
#include "ui/ZahlenreiheAnzeige.h"
#include "ui/ZahlenreiheZugang.h"

#include <QAccessibleWidget>
#include <QScrollBar>

#include <algorithm>
#include <climits>

namespace {

// A clickable label: its text as its name, its role as the label says (a link or plain
// text), and the action that clicks it, so that a screen reader can follow it.
class KlickbarZugang : public QAccessibleWidget {
public:
    explicit KlickbarZugang(ClickableLabel* l) : QAccessibleWidget(l, l->zugangsrolle()) {}

    ClickableLabel* label() const { return static_cast<ClickableLabel*>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = QAccessibleWidget::text(t);
        // A name the base class finds wins; the label's text stands in when there is none.
        if (t == QAccessible::Name && s.isEmpty())
            s = label()->text();
        return s;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true; // as every label
        s.linked = role() == QAccessible::Link;
        return s;
    }

    QStringList actionNames() const override
    {
        return QStringList{zugang::klickAktion()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override
    {
        // Emitting the signal directly runs the slots a mouse click would, without a press or
        // release.
        if (name == zugang::klickAktion())
            emit label()->clicked();
        else
            QAccessibleWidget::doAction(name);
    }
};

QAccessibleInterface* beschreibung(const QString& klasse, QObject* objekt)
{
    if (klasse == QLatin1String("ZahlenreiheAnzeige"))
        return new ZahlenreiheZugang(static_cast<ZahlenreiheAnzeige*>(objekt));
    if (klasse == QLatin1String("ClickableLabel"))
        return new KlickbarZugang(static_cast<ClickableLabel*>(objekt));
    // Null leaves the object to Qt's other factories and built-in descriptions.
    return nullptr;
}

} // namespace

namespace zugang {

void zahlenreiheGeaendert(ZahlenreiheAnzeige* z, const QString& vorher)
{
    if (!QAccessible::isActive())
        return;
    // The event replaces the whole text from position 0 and reads the new one here, so the row
    // must already hold it.
    QAccessibleTextUpdateEvent e(z, 0, vorher, z->text());
    QAccessible::updateAccessibility(&e);
}

void zahlenreiheMarkiert(ZahlenreiheAnzeige* z)
{
    if (!QAccessible::isActive())
        return;
    if (auto* i = dynamic_cast<ZahlenreiheZugang*>(QAccessible::queryAccessibleInterface(z)))
        i->markierungMelden();
}

void einrichten()
{
    static const bool eingerichtet = [] {
        QAccessible::installFactory(beschreibung);
        return true;
    }();
    (void)eingerichtet;
}

} // namespace zugang
