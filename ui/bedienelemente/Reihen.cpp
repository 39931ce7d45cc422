/*
 * Cuts long lines into marked blocks and puts them together again. einfuegen does the cutting,
 * with formats from reihenFormat and, in setzen, the width from reihenLaenge; rohtext and
 * ausschnitt undo it by leaving out the separator before each marked block. The mark is a property
 * of the block format, while a property on the document records that marks were set, so that
 * reading a document without them skips the walk over its blocks.
 */
#include "ui/bedienelemente/Reihen.h"

#include "core/Reihen.h"

#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>

namespace reihen {

namespace {

constexpr int Fortsetzung = QTextFormat::UserProperty + 1;
constexpr char HatFortsetzungen[] = "borkanHatFortsetzungen";

} // namespace

bool istFortsetzung(const QTextBlock& block)
{
    return block.isValid() && block.blockFormat().boolProperty(Fortsetzung);
}

bool hatFortsetzungen(const QTextDocument* dokument)
{
    return dokument->property(HatFortsetzungen).toBool();
}

QTextBlockFormat reihenFormat(QTextDocument* dokument, QTextBlockFormat f, bool weiter)
{
    if (weiter) {
        f.setProperty(Fortsetzung, true);
        // Nothing here resets this; once the last marked row is gone, readers walk the blocks in
        // vain but get the same text.
        dokument->setProperty(HatFortsetzungen, true);
    } else {
        f.clearProperty(Fortsetzung);
    }
    return f;
}

int reihenLaenge(const QPlainTextEdit* bereich)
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

void einfuegen(QTextCursor& cursor, const QString& text, int proReihe)
{
    QString t = text;
    // CR LF goes first, or it would turn into two breaks.
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c :
         {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        t.replace(c, QLatin1Char('\n'));

    QTextDocument* dokument = cursor.document();
    // Without the mark, so a line begun from within a continued row does not count as its
    // continuation.
    const QTextBlockFormat fest = reihenFormat(dokument, cursor.blockFormat(), false);
    cursor.beginEditBlock();
    const QStringList zeilen = t.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        if (i > 0)
            cursor.insertBlock(fest);
        const QString& zeile = zeilen[i];
        if (proReihe <= 0) {
            cursor.insertText(zeile);
            continue;
        }
        // The rows of the cursor's row followed by the line: the first fills up that row.
        const qsizetype davor = std::min(cursor.positionInBlock(), proReihe);
        // With rows of 10, 4 characters before the cursor and a line of 20, the rows of the
        // combined 24 take 0 to 6, 6 to 16 and 16 to 20 of the line. What follows the cursor is
        // not cut again here.
        const borkan::Reihen reihen(davor + zeile.size(), proReihe);
        for (int64_t r = 0; r < reihen.anzahl(); ++r) {
            const qsizetype von = std::max<qsizetype>(0, reihen.anfang(r) - davor);
            const qsizetype bis = reihen.anfang(r) + reihen.reihenLaenge(r) - davor;
            // Nothing of the line falls into this row, as when the cursor's row is already full;
            // the text then starts in the next.
            if (bis <= von)
                continue;
            if (r > 0)
                cursor.insertBlock(reihenFormat(dokument, fest, true));
            cursor.insertText(zeile.mid(von, bis - von));
        }
    }
    cursor.endEditBlock();
}

QString rohtext(const QTextDocument* dokument)
{
    QString t = dokument->toRawText();
    if (!hatFortsetzungen(dokument))
        return t;
    // Each marked block's separator sits just before it; drop those in one pass.
    qsizetype schreiben = 0;
    qsizetype lesen = 0;
    for (QTextBlock b = dokument->begin().next(); b.isValid(); b = b.next()) {
        if (!istFortsetzung(b))
            continue;
        const qsizetype trenner = b.position() - 1;
        // For rows ABC and DE and a line F, the raw text has 8 characters; ABC stays, the
        // separator at 3 is skipped and the tail closes up to ABCDE, separator, F.
        std::copy(t.cbegin() + lesen, t.cbegin() + trenner, t.begin() + schreiben);
        schreiben += trenner - lesen;
        lesen = trenner + 1;
    }
    std::copy(t.cbegin() + lesen, t.cend(), t.begin() + schreiben);
    t.truncate(schreiben + (t.size() - lesen));
    return t;
}

QString ausschnitt(const QTextDocument* dokument, int von, int bis)
{
    QString t;
    if (!hatFortsetzungen(dokument))
        return dokument->toRawText()
            .mid(von, bis - von)
            .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
            .replace(QChar::LineSeparator, QLatin1Char('\n'));
    for (QTextBlock b = dokument->findBlock(von); b.isValid() && b.position() <= bis;
         b = b.next()) {
        // Positions count the separators between rows too, but only a real line break gives a
        // '\n'.
        if (b.position() > von && !istFortsetzung(b))
            t += QLatin1Char('\n');
        const int anfang = std::max(von - b.position(), 0);
        // length() counts the block's separator, which is not part of its text.
        const int ende = std::min(bis - b.position(), b.length() - 1);
        if (ende > anfang)
            t += b.text().mid(anfang, ende - anfang);
    }
    return t.replace(QChar::LineSeparator, QLatin1Char('\n'));
}

void setzen(QPlainTextEdit* bereich, const QString& text)
{
    QTextDocument* dokument = bereich->document();
    bereich->clear();
    // Keeps the load out of the undo history; turning it off also clears what was recorded.
    dokument->setUndoRedoEnabled(false);
    QTextCursor cursor(dokument);
    einfuegen(cursor, text, reihenLaenge(bereich));
    dokument->setUndoRedoEnabled(true);
    bereich->moveCursor(QTextCursor::Start);
}

} // namespace reihen
