/*
 * Marks are linked to group lines and detail lines, and the tests read the iso_sample rows and the
 * line's scope back with their own SQL. A relink replaces the whole set of marks together with the
 * scope, so each check looks at both or at what a failure left of them. The batch functions are
 * then asked for the scope and for the presence of marks across a job's lines. The last test has
 * two connections relink the same line in step, with the main thread checking the result between
 * rounds.
 */
#include "support/WorkflowJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "support/ConcurrentDatabase.h"
#include "support/TestDatabase.h"
#include "workflow/IsoLinks.h"

#include <barrier>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>

using namespace pelmora;
using namespace pelmora::workflow;

namespace {

class IsoLinksTest : public test::DbTest {
protected:
    // The marks linked to a line, by the iso_sample column that names its kind.
    QList<qint64> marksOf(const QString& linkColumn, qint64 lineId)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; only the
        // line's id is bound. The sorting lets the lists be compared directly, and a mark linked
        // twice would appear twice.
        db::Query q(db(), QStringLiteral("SELECT iso_master_id FROM iso_sample WHERE %1 = :line ORDER BY iso_master_id")
                              .arg(linkColumn));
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
        // A line without a scope reads as the text NULL, which keeps it apart from an empty scope.
        // The row must exist, as the result is dereferenced unchecked.
        db::Query q(db(), QStringLiteral("SELECT coalesce(scope, 'NULL') FROM %1 WHERE id = :id").arg(table));
        q.bind(":id", id);
        return q.scalar()->toString();
    }

    // Members are initialised in the order they are declared, so jobs must come first, then the
    // job before its group line and that before its detail line.
    test::WorkflowJobs jobs{db()};
    qint64 job = jobs.addJob("59/00001");
    qint64 markA = jobs.addIsoMark("ISOA");
    qint64 markB = jobs.addIsoMark("ISOB");
    qint64 groupLine = jobs.addGroupLine(job, "59-00001", "SE");
    qint64 detailLine = jobs.addDetailLine(groupLine, "SE");
};

// The race test builds its rows through the shared database, so it does without the rows that the
// other fixture adds.
class IsoRelinkRaceTest : public test::DbTest {};

} // namespace

TEST_F(IsoLinksTest, RelinkKeepsEachExistingMarkOnceAndSetsTheScope)
{
    // With marks 1 and 2 the list reads "1, 1,0,99999,2": a repeat, a space, a zero and an id that
    // no mark has. Only 1 and 2 may end up linked, once each.
    QString ids = QStringLiteral("%1, %1,0,99999,%2").arg(markA).arg(markB);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA, markB}));
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "In Scope");

    // The second call names only markB, so markA must go: the list replaces the earlier links and
    // does not add to them.
    ids = QString::number(markB);
    LinkIsoToGroup(db(), ids, groupLine, "Out Scope");
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markB}));
    EXPECT_EQ(scopeOf("sample_regis_group", groupLine), "Out Scope");
}

TEST_F(IsoLinksTest, EmptyListRemovesTheMarksAndBecomesZero)
{
    QString ids = QString::number(markA);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");
    // The list is passed by reference and written back: an empty one returns as "0", hence a named
    // variable and not a temporary.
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

    // Clearing the detail line must leave the marks of the group line it belongs to.
    QString none;
    LinkIsoToDetail(db(), none, detailLine, "In Scope");
    EXPECT_TRUE(detailMarks(detailLine).isEmpty());
    EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
}

TEST_F(IsoLinksTest, FailedRelinkLeavesTheOldLinks)
{
    QString ids = QString::number(markA);
    LinkIsoToGroup(db(), ids, groupLine, "In Scope");

    // A trailing comma, a wrong separator and a letter are each refused with a DbError, unlike the
    // unknown id above, which is passed over. The old mark is read again after each, as a relink
    // that deleted first and failed later would have lost it.
    for (const QString& malformed :
         {QStringLiteral("%1,").arg(markB), QStringLiteral("%1;2").arg(markB), QStringLiteral("x")}) {
        QString list = malformed;
        EXPECT_THROW(LinkIsoToGroup(db(), list, groupLine, "Out Scope"), db::DbError) << malformed.toStdString();
        EXPECT_EQ(groupMarks(groupLine), QList<qint64>({markA}));
    }

    // Here the list is valid and it is the update of the line's scope that fails. The marks must
    // come back too, so links and scope have to be written in one transaction.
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
    // The same batch number under another kind of job: a lookup by number alone could not tell the
    // two apart, so the kind, "L" or "I", goes with it.
    const qint64 otherJob = jobs.addJob("59/00007", "SE", "I");
    const qint64 first = jobs.addItemLine(labJob, "59-00010", "SE");
    const qint64 second = jobs.addItemLine(labJob, "59-00010", "SE", 2);
    db::execute(db(), "UPDATE sample_regis_group SET scope = 'In Scope' WHERE id = :id", {{":id", first}});
    // The second line gets a different scope, so that an answer taken from the wrong line shows as
    // "Other".
    db::execute(db(), "UPDATE sample_regis_group SET scope = 'Other' WHERE id = :id", {{":id", second}});
    // This line is left without a scope, which makes the other job fall back to the current one,
    // "Out Scope".
    jobs.addItemLine(otherJob, "59-00011", "SE");

    EXPECT_EQ(BatchScope(db(), labJob), "In Scope");
    EXPECT_EQ(BatchScope(db(), "L", "59/00007"), "In Scope");
    EXPECT_EQ(BatchScope(db(), otherJob), "Out Scope") << "a first line without scope gives the current scope";
    EXPECT_EQ(BatchScope(db(), "I", "59/00007"), "Out Scope");
    EXPECT_EQ(BatchScope(db(), jobs.addJob("59/00008")), "Out Scope") << "a job without lines";
    // An empty batch number matches no job here and gives the current scope as well.
    EXPECT_EQ(BatchScope(db(), "L", ""), "Out Scope");

    // With no current scope to fall back on the answer is an empty text, not an error.
    db::execute(db(), "DELETE FROM iso_spoce");
    EXPECT_EQ(BatchScope(db()), "");
}

TEST_F(IsoLinksTest, BatchHasIsoSeesLinksOfDetailLinesToo)
{
    EXPECT_FALSE(BatchHasIso(db(), job));
    QString ids = QString::number(markA);
    // Only the detail line is linked, so a search of group lines alone would still answer false.
    LinkIsoToDetail(db(), ids, detailLine, "In Scope");
    EXPECT_TRUE(BatchHasIso(db(), job));
    EXPECT_FALSE(BatchHasIso(db(), jobs.addJob("59/00002")));
}

// Two users re-link one line at the same moment, over and over: every round ends with the marks
// and the scope of one of them, whole, and neither call fails.
TEST_F(IsoRelinkRaceTest, TwoUsersRelinkingOneLineAtOnceLeaveTheSetOfOne)
{
    test::ConcurrentDatabase shared(database());
    test::WorkflowJobs sharedJobs(shared.db());
    const qint64 sharedJob = sharedJobs.addJob("59/00009");
    const qint64 marks[] = {sharedJobs.addIsoMark("M1"), sharedJobs.addIsoMark("M2"), sharedJobs.addIsoMark("M3")};
    const qint64 line = sharedJobs.addGroupLine(sharedJob, "59-00009", "SE");
    const qint64 detail = sharedJobs.addDetailLine(line, "SE");

    using Relink = void (*)(db::Database&, QString&, qint64, const QString&);
    // Both functions have the same signature, so one loop can race each of them; the column and
    // table tell the checker where to read the result.
    const struct {
        const char* kind;
        Relink relink;
        qint64 lineId;
        const char* linkColumn;
        const char* table;
    } kinds[] = {
        {"group line", &LinkIsoToGroup, line, "sample_regis_group_id", "sample_regis_group"},
        {"detail line", &LinkIsoToDetail, detail, "sample_regis_detail_id", "sample_regis_detail"},
    };
    const struct {
        QString ids;
        QString scope;
    } users[] = {{QStringLiteral("%1,%2").arg(marks[0]).arg(marks[1]), "In Scope"},
                 {QString::number(marks[2]), "Out Scope"}};
    // The ids stand in ascending order because the checker's query sorts them before they are
    // joined and compared as text.
    const QString sets[] = {QStringLiteral("%1,%2").arg(marks[0]).arg(marks[1]), QString::number(marks[2])};
    constexpr int kRounds = 50;

    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.kind);
        // Each round meets here twice: the first meeting starts both relinks together, the second
        // tells that both have ended. The checker reads before it arrives for the next round, so
        // the users are held back and the rows stand still meanwhile. All three must run the same
        // number of rounds, or one would wait for ever.
        std::barrier round(3); // both users and the checker
        QStringList failures;
        std::mutex failuresLock;
        auto user = [&](int index) {
            // Each user works on a connection of its own, as two clients would.
            const auto connection = shared.connect();
            for (int i = 0; i < kRounds; ++i) {
                round.arrive_and_wait();
                try {
                    // A fresh copy for each round, since the call may rewrite the list it is given
                    // and both rounds and users share the original.
                    QString ids = users[index].ids;
                    kind.relink(*connection, ids, kind.lineId, users[index].scope);
                } catch (const db::DbError& e) {
                    // Both user threads can add to the list at once. Catching the error here also
                    // lets the thread reach the second meeting, without which the others would
                    // hang.
                    const std::lock_guard guard(failuresLock);
                    failures << e.logText();
                }
                round.arrive_and_wait();
            }
        };
        std::thread first(user, 0);
        std::thread second(user, 1);
        int mixed = 0;
        for (int i = 0; i < kRounds; ++i) {
            round.arrive_and_wait();
            round.arrive_and_wait();
            db::Query q(shared.db(),
                        QStringLiteral("SELECT iso_master_id FROM iso_sample WHERE %1 = :line ORDER BY iso_master_id")
                            .arg(kind.linkColumn));
            q.bind(":line", kind.lineId).exec();
            QStringList linked;
            while (q.next())
                linked << q.text(0);
            db::Query scope(shared.db(), QStringLiteral("SELECT scope FROM %1 WHERE id = :line").arg(kind.table));
            scope.bind(":line", kind.lineId);
            const QString scopeText = scope.scalar()->toString();
            // With marks 1, 2 and 3, "1,2" with "In Scope" or "3" with "Out Scope" is one user's
            // whole result. "1,2,3", or "3" with "In Scope", is a mixture and is counted.
            const bool ofOne = (linked.join(',') == sets[0] && scopeText == users[0].scope)
                               || (linked.join(',') == sets[1] && scopeText == users[1].scope);
            mixed += ofOne ? 0 : 1;
        }
        // After the joins nobody else touches the failures, so they are read without the lock.
        first.join();
        second.join();
        EXPECT_EQ(mixed, 0);
        EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }
}
