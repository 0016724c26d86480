/*
 * Tests the search for stored jobs on two levels: the query behind searchJobs with a fixed time,
 * and the list window that shows its jobs. The window tests put the job kind into state.handOff,
 * open the window modally and run their checks in a callback while it is open. The picked batch
 * number comes back in state.PickedJobBatchNo, and the result of openModal tells a pick from a
 * cancel.
 */
#include "PickerFixture.h"

#include "db/Database.h"
#include "registration/JobPickList.h"
#include "registration/ui/frmSample_BatchNo.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace pelmora;
using namespace pelmora::registration;
using registration::ui::frmSample_BatchNo;

namespace {

class JobPickListTest : public registration::test::PickerTest {
protected:
    // Keeps the order in which the query returns its rows, so a comparison checks the sorting as
    // well as the filter.
    QStringList batchNumbers(const JobSearch& search, const QDateTime& now)
    {
        db::Query q = searchJobs(db(), search, now);
        QStringList found;
        while (q.next())
            found << q.text("batch_no");
        return found;
    }
};

TEST_F(JobPickListTest, TheWindowRunsTwoCalendarMonthsBackWithTheTimeOfDay)
{
    EXPECT_EQ(lastTwoMonths(QDateTime({2016, 3, 28}, {10, 0})).from, QDateTime({2016, 1, 28}, {10, 0}));
    // 2016 is a leap year: February has no day 30, so the date falls back to the 29th while 08:15
    // stays.
    EXPECT_EQ(lastTwoMonths(QDateTime({2016, 4, 30}, {8, 15})).from, QDateTime({2016, 2, 29}, {8, 15}))
        << "month end clamped";

    const qint64 siam = addCustomer({"C1", "Siam Rice"});
    const qint64 other = addCustomer({"C2", "Siam Rice Export"});
    // The window used below runs from 28-01 10:00 to 28-03 10:00. Job 00001 lies ten hours before
    // it, 00002 exactly on its lower edge, which counts as inside, and 00004 one minute after its
    // end.
    addJob("L", "62/00001", {{2016, 1, 28}, {0, 0}}, siam);
    addJob("L", "62/00002", {{2016, 1, 28}, {10, 0}}, siam);
    addJob("L", "62/00003", {{2016, 3, 28}, {0, 0}}, other);
    addJob("L", "62/00004", {{2016, 3, 28}, {10, 1}});
    addJob("L", "62/00005", {{2016, 3, 1}, {9, 0}}, siam, {});
    addJob("I", "62/00006", {{2016, 3, 1}, {9, 0}}, siam);
    // Received before the window opens, so only a search by sample ID can find it; the ID is given
    // twice to show that the job is still listed once.
    addJob("L", "62/00007", {{2016, 1, 2}, {9, 0}}, siam, {"62-00016", "62-00016"});

    const QDateTime now({2016, 3, 28}, {10, 0});
    // The name " siam rice " is trimmed before it is compared and then fits only the first
    // customer; "siam%" fits both, which brings in 62/00003.
    const struct {
        const char* name;
        JobSearch search;
        QStringList found;
    } cases[] = {
        {"received in the window, newest number first; no job without lines",
         {"L", {}, std::nullopt},
         {"62/00003", "62/00002"}},
        {"the other kind has its own jobs", {"I", {}, std::nullopt}, {"62/00006"}},
        {"a customer name matches whole, without regard to case", {"L", " siam rice ", std::nullopt}, {"62/00002"}},
        {"% for a part of the name", {"L", "siam%", std::nullopt}, {"62/00003", "62/00002"}},
        {"a sample ID lists its job once, whenever received", {"L", {}, QString("62-00016")}, {"62/00007"}},
        {"a half-typed sample ID finds nothing", {"L", {}, QString("62-001")}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(batchNumbers(c.search, now), c.found) << c.name;
}

TEST_F(JobPickListTest, TheListOpensOnTheLastTwoMonthsSortsByDateAndPicksAJobBySampleId)
{
    // The window is given no fixed time, so the receive dates are counted back from now: 1 and 40
    // days fall within two months, three months does not.
    const QDateTime now = db().serverNow();
    addJob("L", "62/00010", now.addDays(-1));
    addJob("L", "62/00012", now.addDays(-40));
    addJob("L", "62/00011", now.addMonths(-3), std::nullopt, {"62-00016"});
    state.handOff.CurrentRegisFlag = "L";
    state.PickedJobBatchNo = "62/00099";

    EXPECT_TRUE(openModal<frmSample_BatchNo>("frmSample_BatchNo", [&](frmSample_BatchNo& form) {
        EXPECT_EQ(form.windowTitle(), "JBL");
        EXPECT_FALSE(state.PickedJobBatchNo) << "emptied when the list opens";
        EXPECT_TRUE(form.findChild<QRadioButton*>("Option2")->isChecked());
        // The newer job has the lower number, so the order by number and the order by date are
        // opposite and each click on the header shows.
        EXPECT_EQ(shown(form.list(), 0), QStringList({"62/00012", "62/00010"}));
        EXPECT_EQ(shown(form.list(), 1).first(), now.addDays(-40).toString("dd-MM-yyyy"));
        clickHeader(form.list(), 1);
        EXPECT_EQ(shown(form.list(), 0), QStringList({"62/00010", "62/00012"})) << "newest receive date first";
        clickHeader(form.list(), 1);
        EXPECT_EQ(shown(form.list(), 0), QStringList({"62/00012", "62/00010"}));

        auto* sampleId = form.findChild<QLineEdit*>("msk_reg_batch_no");
        EXPECT_FALSE(sampleId->isEnabled());
        form.findChild<QRadioButton*>("Option1")->click();
        // The search is now by sample ID and the field is still empty, so a message appears and no
        // search replaces the rows.
        form.cmd_job_search_Click();
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.last().title, "warnning");
        EXPECT_EQ(prompter.last().text, "Please enter Batch No. ");
        EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Critical);
        EXPECT_EQ(form.list()->model()->rowCount(), 2) << "the list keeps what it showed";

        sampleId->setText("62-00016");
        // Return in the field starts the search. The job found is three months old, so the
        // two-month window does not apply to a sample ID.
        QTest::keyClick(sampleId, Qt::Key_Return);
        EXPECT_EQ(shown(form.list(), 0), QStringList({"62/00011"}));
        doubleClickRow(form.list(), 0);
    }));
    EXPECT_EQ(state.PickedJobBatchNo, "62/00011");
}

TEST_F(JobPickListTest, NothingFoundIsSaidAndCancelHandsBackNothing)
{
    state.handOff.CurrentRegisFlag = "I";
    state.PickedJobBatchNo = "62/00007";
    // No job is stored in this test, so the search made on opening has already shown its message
    // when the callback starts.
    EXPECT_FALSE(openModal<frmSample_BatchNo>("frmSample_BatchNo", [&](frmSample_BatchNo& form) {
        EXPECT_EQ(form.windowTitle(), "JBI");
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.last().title, "Result");
        EXPECT_EQ(prompter.last().text, " Search not found ");
        EXPECT_EQ(prompter.last().kind, widgets::MessageKind::Information);
        QTest::keyClick(form.list(), Qt::Key_Return);
        EXPECT_TRUE(form.isVisible()) << "Enter on an empty list does nothing";
        form.findChild<QPushButton*>("Command1")->click();
    }));
    // The number set before opening is not put back: a cancel leaves the pick empty.
    EXPECT_FALSE(state.PickedJobBatchNo);
}

} // namespace
