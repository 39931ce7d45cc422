#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;

// Asks for the code number. Callers show it with exec() and then read the text of
// Passwort, which stays there from one showing to the next.
class TPasswordDlg : public QDialog {
    Q_OBJECT
public:
    explicit TPasswordDlg(QWidget* parent = nullptr);

    QLabel* LabelPasswort;
    QLineEdit* Passwort;

    // Sees each character that typing produces before the field gets it; a character
    // set to NUL is dropped.
    void PasswortKeyPress(QChar& Key);

protected:
    bool eventFilter(QObject* objekt, QEvent* ereignis) override;
    void keyPressEvent(QKeyEvent* ereignis) override;
    void showEvent(QShowEvent* ereignis) override;
};

extern TPasswordDlg* PasswordDlg;
