#pragma once
#include <QString>
#include <QStringList>

class QPlainTextEdit;

// What the commands need of a text area: its text with '\n' between lines, and its lines.
// A wrapping area holds a long line as rows (ui/bedienelemente/Reihen.h); these see
// through them.
namespace textbereich {

// The whole text, unchanged but for '\n' at each line break (no-break spaces stay).
QString text(const QPlainTextEdit* bereich);

// An empty text has no lines; the empty line after a final line break does not count.
QStringList zeilen(const QString& text);
bool hatZeilen(const QPlainTextEdit* bereich);

// Replaces the whole text in one step; leaves the area alone when nothing changes.
void setzen(QPlainTextEdit* bereich, const QString& text);

} // namespace textbereich
