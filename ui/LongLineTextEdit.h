#pragma once
#include <QPlainTextEdit>

// An editable wrapping text area whose long lines are held as one block per row (see
// textbereich): typing, pasting, deleting and copying treat those rows as one line.
class LongLineTextEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void keyPressEvent(QKeyEvent* ereignis) override;
    void insertFromMimeData(const QMimeData* quelle) override;
    QMimeData* createMimeDataFromSelection() const override;
};
