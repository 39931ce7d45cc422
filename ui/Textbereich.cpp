#include "ui/Textbereich.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace textbereich {

namespace {

constexpr int Fortsetzung = QTextFormat::UserProperty + 1;
// Set on a document once it holds a marked block, so that other areas pay nothing.
constexpr char HatFortsetzungen[] = "borkanHatFortsetzungen";

// Line breaks in the document's own raw form, as '\n'.
void zeilenumbrueche(QString& t)
{
    t.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // Shift+Enter puts a line separator into a line; the area shows it as a line break.
    t.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

bool hatFortsetzungen(const QTextDocument* dokument)
{
    return dokument->property(HatFortsetzungen).toBool();
}

bool hatLangeZeile(const QString& t, int proZeile)
{
    if (proZeile <= 0)
        return false;
    for (qsizetype anfang = 0; anfang < t.size();) {
        qsizetype ende = t.indexOf(QLatin1Char('\n'), anfang);
        if (ende < 0)
            ende = t.size();
        if (ende - anfang > proZeile)
            return true;
        anfang = ende + 1;
    }
    return false;
}

} // namespace

bool istFortsetzung(const QTextBlock& block)
{
    return block.blockFormat().boolProperty(Fortsetzung);
}

QTextBlockFormat ohneFortsetzung(QTextBlockFormat format)
{
    format.clearProperty(Fortsetzung);
    return format;
}

QString ausschnitt(const QPlainTextEdit* bereich, int von, int bis)
{
    const QTextDocument* dokument = bereich->document();
    QString t;
    if (!hatFortsetzungen(dokument)) {
        t = dokument->toRawText().mid(von, bis - von);
    } else {
        for (QTextBlock b = dokument->findBlock(von); b.isValid() && b.position() <= bis;
             b = b.next()) {
            if (b.position() > von && !istFortsetzung(b))
                t += QLatin1Char('\n');
            const int anfang = std::max(von - b.position(), 0);
            const int ende = std::min(bis - b.position(), b.length() - 1);
            if (ende > anfang)
                t += b.text().mid(anfang, ende - anfang);
        }
    }
    zeilenumbrueche(t);
    return t;
}

QString text(const QPlainTextEdit* bereich)
{
    // toPlainText() would turn no-break spaces into plain ones and change saved files.
    const QTextDocument* dokument = bereich->document();
    QString t = dokument->toRawText();
    if (hatFortsetzungen(dokument)) {
        // Each marked block's separator sits just before it; drop those in one pass.
        qsizetype schreiben = 0;
        qsizetype lesen = 0;
        for (QTextBlock b = dokument->begin().next(); b.isValid(); b = b.next()) {
            if (!istFortsetzung(b))
                continue;
            const qsizetype trenner = b.position() - 1;
            std::copy(t.cbegin() + lesen, t.cbegin() + trenner, t.begin() + schreiben);
            schreiben += trenner - lesen;
            lesen = trenner + 1;
        }
        std::copy(t.cbegin() + lesen, t.cend(), t.begin() + schreiben);
        t.truncate(schreiben + (t.size() - lesen));
    }
    zeilenumbrueche(t);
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

int zeichenProZeile(const QPlainTextEdit* bereich)
{
    if (bereich->lineWrapMode() == QPlainTextEdit::NoWrap)
        return 0;
    // The widest printable Latin-1 character: a row of any of them fits.
    const QFontMetricsF masse(bereich->font());
    qreal zeichen = 1;
    for (int c = 0x20; c <= 0xFF; ++c)
        if (c < 0x7F || c >= 0xA0)
            zeichen = std::max(zeichen, masse.horizontalAdvance(QChar(c)));
    // The width the area lays its rows out in, less the caret's own, and less a safety pixel.
    const qreal breite = bereich->viewport()->width() - 2 * bereich->document()->documentMargin()
                         - bereich->cursorWidth() - 1;
    return std::max(1, static_cast<int>(std::floor(breite / zeichen)));
}

void einfuegen(QTextCursor& cursor, const QString& text, int proZeile)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c : {QChar(u'\r'), QChar(QChar::ParagraphSeparator)})
        t.replace(c, QLatin1Char('\n'));

    const QTextBlockFormat fest = ohneFortsetzung(cursor.blockFormat());
    QTextBlockFormat weiter = fest;
    weiter.setProperty(Fortsetzung, true);
    bool markiert = false;

    cursor.beginEditBlock();
    const QStringList zeilen = t.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(fest);
        const QString& zeile = zeilen[i];
        // The first row fills up the row the cursor stands in, unknown here: it may wrap.
        for (qsizetype ab = 0; ab < zeile.size(); ab += proZeile) {
            if (ab > 0) {
                cursor.insertBlock(weiter);
                markiert = true;
            }
            cursor.insertText(proZeile > 0 ? zeile.mid(ab, proZeile) : zeile);
            if (proZeile <= 0)
                break;
        }
    }
    cursor.endEditBlock();
    if (markiert)
        cursor.document()->setProperty(HatFortsetzungen, true);
}

void setzen(QPlainTextEdit* bereich, const QString& neu)
{
    if (text(bereich) == neu)
        return;
    const int proZeile = zeichenProZeile(bereich);
    if (!hatLangeZeile(neu, proZeile)) {
        bereich->setPlainText(neu);
        return;
    }
    QTextDocument* dokument = bereich->document();
    bereich->clear();
    dokument->setUndoRedoEnabled(false);
    QTextCursor cursor(dokument);
    einfuegen(cursor, neu, proZeile);
    dokument->setUndoRedoEnabled(true);
    bereich->moveCursor(QTextCursor::Start);
}

} // namespace textbereich
