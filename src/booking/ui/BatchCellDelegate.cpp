/*
 * Controls the editing of one grid column. Each editor gets its three signals wired to a handler
 * here, which checks or picks a number and then asks the view to commit; the view answers through
 * setModelData, where the number is checked again before the cell changes. Enter and leaving both
 * end in finish, while a pick by the button leaves the editor open.
 */
#include "booking/ui/BatchCellDelegate.h"

#include "booking/ui/BatchCellEditor.h"

namespace pelmora::booking::ui {

BatchCellDelegate::BatchCellDelegate(int batchColumn, Hooks hooks, QObject* parent)
    : QStyledItemDelegate(parent), m_batchColumn(batchColumn), m_hooks(std::move(hooks))
{
}

QWidget* BatchCellDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    if (index.column() != m_batchColumn)
        return nullptr;
    auto* editor = new BatchCellEditor(parent);
    // createEditor is const, but the handlers emit signals and so need a non-const delegate.
    auto* self = const_cast<BatchCellDelegate*>(this);
    // A persistent index keeps pointing at the same cell if rows are inserted or removed during
    // the edit.
    const QPersistentModelIndex cell(index);
    connect(editor, &BatchCellEditor::enterPressed, self, [self, editor, cell] { self->enter(editor, cell); });
    connect(editor, &BatchCellEditor::pickRequested, self, [self, editor] { self->pickInto(editor); });
    connect(editor, &BatchCellEditor::leaving, self, [self, editor] { self->leave(editor); });
    return editor;
}

void BatchCellDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    static_cast<BatchCellEditor*>(editor)->setBatchNo(index.data().toString());
}

void BatchCellDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const
{
    const QString batchNo = static_cast<BatchCellEditor*>(editor)->batchNo();
    // A refused number leaves the cell's old value in place. The check is repeated here because
    // the view can also commit on its own, without enter or leave.
    if (acceptable(batchNo))
        model->setData(index, batchNo);
}

bool BatchCellDelegate::acceptable(const QString& batchNo) const
{
    return batchNo.isEmpty() || m_hooks.isInSeries(batchNo);
}

void BatchCellDelegate::enter(BatchCellEditor* editor, const QPersistentModelIndex& index)
{
    const QString batchNo = editor->batchNo();
    if (batchNo.isEmpty()) {
        // Leaving the pick list without a pick still ends the edit, and the empty box then empties
        // the cell.
        if (const std::optional<QString> picked = m_hooks.pick())
            editor->setBatchNo(*picked);
    } else if (!m_hooks.isInSeries(batchNo)) {
        m_hooks.refuse(batchNo);
        editor->selectAll();
        return;
    }
    finish(editor);
    emit enteredCell(index);
}

void BatchCellDelegate::pickInto(BatchCellEditor* editor)
{
    if (const std::optional<QString> picked = m_hooks.pick()) {
        editor->setBatchNo(*picked);
        emit commitData(editor);
    }
    // Runs after a cancelled pick too, so that the focus returns from the button to the box.
    editor->selectAll();
}

void BatchCellDelegate::leave(BatchCellEditor* editor)
{
    const QString batchNo = editor->batchNo();
    if (!acceptable(batchNo))
        m_hooks.refuse(batchNo);
    // Also ends the edit after a refusal; the commit inside it then writes nothing, because
    // setModelData drops the number.
    finish(editor);
}

void BatchCellDelegate::finish(BatchCellEditor* editor)
{
    // The editor ends here once: the focus that leaves it as it closes says nothing more.
    disconnect(editor, nullptr, this, nullptr);
    // The commit has to come before the close, since the view gives up the editor on closeEditor
    // and the typed text goes with it.
    emit commitData(editor);
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
}

} // namespace pelmora::booking::ui
