/*
 * Checks the internal report tab: which criteria each report row enables and resets, how the item
 * picker searches and keeps its choice, how bad dates are refused, and what gets printed. Items,
 * customers and jobs are added before open(), as the lists are filled from them. Rows are then
 * chosen by real mouse clicks, because a click resets criteria that a mere tab switch leaves
 * alone. Tests that print set up a ViewerWatch before the click on the print button and wait for
 * the viewers to close before they end.
 */
#include "InformationFixture.h"
#include "SummaryTabTest.h"

#include "common/ServerDates.h"
#include "information/ui/InternalReportTab.h"
#include "information/ui/ItemPicker.h"
#include "support/RecordingPrompter.h"
#include "support/ViewerWatch.h"
#include "widgets/MaskedEdit.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace pelmora;
using information::ui::InternalReportTab;

namespace {

constexpr int kInternalTab = 1;

class InternalReportTabTest : public information::test::SummaryTabTest<InternalReportTab> {
protected:
    InternalReportTabTest() : SummaryTabTest(kInternalTab) {}

    // A real click also reaches the tab when the row is already the current one, which setting the
    // current row from code would not signal. The row must exist, as its rectangle gives the place
    // to click.
    void clickRow(int row)
    {
        QListWidget* list = tab->LVinternal_report;
        const QRect place = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, place.center());
    }
    // Takes digits only, since the mask supplies the dashes: 01052015 becomes 01-05-2015. The old
    // text is selected and typed over, so an empty text types nothing and leaves the box as it
    // was.
    void typeDate(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    QStringList entries(const QListWidget* list)
    {
        QStringList texts;
        for (int row = 0; row < list->count(); ++row)
            texts << list->item(row)->text();
        return texts;
    }
    void select(QListWidget* list, const QString& text)
    {
        const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
        // Exactly one entry must match, so a missing or doubled item fails here and not later in
        // the test.
        ASSERT_EQ(found.size(), 1) << text.toStdString();
        found.first()->setSelected(true);
    }
};

} // namespace

TEST_F(InternalReportTabTest, OpensWithItsReportsAndLists)
{
    item("PB", "Lead");
    item("CD", "Cadmium", "N");
    open();
    EXPECT_EQ(entries(tab->LVinternal_report), InternalReportTab::kReports);
    EXPECT_EQ(tab->LVinternal_report->currentRow(), 0);
    EXPECT_EQ(tab->FrmIntReport->title(), "Report");
    EXPECT_EQ(tab->cbo_inf_jobtype2->itemText(0), " All");
    // One entry ahead of the twelve months makes 13, so the index of a month equals its number.
    EXPECT_EQ(tab->cbo_inf_month2->count(), 13);
    EXPECT_EQ(tab->cbo_inf_year2->itemText(tab->cbo_inf_year2->count() - 1),
              QLatin1Char(' ') + common::ServerYear(db()));
    EXPECT_EQ(tab->db_analysts_report2->currentText(), "");
    EXPECT_TRUE(tab->picker->Option9->isChecked());
    // Cadmium, added with N, is not in the list that the tab opens with.
    EXPECT_EQ(entries(tab->picker->Lstitem), QStringList{"Lead PB"});
}

TEST_F(InternalReportTabTest, EachRowLeavesItsCriteriaLive)
{
    open();
    struct Case {
        int row;
        bool reportCombos, analyst, items, dates;
    };
    // Row 0 is current when the tab opens, so it comes last, where choosing it is a real change.
    for (const Case& c : std::vector<Case>{{1, true, true, false, false},
                                           {2, true, false, false, false},
                                           {3, false, false, false, true},
                                           {4, false, false, false, true},
                                           {0, false, false, true, true}}) {
        SCOPED_TRACE(c.row);
        // Moves month and year away from their starting entries, so that the reset has something
        // to undo.
        tab->cbo_inf_month2->setCurrentIndex(3);
        tab->cbo_inf_year2->setCurrentIndex(1);
        clickRow(c.row);
        EXPECT_EQ(tab->FrmIntReport->title(), InternalReportTab::kReports.at(c.row));
        EXPECT_EQ(tab->cbo_inf_jobtype2->isEnabled(), c.reportCombos);
        EXPECT_EQ(tab->cbo_inf_month2->isEnabled(), c.reportCombos);
        EXPECT_EQ(tab->cbo_inf_year2->isEnabled(), c.reportCombos);
        EXPECT_EQ(tab->Report.at(0)->isEnabled(), c.reportCombos);
        EXPECT_EQ(tab->db_analysts_report2->isEnabled(), c.analyst);
        EXPECT_EQ(tab->picker->Lstitem->isEnabled(), c.items);
        EXPECT_EQ(tab->picker->Option7->isEnabled(), c.items);
        EXPECT_EQ(tab->db_inf_cus->isEnabled(), c.items);
        EXPECT_EQ(tab->msk_inf_recf->isEnabled(), c.dates);
        EXPECT_EQ(tab->msk_inf_rect->isEnabled(), c.dates);
        // Rows 1 to 4 put month and job type back to the first entry, the year to the last one and
        // the analyst to blank. Row 0 is not held to this.
        if (c.row != 0) {
            EXPECT_EQ(tab->cbo_inf_month2->currentIndex(), 0);
            EXPECT_EQ(tab->cbo_inf_year2->currentIndex(), tab->cbo_inf_year2->count() - 1);
            EXPECT_EQ(tab->cbo_inf_jobtype2->currentIndex(), 0);
            EXPECT_EQ(tab->db_analysts_report2->currentText(), "");
        }
    }
}

TEST_F(InternalReportTabTest, TheTabSwitchAppliesThePanelWithoutTheResets)
{
    open();
    clickRow(2);
    EXPECT_FALSE(tab->db_analysts_report2->isEnabled());
    tab->cbo_inf_month2->setCurrentIndex(3);
    // Leaving and returning enables the analyst list, which the click on row 2 had disabled, but
    // keeps March and the title. The second click on the same row disables the list again.
    form->SSTab1->setCurrentIndex(0);
    form->SSTab1->setCurrentIndex(kInternalTab);
    EXPECT_TRUE(tab->db_analysts_report2->isEnabled());
    EXPECT_EQ(tab->cbo_inf_month2->currentText(), "March");
    EXPECT_EQ(tab->FrmIntReport->title(), InternalReportTab::kReports.at(2));
    clickRow(2);
    EXPECT_FALSE(tab->db_analysts_report2->isEnabled());
}

TEST_F(InternalReportTabTest, ChosenItemsOutliveOtherRowsWhileTheOtherCriteriaAreEmptied)
{
    item("PB", "Lead");
    // The customer is needed only so that entry 1 of the customer list exists; entry 0 is the
    // empty one.
    const qint64 northern = customer("C1", "Northern Rice");
    Q_UNUSED(northern);
    open();
    clickRow(0);
    select(tab->picker->Lstitem, "Lead PB");
    tab->picker->cmd_group_add->click();
    tab->picker->txt_gserach_code->setText("PB");
    typeDate(tab->msk_inf_recf, "01052015");
    tab->db_inf_cus->setCurrentIndex(1);

    // Row 1 disables the chosen items without dropping them, while the search code, the date and
    // the customer are emptied.
    clickRow(1);
    EXPECT_FALSE(tab->picker->Lstitemgroup->isEnabled());
    EXPECT_EQ(entries(tab->picker->Lstitemgroup), QStringList{"Lead PB"});
    EXPECT_EQ(tab->picker->txt_gserach_code->text(), "");
    EXPECT_EQ(widgets::MaskedText(tab->msk_inf_recf), "__-__-____");
    EXPECT_EQ(tab->db_inf_cus->currentText(), "");

    // A date typed under row 3 survives the change to row 0, unlike the one above that the click
    // on row 1 emptied.
    clickRow(3);
    typeDate(tab->msk_inf_recf, "01042015");
    clickRow(0);
    EXPECT_TRUE(tab->picker->Lstitemgroup->isEnabled());
    EXPECT_EQ(entries(tab->picker->Lstitemgroup), QStringList{"Lead PB"});
    EXPECT_EQ(tab->msk_inf_recf->text(), "01-04-2015");
}

TEST_F(InternalReportTabTest, ThePickerSearchesByPatternsAndLeavesChosenItemsOut)
{
    item("PB", "Lead");
    item("PB2", "Lead soluble");
    item("CD", "Cadmium", "N");
    open();
    clickRow(0);
    auto* picker = tab->picker;
    // Without a wildcard the code must match as a whole, so PB does not find PB2. With pb% both
    // are found, which also shows that upper and lower case are treated alike.
    picker->txt_gserach_code->setText("PB");
    picker->cmd_group_serach->click();
    EXPECT_EQ(entries(picker->Lstitem), QStringList{"Lead PB"});

    picker->txt_gserach_code->setText("pb%");
    picker->cmd_group_serach->click();
    EXPECT_EQ(entries(picker->Lstitem), QStringList({"Lead PB", "Lead soluble PB2"}));

    select(picker->Lstitem, "Lead soluble PB2");
    picker->cmd_group_add->click();
    EXPECT_EQ(entries(picker->Lstitem), QStringList{"Lead PB"});
    // An empty search lists everything not yet chosen: Cadmium appears even though it was added
    // with N, and the chosen Lead soluble stays out.
    picker->txt_gserach_code->clear();
    picker->cmd_group_serach->click();
    EXPECT_EQ(entries(picker->Lstitem), QStringList({"Cadmium CD", "Lead PB"}));

    picker->Option7->setChecked(true);
    picker->txt_gserach_name->setText("Lead%");
    picker->cmd_group_move->click(); // nothing selected: the boxes are emptied and the search runs
    EXPECT_EQ(picker->txt_gserach_name->text(), "");
    // With Option7 on, Cadmium is no longer listed, although the name box has been emptied.
    EXPECT_EQ(entries(picker->Lstitem), QStringList{"Lead PB"});
    EXPECT_EQ(entries(picker->Lstitemgroup), QStringList{"Lead soluble PB2"});

    select(picker->Lstitemgroup, "Lead soluble PB2");
    picker->cmd_group_move->click();
    EXPECT_EQ(entries(picker->Lstitem), QStringList({"Lead PB", "Lead soluble PB2"}));
    EXPECT_TRUE(picker->chosenIds().isEmpty());
}

TEST_F(InternalReportTabTest, AnInvalidReceiveDateWarnsAndPrintsNothing)
{
    open();
    pelmora::test::ViewerWatch viewers(state);
    struct Case {
        int row;
        const char* from;
        const char* to;
        bool focusOnFrom;
    };
    // Row 0 has an impossible start date and no end, row 3 an unfinished end after an empty start,
    // and row 4 a bad start before a good end. An empty box is accepted, so focus goes to the one
    // that is wrong. The empty start of row 3 relies on the click having cleared the date typed
    // for row 0.
    for (const Case& c :
         std::vector<Case>{{0, "31022015", "", true}, {3, "", "12", false}, {4, "31022015", "01012015", true}}) {
        SCOPED_TRACE(c.row);
        clickRow(c.row);
        typeDate(tab->msk_inf_recf, c.from);
        typeDate(tab->msk_inf_rect, c.to);
        prompter.clear();
        tab->cmd_print_report2->click();
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.last().text, "Date is invalid format date ");
        EXPECT_EQ(prompter.last().title, "Warning ");
        EXPECT_EQ(QApplication::focusWidget(), c.focusOnFrom ? tab->msk_inf_recf : tab->msk_inf_rect);
    }
    // Gives a viewer opened from the event loop the chance to be recorded before the list is
    // checked for being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewers.shown.isEmpty());
}

TEST_F(InternalReportTabTest, TheEmptyCustomerAndCommodityEntriesAddNothing)
{
    const qint64 lead = item("PB", "Lead");
    const qint64 rice = commodity("RC", "Rice");
    // The northern job takes one day, from 1 to 2 May, and the southern one three, from 1 to 4
    // May. Their average is (1 + 3) / 2 = 2 days. Only the northern line has the commodity Rice.
    const qint64 north = job("L", "58/00001", at(2015, 5, 1), {}, customer("C1", "Northern Rice"));
    line(north, {.sampleNo = "58-00001", .itemId = lead, .result = at(2015, 5, 2), .commodityId = rice});
    const qint64 south = job("L", "58/00002", at(2015, 5, 1), {}, customer("C2", "Southern Grain"));
    line(south, {.sampleNo = "58-00002", .itemId = lead, .result = at(2015, 5, 4)});
    open();
    pelmora::test::ViewerWatch viewers(state);
    clickRow(0);
    EXPECT_EQ(tab->db_inf_com->itemText(1), "Rice /RC");
    // Entry 0 of both lists must act as no filter, so the first report counts both customers.
    // Choosing Rice for the second leaves one.
    tab->db_inf_cus->setCurrentIndex(0);
    tab->db_inf_com->setCurrentIndex(0);
    tab->cmd_print_report2->click();
    tab->db_inf_com->setCurrentIndex(1);
    tab->cmd_print_report2->click();
    QTRY_COMPARE(viewers.shown.size(), 2);
    EXPECT_TRUE(viewers.shown.at(0).text.contains("Number of customers | 2")) << viewers.shown.at(0).text.toStdString();
    EXPECT_TRUE(viewers.shown.at(0).text.contains("Average turnaround time | 2 Days"))
        << viewers.shown.at(0).text.toStdString();
    EXPECT_TRUE(viewers.shown.at(1).text.contains("Number of customers | 1")) << viewers.shown.at(1).text.toStdString();
    QTRY_VERIFY(!information::test::AnyViewerShown());
}

TEST_F(InternalReportTabTest, EachRowPrintsInANewViewerCaptionedWithItsName)
{
    open();
    pelmora::test::ViewerWatch viewers(state);
    for (int row = 0; row < InternalReportTab::kReports.size(); ++row) {
        clickRow(row);
        tab->cmd_print_report2->click();
        // The number of viewers grows by one for each row, so a report shown in an earlier viewer
        // would fail here. No jobs have been added, and still each report opens without a message.
        QTRY_COMPARE(viewers.shown.size(), row + 1);
        EXPECT_EQ(viewers.shown.last().caption, InternalReportTab::kReports.at(row));
        EXPECT_FALSE(viewers.shown.last().modal);
    }
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    QTRY_VERIFY(!information::test::AnyViewerShown());
}
