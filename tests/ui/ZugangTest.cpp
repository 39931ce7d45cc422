// What a screen reader finds in each window, read through Qt's accessibility as the
// AT-SPI bridge reads it: every control's name, role, state and text.
#include "tests/ui/Dialoghelfer.h"

#include "ui/About.h"
#include "ui/Borkanverfahren.h"
#include "ui/HilfeRegeln.h"
#include "ui/Info.h"
#include "ui/Passwort.h"
#include "ui/Programm.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"
#include "ui/texte/Texte.h"
#include "ui/zugang/Zugang.h"

#include <QAbstractScrollArea>
#include <QAccessible>
#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include <Programmversion.h>

using namespace testhelfer;

namespace {

// Tables name the windows instead of pointing at them: QtTest runs a _data function before init,
// when the window globals are not yet set up for the row. An unknown name ends the program through
// qFatal, so no return is needed after it.
QWidget* fenster(const QString& name)
{
    if (name == QLatin1String("Borkan"))
        return Borkan;
    if (name == QLatin1String("InfoBox"))
        return InfoBox;
    if (name == QLatin1String("PasswordDlg"))
        return PasswordDlg;
    if (name == QLatin1String("Autor"))
        return Autor;
    if (name == QLatin1String("RegelnBox"))
        return RegelnBox;
    qFatal("Kein Fenster %s", qPrintable(name));
}

// Hands back the interface or ends the program, so callers use it unchecked. It belongs to Qt's
// accessibility and must not be deleted.
QAccessibleInterface* beschreibungVon(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    if (!i)
        qFatal("%s hat keine Beschreibung", qPrintable(w->objectName()));
    return i;
}

// The states the table speaks of, as letters: f focusable, r read-only, e editable,
// p password, l linked, m multi-line.
QString zustaende(const QAccessible::State& s)
{
    // Each state has its fixed place in six characters, with '-' where it is not set, so one
    // comparison covers the states present and those absent. The code number field gives "f-ep--":
    // focusable, editable, a password.
    QString z;
    z += s.focusable ? u'f' : u'-';
    z += s.readOnly ? u'r' : u'-';
    z += s.editable ? u'e' : u'-';
    z += s.passwordEdit ? u'p' : u'-';
    z += s.linked ? u'l' : u'-';
    z += s.multiLine ? u'm' : u'-';
    return z;
}

// A control's text as a reader reads it: a text object's whole text, else its name.
QString gelesen(QAccessibleInterface* i)
{
    if (QAccessibleTextInterface* t = i->textInterface())
        return t->text(0, t->characterCount());
    return i->text(QAccessible::Value);
}

void startDruecken()
{
    // The empty list plans no answers: Start has to run through without a dialog, which the
    // contents of a new window allow.
    mitAntworten([] { befehl("Start")->trigger(); }, {});
}

} // namespace

// Each test reads fresh windows after one Start. Addresses the program opens come to oeffnen and
// are gathered in geoeffnet_ instead of reaching a browser or mail program.
class ZugangTest : public QObject {
    Q_OBJECT

    QList<QUrl> geoeffnet_;

public slots:
    // Called by name from QDesktopServices, so it must stay a slot taking a QUrl. It is public
    // because QtTest looks for its tests among the private slots.
    void oeffnen(const QUrl& url) { geoeffnet_ << url; }

private slots:
    void init()
    {
        geoeffnet_.clear();
        for (const char* schema : {"https", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(schema), this, "oeffnen");
        fensterErzeugen();
        // Fills the output and the number sequence; without it the table would compare empty
        // texts.
        startDruecken();
    }
    void cleanup()
    {
        FensterZerstoeren();
        // The handlers hold for the whole process, so what init took over is given back here.
        for (const char* schema : {"https", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(schema));
    }

    void jedesSteuerelement_data()
    {
        // A row gives the window and object name, then what the reader must find. An empty
        // zugangsname means that the name has to equal the control's own text; quelle tells
        // jedesSteuerelement how to get that text, and "Leer" stands for none.
        QTest::addColumn<QString>("fensterName");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rolle");
        QTest::addColumn<QString>("zugangsname");
        QTest::addColumn<QString>("beschreibung");
        QTest::addColumn<QString>("zustand");
        // The text as the program holds it: the area's or the label's own.
        QTest::addColumn<QString>("quelle");

        // Kept as int to match the column: a value streamed into a row must have the column's
        // type.
        const int text = QAccessible::EditableText;
        const int label = QAccessible::StaticText;
        const int link = QAccessible::Link;
        QTest::newRow("Schlüsselwort") << "Borkan"
                                       << "Schluesselwort" << text << "Schlüsselwort"
                                       << ""
                                       << "f-e--m"
                                       << "Bereich";
        QTest::newRow("Zahlenfolge") << "Borkan"
                                     << "ZahlenListe" << text << "Zahlenfolge"
                                     << ""
                                     << "fr---m"
                                     << "Zahlenfolge";
        QTest::newRow("Eingabe") << "Borkan"
                                 << "Eingabe" << text << "Original"
                                 << ""
                                 << "f-e--m"
                                 << "Bereich";
        // The name is the one for encryption, the direction a new window starts in;
        // ausgabeHeisstWieDieRichtung checks the change.
        QTest::newRow("Ausgabe") << "Borkan"
                                 << "Ausgabe" << text << "verschlüsselte Datei"
                                 << ""
                                 << "f-e--m"
                                 << "Bereich";
        for (const char* l : {"LabelUeberschrift", "LabelZ", "LabelOriginal", "LabelAnzeige"})
            QTest::newRow(l) << "Borkan" << l << label << ""
                             << ""
                             << "-r----"
                             << "Label";
        // Nothing has been typed into the dialog yet, so the text read from the field is expected
        // to be empty.
        QTest::newRow("Codezahlfeld") << "PasswordDlg"
                                      << "Passwort" << text << "Gib deine Codezahl ein!"
                                      << ""
                                      << "f-ep--"
                                      << "Leer";
        QTest::newRow("Aufforderung") << "PasswordDlg"
                                      << "LabelPasswort" << label << ""
                                      << ""
                                      << "-r----"
                                      << "Label";
        for (const char* l : {"ProductName", "Version", "Hinweis"})
            QTest::newRow(l) << "InfoBox" << l << label << ""
                             << ""
                             << "-r----"
                             << "Label";
        // A QLabel that presents itself as a button: it can take the focus and lacks the read-only
        // state of the plain labels. aktionenKlicken shows what its action does.
        QTest::newRow("Copyright") << "InfoBox"
                                   << "Copyright" << int(QAccessible::Button) << ""
                                   << ""
                                   << "f-----"
                                   << "Label";
        QTest::newRow("Internet") << "InfoBox"
                                  << "Internet" << link << ""
                                  << ""
                                  << "fr--l-"
                                  << "Label";
        QTest::newRow("MailTo") << "InfoBox"
                                << "MailTo" << link << ""
                                << ""
                                << "fr--l-"
                                << "Label";
        QTest::newRow("Anleitung") << "RegelnBox"
                                   << "MemoTip" << text << "Hinweise zum Verfahren"
                                   << ""
                                   << "f-e--m"
                                   << "Bereich";
        QTest::newRow("Anleitungstitel") << "RegelnBox"
                                         << "Label1" << label << ""
                                         << ""
                                         << "-r----"
                                         << "Label";
        // With no text of its own, the picture carries the same hint as name and as description.
        QTest::newRow("Bild") << "Autor"
                              << "HurloBild" << int(QAccessible::Graphic) << texte::AutorHinweis
                              << texte::AutorHinweis << "-r----"
                              << "Leer";
        // With zugangsname empty and "Leer" as source, this row demands that the panel has no name
        // at all.
        QTest::newRow("Tafel") << "InfoBox"
                               << "Panel1" << int(QAccessible::Pane) << ""
                               << ""
                               << "------"
                               << "Leer";
    }
    void jedesSteuerelement()
    {
        QFETCH(QString, fensterName);
        QFETCH(QString, name);
        QFETCH(int, rolle);
        QFETCH(QString, zugangsname);
        QFETCH(QString, beschreibung);
        QFETCH(QString, zustand);
        QFETCH(QString, quelle);
        auto* w = fenster(fensterName)->findChild<QWidget*>(name);
        QVERIFY2(w, qPrintable(name));
        // Stays empty for "Leer". The casts below are unchecked, so quelle must fit the control's
        // class: "Bereich" a QPlainTextEdit, "Zahlenfolge" a ZahlenfolgeAnzeige, "Label" a QLabel.
        QString erwarteterText;
        if (quelle == QLatin1String("Bereich"))
            erwarteterText = static_cast<QPlainTextEdit*>(w)->toPlainText();
        else if (quelle == QLatin1String("Zahlenfolge"))
            erwarteterText = static_cast<ZahlenfolgeAnzeige*>(w)->text();
        else if (quelle == QLatin1String("Label"))
            erwarteterText = static_cast<QLabel*>(w)->text();
        // A label's name is its text; an area's is its label's.
        if (zugangsname.isEmpty())
            zugangsname = erwarteterText;

        QAccessibleInterface* i = beschreibungVon(w);
        QCOMPARE(int(i->role()), rolle);
        QCOMPARE(i->text(QAccessible::Name), zugangsname);
        QCOMPARE(i->text(QAccessible::Description), beschreibung);
        QCOMPARE(zustaende(i->state()), zustand);
        // A label's text has already been compared as its name.
        if (quelle != QLatin1String("Label"))
            QCOMPARE(gelesen(i), erwarteterText);
        // The areas carry a text after Start: what they read is not just empty.
        if (quelle == QLatin1String("Bereich") || quelle == QLatin1String("Zahlenfolge"))
            QVERIFY(erwarteterText.trimmed().size() > 1);
    }

    // Each area is labelled by the label above it.
    void beschriftungenGehoerenZuIhrenBereichen_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("bereich");
        QTest::newRow("Schlüsselwort") << "LabelUeberschrift"
                                       << "Schluesselwort";
        QTest::newRow("Zahlenfolge") << "LabelZ"
                                     << "ZahlenListe";
        QTest::newRow("Original") << "LabelOriginal"
                                  << "Eingabe";
        QTest::newRow("Ausgabe") << "LabelAnzeige"
                                 << "Ausgabe";
    }
    void beschriftungenGehoerenZuIhrenBereichen()
    {
        QFETCH(QString, label);
        QFETCH(QString, bereich);
        QAccessibleInterface* b = beschreibungVon(Borkan->findChild<QWidget*>(bereich));
        QAccessibleInterface* l = beschreibungVon(Borkan->findChild<QWidget*>(label));
        bool gefunden = false;
        // Asks the area which objects label it. Partners are compared by their QObject, and one
        // hit is enough, so further relations do no harm.
        for (const auto& [partner, art] : b->relations(QAccessible::Label))
            gefunden = gefunden || partner->object() == l->object();
        QVERIFY(gefunden);
    }

    // No control that a reader stops at is left without a name.
    void keinSteuerelementOhneNamen()
    {
        for (QWidget* f : {static_cast<QWidget*>(Borkan), static_cast<QWidget*>(InfoBox),
                           static_cast<QWidget*>(PasswordDlg), static_cast<QWidget*>(RegelnBox)}) {
            for (QWidget* w : f->findChildren<QWidget*>()) {
                // Limits the check to text areas, fields and labels; a panel such as Panel1 may go
                // without a name.
                const bool bereich = qobject_cast<QPlainTextEdit*>(w)
                                     || qobject_cast<ZahlenfolgeAnzeige*>(w)
                                     || qobject_cast<QLineEdit*>(w) || qobject_cast<QLabel*>(w);
                // A control found here may sit in another window that f owns; it does not count
                // towards f.
                if (!bereich || w->window() != f)
                    continue;
                QVERIFY2(!beschreibungVon(w)->text(QAccessible::Name).isEmpty(),
                         qPrintable(w->objectName()));
            }
        }
    }

    void ausgabeHeisstWieDieRichtung()
    {
        // Fetched once and read after each switch: the name has to follow the direction without
        // the reader asking for the object again.
        QAccessibleInterface* ausgabe = beschreibungVon(bereich("Ausgabe"));
        // Decryption comes first, as a new window already encrypts and a name that never changed
        // would pass the other check.
        befehl("entschluesseln")->trigger();
        QCOMPARE(ausgabe->text(QAccessible::Name), QStringLiteral("entschlüsselte Datei"));
        befehl("Verschluesseln")->trigger();
        QCOMPARE(ausgabe->text(QAccessible::Name), QStringLiteral("verschlüsselte Datei"));
    }

    // Caret and selection read as the area shows them, and a reader may move them.
    void zahlenfolgeCursorUndAuswahl()
    {
        ZahlenfolgeAnzeige* z = zahlenListe();
        QAccessibleTextInterface* t = beschreibungVon(z)->textInterface();
        QVERIFY(t);
        // Includes the line break at the end, which counts as a character for the reader.
        const QString ganz = z->text();
        QCOMPARE(t->characterCount(), ganz.size());
        QCOMPARE(t->selectionCount(), 0);
        // From offset 3 up to but not including 9: six characters.
        QCOMPARE(t->text(3, 9), ganz.mid(3, 6));

        z->setFocus();
        // From the start, one step moves the caret to 1; two more with Shift take it to 3 and mark
        // the characters at 1 and 2. So the selection runs from 1 to 3, end excluded.
        QTest::keyClick(z, Qt::Key_Right);
        QTest::keyClick(z, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(z, Qt::Key_Right, Qt::ShiftModifier);
        QCOMPARE(t->cursorPosition(), 3);
        // Offsets no selection can have, so a call that leaves them untouched fails the
        // comparison.
        int von = -1;
        int bis = -1;
        t->selection(0, &von, &bis);
        QCOMPARE(QPoint(von, bis), QPoint(1, 3));
        QCOMPARE(z->selectedText(), ganz.mid(1, 2));

        // Everything marked takes the line break, as the other areas' Ctrl+A does.
        QTest::keyClick(z, Qt::Key_A, Qt::ControlModifier);
        t->selection(0, &von, &bis);
        QCOMPARE(QPoint(von, bis), QPoint(0, int(ganz.size())));
        QCOMPARE(z->selectedText(), ganz);

        // The first argument is the index of the selection, not an offset; 4 to 10 then covers six
        // characters.
        t->setSelection(0, 4, 10);
        QCOMPARE(z->selectedText(), ganz.mid(4, 6));
        t->setCursorPosition(7);
        QCOMPARE(t->selectionCount(), 0);
        QCOMPARE(t->cursorPosition(), 7);
        QCOMPARE(z->selectedText(), QString());

        // Each character's cell lies inside the area, the later one to the right.
        const QRect a = t->characterRect(1);
        const QRect b = t->characterRect(2);
        // Character cells come in screen coordinates, so the viewport is mapped to them before the
        // comparison.
        QVERIFY(QRect(z->viewport()->mapToGlobal(QPoint(0, 0)), z->viewport()->size())
                    .contains(a.center()));
        QVERIFY(b.left() > a.left() && b.top() == a.top());
        // The way back from point to offset; one pixel inside the cell keeps the point off its
        // edge.
        QCOMPARE(t->offsetAtPoint(a.topLeft() + QPoint(1, 1)), 1);

        // The same interface must follow the emptied area, and a range beyond the end must give an
        // empty text.
        befehl("NeuerText")->trigger();
        QCOMPARE(t->characterCount(), 0);
        QCOMPARE(t->text(0, 5), QString());
    }

    // A link's action opens its address, the credit's opens the author window.
    void aktionenKlicken_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("adressen");
        QTest::addColumn<bool>("autorfenster");
        QTest::newRow("Internet") << "Internet" << QStringList{adressen::web().toString()} << false;
        QTest::newRow("MailTo") << "MailTo" << QStringList{adressen::mail().toString()} << false;
        QTest::newRow("Copyright") << "Copyright" << QStringList{} << true;
    }
    void aktionenKlicken()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, adressen);
        QFETCH(bool, autorfenster);
        QAccessibleActionInterface* a =
            beschreibungVon(InfoBox->findChild<QWidget*>(name))->actionInterface();
        QVERIFY(a);
        QVERIFY(a->actionNames().contains(zugang::klickAktion()));
        QWidget* geoeffnet = nullptr;
        bool zurueck = false;
        // Takes the value of zurueck at the moment the window appears: true means doAction had
        // already returned by then.
        bool vorDemFenster = false;
        std::vector<Antwort> antworten;
        if (autorfenster)
            antworten.push_back([&](QWidget* w) {
                geoeffnet = w;
                vorDemFenster = zurueck;
                w->close();
            });
        // The reader's call comes back at once; the click follows it, as a button's does.
        mitAntworten(
            [&] {
                a->doAction(zugang::klickAktion());
                zurueck = true;
                // The click is still waiting in the event queue, so nothing has been opened yet;
                // processEvents then delivers it.
                QVERIFY(geoeffnet_.isEmpty());
                QCoreApplication::processEvents();
            },
            antworten);
        QCOMPARE(vorDemFenster, autorfenster);
        QStringList gesehen;
        for (const QUrl& u : geoeffnet_)
            gesehen << u.toString();
        QCOMPARE(gesehen, adressen);
        QCOMPARE(geoeffnet, autorfenster ? static_cast<QWidget*>(Autor) : nullptr);
    }
};

BORKAN_TEST_MAIN(ZugangTest)
#include "ZugangTest.moc"
