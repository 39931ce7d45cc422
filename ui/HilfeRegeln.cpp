/*
 * Builds a titled window around an editable text that is generated at construction. The default
 * key word and input are encoded and passed to anleitung::zeilen, whose lines are decoded and
 * joined for MemoTip. Only the constructor fills the field here, so showing the window again does
 * not restore the text.
 */
#include "ui/HilfeRegeln.h"

#include "dateien/Zeichensatz.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/texte/Anleitungstext.h"
#include "ui/texte/Texte.h"

#include <QLabel>
#include <QPlainTextEdit>

// Null until FensterErzeugen runs and again after FensterZerstoeren; the main window owns the
// object.
TRegelnBox* RegelnBox = nullptr;

namespace {

QString eingebauterText()
{
    QStringList text;
    for (const std::string& zeile :
         anleitung::zeilen(zeichensatz::kodieren(texte::VorgabeSchluesselwort),
                           zeichensatz::kodieren(texte::VorgabeEingabe)))
        text << zeichensatz::dekodieren(zeile);
    return text.join(QLatin1Char('\n'));
}

} // namespace

TRegelnBox::TRegelnBox(QWidget* parent)
    : Seitenfenster(parent, QSize(663, 255),
                    Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Anleitung"));
    aussehen::hintergrund(this, aussehen::Marine);
    setFont(aussehen::sansSerif(11, false));

    MemoTip = new QPlainTextEdit(this);
    MemoTip->setObjectName(QStringLiteral("MemoTip"));
    MemoTip->setGeometry(13, 46, 636, 187);
    MemoTip->setFont(aussehen::festeBreite(13, true));
    QPalette p = MemoTip->palette();
    p.setColor(QPalette::Base, aussehen::Gelb);
    p.setColor(QPalette::Text, aussehen::Schwarz);
    MemoTip->setPalette(p);
    MemoTip->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    MemoTip->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    MemoTip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always shown, so that the wrap width does not jump when the text outgrows the field.
    MemoTip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    MemoTip->setPlainText(eingebauterText());

    Label1 = new QLabel(QStringLiteral("Hinweise zum Verfahren"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->move(229, 12);
    Label1->setFont(aussehen::kids(16, true));
    aussehen::textfarbe(Label1, aussehen::Rot);
    // Must follow the font, since the label's size is computed from it.
    Label1->adjustSize();
    // A screen reader names the text after its title.
    Label1->setBuddy(MemoTip);
    MemoTip->setAccessibleName(Label1->text());

    // The window is not visible yet; Qt keeps this as its focus widget until it becomes active.
    MemoTip->setFocus();
}
