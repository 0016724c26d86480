/*
 * Drives a picker dialog with simulated keys and mouse events over a list filled from a database
 * query, and checks what is picked and whether the dialog closes. CodePicker supplies two hooks:
 * clearResult empties the result on opening, and takeRow either stores the row's code or refuses
 * it. The fixture's open loads the rows, plants a stale result and shows the picker, in that
 * order, so each test starts from a visible dialog without a result.
 */
#include "widgets/PickerDialog.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTreeView>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::widgets;

namespace {

// A picker of codes; an empty code holds nothing to pick.
class CodePicker : public PickerDialog {
public:
    explicit CodePicker(Options options) : PickerDialog({{.field = "code", .header = "Code", .width = 80}}, options)
    {
        list()->setObjectName("lstCodes");
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(list());
        layout->addWidget(makeCancelButton("cmdCancel"));
    }

    void load(db::Database& db, const QStringList& codes)
    {
        // Yields no row but names the column, so each code can be appended alike and an empty list
        // still makes a valid query; the code A1 adds UNION ALL SELECT 'A1'.
        QString sql = "SELECT '' AS code WHERE 1 = 0";
        for (const QString& code : codes)
            sql += " UNION ALL SELECT '" + code + "'"; // the test's own constants
        db::Query q(db, sql);
        fill(q.exec());
    }

    std::optional<QString> picked;

protected:
    void clearResult() override { picked.reset(); }
    // Returning false refuses the row: picked stays empty and the dialog stays open.
    bool takeRow(int row) override
    {
        const QString code = model()->valueAt(row, "code").toString();
        if (code.isEmpty())
            return false;
        picked = code;
        return true;
    }
};

class PickerDialogTest : public test::DbTest {
protected:
    std::unique_ptr<CodePicker> open(PickerDialog::Options options, const QStringList& codes)
    {
        auto picker = std::make_unique<CodePicker>(options);
        picker->load(db(), codes);
        // Set before show, so that the check below proves that opening clears it.
        picker->picked = "left over from the last opening";
        picker->show();
        // EXPECT and not ASSERT, since a fatal assertion returns without a value and this function
        // must return one.
        EXPECT_FALSE(picker->picked) << "the result is emptied when the picker opens";
        return picker;
    }

    // visualRect gives viewport coordinates, so mouse events at this point must go to the viewport
    // and not to the list itself.
    static QPoint centreOfRow(CodePicker& picker, int row)
    {
        return picker.list()->visualRect(picker.list()->model()->index(row, 0)).center();
    }

    static void pressEnter(CodePicker& picker) { QTest::keyClick(picker.list(), Qt::Key_Return); }
    // As a mouse does it: the first press chooses the row, then the double click.
    static void doubleClick(CodePicker& picker, int row)
    {
        QTest::mousePress(picker.list()->viewport(), Qt::LeftButton, {}, centreOfRow(picker, row));
        QTest::mouseRelease(picker.list()->viewport(), Qt::LeftButton, {}, centreOfRow(picker, row));
        QTest::mouseDClick(picker.list()->viewport(), Qt::LeftButton, {}, centreOfRow(picker, row));
    }
};

TEST_F(PickerDialogTest, ADoubleClickOrEnterPicksTheRowAndClosesThePicker)
{
    for (const bool byEnter : {false, true}) {
        auto picker = open({}, {"A1", "B2", "C3"});
        EXPECT_EQ(picker->list()->currentIndex().row(), 0) << "the first row is current after a fill";
        if (byEnter) {
            // Down moves from row 0 to row 1, so both ways end on B2.
            QTest::keyClick(picker->list(), Qt::Key_Down);
            pressEnter(*picker);
        } else {
            doubleClick(*picker, 1);
        }
        EXPECT_EQ(picker->picked, "B2") << (byEnter ? "Enter" : "double click");
        EXPECT_EQ(picker->result(), QDialog::Accepted);
        EXPECT_TRUE(picker->isHidden());
    }
}

TEST_F(PickerDialogTest, WhatPicksFollowsTheOptions)
{
    auto clickPicks = open({.pickOnClick = true}, {"A1", "B2"});
    QTest::mouseClick(clickPicks->list()->viewport(), Qt::LeftButton, {}, centreOfRow(*clickPicks, 1));
    EXPECT_EQ(clickPicks->picked, "B2");

    auto enterIgnored = open({.pickOnEnter = false}, {"A1"});
    pressEnter(*enterIgnored);
    // A single click must not pick either, as pickOnClick is left at its default.
    QTest::mouseClick(enterIgnored->list()->viewport(), Qt::LeftButton, {}, centreOfRow(*enterIgnored, 0));
    EXPECT_FALSE(enterIgnored->picked);
    EXPECT_TRUE(enterIgnored->isVisible());
}

TEST_F(PickerDialogTest, CancelAnEmptyListOrARowWithoutAValueGiveNoResult)
{
    auto cancelled = open({}, {"A1"});
    cancelled->findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(cancelled->picked);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);

    auto staysOpen = open({}, {});
    pressEnter(*staysOpen);
    staysOpen->pickCurrent();
    EXPECT_TRUE(staysOpen->isVisible()) << "nothing to pick: the picker stays";
    EXPECT_FALSE(staysOpen->picked);

    auto closes = open({.closeWhenNothingToPick = true}, {});
    // An empty list has no row to aim at, so a fixed point in the viewport is used.
    QTest::mouseDClick(closes->list()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(closes->isHidden());
    EXPECT_EQ(closes->result(), QDialog::Rejected);
    EXPECT_FALSE(closes->picked);

    auto emptyRow = open({}, {""});
    pressEnter(*emptyRow);
    EXPECT_TRUE(emptyRow->isVisible());
    EXPECT_FALSE(emptyRow->picked);
}

} // namespace
