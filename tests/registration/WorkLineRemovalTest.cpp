/*
 * Checks the removal of lines and group members from a job held in a test database, looking at
 * both the list in memory and the tables. The fixture stores two samples through StoredJobs and
 * keeps the records with their ids; the database tests copy the lines of a sample, let
 * RemoveWorkLineRow() change the copy and use the kept records for keys and comparison. The guard
 * against emptying a sample is a question about a list alone and is tested without a database.
 */
#include "JobModelFixtures.h"
#include "StoredJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "registration/WorkLineRemoval.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// A stored job: sample 62-00001 holds one group line of three items (300 + 400 + 100, charged
// 900); sample 62-00002 holds Lead, approved, and a group line of Cadmium, approved, and Moisture.
class WorkLineRemovalTest : public pelmora::test::DbTest {
protected:
    WorkLineRemovalTest()
    {
        samples = {
            jobs.sample("62-00001", jobs.riceType, "Lot 1",
                        {jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 1, 300), jobs.groupItem(jobs.cadmium, 2, 400),
                                               jobs.groupItem(jobs.moisture, 3, 100)},
                                              900)}),
            jobs.sample("62-00002", jobs.riceType, "Lot 2",
                        {jobs.item(jobs.lead, 1, 300, "A"),
                         jobs.heavyMetalsLine(
                             {jobs.groupItem(jobs.cadmium, 2, 400, "A"), jobs.groupItem(jobs.moisture, 3, 100)}, 500)}),
        };
        // store() writes the new ids into samples, so the tests can take their keys from there.
        // The 7 is the staff id expected as approved_by when a removal leads to approval.
        JobHeader header = jobs.header("62/00001");
        jobId = jobs.store(header, samples);
        job = {jobId, 7};
    }

    qint64 rowsOf(const QString& table) { return count("SELECT count(*) FROM " + table); }

    StoredJobs jobs{db()};
    QList<SampleRecord> samples;
    qint64 jobId = 0;
    RemovalJob job;
};

TEST(WorkLineRemovalGuard, TheSampleKeepsAtLeastOneItem)
{
    const workflow::TestLineRecord single = itemLine(1, "Lead");
    const workflow::TestLineRecord groupOfThree = groupLine(9, "G", {member(1, "a"), member(2, "b"), member(3, "c")});
    const workflow::TestLineRecord groupOfOne = groupLine(9, "G", {member(1, "a")});
    struct Case {
        const char* name;
        QList<workflow::TestLineRecord> lines;
        WorkLineRow row;
        bool refused;
    };
    // Removing the only line is refused even for a group of three, as the whole group would go,
    // while removing one of its members leaves two. A group's only member is refused if that group
    // is the only line, but not if another line remains.
    const std::vector<Case> cases = {
        {"the only single line", {single}, {0, {}}, true},
        {"the row of the only group", {groupOfThree}, {0, {}}, true},
        {"a member of the only group of three", {groupOfThree}, {0, 2}, false},
        {"the only member of the only group", {groupOfOne}, {0, 0}, true},
        {"one of two lines", {single, groupOfOne}, {0, {}}, false},
        {"the only member of one of two lines", {single, groupOfOne}, {1, 0}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RemovalWouldEmptySample(c.lines, c.row), c.refused) << c.name;
}

TEST_F(WorkLineRemovalTest, AMemberGoesAtOnceAndItsGroupIsChargedNoMoreThanTheRest)
{
    QList<workflow::TestLineRecord> lines = samples[0].Lines;
    // The id is read first, since the member is gone from lines after the call.
    const qint64 moisture = *lines[0].Details[2].Id;

    RemoveWorkLineRow(db(), lines, WorkLineRow{0, 2}, job);

    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Details.size(), 2);
    // Lead and Cadmium remain with 300 + 400 = 700, below the 900 charged before, so the amount
    // drops to 700.
    EXPECT_EQ(lines[0].Amount, 700);
    EXPECT_EQ(lines[0].PirceGroupType, "N");
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_detail WHERE id = " + QString::number(moisture)), 0);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_detail WHERE sample_regis_group_id = "
                    + QString::number(*lines[0].Id)),
              2);
}

TEST_F(WorkLineRemovalTest, TheLastMemberTakesItsGroupLineSplitRowsAndIsoLinks)
{
    QList<workflow::TestLineRecord> lines = samples[1].Lines;
    const qint64 group = *lines[1].Id;
    const qint64 mark = count("SELECT min(id) FROM iso_master");
    db::execute(
        db(),
        "INSERT INTO splitsample (sample_no, report_no, sample_regis_group_id, table_flag) VALUES ('62-00002', 'S1', :line, 'G')",
        {{":line", group}});
    db::execute(db(), "INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:mark, :line)",
                {{":mark", mark}, {":line", group}});
    // Moisture is taken out of the list and the table by hand, which leaves Cadmium as the last
    // member, at place 0. The id to delete comes from samples, because lines has already lost it.
    lines[1].Details.removeAt(1);
    db::execute(db(), "DELETE FROM sample_regis_detail WHERE id = :id", {{":id", *samples[1].Lines[1].Details[1].Id}});

    RemoveWorkLineRow(db(), lines, WorkLineRow{1, 0}, job);

    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Name, samples[1].Lines[0].Name);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE id = " + QString::number(group)), 0);
    EXPECT_EQ(rowsOf("splitsample"), 0);
    EXPECT_EQ(rowsOf("iso_sample"), 0);
    // The job began with three lines, one in the first sample and two in the second.
    EXPECT_EQ(rowsOf("sample_regis_group"), 2);
}

TEST_F(WorkLineRemovalTest, AnUnsavedLineWritesNothing)
{
    QList<workflow::TestLineRecord> lines = samples[0].Lines;
    lines << itemLine(jobs.lead, "Lead");
    const qint64 details = rowsOf("sample_regis_detail");

    // The added line was not stored, so the call shortens the list while the three stored lines
    // and their items stay.
    RemoveWorkLineRow(db(), lines, WorkLineRow{1, {}}, job);

    EXPECT_EQ(lines.size(), 1);
    EXPECT_EQ(rowsOf("sample_regis_detail"), details);
    EXPECT_EQ(rowsOf("sample_regis_group"), 3);
}

TEST_F(WorkLineRemovalTest, AFailureLeavesTheListAndTheDatabaseAsTheyWere)
{
    QList<workflow::TestLineRecord> lines = samples[0].Lines;
    // Dropping the view makes the call throw DbError. The list must then still equal the kept one,
    // and the table must hold its five items, three of the first group and two of the second.
    db::execute(db(), "DROP VIEW view_final_approve_all_item");

    EXPECT_THROW(RemoveWorkLineRow(db(), lines, WorkLineRow{0, 2}, job), db::DbError);

    EXPECT_EQ(lines, samples[0].Lines);
    EXPECT_EQ(rowsOf("sample_regis_detail"), 5);
}

TEST_F(WorkLineRemovalTest, AJobWhoseLinesBecomeAllApprovedIsApprovedOnce)
{
    QList<workflow::TestLineRecord> first = samples[0].Lines;
    QList<workflow::TestLineRecord> second = samples[1].Lines;
    // Once Cadmium is gone, the two items left in this group are approved directly in the table.
    // Moisture in the second sample is then the one item of the job not yet approved.
    RemoveWorkLineRow(db(), first, WorkLineRow{0, 1}, job);
    db::execute(db(), "UPDATE sample_regis_detail SET status = 'A' WHERE sample_regis_group_id = :line",
                {{":line", *first[0].Id}});

    // Removing Moisture leaves Lead and Cadmium, both "A", so the group line turns from "SE" to
    // "A" in the list and in the table, and the job is approved in the name of staff 7.
    const WorkLineRemoval removal = RemoveWorkLineRow(db(), second, WorkLineRow{1, 1}, job);

    EXPECT_EQ(removal.jobStatusText, "Approved");
    EXPECT_EQ(second[1].Status, "A");
    EXPECT_EQ(
        count("SELECT count(*) FROM sample_regis_group WHERE status = 'A' AND id = " + QString::number(*second[1].Id)),
        1);
    EXPECT_EQ(
        count("SELECT count(*) FROM sample_regis WHERE status = 'A' AND approved_by = 7 AND approved_date IS NOT NULL"),
        1);

    // A second call, with no row to remove and staff 8, meets a job that is already approved: no
    // status text comes back and 7 stays as the approver.
    const WorkLineRemoval again = RemoveWorkLineRow(db(), second, std::nullopt, RemovalJob{jobId, 8});
    EXPECT_FALSE(again.jobStatusText);
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis WHERE approved_by = 7"), 1);
}

} // namespace
