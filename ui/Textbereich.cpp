#include "ui/Textbereich.h"

#include <QPlainTextEdit>
#include <QTextDocument>

namespace textbereich {

QString text(const QPlainTextEdit* bereich)
{
    // toPlainText() would turn no-break spaces into plain ones and change saved files.
    QString t = bereich->document()->toRawText();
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
    if (text(bereich) != neu)
        bereich->setPlainText(neu);
}

kapazitaet::Darstellung darstellung(const QPlainTextEdit* bereich)
{
    return bereich->lineWrapMode() == QPlainTextEdit::NoWrap ? kapazitaet::Darstellung::Ungebrochen
                                                             : kapazitaet::Darstellung::Umbrochen;
}

} // namespace textbereich
