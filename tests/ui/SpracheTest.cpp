#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Passwort.h"
#include "ui/Programm.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <clocale>

using namespace testhelfer;

namespace {

// The items of the context menu that a right click opens in `bereich`, which is closed
// again; nothing when no menu shows within a minute (a hang). Some areas show their menu and
// return, others wait in its loop: the menu is read wherever it shows.
QStringList kontextmenue(QWidget* bereich)
{
    QStringList eintraege;
    bool gelesen = false;
    QTimer waechter;
    waechter.setInterval(5);
    QObject::connect(&waechter, &QTimer::timeout, [&] {
        auto* menue = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menue || gelesen)
            return;
        gelesen = true;
        for (const QAction* a : menue->actions())
            if (!a->isSeparator())
                eintraege << a->text().section(QLatin1Char('\t'), 0, 0);
        menue->close();
    });
    waechter.start();
    // Through the window, where Qt turns the click into the control's context menu request.
    QWidget* fenster = bereich->window();
    QTest::mouseClick(fenster->windowHandle(), Qt::RightButton, {},
                      bereich->mapTo(fenster, bereich->rect().center()));
    QTest::qWaitFor([&] { return gelesen; }, 60000);
    return eintraege;
}

// What a file dialog shows besides the file names.
QStringList beschriftungen(QWidget* dialog)
{
    QStringList texte{dialog->windowTitle()};
    for (const QLabel* l : dialog->findChildren<QLabel*>())
        if (l->isVisible() && !l->text().isEmpty())
            texte << l->text();
    for (const QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->isVisible() && !b->text().isEmpty())
            texte << b->text();
    return texte;
}

} // namespace

// Qt's own parts of the windows and the program's numbers are German whatever the locale
// the program runs under; run under an English locale and under C.
class SpracheTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The test is only worth something when the locale it asks for is in force, for Qt
        // and for the C library alike.
        const QByteArray verlangt = qgetenv("LC_ALL");
        if (verlangt.startsWith("en_")) {
            QCOMPARE(QLocale::system().language(), QLocale::English);
            QCOMPARE(QByteArray(std::setlocale(LC_ALL, nullptr)), verlangt);
        }
    }

    void init() { fensterErzeugen(); }
    void cleanup() { FensterZerstoeren(); }

    void dateidialoge_data()
    {
        QTest::addColumn<QString>("befehl");
        QTest::addColumn<QStringList>("erwartet");
        QTest::addColumn<Meldungsbild>("meldung");
        QTest::newRow("Laden")
            << "Laden" << QStringList{"Öffnen",  "Suchen in:", "Datei&name:", "Dateien des Typs:",
                                      "&Öffnen", "Abbrechen"}
            << Meldungsbild{"Es wurde keine Datei gewählt!", "Fehler", QMessageBox::Critical};
        QTest::newRow("Speichern")
            << "Speichern" << QStringList{"Speichern unter",   "Suchen in:", "Datei&name:",
                                          "Dateien des Typs:", "S&peichern", "Abbrechen"}
            << Meldungsbild{"Die Datei wurde nicht gespeichert!", "Warnung", QMessageBox::Warning};
    }
    void dateidialoge()
    {
        QFETCH(QString, befehl);
        QFETCH(QStringList, erwartet);
        QFETCH(Meldungsbild, meldung);
        bereich("Ausgabe")->setPlainText(QStringLiteral("ETWAS\n"));
        QAction* aktion = testhelfer::befehl(qPrintable(befehl));
        QStringList gesehen;
        const auto meldungen =
            mitAntworten([aktion] { aktion->trigger(); },
                         {[&](QWidget* w) {
                              SchliessenAmEnde amEnde(w);
                              QVERIFY(qobject_cast<QFileDialog*>(w));
                              gesehen = beschriftungen(w);
                              for (QPushButton* b : w->findChildren<QPushButton*>())
                                  if (b->text() == QLatin1String("Abbrechen"))
                                      QTest::mouseClick(b, Qt::LeftButton);
                          },
                          knopf(QStringLiteral("OK"))});
        for (const QString& text : erwartet)
            QVERIFY2(gesehen.contains(text), qPrintable(gesehen.join(QLatin1String(" | "))));
        QCOMPARE(meldungen.size(), std::size_t(2));
        QCOMPARE(bild(meldungen[1]), meldung);
    }

    void kontextmenues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("erwartet");
        const QStringList bearbeitbar{"&Rückgängig",    "Wieder&herstellen", "&Ausschneiden",
                                      "&Kopieren",      "Einf&ügen",         "Löschen",
                                      "Alles auswählen"};
        QTest::newRow("Eingabe") << "Eingabe" << bearbeitbar;
        QTest::newRow("Ausgabe") << "Ausgabe" << bearbeitbar;
        QTest::newRow("Schluesselwort") << "Schluesselwort" << bearbeitbar;
        QTest::newRow("ZahlenListe")
            << "ZahlenListe" << QStringList{"&Kopieren", "Alles auswählen"};
    }
    void kontextmenues()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, erwartet);
        QCOMPARE(kontextmenue(teil<QWidget>(Borkan, qPrintable(name))), erwartet);
    }

    void zahlenInMeldungen()
    {
        // The limit grouped by thousands with points, worked out here without any locale.
        QString grenze = QString::number(TBorkan::MaxSchluesselwortLaenge);
        for (qsizetype i = grenze.size() - 3; i > 0; i -= 3)
            grenze.insert(i, QLatin1Char('.'));
        const auto meldungen = mitAntworten(
            [] { befehl("generieren")->trigger(); },
            {[](QWidget*) {
                 auto* feld = teil<QLineEdit>(PasswordDlg, "Passwort");
                 feld->clear();
                 QTest::keyClicks(feld, QString::number(TBorkan::MaxSchluesselwortLaenge + 1));
                 QTest::keyClick(feld, Qt::Key_Return);
             },
             knopf(QStringLiteral("OK"))});
        QCOMPARE(meldungen.size(), std::size_t(2));
        QCOMPARE(bild(meldungen[1]),
                 (Meldungsbild{
                     QString("Das Schlüsselwort darf höchstens %1 Zeichen lang sein.").arg(grenze),
                     "Fehler", QMessageBox::Critical}));
    }
};

BORKAN_TEST_MAIN(SpracheTest)
#include "SpracheTest.moc"
