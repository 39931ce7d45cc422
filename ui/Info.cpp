#include "ui/Info.h"

#include "ui/About.h"
#include "ui/aussehen/Aussehen.h"
#include "ui/bedienelemente/ClickableLabel.h"
#include "ui/befehle/Befehl.h"
#include "ui/texte/Texte.h"
#include "ui/zugang/Zugang.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>
#include <QShowEvent>

#include <Programmversion.h>

TInfoBox* InfoBox = nullptr;

namespace {

constexpr int Linkschrift = 13;      // 10 points
constexpr int LinkschriftGross = 19; // 14 points

// A label that sizes itself to its text, its top left corner fixed.
template <class Label>
Label* beschriftung(QWidget* panel, const char* name, int x, int y, const QString& text,
                    const QFont& schrift)
{
    auto* l = new Label(text, panel);
    l->setObjectName(QLatin1String(name));
    l->setFont(schrift);
    l->move(x, y);
    l->adjustSize();
    return l;
}

// Style, colour and size in this order, then the label fits its text again from its
// top left corner.
void linkAussehen(QLabel* link, bool unterstrichen, const QColor& farbe, int pixel)
{
    QFont f = link->font();
    f.setBold(true);
    f.setUnderline(unterstrichen);
    link->setFont(f);
    aussehen::textfarbe(link, farbe);
    f.setPixelSize(pixel);
    link->setFont(f);
    link->adjustSize();
}

} // namespace

namespace adressen {

QUrl web()
{
    return QUrl(texte::InternetAdresse);
}

QUrl mail()
{
    return QUrl(QStringLiteral("mailto:") + texte::MailAdresse + QStringLiteral("?subject=")
                + texte::MailBetreff);
}

} // namespace adressen

TInfoBox::TInfoBox(QWidget* parent)
    : Seitenfenster(parent, QSize(402, 226), Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Über das Programm"));
    aussehen::hintergrund(this, palette().color(QPalette::Active, QPalette::Highlight));
    setFont(aussehen::sansSerif(10, false));

    Panel1 = new QFrame(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setGeometry(16, 16, 369, 193);
    // A box drawn sunken is a lowered outer and a raised inner bevel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    aussehen::hintergrund(Panel1, aussehen::Gelb);

    // The theme's text colour where it reads on the yellow panel.
    const QColor panelText =
        aussehen::lesbar(palette().color(QPalette::WindowText), aussehen::Gelb);
    const QFont klein = aussehen::sansSerif(10, true);
    ProductName = beschriftung<QLabel>(Panel1, "ProductName", 32, 16, QStringLiteral("Zeltaron"),
                                       aussehen::kids(20, true));
    aussehen::textfarbe(ProductName, aussehen::Rot);
    Version =
        beschriftung<QLabel>(Panel1, "Version", 144, 48,
                             QStringLiteral("Version ") + QLatin1String(programm::Version), klein);
    Copyright = beschriftung<ClickableLabel>(Panel1, "Copyright", 136, 72, texte::Copyright, klein);

    Hinweis = new QLabel(texte::Hinweis, Panel1);
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Hinweis->setGeometry(40, 93, 297, 26);
    Hinweis->setFont(klein);
    aussehen::textfarbe(Hinweis, aussehen::Schwarz);
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    const QFont link = aussehen::sansSerif(Linkschrift, true);
    Internet = beschriftung<ClickableLabel>(Panel1, "Internet", 96, 128, texte::InternetText, link);
    MailTo = beschriftung<ClickableLabel>(Panel1, "MailTo", 112, 160, texte::MailAdresse, link);
    for (QLabel* l : std::initializer_list<QLabel*>{Copyright, Internet, MailTo})
        l->setCursor(Qt::PointingHandCursor);
    for (QLabel* l : std::initializer_list<QLabel*>{Version, Copyright, Internet, MailTo})
        aussehen::textfarbe(l, panelText);
    Internet->setZugangsrolle(QAccessible::Link);
    MailTo->setZugangsrolle(QAccessible::Link);
    // The credit opens a window, as a button does.
    Copyright->setZugangsrolle(QAccessible::Button);
    zugang::rolleSetzen(Panel1, QAccessible::Pane);

    befehl::verbinden(Internet, &ClickableLabel::clicked, this, &TInfoBox::InternetClick);
    befehl::verbinden(Internet, &ClickableLabel::entered, this, &TInfoBox::InternetMouseEnter);
    befehl::verbinden(Internet, &ClickableLabel::left, this, &TInfoBox::InternetMouseLeave);
    befehl::verbinden(MailTo, &ClickableLabel::entered, this, &TInfoBox::MailToMouseEnter);
    befehl::verbinden(MailTo, &ClickableLabel::left, this, &TInfoBox::MailToMouseLeave);
    befehl::verbinden(MailTo, &ClickableLabel::clicked, this, &TInfoBox::MailToClick);
    befehl::verbinden(Copyright, &ClickableLabel::clicked, this, &TInfoBox::CopyrightClick);
}

void TInfoBox::InternetClick()
{
    // A desktop that cannot open it shows nothing, and neither does the program.
    QDesktopServices::openUrl(adressen::web());
}

void TInfoBox::InternetMouseEnter()
{
    linkAussehen(Internet, true, aussehen::Limette, LinkschriftGross);
}

void TInfoBox::InternetMouseLeave()
{
    linkAussehen(Internet, false, aussehen::Schwarz, Linkschrift);
}

void TInfoBox::MailToMouseEnter()
{
    linkAussehen(MailTo, true, aussehen::Rot, LinkschriftGross);
}

void TInfoBox::MailToMouseLeave()
{
    linkAussehen(MailTo, false, aussehen::Schwarz, Linkschrift);
}

void TInfoBox::MailToClick()
{
    QDesktopServices::openUrl(adressen::mail());
}

void TInfoBox::CopyrightClick()
{
    if (!Autor)
        return;
    Autor->exec();
    activateWindow();
}

// The window opens with no control focused, so that Enter and Space click nothing until
// Tab has visibly given the credit or a link the focus; the window itself holds it.
void TInfoBox::showEvent(QShowEvent* e)
{
    Seitenfenster::showEvent(e);
    setFocus(Qt::OtherFocusReason);
}

// The pointer has left whatever link it was over once the window is gone.
void TInfoBox::hideEvent(QHideEvent* e)
{
    Seitenfenster::hideEvent(e);
    InternetMouseLeave();
    MailToMouseLeave();
}
