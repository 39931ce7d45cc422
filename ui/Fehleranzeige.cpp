/*
 * Turns exceptions into a message box so that the program can run on. Commands go through
 * ausfuehren, which catches standard exceptions; Qt events go through Anwendung::notify, which
 * catches only failed allocations. Both paths end in zeigen, which supplies the title and the
 * closing period.
 */
#include "ui/Fehleranzeige.h"

#include "ui/Meldungen.h"

#include <QFileInfo>
#include <QWidget>

#include <exception>
#include <new>

namespace fehleranzeige {

QString anwendungstitel(const QString& programmdatei)
{
    QString name = QFileInfo(programmdatei).fileName();
    // Without a dot, indexOf gives -1 and left(-1) keeps the whole name.
    name = name.left(name.indexOf(QLatin1Char('.')));
    return name.left(1) + name.mid(1).toLower();
}

QString mitPunkt(const QString& meldung)
{
    // Compares character codes: "e" (101) gets a period, "!" (33) does not.
    if (!meldung.isEmpty() && meldung.back().unicode() > u'.')
        return meldung + QLatin1Char('.');
    return meldung;
}

void zeigen(const QString& meldung)
{
    QWidget* besitzer = QApplication::activeWindow();
    meldungen::systemFehler(besitzer, anwendungstitel(QCoreApplication::applicationFilePath()),
                            mitPunkt(meldung));
}

namespace {

void speicherFehlt()
{
    zeigen(QStringLiteral("Zu wenig Arbeitsspeicher"));
}

} // namespace

void ausfuehren(const std::function<void()>& befehl)
{
    // bad_alloc derives from std::exception, so its handler must come first.
    try {
        befehl();
    } catch (const std::bad_alloc&) {
        speicherFehlt();
    } catch (const std::exception& e) {
        zeigen(QString::fromUtf8(e.what()));
    }
}

} // namespace fehleranzeige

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
