/*
 * Creates jobs in a test database, runs JobListQuery for a tab and a search, and compares the job
 * ids returned with the expected ones, order included. The tests set up jobs through jobIn, give
 * them item lines through the shared ApprovalData, and read the result back through listed(). The
 * job created last is expected first, so the order of the jobIn calls decides the order of the
 * expected lists.
 */
#include "ApprovalData.h"
#include "approval/ApprovalJobList.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class JobListTest : public pelmora::test::DbTest {
protected:
    // The job is inserted first and its status is then overwritten by a direct UPDATE, so a test
    // can start from a given status without running the approval steps that lead to it. The job
    // has no item line yet; a test that expects it in the list must add one.
    qint64 jobIn(const char* batch, const char* status, const char* maSbs = "N/A", const QDateTime& received = {})
    {
        const qint64 job =
            data.job(QString::fromLatin1(batch), QStringLiteral("L"), received, QString::fromLatin1(maSbs));
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = :status WHERE id = :id"),
                    {{":status", status}, {":id", job}});
        return job;
    }
    // The ids of the jobs listed, in the list's order.
    QList<qint64> listed(ApprovalTab tab, const JobSearch& search)
    {
        db::Query q = JobListQuery(db(), tab, search);
        q.exec();
        QList<qint64> ids;
        while (q.next())
            ids << q.int64(QStringLiteral("id"));
        return ids;
    }
    JobSearch status(const char* code)
    {
        JobSearch search;
        search.statusCode = QString::fromLatin1(code);
        return search;
    }

    test::ApprovalData data{db()};
};

TEST_F(JobListTest, ListsEachJobOnceNewestFirstWithItsFields)
{
    const qint64 older = jobIn("73/00300", "P");
    data.itemLine(older, QStringLiteral("73-00300"));
    const qint64 newer = jobIn("73/00301", "P");
    // Three lines carry two different sample ids, so a query that returned one row per line or per
    // sample would list this job more than once.
    for (const char* sample : {"73-00301", "73-00302", "73-00302"})
        data.itemLine(newer, QString::fromLatin1(sample));
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET flag_urgent = :flag WHERE id = :id"),
                {{":flag", "U"}, {":id", newer}});
    jobIn("73/00302", "P"); // no line at all

    EXPECT_EQ(listed(ApprovalTab::Lab, status("P")), (QList<qint64>{newer, older}));
    db::Query q = JobListQuery(db(), ApprovalTab::Lab, status("P"));
    q.exec();
    ASSERT_TRUE(q.next());
    // The job was created with batch 73/00301; the list puts JBL in front of it.
    EXPECT_EQ(q.text(QStringLiteral("batch_no")), QStringLiteral("JBL73/00301"));
    EXPECT_EQ(q.text(QStringLiteral("flag_urgent")), QStringLiteral("Urgent"));
    EXPECT_EQ(q.text(QStringLiteral("physical_check_by")), QString());
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(QStringLiteral("flag_urgent")), QStringLiteral("Regular"));
}

TEST_F(JobListTest, SampleEnteredJobsNeedALineWithASampleId)
{
    const qint64 numbered = jobIn("73/00310", "SE");
    data.itemLine(numbered, QStringLiteral("73-00310"));
    const qint64 unnumbered = jobIn("73/00311", "SE");
    data.itemLine(unnumbered, QStringLiteral(""));
    EXPECT_EQ(listed(ApprovalTab::Lab, status("SE")), QList<qint64>{numbered});

    // Without a WHERE clause both jobs move to P. The job whose sample id is empty now appears,
    // which shows that the sample id is demanded for SE but not for P.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = 'P'"));
    EXPECT_EQ(listed(ApprovalTab::Lab, status("P")), (QList<qint64>{unnumbered, numbered}));
}

TEST_F(JobListTest, TheFinalListShowsShipmentJobsOnly)
{
    const qint64 shipment = jobIn("73/00320", "A", "MA RICE SHIPMENT");
    const qint64 local = jobIn("73/00321", "A", "N/A");
    for (qint64 job : {shipment, local})
        data.itemLine(job, QStringLiteral("73-00320"));
    EXPECT_EQ(listed(ApprovalTab::Japan, status("A")), QList<qint64>{shipment});
    EXPECT_EQ(listed(ApprovalTab::Lab, status("A")), (QList<qint64>{local, shipment}));
}

TEST_F(JobListTest, ThePeriodAndTheSamplePrefixNarrowTheList)
{
    const QDate day(2026, 12, 1);
    // The first job arrives at 23:00 on 1 December and the second exactly at midnight, when 2
    // December starts. An end date of 1 December must therefore cover that whole day and still
    // leave out the following midnight.
    const qint64 first = jobIn("73/00330", "P", "N/A", day.startOfDay().addSecs(23 * 3600));
    const qint64 second = jobIn("73/00331", "P", "N/A", day.addDays(1).startOfDay());
    data.itemLine(first, QStringLiteral("59-12345"));
    data.itemLine(second, QStringLiteral("59-12"));

    struct Case {
        std::optional<QDate> from, to;
        const char* sample;
        QList<qint64> expected;
    };
    // An absent date leaves that side of the period open, and an empty sample text does not narrow
    // the list. In "59-12___" each underscore stands for one character that must be present:
    // "59-12345" matches, while "59-12" is too short. The plain prefix "59-1" fits both samples.
    const Case cases[] = {
        {day, day, "", {first}},
        {day, std::nullopt, "", {second, first}},
        {std::nullopt, day, "", {first}},
        {day.addDays(1), std::nullopt, "", {second}},
        {std::nullopt, std::nullopt, "59-12___", {first}},
        {std::nullopt, std::nullopt, "59-1", {second, first}},
    };
    for (const Case& c : cases) {
        JobSearch search = status("P");
        search.receivedFrom = c.from;
        search.receivedTo = c.to;
        search.samplePrefix = QString::fromLatin1(c.sample);
        EXPECT_EQ(listed(ApprovalTab::Lab, search), c.expected) << c.sample;
    }
}

} // namespace
} // namespace pelmora::approval
