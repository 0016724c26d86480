/*
 * Supplies the columns and rows of the multiple analyst update grid and handles its analyst
 * editor. rowsOf turns an executed query into cells, with the status code as words and the staff
 * id as the key of the analyst cell. The delegate accepts only names from the staff list and
 * writes text and key together, and lineOf later recovers the task line from the flag and id cells
 * of a row.
 */
#include "tasks/ui/ReassignGrid.h"

#include "db/Query.h"
#include "tasks/TaskCellTexts.h"
#include "widgets/MessageBoxes.h"
#include "workflow/IsoMarkTexts.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::tasks::ui {

namespace ReassignGrid {

namespace {

constexpr Qt::Alignment kLeft = Qt::AlignLeft | Qt::AlignVCenter;
constexpr Qt::Alignment kCentre = Qt::AlignCenter;

} // namespace

// The entries must stay in the order of the Column enum, since cells are addressed by those
// numbers. Flag and ID have width 0: they are there to identify the line, not to be read by the
// user.
QList<widgets::MarkedGridColumn> columns()
{
    return {
        {QString(), 400, Qt::AlignRight | Qt::AlignVCenter},
        {QStringLiteral("..."), 250, kCentre},
        {QStringLiteral("Reception Note"), 3300, kLeft},
        {QStringLiteral("ISO"), 700, kLeft},
        {QStringLiteral("Receive Date"), 1200, kCentre},
        {QStringLiteral("Batch No"), 1100, kLeft},
        {QStringLiteral("Sample ID"), 900, kLeft},
        {QStringLiteral("Sample Description"), 3000, kLeft},
        {QStringLiteral("Customer's Reference"), 3000, kLeft},
        {QStringLiteral("Due Date"), 1000, kCentre},
        {QStringLiteral("Test Item"), 1000, kLeft},
        {QStringLiteral("Method Detail"), 3000, kLeft},
        {QStringLiteral("Analyst"), 3000, kLeft, true},
        {QStringLiteral("Customer"), 3000, kLeft},
        {QStringLiteral("Status"), 1000, kLeft},
        {QStringLiteral("Flag"), 0, kLeft},
        {QStringLiteral("ID"), 0, kLeft},
    };
}

// Works in two passes: the first builds the cells and collects line ids by kind, the second fills
// in the ISO marks. The query is read forward to its end, so the caller cannot use its rows again
// without a new execution.
QList<QList<widgets::MarkedGridCell>> rowsOf(db::Database& db, db::Query& rows)
{
    QList<QList<widgets::MarkedGridCell>> read;
    QList<qint64> groupLines, detailLines;
    const auto text = [&rows](const char* field) {
        return widgets::MarkedGridCell{TrimmedText(rows.value(QString::fromLatin1(field)))};
    };
    const auto day = [&rows](const char* field) {
        return widgets::MarkedGridCell{DayText(rows.value(QString::fromLatin1(field)))};
    };
    while (rows.next()) {
        const std::optional<qint64> analyst = rows.optInt64(QStringLiteral("analyst_id"));
        // Cells are given by position in Column order. The empty ones are Number, Mark and Iso,
        // and Iso is filled after the loop. A line without an analyst gets an empty key rather
        // than 0.
        QList<widgets::MarkedGridCell> cells{
            {},
            {},
            text("reception_note"),
            {},
            day("receive_date"),
            text("batch_no"),
            text("sample_no"),
            text("sample_description"),
            text("customer_reference"),
            day("due_date"),
            text("test_item"),
            text("method_detail"),
            {TrimmedText(rows.value(QStringLiteral("analysts_staff"))), analyst ? QVariant(*analyst) : QVariant()},
            text("customer"),
            {workflow::StatusCodeToText(TrimmedText(rows.value(QStringLiteral("status"))))},
            text("flag"),
            text("item_id")};
        (cells[Flag].text == QLatin1String("g") ? groupLines : detailLines).append(cells[LineId].text.toLongLong());
        read.append(cells);
    }
    // Group lines and detail lines are looked up separately because a line is named by flag and id
    // together. Reading them in two calls avoids a query for each row: 300 rows still need just
    // these two calls.
    const auto groupMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, groupLines);
    const auto detailMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, detailLines);
    for (QList<widgets::MarkedGridCell>& cells : read) {
        const qint64 line = cells[LineId].text.toLongLong();
        cells[Iso].text = (cells[Flag].text == QLatin1String("g") ? groupMarks : detailMarks).value(line).names;
    }
    return read;
}

// Relies on the Flag and LineId cells holding what rowsOf put there; flag "g" makes it a group
// line.
TaskLine lineOf(const widgets::MarkedGridModel& grid, int row)
{
    return {grid.cell(row, LineId).toLongLong(), grid.cell(row, Flag) == QLatin1String("g")};
}

} // namespace ReassignGrid

void ReassignGridDelegate::enterPressed(QWidget* editor, const QModelIndex& cell)
{
    const int row = cell.row();
    // Looks the text up among the list entries, so an empty or unknown name gives no entry and
    // takes the warning branch.
    const std::optional<widgets::MarkedGridCell> entry = entryOf(editor, editorText(editor));
    if (!entry) {
        widgets::ShowWarning(QStringLiteral("Please select staff from list "));
        // The editor is emptied before it is finished, so if left() runs for it afterwards it
        // meets an empty text and does not warn again.
        clearEditor(editor);
        model()->setCell(row, cell.column(), QString());
        finish(editor);
        emit moveTo(row, cell.column());
        return;
    }
    // Text and key are written together so that the staff id always belongs to the name shown.
    model()->setCell(row, cell.column(), entry->text, entry->key);
    finish(editor);
    // With 5 rows, Enter in row 3 moves to row 4, and in row 4 it stays there.
    emit moveTo(row + 1 < model()->rowCount() ? row + 1 : row, cell.column());
}

void ReassignGridDelegate::left(QWidget* editor, const QModelIndex& cell)
{
    const QString text = editorText(editor);
    // Passing through the editor without typing keeps the analyst already in the cell.
    if (text.isEmpty())
        return;
    if (const std::optional<widgets::MarkedGridCell> entry = entryOf(editor, text)) {
        model()->setCell(cell.row(), cell.column(), entry->text, entry->key);
        return;
    }
    widgets::ShowWarning(QStringLiteral("Please select staff from list "));
    clearEditor(editor);
    model()->setCell(cell.row(), cell.column(), QString());
}

} // namespace pelmora::tasks::ui
