/*
 * Drives the password dialog with keys, its context menu and its close box, and compares what the
 * field holds, shows and returns. Every test gets a new dialog in the global PasswordDlg. Most
 * prepare the field and hand a callback to zeigen, which shows the dialog through abfragen, runs
 * the callback once the window is active and reports in an Anzeige what came of it. The field can
 * still be read after zeigen, because the dialog object lives until cleanup. Typed keys are
 * filtered down to digits while the menu's paste is not, and both stop at nine characters.
 */
#include "tests/ui/Dialoghelfer.h"
#include "ui/Passwort.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/befehle/Meldungen.h"

#include <QAbstractButton>
#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

using namespace testhelfer;

namespace {

// Tests also give the field its starting text through this pointer. setText sends no key events,
// so such a text does not pass the filter for typed keys.
QLineEdit* feldIn(const TPasswordDlg* d)
{
    return teil<QLineEdit>(d, "Passwort");
}

// Filled from both callbacks in zeigen: offenDanach while the dialog is up, the other two after
// abfragen has returned.
struct Anzeige {
    // Tells whether the input itself closed the dialog. Also false when the window never became
    // active, as the check in zeigen then leaves before this is set.
    bool offenDanach = false;
    int ergebnis = -1;
    QString text; // what the call returned
};

// Shows the dialog as the commands do and runs `bedienung` once it is active. A dialog still
// open after that is closed by its close box.
Anzeige zeigen(const std::function<void()>& bedienung)
{
    Anzeige a;
    // abfragen returns only when the dialog has closed, so the input has to come from the second
    // callback, which is given the open window.
    mitAntworten(
        [&] {
            a.text = PasswordDlg->abfragen();
            a.ergebnis = PasswordDlg->result();
        },
        {[&](QWidget* w) {
            // A failure leaves only this callback: bedienung is then not run and the dialog is not
            // closed here.
            QVERIFY(aktivGeworden(w));
            bedienung();
            // Must be read before the close below, or each dialog would count as closed by its
            // input.
            a.offenDanach = w->isVisible();
            if (a.offenDanach)
                w->close();
        }});
    return a;
}

// What the field's context menu does when "Einfügen" is chosen.
void kontextmenueEinfuegen()
{
    // The caller owns the menu Qt creates here; the unique_ptr deletes it on each way out, the
    // early return and a failed check included.
    std::unique_ptr<QMenu> menue(feldIn(PasswordDlg)->createStandardContextMenu());
    for (QAction* a : menue->actions()) {
        // Qt appends the shortcut to the entry's text, so only its start is compared. Going
        // through QLineEdit's own translation finds the entry in other languages too.
        if (a->text().startsWith(QLineEdit::tr("&Paste"))) {
            // Qt enables the entry only while the clipboard holds text, so a test must fill the
            // clipboard before it calls this.
            QVERIFY(a->isEnabled());
            a->trigger();
            return;
        }
    }
    QFAIL("Das Kontextmenü hat kein Einfügen");
}

QString fragezeichen(qsizetype n)
{
    return QString(n, u'?');
}

} // namespace

class PasswortTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before each data row as well, so text, caret and window position never pass from one
    // row to the next. The clipboard is not reset; tests that paste set it themselves.
    void init() { PasswordDlg = new TPasswordDlg; }
    void cleanup()
    {
        delete PasswordDlg;
        PasswordDlg = nullptr;
    }

    void aufbau()
    {
        TPasswordDlg* d = PasswordDlg;
        QCOMPARE(d->windowTitle(), QStringLiteral("Passwort"));
        QCOMPARE(d->size(), QSize(172, 63));
        // Equal bounds mean that the user cannot resize the dialog.
        QCOMPARE(d->minimumSize(), d->maximumSize());
        const Qt::WindowFlags f = d->windowFlags();
        QVERIFY(f.testFlag(Qt::WindowCloseButtonHint));
        QVERIFY(f.testFlag(Qt::WindowSystemMenuHint));
        QVERIFY(!f.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(!f.testFlag(Qt::WindowContextHelpButtonHint));
        // QIcon has no comparison of its own, so both icons are drawn at 32 pixels and compared as
        // images.
        QCOMPARE(d->windowIcon().pixmap(32).toImage(),
                 aussehen::programmSymbol().pixmap(32).toImage());
        QVERIFY(d->findChildren<QAbstractButton*>().isEmpty());

        const QLabel* bitte = teil<QLabel>(d, "LabelPasswort");
        QCOMPARE(bitte->geometry(), QRect(8, 8, 150, 13));
        QCOMPARE(bitte->text(), QStringLiteral("Gib deine Codezahl ein!"));
        QCOMPARE(feldIn(d)->geometry(), QRect(8, 27, 150, 24));
        // The bound behind the rows below that stop at nine characters, typed or pasted.
        QCOMPARE(feldIn(d)->maxLength(), 9);
        QVERIFY(feldIn(d)->text().isEmpty());
    }

    void getippteZeichen_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("getippt");
        QTest::addColumn<QString>("erwartet");
        // Ten digits into an empty field: the tenth, 9, finds nine already there and is dropped.
        QTest::newRow("Ziffern") << ""
                                 << "0123456789"
                                 << "012345678";
        QTest::newRow("hinter vorhandene") << "12"
                                           << "30"
                                           << "1230";
        QTest::newRow("Buchstaben") << "12"
                                    << "aZxäÖß"
                                    << "12";
        QTest::newRow("Zeichen") << "12"
                                 << "+-.,;:!?/()=§$%&*#'\"<>"
                                 << "12";
        QTest::newRow("Leerzeichen") << ""
                                     << " 4 2 "
                                     << "42";
        // The filter judges each character by itself: a, b, the hyphen and the dot are lost, the
        // digits around them stay in order.
        QTest::newRow("gemischt") << ""
                                  << "a1b2-3.4"
                                  << "1234";
        QTest::newRow("zehnte Ziffer") << "123456789"
                                       << "0"
                                       << "123456789";
    }
    void getippteZeichen()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, getippt);
        QFETCH(QString, erwartet);
        QLineEdit* feld = feldIn(PasswordDlg);
        // setText leaves the caret at the end, so typing continues there: "12" and then "30" gives
        // "1230".
        feld->setText(vorher);
        const Anzeige a = zeigen([&] {
            // The test never sets the focus itself; the dialog has to give it to the field when
            // shown.
            QCOMPARE(PasswordDlg->focusWidget(), feld);
            tippen(feld, getippt);
            QCOMPARE(feld->text(), erwartet);
            QCOMPARE(feld->displayText(), fragezeichen(erwartet.size()));
        });
        // Rejected characters must not end the dialog either.
        QVERIFY(a.offenDanach);
    }

    // Keys with the text that X11 gives them; QTest alone would type "h" for Ctrl+H.
    void tasten_data()
    {
        QTest::addColumn<int>("cursor");
        QTest::addColumn<int>("taste");
        QTest::addColumn<Qt::KeyboardModifiers>("mod");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("erwartet");
        QTest::addColumn<int>("cursorDanach");
        QTest::addColumn<bool>("offen");
        const auto ohne = Qt::KeyboardModifiers();
        const auto strg = Qt::KeyboardModifiers(Qt::ControlModifier);
        // The field starts as "123"; the clipboard holds "45".
        QTest::newRow("Backspace") << 3 << int(Qt::Key_Backspace) << ohne << "\b"
                                   << "12" << 2 << true;
        QTest::newRow("Backspace am Anfang") << 0 << int(Qt::Key_Backspace) << ohne << "\b"
                                             << "123" << 0 << true;
        // The caret stands behind the 2, which goes: "123" becomes "13" with the caret at 1, just
        // as for Backspace.
        QTest::newRow("Strg+H") << 2 << int(Qt::Key_H) << strg << "\b"
                                << "13" << 1 << true;
        QTest::newRow("Entf als DEL") << 1 << int(Qt::Key_Delete) << ohne << "\x7f"
                                      << "13" << 1 << true;
        // Delete has to work by its key code too, not only when the event carries the DEL
        // character.
        QTest::newRow("Entf ohne Text") << 1 << int(Qt::Key_Delete) << ohne << ""
                                        << "13" << 1 << true;
        QTest::newRow("Pfeil links") << 3 << int(Qt::Key_Left) << ohne << ""
                                     << "123" << 2 << true;
        QTest::newRow("Pfeil rechts") << 1 << int(Qt::Key_Right) << ohne << ""
                                      << "123" << 2 << true;
        QTest::newRow("Pos1") << 2 << int(Qt::Key_Home) << ohne << ""
                              << "123" << 0 << true;
        QTest::newRow("Ende") << 1 << int(Qt::Key_End) << ohne << ""
                              << "123" << 3 << true;
        QTest::newRow("Enter") << 3 << int(Qt::Key_Return) << ohne << "\r"
                               << "123" << 3 << false;
        // With the caret at 1, this shows that Enter closes the dialog without moving the caret or
        // changing the text.
        QTest::newRow("Enter im Ziffernblock")
            << 1 << int(Qt::Key_Enter) << Qt::KeyboardModifiers(Qt::KeypadModifier) << "\r"
            << "123" << 1 << false;
        QTest::newRow("Strg+M") << 3 << int(Qt::Key_M) << strg << "\r"
                                << "123" << 3 << false;
        // Only the carriage return closes the dialog; a line feed neither closes it nor enters the
        // text.
        QTest::newRow("Strg+J") << 3 << int(Qt::Key_J) << strg << "\n"
                                << "123" << 3 << true;
        QTest::newRow("Escape") << 3 << int(Qt::Key_Escape) << ohne << "\x1b"
                                << "123" << 3 << true;
        QTest::newRow("Tab") << 3 << int(Qt::Key_Tab) << ohne << "\t"
                             << "123" << 3 << true;
        // Selecting all would move the caret to 3 and leave a selection; the expected caret at 1
        // and the last check of tasten rule out both.
        QTest::newRow("Strg+A") << 1 << int(Qt::Key_A) << strg << "\x01"
                                << "123" << 1 << true;
        // The paste key does nothing although the clipboard holds "45", whereas Shift+Insert in
        // the next row does paste.
        QTest::newRow("Strg+V") << 1 << int(Qt::Key_V) << strg << "\x16"
                                << "123" << 1 << true;
        // "45" goes in behind the 1: "1" + "45" + "23", with the caret after the pasted part at 3.
        QTest::newRow("Umschalt+Einfg")
            << 1 << int(Qt::Key_Insert) << Qt::KeyboardModifiers(Qt::ShiftModifier) << ""
            << "14523" << 3 << true;
    }
    void tasten()
    {
        QFETCH(int, cursor);
        QFETCH(int, taste);
        QFETCH(Qt::KeyboardModifiers, mod);
        QFETCH(QString, text);
        QFETCH(QString, erwartet);
        QFETCH(int, cursorDanach);
        QFETCH(bool, offen);
        QGuiApplication::clipboard()->setText(QStringLiteral("45"));
        QLineEdit* feld = feldIn(PasswordDlg);
        feld->setText(QStringLiteral("123"));
        const Anzeige a = zeigen([&] {
            // setText has left the caret at 3; the row's own place is set once the dialog is
            // active, right before the key.
            feld->setCursorPosition(cursor);
            QTest::sendKeyEvent(QTest::Click, feld, Qt::Key(taste), text, mod);
            QCOMPARE(PasswordDlg->isVisible(), offen);
        });
        QCOMPARE(a.offenDanach, offen);
        QCOMPARE(feld->text(), erwartet);
        QCOMPARE(feld->cursorPosition(), cursorDanach);
        QVERIFY(!feld->hasSelectedText());
    }

    // Sent to the dialog and not to the field, so the field's key handling cannot be what stops
    // it. A plain QDialog would close on this key.
    void escapeAmFensterSchliesstNicht()
    {
        const Anzeige a = zeigen([] {
            QTest::sendKeyEvent(QTest::Click, PasswordDlg, Qt::Key_Escape, QStringLiteral("\x1b"),
                                Qt::NoModifier);
        });
        QVERIFY(a.offenDanach);
    }

    void schliessenEndetDasWartenGleich_data()
    {
        QTest::addColumn<bool>("mitEnter");
        QTest::newRow("Schließfeld") << false;
        QTest::newRow("Enter") << true;
    }
    void schliessenEndetDasWartenGleich()
    {
        QFETCH(bool, mitEnter);
        feldIn(PasswordDlg)->setText(QStringLiteral("42"));
        const Anzeige a = zeigen([&] {
            if (mitEnter)
                QTest::keyClick(feldIn(PasswordDlg), Qt::Key_Return);
            else
                PasswordDlg->close();
        });
        QVERIFY(!a.offenDanach);
        // Enter and the close box give the same result, so a caller cannot tell them apart by it;
        // the text comes back in both cases.
        QCOMPARE(a.ergebnis, meldungen::Abbruch);
        QCOMPARE(a.text, QStringLiteral("42"));
    }

    // Shows the same dialog object twice: centred at first, then where it was moved to, with the
    // text and caret it was left with.
    void wiederGezeigtMitTextCaretUndOrt()
    {
        QScreen* bildschirm = QGuiApplication::primaryScreen();
        const QPoint mitte = bildschirm->availableGeometry().center();
        // An active window away from the middle, as the main window may be.
        QWidget hauptfenster;
        hauptfenster.setGeometry(0, 0, 200, 150);
        hauptfenster.show();
        QVERIFY(aktivGeworden(&hauptfenster));

        QLineEdit* feld = feldIn(PasswordDlg);
        const QPoint verschoben = mitte + QPoint(-150, 90);
        zeigen([&] {
            // One pixel of tolerance, since the centre of a rectangle is rounded to whole pixels.
            QVERIFY((PasswordDlg->frameGeometry().center() - mitte).manhattanLength() <= 1);
            tippen(feld, QStringLiteral("123"));
            feld->setCursorPosition(1);
            // Moved as by its title bar, which leaves Qt's own placement flags alone.
            PasswordDlg->windowHandle()->setPosition(verschoben);
            // The window system may carry out the move later, so this keeps checking until the
            // position arrives or the time runs out.
            QTRY_COMPARE(PasswordDlg->geometry().topLeft(), verschoben);
        });

        zeigen([&] {
            QCOMPARE(PasswordDlg->geometry().topLeft(), verschoben);
            QCOMPARE(QApplication::focusWidget(), feld);
            QCOMPARE(feld->text(), QStringLiteral("123"));
            QVERIFY(!feld->hasSelectedText());
            QCOMPARE(feld->cursorPosition(), 1);
            // Typed at caret 1, the 9 gives "1923". A caret reset to the end would give "1239", a
            // selected text just "9".
            tippen(feld, QStringLiteral("9"));
            QCOMPARE(feld->text(), QStringLiteral("1923"));
        });
    }

    void einfuegenUmgehtDenFilter_data()
    {
        QTest::addColumn<QString>("vorher");
        QTest::addColumn<QString>("ablage");
        QTest::addColumn<QString>("erwartet");
        QTest::newRow("Ziffern") << ""
                                 << "4711"
                                 << "4711";
        QTest::newRow("Buchstaben und Zeichen") << ""
                                                << "ab c-!"
                                                << "ab c-!";
        QTest::newRow("auf neun gekürzt") << ""
                                          << "12345678901"
                                          << "123456789";
        // Seven characters are there, so two of the four pasted ones fit: "ab" goes in, "cd" is
        // cut off.
        QTest::newRow("Rest bis neun") << "1234567"
                                       << "abcd"
                                       << "1234567ab";
        QTest::newRow("volles Feld") << "123456789"
                                     << "x"
                                     << "123456789";
    }
    void einfuegenUmgehtDenFilter()
    {
        QFETCH(QString, vorher);
        QFETCH(QString, ablage);
        QFETCH(QString, erwartet);
        QGuiApplication::clipboard()->setText(ablage);
        QLineEdit* feld = feldIn(PasswordDlg);
        feld->setText(vorher);
        zeigen([&] { kontextmenueEinfuegen(); });
        QCOMPARE(feld->text(), erwartet);
        // Pasted letters and signs are masked like digits, one mark for each.
        QCOMPARE(feld->displayText(), fragezeichen(erwartet.size()));
    }
};

BORKAN_TEST_MAIN(PasswortTest)
#include "PasswortTest.moc"
