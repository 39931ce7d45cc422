#include "ui/bedienelemente/ClickableLabel.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ClickableLabel::ClickableLabel(const QString& text, QWidget* parent) : QLabel(text, parent)
{
    setFocusPolicy(Qt::TabFocus);
}

void ClickableLabel::mousePressEvent(QMouseEvent* e)
{
    gedrueckt_ = e->button() == Qt::LeftButton;
    QLabel::mousePressEvent(e);
}

// A click is a press and a release of the left button both on the label.
void ClickableLabel::mouseReleaseEvent(QMouseEvent* e)
{
    const bool klick =
        gedrueckt_ && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    gedrueckt_ = false;
    QLabel::mouseReleaseEvent(e);
    if (klick)
        emit clicked();
}

void ClickableLabel::enterEvent(QEnterEvent* e)
{
    QLabel::enterEvent(e);
    emit entered();
}

void ClickableLabel::leaveEvent(QEvent* e)
{
    QLabel::leaveEvent(e);
    emit left();
}

void ClickableLabel::keyPressEvent(QKeyEvent* e)
{
    const int t = e->key();
    if ((t == Qt::Key_Return || t == Qt::Key_Enter || t == Qt::Key_Space) && !e->isAutoRepeat()
        && e->modifiers() == Qt::NoModifier) {
        e->accept();
        emit clicked();
        return;
    }
    QLabel::keyPressEvent(e);
}

// As on the classic desktop the mark shows only where the keyboard moved the focus, so a
// window used with the mouse looks as it always did.
void ClickableLabel::focusInEvent(QFocusEvent* e)
{
    switch (e->reason()) {
    case Qt::TabFocusReason:
    case Qt::BacktabFocusReason:
        // A dialog being shown sends one to its last focused control before that has the
        // focus back: not the keyboard's doing.
        if (hasFocus())
            perTastatur_ = true;
        break;
    case Qt::ActiveWindowFocusReason: // back from another window: as it was
        break;
    default: perTastatur_ = false;
    }
    QLabel::focusInEvent(e);
}

void ClickableLabel::hideEvent(QHideEvent* e)
{
    perTastatur_ = false;
    QLabel::hideEvent(e);
}

void ClickableLabel::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (!hasFocus() || !perTastatur_)
        return;
    QPainter p(this);
    p.setPen(QPen(palette().color(foregroundRole()), 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}
