#pragma once

#include "widgets/QueryTableModel.h"

namespace pelmora::changes::ui {

// The request list of the tabs "Waiting For Approval" and "Not Approved": one row per line with a
// waiting request, or per denied request, in the 30 columns of the list (the hidden ones keep the
// row's line id, flag, job id, limits, method and item ids). Status codes show as their words;
// the rows of overdue lines are red in the columns up to "Analyst", and on the "Not Approved" tab
// the Status cell is red. Receive, due, result and commenced dates sort as dates.
class ChangeListModel : public widgets::QueryTableModel {
    Q_OBJECT
public:
    enum Column {
        ReceptionNote,
        ReceiveDate,
        BatchNo,
        SampleId,
        SampleDescription,
        CustomerReference,
        TestItem,
        MethodDetail,
        DueDate,
        Result,
        Unit,
        Remarks,
        ResultDate,
        CommencedDate,
        FirstChemist,
        PassedTo,
        Priority,
        Commodity,
        Customer,
        Status,
        ItemId,
        Flag,
        JobId,
        Analyst,
        RecOrder,
        Lod,
        Loq,
        UValue,
        MethodId,
        TestItemId,
        ColumnCount
    };

    explicit ChangeListModel(QObject* parent = nullptr);

    void setStatusInRed(bool red) { m_statusInRed = red; }
    // A shown cell's text, also of a row not yet handed to the view.
    QString shownText(int row, Column column) const { return cellText(row, column); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    bool m_statusInRed = false;
};

} // namespace pelmora::changes::ui
