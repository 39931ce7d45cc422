#include "ui/Passwort.h"

#include "ui/Aussehen.h"

#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QScreen>

TPasswordDlg* PasswordDlg = nullptr;

namespace {

// A line edit in password mode takes its echo character from the style.
class QuestionMarkStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '?';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

constexpr QChar Backspace(8);
constexpr QChar Enter(13);
// X11 reports the Delete key as the DEL character; it types nothing.
constexpr QChar Entf(127);

} // namespace

TPasswordDlg::TPasswordDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Passwort"));
    setWindowIcon(aussehen::programmSymbol());
    setFixedSize(172, 63);
    setFont(aussehen::sansSerif(11, false));
    aussehen::hintergrund(this, aussehen::Gruen);

    LabelPasswort = new QLabel(QStringLiteral("Gib deine Codezahl ein!"), this);
    LabelPasswort->setGeometry(8, 8, 150, 13);
    LabelPasswort->setAlignment(Qt::AlignCenter);
    LabelPasswort->setFont(aussehen::sansSerif(11, true));
    aussehen::hintergrund(LabelPasswort, aussehen::Gelb);

    Passwort = new QLineEdit(this);
    Passwort->setGeometry(8, 27, 150, 24);
    Passwort->setMaxLength(9);
    Passwort->setFont(aussehen::sansSerif(15, true));
    QPalette farben = Passwort->palette();
    farben.setColor(QPalette::Base, aussehen::Blau);
    farben.setColor(QPalette::Text, aussehen::Gelb);
    Passwort->setPalette(farben);
    // Created after the field and owned by the dialog, so it outlives the field.
    auto* stil = new QuestionMarkStyle;
    stil->setParent(this);
    Passwort->setStyle(stil);
    Passwort->setEchoMode(QLineEdit::Password);
    // Text composed by an input method would bypass the key filter.
    Passwort->setAttribute(Qt::WA_InputMethodEnabled, false);
    Passwort->installEventFilter(this);
    Passwort->setFocus();
}

void TPasswordDlg::PasswortKeyPress(QChar& Key)
{
    if (Key != Backspace && Key != Enter && !(Key >= u'0' && Key <= u'9'))
        Key = QChar();
    if (Key == Enter) {
        Key = QChar();
        close();
    }
}

bool TPasswordDlg::eventFilter(QObject* objekt, QEvent* ereignis)
{
    if (objekt != Passwort)
        return QDialog::eventFilter(objekt, ereignis);

    if (ereignis->type() == QEvent::KeyPress) {
        const QString getippt = static_cast<QKeyEvent*>(ereignis)->text();
        if (getippt.isEmpty() || getippt == Entf)
            return false;
        // Ctrl+V types a control character and is dropped like any other, so the
        // shortcut does not paste; the context menu and Shift+Insert, which type
        // nothing, still do.
        for (QChar Key : getippt) {
            PasswortKeyPress(Key);
            // Applied here rather than by the field, so that Ctrl+H, which the field
            // does not know, deletes like Backspace.
            if (Key == Backspace)
                Passwort->backspace();
            else if (!Key.isNull())
                Passwort->insert(QString(Key));
        }
        return true;
    }

    if (ereignis->type() == QEvent::FocusIn) {
        // QDialog hands the focus back as if tabbed in, and a line edit then selects
        // all of its text; this one keeps its caret instead.
        const Qt::FocusReason grund = static_cast<QFocusEvent*>(ereignis)->reason();
        if (grund == Qt::TabFocusReason || grund == Qt::BacktabFocusReason
            || grund == Qt::ShortcutFocusReason) {
            QFocusEvent ohneAuswahl(QEvent::FocusIn, Qt::OtherFocusReason);
            static_cast<QObject*>(Passwort)->event(&ohneAuswahl);
            return true;
        }
    }
    return false;
}

void TPasswordDlg::keyPressEvent(QKeyEvent* ereignis)
{
    // Escape would press the cancel button, and there is none.
    if (ereignis->matches(QKeySequence::Cancel)) {
        ereignis->ignore();
        return;
    }
    QDialog::keyPressEvent(ereignis);
}

void TPasswordDlg::showEvent(QShowEvent* ereignis)
{
    QDialog::showEvent(ereignis);
    // Qt centres a dialog over the active window and forgets where it was moved to;
    // this one starts in the screen's middle and later stays where it was left.
    if (!testAttribute(Qt::WA_Moved)) {
        QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
        if (s) {
            QRect rahmen = frameGeometry();
            rahmen.moveCenter(s->availableGeometry().center());
            move(rahmen.topLeft());
        }
    }
}
