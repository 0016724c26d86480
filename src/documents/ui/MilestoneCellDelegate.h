#pragma once

#include "widgets/CellEditorDelegate.h"

#include <QDateTime>
#include <functional>

class QLineEdit;

namespace pelmora::documents::ui {

class MilestoneGridModel;

// Edits the milestones of the grid in a box laid over the cell: a masked date box ("##-##-####")
// for the four dates, a light-yellow box of at most 255 characters for the remark. An empty date
// cell proposes today (the server's date). Enter, and the focus leaving for another control of the
// window, end the edit: an emptied date box clears the milestone; a date that is no calendar date
// or lies outside the server's year plus or minus one is refused with the date warning and the box
// stays open on its cell; anything else lands in the cell. A message box or another window over
// the grid keeps the edit open. An accepted Enter moves on: a date to the next milestone of the
// row (the last one to the remark), the remark to the first date of the next row, opened.
class MilestoneCellDelegate : public widgets::CellEditorDelegate {
    Q_OBJECT
public:
    // serverNow: the database server's clock.
    MilestoneCellDelegate(MilestoneGridModel* model, std::function<QDateTime()> serverNow, QObject* parent);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    // The view commits an editor (another cell made current): the box lands in its cell.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    void enterPressed(QWidget* editor, const QModelIndex& cell) override;
    bool leaving(QWidget* editor, const QModelIndex& cell) override;
    bool keepsEditing(const QFocusEvent* event) const override;

private:
    // True when the box may land in its cell (a remark, an empty date box or a date within the
    // year range); else says why not.
    bool accepts(QLineEdit* box) const;
    void write(QLineEdit* box, const QModelIndex& cell) const;

    MilestoneGridModel* m_model;
    std::function<QDateTime()> m_serverNow;
};

} // namespace pelmora::documents::ui
