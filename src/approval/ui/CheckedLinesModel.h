#pragma once

#include "widgets/ListSortKey.h"

#include <QAbstractTableModel>
#include <QList>
#include <functional>
#include <vector>

class QTreeView;

namespace pelmora::widgets {
class ListViewSorter;
}

namespace pelmora::approval::ui {

// The layout of one column of a list of lines.
struct LineColumn {
    QString header;
    int width = 0; // 0: hidden
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    widgets::ListSortType sort = widgets::ListSortType::Plain;
};

// A list of typed lines, one per row, with a check box in the first column: the ticks, the sort keys
// and the view binding that the approval lists share. A derived model holds the lines and says what
// a cell shows, what it sorts by (typed: dates as dates) and its colour. Sort keys are kept beside
// the rows, so sorting never changes a line.
class CheckedLinesModel : public QAbstractTableModel, public widgets::ListSortKeySource {
    Q_OBJECT
public:
    // Puts the list into the view through a sorting proxy, with its widths and hidden columns, and
    // binds the sorter to the view's header.
    void showIn(QTreeView* view, widgets::ListViewSorter& sorter);

    int lineCount() const { return int(m_checked.size()); }
    // The row of this model behind an index of this model or of a proxy over it; -1 for none.
    int rowOf(const QModelIndex& index) const;

    bool isChecked(int row) const { return m_checked[std::size_t(row)]; }
    void setChecked(int row, bool checked);
    void setAllChecked(bool checked);
    // The checked rows, in the order the lines were read.
    QList<int> checkedRows() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    const QVariant& sortKeyAt(int row, int column) const override;

signals:
    // The user ticked or cleared a line's check box (not setChecked nor setAllChecked).
    void lineChecked(int row, bool checked);

protected:
    CheckedLinesModel(int columnCount, QObject* parent);

    // Replaces the lines inside a model reset: replace() swaps them in, count is their number.
    // Every check mark is cleared.
    void resetLines(std::size_t count, const std::function<void()>& replace);

    virtual LineColumn columnLayout(int column) const = 0;
    virtual QString cellText(int row, int column) const = 0;
    virtual QVariant sortValue(int row, int column) const = 0;
    // The text colour of a cell; an invalid value for the default.
    virtual QVariant foreground(int row, int column) const = 0;

private:
    int m_columnCount;
    std::vector<bool> m_checked;
    mutable std::vector<std::vector<QVariant>> m_sortKeys; // per column, built when first sorted
};

} // namespace pelmora::approval::ui
