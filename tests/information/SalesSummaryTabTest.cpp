/*
 * Drives the sales summary tab inside the information window and checks what it lists, which
 * criteria each report row enables, when printing is refused and what a print opens. A test
 * inserts the section it needs, if any, and then calls open(), which builds the window over that
 * database; rows are then chosen with mouse clicks through clickRow. Messages are read from the
 * fixture's recording prompter, and printed reports from a ViewerWatch that is created before the
 * first print.
 */
#include "InformationFixture.h"
#include "SummaryTabTest.h"

#include "common/ServerDates.h"
#include "information/ui/SalesSummaryTab.h"
#include "support/RecordingPrompter.h"
#include "support/ViewerWatch.h"
#include "widgets/Prompter.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace pelmora;
using information::ui::SalesSummaryTab;

namespace {

constexpr int kSalesTab = 2;

class SalesSummaryTabTest : public information::test::SummaryTabTest<SalesSummaryTab> {
protected:
    SalesSummaryTabTest() : SummaryTabTest(kSalesTab) {}

    // Clicks on the viewport because that is where a list view receives its mouse events. The
    // point is the centre of the row's rectangle, so the row must exist and be scrolled into view.
    void clickRow(int row)
    {
        QListWidget* list = tab->lst_showreport;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }
    static QStringList items(const QComboBox* box)
    {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts << box->itemText(i);
        return texts;
    }
};

} // namespace

TEST_F(SalesSummaryTabTest, OpensWithItsReportsListsAndNote)
{
    // Inserted before open(), so that Food is already in the table when the section list is
    // filled.
    section("FD", "Food");
    open();
    QStringList rows;
    for (int row = 0; row < tab->lst_showreport->count(); ++row)
        rows << tab->lst_showreport->item(row)->text();
    EXPECT_EQ(rows, SalesSummaryTab::kReports);
    EXPECT_EQ(tab->frameSumRep->title(), "Report ");
    EXPECT_EQ(items(tab->cbo_list_sec), QStringList({"", "N/A", "Food"}));
    EXPECT_EQ(items(tab->cbo_inf_jobtype), QStringList({" All", " JBI", " JBL"}));
    // The last entries are compared with the server's year and fiscal year, so the test holds in
    // any year. The entries carry a leading blank.
    EXPECT_EQ(items(tab->cbo_inf_year).last(), QLatin1Char(' ') + common::ServerYear(db()));
    EXPECT_EQ(items(tab->cbo_fyear).last(), QLatin1Char(' ') + common::FiscalYearCode(db()));
    EXPECT_EQ(tab->cbo_fyear->currentIndex(), 0);
    EXPECT_EQ(tab->Label23->text(), "* To print yearly sales summary : should export  & print in PDF file fomat");
    for (QComboBox* box :
         {tab->cbo_inf_jobtype, tab->cbo_inf_month, tab->cbo_inf_year, tab->cbo_list_sec, tab->cbo_fyear}) {
        EXPECT_TRUE(box->isEnabled());
        EXPECT_EQ(box->currentIndex(), 0);
    }
}

TEST_F(SalesSummaryTabTest, EachRowSetsItsCriteria)
{
    section("FD", "Food");
    open();
    struct Case {
        int row;
        bool section, monthAndYear, fiscalYear;
    };
    // Set once, and row 4 runs first: the other rows move the fiscal year to its last entry, so
    // after them index 2 could no longer be seen to survive the click.
    tab->cbo_fyear->setCurrentIndex(2);
    for (const Case& c : std::vector<Case>{{4, false, false, true},
                                           {0, false, true, false},
                                           {1, false, true, false},
                                           {2, false, true, false},
                                           {3, true, true, false}}) {
        SCOPED_TRACE(c.row);
        // The boxes are moved away first, so that a click that reset nothing would leave 1, 3 and
        // 2 where 0 is expected.
        tab->cbo_list_sec->setCurrentIndex(1);
        tab->cbo_inf_month->setCurrentIndex(3);
        tab->cbo_inf_jobtype->setCurrentIndex(2);
        tab->cbo_inf_year->setCurrentIndex(1);
        clickRow(c.row);
        EXPECT_EQ(tab->frameSumRep->title(), SalesSummaryTab::kReports.at(c.row));
        EXPECT_EQ(tab->cbo_list_sec->currentIndex(), 0);
        EXPECT_EQ(tab->cbo_inf_month->currentIndex(), 0);
        EXPECT_EQ(tab->cbo_inf_jobtype->currentIndex(), 0);
        // The year goes to the last entry, the server's year, on the yearly row too, although that
        // row disables the year label.
        EXPECT_EQ(tab->cbo_inf_year->currentIndex(), tab->cbo_inf_year->count() - 1);
        EXPECT_EQ(tab->cbo_list_sec->isEnabled(), c.section);
        EXPECT_EQ(tab->lbl_list_sec->isEnabled(), c.section);
        EXPECT_EQ(tab->cbo_inf_month->isEnabled(), c.monthAndYear);
        EXPECT_EQ(tab->lbl_inf_year->isEnabled(), c.monthAndYear);
        EXPECT_EQ(tab->cbo_fyear->isEnabled(), c.fiscalYear);
        EXPECT_EQ(tab->lbl_fyear->isEnabled(), c.fiscalYear);
        EXPECT_TRUE(tab->cbo_inf_jobtype->isEnabled());
        EXPECT_TRUE(tab->cmd_print_report->isEnabled());
        // The yearly row keeps the fiscal year chosen; the others choose the latest.
        EXPECT_EQ(tab->cbo_fyear->currentIndex(), c.row == 4 ? 2 : tab->cbo_fyear->count() - 1);
    }
}

TEST_F(SalesSummaryTabTest, EachSectionAndYearlyRefuseWithoutTheirChoice)
{
    open();
    // In place before the first print, so that a viewer opened in spite of a refusal would be
    // recorded.
    pelmora::test::ViewerWatch viewers(state);
    clickRow(3);
    tab->cmd_print_report->click();
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.last().text, "Please select section ");
    EXPECT_EQ(prompter.last().title, "Pelmora");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Plain);
    EXPECT_EQ(QApplication::focusWidget(), tab->cbo_list_sec);

    clickRow(4);
    // Row 3 has just put the fiscal year on its last entry and row 4 keeps it, so the missing
    // choice has to be made by hand.
    tab->cbo_fyear->setCurrentIndex(0);
    tab->cmd_print_report->click();
    ASSERT_EQ(prompter.boxes().size(), 2);
    EXPECT_EQ(prompter.last().text, "Please select Fiscal Year ");
    EXPECT_EQ(prompter.last().title, "Warnning");
    EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
    EXPECT_EQ(QApplication::focusWidget(), tab->cbo_fyear);
    // Gives a viewer whose opening was only queued the chance to appear before the list is checked
    // to be empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(viewers.shown.isEmpty());
}

TEST_F(SalesSummaryTabTest, EachRowPrintsInANewViewerCaptionedWithItsName)
{
    section("FD", "Food");
    open();
    pelmora::test::ViewerWatch viewers(state);
    for (int row = 0; row < SalesSummaryTab::kReports.size(); ++row) {
        clickRow(row);
        // The click on the row has just emptied the section, so it is chosen between the click and
        // the print. Index 2 is Food, after the empty entry and N/A. Row 4 needs no such step,
        // since row 3 leaves the fiscal year on its last entry.
        if (row == 3)
            tab->cbo_list_sec->setCurrentIndex(2);
        tab->cmd_print_report->click();
        // Polled, because the viewer may be shown after the click has returned. The count grows by
        // one for each row, so no earlier viewer is reused.
        QTRY_COMPARE(viewers.shown.size(), row + 1);
        EXPECT_EQ(viewers.shown.last().caption, SalesSummaryTab::kReports.at(row));
        EXPECT_FALSE(viewers.shown.last().modal);
    }
    EXPECT_TRUE(viewers.shown.last().text.contains("YEARLY SALES SUMMARY"));
    EXPECT_TRUE(prompter.empty()) << prompter.lastText().toStdString();
    // Waits until no viewer is left on screen, so that none reaches into the next test.
    QTRY_VERIFY(!information::test::AnyViewerShown());
}
