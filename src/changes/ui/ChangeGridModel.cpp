/*
 * Supplies the change grid with its columns and turns query results into cells. One table,
 * kColumns, describes each column; columns() passes it to the MarkedGridModel base, and readRows
 * uses it to find and format the values of a page. Columns without a query field start out empty,
 * except Status, which readRows fills itself. The accessors at the end read ids back out of the
 * cell texts, so those columns must stay in the table even though their width is 0.
 */
#include "changes/ui/ChangeGridModel.h"

#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "db/Query.h"
#include "workflow/StatusVocabulary.h"

#include <QSqlRecord>

namespace pelmora::changes::ui {

namespace {

// Decides both how cellText formats a value and how columns() has the column sorted.
enum class CellKind { Text, Date, Number };

struct ColumnSpec {
    const char* header;
    const char* field; // the grid query's column; nullptr for a column the grid fills itself
    CellKind kind;
    Qt::Alignment alignment;
    // Column width in twips, 1440 to the inch; 0 for the columns that only carry keys for the
    // code.
    int twips;
};

constexpr Qt::Alignment L = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment C = Qt::AlignCenter;
constexpr Qt::Alignment R = Qt::AlignRight | Qt::AlignVCenter;

// Indexed by the column constants of ChangeGridModel, so the entries must stand in the same order
// as those. Edited Result to Note must also stay together: columns() marks that whole range
// editable, and Enter in the delegate steps through it by adding 1.
const ColumnSpec kColumns[ChangeGridModel::ColumnCount] = {
    {"", nullptr, CellKind::Number, R, 400},
    {"...", nullptr, CellKind::Text, C, 250},
    {"Received Date", "receive_date", CellKind::Date, C, 1200},
    {"Batch No.", "batch_no", CellKind::Text, C, 1300},
    {"Sample ID", "sample_no", CellKind::Text, C, 1100},
    {"Sample Description", "sample_description", CellKind::Text, L, 2200},
    {"Customer's Reference", "customer_reference", CellKind::Text, L, 2200},
    {"Test Items", "test_item", CellKind::Text, L, 2200},
    {"Due Date", "due_date", CellKind::Date, C, 1200},
    {"Edited Result", nullptr, CellKind::Text, C, 1500},
    {"Edited Unit", nullptr, CellKind::Text, C, 1200},
    {"Edited LOD", nullptr, CellKind::Number, C, 1100},
    {"Edited LOQ", nullptr, CellKind::Number, C, 1100},
    {"Edited Commenced Date", nullptr, CellKind::Date, C, 2000},
    {"Edited Method", nullptr, CellKind::Text, L, 2200},
    {"Note", nullptr, CellKind::Text, L, 2200},
    {"Old Result", "result", CellKind::Text, C, 1200},
    {"Old Unit", "unit", CellKind::Text, C, 1000},
    {"Old LOD", "mdl", CellKind::Number, C, 1000},
    {"Old LOQ", "loq", CellKind::Number, C, 1000},
    {"Old U Value", "u_value", CellKind::Number, C, 1100},
    {"Old Commenced Date", "commence_date", CellKind::Date, C, 1800},
    {"Old Method", "method_detail", CellKind::Text, L, 2200},
    {"Remark", "remarks", CellKind::Text, L, 2000},
    {"Result Date", "result_date", CellKind::Date, C, 1200},
    {"Priority", "piority", CellKind::Text, L, 900},
    {"Commodity Code/Name", "com_code", CellKind::Text, L, 2000},
    {"Customer", "customer", CellKind::Text, L, 2200},
    {"Status", nullptr, CellKind::Text, C, 1300},
    {"Analyst", "analysts_staff", CellKind::Text, L, 1600},
    {"Flag", "flag", CellKind::Text, C, 0},
    {"Item ID", "item_id", CellKind::Number, C, 0},
    {"ID", "id", CellKind::Number, C, 0},
    {"Test Item ID", "test_item_id", CellKind::Number, C, 0},
    {"Method ID", "method_id", CellKind::Number, C, 0},
    {"Rec Order", "rec_order", CellKind::Text, C, 0},
};

QString cellText(const db::Query& rows, int field, CellKind kind)
{
    // A negative position stands for a column without a query field as well as for a field that
    // the query did not return; both give an empty cell.
    if (field < 0 || rows.isNull(field))
        return {};
    switch (kind) {
    case CellKind::Date: {
        const QDate date = rows.date(field);
        // A value that cannot be read as a date is shown as its own text, so that it does not
        // vanish from the grid.
        return date.isValid() ? common::ScreenDate(date) : rows.text(field).trimmed();
    }
    case CellKind::Number:
        // A stored 0.0500 is shown as 0.05.
        return common::FormatTrimZeros(rows.text(field).trimmed());
    case CellKind::Text:
        break;
    }
    return rows.text(field).trimmed();
}

QList<widgets::MarkedGridColumn> columns()
{
    QList<widgets::MarkedGridColumn> list;
    for (int column = 0; column < ChangeGridModel::ColumnCount; ++column) {
        const ColumnSpec& spec = kColumns[column];
        // The tick column is kept out of sorting. Number columns share the order of the text
        // columns, and only dates get one of their own.
        const widgets::MarkedGridOrder order = column == ChangeGridModel::Tick ? widgets::MarkedGridOrder::Kept
                                               : spec.kind == CellKind::Date   ? widgets::MarkedGridOrder::Date
                                                                             : widgets::MarkedGridOrder::NumberThenText;
        list.append({QString::fromLatin1(spec.header), spec.twips, spec.alignment,
                     column >= ChangeGridModel::EditedResult && column <= ChangeGridModel::Note, order,
                     spec.field ? QString::fromLatin1(spec.field) : QString()});
    }
    return list;
}

// The rows of an executed grid query.
QList<QList<widgets::MarkedGridCell>> readRows(db::Query& rows)
{
    QList<int> fields;
    const QSqlRecord record = rows.raw().record();
    // Positions are looked up by name once for each result, before the loop. The query may
    // therefore return its columns in any order, and the search is not repeated for each row.
    for (const ColumnSpec& spec : kColumns)
        fields.append(spec.field ? record.indexOf(QString::fromLatin1(spec.field)) : -1);
    // Read apart from the table because the Status cell needs two values from one field: the text
    // to show and the code behind it.
    const int status = record.indexOf(QStringLiteral("status"));
    QList<QList<widgets::MarkedGridCell>> read;
    while (rows.next()) {
        QList<widgets::MarkedGridCell> row;
        row.reserve(ChangeGridModel::ColumnCount);
        for (int column = 0; column < ChangeGridModel::ColumnCount; ++column)
            row.append({cellText(rows, fields[column], kColumns[column].kind), {}});
        const QString statusCode = rows.text(status).trimmed();
        // Replaces the empty cell that the loop above put here, as Status has no field in the
        // table.
        row[ChangeGridModel::Status] = {workflow::StatusCodeToText(statusCode), statusCode};
        read.append(std::move(row));
    }
    return read;
}

} // namespace

ChangeGridModel::ChangeGridModel(QObject* parent) : widgets::MarkedGridModel(columns(), Tick, parent) {}

QList<QList<widgets::MarkedGridCell>> ChangeGridModel::pageRows(db::Query& query)
{
    return readRows(query);
}

// Under allBut the marks name the exceptions, so lines not read yet count as ticked too. They must
// be read first or the list would miss them; this call can therefore add rows to the model.
QList<int> ChangeGridModel::tickedRows()
{
    if (marks().allBut)
        readAllRows();
    return markedRows();
}

// The item id is paired with the line's flag, the same two values from which the request rows
// build their reference.
ChangeLineRef ChangeGridModel::line(int row) const
{
    return ChangeLineRef::of(cell(row, ItemId).toLongLong(), cell(row, Flag));
}

// A blank or unreadable cell gives 0 here, with no sign of the failure.
qint64 ChangeGridModel::testItemId(int row) const
{
    return cell(row, TestItemId).toLongLong();
}

// Here a failed parse is reported: a line without a method gives nullopt, distinct from an id of
// 0.
std::optional<qint64> ChangeGridModel::methodId(int row) const
{
    bool ok = false;
    const qint64 id = cell(row, MethodId).toLongLong(&ok);
    return ok ? std::optional<qint64>(id) : std::nullopt;
}

} // namespace pelmora::changes::ui
