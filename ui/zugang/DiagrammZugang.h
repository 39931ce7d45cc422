#pragma once
#include <QAccessibleWidget>

class Diagramm;

// A chart as a screen reader knows it: its name, a chart (or an image) that says in its
// description what it shows, and where the keys choose a value in it, that value as a
// slider's, so that a reader follows the choice.
class DiagrammZugang : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit DiagrammZugang(Diagramm* d);

    QString text(QAccessible::Text t) const override;
    void* interface_cast(QAccessible::InterfaceType t) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& wert) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override { return 1; }

private:
    Diagramm* diagramm() const;
};
