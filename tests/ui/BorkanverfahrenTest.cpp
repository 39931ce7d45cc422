#include "core/Alphabete.h"
#include "core/Verschiebung.h"
#include "core/Windows1252.h"
#include "core/Zahlenfolge.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/About.h"
#include "ui/Fehleranzeige.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Programm.h"
#include "ui/Mnemonik.h"
#include "ui/Texte.h"
#include "ui/Textbereich.h"

#include <QAction>
#include <QApplication>
#include "ui/ClickableLabel.h"
#include <QDate>
#include <QFontInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

using namespace testhelfer;

namespace {

QString text(const QPlainTextEdit* t)
{
    return textbereich::text(t);
}

// Encrypts ASCII-only text with the core directly, as an independent expectation.
QString erwartet(const QString& schluessel, const QString& eingabe, std::string_view alphabet,
                 int32_t richtung)
{
    const std::string wort = schluessel.toStdString();
    const auto folge = borkan::ZahlenfolgeBilden(wort, alphabet, int32_t(alphabet.size()));
    std::vector<std::string> zeilen;
    for (const QString& z : textbereich::zeilen(eingabe))
        zeilen.push_back(z.toStdString());
    QString aus;
    for (const auto& z :
         borkan::TextVerschieben(zeilen, alphabet, int32_t(alphabet.size()), folge, richtung))
        aus += QString::fromStdString(z) + QLatin1Char('\n');
    return aus;
}

} // namespace

class BorkanverfahrenTest : public QObject {
    Q_OBJECT

    void eingeben(const QString& schluessel, const QString& eingabe)
    {
        Borkan->Schluesselwort->setPlainText(schluessel);
        Borkan->Eingabe->setPlainText(eingabe);
    }
    // Start, expecting no message.
    void starten() { mitAntworten([] { Borkan->Start->trigger(); }, {}); }

private slots:
    void initTestCase()
    {
        FensterErzeugen();
        Borkan->show();
        QVERIFY(QTest::qWaitForWindowExposed(Borkan));
    }

    // Must run first: the state right after start-up.
    void nachDemStart()
    {
        QCOMPARE(text(Borkan->Schluesselwort), texte::VorgabeSchluesselwort + "\n");
        QCOMPARE(text(Borkan->Eingabe), texte::VorgabeEingabe + "\n");
        QCOMPARE(textbereich::zeilen(text(Borkan->Eingabe)).size(), 1);
        QVERIFY(text(Borkan->ZahlenListe).isEmpty());
        QVERIFY(text(Borkan->Ausgabe).isEmpty());
        QVERIFY(Borkan->Verschluesseln->isChecked());
        QVERIFY(!Borkan->entschluesseln->isChecked());
        QVERIFY(Borkan->Standardnormal->isChecked());
        QCOMPARE(Borkan->aktuellesAlphabet(), std::string(borkan::StandardAlphabet));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 26);
        QCOMPARE(Borkan->aktuelleRichtung(), 1);
        QCOMPARE(Borkan->LabelAnzeige->text(), QStringLiteral("verschlüsselte Datei"));
        QCOMPARE(Borkan->LabelAnzeige->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QCOMPARE(Borkan->windowTitle(), QStringLiteral("Borkanverfahren ")
                                            + QString::number(QDate::currentDate().year())
                                            + texte::TitelZusatz);
        QVERIFY(!(Borkan->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(Borkan->ZahlenListe->isReadOnly());
        QVERIFY(!Borkan->Schluesselwort->isReadOnly());
    }

    void mnemonikRegel_data()
    {
        QTest::addColumn<QStringList>("vorher");
        QTest::addColumn<QStringList>("nachher");
        QTest::newRow("Codierungsart")
            << QStringList{"verschlüsseln", "entschlüsseln"}
            << QStringList{"&verschlüsseln", "&entschlüsseln"};
        QTest::newRow("Alphabet")
            << QStringList{"Standard normal", "Standard zufällig", "Erweitert normal",
                           "Erweitert zufällig"}
            << QStringList{"&Standard normal", "S&tandard zufällig", "&Erweitert normal",
                           "E&rweitert zufällig"};
        QTest::newRow("markierte zuerst, auch hinter unmarkierten")
            << QStringList{"Sonne", "&Stern"} << QStringList{"S&onne", "&Stern"};
        QTest::newRow("doppelt markiert verliert")
            << QStringList{"&Laden", "&Löschen"} << QStringList{"&Laden", "Lö&schen"};
        QTest::newRow("Umlaute, ß und Leerzeichen nie")
            << QStringList{"A", "ÄßA b"} << QStringList{"&A", "ÄßA &b"};
        QTest::newRow("Trenner und Ziffern")
            << QStringList{"-", "1 x"} << QStringList{"-", "&1 x"};
        QTest::newRow("nichts frei")
            << QStringList{"ab", "ab", "ba"} << QStringList{"&ab", "a&b", "ba"};
    }
    void mnemonikRegel()
    {
        QFETCH(QStringList, vorher);
        QFETCH(QStringList, nachher);
        QCOMPARE(mnemonik::zuweisen(vorher), nachher);
    }

    void menueleiste()
    {
        QStringList leiste;
        for (QAction* a : Borkan->MainMenu->actions())
            leiste << a->text();
        QCOMPARE(leiste, (QStringList{"&Datei", "&Codierungsart", "&Alphabet", "Schlüssel&wort",
                                      "&Start", "&Hilfe"}));
        QVERIFY(Borkan->Start->menu() == nullptr);
        QCOMPARE(Borkan->Standardzufall->text(), QStringLiteral("S&tandard zufällig"));
        QCOMPARE(Borkan->ErweitertZufall->text(), QStringLiteral("E&rweitert zufällig"));
        for (QAction* oben : Borkan->MainMenu->actions())
            for (QAction* a : oben->menu() ? oben->menu()->actions() : QList<QAction*>{oben})
                QVERIFY2(a->shortcut().isEmpty(), qPrintable(a->text()));
    }

    // Every character a key word or a number row can hold takes one width, so that the
    // row's fields line up under whatever fonts the desktop has.
    void schriftenMitFesterBreite()
    {
        const QString zeichen =
            QString::fromStdU16String(cp1252::decode(borkan::ErweitertAlphabet));
        for (const QPlainTextEdit* bereich : {Borkan->Schluesselwort, Borkan->ZahlenListe}) {
            QCOMPARE(andersBreit(bereich->font(), zeichen), QString());
            QVERIFY(QFontInfo(bereich->font()).fixedPitch());
            QVERIFY(QFontInfo(bereich->font()).bold());
        }
    }

    void startMitVorgaben()
    {
        Borkan->Standardnormal->trigger();
        Borkan->Verschluesseln->trigger();
        eingeben(texte::VorgabeSchluesselwort + "\n", texte::VorgabeEingabe + "\n");
        starten();
        const std::string wort = texte::VorgabeSchluesselwort.toStdString();
        const auto folge = borkan::ZahlenfolgeBilden(wort, borkan::StandardAlphabet, 26);
        QCOMPARE(text(Borkan->ZahlenListe),
                 QString::fromStdString(borkan::ZahlenfolgeZeile(folge, int32_t(wort.size())))
                     + "\n");
        QCOMPARE(text(Borkan->Ausgabe),
                 erwartet(texte::VorgabeSchluesselwort, texte::VorgabeEingabe,
                          borkan::StandardAlphabet, 1));
        QVERIFY(text(Borkan->Ausgabe) != texte::VorgabeEingabe + "\n");
        // Twice without change: the same result.
        const QString erstes = text(Borkan->Ausgabe);
        starten();
        QCOMPARE(text(Borkan->Ausgabe), erstes);
    }

    void zeilenDerEingabe_data()
    {
        QTest::addColumn<QString>("eingabe");
        QTest::addColumn<QString>("ausgabe"); // under key word "B": every letter moves by 1
        QTest::newRow("nur Zeilenumbruch") << "\n" << "\n";
        QTest::newRow("ohne Umbruch am Ende") << "AB" << "BC\n";
        QTest::newRow("drei Zeilen mit Umbruch") << "A\nB\nC\n" << "B\nC\nD\n";
        QTest::newRow("Leerzeilen dazwischen") << "A\n\n\nZ" << "B\n\n\nA\n";
        QTest::newRow("Fremdes bleibt") << "a-Z 9" << "a-A 9\n";
    }
    void zeilenDerEingabe()
    {
        QFETCH(QString, eingabe);
        QFETCH(QString, ausgabe);
        Borkan->Standardnormal->trigger();
        Borkan->Verschluesseln->trigger();
        eingeben("B", eingabe);
        starten();
        QCOMPARE(text(Borkan->Ausgabe), ausgabe);
        QCOMPARE(text(Borkan->ZahlenListe), QStringLiteral(" 1\n"));
    }

    void schluesselUeberMehrereZeilen()
    {
        Borkan->Standardnormal->trigger();
        eingeben("KALTER\nWIND\n\nUEBER", texte::VorgabeEingabe);
        starten();
        const QString mehrzeilig = text(Borkan->Ausgabe);
        const QString reihe = text(Borkan->ZahlenListe);
        eingeben("KALTERWINDUEBER", texte::VorgabeEingabe);
        starten();
        QCOMPARE(text(Borkan->Ausgabe), mehrzeilig);
        QCOMPARE(text(Borkan->ZahlenListe), reihe);
    }

    // Characters that Windows-1252 lacks belong to no alphabet and stay where they were.
    void fremdeZeichenBleibenErhalten()
    {
        Borkan->ErweitertNormal->trigger();
        Borkan->Verschluesseln->trigger();
        const QString eingabe = QStringLiteral("Zło\u00A0ty 😀 Ä€\t!");
        eingeben("a", eingabe);
        starten();
        const QString aus = text(Borkan->Ausgabe);
        QCOMPARE(aus.size(), eingabe.size() + 1);
        // ł, the no-break space, both halves of the emoji and the tab are in no alphabet.
        for (qsizetype i : {1, 3, 7, 8, 12})
            QCOMPARE(aus[i], eingabe[i]);
        QCOMPARE(aus[0], QChar(u'Ä')); // after Z comes Ä in the extended alphabet
        QCOMPARE(aus[2], QChar(u'p'));
        QCOMPARE(aus[4], QChar(u'u'));
        QCOMPARE(aus[6], QChar(u'ß')); // the space moves to ß
    }

    void umschaltEnterIstZeilenumbruch()
    {
        Borkan->Standardnormal->trigger();
        Borkan->Verschluesseln->trigger();
        eingeben("B", QString());
        Borkan->Eingabe->setFocus();
        QTest::keyClicks(Borkan->Eingabe, "AB");
        QTest::keyClick(Borkan->Eingabe, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(Borkan->Eingabe, "C");
        starten();
        QCOMPARE(text(Borkan->Ausgabe), QStringLiteral("BC\nD\n"));
    }

    void langeZeilenGanz()
    {
        Borkan->Standardnormal->trigger();
        Borkan->Verschluesseln->trigger();
        const QString lang(10000, QLatin1Char('A'));
        eingeben("B", lang);
        starten();
        QCOMPARE(text(Borkan->Ausgabe), QString(10000, QLatin1Char('B')) + "\n");
    }

    void leereEingabe()
    {
        eingeben("B", "X");
        starten();
        const QString vorher = text(Borkan->Ausgabe);
        for (const QString& schluessel : {QStringLiteral("B"), QString()}) {
            eingeben(schluessel, QString());
            const auto m = mitAntworten([] { Borkan->Start->trigger(); }, {knopf("OK")});
            QCOMPARE(m.size(), std::size_t(1));
            QCOMPARE(m[0].text, QStringLiteral("Es gibt nichts zu verarbeiten!"));
            QCOMPARE(m[0].titel, QStringLiteral("Information"));
            QCOMPARE(m[0].symbol, QMessageBox::Information);
            QCOMPARE(m[0].knoepfe, QStringList{"OK"});
            QVERIFY(text(Borkan->ZahlenListe).isEmpty());
            QCOMPARE(text(Borkan->Ausgabe), vorher);
        }
    }

    void leeresSchluesselwort_data()
    {
        QTest::addColumn<QString>("schluessel");
        QTest::newRow("leer") << "";
        QTest::newRow("nur Umbrüche") << "\n\n\n";
    }
    void leeresSchluesselwort()
    {
        QFETCH(QString, schluessel);
        eingeben("B", "X");
        starten();
        const QString vorher = text(Borkan->Ausgabe);
        eingeben(schluessel, "ABC");
        const auto m = mitAntworten([] { Borkan->Start->trigger(); }, {taste(Qt::Key_Return)});
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(m[0].text, QStringLiteral("Du hast kein Schlüsselwort eingegeben!"));
        QCOMPARE(m[0].titel, QStringLiteral("Eingabefehler"));
        QCOMPARE(m[0].symbol, QMessageBox::Critical);
        QCOMPARE(m[0].knoepfe, QStringList{"OK"});
        QVERIFY(!m[0].hatBesitzer);
        QVERIFY(text(Borkan->ZahlenListe).isEmpty());
        QCOMPARE(text(Borkan->Ausgabe), vorher);
    }

    void richtungWechseln()
    {
        Borkan->entschluesseln->trigger();
        QVERIFY(Borkan->entschluesseln->isChecked());
        QVERIFY(!Borkan->Verschluesseln->isChecked());
        QCOMPARE(Borkan->aktuelleRichtung(), -1);
        QCOMPARE(Borkan->LabelAnzeige->text(), QStringLiteral("entschlüsselte Datei"));
        QCOMPARE(Borkan->LabelAnzeige->palette().color(QPalette::WindowText), QColor(0, 255, 0));
        Borkan->Verschluesseln->trigger();
        QCOMPARE(Borkan->aktuelleRichtung(), 1);
        QCOMPARE(Borkan->LabelAnzeige->text(), QStringLiteral("verschlüsselte Datei"));
        QCOMPARE(Borkan->LabelAnzeige->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    }

    void hinUndZurueck_data()
    {
        QTest::addColumn<bool>("erweitert");
        QTest::newRow("Standard") << false;
        QTest::newRow("Erweitert") << true;
    }
    void hinUndZurueck()
    {
        QFETCH(bool, erweitert);
        (erweitert ? Borkan->ErweitertNormal : Borkan->Standardnormal)->trigger();
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), erweitert ? 104 : 26);
        const QString klartext = QStringLiteral("Über 7 Brücken, ZZZ!\n\nmusst du gehn €\n");
        Borkan->Verschluesseln->trigger();
        eingeben("Geheim Wort ß", klartext);
        starten();
        const QString code = text(Borkan->Ausgabe);
        QVERIFY(code != klartext);
        // Under the standard alphabet only capitals move; under the extended one more does.
        QCOMPARE(code.contains(QStringLiteral("musst du gehn")), !erweitert);
        Borkan->Eingabe->setPlainText(code);
        Borkan->entschluesseln->trigger();
        QCOMPARE(text(Borkan->Ausgabe), code); // the output waits for the next Start
        starten();
        QCOMPARE(text(Borkan->Ausgabe), klartext);
        Borkan->Verschluesseln->trigger();
    }

    void altSStartet()
    {
        Borkan->Standardnormal->trigger();
        eingeben("B", "A");
        Borkan->Ausgabe->clear();
        Borkan->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Borkan));
        QTest::keyClick(Borkan, Qt::Key_S, Qt::AltModifier);
        QTRY_COMPARE(text(Borkan->Ausgabe), QStringLiteral("B\n"));
    }

    // Tab visits the four areas in their order and nothing else, Shift+Tab goes back; keys
    // come through the window, as from the keyboard.
    void tabFolge_data()
    {
        QTest::addColumn<Qt::KeyboardModifiers>("umschalt");
        QTest::addColumn<QStringList>("folge");
        QTest::newRow("Tab") << Qt::KeyboardModifiers()
                             << QStringList{"Ausgabe", "Schluesselwort", "ZahlenListe", "Eingabe",
                                            "Ausgabe"};
        QTest::newRow("Umschalt+Tab")
            << Qt::KeyboardModifiers(Qt::ShiftModifier)
            << QStringList{"ZahlenListe", "Schluesselwort", "Ausgabe", "Eingabe", "ZahlenListe"};
    }
    void tabFolge()
    {
        QFETCH(Qt::KeyboardModifiers, umschalt);
        QFETCH(QStringList, folge);
        const QMap<const QWidget*, QString> namen{{Borkan->Eingabe, "Eingabe"},
                                                  {Borkan->Ausgabe, "Ausgabe"},
                                                  {Borkan->Schluesselwort, "Schluesselwort"},
                                                  {Borkan->ZahlenListe, "ZahlenListe"}};
        Borkan->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Borkan));
        Borkan->Eingabe->setFocus();
        QStringList gesehen;
        for (qsizetype i = 0; i < folge.size(); ++i) {
            QTest::keyClick(Borkan->windowHandle(), Qt::Key_Tab, umschalt);
            const QWidget* f = QApplication::focusWidget();
            gesehen << namen.value(f, f ? QString::fromLatin1(f->metaObject()->className())
                                        : QStringLiteral("nichts"));
        }
        QCOMPARE(gesehen, folge);
    }

    void neuLeert()
    {
        eingeben("B", "A");
        starten();
        Borkan->ErweitertNormal->trigger();
        Borkan->Neu->trigger();
        QVERIFY(text(Borkan->Schluesselwort).isEmpty());
        QCOMPARE(text(Borkan->ZahlenListe), QStringLiteral(" 1\n"));
        QCOMPARE(text(Borkan->Eingabe), QStringLiteral("A"));
        Borkan->NeuerText->trigger();
        for (auto* t : {Borkan->Schluesselwort, Borkan->ZahlenListe, Borkan->Eingabe,
                        Borkan->Ausgabe})
            QVERIFY(!textbereich::hatZeilen(t));
        QVERIFY(Borkan->ErweitertNormal->isChecked());
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 104);
    }

    void beendenAbgelehnt_data()
    {
        QTest::addColumn<int>("weg");
        QTest::addColumn<int>("antwort");
        QTest::newRow("Beenden, Nein") << 0 << 0;
        QTest::newRow("Beenden, Escape") << 0 << 1;
        QTest::newRow("Schließfeld, Nein") << 1 << 0;
        QTest::newRow("Schließfeld, Fenster zu") << 1 << 2;
    }
    void beendenAbgelehnt()
    {
        QFETCH(int, weg);
        QFETCH(int, antwort);
        eingeben("KEY", "TEXT");
        const Antwort a = antwort == 0   ? knopf("&Nein")
                          : antwort == 1 ? taste(Qt::Key_Escape)
                                         : schliessen();
        const auto m = mitAntworten(
            [&] {
                if (weg == 0)
                    Borkan->Ende->trigger();
                else
                    Borkan->close();
            },
            {a});
        QCOMPARE(m.size(), std::size_t(1));
        QCOMPARE(m[0].text, QStringLiteral("Willst du wirklich beenden?"));
        QCOMPARE(m[0].titel, QStringLiteral("Bestätigung"));
        QCOMPARE(m[0].symbol, QMessageBox::Question);
        QCOMPARE(m[0].knoepfe, (QStringList{"&Ja", "&Nein"}));
        QCOMPARE(m[0].standardKnopf, QStringLiteral("&Ja"));
        QVERIFY(Borkan->isVisible());
        QCOMPARE(text(Borkan->Eingabe), QStringLiteral("TEXT"));
    }

    void beendenMitJa_data()
    {
        QTest::addColumn<bool>("mitEnter");
        QTest::newRow("Ja geklickt") << false;
        QTest::newRow("Enter") << true;
    }
    void beendenMitJa()
    {
        QFETCH(bool, mitEnter);
        bool sichtbarBeiAbschied = false;
        const auto m = mitAntworten([] { Borkan->Ende->trigger(); },
                                    {mitEnter ? taste(Qt::Key_Return) : knopf("&Ja"),
                                     [&](QWidget* w) {
                                         sichtbarBeiAbschied = Borkan->isVisible();
                                         knopf("OK")(w);
                                     }});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(m[1].text, QStringLiteral("Herr Borkan verabschiedet sich."));
        QCOMPARE(m[1].titel, QStringLiteral("Information"));
        QVERIFY(sichtbarBeiAbschied);
        QVERIFY(!Borkan->isVisible());
        Borkan->show();
        QVERIFY(QTest::qWaitForWindowExposed(Borkan));
    }

    // Each side window opens modally from its menu item; the author window over the
    // information window, returning to it.
    void seitenfensterAusDemMenue()
    {
        bool tipsModal = false;
        mitAntworten([] { Borkan->Tips->trigger(); },
                     {[&](QWidget* w) {
                         tipsModal = w == RegelnBox && QApplication::activeModalWidget() == w;
                         RegelnBox->MemoTip->appendPlainText(QStringLiteral("Notiz"));
                         w->close();
                     }});
        QVERIFY(tipsModal);
        QVERIFY(!RegelnBox->isVisible());
        QVERIFY(RegelnBox->MemoTip->toPlainText().endsWith(QStringLiteral("Notiz")));

        QWidget* ueberInfo = nullptr;
        bool infoNachAutor = false;
        mitAntworten([] { Borkan->Info->trigger(); },
                     {[&](QWidget* w) {
                          QVERIFY(w == InfoBox);
                          // Later, so that this answer returns before the author window runs.
                          QTimer::singleShot(0, [] {
                              QTest::mouseClick(InfoBox->Copyright, Qt::LeftButton);
                          });
                      },
                      [&](QWidget* w) {
                          QVERIFY(w == Autor);
                          ueberInfo = Autor->parentWidget();
                          w->close();
                          QTRY_VERIFY(QApplication::activeModalWidget() == InfoBox);
                          infoNachAutor = InfoBox->isVisible();
                          InfoBox->close();
                      }});
        QCOMPARE(ueberInfo, InfoBox);
        QVERIFY(infoNachAutor);
        QVERIFY(!InfoBox->isVisible());
        QVERIFY(Borkan->isEnabled());
    }

    void abmeldenFragtNach()
    {
        bool erlaubt = true;
        mitAntworten([&] { erlaubt = Borkan->FormCloseQuery(); }, {knopf("&Nein")});
        QVERIFY(!erlaubt);
        mitAntworten([&] { erlaubt = Borkan->FormCloseQuery(); }, {knopf("&Ja"), knopf("OK")});
        QVERIFY(erlaubt);
        QVERIFY(Borkan->isVisible()); // the query alone closes nothing
    }
};

BORKAN_TEST_MAIN(BorkanverfahrenTest)
#include "BorkanverfahrenTest.moc"
