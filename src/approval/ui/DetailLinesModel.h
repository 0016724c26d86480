#pragma once

#include "approval/DetailLineList.h"
#include "approval/ui/CheckedLinesModel.h"

#include <vector>

namespace pelmora::approval::ui {

// The lines of the approval detail list in 48 columns (29 to 40 and 42 to 47 hidden), one typed
// record per row with a check box in the first column. Colours of the columns 0 to 28: reworked
// results ('RR') blue, otherwise overdue lines red; the lines of a job ready for its whole-job
// approval green, with the received and due dates of an overdue one red.
class DetailLinesModel : public CheckedLinesModel {
    Q_OBJECT
public:
    enum Column { ReceivedDateColumn = 0, BatchNoColumn = 1, SampleIdColumn = 2, DueDateColumn = 13, ColumnCount = 48 };

    explicit DetailLinesModel(QObject* parent = nullptr);

    // Replaces the lines; every check mark is cleared.
    void setLines(std::vector<DetailLine> lines);
    const DetailLine& line(int row) const { return m_lines[std::size_t(row)]; }
    // The line behind an index of this model or of a proxy over it; nullptr for none.
    const DetailLine* lineAt(const QModelIndex& index) const;
    // The checked lines, in the order they were read.
    std::vector<const DetailLine*> checkedLines() const;

    // Checks or clears every line whose text in the column equals the text (the tick spreading of a
    // sample or a job).
    void setCheckedWhere(int column, const QString& text, bool checked);

protected:
    LineColumn columnLayout(int column) const override;
    QString cellText(int row, int column) const override;
    QVariant sortValue(int row, int column) const override;
    QVariant foreground(int row, int column) const override;

private:
    std::vector<DetailLine> m_lines;
};

} // namespace pelmora::approval::ui
