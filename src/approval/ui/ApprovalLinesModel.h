#pragma once

#include "approval/ApprovalLine.h"
#include "approval/ApprovalTabs.h"
#include "widgets/ListSortKey.h"

#include <QAbstractTableModel>
#include <vector>

class QTreeView;

namespace pelmora::widgets {
class ListViewSorter;
}

namespace pelmora::approval::ui {

// The lines of the team-leader or section-manager list, one typed record per row, with a check box
// in the first column. Overdue lines are red in the columns 0 to 42. Sort keys are typed (dates in
// the date columns) and kept beside the rows: sorting never changes a record.
//
//     model->setLines(ReadApprovalLines(db, search));
//     for (const ApprovalLine* line : model->checkedLines()) ...
//     if (const ApprovalLine* line = model->lineAt(view->currentIndex())) ...
class ApprovalLinesModel : public QAbstractTableModel, public widgets::ListSortKeySource {
    Q_OBJECT
public:
    explicit ApprovalLinesModel(ApprovalTab tab, QObject* parent = nullptr);

    // Puts the list into the view through a sorting proxy, with its widths and hidden columns, and
    // binds the sorter to the view's header.
    void showIn(QTreeView* view, widgets::ListViewSorter& sorter);

    // Replaces the lines; every check mark is cleared.
    void setLines(ApprovalLines lines);
    int lineCount() const { return int(m_lines.size()); }
    const ApprovalLine& line(int row) const { return m_lines[std::size_t(row)]; }
    // The line behind an index of this model or of a proxy over it; nullptr for none.
    const ApprovalLine* lineAt(const QModelIndex& index) const;

    bool isChecked(int row) const { return m_checked[std::size_t(row)]; }
    void setAllChecked(bool checked);
    // The checked lines, in the order they were read.
    std::vector<const ApprovalLine*> checkedLines() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    const QVariant& sortKeyAt(int row, int column) const override;

private:
    ApprovalTab m_tab;
    ApprovalLines m_lines;
    std::vector<bool> m_checked;
    mutable std::vector<std::vector<QVariant>> m_sortKeys; // per column, built when first sorted
};

} // namespace pelmora::approval::ui
