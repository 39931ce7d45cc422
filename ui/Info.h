#pragma once
#include "ui/fensterverhalten/Seitenfenster.h"

#include <QUrl>

class ClickableLabel;
class QFrame;
class QLabel;

// The information window: product, version, credit, a note and links to the author's
// web page and mail address, which the desktop opens.
class TInfoBox : public Seitenfenster {
    Q_OBJECT
public:
    explicit TInfoBox(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    QFrame* Panel1;
    QLabel* ProductName;
    QLabel* Version;
    ClickableLabel* Copyright;
    QLabel* Hinweis;
    ClickableLabel* Internet;
    ClickableLabel* MailTo;

    void InternetClick();
    void InternetMouseEnter();
    void InternetMouseLeave();
    void MailToMouseEnter();
    void MailToMouseLeave();
    void MailToClick();
    void CopyrightClick();
};

extern TInfoBox* InfoBox;

// What the links ask the desktop to open.
namespace adressen {
QUrl web();
// A new mail to the author with the subject "Probieren".
QUrl mail();
} // namespace adressen
