#include "ui/ClickableLabel.h"

#include <QMouseEvent>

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
