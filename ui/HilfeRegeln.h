#pragma once
#include "ui/fensterverhalten/Seitenfenster.h"

class QLabel;
class QPlainTextEdit;

// The instructions window: how the key word becomes a number row and shifts the text,
// with a worked example. The user may edit the text; the edits last until the program ends.
class TRegelnBox : public Seitenfenster {
    Q_OBJECT
public:
    explicit TRegelnBox(QWidget* parent = nullptr);

private:
    QPlainTextEdit* MemoTip;
    QLabel* Label1;
};

extern TRegelnBox* RegelnBox;
