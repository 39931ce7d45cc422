#pragma once
#include <QPlainTextEdit>
#include <QString>

#include <functional>

class QTextBlock;
class QTextCursor;

// The key word area: an editable text area that wraps its lines at its right edge and
// stays fast with a line of ten million characters.
//
// Qt lays out a block in full whenever it shows any of it, and one block of ten million
// characters takes seconds; a row takes nothing. So a line longer than one row is held
// as one block per row ("Reihe"), each block after a line's first marked as continuing
// the line of the block before it. The marks are no line breaks: the area's text,
// copying and saving see each line as it was given.
//
// Invariant, for every row the area shows:
// - the area's width never changes once it is shown (its vertical scroll bar is always
//   there, its window has a fixed size), so reihenLaenge(), the characters of a row,
//   stays what the rows were cut to;
// - every row of a line but its last holds exactly reihenLaenge() characters and the
//   last at most that many; a continued row is never empty;
// - each continued row is marked, and the first row of each line is not;
// so no row wraps on the screen and no row looks like a line break that is not there.
// Every edit re-flows the rows it changed, carrying what no longer fits (or is now
// missing) into the next row, but only while those rows are near the view: the rest of a
// long line follows when it is scrolled into view. So a key press costs the same in a
// line of ten characters as in one of ten million. Re-flowing joins the last step of the
// undo history, so that undo gives back exactly the rows before that step.
class Schluesselwortbereich : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Schluesselwortbereich(QWidget* parent = nullptr);

    // Re-flows every row of every line, also those out of view.
    void alleReihenAusgleichen();

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // Runs an edit and the re-flow it calls for as one step of the undo history.
    void alsEinSchritt(const std::function<void()>& bearbeiten);
    bool tasteBearbeiten(QKeyEvent* ereignis);
    // Re-flows the rows near the view; with `ganz`, every row. Whether it changed any.
    bool ausgleichen(bool ganz = false);
    void spaeterAusgleichen();

    bool AusgleichenVorgemerkt = false;
    bool Gleicht = false;
};

// Rows as blocks, for any text area that wraps: what the commands and the key word area
// share of the mechanism above.
namespace reihen {

// How many characters of the area's font fit into one row; 0 when it does not wrap.
int reihenLaenge(const QPlainTextEdit* bereich);

// Whether the block continues the line of the block before it.
bool istFortsetzung(const QTextBlock& block);

// Whether the document holds a continued row at all, so that other areas pay nothing.
bool hatFortsetzungen(const QTextDocument* dokument);

// Inserts `text` at the cursor: each '\n' (or CR LF, CR) a line break, lines cut into
// rows of `proReihe` characters (none when 0), the first filling up the cursor's row.
void einfuegen(QTextCursor& cursor, const QString& text, int proReihe);

// The whole text, with U+2029 (between blocks) only at line breaks.
QString rohtext(const QTextDocument* dokument);

// Characters `von` to `bis` of the document, with '\n' at each line break.
QString ausschnitt(const QTextDocument* dokument, int von, int bis);

// Replaces the whole text with `text` cut into rows of the area, without undo history.
void setzen(QPlainTextEdit* bereich, const QString& text);

} // namespace reihen
