#include "support/WorkflowJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "workflow/IsoLinks.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::workflow;

namespace {

class IsoLinksTest : public test::DbTest {
protected:
    // The marks linked to a line, by the iso_sample column that names its kind.
    QList<qint64> marksOf(const QString& linkColumn, qint64 lineId)
    {
        db::Query q(db(), QStringLiteral("SELECT iso_master_id FROM iso_sample WHERE %1 = :line ORDER BY iso_master_id").arg(linkColumn));
        q.bind(":line", lineId).exec();
        QList<qint64> marks;
        while (q.next())
            marks << q.int64(0);
        return marks;
    }
    QList<qint64> groupMarks(qint64 lineId) { return marksOf("sample_regis_group_id", lineId); }
    QList<qint64> detailMarks(qint64 detailId) { return marksOf("sample_regis_detail_id", detailId); }

    QString scopeOf(const QString& table, qint64 id)
    {
        db::Query q(db(), QStringLiteral("SELECT coalesce(scope, 'NULL') FROM %1 WHERE id = :id").arg(table));
        q.bind(":id", id);
        return q.scalar()->toString();
    }

    test::WorkflowJobs jobs{db()};
    qint64 job = jobs.addJob("59/00001");
    qint64 markA = jobs.addIsoMark("ISOA");
    qint64 markB = jobs.addIsoMark("ISOB");
    qint64 groupLine = jobs.addGroupLine(job, "59-00001", "SE");
    qint64 detailLine = jobs.addDetailLine(groupLine, "SE");
};

} // namespace

TEST_F(IsoLinksTest, RelinkKeepsEachExistingMarkOnceAndSetsTheScope)
{
    QString ids = QStringLiteral("%1, %1,0,99999,%2").arg(markA).arg(markB);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA, markB}));
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "In Scope");

    ids = QString::number(markB);
    LinkIsoToGroup(db(), ids, groupLine, "Out Scope");
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markB}));
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "Out Scope");
}

TEST_F(IsoLinksTest, EmptyListRemovesTheMarksAndBecomesZero)
{
    QString ids = QString::number(markA);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    QString empty;
    LinkIsoToGroup(db(), empty, groupLine, "Out Scope");
    EXPECT_EQ(empty, "0");
    EXPECT_TRUE(groupMarks(groupLine).isEmpty());
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "Out Scope");
}

TEST_F(IsoLinksTest, DetailAndGroupLinksAreKeptApart)
{
    QString ids = QString::number(markA);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    ids = QString::number(markB);
    LinkIsoToDetail(db(), ids, detailLine, "Out Scope");
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
    EXPECT_EQ(detailMarks(detailLine), QList<qint64>({markB}));
    EXPECT_EQ(scopeOf("sample_regis_detail", detailLine), "Out Scope");

    QString none;
    LinkIsoToDetail(db(), none, detailLine, "In Scope");
    EXPECT_TRUE(detailMarks(detailLine).isEmpty());
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
}

TEST_F(IsoLinksTest, FailedRelinkLeavesTheOldLinks)
{
    QString ids = QString::number(markA);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");

    for (const QString& malformed : {QStringLiteral("%1,").arg(markB), QStringLiteral("%1;2").arg(markB), QStringLiteral("x")}) {
        QString list = malformed;
        EXPECT_THROW(LinkIsoToGroup(db(), list, groupLine, "Out Scope"), db::DbError) << malformed.toStdString();
        EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
    }

    jobs.refuseUpdatesOf("sample_regis_group");
    ids = QString::number(markB);
    EXPECT_THROW(LinkIsoToGroup(db(), ids, groupLine, "Out Scope"), db::DbError);
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "In Scope");
}

TEST_F(IsoLinksTest, BatchScopeComesFromTheJobsFirstLineOrTheCurrentScope)
{
    db::execute(db(), "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('Out Scope', '2026-01-01', 1)");
    EXPECT_EQ(BatchScope(db()), "Out Scope");

    // Jobs of both kinds share batch number 59/00007.
    const qint64 labJob = jobs.addJob("59/00007", "SE", "L");
    const qint64 otherJob = jobs.addJob("59/00007", "SE", "I");
    const qint64 first = jobs.addItemLine(labJob, "59-00010", "SE");
    const qint64 second = jobs.addItemLine(labJob, "59-00010", "SE", 2);
    db::execute(db(), "UPDATE sample_regis_group SET scope = 'In Scope' WHERE id = :id", {{":id", first}});
    db::execute(db(), "UPDATE sample_regis_group SET scope = 'Other' WHERE id = :id", {{":id", second}});
    jobs.addItemLine(otherJob, "59-00011", "SE");

    EXPECT_EQ(BatchScope(db(), labJob), "In Scope");
    EXPECT_EQ(BatchScope(db(), "L", "59/00007"), "In Scope");
    EXPECT_EQ(BatchScope(db(), otherJob), "Out Scope") << "a first line without scope gives the current scope";
    EXPECT_EQ(BatchScope(db(), "I", "59/00007"), "Out Scope");
    EXPECT_EQ(BatchScope(db(), jobs.addJob("59/00008")), "Out Scope") << "a job without lines";
    EXPECT_EQ(BatchScope(db(), "L", ""), "Out Scope");

    db::execute(db(), "DELETE FROM iso_spoce");
    EXPECT_EQ(BatchScope(db()), "");
}

TEST_F(IsoLinksTest, BatchHasIsoSeesLinksOfDetailLinesToo)
{
    EXPECT_FALSE(BatchHasIso(db(), job));
    QString ids = QString::number(markA);
    LinkIsoToDetail(db(), ids, detailLine, "In Scope");
    EXPECT_TRUE(BatchHasIso(db(), job));
    EXPECT_FALSE(BatchHasIso(db(), jobs.addJob("59/00002")));
}
