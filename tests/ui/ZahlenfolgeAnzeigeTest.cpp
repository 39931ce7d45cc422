// The number row area on its own: key presses that select, against the text they copy.
#include "core/Alphabete.h"
#include "core/Zahlenfolge.h"
#include "tests/ui/Dialoghelfer.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/ZahlenfolgeAnzeige.h"
#include "ui/befehle/Fehleranzeige.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>
#include <vector>

namespace {

// A place in the rows as shown: row and column; column -1 is the row's end.
struct Ort {
    // Negative rows count from the end: -1 is the last row, -2 the one before it.
    int reihe;
    // From 1000 on, the thousands count whole fields from the row's start: 2000 is the end of the
    // second field.
    int spalte;
};

// One key with its modifiers, pressed mal times in a row.
struct Taste {
    Qt::Key taste;
    Qt::KeyboardModifiers mod = Qt::NoModifier;
    int mal = 1;
};

// One case: the caret is brought to start without selecting, tasten are pressed in order, and the
// text between von and bis must then be selected.
struct Fall {
    const char* name;
    Ort start;
    std::vector<Taste> tasten;
    Ort von; // the selection expected, in either order
    Ort bis;
    bool mitUmbruch = false; // the final line break too, as Ctrl+A in the other areas
};

const Qt::KeyboardModifiers U = Qt::ShiftModifier;
const Qt::KeyboardModifiers SU = Qt::ShiftModifier | Qt::ControlModifier;

// clang-format off
const std::vector<Fall> Faelle = {
    {"Umschalt+Rechts ueber eine Reihengrenze", {0, -3}, {{Qt::Key_Right, U, 5}}, {0, -3}, {1, 3}},
    {"Umschalt+Links ueber eine Reihengrenze",  {1, 2},  {{Qt::Key_Left, U, 5}},  {0, -4}, {1, 2}},
    {"Umschalt+Ende",                           {1, 3},  {{Qt::Key_End, U}},      {1, 3},  {1, -1}},
    {"Umschalt+Pos1",                           {1, 3},  {{Qt::Key_Home, U}},     {1, 0},  {1, 3}},
    {"Umschalt+Runter",                         {0, 5},  {{Qt::Key_Down, U}},     {0, 5},  {1, 5}},
    {"Umschalt+Hoch in der ersten Reihe",       {0, 5},  {{Qt::Key_Up, U}},       {0, 5},  {0, 5}},
    {"Umschalt+Runter in der letzten Reihe",    {-1, 1}, {{Qt::Key_Down, U}},     {-1, 1}, {-1, 1}},
    {"Strg+Umschalt+Rechts: ein Feld",          {0, 0},  {{Qt::Key_Right, SU}},   {0, 0},  {0, 1000}},
    {"Strg+Umschalt+Rechts, zweimal",           {0, 0},  {{Qt::Key_Right, SU, 2}}, {0, 0}, {0, 2000}},
    {"Strg+Umschalt+Ende",                      {1, 0},  {{Qt::Key_End, SU}},     {1, 0},  {-1, -1}},
    {"Strg+Umschalt+Pos1",                      {1, 4},  {{Qt::Key_Home, SU}},    {0, 0},  {1, 4}},
    {"letzte Reihe bis zu ihrem Anfang",        {-1, -1}, {{Qt::Key_Home, U}},    {-1, 0}, {-1, -1}},
    {"Ende, dann Umschalt+Pos1",                {1, 3},  {{Qt::Key_End}, {Qt::Key_Home, U}}, {1, 0}, {1, -1}},
    {"Ende, dann Umschalt+Runter",              {0, 3},  {{Qt::Key_End}, {Qt::Key_Down, U}}, {0, -1}, {1, -1}},
    {"Runter in die kuerzere letzte Reihe",     {-2, -2}, {{Qt::Key_Down, U}},    {-2, -2}, {-1, -1}},
    {"Strg+A",                                  {1, 4},  {{Qt::Key_A, Qt::ControlModifier}}, {0, 0}, {-1, -1}, true},
};
// clang-format on

} // namespace

// Runs the table Faelle against a fresh area for each case. stelle() turns the places of a case
// into offsets in zeile, the line without row breaks, so the expected selection is a plain piece
// of that line even where it crosses rows.
class ZahlenfolgeAnzeigeTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ZahlenfolgeAnzeige> z;
    // Built from the core functions, not read from the area, and without the final line break that
    // text() adds.
    QString zeile;
    int breite = 0;

    // Column 1000 stands for the end of a field: that many fields' width.
    int64_t stelle(Ort o) const
    {
        // Rows are resolved against the current layout, so the table holds for whatever number of
        // fields fits in a row.
        const int64_t reihen = z->reihenAnzahl();
        const int64_t r = o.reihe < 0 ? reihen + o.reihe : o.reihe;
        // With 20 fields of 4 characters in a row, {1, 3} gives 1 * 20 * 4 + 3 = 83.
        const int64_t anfang = r * z->felderProReihe() * breite;
        if (o.spalte >= 1000)
            return anfang + int64_t(o.spalte / 1000) * breite;
        // In the same layout {0, -3} gives 0 + 80 - 3 + 1 = 78, two before the row's end; five
        // steps right lead to 83, which is {1, 3}. The end of a full row and the start of the next
        // are the same offset.
        if (o.spalte < 0)
            return anfang + z->reihe(r).size() + o.spalte + 1;
        return anfang + o.spalte;
    }

private slots:
    void init()
    {
        z = std::make_unique<ZahlenfolgeAnzeige>();
        z->setGeometry(16, 168, 593, 89);
        z->setFont(aussehen::festeBreite(13, true));
        z->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // A bar that is always there cannot appear later, narrow the viewport and change the
        // fields per row.
        z->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        std::string wort;
        // 11 and 26 share no factor, so the letters run A, L, W, H and so on through all 26 before
        // repeating.
        for (int i = 0; i < 500; ++i)
            wort += char('A' + (i * 11) % 26);
        const auto folge = borkan::ZahlenfolgeBilden(wort, borkan::StandardAlphabet, 26);
        zeile = QString::fromLatin1(borkan::ZahlenfolgeZeile(folge, 500));
        breite = borkan::FeldBreite(500);
        z->zeigen(folge, 500);
        z->show();
        QVERIFY(QTest::qWaitForWindowExposed(z.get()));
        z->setFocus();
        // The cases name rows 0, 1, -2 and -1; with only three rows, 1 and -2 would be the same
        // one.
        QVERIFY(z->reihenAnzahl() > 3);
    }
    // Runs after every data row too, so no caret or selection reaches the next case.
    void cleanup() { z.reset(); }

    void auswahlKopieren_data()
    {
        QTest::addColumn<int>("fall");
        // Only the index travels through the data table, which spares registering Fall as a meta
        // type.
        for (int i = 0; i < int(Faelle.size()); ++i)
            QTest::newRow(Faelle[i].name) << i;
    }
    void auswahlKopieren()
    {
        QFETCH(int, fall);
        const Fall& f = Faelle[fall];
        // To the start place by keys: the first row, then down and along.
        QTest::keyClick(z.get(), Qt::Key_Home, Qt::ControlModifier);
        const int64_t ziel = stelle(f.start);
        // A start at the end of a full row would divide to the next row, so cases that need such
        // an end press the End key themselves.
        const int64_t reihe = ziel / (int64_t(z->felderProReihe()) * breite);
        for (int64_t i = 0; i < reihe; ++i)
            QTest::keyClick(z.get(), Qt::Key_Down);
        for (int64_t i = reihe * z->felderProReihe() * breite; i < ziel; ++i)
            QTest::keyClick(z.get(), Qt::Key_Right);
        // Moving without Shift must select nothing; what is selected later comes from the case's
        // own keys.
        QVERIFY(z->selectedText().isEmpty());

        for (const Taste& t : f.tasten)
            for (int i = 0; i < t.mal; ++i)
                QTest::keyClick(z.get(), t.taste, t.mod);
        const int64_t a = std::min(stelle(f.von), stelle(f.bis));
        const int64_t b = std::max(stelle(f.von), stelle(f.bis));
        // Equal offsets give an empty text, as for Shift+Up in the first row.
        const QString erwartet = zeile.mid(a, b - a) + (f.mitUmbruch ? "\n" : "");
        QCOMPARE(z->selectedText(), erwartet);

        // A known text goes in first: copying with nothing selected must leave it there, and a
        // copy that did nothing cannot pass on an earlier case's clipboard.
        QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
        QTest::keyClick(z.get(), Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 erwartet.isEmpty() ? QStringLiteral("vorher") : erwartet);
    }

    // A click right of a row's end puts the caret at that end, not into the next row.
    void klickHinterReihenende()
    {
        const int y = ZahlenfolgeAnzeige::Rand + QFontMetrics(z->font()).lineSpacing() / 2;
        QTest::mouseClick(z->viewport(), Qt::LeftButton, {}, QPoint(z->viewport()->width() - 2, y));
        // Shift+Home tells the two places apart: from the end of row 0 it selects that row, from
        // the start of row 1 it would select nothing.
        QTest::keyClick(z.get(), Qt::Key_Home, U);
        QCOMPARE(z->selectedText(), z->reihe(0));
    }

    // Read-only: no key changes the line.
    void tastenAendernNichts()
    {
        const QString vorher = z->text();
        QTest::keyClicks(z.get(), QStringLiteral("12 x"));
        for (auto taste : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Return})
            QTest::keyClick(z.get(), taste);
        QTest::keyClick(z.get(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(z->text(), vorher);
        // Also ties the unchanged text to the line built in init(), with one line break after it.
        QCOMPARE(z->text(), zeile + QLatin1Char('\n'));
    }
};

BORKAN_TEST_MAIN(ZahlenfolgeAnzeigeTest)
#include "ZahlenfolgeAnzeigeTest.moc"
