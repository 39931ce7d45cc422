#pragma once
#include <QApplication>
#include <QString>

// The default error display: whatever a command throws ends that command, is shown
// in a stop box captioned with the application title, and the program runs on.
namespace fehleranzeige {

// The program file's name without folder, cut at its first dot, lower case after
// the first character.
QString anwendungstitel(const QString& programmdatei);

// The message with a period appended when it is not empty and ends after '.'.
QString mitPunkt(const QString& meldung);

// Shows `meldung` the way every uncaught error is shown.
void zeigen(const QString& meldung);

} // namespace fehleranzeige

// The application object; it dispatches every event, so that is where errors are caught.
class Anwendung : public QApplication {
    Q_OBJECT
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
