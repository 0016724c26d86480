/*
 * Reads a paged list through the same model and pager that a list widget uses, and checks that
 * paging does not change the result. readEveryPage drives one reader to its end in one order, and
 * rowTexts turns the rows into comparable texts. The check takes one reading with very large pages
 * as its reference and compares the readings with smaller pages against it.
 */
#include "support/PagedReading.h"

#include "widgets/ListPager.h"
#include "widgets/QueryTableModel.h"

#include <gtest/gtest.h>

namespace pelmora::test {

QList<QVariantMap> readEveryPage(const std::shared_ptr<db::PagedList>& reader, const QString& sortField,
                                 bool descending, AfterFirstPage after)
{
    const db::ListDeclaration& declared = reader->declaration();
    // Column 0 has no field and stands for the reader's own order. With orders a and b and
    // sortField b, two columns exist when b is reached, so sortColumn becomes 2; an empty
    // sortField leaves it at 0.
    QList<widgets::QueryColumn> columns{{.field = {}, .header = QStringLiteral("own order")}};
    int sortColumn = 0;
    for (const db::ListOrder& order : declared.orders) {
        if (order.field == sortField)
            sortColumn = int(columns.size());
        columns.append({.field = order.field, .header = order.field});
    }
    widgets::QueryTableModel model(columns);
    widgets::ListPager pager(model, QStringLiteral("test"), QStringLiteral("Rows"));
    pager.search(reader);
    model.sort(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (after == AfterFirstPage::RestAtOnce)
        pager.readRest();
    // After readRest this loop fetches whatever the model still reports as unread.
    while (model.canFetchMore({}))
        model.fetchMore({});
    QList<QVariantMap> rows;
    for (int row = 0; row < model.totalRows(); ++row) {
        QVariantMap values;
        for (const QString& field : model.resultFields())
            values.insert(field, model.valueAt(row, field));
        rows.append(values);
    }
    return rows;
}

namespace {

// Values 7 and Smith become "7|Smith". A null value and a field absent from the row both give an
// empty text.
QStringList rowTexts(const QList<QVariantMap>& rows, const QStringList& rowFields)
{
    QStringList texts;
    for (const QVariantMap& row : rows) {
        QStringList values;
        for (const QString& field : rowFields)
            values << row.value(field).toString();
        texts << values.join(QLatin1Char('|'));
    }
    return texts;
}

} // namespace

void ExpectEveryPageSizeReadsTheWholeList(
    const std::function<std::shared_ptr<db::PagedList>(int rowsPerPage)>& searchWithPages, const QList<int>& pageSizes,
    const QStringList& rowFields)
{
    const std::shared_ptr<db::PagedList> whole = searchWithPages(100000);
    QStringList orders{QString()};
    for (const db::ListOrder& order : whole->declaration().orders)
        orders << order.field;
    // The reference itself is checked against this count in each order and direction, so rows lost
    // there do not pass unnoticed.
    const qint64 count = whole->count();
    for (const QString& order : std::as_const(orders)) {
        for (const bool descending : {true, false}) {
            const QStringList expected = rowTexts(readEveryPage(whole, order, descending), rowFields);
            EXPECT_EQ(expected.size(), count) << "order '" << qPrintable(order) << "'";
            for (const int size : pageSizes) {
                for (const AfterFirstPage after : {AfterFirstPage::PageByPage, AfterFirstPage::RestAtOnce}) {
                    EXPECT_EQ(rowTexts(readEveryPage(searchWithPages(size), order, descending, after), rowFields),
                              expected)
                        << "order '" << qPrintable(order) << (descending ? "' descending" : "' ascending")
                        << ", pages of " << size << (after == AfterFirstPage::RestAtOnce ? ", the rest at once" : "");
                }
            }
        }
    }
}

} // namespace pelmora::test
