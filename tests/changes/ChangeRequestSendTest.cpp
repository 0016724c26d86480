/*
 * Tests how edited rows become change requests in two steps. ChangeRequestSend::plan checks the
 * rows without storing a request, and its SendPlan says whether there is anything to send, why it
 * is refused or that a method is unknown. ChangeRequestSend::send then writes the plan through
 * ChangeRequestStore and returns a SendReport of what was sent and what was not. The database can
 * change between the two steps, so the tests also cover a line taken by another user and an update
 * that fails in the middle of a run.
 */
#include "changes/ChangeRequestSend.h"
#include "ChangeRows.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::changes {
namespace {

// Provides one job and two known methods. Lines are made on demand: each call of row() or
// complete() adds a new line to that job.
class ChangeRequestSendTest : public test::DbTest {
protected:
    ChangeRequestSendTest() : rows(db()), store(db())
    {
        job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        // The keys are the full texts that a row carries in newMethod. 'M9 --> Nowhere' has no
        // entry here, which is what makes the plan report an unknown method.
        methods = {{QStringLiteral("M1 --> Method one"), rows.methodId()},
                   {QStringLiteral("M2 --> Method two"), rows.otherMethodId()}};
    }

    // A row of a new approved line, with nothing typed yet.
    EditedRow row(const QString& sampleNo)
    {
        EditedRow edited;
        edited.sampleNo = sampleNo;
        // 'A' is the status the row was read with. Sending holds it against the line's current
        // status, and so notices a change made in between.
        edited.line = {rows.itemLine(job, sampleNo), rows.itemId(), QStringLiteral("A"), {}};
        // These values stand in for whatever is not edited: a row with only a new unit still sends
        // result 0.5 and LOD 0.05.
        edited.old = {QStringLiteral("0.5"), QStringLiteral("mg/kg"), 0.05, 0.1, QDate(2026, 12, 1)};
        edited.oldMethodId = rows.methodId();
        return edited;
    }
    EditedRow complete(const QString& sampleNo)
    {
        // One changed value and a note are enough to pass the plan. Tests start from this row and
        // spoil or extend it.
        EditedRow edited = row(sampleNo);
        edited.newResult = QStringLiteral("0.7");
        edited.note = QStringLiteral("Recalculated");
        return edited;
    }

    test::ChangeRows rows;
    ChangeRequestStore store;
    qint64 job = 0;
    QHash<QString, qint64> methods;
};

TEST_F(ChangeRequestSendTest, ChecksBeforeAnythingIsWritten)
{
    // rows is a function, so a case adds its lines when its turn comes and not while the table is
    // built.
    struct Case {
        const char* name;
        std::function<QList<EditedRow>()> rows;
        bool nothingAsked;
        QString refusal;
        bool unknownMethod;
    };
    // The refusal is one text for the whole plan. A row without a note reports only that, even if
    // its LOD is malformed too, while a malformed LOQ in another row adds its message after a
    // comma. An unknown method leaves refusal() empty and sets unknownMethod, so a caller has to
    // look at both.
    const Case cases[] = {
        {"no edits",
         [&] {
             return QList<EditedRow>{row("26-00001"), row("26-00002")};
         },
         true,
         {},
         false},
        {"a note alone",
         [&] {
             // A note changes no value, so this counts as nothing asked and not as an error.
             EditedRow edited = row("26-00001");
             edited.note = QStringLiteral("only a note");
             return QList<EditedRow>{edited};
         },
         true,
         {},
         false},
        {"a unit without a note among complete rows",
         [&] {
             // The incomplete row stands between two complete ones: a single missing note refuses
             // the plan as a whole.
             EditedRow edited = row("26-00002");
             edited.newUnit = QStringLiteral("ug/kg");
             return QList<EditedRow>{complete("26-00001"), edited, complete("26-00003")};
         },
         false, QStringLiteral("Note require"), false},
        {"a bad LOD without a note",
         [&] {
             EditedRow edited = row("26-00001");
             edited.newLod = QStringLiteral("1.2.3");
             return QList<EditedRow>{edited};
         },
         false, QStringLiteral("Note require"), false},
        {"a missing note and a bad LOQ elsewhere",
         [&] {
             EditedRow noNote = row("26-00001");
             noNote.newResult = QStringLiteral("ND");
             EditedRow badLoq = complete("26-00002");
             badLoq.newLoq = QStringLiteral("0..1");
             return QList<EditedRow>{noNote, badLoq};
         },
         false, QStringLiteral("Note require, LOQ format is not correct"), false},
        {"an unknown method",
         [&] {
             EditedRow edited = complete("26-00001");
             edited.newMethod = QStringLiteral("M9 --> Nowhere");
             return QList<EditedRow>{edited};
         },
         false,
         {},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SendPlan plan = ChangeRequestSend::plan(c.rows(), methods);
        EXPECT_EQ(plan.nothingAsked(), c.nothingAsked);
        EXPECT_EQ(plan.refusal(), c.refusal);
        EXPECT_EQ(plan.unknownMethod, c.unknownMethod);
    }
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull"))
                  + count(QStringLiteral("SELECT count(*) FROM t_method")),
              0);
}

TEST_F(ChangeRequestSendTest, ThreeRowsOneWithResultAndMethodWriteFourRequests)
{
    // This row asks for two requests, the next two for one each: 2 + 1 + 1 = 4 requests sent,
    // while requestedRows counts the 3 rows.
    EditedRow both = complete("26-00001");
    both.newMethod = QStringLiteral("M2 --> Method two");
    EditedRow unitOnly = row("26-00002");
    unitOnly.newUnit = QStringLiteral("ug/kg");
    unitOnly.note = QStringLiteral("O'Brien's unit");
    EditedRow methodOnly = row("26-00003");
    methodOnly.newMethod = QStringLiteral("M2 --> Method two");
    methodOnly.note = QStringLiteral("Confirmatory method");
    const SendPlan plan = ChangeRequestSend::plan({both, unitOnly, methodOnly}, methods);
    ASSERT_TRUE(plan.refusal().isEmpty());
    EXPECT_EQ(plan.requestedRows, 3);

    const SendReport report = ChangeRequestSend::send(store, plan, 7);
    EXPECT_EQ(report.sent.size(), 4);
    EXPECT_TRUE(report.notSent.isEmpty());
    EXPECT_EQ(rows.status(both.line.line), QStringLiteral("CM"));
    EXPECT_EQ(rows.status(unitOnly.line.line), QStringLiteral("CR"));
    EXPECT_EQ(rows.status(methodOnly.line.line), QStringLiteral("CM"));
    // Both method requests record 'A', even for the row whose result request marks its line too.
    // The recorded status has to be the one before the requests, not an intermediate 'CR'.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_method WHERE old_status = 'A'")), 2)
        << "the line's earlier status";
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM t_rull WHERE new_unit = 'ug/kg' AND new_result = '0.5' AND new_lod = 0.05"
                  " AND remark_staff = 'O''Brien''s unit'")),
              1);
}

TEST_F(ChangeRequestSendTest, LineChangedMeanwhileIsListedAndTheOthersSent)
{
    const EditedRow first = complete("26-00001");
    const EditedRow taken = complete("26-00002");
    const EditedRow last = complete("26-00003");
    const SendPlan plan = ChangeRequestSend::plan({first, taken, last}, methods);
    // The plan was made while the line was in 'A'; now it is in 'CR', and only send can find that
    // out.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'CR' WHERE id = :id"),
                {{":id", taken.line.line.id}});

    const SendReport report = ChangeRequestSend::send(store, plan, 7);
    EXPECT_EQ(report.sent, (QStringList{QStringLiteral("26-00001"), QStringLiteral("26-00003")}));
    // A line changed by others is skipped, not treated as a failure, so 26-00003 behind it still
    // goes out.
    EXPECT_EQ(report.notSent,
              (QStringList{QStringLiteral("26-00002 already changed by another user, please search again")}));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 2);
}

// A database error, unlike a changed line, ends the run: rows one and two stay written, row three
// reports the error, and rows four and five are listed as not sent.
TEST_F(ChangeRequestSendTest, FailureStopsTheRunWithNothingHalfWritten)
{
    QList<EditedRow> edited;
    for (int i = 1; i <= 5; ++i)
        edited << complete(QStringLiteral("26-0000%1").arg(i));
    const qint64 third = edited[2].line.line.id;
    // Either trigger fails the update that marks the third line. PostgreSQL needs a function for
    // it, whose body is itself a quoted string, hence the doubled quotes.
    if (isPostgres()) {
        db::execute(db(), QStringLiteral(
                              "CREATE FUNCTION refuse_third() RETURNS trigger LANGUAGE plpgsql AS"
                              " 'BEGIN IF OLD.id = %1 THEN RAISE EXCEPTION ''line locked''; END IF; RETURN NEW; END'")
                              .arg(third));
        db::execute(
            db(),
            QStringLiteral(
                "CREATE TRIGGER refuse_third BEFORE UPDATE ON sample_regis_group FOR EACH ROW EXECUTE FUNCTION refuse_third()"));
    } else {
        // ABORT undoes the failing statement but leaves the transaction open, so earlier writes
        // for this row vanish only with a rollback.
        db::execute(db(),
                    QStringLiteral("CREATE TRIGGER refuse_third BEFORE UPDATE ON sample_regis_group WHEN OLD.id = %1"
                                   " BEGIN SELECT RAISE(ABORT, 'line locked'); END")
                        .arg(third));
    }
    const SendReport report = ChangeRequestSend::send(store, ChangeRequestSend::plan(edited, methods), 7);
    EXPECT_EQ(report.sent, (QStringList{QStringLiteral("26-00001"), QStringLiteral("26-00002")}));
    ASSERT_EQ(report.notSent.size(), 3);
    EXPECT_TRUE(report.notSent[0].startsWith(QStringLiteral("26-00003: ")));
    EXPECT_TRUE(report.notSent[2].startsWith(QStringLiteral("26-00005 not sent after the error")));
    // Two requests and two marked lines: the third row left neither a request without a mark nor a
    // mark without a request.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 2);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE status = 'CR'")), 2);
}

} // namespace
} // namespace pelmora::changes
