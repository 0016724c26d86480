#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace pelmora::booking::ui {

// The editor laid over a Batch No cell of the booking edit dialog: a masked batch box
// ("##/#####") and, at its right, the "..." button that opens the pick list. It reports Enter in
// the box, a click of its button, and the focus leaving it for another control of the window.
class BatchCellEditor : public QWidget {
    Q_OBJECT
public:
    explicit BatchCellEditor(QWidget* parent);

    // Shows the number, or the empty mask for none.
    void setBatchNo(const QString& batchNo);
    // The number as typed ("16/123__" when half typed); empty when nothing was typed.
    QString batchNo() const;
    void selectAll();

signals:
    void enterPressed();
    void pickRequested();
    void leaving();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLineEdit* txtBatchNO;
    QToolButton* cmdLovList;
};

} // namespace pelmora::booking::ui
