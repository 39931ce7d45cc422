#pragma once
#include "ui/bedienelemente/Diagramm.h"

#include <vector>

// How often each character occurs in a text, a bar each beside the same character's bar for
// German: a decryption that is right puts the two side by side alike.
class Haeufigkeitsdiagramm : public Diagramm {
    Q_OBJECT
public:
    explicit Haeufigkeitsdiagramm(QWidget* parent = nullptr);

    // `zeichen`: the characters in their order; `text` and `deutsch` their shares, one each.
    // `textName`: the legend's name of what was counted; `wo` what the description says of it.
    void setzen(QString zeichen, std::vector<double> text, std::vector<double> deutsch,
                QString textName, QString wo);
    void leeren();

    QString beschreibung() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString zeichen_;
    std::vector<double> text_, deutsch_;
    QString textName_, wo_;
};
