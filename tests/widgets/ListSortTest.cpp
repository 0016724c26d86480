/*
 * Checks that lists sort by typed keys, both through a proxy over an item model and in tree
 * widgets that sort their own items, and that the ranks computed from such keys are right. The
 * proxy tests fill a model, sort, and read the displayed texts back from the top row down. In the
 * view tests a header click or a direct call reaches the sorter, which keeps the current column
 * and order; the header's indicator and the rows have to agree with it.
 */
#include "widgets/ListSortProxy.h"
#include "widgets/ListSortRanks.h"
#include "widgets/ListSortTreeItem.h"
#include "widgets/ListViewSorter.h"

#include <QDateTime>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace pelmora::widgets;

namespace {

// The parent owns the model and the model owns its items, so callers only have to keep the parent
// alive.
QStandardItemModel* oneColumnModel(const QStringList& cells, QObject* parent)
{
    auto* model = new QStandardItemModel(0, 1, parent);
    for (const QString& cell : cells)
        model->appendRow(new QStandardItem(cell));
    return model;
}

// Rows are read in the order of the model passed in: a proxy gives the sorted order, its source
// the filled one.
QStringList columnTexts(const QAbstractItemModel& model, int column = 0)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, column).data().toString();
    return texts;
}

QStringList reversed(QStringList list)
{
    std::reverse(list.begin(), list.end());
    return list;
}

// No two cells of a case may compare equal. The descending check expects the exact reverse of
// ascending, and equal rows need not change places when the order turns.
struct OrderCase {
    const char* name;
    ListSortType type;
    QStringList cells;     // in list order
    QStringList ascending; // the cells sorted ascending
};

} // namespace

TEST(ListSortProxy, TypedColumnsSortRightBothWays)
{
    // Each case holds cells that plain text order would misplace. "01-01-2016" would come before
    // "31-03-2014" and "9:30:00" after "23:59", while "The Apple" has to sort as "Apple" and "the"
    // alone keeps its only word.
    const OrderCase cases[] = {
        {"text without leading articles",
         ListSortType::Text,
         {"the cherry", " A Banana ", "The Apple", "Theory", "the", "date"},
         {"The Apple", " A Banana ", "the cherry", "date", "the", "Theory"}},
        {"signed whole numbers, blank first",
         ListSortType::WholeNumber,
         {"42", "-7", "0", "123456", "", "9"},
         {"", "-7", "0", "9", "42", "123456"}},
        {"decimals, thousands commas, a dash is no number",
         ListSortType::Decimal,
         {"3.14159", "-2.5", "10", "1,234.5", "-", "0.5"},
         {"-", "-2.5", "0.5", "3.14159", "10", "1,234.5"}},
        {"dd-mm-yyyy dates, time after the date ignored",
         ListSortType::Date,
         {"25-12-2015", "01-01-2016", "31-03-2014", "", "05-06-2015 10:30"},
         {"", "31-03-2014", "05-06-2015 10:30", "25-12-2015", "01-01-2016"}},
        {"times",
         ListSortType::Time,
         {"14:05:09", "9:30:00", "23:59", "00:00:01"},
         {"00:00:01", "9:30:00", "14:05:09", "23:59"}},
    };
    for (const OrderCase& c : cases) {
        // Declared before the proxy and so destroyed after it, which keeps the source model alive
        // as long as the proxy uses it.
        QObject owner;
        ListSortProxy proxy;
        proxy.setSourceModel(oneColumnModel(c.cells, &owner));
        proxy.setColumnSortType(0, c.type);
        proxy.sort(0, Qt::AscendingOrder);
        EXPECT_EQ(columnTexts(proxy), c.ascending) << c.name;
        proxy.sort(0, Qt::DescendingOrder);
        EXPECT_EQ(columnTexts(proxy), reversed(c.ascending)) << c.name;
    }
}

TEST(ListSortRanks, KeysThatNeitherComesBeforeShareTheirPlace)
{
    // No key first, then numbers, dates (a day and its midnight alike), texts whatever their case.
    const std::vector<QVariant> keys = {"b",
                                        "B",
                                        "a",
                                        QVariant(),
                                        2.0,
                                        "A",
                                        QDate(2015, 1, 2),
                                        QDateTime(QDate(2015, 1, 2), QTime(0, 0)),
                                        QDate(2014, 12, 31),
                                        1.0,
                                        "b"};
    // Ranks run without gaps: no key 0, 1.0 and 2.0 get 1 and 2, the 2014 date 3, 2 January and
    // its midnight 4, either case of "a" 5, and all three of "b" 6.
    EXPECT_EQ(sortRanks(keys), (std::vector<int>{6, 6, 5, 0, 2, 5, 4, 4, 3, 1, 6}));
}

TEST(ListSortRanks, KeysBuiltFromValuesOnceForEachDistinctText)
{
    // Texts keyed as text without a leading article, repeated next to each other and further on.
    const std::vector<QVariant> values = {"The Zinc", "lead", "lead", "zinc", "A Lead", QVariant(), "zinc", "The Zinc"};
    int built = 0;
    const auto textKey = [&built](const QVariant& value) {
        ++built;
        return ListSortKey::build(value, ListSortType::Text);
    };
    // "A Lead" and "lead" are different texts with equal keys, so both get rank 1 although a key
    // is built for each.
    EXPECT_EQ(sortRanks(values, textKey), (std::vector<int>{2, 1, 1, 2, 1, 0, 2, 2}));
    // The eight values hold four distinct texts and one value without text, which makes five keys.
    EXPECT_EQ(built, 5);
}

TEST(ListSortProxy, RowsChangedAfterASortTakeTheirPlaceByTheirNewValues)
{
    QObject owner;
    QStandardItemModel* model = oneColumnModel({"20", "5", "10"}, &owner);
    ListSortProxy proxy;
    proxy.setSourceModel(model);
    proxy.setColumnSortType(0, ListSortType::WholeNumber);
    // With this on, the proxy moves a row when its data changes, with no further call to sort().
    // Each change below must therefore be placed by its new value, not by one remembered from the
    // sort above.
    proxy.setDynamicSortFilter(true);
    proxy.sort(0, Qt::AscendingOrder);
    ASSERT_EQ(columnTexts(proxy), QStringList({"5", "10", "20"}));

    model->item(0)->setText("1"); // 20 becomes 1
    EXPECT_EQ(columnTexts(proxy), QStringList({"1", "5", "10"}));
    model->appendRow(new QStandardItem("7"));
    EXPECT_EQ(columnTexts(proxy), QStringList({"1", "5", "7", "10"}));
    // Row numbers here are the source's, which now holds 1, 5, 10, 7. Removing row 1 moves 10 and
    // 7 up by one, so anything kept by source row has to move with them.
    model->removeRow(1); // the 5
    EXPECT_EQ(columnTexts(proxy), QStringList({"1", "7", "10"}));
}

TEST(ListSortProxy, TypedSortValueWinsOverTextAndTypeComesFromHeader)
{
    QStandardItemModel model(0, 1);
    // The header alone declares the type; the proxy has to report it without a call to
    // setColumnSortType.
    model.setHeaderData(0, Qt::Horizontal, int(ListSortType::Text), ListSortTypeRole);
    const std::pair<const char*, QDate> rows[] = {
        {"Dec 2015", QDate(2015, 12, 1)}, {"Jan 2016", QDate(2016, 1, 1)}, {"Apr 2015", QDate(2015, 4, 1)}};
    for (const auto& [text, date] : rows) {
        auto* item = new QStandardItem(QString::fromLatin1(text));
        item->setData(date, ListSortValueRole);
        model.appendRow(item);
    }
    ListSortProxy proxy;
    proxy.setSourceModel(&model);
    EXPECT_EQ(proxy.columnSortType(0), ListSortType::Text);
    proxy.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(columnTexts(proxy), QStringList({"Apr 2015", "Dec 2015", "Jan 2016"}));
}

TEST(ListSortProxy, SortingLeavesEveryCellUnchanged)
{
    QStandardItemModel model(0, 3);
    // "x" is no whole number and the empty cell no date, so cells without a usable key are covered
    // too.
    const QStringList rows[] = {{"The Apple", "42", "25-12-2015"}, {"cherry", "-7", "01-01-2016"}, {"banana", "x", ""}};
    for (const QStringList& cells : rows) {
        QList<QStandardItem*> items;
        for (const QString& cell : cells) {
            auto* item = new QStandardItem(cell);
            item->setData(cell + QStringLiteral("#id"), Qt::UserRole);
            items << item;
        }
        model.appendRow(items);
    }
    // Reads the source rather than the proxy, so an equal snapshot means that neither the values
    // nor the order of the source rows changed.
    const auto snapshot = [&model] {
        QList<QVariant> cells;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < model.columnCount(); ++column)
                for (int role : {int(Qt::DisplayRole), int(Qt::UserRole), ListSortValueRole})
                    cells << model.index(row, column).data(role);
        return cells;
    };
    const QList<QVariant> before = snapshot();

    ListSortProxy proxy;
    proxy.setSourceModel(&model);
    proxy.setColumnSortType(0, ListSortType::Text);
    proxy.setColumnSortType(1, ListSortType::WholeNumber);
    proxy.setColumnSortType(2, ListSortType::Date);
    for (int column = 0; column < 3; ++column)
        for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder})
            proxy.sort(column, order);

    // A sort must not leave a helper column for its keys behind.
    EXPECT_EQ(model.columnCount(), 3);
    EXPECT_EQ(snapshot(), before);
}

class ListViewSorterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.setHorizontalHeaderLabels({"Name", "Count", "Received"});
        // The fill order b, a, c matches no typed ascending or descending order of these columns,
        // so a missing sort shows. Sorted as text, descending counts would give b, a, c; as
        // numbers they give a, b, c.
        const QStringList rows[] = {{"b", "9", "02-01-2016"}, {"a", "10", "31-12-2015"}, {"c", "-1", "15-06-2016"}};
        for (const QStringList& cells : rows) {
            QList<QStandardItem*> items;
            for (const QString& cell : cells)
                items << new QStandardItem(cell);
            model.appendRow(items);
        }
        proxy.setSourceModel(&model);
        proxy.setColumnSortType(1, ListSortType::WholeNumber);
        proxy.setColumnSortType(2, ListSortType::Date);
        view.setModel(&proxy);
        view.resize(600, 300);
        view.show();
        // The header must be laid out before clickHeader can work out where a section lies.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }

    // Clicks the middle of the section, since a press near its edge would start a resize instead
    // of a sort. The viewport position allows for a scrolled header.
    void clickHeader(int column)
    {
        QHeaderView* header = view.header();
        const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                            header->height() / 2);
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
    }

    void expectSorted(int column, Qt::SortOrder order, const QStringList& names)
    {
        EXPECT_EQ(sorter.currentColumn(), column);
        EXPECT_EQ(sorter.currentOrder(), order);
        EXPECT_EQ(view.header()->sortIndicatorSection(), column);
        EXPECT_EQ(view.header()->sortIndicatorOrder(), order);
        EXPECT_EQ(columnTexts(proxy), names);
    }

    // Members are destroyed in reverse order, so the sorter and the view go before the proxy and
    // model they work on.
    QStandardItemModel model;
    ListSortProxy proxy;
    QTreeView view;
    ListViewSorter sorter;
};

TEST_F(ListViewSorterTest, NewColumnStartsDescendingAndTheSameColumnFlips)
{
    sorter.SetUp(&view);
    expectSorted(0, Qt::DescendingOrder, {"c", "b", "a"});
    clickHeader(1);
    expectSorted(1, Qt::DescendingOrder, {"a", "b", "c"});
    clickHeader(1);
    expectSorted(1, Qt::AscendingOrder, {"c", "b", "a"});
    clickHeader(1);
    expectSorted(1, Qt::DescendingOrder, {"a", "b", "c"});
    clickHeader(2);
    expectSorted(2, Qt::DescendingOrder, {"c", "b", "a"});
    // A negative column is ignored: column, order and rows all stay as they were.
    sorter.Sort(-1);
    expectSorted(2, Qt::DescendingOrder, {"c", "b", "a"});
    // Header clicks and direct calls share one state, so this counts as the second sort of column
    // 2 and flips it.
    sorter.Sort(2);
    expectSorted(2, Qt::AscendingOrder, {"a", "b", "c"});
}

TEST_F(ListViewSorterTest, EveryClickSortsTheListOnce)
{
    sorter.SetUp(&view);
    // The proxy emits layoutChanged once for each sort. A count of 2 would mean that the view and
    // the sorter had both sorted for the same click.
    QSignalSpy sorts(&proxy, &QAbstractItemModel::layoutChanged);
    for (int column : {1, 1, 2, 0, 0}) {
        sorts.clear();
        clickHeader(column);
        EXPECT_EQ(sorts.count(), 1) << "column " << column;
    }
}

TEST_F(ListViewSorterTest, OneDirectionKeepsTheFilledOrderThenFlipsWithEveryClick)
{
    // Has to come before SetUp, which would otherwise sort the first column at once.
    sorter.setOneDirection(true);
    sorter.SetUp(&view);
    EXPECT_EQ(columnTexts(proxy), QStringList({"b", "a", "c"}));
    clickHeader(0);
    expectSorted(0, Qt::DescendingOrder, {"c", "b", "a"});
    // One order serves all columns: column 0 was sorted descending, so the next click sorts
    // ascending even though column 1 is new.
    clickHeader(1);
    expectSorted(1, Qt::AscendingOrder, {"c", "b", "a"});
    clickHeader(1);
    expectSorted(1, Qt::DescendingOrder, {"a", "b", "c"});
}

TEST(ListViewSorterSetUp, SortsTheFirstColumnByItsTextWhateverTypeItDeclares)
{
    // As text the article is dropped, so descending order is cherry, Banana, The Apple. As Plain
    // it counts, and The Apple comes first, then cherry and Banana.
    const QStringList cells = {"Banana", "The Apple", "cherry"};
    for (const ListSortType declared : {ListSortType::Plain, ListSortType::Date}) {
        SCOPED_TRACE(int(declared));
        QStandardItemModel model(0, 2);
        for (const QString& cell : cells)
            model.appendRow({new QStandardItem(cell), new QStandardItem(QString::number(cell.size()))});
        ListSortProxy proxy;
        proxy.setSourceModel(&model);
        proxy.setColumnSortType(0, declared);
        QTreeView view;
        view.setModel(&proxy);
        ListViewSorter sorter;

        sorter.SetUp(&view);
        EXPECT_EQ(columnTexts(proxy), QStringList({"cherry", "Banana", "The Apple"}));
        EXPECT_EQ(sorter.currentType(), ListSortType::Text);
        sorter.Sort(0); // the same column again flips the order it was sorted in
        EXPECT_EQ(columnTexts(proxy), QStringList({"The Apple", "Banana", "cherry"}));
        sorter.Sort(1);
        sorter.Sort(0); // a click on it later sorts by what it declares
        // No value means that SetUp's text order is no longer in force and the column's declared
        // type decides.
        EXPECT_EQ(sorter.currentType(), std::nullopt);
        // No cell here is a date, so under Date the rows have no meaningful order to compare.
        if (declared == ListSortType::Plain) {
            EXPECT_EQ(columnTexts(proxy), QStringList({"The Apple", "cherry", "Banana"}));
        }

        sorter.SetUp(&view); // by the text again, then the same column and order by what it declares
        EXPECT_EQ(columnTexts(proxy), QStringList({"cherry", "Banana", "The Apple"}));
        // Column and order are the same as after SetUp, yet the rows must be sorted again because
        // the type differs. Skipping the call as no change would leave the text order in place.
        sorter.SortBy(0, Qt::DescendingOrder);
        if (declared == ListSortType::Plain) {
            EXPECT_EQ(columnTexts(proxy), QStringList({"The Apple", "cherry", "Banana"}));
        }
    }

    // The same rule for a tree widget, which has no proxy: its header declares Plain, and SetUp
    // still sorts by text.
    QTreeWidget tree;
    tree.setColumnCount(1);
    tree.headerItem()->setData(0, ListSortTypeRole, int(ListSortType::Plain));
    for (const QString& cell : cells)
        new ListSortTreeItem(&tree, {cell});
    ListViewSorter sorter;
    sorter.SetUp(&tree);
    EXPECT_EQ(columnTexts(*tree.model()), QStringList({"cherry", "Banana", "The Apple"}));
}

TEST(ListSortTreeItem, TreeWidgetListsSortByTheTypesOfTheirHeader)
{
    QTreeWidget tree;
    tree.setColumnCount(2);
    tree.headerItem()->setData(1, ListSortTypeRole, int(ListSortType::Decimal));
    const std::pair<const char*, const char*> rows[] = {{"b", "2.5"}, {"a", "10.25"}, {"c", "-3"}};
    for (const auto& [name, amount] : rows)
        new ListSortTreeItem(&tree, {QString::fromLatin1(name), QString::fromLatin1(amount)});
    ListViewSorter sorter;
    sorter.SetUp(&tree);
    // SetUp sorted column 0, so column 1 is new and starts descending. As text, 2.5 would come
    // before 10.25; as decimals 10.25 leads.
    sorter.Sort(1);
    QStringList amounts;
    for (int row = 0; row < tree.topLevelItemCount(); ++row)
        amounts << tree.topLevelItem(row)->text(1);
    EXPECT_EQ(amounts, QStringList({"10.25", "2.5", "-3"}));
    EXPECT_EQ(tree.header()->sortIndicatorSection(), 1);
}
