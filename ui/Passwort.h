#pragma once
#include "ui/fensterverhalten/Seitenfenster.h"

class QLabel;
class QLineEdit;

// Asks for the code number. The field keeps its text from one showing to the next.
class TPasswordDlg : public Seitenfenster {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    // Most characters the field takes.
    static constexpr int MaxZeichen = 9;

    // Shows the dialog modally until it closes, in whichever way, and returns the text
    // that the field holds then.
    QString abfragen();

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;

private:
    // Sees each character that typing produces before the field gets it; a character
    // set to NUL is dropped.
    void PasswortKeyPress(QChar& Key);

    QLabel* LabelPasswort;
    QLineEdit* Passwort;
};

extern TPasswordDlg* PasswordDlg;
