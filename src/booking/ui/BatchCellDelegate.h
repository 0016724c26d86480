#pragma once

#include <QStyledItemDelegate>
#include <functional>
#include <optional>

namespace pelmora::booking::ui {

class BatchCellEditor;

// Edits the Batch No column of the booking edit dialog's grid with a BatchCellEditor. What the
// editor holds lands in the cell that it was opened on, and only there: an empty box empties the
// cell, a number enters it only when it is a batch number of the series. Enter checks the number
// (a refusal says so and keeps the editor), or on an empty box opens the pick list; either way an
// accepted cell ends the edit and the grid moves on. The "..." button picks into the cell. Leaving
// the editor ends the edit, after the refusal of a number that is not of the series.
class BatchCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    struct Hooks {
        std::function<bool(const QString&)> isInSeries; // the number is a batch number of the series
        std::function<std::optional<QString>()> pick;   // the pick list; nothing when left without a pick
        std::function<void(const QString&)> refuse;     // says that the number is not of the series
    };

    BatchCellDelegate(int batchColumn, Hooks hooks, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

signals:
    // Enter ended the edit of the cell.
    void enteredCell(const QModelIndex& index);

private:
    void enter(BatchCellEditor* editor, const QPersistentModelIndex& index);
    void pickInto(BatchCellEditor* editor);
    void leave(BatchCellEditor* editor);
    void finish(BatchCellEditor* editor);
    // True when the editor's text may land in the cell: empty, or a number of the series.
    bool acceptable(const QString& batchNo) const;

    int m_batchColumn;
    Hooks m_hooks;
};

} // namespace pelmora::booking::ui
