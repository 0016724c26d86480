/*
 * Turns the rows of a query into the request list. A fixed list of column descriptions tells the
 * base model which field goes where, under which header, how wide and through which formatter; the
 * class itself adds just the red colouring. Texts and sorting are left to the base model, while
 * data() steps in for the foreground colour and passes the rest on. Position ties the parts
 * together: an entry's place in the list is its Column value, and data() compares column numbers
 * with that enum.
 */
#include "changes/ui/ChangeListModel.h"

#include "common/ValueText.h"
#include "widgets/Twips.h"
#include "workflow/StatusVocabulary.h"

#include <QColor>

namespace pelmora::changes::ui {

namespace {

using widgets::ListSortType;
using widgets::QueryColumn;

// A null gives an empty text; other values lose the blanks around them, so "AB  " shows as "AB".
QString trimmed(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString().trimmed();
}

// The null test comes first so that FormatTrimZeros gets a real value, and the blanks are cut
// before the call so that it sees the bare figure.
QString number(const QVariant& value)
{
    return value.isNull() ? QString() : common::FormatTrimZeros(value.toString().trimmed());
}

// The code goes to the lookup untrimmed, unlike the texts above. A null arrives there as an empty
// text, which is what QVariant::toString makes of it.
QString statusWord(const QVariant& value)
{
    return workflow::StatusCodeToText(value.toString());
}

// The order must stay that of ChangeListModel::Column, entry by entry: batch_no is the third entry
// and BatchNo is 2, status is the twentieth and Status is 19. An entry added, dropped or moved
// here without the same step in the enum would redden the wrong cells and make shownText() read a
// neighbour. Entries of width 0 hold a position like the others.
QList<QueryColumn> columns()
{
    // Only Customer names an alignment; the other entries leave QueryColumn's default. Widths are
    // given in twips, 1440 to the inch, so 2099 is about 1.46 inches.
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        {.field = QStringLiteral("reception_note"), .header = QString(), .width = 0, .format = trimmed},
        {.field = QStringLiteral("receive_date"),
         .header = QStringLiteral("Receive Date"),
         .width = widgets::widthOfTwips(2099),
         .sort = ListSortType::Date},
        {.field = QStringLiteral("batch_no"),
         .header = QStringLiteral("Batch No"),
         .width = widgets::widthOfTwips(2187),
         .format = trimmed},
        {.field = QStringLiteral("sample_no"),
         .header = QStringLiteral("Sample ID"),
         .width = widgets::widthOfTwips(1835)},
        {.field = QStringLiteral("sample_description"),
         .header = QStringLiteral("Sample Description"),
         .width = widgets::widthOfTwips(2540)},
        {.field = QStringLiteral("customer_reference"),
         .header = QStringLiteral("Customer's Reference"),
         .width = widgets::widthOfTwips(2540)},
        {.field = QStringLiteral("test_item"),
         .header = QStringLiteral("Test Items"),
         .width = widgets::widthOfTwips(2540),
         .format = trimmed},
        {.field = QStringLiteral("method_detail"),
         .header = QStringLiteral("Method Detail"),
         .width = widgets::widthOfTwips(2540),
         .format = trimmed},
        {.field = QStringLiteral("due_date"),
         .header = QStringLiteral("Due Date"),
         .width = widgets::widthOfTwips(2099),
         .sort = ListSortType::Date},
        {.field = QStringLiteral("result"),
         .header = QStringLiteral("Result"),
         .width = widgets::widthOfTwips(2364),
         .format = trimmed},
        {.field = QStringLiteral("unit"),
         .header = QStringLiteral("Unit"),
         .width = widgets::widthOfTwips(1764),
         .format = trimmed},
        {.field = QStringLiteral("remarks"),
         .header = QStringLiteral("Remarks"),
         .width = widgets::widthOfTwips(3528),
         .format = trimmed},
        {.field = QStringLiteral("result_date"),
         .header = QStringLiteral("Result Date"),
         .width = widgets::widthOfTwips(2099),
         .sort = ListSortType::Date},
        {.field = QStringLiteral("commence_date"),
         .header = QStringLiteral("Commenced date"),
         .width = widgets::widthOfTwips(2540),
         .sort = ListSortType::Date},
        {.field = QStringLiteral("from_to"), .header = QStringLiteral("1 st Chemist"), .width = 0, .format = trimmed},
        {.field = QStringLiteral("passed_by"), .header = QStringLiteral("Passed to"), .width = 0, .format = trimmed},
        {.field = QStringLiteral("piority"),
         .header = QStringLiteral("Priority"),
         .width = widgets::widthOfTwips(1411),
         .format = trimmed},
        {.field = QStringLiteral("com_code"),
         .header = QStringLiteral("Commodity Code/Name"),
         .width = widgets::widthOfTwips(2540),
         .format = trimmed},
        {.field = QStringLiteral("customer"),
         .header = QStringLiteral("Customer"),
         .width = widgets::widthOfTwips(4057),
         .alignment = left},
        {.field = QStringLiteral("status"),
         .header = QStringLiteral("Status"),
         .width = widgets::widthOfTwips(2646),
         .format = statusWord},
        {.field = QStringLiteral("item_id"), .header = QStringLiteral("item_id"), .width = 0},
        {.field = QStringLiteral("flag"), .header = QStringLiteral("flag"), .width = 0, .format = trimmed},
        {.field = QStringLiteral("id"), .header = QStringLiteral("id"), .width = 0},
        {.field = QStringLiteral("analysts_staff"),
         .header = QStringLiteral("Analyst"),
         .width = widgets::widthOfTwips(2540),
         .format = trimmed},
        {.field = QStringLiteral("rec_order"), .header = QStringLiteral("RecOrder"), .width = 0, .format = trimmed},
        {.field = QStringLiteral("mdl"), .header = QStringLiteral("LOD"), .width = 0, .format = number},
        {.field = QStringLiteral("loq"), .header = QStringLiteral("LOQ"), .width = 0, .format = number},
        {.field = QStringLiteral("u_value"), .header = QStringLiteral("U_Value"), .width = 0, .format = number},
        {.field = QStringLiteral("method_id"), .header = QStringLiteral("Method_id"), .width = 0, .format = trimmed},
        {.field = QStringLiteral("test_item_id"),
         .header = QStringLiteral("test_item_id"),
         .width = 0,
         .format = trimmed},
    };
}

} // namespace

// columns() is a free function, so it can run before the base class is built. The row id is the
// field item_id, which is also the hidden column ItemId.
ChangeListModel::ChangeListModel(QObject* parent) : widgets::QueryTableModel(columns(), parent)
{
    setIdField(QStringLiteral("item_id"));
}

QVariant ChangeListModel::data(const QModelIndex& index, int role) const
{
    // The index is tested before rowOf() uses it; an invalid one goes straight to the base model.
    if (role == Qt::ForegroundRole && index.isValid()) {
        const int row = rowOf(index);
        if (m_statusInRed && index.column() == Status)
            return QColor(255, 0, 0);
        // due_over is no column of the list, so it is read by field name and the query has to
        // deliver it besides the shown fields. It is compared as trimmed text: the number 1 and "1
        // " both count as overdue, a null does not. Analyst is 23, so columns 0 to 23 turn red,
        // Status among them whatever the tab.
        if (index.column() <= Analyst
            && valueAt(row, QStringLiteral("due_over")).toString().trimmed() == QLatin1String("1"))
            return QColor(255, 0, 0);
    }
    return widgets::QueryTableModel::data(index, role);
}

} // namespace pelmora::changes::ui
