#pragma once
#include <QChar>
#include <QString>

#include <utility>

// Words as Qt's word moves in a text area see them: a run of punctuation, or a run of
// any other printable characters, with white space between words.
namespace woerter {

enum class Art { Leer, Wort, Zeichen };

Art art(QChar c);

// Whether a word starts between characters `a` and `b`.
bool wortanfang(QChar a, QChar b);

// The word (or run of white space) that holds character `stelle` of `text`: where it
// starts and where it ends.
std::pair<int, int> wortBei(const QString& text, int stelle);

} // namespace woerter
