/*
 * Answers a screen reader's questions about a chart by asking the widget each time; nothing is
 * stored here. The value interface is offered only while the chart has a selection, and value and
 * limits are read from that selection. A value the reader sets goes back to the chart as a new
 * choice.
 */
#include "ui/zugang/DiagrammZugang.h"

#include "ui/bedienelemente/Diagramm.h"

DiagrammZugang::DiagrammZugang(Diagramm* d) : QAccessibleWidget(d, d->zugangsrolle()) {}

Diagramm* DiagrammZugang::diagramm() const
{
    return static_cast<Diagramm*>(widget());
}

QString DiagrammZugang::text(QAccessible::Text t) const
{
    if (t == QAccessible::Description)
        return diagramm()->beschreibung();
    if (t == QAccessible::Value)
        if (const auto a = diagramm()->auswahl())
            return QString::number(a->wert);
    return QAccessibleWidget::text(t);
}

void* DiagrammZugang::interface_cast(QAccessible::InterfaceType t)
{
    if (t == QAccessible::ValueInterface && diagramm()->auswahl())
        return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
}

QVariant DiagrammZugang::currentValue() const
{
    const auto a = diagramm()->auswahl();
    // The selection may have gone since the interface was handed out, so an invalid QVariant
    // stands for no value.
    return a ? QVariant(a->wert) : QVariant();
}

void DiagrammZugang::setCurrentValue(const QVariant& wert)
{
    diagramm()->auswaehlen(wert.toInt());
}

QVariant DiagrammZugang::maximumValue() const
{
    const auto a = diagramm()->auswahl();
    return a ? QVariant(a->groesster) : QVariant();
}

QVariant DiagrammZugang::minimumValue() const
{
    const auto a = diagramm()->auswahl();
    return a ? QVariant(a->kleinster) : QVariant();
}
