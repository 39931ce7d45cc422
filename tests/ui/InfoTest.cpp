/*
 * Checks the information window and the author window opened from it: their looks, the two links
 * under pointer, mouse and keyboard, and the order in which the windows block each other.
 * Addresses the links open are diverted to the test object, which collects them in a list that
 * init empties, so tests compare what would have been opened without starting a browser or mail
 * program. Pointer looks are tested partly with events sent straight to a label and partly with
 * mouse moves over the open window. Key tests first wait for the window to become active, since
 * keys go to whichever control has the focus.
 */
#include "tests/ui/Dialoghelfer.h"

#include "ui/About.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/ClickableLabel.h"
#include "ui/texte/Texte.h"

#include <QDesktopServices>
#include <QEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <Programmversion.h>

using namespace testhelfer;

namespace {

// qFatal ends the whole test program on a wrong name, so callers use the result without testing
// for null.
QLabel* label(const QString& name)
{
    auto* l = InfoBox->findChild<QLabel*>(name);
    if (!l)
        qFatal("Kein Label %s", qPrintable(name));
    return l;
}

// Reads the colour set in the label's palette, not the painted pixels, so smoothed glyph edges
// play no part.
QColor textfarbe(const QLabel* l)
{
    return l->palette().color(QPalette::WindowText);
}

// sendEvent delivers the event before it returns, so the new look can be checked on the next line,
// even with the window hidden and the real pointer elsewhere.
void zeigerHinein(QLabel* l)
{
    const QPointF mitte = QRectF(l->rect()).center();
    QEnterEvent e(mitte, l->mapTo(l->window(), mitte), l->mapToGlobal(mitte));
    QCoreApplication::sendEvent(l, &e);
}

void zeigerHinaus(QLabel* l)
{
    QEvent e(QEvent::Leave);
    QCoreApplication::sendEvent(l, &e);
}

// Bold, not underlined, 10 points, black: also where the system's text colour is not.
void pruefeVerlassen(const QLabel* link)
{
    // A failing check returns from this helper only. The calling test is marked as failed but
    // carries on.
    QVERIFY(link->font().bold());
    QVERIFY(!link->font().underline());
    // Ten points at 96 dpi are 10 * 96 / 72 = 13.3, so 13 pixels. pixelSize gives -1 for a font
    // set in points, so the links must set theirs in pixels.
    QCOMPARE(link->font().pixelSize(), 13);
    QCOMPARE(textfarbe(link), QColor(0, 0, 0));
    // After the larger hover font the label has to shrink again to what its text needs.
    QCOMPARE(link->size(), link->sizeHint());
}

// A key as from the keyboard: through the window to its focused control.
void taste(QWidget* fenster, Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    // Sent to the native window instead of a widget, so Qt chooses the receiver by focus as it
    // does for real typing. It needs a top-level window that has already been created.
    QTest::keyClick(fenster->windowHandle(), key, mod);
}

// Tabs until the named control has the focus; false when it never gets it.
bool tabBis(QWidget* fenster, const QString& name)
{
    for (int i = 0; i < 4; ++i) {
        // No widget has the focus while none of the program's windows is active, hence the null
        // test first.
        if (QApplication::focusWidget() && QApplication::focusWidget()->objectName() == name)
            return true;
        taste(fenster, Qt::Key_Tab);
    }
    return false;
}

// grab renders the widget by itself, whatever covers it on the screen, and images can be compared
// pixel by pixel with ==.
QImage bild(QWidget* w)
{
    return w->grab().toImage();
}

// Put together here with its subject line, so the click and key tests do not take their expected
// value from adressen::mail().
QString mailadresse()
{
    return QStringLiteral("mailto:") + texte::MailAdresse + QStringLiteral("?subject=Probieren");
}

} // namespace

// Qt Test runs private slots as tests. The receiver of the opened addresses is therefore a public
// slot: it can be called by name but is not run as a test.
class InfoTest : public QObject {
    Q_OBJECT

    QList<QUrl> geoeffnet_;

    // Sends the links' addresses to `ziel`; without one the test platform opens nothing
    // and says so.
    static void linkziel(QObject* ziel)
    {
        // Handlers are registered per scheme for the whole application, so both the web and the
        // mail link need an entry.
        for (const QString& schema : {QStringLiteral("https"), QStringLiteral("mailto")}) {
            // The slot is found by its name at run time; renaming oeffnen without changing this
            // string would still compile, but the addresses would no longer arrive.
            if (ziel)
                QDesktopServices::setUrlHandler(schema, ziel, "oeffnen");
            else
                QDesktopServices::unsetUrlHandler(schema);
        }
    }

public slots:
    // Where the desktop would open the links' addresses.
    void oeffnen(const QUrl& url) { geoeffnet_ << url; }

private slots:
    // Runs once before the first init, so each window created later takes its colours from this
    // palette.
    void initTestCase()
    {
        // A system whose window text is not black, so the start and leave looks differ.
        QPalette system = QApplication::palette();
        system.setColor(QPalette::WindowText, QColor(0, 0, 160));
        QApplication::setPalette(system);
    }

    void init()
    {
        // One test object serves all tests, so addresses opened by an earlier one would otherwise
        // still be in the list.
        geoeffnet_.clear();
        linkziel(this);
        // The main window stays hidden, so that the pointer meets only the side windows.
        FensterErzeugen();
    }
    // Called after failed tests too. The handlers must not outlive the test object they point to.
    void cleanup()
    {
        FensterZerstoeren();
        linkziel(nullptr);
    }

    void fensterUndBeschriftung()
    {
        QCOMPARE(InfoBox->windowTitle(), QStringLiteral("Über das Programm"));
        QCOMPARE(InfoBox->size(), QSize(402, 226));
        QCOMPARE(InfoBox->minimumSize(), InfoBox->maximumSize());
        QVERIFY(InfoBox->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(InfoBox->windowFlags() & Qt::WindowMinimizeButtonHint));
        QVERIFY(!(InfoBox->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!InfoBox->windowIcon().pixmap(32).isNull());
        QCOMPARE(label("ProductName")->text(), QStringLiteral("Zeltaron"));
        QCOMPARE(label("Version")->text(), QStringLiteral("Version ") + programm::Version);
        // The note wraps into its fixed box without being cut.
        QLabel* hinweis = label("Hinweis");
        // heightForWidth gives the height the wrapped text needs at the label's present width.
        QVERIFY(hinweis->heightForWidth(hinweis->width()) <= hinweis->height());

        const QImage bild = InfoBox->grab().toImage();
        // The colour group is named outright, so the expected colour does not depend on whether
        // the window is active.
        QCOMPARE(bild.pixelColor(5, 5),
                 InfoBox->palette().color(QPalette::Active, QPalette::Highlight));
        // Measured a few pixels in from the panel's corner, to reach its yellow surface past the
        // edge.
        QCOMPARE(bild.pixelColor(teil<QFrame>(InfoBox, "Panel1")->geometry().bottomRight()
                                 - QPoint(5, 5)),
                 QColor(255, 255, 0));
    }

    // No pointer has touched the links yet, so they still show the window text colour set in
    // initTestCase. The first leave turns them black for good.
    void startaussehenIstSystemtextfarbe()
    {
        for (const QLabel* link : {label("Internet"), label("MailTo")}) {
            QCOMPARE(textfarbe(link), QColor(0, 0, 160));
            QCOMPARE(link->font().pixelSize(), 13);
            QCOMPARE(link->size(), link->sizeHint());
        }
    }

    void zeigerUeberLink_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QColor>("farbe");
        QTest::newRow("Internet") << "Internet" << QColor(0, 255, 0);
        QTest::newRow("MailTo") << "MailTo" << QColor(255, 0, 0);
    }
    void zeigerUeberLink()
    {
        QFETCH(QString, name);
        QFETCH(QColor, farbe);
        QLabel* link = label(name);
        // Taken before the pointer enters: the position must stay, so the label may grow only to
        // the right and downwards, and the size must return after the leave.
        const QPoint obenLinks = link->pos();
        const QSize vorher = link->size();

        zeigerHinein(link);
        QVERIFY(link->font().bold());
        QVERIFY(link->font().underline());
        QCOMPARE(link->font().pixelSize(), 19);
        QCOMPARE(textfarbe(link), farbe);
        QCOMPARE(link->pos(), obenLinks);
        QCOMPARE(link->size(), link->sizeHint());
        // Both the larger font and the underline are in effect at once, so the label must gain in
        // width and in height.
        QVERIFY(link->width() > vorher.width() && link->height() > vorher.height());
        // Grown, it is still whole inside the panel's bevels.
        QVERIFY2(teil<QFrame>(InfoBox, "Panel1")->contentsRect().contains(link->geometry()),
                 qPrintable(QStringLiteral("%1 px breit ab %2").arg(link->width()).arg(link->x())));

        zeigerHinaus(link);
        pruefeVerlassen(link);
        QCOMPARE(link->pos(), obenLinks);
        QCOMPARE(link->size(), vorher);
    }

    void zeigerVonLinkZuLink()
    {
        QStringList folge;
        for (const char* name : {"Internet", "MailTo"}) {
            // label returns a plain QLabel; the cast is needed to reach the entered and left
            // signals.
            auto* link = static_cast<ClickableLabel*>(label(QString::fromLatin1(name)));
            // The lambda keeps folge by reference and name as a pointer. The pointer is to a
            // string literal and stays valid, but folge ends with this test while the labels live
            // on until cleanup.
            connect(link, &ClickableLabel::entered, this, [&folge, name] {
                folge << QStringLiteral("%1 hinein").arg(QLatin1String(name));
            });
            connect(link, &ClickableLabel::left, this, [&folge, name] {
                folge << QStringLiteral("%1 hinaus").arg(QLatin1String(name));
            });
        }
        QLabel* internet = label("Internet");
        QLabel* mail = label("MailTo");
        bool internetVerlassenBeiMail = false;
        mitAntworten([] { InfoBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         // A pointer moved before the window is shown finds no widget under it.
                         QVERIFY(QTest::qWaitForWindowExposed(w));
                         QTest::mouseMove(w, internet->mapTo(w, internet->rect().center()));
                         // The move arrives through the event loop, so the colour is polled
                         // instead of checked once.
                         QTRY_COMPARE(textfarbe(internet), QColor(0, 255, 0));
                         QTest::mouseMove(w, mail->mapTo(w, mail->rect().center()));
                         QTRY_COMPARE(textfarbe(mail), QColor(255, 0, 0));
                         // Read once, at the moment MailTo has turned red: Internet must be black
                         // by then, not some time later.
                         internetVerlassenBeiMail = textfarbe(internet) == QColor(0, 0, 0);
                         // Ends off both links, so that MailTo is left as well and the fourth
                         // entry appears.
                         QTest::mouseMove(w, QPoint(3, 3));
                     }});
        // Cuts the links' connections to the test object before folge goes out of scope; a later
        // leave event would otherwise write into a dead list.
        for (QLabel* link : {internet, mail})
            disconnect(link, nullptr, this, nullptr);
        QVERIFY(internetVerlassenBeiMail);
        // The order matters as much as the entries: one link is left before the other is entered,
        // and none reports twice.
        QCOMPARE(folge, (QStringList{"Internet hinein", "Internet hinaus", "MailTo hinein",
                                     "MailTo hinaus"}));
        pruefeVerlassen(internet);
        pruefeVerlassen(mail);
    }

    void klickOeffnetAdresse_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("draussenLoslassen");
        QTest::addColumn<QStringList>("adressen");
        QTest::newRow("Internet") << "Internet" << false << QStringList{texte::InternetAdresse};
        QTest::newRow("MailTo") << "MailTo" << false << QStringList{mailadresse()};
        // Letting go of the button away from the link calls the click off, so no address is
        // expected.
        QTest::newRow("Internet, draussen losgelassen") << "Internet" << true << QStringList{};
        QTest::newRow("MailTo, draussen losgelassen") << "MailTo" << true << QStringList{};
    }
    void klickOeffnetAdresse()
    {
        QFETCH(QString, name);
        QFETCH(bool, draussenLoslassen);
        QFETCH(QStringList, adressen);
        QLabel* link = label(name);
        mitAntworten([] { InfoBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         // Press and release are sent separately, because a single mouseClick
                         // would put both at the same point. (-5, -5) lies above and to the left
                         // of the label.
                         QTest::mousePress(link, Qt::LeftButton, {}, link->rect().center());
                         QTest::mouseRelease(link, Qt::LeftButton, {},
                                             draussenLoslassen ? QPoint(-5, -5)
                                                               : link->rect().center());
                     }});
        QStringList gesehen;
        for (const QUrl& url : geoeffnet_) {
            QVERIFY(url.isValid());
            gesehen << url.toString();
        }
        // The whole list is compared, so an address opened twice fails just as a missing one does.
        QCOMPARE(gesehen, adressen);
    }

    void fehlschlagendesOeffnenAendertNichts()
    {
        // Takes away the handlers set by init, so the request really reaches the test platform,
        // which refuses it.
        linkziel(nullptr);
        // Must come before the clicks. An ignored message that never arrives fails the test, so
        // this also proves that each link did try to open its address.
        for (const QUrl& url : {adressen::web(), adressen::mail()})
            QTest::ignoreMessage(QtWarningMsg,
                                 qPrintable(QStringLiteral("This plugin does not support "
                                                           "QPlatformServices::openUrl() for '%1'.")
                                                .arg(url.toString())));
        // A snapshot of what a user could notice: labels with their places and texts, the modal
        // window and the number of visible windows. The defaulted == compares all four members.
        struct Stand {
            QList<QRect> orte;
            QStringList texte;
            QWidget* modal;
            int fenster;
            bool operator==(const Stand&) const = default;
        };
        const auto stand = [] {
            Stand s;
            for (const QLabel* l : InfoBox->findChildren<QLabel*>()) {
                s.orte << l->geometry();
                s.texte << l->text();
            }
            s.modal = QApplication::activeModalWidget();
            s.fenster = 0;
            // isVisible adds 1 or 0, so an error box popping up would raise the count as well as
            // change the modal window.
            for (const QWidget* t : QApplication::topLevelWidgets())
                s.fenster += t->isVisible();
            return s;
        };
        bool gleich = false;
        mitAntworten([] { InfoBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         // Taken inside the handler, with the window already open; one taken
                         // before exec would differ by the window itself.
                         const Stand vorher = stand();
                         QTest::mouseClick(label("Internet"), Qt::LeftButton);
                         QTest::mouseClick(label("MailTo"), Qt::LeftButton);
                         // Lets any reaction posted to the event queue happen before the second
                         // snapshot.
                         QCoreApplication::processEvents();
                         gleich = stand() == vorher && InfoBox->isVisible();
                     }});
        QVERIFY(gleich);
    }

    void copyrightOeffnetAutorUeberInfo()
    {
        bool infoGesperrt = false;
        QString autorTitel;
        QSize bildgroesse;
        QString hinweis;
        QWidget* danach = nullptr;
        QWidget* aktivDanach = nullptr;
        // Three handlers follow the windows in turn: the information window, the author window
        // over it, and the information window again once the other has closed. The first one
        // leaves its window open on purpose, and the last one closes it.
        mitAntworten([] { InfoBox->exec(); },
                     {[](QWidget*) {
                          // Deferred: the click runs the author window's loop and must not block
                          // here.
                          QTimer::singleShot(
                              0, [] { QTest::mouseClick(label("Copyright"), Qt::LeftButton); });
                      },
                      [&](QWidget* w) {
                          SchliessenAmEnde amEnde(w);
                          autorTitel = w->windowTitle();
                          QCOMPARE(w, static_cast<QWidget*>(Autor));
                          QVERIFY(InfoBox->isVisible());
                          // A click into the information window goes nowhere while the author's is
                          // open.
                          QTest::mouseClick(label("Internet")->window(), Qt::LeftButton, {},
                                            label("Internet")->mapTo(InfoBox, QPoint(3, 3)));
                          // The click aimed at the Internet link would have added an address if
                          // the author window did not block the one below.
                          infoGesperrt = geoeffnet_.isEmpty();
                          bildgroesse = teil<QLabel>(Autor, "HurloBild")->pixmap().size();
                          hinweis = teil<QLabel>(Autor, "HurloBild")->toolTip();
                      },
                      [&](QWidget* w) {
                          SchliessenAmEnde amEnde(w);
                          danach = w;
                          // Closing the author window must also make the information window active
                          // again, not merely leave it visible.
                          aktivDanach = QApplication::activeWindow();
                      }});
        QCOMPARE(autorTitel, QStringLiteral("Der Autor"));
        QVERIFY(infoGesperrt);
        QCOMPARE(bildgroesse, QSize(150, 156));
        QVERIFY(!hinweis.isEmpty());
        QCOMPARE(danach, static_cast<QWidget*>(InfoBox));
        QCOMPARE(aktivDanach, static_cast<QWidget*>(InfoBox));
    }

    void autorfenster()
    {
        QCOMPARE(Autor->size(), QSize(186, 189));
        QCOMPARE(Autor->minimumSize(), Autor->maximumSize());
        const QLabel* bild = teil<QLabel>(Autor, "HurloBild");
        QCOMPARE(bild->geometry(), QRect(16, 16, 150, 156));
        QCOMPARE(bild->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(!Autor->windowIcon().pixmap(32).isNull());
        // The picture shows more than the window's background.
        const QImage aufnahme = Autor->grab().toImage();
        const QColor hintergrund = Autor->palette().color(QPalette::Window);
        int gemalt = 0;
        // Every fourth pixel of the 150 x 156 picture is sampled: 38 columns by 39 rows make 1482
        // points. More than 1000 of them must differ from the background, roughly two thirds.
        for (int y = 16; y < 172; y += 4)
            for (int x = 16; x < 166; x += 4)
                gemalt += aufnahme.pixelColor(x, y) != hintergrund;
        QVERIFY(gemalt > 1000);
    }

    // Tab goes round the credit and the two links; only there, where the keyboard put the
    // focus, a mark shows. Opening the window and clicking leave the looks as they were.
    void tabMitMarke()
    {
        const QStringList namen{"Copyright", "Internet", "MailTo"};
        // Captures all three controls at once, so that a mark appearing on the wrong one is
        // noticed too.
        const auto bilder = [&] {
            QMap<QString, QImage> b;
            for (const QString& name : namen)
                b[name] = bild(label(name));
            return b;
        };
        for (int runde = 0; runde < 2; ++runde) {
            QMap<QString, QImage> beimOeffnen;
            QStringList folge;
            QList<QMap<QString, QImage>> schritte;
            QMap<QString, QImage> nachKlick;
            mitAntworten([] { InfoBox->exec(); }, {[&](QWidget* w) {
                             SchliessenAmEnde amEnde(w);
                             QVERIFY(aktivGeworden(w));
                             beimOeffnen = bilder();
                             // Begins on the credit, so the three Tabs that follow make one full
                             // round and end there again.
                             QVERIFY(tabBis(w, QStringLiteral("Copyright")));
                             for (int i = 0; i < 3; ++i) {
                                 taste(w, Qt::Key_Tab);
                                 folge << QApplication::focusWidget()->objectName();
                                 schritte << bilder();
                             }
                             // The mouse neither takes the focus nor moves the mark.
                             QTest::mouseClick(label("Internet"), Qt::LeftButton);
                             nachKlick = bilder();
                         }});
            // Besides the order, this makes sure that three steps were recorded. If the handler
            // gave up early, the test ends here and does not index into a list that is too short.
            QCOMPARE(folge, (QStringList{"Internet", "MailTo", "Copyright"}));
            // Each control unfocused, as the step after the one that focused it shows it.
            const QMap<QString, QImage> ohneMarke{{"Copyright", schritte[0]["Copyright"]},
                                                  {"Internet", schritte[1]["Internet"]},
                                                  {"MailTo", schritte[2]["MailTo"]}};
            // Names each control whose picture differs from its unfocused one; a correct step
            // yields exactly one name.
            const auto markiert = [&](const QMap<QString, QImage>& b) {
                QStringList m;
                for (const QString& name : namen)
                    if (b[name] != ohneMarke[name])
                        m << name;
                return m;
            };
            QCOMPARE(markiert(beimOeffnen), QStringList());
            QCOMPARE(markiert(schritte[0]), QStringList{"Internet"});
            QCOMPARE(markiert(schritte[1]), QStringList{"MailTo"});
            QCOMPARE(markiert(schritte[2]), QStringList{"Copyright"});
            QCOMPARE(markiert(nachKlick), QStringList{"Copyright"});
        }
    }

    void tastenWieKlick_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("taste");
        QTest::addColumn<QStringList>("adressen");
        // The column is declared as int, and a row's types must match exactly, so the key is
        // converted here and turned back into Qt::Key when it is sent.
        QTest::newRow("Internet, Enter")
            << "Internet" << int(Qt::Key_Return) << QStringList{texte::InternetAdresse};
        QTest::newRow("Internet, Leertaste")
            << "Internet" << int(Qt::Key_Space) << QStringList{texte::InternetAdresse};
        // Qt reports the number pad's Enter as Key_Enter and the main one as Key_Return, so each
        // has to be handled.
        QTest::newRow("MailTo, Enter des Ziffernblocks")
            << "MailTo" << int(Qt::Key_Enter) << QStringList{mailadresse()};
        QTest::newRow("MailTo, Leertaste")
            << "MailTo" << int(Qt::Key_Space) << QStringList{mailadresse()};
        QTest::newRow("MailTo, anderer Buchstabe") << "MailTo" << int(Qt::Key_M) << QStringList{};
    }
    void tastenWieKlick()
    {
        QFETCH(QString, name);
        // This local hides the helper function of the same name, which is why the call below is
        // written ::taste.
        QFETCH(int, taste);
        QFETCH(QStringList, adressen);
        mitAntworten([] { InfoBox->exec(); }, {[&](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         QVERIFY(aktivGeworden(w));
                         QVERIFY(tabBis(w, name));
                         ::taste(w, Qt::Key(taste));
                         // Neither Enter nor any of the other keys may close the window by way of
                         // a default button.
                         QVERIFY(InfoBox->isVisible());
                     }});
        QStringList gesehen;
        for (const QUrl& url : geoeffnet_)
            gesehen << url.toString();
        // The letter M expects an empty list: an ordinary key does not set off the link that has
        // the focus.
        QCOMPARE(gesehen, adressen);
    }

    // Freshly shown, the window has no control focused: Enter, Space and Escape do
    // nothing until Tab reaches the credit; so again at the next showing.
    void ohneTabKeinFokus()
    {
        // Both rounds use one window, and the first leaves the focus on a link; the second shows
        // whether it is cleared on showing.
        for (int runde = 0; runde < 2; ++runde) {
            QWidget* fokusBeimOeffnen = nullptr;
            QWidget* nachTab = nullptr;
            bool offen = false;
            mitAntworten(
                [] { InfoBox->exec(); }, {[&](QWidget* w) {
                    SchliessenAmEnde amEnde(w);
                    QVERIFY(aktivGeworden(w));
                    // Read before any key is sent, since the first Tab already moves the focus.
                    fokusBeimOeffnen = QApplication::focusWidget();
                    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space, Qt::Key_Escape})
                        taste(w, k);
                    // Escape is among the keys just sent, so this fails if it closes the window,
                    // and also if Enter or Space opens the author window.
                    offen = InfoBox->isVisible() && QApplication::activeModalWidget() == w;
                    taste(w, Qt::Key_Tab);
                    nachTab = QApplication::focusWidget();
                    // A link focused now is not focused at the next showing.
                    taste(w, Qt::Key_Tab);
                }});
            // With no control focused, the focus rests on the window itself.
            QCOMPARE(fokusBeimOeffnen, static_cast<QWidget*>(InfoBox));
            QVERIFY(offen);
            // The list is not emptied between rounds, so it has to stay empty through both.
            QVERIFY(geoeffnet_.isEmpty());
            QCOMPARE(nachTab, static_cast<QWidget*>(label("Copyright")));
        }
    }

    // Enter on the credit opens the author window over the information window.
    void copyrightPerTastatur()
    {
        QWidget* geoeffnet = nullptr;
        mitAntworten([] { InfoBox->exec(); },
                     {[](QWidget* w) {
                          // This handler has no closing guard: the information window must stay
                          // open for the author window to appear above it. The third handler
                          // closes it.
                          QVERIFY(aktivGeworden(w));
                          QVERIFY(tabBis(w, QStringLiteral("Copyright")));
                          // Deferred: Enter runs the author window's loop and must not block here.
                          QTimer::singleShot(0, [w] { taste(w, Qt::Key_Return); });
                      },
                      [&](QWidget* w) {
                          SchliessenAmEnde amEnde(w);
                          geoeffnet = w;
                      },
                      [](QWidget* w) { w->close(); }});
        // Written by the second handler only, so it stays null if Enter opened nothing.
        QCOMPARE(geoeffnet, static_cast<QWidget*>(Autor));
    }

    void linksBeimWiederzeigenImVerlassenAussehen()
    {
        // The links get an enter event but no leave, so the window closes while both are still in
        // their hover look.
        mitAntworten([] { InfoBox->exec(); }, {[](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         zeigerHinein(label("Internet"));
                         zeigerHinein(label("MailTo"));
                     }});
        mitAntworten([] { InfoBox->exec(); }, {[](QWidget* w) {
                         SchliessenAmEnde amEnde(w);
                         // Showing the window again has to clear that look by itself. The expected
                         // colour is black, the look after a leave, not the system colour of a
                         // window that was never used.
                         pruefeVerlassen(label("Internet"));
                         pruefeVerlassen(label("MailTo"));
                     }});
    }
};

BORKAN_TEST_MAIN(InfoTest)
#include "InfoTest.moc"
