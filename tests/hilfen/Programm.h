#pragma once
// A program run to its end through QProcess: what it wrote and how it ended.
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <functional>

namespace hilfen {

struct Ergebnis {
    QByteArray ausgabe;
    QByteArray fehler;
    int status = -1; // -1: it did not start, did not end within two minutes, or crashed
};

// Runs the program with this input in a fixed locale (LC_ALL=C.UTF-8), so that messages
// and numbers read the same everywhere; `vorbereiten` sets up the process before it starts.
Ergebnis programmAusfuehren(const QString& programm, const QStringList& argumente,
                            const QByteArray& eingabe = {},
                            const std::function<void(QProcess&)>& vorbereiten = {});

} // namespace hilfen
