#pragma once
#include <QDialog>

class QKeyEvent;
class QShowEvent;

// What the side windows share: the program's icon, a fixed client size, shown modally
// again and again as the one instance that is only hidden when closed, centred on the
// screen the first time and later where it was left.
class Seitenfenster : public QDialog {
    Q_OBJECT
public:
    // `knoepfe`: the title bar buttons besides the system menu.
    Seitenfenster(QWidget* parent, QSize client, Qt::WindowFlags knoepfe);

    // Closing ends the modal loop with the result of a message box's close box.
    void reject() override;

protected:
    // The program's windows close by the close box or Alt+F4 only, not by Escape.
    void keyPressEvent(QKeyEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    bool gezeigt_ = false;
};
