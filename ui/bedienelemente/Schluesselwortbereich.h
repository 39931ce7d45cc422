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
// undo history, so that undo gives back exactly the rows before that step; and a key
// press joins the step before it where a plain text area would merge the two (a typed
// run, a run of Backspace), so undo takes the same steps as there.
class Schluesselwortbereich : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit Schluesselwortbereich(QWidget* parent = nullptr);

    // Re-flows every row of every line, also those out of view.
    void alleReihenAusgleichen();

    // For a screen reader, while a change is being told: whether rows only move, and
    // what the key press being handled did where it typed text before the caret or took
    // one character at it (`gilt`), so that it hears that and not the rows.
    bool gleichtAus() const { return Gleicht; }
    struct Tastenaenderung {
        bool gilt = false;
        QString getippt;
    };
    Tastenaenderung tastenaenderung() const { return Aenderung; }

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void inputMethodEvent(QInputMethodEvent* ereignis) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    // The kinds of key a plain area merges into one undo step while they follow each other.
    enum class Lauf { Keiner, Tippen, Rueckschritt, Entfernen, Einfuegen };

    // Runs an edit and the re-flow it calls for as one step of the undo history, or with
    // `anhaengen` as part of the step before it.
    void alsEinSchritt(const std::function<void()>& bearbeiten, bool anhaengen = false);
    Lauf laufArt(QKeyEvent* ereignis) const;
    // Whether Backspace (or Delete) at `c` takes a line break away.
    static bool zeilenumbruchEntfernt(Lauf art, const QTextCursor& c);
    // The keys that behave differently where a row ends: each kind its own handler,
    // true when it handled the key.
    bool tasteBearbeiten(QKeyEvent* ereignis);
    bool zeilenumbruch(QKeyEvent* ereignis);
    bool loeschen(QKeyEvent* ereignis);
    bool wortschritt(QKeyEvent* ereignis);
    bool zeichenschritt(QKeyEvent* ereignis);
    // Re-flows the rows near the view; with `ganz`, every row. Whether it changed any.
    bool ausgleichen(bool ganz = false);
    void spaeterAusgleichen();

    bool AusgleichenVorgemerkt = false;
    bool Gleicht = false;
    bool InTaste = false;
    // The undo step the last key made, and where the caret stood after it.
    Lauf Letzter = Lauf::Keiner;
    int LaufStelle = -1;
    Tastenaenderung Aenderung;
};
