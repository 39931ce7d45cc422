#pragma once
#include <QApplication>

// The application object. Commands catch their own errors; what still reaches the event
// dispatch is memory running out while Qt lays out or paints a large text, and that is
// shown by the default error display.
class Anwendung : public QApplication {
    Q_OBJECT
public:
    Anwendung(int& argc, char** argv);
    bool notify(QObject* empfaenger, QEvent* ereignis) override;
};
