/*
 * Checks which samples searchMilestones lists for a filter, in what order, and what a listed row
 * says about its job, its document and its milestones. The constructor adds jobs that differ in
 * kind, status and receive time, and the tests compare the sample numbers found, or the fields of
 * one row, with them.
 */
#include "MilestoneFixture.h"

#include "db/Query.h"
#include "documents/MilestoneSearch.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::documents;

namespace {

class MilestoneSearchTest : public documents::test::MilestoneTest {
protected:
    MilestoneSearchTest()
    {
        // Two jobs share the batch number 58/00123 and differ in kind, and two receive times lie
        // half an hour apart on either side of the midnight after 28 February. The samples of
        // status C and CA and the empty sample number are in no expected list.
        addJob("L", "58/00123", QDateTime({2015, 2, 10}, {9, 0}), {"58-00001", "58-00002"});
        addJob("I", "58/00123", QDateTime({2015, 2, 28}, {23, 30}), {"58-00003"}, "A");
        addJob("L", "58/00124", QDateTime({2015, 3, 1}, {0, 0}), {"58-00004"});
        addJob("L", "58/00125", QDateTime({2015, 2, 15}, {9, 0}), {"58-00005"}, "C");
        addJob("L", "58/00126", QDateTime({2015, 2, 15}, {9, 0}), {"58-00006"}, "CA");
        addJob("L", "58/00127", QDateTime({2015, 2, 15}, {9, 0}), {""});
    }

    QStringList samples(const MilestoneFilter& filter)
    {
        QStringList found;
        for (const MilestoneRow& row : searchMilestones(db(), filter))
            found << row.sampleNo;
        return found;
    }
};

TEST_F(MilestoneSearchTest, TheFiltersNarrowTheSamplesOfJobsThatAreNotCancelled)
{
    // Within a job the higher sample comes first, and the receive date does not set the order:
    // 58-00003, received on 28 February, follows 58-00001 of 10 February. The range from 11
    // February to 1 March also covers the three jobs of 15 February, which stay out for their
    // status or empty sample number. As an SQL LIKE pattern "58-000__" would match all four
    // samples, but it must find none.
    const struct {
        const char* name;
        MilestoneFilter filter;
        QStringList found;
    } cases[] = {
        {"no filter", {}, {"58-00004", "58-00002", "58-00001", "58-00003"}},
        {"from a day", {.receivedFrom = QDate(2015, 2, 28)}, {"58-00004", "58-00003"}},
        {"up to a day, its late hours included",
         {.receivedTo = QDate(2015, 2, 28)},
         {"58-00002", "58-00001", "58-00003"}},
        {"a range", {.receivedFrom = QDate(2015, 2, 11), .receivedTo = QDate(2015, 3, 1)}, {"58-00004", "58-00003"}},
        {"a batch number of either kind", {.batchNo = "58/00123"}, {"58-00002", "58-00001", "58-00003"}},
        {"a sample ID", {.sampleNo = "58-00003"}, {"58-00003"}},
        {"a half-typed sample ID", {.sampleNo = "58-000__"}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(samples(c.filter), c.found) << c.name;
}

TEST_F(MilestoneSearchTest, ARowShowsItsJobItsMilestonesAndWhoSetThem)
{
    // Staff 999 does not exist, so the editor of the sending-mail date shows as "-", whereas a
    // milestone that nobody has set shows an empty name.
    addDateEntry("58-00003", QDate(2015, 3, 2), me, QDate(2015, 3, 9), 999, "Sent by courier");
    db::execute(db(), "UPDATE date_entry SET approve_date = '2015-03-01 10:00:00' WHERE sample_no = '58-00003'");
    db::execute(db(), "INSERT INTO sdms (file_name, status) VALUES ('x.pdf', 'Y')");
    // The document row and its link to the sample turn docYn to "Y"; 58-00001 has no link and
    // reads "N".
    db::execute(db(), "INSERT INTO sdms_sample (sdms_id, sample_no, status) SELECT id, '58-00003', 'A' FROM sdms");

    const QList<MilestoneRow> rows = searchMilestones(db(), {.sampleNo = "58-00003"});
    ASSERT_EQ(rows.size(), 1);
    const MilestoneRow& row = rows.first();
    // The kind is part of the reference, which tells this job from the L job with the same batch
    // number.
    EXPECT_EQ(row.jobReference, "JBI58/00123");
    EXPECT_EQ(row.jobStatus, "A");
    EXPECT_EQ(row.receiveDate, QDate(2015, 2, 28));
    EXPECT_EQ(row.approveDate, QDate(2015, 3, 1));
    EXPECT_EQ(row.docYn, "Y");
    EXPECT_EQ(row.loaded.date(Milestone::Raw), QDate(2015, 3, 2));
    EXPECT_FALSE(row.loaded.date(Milestone::SendCer));
    EXPECT_EQ(row.loaded.date(Milestone::SendMail), QDate(2015, 3, 9));
    EXPECT_EQ(row.loaded.remark, "Sent by courier");
    EXPECT_EQ(row.editedBy, (std::array<QString, 4>{"Cert Clerk", "", "", "-"}));
    // After a search the working values equal the loaded ones, so no milestone counts as changed.
    EXPECT_TRUE(row.changedMilestones().isEmpty());

    EXPECT_EQ(searchMilestones(db(), {.sampleNo = "58-00001"}).first().docYn, "N");
}

} // namespace
