#pragma once
#include "ui/fensterverhalten/Seitenfenster.h"

class QLabel;

// The author window: a picture of the author with a hint.
class TAutor : public Seitenfenster {
    Q_OBJECT
public:
    explicit TAutor(QWidget* parent = nullptr);

private:
    QLabel* HurloBild;
};

extern TAutor* Autor;
