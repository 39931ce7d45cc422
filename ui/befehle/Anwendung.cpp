/*
 * Delivers each event through Qt and turns a std::bad_alloc from its handling into a message,
 * after which the event counts as handled.
 */
#include "ui/befehle/Anwendung.h"

#include "ui/befehle/Fehleranzeige.h"

#include <new>

Anwendung::Anwendung(int& argc, char** argv) : QApplication(argc, argv) {}

bool Anwendung::notify(QObject* empfaenger, QEvent* ereignis)
{
    try {
        return QApplication::notify(empfaenger, ereignis);
    } catch (const std::bad_alloc&) {
        fehleranzeige::speicherFehlt();
    }
    return true;
}
