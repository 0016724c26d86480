#pragma once

#include "registration/ReceiptListRows.h"

#include <QAbstractTableModel>

class QTreeView;

namespace pelmora::registration::ui {

// The receipt list LVreceipt: the samples of the job in memory with their lines and the member
// items of group lines. The columns without a width are hidden in the view; readers ask the model
// for a row's place in the job (SourceRole, or sourceAt) instead of reading hidden cells.
class ReceiptListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // Where a row comes from in the job (a ReceiptRowSource), on every cell of the row.
    static constexpr int SourceRole = Qt::UserRole + 1;

    explicit ReceiptListModel(QObject* parent = nullptr);

    // Shows the list in the view: headers, widths (hidden columns hidden), report style.
    void showIn(QTreeView* view);

    // Replaces every row (one model reset).
    void setList(ReceiptList list);

    std::optional<ReceiptRowSource> sourceAt(int row) const;
    // The row of that number (from 1), or -1.
    int rowOfNumber(int number) const;
    // The number (from 1) of the first row of the sample (0-based), or -1.
    int firstRowNumberOfSample(int sample) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ReceiptList m_list;
};

} // namespace pelmora::registration::ui

Q_DECLARE_METATYPE(pelmora::registration::ReceiptRowSource)
