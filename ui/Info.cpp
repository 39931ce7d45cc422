#include "ui/Info.h"

#include "ui/About.h"
#include "ui/Aussehen.h"
#include "ui/ClickableLabel.h"
#include "ui/Texte.h"

#include <QDesktopServices>
#include <QFrame>
#include <QHideEvent>
#include <QLabel>

TInfoBox* InfoBox = nullptr;

std::function<bool(const QUrl&)> TInfoBox::Oeffnen = [](const QUrl& url) {
    return QDesktopServices::openUrl(url);
};

namespace {

constexpr int Linkschrift = 13;      // 10 points
constexpr int Linkschrifthover = 19; // 14 points

QLabel* beschriften(QLabel* l, int x, int y, const QString& text, const QFont& schrift)
{
    l->setText(text);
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

QUrl TInfoBox::Webadresse()
{
    return QUrl(texte::InternetAdresse);
}

QUrl TInfoBox::Mailadresse()
{
    return QUrl(QStringLiteral("mailto:") + texte::MailAdresse + QStringLiteral("?subject=")
                + texte::MailBetreff);
}

TInfoBox::TInfoBox(QWidget* parent)
    : Seitenfenster(parent, QSize(402, 226), Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Über das Programm"));
    aussehen::hintergrund(this, palette().color(QPalette::Active, QPalette::Highlight));
    setFont(aussehen::sansSerif(10, false));

    Panel1 = new QFrame(this);
    Panel1->setGeometry(16, 16, 369, 193);
    // A box drawn sunken is a lowered outer and a raised inner bevel.
    Panel1->setFrameStyle(QFrame::Box | QFrame::Sunken);
    Panel1->setLineWidth(1);
    Panel1->setMidLineWidth(0);
    aussehen::hintergrund(Panel1, aussehen::Gelb);

    ProductName = beschriften(new QLabel(Panel1), 32, 16, QStringLiteral("Zeltaron"),
                              aussehen::schrift(QStringLiteral("Kids"), aussehen::Art::SansSerif,
                                                20, true));
    aussehen::textfarbe(ProductName, aussehen::Rot);
    Version = beschriften(new QLabel(Panel1), 144, 48, QStringLiteral("Version 3.2.7"),
                          aussehen::sansSerif(10, true));
    Copyright = new ClickableLabel(Panel1);
    beschriften(Copyright, 136, 72, texte::Copyright, aussehen::sansSerif(10, true));

    Hinweis = new QLabel(texte::Hinweis, Panel1);
    Hinweis->setGeometry(40, 93, 297, 26);
    Hinweis->setFont(aussehen::sansSerif(10, true));
    aussehen::textfarbe(Hinweis, aussehen::Schwarz);
    Hinweis->setWordWrap(true);
    Hinweis->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    Internet = new ClickableLabel(Panel1);
    beschriften(Internet, 96, 128, texte::InternetText, aussehen::sansSerif(Linkschrift, true));
    MailTo = new ClickableLabel(Panel1);
    beschriften(MailTo, 112, 160, texte::MailAdresse, aussehen::sansSerif(Linkschrift, true));

    for (QLabel* l : {static_cast<QLabel*>(Copyright), static_cast<QLabel*>(Internet),
                      static_cast<QLabel*>(MailTo)})
        l->setCursor(Qt::PointingHandCursor);

    Panel1->setObjectName(QStringLiteral("Panel1"));
    ProductName->setObjectName(QStringLiteral("ProductName"));
    Version->setObjectName(QStringLiteral("Version"));
    Copyright->setObjectName(QStringLiteral("Copyright"));
    Hinweis->setObjectName(QStringLiteral("Hinweis"));
    Internet->setObjectName(QStringLiteral("Internet"));
    MailTo->setObjectName(QStringLiteral("MailTo"));

    connect(Internet, &ClickableLabel::clicked, this, &TInfoBox::InternetClick);
    connect(Internet, &ClickableLabel::entered, this, &TInfoBox::InternetMouseEnter);
    connect(Internet, &ClickableLabel::left, this, &TInfoBox::InternetMouseLeave);
    connect(MailTo, &ClickableLabel::entered, this, &TInfoBox::MailToMouseEnter);
    connect(MailTo, &ClickableLabel::left, this, &TInfoBox::MailToMouseLeave);
    connect(MailTo, &ClickableLabel::clicked, this, &TInfoBox::MailToClick);
    connect(Copyright, &ClickableLabel::clicked, this, &TInfoBox::CopyrightClick);
}

void TInfoBox::InternetClick()
{
    Oeffnen(Webadresse());
}

void TInfoBox::InternetMouseEnter()
{
    linkAussehen(Internet, true, aussehen::Limette, Linkschrifthover);
}

void TInfoBox::InternetMouseLeave()
{
    linkAussehen(Internet, false, aussehen::Schwarz, Linkschrift);
}

void TInfoBox::MailToMouseEnter()
{
    linkAussehen(MailTo, true, aussehen::Rot, Linkschrifthover);
}

void TInfoBox::MailToMouseLeave()
{
    linkAussehen(MailTo, false, aussehen::Schwarz, Linkschrift);
}

void TInfoBox::MailToClick()
{
    Oeffnen(Mailadresse());
}

void TInfoBox::CopyrightClick()
{
    if (!Autor)
        return;
    Autor->exec();
    activateWindow();
}

// The pointer has left whatever link it was over once the window is gone.
void TInfoBox::hideEvent(QHideEvent* e)
{
    Seitenfenster::hideEvent(e);
    InternetMouseLeave();
    MailToMouseLeave();
}
