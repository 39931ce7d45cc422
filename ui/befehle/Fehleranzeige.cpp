/*
 * Turns an exception from a command into a message box: ausfuehren() catches it, zeigen() builds
 * caption and text, and control returns to the caller once the box is closed.
 */
#include "ui/befehle/Fehleranzeige.h"

#include "core/Befehlsregeln.h"
#include "dateien/Zeichensatz.h"
#include "ui/befehle/Meldungen.h"

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

#include <exception>
#include <new>

namespace fehleranzeige {

QString anwendungstitel(const QString& programmdatei)
{
    // "/opt/ABC.x.bin" gives "ABC" and then "Abc"; without a dot indexOf() yields -1, for which
    // left() keeps the whole name.
    QString name = QFileInfo(programmdatei).fileName();
    name = name.left(name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

void zeigen(const QString& meldung)
{
    QWidget* besitzer = QApplication::activeWindow();
    meldungen::systemFehler(besitzer, anwendungstitel(QCoreApplication::applicationFilePath()),
                            zeichensatz::ausUtf8(borkan::MitPunkt(meldung.toStdString())));
}

void speicherFehlt()
{
    zeigen(zeichensatz::ausUtf8(borkan::SpeicherFehltText));
}

void ausfuehren(const std::function<void()>& befehl)
{
    // std::bad_alloc derives from std::exception, so its handler has to come first.
    try {
        befehl();
    } catch (const std::bad_alloc&) {
        speicherFehlt();
    } catch (const std::exception& e) {
        zeigen(QString::fromUtf8(e.what()));
    }
}

} // namespace fehleranzeige
