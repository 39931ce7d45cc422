/*
 * Supplies the drawing helpers and event handling that the concrete charts build on. A subclass's
 * paintEvent calls grundZeichnen first, then draws its data, or leerZeichnen in their place, and
 * puts the legend on top. Once its data change it calls geaendert, which schedules the repaint and
 * reports to assistive technology, asking the virtual auswahl for a value to announce.
 */
#include "ui/bedienelemente/Diagramm.h"

#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

Diagramm::Diagramm(QWidget* parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer erases the widget before a paint, so each paintEvent has to cover the whole
    // area, which grundZeichnen does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

aussehen::Diagrammfarben Diagramm::farben() const
{
    return aussehen::diagrammfarben(palette());
}

void Diagramm::grundZeichnen(QPainter& p) const
{
    const aussehen::Diagrammfarben f = farben();
    p.fillRect(rect(), f.grund);
    p.setPen(f.vergleich);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    if (hasFocus()) {
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.rect = rect().adjusted(2, 2, -2, -2);
        o.backgroundColor = f.grund;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
}

int Diagramm::legendenHoehe() const
{
    return fontMetrics().height() + 6;
}

void Diagramm::legendeZeichnen(QPainter& p,
                               const std::vector<std::pair<QString, QColor>>& eintraege) const
{
    const QFontMetrics m = fontMetrics();
    const aussehen::Diagrammfarben f = farben();
    const int kaestchen = m.ascent() - 2;
    const double grundlinie = 4 + m.ascent();
    double x = width() - 8;
    // Runs backwards from the right edge, so the names still read left to right in the order
    // given; x is the left end of what is drawn so far.
    for (auto it = eintraege.rbegin(); it != eintraege.rend(); ++it) {
        x -= m.horizontalAdvance(it->first);
        p.setPen(f.schrift);
        p.drawText(QPointF(x, grundlinie), it->first);
        if (it->second.isValid()) { // else the name shows its own mark
            x -= kaestchen + 4;
            p.fillRect(QRectF(x, grundlinie - kaestchen, kaestchen, kaestchen), it->second);
        }
        x -= 12;
    }
}

void Diagramm::leerZeichnen(QPainter& p, const QString& text) const
{
    p.setPen(farben().schrift);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap, text);
}

void Diagramm::geaendert()
{
    update();
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent e(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&e);
    if (const std::optional<Auswahl> a = auswahl()) {
        QAccessibleValueChangeEvent w(this, a->wert);
        QAccessible::updateAccessibility(&w);
    }
}

void Diagramm::changeEvent(QEvent* e)
{
    QWidget::changeEvent(e);
    // Colours and font are looked up anew at each paint, so a repaint is all a change needs.
    if (e->type() == QEvent::PaletteChange || e->type() == QEvent::FontChange)
        update();
}

void Diagramm::focusInEvent(QFocusEvent* e)
{
    QWidget::focusInEvent(e);
    update();
}

void Diagramm::focusOutEvent(QFocusEvent* e)
{
    QWidget::focusOutEvent(e);
    update();
}
