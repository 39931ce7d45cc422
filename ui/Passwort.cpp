#include "ui/Passwort.h"

#include "ui/aussehen/Aussehen.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>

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
    : Seitenfenster(parent, QSize(172, 63), Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Passwort"));
    setFont(aussehen::sansSerif(11, false));
    aussehen::hintergrund(this, aussehen::Gruen);

    LabelPasswort = new QLabel(QStringLiteral("Gib deine Codezahl ein!"), this);
    LabelPasswort->setObjectName(QStringLiteral("LabelPasswort"));
    LabelPasswort->setGeometry(8, 8, 150, 13);
    LabelPasswort->setAlignment(Qt::AlignCenter);
    LabelPasswort->setFont(aussehen::sansSerif(11, true));
    aussehen::hintergrund(LabelPasswort, aussehen::Gelb);
    aussehen::textfarbe(LabelPasswort,
                        aussehen::lesbar(palette().color(QPalette::WindowText), aussehen::Gelb));

    Passwort = new QLineEdit(this);
    Passwort->setObjectName(QStringLiteral("Passwort"));
    Passwort->setGeometry(8, 27, 150, 24);
    Passwort->setMaxLength(MaxZeichen);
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
    LabelPasswort->setBuddy(Passwort);
    Passwort->setAccessibleName(LabelPasswort->text());
    Passwort->setFocus();
}

QString TPasswordDlg::abfragen()
{
    exec();
    return Passwort->text();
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
        return Seitenfenster::eventFilter(objekt, ereignis);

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
