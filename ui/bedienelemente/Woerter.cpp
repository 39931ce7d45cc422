#include "ui/bedienelemente/Woerter.h"

namespace woerter {

Art art(QChar c)
{
    if (c.isSpace())
        return Art::Leer;
    // The characters at which Qt's word moves end a word, a run of them one word.
    static const QString Trenner = QStringLiteral(".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\");
    return Trenner.contains(c) ? Art::Zeichen : Art::Wort;
}

bool wortanfang(QChar a, QChar b)
{
    return art(b) != Art::Leer && art(a) != art(b);
}

std::pair<int, int> wortBei(const QString& text, int stelle)
{
    const Art a = art(text.at(stelle));
    int von = stelle;
    int bis = stelle + 1;
    while (von > 0 && art(text.at(von - 1)) == a)
        --von;
    while (bis < text.size() && art(text.at(bis)) == a)
        ++bis;
    return {von, bis};
}

} // namespace woerter
