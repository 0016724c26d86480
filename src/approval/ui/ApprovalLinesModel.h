#pragma once

#include "approval/ApprovalLine.h"
#include "approval/ApprovalTabs.h"
#include "approval/ui/CheckedLinesModel.h"

#include <vector>

namespace pelmora::approval::ui {

// The lines of the team-leader or section-manager list, one typed record per row, with a check box
// in the first column. Overdue lines are red in the columns 0 to 42.
//
//     model->setLines(ReadApprovalLines(db, search));
//     for (const ApprovalLine* line : model->checkedLines()) ...
//     if (const ApprovalLine* line = model->lineAt(view->currentIndex())) ...
class ApprovalLinesModel : public CheckedLinesModel {
    Q_OBJECT
public:
    explicit ApprovalLinesModel(ApprovalTab tab, QObject* parent = nullptr);

    // Replaces the lines; every check mark is cleared.
    void setLines(ApprovalLines lines);
    const ApprovalLine& line(int row) const { return m_lines[std::size_t(row)]; }
    // The line behind an index of this model or of a proxy over it; nullptr for none.
    const ApprovalLine* lineAt(const QModelIndex& index) const;
    // The checked lines, in the order they were read.
    std::vector<const ApprovalLine*> checkedLines() const;

protected:
    LineColumn columnLayout(int column) const override;
    QString cellText(int row, int column) const override;
    QVariant sortValue(int row, int column) const override;
    QVariant foreground(int row, int column) const override;

private:
    ApprovalTab m_tab;
    ApprovalLines m_lines;
};

} // namespace pelmora::approval::ui
