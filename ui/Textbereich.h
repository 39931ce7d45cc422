#pragma once
#include <QString>
#include <QStringList>

class QPlainTextEdit;
class QTextBlock;
class QTextBlockFormat;
class QTextCursor;

// What the commands need of a text area: its text with '\n' between lines, and its lines.
//
// A wrapping area gets a line longer than one row as one block per row, each marked
// as continuing the line of the block before it: laying out one block of ten million
// characters takes seconds, a row takes nothing. The marks are no line breaks: the
// area's text, saving and copying see the line as it was given.
namespace textbereich {

// The whole text, unchanged but for '\n' at each line break (no-break spaces stay).
QString text(const QPlainTextEdit* bereich);

// An empty text has no lines; the empty line after a final line break does not count.
QStringList zeilen(const QString& text);
bool hatZeilen(const QPlainTextEdit* bereich);

// Replaces the whole text in one step; leaves the area alone when nothing changes.
void setzen(QPlainTextEdit* bereich, const QString& text);

// How many characters of the area's font fit into one row; 0 when it does not wrap.
int zeichenProZeile(const QPlainTextEdit* bereich);

// Whether the block continues the line of the block before it.
bool istFortsetzung(const QTextBlock& block);
QTextBlockFormat ohneFortsetzung(QTextBlockFormat format);

// Inserts `text` at the cursor as setzen() would put it into the area: each '\n' a line
// break, lines longer than `proZeile` (when not 0) broken into marked rows.
void einfuegen(QTextCursor& cursor, const QString& text, int proZeile);

// Characters `von` to `bis` of the area's document, with '\n' at each line break.
QString ausschnitt(const QPlainTextEdit* bereich, int von, int bis);

} // namespace textbereich
