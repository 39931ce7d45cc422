#include "ui/Seitenfenster.h"

#include "ui/Aussehen.h"
#include "ui/Meldungen.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

Seitenfenster::Seitenfenster(QWidget* parent, QSize client, Qt::WindowFlags knoepfe)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | knoepfe)
{
    setWindowIcon(aussehen::programmSymbol());
    setFixedSize(client);
}

void Seitenfenster::setVisible(bool visible)
{
    if (visible && !gezeigt_) {
        gezeigt_ = true;
        // QDialog centres over a parent, and again at every showing unless moved; the
        // program's windows start in the screen's middle and then stay where the user put them.
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s)
            setGeometry(QRect(s->availableGeometry().center() - QPoint(width() / 2, height() / 2),
                              size()));
    }
    QDialog::setVisible(visible);
}

void Seitenfenster::reject()
{
    done(meldungen::Abbruch);
}

void Seitenfenster::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}
