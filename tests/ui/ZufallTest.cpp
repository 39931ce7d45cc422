#include "core/Alphabete.h"
#include "core/Mischen.h"
#include "core/Zahlenlesen.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/Borkanverfahren.h"
#include "ui/Fehleranzeige.h"
#include "ui/Programm.h"
#include "ui/Passwort.h"
#include "ui/Textbereich.h"
#include "dateien/Zeichensatz.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>

#include <Vorgabe.h>

#include <algorithm>

using namespace testhelfer;

namespace {

// Empties the code number field, types `zahl` and confirms with Enter.
Antwort codezahl(const QString& zahl)
{
    return [zahl](QWidget*) {
        QLineEdit* feld = PasswordDlg->Passwort;
        QTest::keyClick(feld, Qt::Key_End);
        while (!feld->text().isEmpty())
            QTest::keyClick(feld, Qt::Key_Backspace);
        QTest::keyClicks(feld, zahl);
        QTest::keyClick(feld, Qt::Key_Return);
    };
}

// Puts `text` into the field as the context menu's paste does, then closes the dialog.
Antwort eingefuegt(const QString& text)
{
    return [text](QWidget*) {
        PasswordDlg->Passwort->clear();
        QGuiApplication::clipboard()->setText(text);
        PasswordDlg->Passwort->paste();
        PasswordDlg->close();
    };
}

std::string gemischt(std::string_view basis, int32_t startwert)
{
    borkan::Zufallsgenerator g;
    g.StartwertSetzen(startwert);
    return borkan::AlphabetMischen(g, basis);
}

QString schluesselwort()
{
    QString t = textbereich::text(Borkan->Schluesselwort);
    if (t.endsWith('\n'))
        t.chop(1);
    return t;
}

bool istPermutation(std::string a, std::string_view b)
{
    std::string c(b);
    std::sort(a.begin(), a.end());
    std::sort(c.begin(), c.end());
    return a == c && std::adjacent_find(a.begin(), a.end()) == a.end();
}

} // namespace

class ZufallTest : public QObject {
    Q_OBJECT

    void mischen(QAction* punkt, const Antwort& antwort)
    {
        mitAntworten([punkt] { ausloesen(punkt); }, {antwort});
    }

private slots:
    void initTestCase()
    {
        FensterErzeugen();
        Borkan->show();
        QVERIFY(QTest::qWaitForWindowExposed(Borkan));
    }

    void gemischtesAlphabet_data()
    {
        QTest::addColumn<bool>("erweitert");
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<int>("startwert");
        QTest::newRow("Standard 4711") << false << "4711" << 4711;
        QTest::newRow("Standard neun Ziffern") << false << "987654321" << 987654321;
        QTest::newRow("Erweitert 4711") << true << "4711" << 4711;
        QTest::newRow("führende Nullen") << true << "000042" << 42;
        QTest::newRow("leer ist die Vorgabe")
            << false << "" << int(borkan::CodezahlLesen(borkan::VorgabeCodezahl, "0"));
    }
    void gemischtesAlphabet()
    {
        QFETCH(bool, erweitert);
        QFETCH(QString, zahl);
        QFETCH(int, startwert);
        const std::string_view basis =
            erweitert ? borkan::ErweitertAlphabet : borkan::StandardAlphabet;
        QAction* punkt = erweitert ? Borkan->ErweitertZufall : Borkan->Standardzufall;
        Borkan->ErweitertNormal->trigger(); // the base is the fixed order, never the current one
        mischen(punkt, codezahl(zahl));
        QVERIFY(punkt->isChecked());
        const std::string a = Borkan->aktuellesAlphabet();
        QCOMPARE(a, gemischt(basis, startwert));
        QVERIFY(istPermutation(a, basis));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), int32_t(basis.size()));
        QVERIFY(a != std::string(basis));
        // Again, after other draws: the same alphabet; the field kept its text.
        mitAntworten([] { ausloesen(Borkan->generieren); }, {codezahl("30")});
        QCOMPARE(PasswordDlg->Passwort->text(), QStringLiteral("30"));
        mischen(punkt, codezahl(zahl));
        QCOMPARE(Borkan->aktuellesAlphabet(), a);
    }

    void codezahlNullBeginntMitA()
    {
        mischen(Borkan->Standardzufall, codezahl("0"));
        QCOMPARE(Borkan->aktuellesAlphabet().front(), 'A');
    }

    void getippteZeichenAusserZiffernFallenWeg()
    {
        mischen(Borkan->Standardzufall, [](QWidget*) {
            QLineEdit* feld = PasswordDlg->Passwort;
            feld->clear();
            QTest::keyClicks(feld, "12a -3x4");
            QTest::keyClicks(feld, "567890123"); // beyond nine characters
            QTest::keyClick(feld, Qt::Key_Escape);
            QVERIFY(PasswordDlg->isVisible());
            PasswordDlg->close(); // the close box: the command goes on
        });
        QCOMPARE(PasswordDlg->Passwort->text(), QStringLiteral("123456789"));
        QCOMPARE(Borkan->aktuellesAlphabet(), gemischt(borkan::StandardAlphabet, 123456789));
    }

    void ungueltigeCodezahl_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("meldung");
        QTest::newRow("Buchstaben")
            << "abc" << QStringLiteral("'abc' ist kein gültiger Integerwert.");
        QTest::newRow("zu groß") << "$80000000" << QStringLiteral("Fehler bei Bereichsprüfung.");
    }
    void ungueltigeCodezahl()
    {
        QFETCH(QString, text);
        QFETCH(QString, meldung);
        Borkan->StandardNormalClick();
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        const auto m = mitAntworten([] { ausloesen(Borkan->ErweitertZufall); },
                                    {eingefuegt(text), knopf("OK")});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(m[1].text, meldung);
        QCOMPARE(m[1].titel,
                 fehleranzeige::anwendungstitel(QCoreApplication::applicationFilePath()));
        QCOMPARE(m[1].symbol, QMessageBox::Critical);
        QVERIFY(Borkan->ErweitertZufall->isChecked()); // the mark moved, the alphabet did not
        QCOMPARE(Borkan->aktuellesAlphabet(), std::string(borkan::StandardAlphabet));
        QCOMPARE(Borkan->aktuelleAlphabetLaenge(), 26);
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
    }

    void hinUndZurueckGemischt()
    {
        const QString klartext = QStringLiteral("Geheime Nachricht, 12 Uhr!\nZweite Zeile ß€\n");
        Borkan->Schluesselwort->setPlainText("Mein Schlüssel");
        Borkan->Eingabe->setPlainText(klartext);
        mischen(Borkan->ErweitertZufall, codezahl("2024"));
        Borkan->Verschluesseln->trigger();
        Borkan->Start->trigger();
        const QString code = textbereich::text(Borkan->Ausgabe);
        QVERIFY(code != klartext);
        // Elsewhere: another shuffle first, then the same code number.
        mischen(Borkan->ErweitertZufall, codezahl("2025"));
        Borkan->Eingabe->setPlainText(code);
        Borkan->entschluesseln->trigger();
        Borkan->Start->trigger();
        QVERIFY(textbereich::text(Borkan->Ausgabe) != klartext);
        mischen(Borkan->ErweitertZufall, codezahl("2024"));
        Borkan->Start->trigger();
        QCOMPARE(textbereich::text(Borkan->Ausgabe), klartext);
        Borkan->Verschluesseln->trigger();
    }

    void schluesselwortErzeugen_data()
    {
        QTest::addColumn<QString>("zahl");
        QTest::addColumn<int>("laenge");
        QTest::newRow("leer") << "" << 4711;
        QTest::newRow("eins") << "1" << 1;
        QTest::newRow("hundert") << "100" << 100;
    }
    void schluesselwortErzeugen()
    {
        QFETCH(QString, zahl);
        QFETCH(int, laenge);
        for (QAction* alphabet : {Borkan->Standardnormal, Borkan->ErweitertNormal}) {
            alphabet->trigger();
            Borkan->Schluesselwort->setPlainText("ALT\nÜBER\nZWEI ZEILEN");
            borkan::Zufallsgenerator erwartet = Borkan->generator();
            mitAntworten([] { ausloesen(Borkan->generieren); }, {codezahl(zahl)});
            const std::string wort = borkan::SchluesselwortErzeugen(
                erwartet, Borkan->aktuellesAlphabet(), Borkan->aktuelleAlphabetLaenge(), laenge);
            QCOMPARE(schluesselwort(), zeichensatz::dekodieren(wort));
            QCOMPARE(textbereich::zeilen(textbereich::text(Borkan->Schluesselwort)).size(), 1);
            QCOMPARE(Borkan->generator().Zufallszustand, erwartet.Zufallszustand);
        }
    }

    void schluesselwortNachMischenFest()
    {
        QString erstes;
        for (int runde = 0; runde < 2; ++runde) {
            mitAntworten([] { ausloesen(Borkan->generieren); }, {codezahl("77")}); // other draws
            mischen(Borkan->Standardzufall, codezahl("31337"));
            mitAntworten([] { ausloesen(Borkan->generieren); }, {codezahl("")});
            QCOMPARE(schluesselwort().size(), 4711);
            if (runde == 0)
                erstes = schluesselwort();
            else
                QCOMPARE(schluesselwort(), erstes);
        }
        // The field still holds the code number: confirmed, it becomes the length.
        mischen(Borkan->Standardzufall, codezahl("250"));
        mitAntworten([] { ausloesen(Borkan->generieren); }, {taste(Qt::Key_Return)});
        QCOMPARE(schluesselwort().size(), 250);
    }

    void laengeNullOderNegativ_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("null") << "0";
        QTest::newRow("negativ") << "-5";
        QTest::newRow("negativ hexadezimal") << "$FFFFFFFF";
    }
    void laengeNullOderNegativ()
    {
        QFETCH(QString, text);
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        mitAntworten([] { ausloesen(Borkan->generieren); }, {eingefuegt(text)});
        QCOMPARE(textbereich::text(Borkan->Schluesselwort), QStringLiteral("\n"));
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
        const auto m = mitAntworten([] { Borkan->Start->trigger(); }, {knopf("OK")});
        QCOMPARE(m.at(0).text, QStringLiteral("Du hast kein Schlüsselwort eingegeben!"));
    }

    void laengeUeberDerGrenze_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("getippt") << "999999999";
        QTest::newRow("eingefügt") << "$7FFFFFFF";
        QTest::newRow("knapp darüber") << QString::number(TBorkan::MaxSchluesselwortLaenge + 1);
    }
    void laengeUeberDerGrenze()
    {
        QFETCH(QString, text);
        Borkan->Schluesselwort->setPlainText("BLEIBT");
        const uint32_t zustand = Borkan->generator().Zufallszustand;
        const auto m = mitAntworten([] { ausloesen(Borkan->generieren); },
                                    {eingefuegt(text), knopf("OK")});
        QCOMPARE(m.size(), std::size_t(2));
        QCOMPARE(m[1].text,
                 QStringLiteral("Das Schlüsselwort darf höchstens 10.000.000 Zeichen lang sein."));
        QCOMPARE(textbereich::text(Borkan->Schluesselwort), QStringLiteral("BLEIBT"));
        QCOMPARE(Borkan->generator().Zufallszustand, zustand);
    }

    void laengeAnDerGrenze()
    {
        Borkan->Standardnormal->trigger();
        mitAntworten([] { ausloesen(Borkan->generieren); },
                     {eingefuegt(QString::number(TBorkan::MaxSchluesselwortLaenge))});
        QCOMPARE(schluesselwort().size(), TBorkan::MaxSchluesselwortLaenge);
    }

    void ungueltigeLaenge()
    {
        Borkan->Schluesselwort->setPlainText("BLEIBT");
        const auto m = mitAntworten([] { ausloesen(Borkan->generieren); },
                                    {eingefuegt("12ab"), knopf("OK")});
        QCOMPARE(m.at(1).text, QStringLiteral("'12ab' ist kein gültiger Integerwert."));
        QCOMPARE(textbereich::text(Borkan->Schluesselwort), QStringLiteral("BLEIBT"));
    }
};

BORKAN_TEST_MAIN(ZufallTest)
#include "ZufallTest.moc"
