#pragma once
#include <QString>
#include <QTextBlockFormat>

class QPlainTextEdit;
class QTextBlock;
class QTextCursor;
class QTextDocument;

// A long line held as one block per row ("Reihe"), each block after a line's first
// marked as continuing the line of the block before it: what the key word area
// (ui/bedienelemente/Schluesselwortbereich.h, where the rows' invariant is) and the
// commands that read and fill any wrapping area (ui/bedienelemente/Textbereich.h) share.
// The marks are no line breaks.
namespace reihen {

// How many characters of the area's font fit into one row; 0 when it does not wrap.
int reihenLaenge(const QPlainTextEdit* bereich);

// Whether the block continues the line of the block before it.
bool istFortsetzung(const QTextBlock& block);

// Whether the document holds a continued row at all, so that other areas pay nothing.
bool hatFortsetzungen(const QTextDocument* dokument);

// The format `f` for a row that continues (or, without `weiter`, starts) a line.
QTextBlockFormat reihenFormat(QTextDocument* dokument, QTextBlockFormat f, bool weiter);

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
