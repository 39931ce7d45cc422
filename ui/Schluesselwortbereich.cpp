#include "ui/Schluesselwortbereich.h"

#include "core/ZeilenInReihen.h"

#include <QFontMetricsF>
#include <QKeyEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cmath>
#include <cstdlib>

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

namespace {
// The format of a row that continues (or, without `weiter`, starts) a line.
QTextBlockFormat format(QTextDocument* dokument, QTextBlockFormat f, bool weiter)
{
    if (weiter) {
        f.setProperty(Fortsetzung, true);
        dokument->setProperty(HatFortsetzungen, true);
    } else {
        f.clearProperty(Fortsetzung);
    }
    return f;
}
} // namespace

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
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar c :
         {QChar(u'\r'), QChar(QChar::ParagraphSeparator), QChar(QChar::LineSeparator)})
        t.replace(c, QLatin1Char('\n'));

    QTextDocument* dokument = cursor.document();
    const QTextBlockFormat fest = format(dokument, cursor.blockFormat(), false);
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
        const borkan::ZeilenInReihen reihen(davor + zeile.size(), proReihe);
        for (int64_t r = 0; r < reihen.reihen(); ++r) {
            const qsizetype von = std::max<qsizetype>(0, reihen.anfang(r) - davor);
            const qsizetype bis = reihen.anfang(r) + reihen.reihenLaenge(r) - davor;
            if (bis <= von)
                continue;
            if (r > 0)
                cursor.insertBlock(format(dokument, fest, true));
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
        if (b.position() > von && !istFortsetzung(b))
            t += QLatin1Char('\n');
        const int anfang = std::max(von - b.position(), 0);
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
    dokument->setUndoRedoEnabled(false);
    QTextCursor cursor(dokument);
    einfuegen(cursor, text, reihenLaenge(bereich));
    dokument->setUndoRedoEnabled(true);
    bereich->moveCursor(QTextCursor::Start);
}

} // namespace reihen

namespace {

using reihen::istFortsetzung;

int laenge(const QTextBlock& b)
{
    return b.length() - 1;
}

// Whether the block holds what its row must (see the invariant).
bool ausgeglichen(const QTextBlock& b, int n)
{
    if (istFortsetzung(b) && !b.previous().isValid())
        return false;
    if (istFortsetzung(b.next()))
        return laenge(b) == n;
    return laenge(b) <= n && (laenge(b) > 0 || !istFortsetzung(b));
}

// Makes row `b` hold what it must by giving to or taking from the next row of its line;
// returns the row to look at next.
QTextBlock ausgleichenSchritt(QTextCursor& c, QTextBlock b, int n)
{
    QTextDocument* d = c.document();
    if (istFortsetzung(b) && !b.previous().isValid()) {
        c.setPosition(b.position());
        c.setBlockFormat(reihen::format(d, b.blockFormat(), false));
        return b;
    }
    const int l = laenge(b);
    if (l > n) {
        c.setPosition(b.position() + n);
        if (!istFortsetzung(b.next())) {
            c.insertBlock(reihen::format(d, b.blockFormat(), true));
            return b.next();
        }
        c.setPosition(b.position() + l, QTextCursor::KeepAnchor);
        const QString rest = c.selectedText();
        c.removeSelectedText();
        c.setPosition(b.next().position());
        c.insertText(rest);
        return b.next();
    }
    if (istFortsetzung(b.next())) {
        const QTextBlock weiter = b.next();
        const int nimm = std::min(n - l, laenge(weiter));
        c.setPosition(weiter.position());
        c.setPosition(weiter.position() + nimm, QTextCursor::KeepAnchor);
        const QString anfang = c.selectedText();
        c.removeSelectedText();
        c.setPosition(b.position() + l);
        c.insertText(anfang);
        if (laenge(b.next()) > 0)
            return b.next();
        c.deleteChar(); // the emptied row
        return b;
    }
    // An empty last row of a continued line.
    const QTextBlock danach = b.next();
    c.setPosition(b.position());
    c.deletePreviousChar();
    return danach;
}

// The place `pos` as characters of the text from the start of block `anker` on (a line
// break counts one, a row's end none); and back, a row's end as the next row's start.
int versatz(QTextBlock anker, int pos)
{
    int v = 0;
    for (QTextBlock b = anker; b.isValid(); b = b.next()) {
        if (pos <= b.position() + laenge(b))
            return v + std::max(0, pos - b.position());
        v += laenge(b) + (istFortsetzung(b.next()) ? 0 : 1);
    }
    return v;
}

int position(QTextBlock anker, int v)
{
    QTextBlock b = anker;
    for (; b.isValid(); b = b.next()) {
        const bool weiter = istFortsetzung(b.next());
        if (v < laenge(b) || (v == laenge(b) && !weiter))
            return b.position() + v;
        v -= laenge(b) + (weiter ? 0 : 1);
        if (!b.next().isValid())
            return b.position() + laenge(b);
    }
    return 0;
}

enum class Art { Leer, Wort, Zeichen };

Art art(QChar c)
{
    if (c.isSpace())
        return Art::Leer;
    if (c.isLetterOrNumber() || c.isMark() || c == QLatin1Char('_'))
        return Art::Wort;
    return Art::Zeichen;
}

// Whether a word starts between characters `a` and `b`, as Qt's word moves see it.
bool wortanfang(QChar a, QChar b)
{
    return art(b) != Art::Leer && (art(a) != art(b) || art(b) == Art::Zeichen);
}

// One word to the next (or previous) one, as in a line held as one block: Qt stops at
// every block's edge, so go on across a row's end unless a word starts right there.
void wortSchritt(QTextCursor& c, bool rueckwaerts, QTextCursor::MoveMode modus)
{
    const int start = c.position();
    int ueberquert = 0;
    for (;;) {
        if (!rueckwaerts && c.atBlockEnd() && istFortsetzung(c.block().next())) {
            c.movePosition(QTextCursor::NextCharacter, modus);
            ++ueberquert;
        } else if (rueckwaerts && c.atBlockStart() && istFortsetzung(c.block())) {
            c.movePosition(QTextCursor::PreviousCharacter, modus);
            ++ueberquert;
        }
        c.movePosition(rueckwaerts ? QTextCursor::PreviousWord : QTextCursor::NextWord, modus);
        const QTextBlock rechts = rueckwaerts ? c.block() : c.block().next();
        const bool amRand = rueckwaerts ? c.atBlockStart() && istFortsetzung(c.block())
                                        : c.atBlockEnd() && istFortsetzung(rechts);
        if (!amRand)
            return;
        const QString links = rechts.previous().text();
        const bool bewegt = std::abs(c.position() - start) > ueberquert;
        if (bewegt && !links.isEmpty() && !rechts.text().isEmpty()
            && wortanfang(links.back(), rechts.text().front()))
            return;
    }
}

} // namespace

Schluesselwortbereich::Schluesselwortbereich(QWidget* parent) : QPlainTextEdit(parent)
{
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    // Looking for word boundaries in a key word of a million letters takes minutes.
    setWordWrapMode(QTextOption::WrapAnywhere);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A scroll bar that comes and goes would change the row width long lines are cut to.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Whatever else changes the text or the view (the context menu, a drag, scrolling)
    // is followed by a re-flow once it is done; Qt makes those edits steps of their own,
    // which the re-flow then joins.
    connect(document(), &QTextDocument::contentsChange, this, [this] {
        if (!Gleicht)
            spaeterAusgleichen();
    });
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            &Schluesselwortbereich::spaeterAusgleichen);
}

void Schluesselwortbereich::spaeterAusgleichen()
{
    if (AusgleichenVorgemerkt)
        return;
    AusgleichenVorgemerkt = true;
    QMetaObject::invokeMethod(
        this, [this] { ausgleichen(); }, Qt::QueuedConnection);
}

void Schluesselwortbereich::alleReihenAusgleichen()
{
    ausgleichen(true);
}

bool Schluesselwortbereich::ausgleichen(bool ganz)
{
    AusgleichenVorgemerkt = false;
    const int n = reihen::reihenLaenge(this);
    QTextDocument* d = document();
    if (n <= 0 || Gleicht || !reihen::hatFortsetzungen(d))
        return false;
    // The rows near the view: those shown, and above and below them a few pages more
    // than a key press scrolls before the re-flow that follows it.
    constexpr int Rand = 32;
    const int sichtbar = viewport()->height() / std::max(1, fontMetrics().lineSpacing()) + 1;
    const int erste = firstVisibleBlock().blockNumber();
    const int von = ganz ? 0 : std::max(0, erste - Rand);
    const int anzahl = ganz ? d->blockCount() : erste - von + sichtbar + Rand;

    // Rows before `von` stay as they are, so the caret is found again from there.
    const QTextBlock anker = d->findBlockByNumber(std::max(0, von - 1));
    // Either end of the selection outside the rows re-flowed keeps its place (Qt moves
    // it along with the characters); one inside is found again by its place in the text.
    QTextCursor sicht = textCursor();
    const auto imFenster = [&](int pos) {
        return pos >= anker.position() && d->findBlock(pos).blockNumber() <= von + anzahl;
    };
    const bool cursorDrin = imFenster(sicht.position());
    const bool ankerDrin = imFenster(sicht.anchor());
    const int cursorVersatz = cursorDrin ? versatz(anker, sicht.position()) : 0;
    const int ankerVersatz = ankerDrin ? versatz(anker, sicht.anchor()) : 0;

    Gleicht = true;
    bool offen = false;
    QTextCursor c(d);
    QTextBlock b = d->findBlockByNumber(von);
    for (int i = 0; b.isValid() && (ganz || i < anzahl); ++i) {
        if (ausgeglichen(b, n)) {
            b = b.next();
            continue;
        }
        if (!offen) {
            c.joinPreviousEditBlock();
            offen = true;
        }
        b = ausgleichenSchritt(c, b, n);
    }
    if (offen)
        c.endEditBlock();
    Gleicht = false;
    if (offen && (cursorDrin || ankerDrin)) {
        // The view stays where it is.
        const int wert = verticalScrollBar()->value();
        const int neuerAnker = ankerDrin ? position(anker, ankerVersatz) : sicht.anchor();
        const int neuerCursor = cursorDrin ? position(anker, cursorVersatz) : sicht.position();
        sicht.setPosition(neuerAnker);
        sicht.setPosition(neuerCursor, QTextCursor::KeepAnchor);
        setTextCursor(sicht);
        verticalScrollBar()->setValue(wert);
    }
    return offen;
}

void Schluesselwortbereich::alsEinSchritt(const std::function<void()>& bearbeiten)
{
    const int vorher = document()->revision();
    QTextCursor klammer(document());
    klammer.beginEditBlock();
    bearbeiten();
    ausgleichen();
    klammer.endEditBlock();
    if (document()->revision() != vorher)
        ensureCursorVisible();
}

void Schluesselwortbereich::keyPressEvent(QKeyEvent* ereignis)
{
    if (isReadOnly())
        return QPlainTextEdit::keyPressEvent(ereignis);
    // Undo and redo bring back rows as they were; the view may want others.
    if (ereignis == QKeySequence::Undo || ereignis == QKeySequence::Redo) {
        QPlainTextEdit::keyPressEvent(ereignis);
        ausgleichen();
        return;
    }
    alsEinSchritt([this, ereignis] {
        if (!tasteBearbeiten(ereignis))
            QPlainTextEdit::keyPressEvent(ereignis);
    });
}

void Schluesselwortbereich::inputMethodEvent(QInputMethodEvent* ereignis)
{
    alsEinSchritt([this, ereignis] { QPlainTextEdit::inputMethodEvent(ereignis); });
}

bool Schluesselwortbereich::tasteBearbeiten(QKeyEvent* ereignis)
{
    QTextCursor c = textCursor();
    const int n = reihen::reihenLaenge(this);
    const auto amAnfangEinerFortsetzung = [](const QTextCursor& k) {
        return k.atBlockStart() && istFortsetzung(k.block());
    };
    const auto amEndeVorFortsetzung = [](const QTextCursor& k) {
        return k.atBlockEnd() && istFortsetzung(k.block().next());
    };

    // A line break between two rows of a line: the second row starts a line of its own,
    // and both lines keep their rows. Shift+Enter is a line break here too.
    if (ereignis == QKeySequence::InsertParagraphSeparator
        || ereignis == QKeySequence::InsertLineSeparator) {
        c.beginEditBlock();
        c.removeSelectedText();
        if (amEndeVorFortsetzung(c))
            c.movePosition(QTextCursor::NextCharacter);
        if (amAnfangEinerFortsetzung(c))
            c.setBlockFormat(reihen::format(document(), c.blockFormat(), false));
        else
            c.insertBlock(reihen::format(document(), c.blockFormat(), false));
        c.endEditBlock();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
    }

    const bool zurueck = ereignis->key() == Qt::Key_Backspace
                         && !(ereignis->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (!c.hasSelection() && (zurueck || ereignis == QKeySequence::Delete)) {
        // Between two rows of a line there is no character: delete the one beyond.
        if (zurueck && amAnfangEinerFortsetzung(c)) {
            c.movePosition(QTextCursor::PreviousCharacter);
            c.deletePreviousChar();
            setTextCursor(c);
            return true;
        }
        if (!zurueck && amEndeVorFortsetzung(c)) {
            c.movePosition(QTextCursor::NextCharacter);
            c.deleteChar();
            setTextCursor(c);
            return true;
        }
        // Joining a line to a full last row of the line before: the rows stay as they are.
        const QTextBlock zweite = zurueck ? c.block() : c.block().next();
        const bool amZeilenrand = zurueck ? c.atBlockStart() : c.atBlockEnd();
        if (amZeilenrand && zweite.isValid() && zweite.previous().isValid()
            && !istFortsetzung(zweite) && laenge(zweite) > 0 && laenge(zweite.previous()) == n) {
            QTextCursor z(zweite);
            z.setBlockFormat(reihen::format(document(), zweite.blockFormat(), true));
            return true;
        }
        return false;
    }

    struct Wortschritt {
        QKeySequence::StandardKey taste;
        bool rueckwaerts;
        QTextCursor::MoveMode modus;
        bool loeschen;
    };
    static const Wortschritt wortschritte[] = {
        {QKeySequence::MoveToNextWord, false, QTextCursor::MoveAnchor, false},
        {QKeySequence::MoveToPreviousWord, true, QTextCursor::MoveAnchor, false},
        {QKeySequence::SelectNextWord, false, QTextCursor::KeepAnchor, false},
        {QKeySequence::SelectPreviousWord, true, QTextCursor::KeepAnchor, false},
        {QKeySequence::DeleteEndOfWord, false, QTextCursor::KeepAnchor, true},
        {QKeySequence::DeleteStartOfWord, true, QTextCursor::KeepAnchor, true},
    };
    for (const Wortschritt& w : wortschritte) {
        if (ereignis != w.taste)
            continue;
        if (!w.loeschen || !c.hasSelection())
            wortSchritt(c, w.rueckwaerts, w.modus);
        if (w.loeschen)
            c.removeSelectedText();
        setTextCursor(c);
        ensureCursorVisible();
        return true;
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
        return true;
    }
    return false;
}

void Schluesselwortbereich::insertFromMimeData(const QMimeData* quelle)
{
    if (!quelle->hasText())
        return QPlainTextEdit::insertFromMimeData(quelle);
    alsEinSchritt([this, quelle] {
        QTextCursor c = textCursor();
        c.removeSelectedText();
        reihen::einfuegen(c, quelle->text(), reihen::reihenLaenge(this));
        setTextCursor(c);
    });
}

QMimeData* Schluesselwortbereich::createMimeDataFromSelection() const
{
    const QTextCursor c = textCursor();
    auto* daten = new QMimeData;
    daten->setText(reihen::ausschnitt(document(), c.selectionStart(), c.selectionEnd()));
    return daten;
}
