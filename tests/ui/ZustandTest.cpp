// The program keeps no state beyond the user's files: a whole run that opens and cancels
// both file dialogs and quits leaves nothing in its home or XDG folders, and the dialogs
// still open in the working folder. The run is a process of its own, started as the main
// routine starts the program.
#include "tests/hilfen/Programm.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Programm.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QAction>
#include <QDirIterator>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace testhelfer;

namespace {

constexpr char KindVariable[] = "BORKAN_ZUSTAND_LAUF";

// Cancels the file dialog and writes down which one it was and where it opened.
Antwort dialogAbbrechen(QStringList* gesehen)
{
    return [gesehen](QWidget* w) {
        auto* d = qobject_cast<QFileDialog*>(w);
        if (!d)
            return;
        *gesehen << d->objectName() + QLatin1Char(' ') + d->directory().absolutePath();
        d->reject();
    };
}

// The run in the child: both load and save dialogs cancelled, then the program closed.
int kindLaufen(int argc, char** argv)
{
    Anwendung app(argc, argv);
    QStringList gesehen;
    QTimer::singleShot(0, &app, [&] {
        mitAntworten([] { befehl("Laden")->trigger(); },
                     {dialogAbbrechen(&gesehen), knopf(QStringLiteral("OK"))});
        mitAntworten([] { befehl("SwSpeichern")->trigger(); },
                     {dialogAbbrechen(&gesehen), knopf(QStringLiteral("OK"))});
        mitAntworten([] { Borkan->close(); }, {knopf(QStringLiteral("&Ja"))});
    });
    const int rc = ProgrammAusfuehren(app);
    for (const QString& zeile : gesehen)
        std::printf("%s\n", qPrintable(zeile));
    return rc;
}

} // namespace

class ZustandTest : public QObject {
    Q_OBJECT
private slots:
    void nichtsBleibtNachDemLauf()
    {
        QTemporaryDir basis;
        QVERIFY(basis.isValid());
        const QString heim = basis.filePath(QStringLiteral("heim"));
        const QString arbeit = basis.filePath(QStringLiteral("arbeit"));
        for (const QString& o :
             {heim + QStringLiteral("/.config"), heim + QStringLiteral("/.cache"),
              heim + QStringLiteral("/.local/share"), heim + QStringLiteral("/.local/state"),
              arbeit})
            QVERIFY(QDir().mkpath(o));

        const hilfen::Ergebnis lauf = hilfen::programmAusfuehren(
            QCoreApplication::applicationFilePath(), {}, {}, [&](QProcess& p) {
                QProcessEnvironment umgebung = p.processEnvironment();
                umgebung.insert(QLatin1String(KindVariable), QStringLiteral("1"));
                umgebung.insert(QStringLiteral("HOME"), heim);
                umgebung.insert(QStringLiteral("XDG_CONFIG_HOME"),
                                heim + QStringLiteral("/.config"));
                umgebung.insert(QStringLiteral("XDG_CACHE_HOME"), heim + QStringLiteral("/.cache"));
                umgebung.insert(QStringLiteral("XDG_DATA_HOME"),
                                heim + QStringLiteral("/.local/share"));
                umgebung.insert(QStringLiteral("XDG_STATE_HOME"),
                                heim + QStringLiteral("/.local/state"));
                umgebung.insert(QStringLiteral("XDG_RUNTIME_DIR"), basis.path()); // private: 0700
                p.setProcessEnvironment(umgebung);
                p.setWorkingDirectory(arbeit);
            });
        QCOMPARE(lauf.status, 0);

        const QStringList gesehen =
            QString::fromLocal8Bit(lauf.ausgabe).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(gesehen, (QStringList{QStringLiteral("DateiLesen ") + arbeit,
                                       QStringLiteral("DateiSpeichern ") + arbeit}));

        QStringList dateien;
        QDirIterator alle(basis.path(), QDir::Files | QDir::Hidden | QDir::System,
                          QDirIterator::Subdirectories);
        while (alle.hasNext())
            dateien << alle.next();
        QVERIFY2(dateien.isEmpty(), qPrintable(dateien.join(QLatin1Char(' '))));
        // Nor a folder of the run's own in the runtime folder.
        QCOMPARE(
            QDir(basis.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            (QStringList{QStringLiteral("arbeit"), QStringLiteral("heim")}));
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsSet(KindVariable))
        return kindLaufen(argc, argv);
    testhelfer::EigenesZuhause zuhause;
    Anwendung app(argc, argv);
    ZustandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ZustandTest.moc"
