/*
 * Builds the column lists for the result and method request screens, including the lists of
 * decided requests. Each public function starts with the 25 shared line columns, appends a block
 * of result or method values, and ends with a few columns of its own. Positions matter as much as
 * contents, because the status constants in the header are plain indexes into these lists. Columns
 * with nothing to show are therefore kept as zero-width fillers instead of being left out.
 */
#include "changes/ui/RequestColumns.h"

#include "common/DateTexts.h"
#include "common/ValueText.h"
#include "db/Query.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::changes::ui {

namespace {

using widgets::ListSortType;
using widgets::QueryColumn;

// A width of the old lists, in points.
int points(double width)
{
    // Multiplies by 4/3 and rounds to the nearest whole number, the added half being cut off by
    // the cast: 59.5 gives 79.33 and so 79, while 62 gives 82.67 and so 83. This rounding holds
    // for widths of zero or more.
    return int(width * 4 / 3 + 0.5);
}

QString trimmed(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

QString number(const QVariant& value)
{
    return common::FormatTrimZeros(trimmed(value));
}

// A number with at most ten decimals and no trailing zeros; any other text as it is.
QString tenDecimals(const QVariant& value)
{
    // Text that does not parse, such as an empty value or "<0.05", leaves through the early return
    // and is shown trimmed but otherwise unchanged.
    const QString text = trimmed(value);
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok)
        return text;
    // Fixed notation with ten decimals guarantees a decimal point, so the loop below cannot eat
    // zeros of the whole part. "0.0500" becomes "0.0500000000" and then "0.05"; "100" becomes
    // "100.0000000000", then "100.", and loses the point in the last step. Digits beyond the tenth
    // decimal are rounded away.
    QString shown = QString::number(parsed, 'f', 10);
    while (shown.endsWith(QLatin1Char('0')))
        shown.chop(1);
    if (shown.endsWith(QLatin1Char('.')))
        shown.chop(1);
    return shown;
}

QString date(const QVariant& value)
{
    // A value that gives no valid date leaves the cell blank.
    const QDate day = db::Query::toDate(value);
    return day.isValid() ? common::ScreenDate(day) : QString();
}

// Null is answered before the lookup, so a missing status shows as blank whatever StatusCodeToText
// makes of an empty code.
QString statusWord(const QVariant& value)
{
    return value.isNull() ? QString() : workflow::StatusCodeToText(value.toString());
}

// Zero width keeps the column out of sight while its field is still bound and formatted. Without a
// format of its own the value is only trimmed.
QueryColumn hidden(const QString& field, const QString& header,
                   std::function<QString(const QVariant&)> format = trimmed)
{
    return {.field = field, .header = header, .width = 0, .format = std::move(format)};
}

// Holds a position without reading a field. Removing one would shift each later column and break
// the fixed status indexes.
QueryColumn empty(const QString& header)
{
    return {.field = QString(), .header = header, .width = 0};
}

// Sets the date sort together with the date format, so that the column is ordered as dates and not
// by the characters of the shown text.
QueryColumn dateColumn(const QString& field, const QString& header, int width)
{
    return {.field = field, .header = header, .width = width, .sort = ListSortType::Date, .format = date};
}

// Columns 0 to 24, which every list shares: the first column's note, the line and its job, the
// status column as given. The status list shows only the columns up to "Method Detail".
QList<QueryColumn> lineColumns(QueryColumn first, QueryColumn status, bool allShown)
{
    // Only columns 8 and later take their width from this lambda; columns 0 to 7 call points
    // directly and so stay visible when allShown is false. The status column arrives ready-made,
    // which is why its width has to be cleared separately.
    const auto width = [allShown](double shown) { return allShown ? points(shown) : 0; };
    if (!allShown)
        status.width = 0;
    // The order is fixed: the status passed in must land at index 19, kRequestStatusColumn. A new
    // column belongs after the last block of a list, not in here.
    return {
        std::move(first),
        dateColumn(QStringLiteral("receive_date"), QStringLiteral("Receive Date"), points(59.5)),
        {.field = QStringLiteral("batch_no"),
         .header = QStringLiteral("Batch No"),
         .width = points(62),
         .format = trimmed},
        {.field = QStringLiteral("sample_no"), .header = QStringLiteral("Sample ID"), .width = points(52)},
        {.field = QStringLiteral("sample_description"),
         .header = QStringLiteral("Sample Description"),
         .width = points(72)},
        {.field = QStringLiteral("customer_reference"),
         .header = QStringLiteral("Customer's Reference"),
         .width = points(72)},
        {.field = QStringLiteral("test_item"),
         .header = QStringLiteral("Test Items"),
         .width = points(72),
         .format = trimmed},
        {.field = QStringLiteral("method_detail"),
         .header = QStringLiteral("Method Detail"),
         .width = points(72),
         .format = trimmed},
        dateColumn(QStringLiteral("due_date"), QStringLiteral("Due Date"), width(59.5)),
        {.field = QStringLiteral("result"), .header = QStringLiteral("Result"), .width = width(67), .format = trimmed},
        {.field = QStringLiteral("unit"), .header = QStringLiteral("Unit"), .width = width(50), .format = trimmed},
        {.field = QStringLiteral("remarks"),
         .header = QStringLiteral("Remarks"),
         .width = width(100),
         .format = trimmed},
        dateColumn(QStringLiteral("result_date"), QStringLiteral("Result Date"), width(59.5)),
        dateColumn(QStringLiteral("commence_date"), QStringLiteral("Commenced date"), width(72)),
        hidden(QStringLiteral("from_to"), QStringLiteral("1 st Chemist")),
        hidden(QStringLiteral("passed_by"), QStringLiteral("Passed to")),
        {.field = QStringLiteral("piority"),
         .header = QStringLiteral("Priority"),
         .width = width(40),
         .format = trimmed},
        {.field = QStringLiteral("com_code"),
         .header = QStringLiteral("Commodity Code/Name"),
         .width = width(72),
         .format = trimmed},
        {.field = QStringLiteral("customer"), .header = QStringLiteral("Customer"), .width = width(115)},
        std::move(status),
        hidden(QStringLiteral("item_id"), QStringLiteral("item_id")),
        hidden(QStringLiteral("flag"), QStringLiteral("flag")),
        hidden(QStringLiteral("id"), QStringLiteral("id")),
        {.field = QStringLiteral("analysts_staff"),
         .header = QStringLiteral("Analyst"),
         .width = width(72),
         .format = trimmed},
        hidden(QStringLiteral("rec_order"), QStringLiteral("RecOrder")),
    };
}

// Shows the status code as a word. The default width of 75 points comes to 100 after conversion.
QueryColumn statusColumn(const QString& field, int width = points(75))
{
    return {.field = field, .header = QStringLiteral("Status"), .width = width, .format = statusWord};
}

QueryColumn receptionNote()
{
    return {.field = QStringLiteral("note_staff"),
            .header = QStringLiteral("Reception Note"),
            .width = points(100),
            .format = trimmed};
}

QueryColumn noteNotApproved()
{
    return {.field = QStringLiteral("note_agm"),
            .header = QStringLiteral("Note Not Approved"),
            .width = points(100),
            .format = trimmed};
}

// Columns 25 to 42 of the result lists.
QList<QueryColumn> resultValueColumns(const QString& uValueField, const std::function<QString(const QVariant&)>& limit)
{
    // The limit formatter is applied to the U value and to the new and old LOD and LOQ; the other
    // bound columns are only trimmed. Results stay out of it because they are kept as the text
    // they were entered as or stored in. These 18 entries put the next appended column at index
    // 43, kResultNewStatusColumn.
    return {
        empty(QStringLiteral("LOD")),
        empty(QStringLiteral("LOQ")),
        hidden(uValueField, QStringLiteral("U_Value"), limit),
        empty(QStringLiteral("Method_id")),
        hidden(QStringLiteral("new_result"), QStringLiteral("new_result")),
        hidden(QStringLiteral("new_unit"), QStringLiteral("new_unit")),
        hidden(QStringLiteral("new_lod"), QStringLiteral("new_lod"), limit),
        hidden(QStringLiteral("new_loq"), QStringLiteral("new_loq"), limit),
        hidden(QStringLiteral("note_agm"), QStringLiteral("note_agm")),
        hidden(QStringLiteral("note_staff"), QStringLiteral("note_staff")),
        empty(QStringLiteral("agm_approved_by")),
        hidden(QStringLiteral("old_status"), QStringLiteral("old_status")),
        hidden(QStringLiteral("t_rull_id"), QStringLiteral("t_rull_id")),
        hidden(QStringLiteral("old_result"), QStringLiteral("old_result")),
        hidden(QStringLiteral("old_unit"), QStringLiteral("old_unit")),
        hidden(QStringLiteral("old_lod"), QStringLiteral("old_lod"), limit),
        hidden(QStringLiteral("old_loq"), QStringLiteral("old_loq"), limit),
        hidden(QStringLiteral("test_item_id"), QStringLiteral("test_item_id")),
    };
}

// Columns 25 to 41 of the method lists, and 42 to 45.
QList<QueryColumn> methodValueColumns(const QString& uValueField, bool withOldStatus, QueryColumn lmStatus)
{
    // Follows the positions of the result block up to column 41, with fillers for values that a
    // method request does not bind, then adds four columns. The 21 entries put the next appended
    // column at index 46. An empty uValueField turns column 27 into a filler as well.
    return {
        empty(QStringLiteral("LOD")),
        empty(QStringLiteral("LOQ")),
        uValueField.isEmpty() ? empty(QStringLiteral("U_Value")) : hidden(uValueField, QStringLiteral("U_Value")),
        empty(QStringLiteral("Method_id")),
        empty(QStringLiteral("new_result")),
        empty(QStringLiteral("new_unit")),
        empty(QStringLiteral("new_lod")),
        empty(QStringLiteral("new_loq")),
        hidden(QStringLiteral("note_agm"), QStringLiteral("note_agm")),
        hidden(QStringLiteral("note_staff"), QStringLiteral("note_staff")),
        empty(QStringLiteral("agm_approved_by")),
        withOldStatus ? hidden(QStringLiteral("old_status"), QStringLiteral("old_status"))
                      : empty(QStringLiteral("old_status")),
        hidden(QStringLiteral("t_method_id"), QStringLiteral("t_rull_id")),
        empty(QStringLiteral("old_result")),
        empty(QStringLiteral("old_unit")),
        empty(QStringLiteral("old_lod")),
        empty(QStringLiteral("old_loq")),
        hidden(QStringLiteral("new_method"), QStringLiteral("new_method")),
        hidden(QStringLiteral("old_method"), QStringLiteral("old_method")),
        std::move(lmStatus),
        hidden(QStringLiteral("test_item_id"), QStringLiteral("test_item_id")),
    };
}

} // namespace

QList<QueryColumn> ResultRequestColumns(DecisionTab tab)
{
    // new_status is bound twice, here at column 19 and again at column 43 below, where it is
    // visible only on the decided tabs.
    QList<QueryColumn> columns = lineColumns(receptionNote(), statusColumn(QStringLiteral("new_status")), true);
    columns += resultValueColumns(QStringLiteral("u_value_default"), number);
    const bool waiting = tab == DecisionTab::Waiting;
    columns += {.field = QStringLiteral("new_status"),
                .header = waiting ? QStringLiteral("new_status") : QStringLiteral("New Status"),
                .width = waiting ? 0 : points(75),
                .format = statusWord};
    // Fills column 44 so that new_commence_date lands at 45, the last of the 46 columns.
    columns += empty(QStringLiteral("new_com_date"));
    columns += {.field = QStringLiteral("new_commence_date"),
                .header = QStringLiteral("new_commence_date"),
                .width = 0,
                .sort = ListSortType::Date,
                .format = date};
    return columns;
}

QString MethodStatusField(MethodStage stage, DecisionTab tab, bool reception)
{
    // Reception gets no status field once a request is decided, whatever the stage. On the waiting
    // tab it gets the same field as the others, for example lm_status for the LabManager stage.
    if (reception && tab != DecisionTab::Waiting)
        return {};
    return stage == MethodStage::LabManager ? QStringLiteral("lm_status") : QStringLiteral("new_status");
}

QList<QueryColumn> MethodRequestColumns(MethodStage stage, DecisionTab tab, bool reception)
{
    // The status column: the stage's own state; empty for reception on the decided tabs.
    const QString field = MethodStatusField(stage, tab, reception);
    QueryColumn status = field.isEmpty() ? empty(QStringLiteral("Status")) : statusColumn(field);
    // Set after the choice above because a filler has zero width: reception's decided tabs then
    // still show a Status column, blank but 100 wide, and the layout does not change between tabs.
    status.width = points(75);
    QList<QueryColumn> columns = lineColumns(receptionNote(), status, true);
    // lm_status is kept at column 44 for both stages as the bare code, even when column 19 already
    // shows it as a word.
    columns += methodValueColumns(QStringLiteral("u_value"), true,
                                  hidden(QStringLiteral("lm_status"), QStringLiteral("lm_status")));
    const bool denied = tab == DecisionTab::NotApproved;
    columns +=
        hidden(QStringLiteral("new_status"), denied ? QStringLiteral("new_status") : QStringLiteral("test_item_id"));
    // These two fillers take the list from 47 to 49 columns on the "Not Approved" tab.
    if (denied) {
        columns += empty(QStringLiteral("note_agm"));
        columns += empty(QString());
    }
    return columns;
}

QList<QueryColumn> DecidedResultColumns()
{
    // Passing false hides columns 8 to 24, including the status at 19. The user sees the first
    // eight columns and the second status column, which is appended after the value block at index
    // 43.
    QList<QueryColumn> columns = lineColumns(noteNotApproved(), statusColumn(QStringLiteral("new_status")), false);
    columns += resultValueColumns(QStringLiteral("u_value"), tenDecimals);
    columns += statusColumn(QStringLiteral("new_status"));
    columns += empty(QString());
    columns += {.field = QStringLiteral("new_commence_date"),
                .header = QStringLiteral("new_commence_date"),
                .width = 0,
                .sort = ListSortType::Date,
                .format = date};
    return columns;
}

QList<QueryColumn> DecidedMethodColumns()
{
    QList<QueryColumn> columns = lineColumns(noteNotApproved(), statusColumn(QStringLiteral("new_status")), false);
    // The empty field name leaves U_Value without a source. Unlike in MethodRequestColumns, the
    // hidden lm_status is translated into its word here, so code reading the cell text gets the
    // word and not the code.
    columns += methodValueColumns(QString(), true,
                                  hidden(QStringLiteral("lm_status"), QStringLiteral("lm_status"), statusWord));
    // Lands at index 46, kDecidedMethodStatusColumn, and is the only status the user sees in this
    // list.
    columns += statusColumn(QStringLiteral("new_status"));
    columns += empty(QString());
    return columns;
}

} // namespace pelmora::changes::ui
