#include "ui/fensterverhalten/Seitenfenster.h"

#include "ui/aussehen/Aussehen.h"
#include "ui/befehle/Meldungen.h"
#include "ui/umgebung/Bildschirm.h"

#include <QKeyEvent>

Seitenfenster::Seitenfenster(QWidget* parent, QSize client, Qt::WindowFlags knoepfe)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | knoepfe)
{
    setWindowIcon(aussehen::programmSymbol());
    setFixedSize(client);
}

void Seitenfenster::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Qt centres a dialog over its parent, and again at every showing unless it was moved;
    // the program's windows start in the screen's middle, placed once their frame is
    // known, and then stay where the user put them.
    if (!gezeigt_) {
        gezeigt_ = true;
        bildschirm::zentrieren(this);
    }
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
