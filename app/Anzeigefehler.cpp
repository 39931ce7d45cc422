#include "app/Anzeigefehler.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace anzeigefehler {
namespace {

// A message of the start, kept; the context's strings are Qt's static ones.
struct Meldung {
    QtMsgType art;
    const char* datei;
    int zeile;
    const char* funktion;
    const char* kategorie;
    QString text;
};

QtMessageHandler bisher = nullptr;
void (*aufraeumen)() = nullptr;
std::vector<Meldung> zurueckgehalten;

QString wert(const char* variable)
{
    const QByteArray w = qgetenv(variable);
    return QString::fromLatin1(variable) + QStringLiteral(": ")
           + (w.isEmpty() ? QStringLiteral("nicht gesetzt")
                          : QStringLiteral("„%1“").arg(QString::fromLocal8Bit(w)));
}

void melden(QtMsgType art, const QMessageLogContext& ort, const QString& text)
{
    // Only the failed start of the platform ends the program here; any other fatal
    // message goes its usual way.
    if (art == QtFatalMsg && text.contains(QLatin1String("platform plugin"))) {
        QStringList umgebung{wert("DISPLAY"), wert("WAYLAND_DISPLAY")};
        if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            umgebung << wert("QT_QPA_PLATFORM");
        const QString satz =
            QStringLiteral("borkan: Keine Anzeige erreichbar (%1). Borkan braucht eine "
                           "grafische Sitzung; ohne sie ver- und entschlüsselt borkan-cli auf "
                           "der Kommandozeile.\n")
                .arg(umgebung.join(QStringLiteral(", ")));
        std::fputs(satz.toLocal8Bit().constData(), stderr);
        std::fflush(stderr);
        // The application object is half made: nothing may run its destructors.
        if (aufraeumen)
            aufraeumen();
        std::_Exit(1);
    }
    if (art == QtFatalMsg) {
        durchlassen();
        bisher(art, ort, text);
        return;
    }
    zurueckgehalten.push_back({art, ort.file, ort.line, ort.function, ort.category, text});
}

} // namespace

void abfangen(void (*vorDemEnde)())
{
    aufraeumen = vorDemEnde;
    bisher = qInstallMessageHandler(melden);
}

void durchlassen()
{
    qInstallMessageHandler(bisher);
    for (const Meldung& m : zurueckgehalten)
        bisher(m.art, QMessageLogContext(m.datei, m.zeile, m.funktion, m.kategorie), m.text);
    zurueckgehalten.clear();
}

} // namespace anzeigefehler
