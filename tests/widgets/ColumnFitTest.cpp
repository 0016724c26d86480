/*
 * Squeezes the columns of a tree and of a table, shows the views and checks the widths that the
 * installed fit leaves. Headings and identifiers must fit, longer prose may be cut, and hidden or
 * wide columns stay as they were. Widths are read after pending events have run, both after
 * showing and after a change of the model.
 */
#include "widgets/ColumnFit.h"

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

using pelmora::widgets::ColumnFit;

namespace {

// A list laid out in twips for a narrower font: columns narrower than their headings and values.
class ColumnFitTest : public ::testing::Test {
protected:
    // The view is a member and so already exists when the fit is installed; the table test below
    // installs it before making its view.
    ColumnFitTest()
    {
        ColumnFit::install();
        model.setHorizontalHeaderLabels({"Sample ID", "Description of the sample", "Hidden", "Receive Date", "Wide"});
        for (const char* sample : {"73-0001-01", "73-0001-02"}) {
            model.appendRow({new QStandardItem(sample), new QStandardItem("a long text that may be cut at the end"),
                             new QStandardItem("x"), new QStandardItem("14-12-2026 10:30"), new QStandardItem("y")});
        }
        view.setModel(&model);
        // Branch decoration would take part of the first column, while valueWidth() measures the
        // text alone.
        view.setRootIsDecorated(false);
        // A stretched last section would take up the spare width of the view, and the check for
        // 250 would fail.
        view.header()->setStretchLastSection(false);
        view.resize(900, 300);
        for (int column = 0; column < 4; ++column)
            view.header()->resizeSection(column, 12);
        view.header()->setSectionHidden(2, true);
        view.header()->resizeSection(4, 250);
    }

    // Measures the text without cell margins, so it is a lower bound for the width a cell needs.
    int valueWidth(int column) const { return view.fontMetrics().horizontalAdvance(model.item(0, column)->text()); }

    // Declared before the view so that it is destroyed after it.
    QStandardItemModel model;
    QTreeView view;
};

} // namespace

TEST_F(ColumnFitTest, ShownColumnsFitTheirHeadingsAndIdentifiersTheirValues)
{
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    QHeaderView* header = view.header();
    for (int column : {0, 1, 3})
        EXPECT_GE(header->sectionSize(column), ColumnFit::headingWidth(header, column)) << column;
    EXPECT_GE(header->sectionSize(0), valueWidth(0)) << "a sample ID is never cut";
    EXPECT_GE(header->sectionSize(3), valueWidth(3)) << "nor a date with its time";
    // This can hold together with the heading check because the value, at 38 characters, is longer
    // than the 25 of its heading.
    EXPECT_LT(header->sectionSize(1), valueWidth(1)) << "a text of words may be cut";
    EXPECT_TRUE(header->isSectionHidden(2));
    EXPECT_EQ(header->sectionSize(4), 250) << "a column wide enough keeps its width";

    // A fill with longer values widens the identifier again.
    model.item(0, 0)->setText("JBL73/000123-LONG");
    // The inserted row holds the longest value, and the edited one moves down to row 1. Events run
    // once after both changes.
    model.insertRow(0, {new QStandardItem("JBL73/000123-LONGER"), new QStandardItem("text"), new QStandardItem("x"),
                        new QStandardItem("1-1-2026"), new QStandardItem("y")});
    QApplication::processEvents();
    EXPECT_GE(header->sectionSize(0), view.fontMetrics().horizontalAdvance("JBL73/000123-LONGER"));
}

TEST(ColumnFitTableTest, AnIdentifierInATableWithItsGridIsShownWhole)
{
    ColumnFit::install();
    QStandardItemModel model;
    model.setHorizontalHeaderLabels({"ID"});
    model.appendRow(new QStandardItem("73-30929"));
    QTableView view;
    view.setModel(&model);
    view.horizontalHeader()->resizeSection(0, 10);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::processEvents();
    const QModelIndex cell = model.index(0, 0);
    // The cell the delegate paints in (the section less its grid line) holds what the value needs.
    EXPECT_GE(view.visualRect(cell).width(), view.sizeHintForIndex(cell).width());
}
