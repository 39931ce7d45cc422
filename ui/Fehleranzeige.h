#pragma once
#include <QApplication>
#include <QString>

#include <functional>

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

// Runs a command; an error it raises ends it and is shown, and the program runs on.
void ausfuehren(const std::function<void()>& befehl);

} // namespace fehleranzeige

// The application object. Commands catch their own errors; what still reaches the event
// dispatch is memory running out while Qt lays out or paints a large text.
class Anwendung : public QApplication {
    Q_OBJECT
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
