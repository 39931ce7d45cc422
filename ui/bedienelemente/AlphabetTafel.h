#pragma once
#include "ui/bedienelemente/Diagramm.h"

// An alphabet as a table of its characters, each with its position below it, 26 to a row,
// so that two people can check they use the same shuffle.
class AlphabetTafel : public Diagramm {
    Q_OBJECT
public:
    static constexpr int ProReihe = 26;

    explicit AlphabetTafel(QWidget* parent = nullptr);

    void setzen(const QString& alphabet);
    const QString& alphabet() const { return alphabet_; }

    QString beschreibung() const override;
    QAccessible::Role zugangsrolle() const override { return QAccessible::Graphic; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString alphabet_;
};
