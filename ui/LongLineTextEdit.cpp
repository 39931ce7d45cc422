#include "ui/LongLineTextEdit.h"

#include "ui/Textbereich.h"

#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>

namespace {

// The cursor stands on a boundary between two rows of one line.
bool amAnfangEinerFortsetzung(const QTextCursor& c)
{
    return c.atBlockStart() && textbereich::istFortsetzung(c.block());
}

bool amEndeVorFortsetzung(const QTextCursor& c)
{
    return c.atBlockEnd() && textbereich::istFortsetzung(c.block().next());
}

} // namespace

void LongLineTextEdit::keyPressEvent(QKeyEvent* ereignis)
{
    QTextCursor c = textCursor();
    if (isReadOnly())
        return QPlainTextEdit::keyPressEvent(ereignis);

    // A new block would take over the row mark of the block it is split from.
    if (ereignis == QKeySequence::InsertParagraphSeparator) {
        c.insertBlock(textbereich::ohneFortsetzung(c.blockFormat()));
        setTextCursor(c);
        ensureCursorVisible();
        return;
    }
    // Between two rows of a line there is no character to delete: delete the next one.
    if (!c.hasSelection()) {
        if (ereignis->key() == Qt::Key_Backspace && ereignis->modifiers() == Qt::NoModifier
            && amAnfangEinerFortsetzung(c)) {
            c.movePosition(QTextCursor::PreviousCharacter);
            c.deletePreviousChar();
            setTextCursor(c);
            return;
        }
        if (ereignis == QKeySequence::Delete && amEndeVorFortsetzung(c)) {
            c.movePosition(QTextCursor::NextCharacter);
            c.deleteChar();
            setTextCursor(c);
            return;
        }
    }
    // The end of one row and the start of the next are one place of the line: one key
    // press moves over both.
    struct Schritt {
        QKeySequence::StandardKey taste;
        QTextCursor::MoveOperation richtung;
        QTextCursor::MoveMode modus;
    };
    static const Schritt schritte[] = {
        {QKeySequence::MoveToNextChar, QTextCursor::NextCharacter, QTextCursor::MoveAnchor},
        {QKeySequence::MoveToPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::MoveAnchor},
        {QKeySequence::SelectNextChar, QTextCursor::NextCharacter, QTextCursor::KeepAnchor},
        {QKeySequence::SelectPreviousChar, QTextCursor::PreviousCharacter, QTextCursor::KeepAnchor},
    };
    for (const Schritt& s : schritte) {
        if (ereignis != s.taste)
            continue;
        QPlainTextEdit::keyPressEvent(ereignis);
        QTextCursor neu = textCursor();
        const bool mitten = s.richtung == QTextCursor::NextCharacter ? amAnfangEinerFortsetzung(neu)
                                                                     : amEndeVorFortsetzung(neu);
        if (mitten && neu.position() != c.position()) {
            neu.movePosition(s.richtung, s.modus);
            setTextCursor(neu);
        }
        return;
    }
    QPlainTextEdit::keyPressEvent(ereignis);
}

void LongLineTextEdit::insertFromMimeData(const QMimeData* quelle)
{
    if (!quelle->hasText())
        return QPlainTextEdit::insertFromMimeData(quelle);
    QTextCursor c = textCursor();
    c.beginEditBlock();
    c.removeSelectedText();
    textbereich::einfuegen(c, quelle->text(), textbereich::zeichenProZeile(this));
    c.endEditBlock();
    setTextCursor(c);
    ensureCursorVisible();
}

QMimeData* LongLineTextEdit::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    auto* daten = new QMimeData;
    daten->setText(textbereich::ausschnitt(this, c.selectionStart(), c.selectionEnd()));
    return daten;
}
