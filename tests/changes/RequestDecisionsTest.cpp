/*
 * Runs the approve and deny decisions for result and method change requests against a test
 * database and reads back both the request row and the sample line it belongs to. A test lays a
 * line and a request, then calls a decision with the state the user had listed, the deciding role
 * and a staff id. That listed state is compared with the stored one, so a request that moved on in
 * the meantime is refused. Result requests take one decision; method requests pass the lab manager
 * first and the final decider second, and waiting requests of one kind influence the line status
 * left by the other.
 */
#include "changes/RequestDecisions.h"
#include "ChangeRows.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::changes {
namespace {

// The two request tables, passed to the row helpers to choose which kind of request is read or
// altered.
const QString kResults = QStringLiteral("t_rull");
const QString kMethods = QStringLiteral("t_method");

// An approved job with an item line and, under another group line, a detail line with the same id
// when the tables number alike; decisions by the assistant general manager (staff member 1).
class RequestDecisionsTest : public test::DbTest {
protected:
    // The row helper and both deciders work on the same connection, so each sees what the others
    // wrote without a second session being involved.
    RequestDecisionsTest() : rows(db()), results(db()), methods(db())
    {
        job = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        line = rows.itemLine(job, QStringLiteral("26-00001"));
    }

    // Trims the stored text and turns NULL into an empty string; use value() where NULL must be
    // told apart from blank.
    QString text(const ChangeLineRef& of, const char* column)
    {
        return rows.lineValue(of, QString::fromLatin1(column)).toString().trimmed();
    }
    // Hands back the raw variant, which keeps NULL visible and lets numbers and dates be compared
    // as such.
    QVariant value(const ChangeLineRef& of, const char* column)
    {
        return rows.lineValue(of, QString::fromLatin1(column));
    }
    // Trims like text(), so an expected "" matches both NULL and blank, and blanks around a stored
    // remark do not show here.
    QString request(const QString& table, qint64 id, const char* column)
    {
        return rows.requestValue(table, id, QString::fromLatin1(column)).toString().trimmed();
    }

    test::ChangeRows rows;
    ResultRequestDecisions results;
    MethodRequestDecisions methods;
    qint64 job = 0;
    ChangeLineRef line;
    // The final decider: the role that decides result requests and the second stage of method
    // requests.
    const pelmora::common::Role gm = pelmora::common::Role::AssistantGeneralManager;
};

TEST_F(RequestDecisionsTest, ApprovingWritesTheRequestedValuesAndDenyingPutsTheFormerOnesBack)
{
    // The default request asks for 0.7 with limits 0.06 and 0.2 and commencement on 5 December,
    // against former values 0.5, 0.05 and 1 December.
    const qint64 approved = rows.resultRequest(line);
    ASSERT_EQ(results.approve(approved, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
    EXPECT_EQ(text(line, "result"), "0.7");
    EXPECT_DOUBLE_EQ(value(line, "mdl").toDouble(), 0.06);
    EXPECT_DOUBLE_EQ(value(line, "loq").toDouble(), 0.2);
    EXPECT_EQ(db::Query::toDate(value(line, "commence_date")), QDate(2026, 12, 5));
    EXPECT_EQ(text(line, "status"), "A");
    EXPECT_EQ(request(kResults, approved, "new_status"), "A");
    EXPECT_EQ(request(kResults, approved, "agm_approved_by"), "1");
    EXPECT_EQ(request(kResults, approved, "remark_agm"), "");

    // Denied from "Approved": the former values, the former commenced date and status return.
    rows.setRequest(kResults, approved, QStringLiteral("old_status = 'F'"));
    // The former status was set to F, which differs from the A that the approval wrote, so finding
    // F on the line shows that the status comes from the request row and is not a fixed value.
    ASSERT_EQ(results.deny(approved, QStringLiteral("A"), QStringLiteral("  O'Brien asked  "), gm, 1),
              DecisionOutcome::Decided);
    EXPECT_EQ(text(line, "result"), "0.5");
    EXPECT_DOUBLE_EQ(value(line, "mdl").toDouble(), 0.05);
    EXPECT_EQ(db::Query::toDate(value(line, "commence_date")), QDate(2026, 12, 1));
    EXPECT_EQ(text(line, "status"), "F");
    EXPECT_EQ(request(kResults, approved, "new_status"), "NA");
    EXPECT_EQ(request(kResults, approved, "remark_agm"), "O'Brien asked");
}

TEST_F(RequestDecisionsTest, EmptyValuesAreStoredAsNull)
{
    const qint64 id = rows.resultRequest(line, QStringLiteral("NA"));
    // An empty string and NULL both have to arrive on the line as NULL, hence the mix of the two
    // among the new values.
    rows.setRequest(kResults, id, QStringLiteral("new_lod = NULL, new_result = '', new_commence_date = NULL"));
    // The line holds what the denial wrote (the former values, its status).
    ASSERT_EQ(results.approve(id, QStringLiteral("NA"), gm, 1), DecisionOutcome::Decided);
    EXPECT_TRUE(value(line, "mdl").isNull());
    EXPECT_TRUE(value(line, "result").isNull());
    EXPECT_TRUE(value(line, "commence_date").isNull());

    // The same rule in the other direction: a denial writes the former values, and those may be
    // NULL too.
    const qint64 next = rows.resultRequest(line);
    rows.setRequest(kResults, next, QStringLiteral("old_lod = NULL, old_result = NULL"));
    ASSERT_EQ(results.deny(next, QStringLiteral("WA"), QStringLiteral("no"), gm, 1), DecisionOutcome::Decided);
    EXPECT_TRUE(value(line, "mdl").isNull());
    EXPECT_TRUE(value(line, "result").isNull());
}

TEST_F(RequestDecisionsTest, AWaitingMethodRequestKeepsTheLineAtChangedMethod)
{
    // Each case gives the lab manager's state, the final state and the line status expected once
    // the result is approved. WA with an empty final state waits for the lab manager and A with WA
    // waits for the final decider, so both leave CM. A with A is finished, and C in the final
    // state ends the request even though the lab manager's state still says WA, so both leave A.
    const struct {
        const char* lm;
        const char* state;
        const char* lineStatus;
    } cases[] = {{"WA", "", "CM"}, {"A", "WA", "CM"}, {"A", "A", "A"}, {"WA", "C", "A"}};
    // Starting at 10 keeps the number five digits long (26-00010, 26-00011 and so on) and clear of
    // the fixture's 26-00001.
    int sample = 10;
    for (const auto& c : cases) {
        // A line of its own per case, so that a request from an earlier case cannot affect the
        // status.
        const ChangeLineRef own = rows.itemLine(job, QStringLiteral("26-000%1").arg(sample++));
        rows.methodRequest(own, QString::fromLatin1(c.lm), QString::fromLatin1(c.state));
        const qint64 id = rows.resultRequest(own);
        ASSERT_EQ(results.approve(id, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
        EXPECT_EQ(text(own, "status"), c.lineStatus) << c.lm << "/" << c.state;
    }
}

TEST_F(RequestDecisionsTest, OnlyTheListedKindOfLineChanges)
{
    const qint64 group = rows.itemLine(job, QStringLiteral("26-00002")).id;
    ChangeLineRef detail = rows.detailLine(job, QStringLiteral("26-00003"));
    // Give the detail line the id of an item line.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_detail SET id = :group WHERE id = :id"),
                {{":group", group}, {":id", detail.id}});
    // The local reference has to follow the renumbering before the request is made, or the request
    // would point at an id that no detail line has any more.
    detail.id = group;
    const qint64 id = rows.resultRequest(detail);
    ASSERT_EQ(results.approve(id, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
    EXPECT_EQ(text(detail, "result"), "0.7");
    // The flag true addresses the item line with the same id. It still holds 0.5, so the decision
    // chose its table by the kind of line and not by the id alone.
    EXPECT_EQ(text(ChangeLineRef{group, true}, "result"), "0.5");
}

TEST_F(RequestDecisionsTest, OnlyTheAssistantGeneralManagerDecidesResults)
{
    const qint64 id = rows.resultRequest(line);
    // Besides other roles, the list holds a lower-case code and an empty one, which must not end
    // up as a role that may decide.
    for (const char* role : {"LM", "RC", "TL", "lm", ""})
        EXPECT_EQ(
            results.approve(id, QStringLiteral("WA"), pelmora::common::Role::fromStored(QString::fromLatin1(role)), 1),
            DecisionOutcome::NotAllowed)
            << role;
    // The refused calls left the request waiting, which is also what lets the next call decide it
    // with WA as the listed state.
    EXPECT_EQ(request(kResults, id, "new_status"), "WA");
    EXPECT_EQ(results.approve(id, QStringLiteral("WA"), pelmora::common::Role::fromStored(QStringLiteral("SSD")), 1),
              DecisionOutcome::Decided);
}

TEST_F(RequestDecisionsTest, ARequestDecidedOrCancelledByAnotherUserIsNotDecidedAgain)
{
    // A second connection plays the other user, whose decision must be visible to the first one's
    // check.
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();
    const qint64 id = rows.resultRequest(line);
    // Both users listed it waiting; the other one denied it first.
    ASSERT_EQ(ResultRequestDecisions(*other).deny(id, QStringLiteral("WA"), QStringLiteral("no"), gm, 2),
              DecisionOutcome::Decided);
    // The caller still lists WA while the row now says NA. The mismatch ends the call before
    // anything is written, so the line keeps the former 0.5.
    EXPECT_EQ(results.approve(id, QStringLiteral("WA"), gm, 1), DecisionOutcome::ChangedByOthers);
    EXPECT_EQ(request(kResults, id, "new_status"), "NA");
    EXPECT_EQ(text(line, "result"), "0.5");

    const qint64 cancelled = rows.resultRequest(line);
    rows.setRequest(kResults, cancelled, QStringLiteral("new_status = 'C'"));
    EXPECT_EQ(results.approve(cancelled, QStringLiteral("WA"), gm, 1), DecisionOutcome::ChangedByOthers);
    EXPECT_EQ(request(kResults, cancelled, "new_status"), "C");
}

TEST_F(RequestDecisionsTest, AnEarlierDecisionIsReversedOnlyWhileTheLineHoldsWhatItWrote)
{
    const qint64 first = rows.resultRequest(line);
    ASSERT_EQ(results.approve(first, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
    const qint64 second = rows.resultRequest(line);
    ASSERT_EQ(results.approve(second, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
    // A later request on the same line has been approved since, so taking back the first would
    // undo more than its own change. The refusal leaves the first request at A.
    EXPECT_EQ(results.deny(first, QStringLiteral("A"), QStringLiteral("undo"), gm, 1),
              DecisionOutcome::ReversalRefused);
    EXPECT_EQ(request(kResults, first, "new_status"), "A");

    // The newest one, with the line unchanged since: its former values return.
    ASSERT_EQ(results.deny(second, QStringLiteral("A"), QStringLiteral("undo"), gm, 1), DecisionOutcome::Decided);
    EXPECT_EQ(text(line, "result"), "0.5");

    // A line edited after the decision is not overwritten.
    const qint64 third = rows.resultRequest(line);
    ASSERT_EQ(results.approve(third, QStringLiteral("WA"), gm, 1), DecisionOutcome::Decided);
    // The approval wrote 0.7 and the line now says 0.9. Restoring the former 0.5 would lose that
    // edit, so the denial is refused.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET result = '0.9' WHERE id = :id"),
                {{":id", line.id}});
    EXPECT_EQ(results.deny(third, QStringLiteral("A"), QStringLiteral("undo"), gm, 1),
              DecisionOutcome::ReversalRefused);
    EXPECT_EQ(text(line, "result"), "0.9");
}

TEST_F(RequestDecisionsTest, AFailingLineUpdateLeavesTheRequestAsItWas)
{
    const ChangeLineRef detail = rows.detailLine(job, QStringLiteral("26-00002"));
    const qint64 id = rows.resultRequest(detail);
    // With the line gone, the decision has no row to write its values to and throws. The request
    // must then still read as waiting with no decider, which means both writes stand or fall
    // together.
    db::execute(db(), QStringLiteral("DELETE FROM sample_regis_detail WHERE id = :id"), {{":id", detail.id}});
    EXPECT_THROW(results.approve(id, QStringLiteral("WA"), gm, 1), db::DbError);
    EXPECT_EQ(request(kResults, id, "new_status"), "WA");
    EXPECT_TRUE(rows.requestValue(kResults, id, QStringLiteral("agm_approved_by")).isNull());
}

// The state table of the method decisions: stage, listed state, decision, and what follows.
TEST_F(RequestDecisionsTest, MethodDecisionsMoveTheRequestAndTheLineByStage)
{
    const pelmora::common::Role lm = pelmora::common::Role::LabManager;
    // The role picks the stage. A lab manager's approval sets the first state to A and opens the
    // second as WA, while his denial sets NA and empties the second. The final decider changes the
    // second state alone. The new method reaches the line with the final approval, not with the
    // lab manager's.
    const struct {
        const char* name;
        pelmora::common::Role role;
        MethodRequestState listed;
        bool approve;
        MethodRequestState after;
        const char* lineStatus;
        bool newMethod;
    } cases[] = {
        {"lab manager approves a waiting one", lm, {"WA", ""}, true, {"A", "WA"}, "CM", false},
        {"lab manager denies a waiting one", lm, {"WA", ""}, false, {"NA", ""}, "A", false},
        {"lab manager withdraws the approval", lm, {"A", "WA"}, false, {"NA", ""}, "A", false},
        {"lab manager approves a denied one", lm, {"NA", ""}, true, {"A", "WA"}, "CM", false},
        {"final approval", gm, {"A", "WA"}, true, {"A", "A"}, "A", true},
        {"final denial", gm, {"A", "WA"}, false, {"A", "NA"}, "A", false},
        {"final denial of an approved one", gm, {"A", "A"}, false, {"A", "NA"}, "A", false},
        {"final approval of a denied one", gm, {"A", "NA"}, true, {"A", "A"}, "A", true},
    };
    int sample = 10;
    for (const auto& c : cases) {
        const ChangeLineRef own = rows.itemLine(job, QStringLiteral("26-000%1").arg(sample++));
        const qint64 id = rows.methodRequest(own, c.listed.lmStatus, c.listed.newStatus);
        // The line as the listed state left it.
        const bool approvedMethod = c.listed.newStatus == QLatin1String("A");
        db::execute(
            db(), QStringLiteral("UPDATE sample_regis_group SET status = :status, method_id = :method WHERE id = :id"),
            {{":status", c.listed.lmStatus == QLatin1String("A") && c.listed.newStatus == QLatin1String("WA") ? "CM"
                         : c.listed.newStatus.isEmpty() && c.listed.lmStatus == QLatin1String("WA")           ? "CM"
                                                                                                              : "A"},
             {":method", approvedMethod ? rows.otherMethodId() : rows.methodId()},
             {":id", own.id}});
        const DecisionOutcome outcome = c.approve ? methods.approve(id, c.listed, c.role, 1)
                                                  : methods.deny(id, c.listed, QStringLiteral(" reason "), c.role, 1);
        ASSERT_EQ(outcome, DecisionOutcome::Decided) << c.name;
        EXPECT_EQ(request(kMethods, id, "lm_status"), c.after.lmStatus) << c.name;
        EXPECT_EQ(request(kMethods, id, "new_status"), c.after.newStatus) << c.name;
        EXPECT_EQ(text(own, "status"), c.lineStatus) << c.name;
        EXPECT_EQ(value(own, "method_id").toLongLong(), c.newMethod ? rows.otherMethodId() : rows.methodId()) << c.name;
        // The reason goes to remark_agm at both stages, also when the lab manager is the one who
        // denies.
        if (!c.approve) {
            EXPECT_EQ(request(kMethods, id, "remark_agm"), "reason") << c.name;
        }
        // The final approval also writes the method's descriptive text to the line, not just its
        // id.
        if (c.newMethod) {
            EXPECT_EQ(text(own, "method_detail"), "Method two") << c.name;
        }
    }
}

TEST_F(RequestDecisionsTest, AWaitingResultRequestGivesTheLineChangedResult)
{
    const qint64 id = rows.methodRequest(line, QStringLiteral("A"), QStringLiteral("WA"));
    // The line still has an open result request when the method is settled, so it goes to CR
    // instead of A.
    rows.resultRequest(line);
    ASSERT_EQ(methods.approve(id, {"A", "WA"}, gm, 1), DecisionOutcome::Decided);
    EXPECT_EQ(text(line, "status"), "CR");
}

TEST_F(RequestDecisionsTest, TheLabManagerCannotDenyWhatTheFinalDeciderDecided)
{
    const qint64 id = rows.methodRequest(line, QStringLiteral("A"), QStringLiteral("WA"));
    // A decider is recorded while the state stays A/WA. The listed state therefore still matches,
    // and the refusal comes from the recorded decider: Blocked, not ChangedByOthers.
    rows.setRequest(kMethods, id, QStringLiteral("agm_approved_by = 7"));
    EXPECT_EQ(
        methods.deny(id, {"A", "WA"}, QStringLiteral("no"), pelmora::common::Role::fromStored(QStringLiteral("LM")), 1),
        DecisionOutcome::Blocked);
    EXPECT_EQ(request(kMethods, id, "lm_status"), "A");
    for (const char* role : {"RC", "TL", ""})
        EXPECT_EQ(methods.approve(id, {"A", "WA"}, pelmora::common::Role::fromStored(QString::fromLatin1(role)), 1),
                  DecisionOutcome::NotAllowed)
            << role;
}

TEST_F(RequestDecisionsTest, TheLabManagerAndTheFinalDeciderAtOnce)
{
    const std::unique_ptr<db::Database> other = database().openAnotherConnection();
    const qint64 id = rows.methodRequest(line, QStringLiteral("A"), QStringLiteral("WA"));
    ASSERT_EQ(MethodRequestDecisions(*other).approve(id, {"A", "WA"}, gm, 2), DecisionOutcome::Decided);
    // The lab manager still lists A/WA but the row is at A/A by now, so his withdrawal is refused
    // and the line keeps the approved method.
    EXPECT_EQ(methods.deny(id, {"A", "WA"}, QStringLiteral("withdrawn"),
                           pelmora::common::Role::fromStored(QStringLiteral("LM")), 1),
              DecisionOutcome::ChangedByOthers);
    EXPECT_EQ(request(kMethods, id, "lm_status"), "A");
    EXPECT_EQ(request(kMethods, id, "new_status"), "A");
    EXPECT_EQ(value(line, "method_id").toLongLong(), rows.otherMethodId());
}

TEST_F(RequestDecisionsTest, AMissingMethodRollsBackThatRequestOnly)
{
    const qint64 id = rows.methodRequest(line, QStringLiteral("A"), QStringLiteral("WA"));
    // A denial puts the former method back on the line. Without one it cannot finish, so it
    // throws, and the state and decider of the request stay as they were.
    rows.setRequest(kMethods, id, QStringLiteral("old_method = NULL"));
    EXPECT_THROW(methods.deny(id, {"A", "WA"}, QStringLiteral("no"), gm, 1), db::DbError);
    EXPECT_EQ(request(kMethods, id, "new_status"), "WA");
    EXPECT_TRUE(rows.requestValue(kMethods, id, QStringLiteral("agm_approved_by")).isNull());
}

} // namespace
} // namespace pelmora::changes
