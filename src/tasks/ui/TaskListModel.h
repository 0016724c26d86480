#pragma once

#include "widgets/QueryTableModel.h"
#include "workflow/IsoMarkTexts.h"

#include <QHash>
#include <QList>

namespace pelmora::tasks::ui {

// The rows of the task list: one leaf line each, from TaskQuery::page(), a page at a time. The shown columns
// are those of the task list in their order; the hidden ones of the old list stay data of the row
// (valueAt: "from_to", "passed_by", "item_id", "flag", "id", "analyst_id", "method_id",
// "half_mrl", "detected_value", ...), so that sorting and widths never touch them.
//
// Marks: every row is bold; a line in RR is blue, otherwise an overdue line is red; the receive
// date of a job received today reads "dd-mm-yyyy !!" in bold green.
class TaskListModel : public widgets::QueryTableModel {
    Q_OBJECT
public:
    // The shown columns.
    enum Column {
        ReceptionNote,
        ApplyDetection,
        ApplyMrl,
        Iso,
        ReceiveDate,
        BatchNo,
        SampleId,
        SampleDescription,
        CustomerReference,
        DueDate,
        TestItem,
        MethodDetail,
        Mrl,
        HqLoq,
        MrlUnit,
        DetectedNum,
        Result,
        Unit,
        Remarks,
        ResultDate,
        CommencedDate,
        DocAmt,
        FileStatus,
        TeamLeader,
        FileApproveDate,
        Priority,
        Commodity,
        Customer,
        Status,
        Analyst,
        ColumnCount
    };

    explicit TaskListModel(QObject* parent = nullptr);

    // The lines of rows first..last: item lines ("g") or detail lines, by id, for reading their
    // ISO marks.
    QList<qint64> lineIds(bool itemLines, int first, int last) const;
    // Adds the ISO marks of listed item lines and detail lines (column "ISO"), by line id; they are
    // dropped when the list is read afresh.
    void addMarks(const QHash<qint64, workflow::IsoMarkTexts>& itemLineMarks,
                  const QHash<qint64, workflow::IsoMarkTexts>& detailLineMarks);

    // A shown cell's text, also of a row not yet handed to the view.
    QString shownText(int row, Column column) const { return cellText(row, column); }

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    QString cellText(int row, int column) const override;

private:
    QString text(int row, const char* field) const;
    bool isItemLine(int row) const;

    QHash<qint64, workflow::IsoMarkTexts> m_itemLineMarks;
    QHash<qint64, workflow::IsoMarkTexts> m_detailLineMarks;
};

} // namespace pelmora::tasks::ui
