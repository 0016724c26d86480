#pragma once

#include "sampledetail/SplitReports.h"

#include <QTreeWidget>

namespace pelmora::sampledetail::ui {

// A list of split-report lines with a check box on each: ListView1 (the lines in no split report)
// and ListView2 (the lines of the split report shown) of the tab "Split Sample". The columns are
// "Item", "Code ", "Description", "Method", "Analysts", "Price", then the hidden keys "gid", "did"
// and "flag"; the lines' list hides "Price" too and ends in an empty column. A line whose item is
// not shown on certificates is drawn red.
class SplitLineList : public QTreeWidget {
    Q_OBJECT
public:
    enum class Kind { Unsplit, OfReport };
    SplitLineList(Kind kind, QWidget* parent = nullptr);

    void showLines(const QList<SplitLine>& lines);
    // The ticked lines, in list order.
    QList<SplitLine> checkedLines() const;
    void setAllChecked(bool checked);

private:
    QList<SplitLine> m_lines;
};

} // namespace pelmora::sampledetail::ui
