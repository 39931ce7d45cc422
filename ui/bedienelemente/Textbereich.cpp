#include "ui/bedienelemente/Textbereich.h"

#include "ui/bedienelemente/Reihen.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace textbereich {

namespace {

bool hatLangeZeile(const QString& t, int proReihe)
{
    if (proReihe <= 0)
        return false;
    for (qsizetype anfang = 0; anfang < t.size();) {
        qsizetype ende = t.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = t.size();
        if (ende - anfang > proReihe)
            return true;
        anfang = ende + 1;
    }
    return false;
}

} // namespace

QString text(const QPlainTextEdit* bereich)
{
    // toPlainText() would turn no-break spaces into plain ones and change saved files.
    QString t = reihen::rohtext(bereich->document());
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Shift+Enter puts a line separator into a line; the area shows it as a line break.
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return t;
}

QStringList zeilen(const QString& text)
{
    if (text.isEmpty())
        return {};
    QStringList z = text.split(QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        z.removeLast();
    return z;
}

bool hatZeilen(const QPlainTextEdit* bereich)
{
    return !bereich->document()->isEmpty();
}

void setzen(QPlainTextEdit* bereich, const QString& neu)
{
    if (text(bereich) == neu)
        return;
    if (hatLangeZeile(neu, reihen::reihenLaenge(bereich)))
        reihen::setzen(bereich, neu);
    else
        bereich->setPlainText(neu);
}

} // namespace textbereich
