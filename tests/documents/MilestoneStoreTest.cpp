/*
 * Checks how edited milestone rows are saved: only changes are written, with the user and the
 * time, a failure undoes the whole call, and what another user saved since the search is not
 * overwritten. The usual path is that searchMilestones loads the rows, the test alters their
 * working values, saveMilestones writes the differences, and dateEntries shows the table
 * afterwards. The loaded values must stay as the search left them, since they are what a change is
 * measured against.
 */
#include "MilestoneFixture.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "documents/MilestoneSearch.h"
#include "documents/MilestoneStore.h"
#include "workflow/MilestoneStamps.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::documents;

namespace {

// Starts from one job of three samples, of which only 58-00002 has a date_entry row, set by the
// colleague. A save thus meets samples with and without a row.
class MilestoneStoreTest : public documents::test::MilestoneTest {
protected:
    MilestoneStoreTest()
    {
        addJob("L", "58/00123", QDateTime({2015, 2, 10}, {9, 0}), {"58-00001", "58-00002", "58-00003"});
        addDateEntry("58-00002", QDate(2015, 3, 2), colleague, QDate(2015, 3, 9), colleague);
    }

    // The listed samples after edit changed the one of the sample ID.
    QList<MilestoneRow> edited(const QString& sampleNo, const std::function<void(MilestoneValues&)>& edit)
    {
        // The whole list is returned, untouched rows included. Only working is handed to edit, so
        // loaded still holds what the search found.
        QList<MilestoneRow> rows = searchMilestones(db(), {});
        for (MilestoneRow& row : rows) {
            if (row.sampleNo == sampleNo)
                edit(row.working);
        }
        return rows;
    }
};

TEST_F(MilestoneStoreTest, OnlyTheChangedMilestonesAreWrittenWithTheUserAndTheClock)
{
    EXPECT_TRUE(saveMilestones(db(), searchMilestones(db(), {}), me).nothingToSave);

    // A sample without a row gets one with only its changed milestones.
    MilestoneSaveResult result = saveMilestones(db(),
                                                edited("58-00001",
                                                       [](MilestoneValues& v) {
                                                           v.date(Milestone::Raw) = QDate(2015, 3, 3);
                                                           v.remark = "Client's copy";
                                                       }),
                                                me);
    EXPECT_EQ(result.saved, QStringList({"58-00001"}));
    EXPECT_TRUE(result.changedByOthers.isEmpty());
    // Raw and remark carry the user and a stamp. The groups not edited stay NULL in all three
    // columns, and the colleague's row keeps its own values.
    EXPECT_EQ(dateEntries(), QStringList({
                                 "58-00001 03-03-2015|me|* -|-|- -|-|- -|-|- Client's copy|me|*",
                                 "58-00002 02-03-2015|other|* -|-|- -|-|- 09-03-2015|other|* -|-|-",
                             }));

    // An emptied date is NULL with its stamps; nothing else of the row moves.
    result =
        saveMilestones(db(), edited("58-00002", [](MilestoneValues& v) { v.date(Milestone::SendMail).reset(); }), me);
    EXPECT_EQ(result.saved, QStringList({"58-00002"}));
    // The sending-mail group read "09-03-2015|other|*" before. Emptying it removes the date but
    // records who did so and when, hence "-|me|*".
    EXPECT_EQ(dateEntries().last(), "58-00002 02-03-2015|other|* -|-|- -|-|- -|me|* -|-|-");
}

TEST_F(MilestoneStoreTest, ARowStampedByTheWorkflowStaysOneRow)
{
    // The stamp gives the sample its row before the search runs, so the save has to update that
    // row and not insert a second one.
    workflow::StampDateEntry(db(), "58-00003", workflow::Milestone::Print);
    saveMilestones(db(), edited("58-00003", [](MilestoneValues& v) { v.date(Milestone::SendCer) = QDate(2015, 3, 4); }),
                   me);
    EXPECT_EQ(count("SELECT count(*) FROM date_entry WHERE sample_no = '58-00003'"), 1);
    // dateEntries does not read print_date, so a query of its own shows that the save left it in
    // place.
    EXPECT_EQ(count("SELECT count(*) FROM date_entry WHERE sample_no = '58-00003' AND print_date IS NOT NULL"), 1);
    EXPECT_EQ(dateEntries().last(), "58-00003 -|-|- 04-03-2015|me|* -|-|- -|-|- -|-|-");
}

TEST_F(MilestoneStoreTest, AFailingSaveWritesNothing)
{
    const QStringList before = dateEntries();
    QList<MilestoneRow> rows = edited("58-00001", [](MilestoneValues& v) { v.remark = "first"; });
    rows[0].working.remark = "second"; // 58-00003, without a row: inserted, then its update fails
    // The search lists the highest sample first, and the edit above relies on index 0 being the
    // sample without a row.
    ASSERT_EQ(rows[0].sampleNo, "58-00003");
    jobs.refuseUpdatesOf("date_entry");
    EXPECT_THROW(saveMilestones(db(), rows, me), db::DbError);
    // Equal lines mean that the row inserted for 58-00003 is rolled back too; a depth of 0 means
    // that no transaction is left open.
    EXPECT_EQ(dateEntries(), before);
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(MilestoneStoreTest, ASampleChangedByAnotherUserSinceTheSearchIsLeftOut)
{
    QList<MilestoneRow> rows = searchMilestones(db(), {});
    for (MilestoneRow& row : rows)
        row.working.date(Milestone::ReceiveOri) = QDate(2015, 3, 5);
    rows[1].working.date(Milestone::Raw) = QDate(2015, 3, 6); // 58-00002
    // Another user saves the raw date of 58-00002 and the remark of 58-00001 meanwhile.
    db::execute(db(), "UPDATE date_entry SET raw_date = '2015-03-07' WHERE sample_no = '58-00002'");
    db::execute(db(), "INSERT INTO date_entry (sample_no, remark) VALUES ('58-00001', 'theirs')");

    const MilestoneSaveResult result = saveMilestones(db(), rows, me);
    // A clash needs the same milestone changed on both sides. Both users changed the raw date of
    // 58-00002, so the whole sample is left out, its ReceiveOri date included. On 58-00001 the
    // other user set only the remark, which this user did not edit, so ReceiveOri is saved and
    // "theirs" stays. The saved samples come in the order of the list.
    EXPECT_EQ(result.saved, QStringList({"58-00003", "58-00001"}));
    EXPECT_EQ(result.changedByOthers, QStringList({"58-00002"}));
    EXPECT_EQ(dateEntries(), QStringList({
                                 "58-00001 -|-|- -|-|- 05-03-2015|me|* -|-|- theirs|-|-",
                                 "58-00002 07-03-2015|other|* -|-|- -|-|- 09-03-2015|other|* -|-|-",
                                 "58-00003 -|-|- -|-|- 05-03-2015|me|* -|-|- -|-|-",
                             }));
}

} // namespace
