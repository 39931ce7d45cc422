#pragma once
#include <QAccessible>
#include <QLabel>

// A label that reports clicks and the pointer entering and leaving it. Tab reaches it,
// marked by a dotted frame, and Enter or Space click it; the mouse does not focus it.
class ClickableLabel : public QLabel {
    Q_OBJECT
public:
    explicit ClickableLabel(const QString& text, QWidget* parent = nullptr);

    // What a screen reader calls it: plain text unless set otherwise (a link).
    QAccessible::Role zugangsrolle() const { return rolle_; }
    void setZugangsrolle(QAccessible::Role rolle) { rolle_ = rolle; }

signals:
    void clicked();
    void entered();
    void left();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void hideEvent(QHideEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QAccessible::Role rolle_ = QAccessible::StaticText;
    bool gedrueckt_ = false;
    bool perTastatur_ = false; // the focus came by Tab, so it is shown
};
