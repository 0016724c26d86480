/*
 * Tests the store that writes change requests for results (t_rull) and methods (t_method) and
 * keeps the status of the line in step with them. A request names the status its caller saw. If
 * the line has another status by then, the store answers ChangedByOthers and keeps nothing;
 * otherwise it adds a numbered row and marks the line 'CR' or 'CM'. A waiting request can be
 * looked up and cancelled, which gives the line its earlier status back. Group and detail lines
 * live in separate tables with overlapping ids, so several tests check that the kind is respected.
 */
#include "changes/ChangeRequestStore.h"
#include "ChangeRows.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace pelmora::changes {
namespace {

// Holds one group line and one detail line of the same job. Both have the same id, so a query that
// forgets the kind of line hits the wrong one and fails a test.
class ChangeRequestStoreTest : public test::DbTest {
protected:
    ChangeRequestStoreTest() : rows(db()), store(db())
    {
        jobId = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10));
        line = rows.itemLine(jobId, QStringLiteral("26-00001"));
        detail = rows.detailLine(jobId, QStringLiteral("26-00002"));
    }

    // seen is the status the caller believes the line has. A test that changes the line first has
    // to pass the new status here, or the store refuses the request.
    ResultRequest resultRequest(const ChangeLineRef& on, const QString& seen = QStringLiteral("A"))
    {
        ResultRequest request;
        request.line = {on, rows.itemId(), seen, {}};
        request.oldValues = {QStringLiteral("0.5"), QStringLiteral("mg/kg"), 0.05, 0.1, QDate(2026, 12, 1)};
        // Starting from a copy makes the result the only difference, 0.5 against 0.7, while the
        // other new values repeat the old ones.
        request.newValues = request.oldValues;
        request.newValues.result = QStringLiteral("0.7");
        request.note = QStringLiteral("Re-run after O'Brien's check");
        return request;
    }
    MethodRequest methodRequest(const ChangeLineRef& on, const QString& seen = QStringLiteral("A"))
    {
        return {{on, rows.itemId(), seen, {}}, rows.otherMethodId(), rows.methodId(), QStringLiteral("Wrong method")};
    }
    // Stores a request row directly, as an earlier request in the given state.
    void storedResult(const ChangeLineRef& on, int number, const QString& state)
    {
        // Goes past the store, so the line's status does not change and update_staff stays empty.
        // Staff 5 differs from the 7 and 9 used in the tests, so a stamp with one of those must
        // come from the store.
        db::execute(
            db(),
            QStringLiteral(
                "INSERT INTO t_rull (item_id, item_kind, test_item_id, order_no, remark_staff, old_status,"
                " new_status, system_staff, system_date) VALUES (:line, :kind, :item, :number, 'n', 'A', :state, 5, %1)")
                .arg(db().dialect().nowExpression()),
            {{":line", on.id},
             {":kind", on.kindCode()},
             {":item", rows.itemId()},
             {":number", number},
             {":state", state}});
    }
    qint64 number(RequestKind kind, const ChangeLineRef& on)
    {
        // nextNumber wants a transaction passed in. The helper only asks for the number and stores
        // no request under it.
        db::Transaction transaction(db());
        return store.nextNumber(transaction, kind, on);
    }

    test::ChangeRows rows;
    ChangeRequestStore store;
    qint64 jobId = 0;
    ChangeLineRef line;
    ChangeLineRef detail;
};

TEST_F(ChangeRequestStoreTest, NumbersCountPerLineKindAndTable)
{
    // Without equal ids the last check below would prove nothing, because a count that ignored the
    // kind would also give 1 for the detail line.
    ASSERT_EQ(line.id, detail.id) << "the fixture gives a group and a detail line one id";
    EXPECT_EQ(number(RequestKind::Result, line), 1);
    storedResult(line, 1, QStringLiteral("C"));
    storedResult(line, 2, QStringLiteral("NA"));
    storedResult(line, 3, QStringLiteral("A"));
    // Cancelled, denied and approved requests keep their numbers, so 1, 2 and 3 are followed by 4.
    // Methods and the detail line still start at 1, as they are counted apart.
    EXPECT_EQ(number(RequestKind::Result, line), 4);
    EXPECT_EQ(number(RequestKind::Method, line), 1);
    EXPECT_EQ(number(RequestKind::Result, detail), 1);
}

TEST_F(ChangeRequestStoreTest, ResultRequestKeepsUnchangedValuesAndMarksTheLine)
{
    // The request names 'F' as the status seen, and the next statement gives the line that status.
    // The two have to agree, and the case shows that a line in 'F' accepts a request just as one
    // in 'A' does.
    ResultRequest request = resultRequest(line, QStringLiteral("F"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'F' WHERE id = :id"), {{":id", line.id}});
    request.newValues = request.oldValues;
    // Only the unit changes, yet the new columns must hold the complete set: result 0.5, LOD 0.05,
    // LOQ 0.1 and the date are expected there too.
    request.newValues.unit = QStringLiteral("ug/kg");
    ASSERT_EQ(store.requestResult(request, 7), RequestOutcome::Written);

    db::Query q(db(), QStringLiteral("SELECT * FROM t_rull"));
    q.exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text("new_result"), QStringLiteral("0.5"));
    EXPECT_EQ(q.text("new_unit"), QStringLiteral("ug/kg"));
    EXPECT_DOUBLE_EQ(q.real("new_lod"), 0.05);
    EXPECT_DOUBLE_EQ(q.real("new_loq"), 0.1);
    EXPECT_EQ(q.date("new_commence_date"), QDate(2026, 12, 1));
    EXPECT_EQ(q.text("old_unit"), QStringLiteral("mg/kg"));
    EXPECT_EQ(q.text("remark_staff"), QStringLiteral("Re-run after O'Brien's check"));
    EXPECT_EQ(q.text("new_status"), QStringLiteral("WA"));
    // Trimmed so that blanks from a padded column do not decide the comparison.
    EXPECT_EQ(q.text("old_status").trimmed(), QStringLiteral("F"));
    EXPECT_EQ(q.text("item_kind"), QStringLiteral("g"));
    EXPECT_EQ(q.int64("order_no"), 1);
    EXPECT_EQ(q.int64("system_staff"), 7);
    EXPECT_EQ(q.int64("update_staff"), 7);
    EXPECT_FALSE(q.next());
    EXPECT_EQ(rows.status(line), QStringLiteral("CR"));
    EXPECT_EQ(rows.fromEditResult(line), QStringLiteral("Y"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE update_staff IS NOT NULL")), 0)
        << "a result request leaves the line's stamps";
}

TEST_F(ChangeRequestStoreTest, AbsentLimitsAndDateStayNullInBothColumns)
{
    // The limits and the date are cleared before the old values are copied, so both sides lack
    // them. They must arrive as NULL, since a 0 would read as a real limit.
    ResultRequest request = resultRequest(detail);
    request.oldValues.lod.reset();
    request.oldValues.loq.reset();
    request.oldValues.commenceDate.reset();
    request.newValues = request.oldValues;
    request.newValues.result = QStringLiteral("Not Detected");
    ASSERT_EQ(store.requestResult(request, 7), RequestOutcome::Written);
    EXPECT_EQ(
        count(QStringLiteral(
            "SELECT count(*) FROM t_rull WHERE new_lod IS NULL AND old_lod IS NULL AND new_loq IS NULL"
            " AND old_loq IS NULL AND new_commence_date IS NULL AND old_commence_date IS NULL AND item_kind = 'd'")),
        1);
    EXPECT_EQ(rows.status(detail), QStringLiteral("CR"));
    EXPECT_EQ(rows.status(line), QStringLiteral("A")) << "the group line with the same id is untouched";
}

TEST_F(ChangeRequestStoreTest, ResultThenMethodEndsChangedMethodWithOneWaitingRowEach)
{
    ASSERT_EQ(store.requestResult(resultRequest(line), 7), RequestOutcome::Written);
    MethodRequest method = methodRequest(line);
    // The first request moved the line from 'A' to 'CR', so the second must name 'CR' as seen.
    // With 'A' it would be refused as changed by others.
    method.line.expectedStatus = QStringLiteral("CR");
    ASSERT_EQ(store.requestMethod(method, 7), RequestOutcome::Written);

    EXPECT_EQ(rows.status(line), QStringLiteral("CM"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE new_status = 'WA'")), 1);
    // A fresh method request waits in lm_status while new_status is still NULL. Its old_status is
    // 'A', the status before the result request, and not the 'CR' the line had when this one was
    // written.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_method WHERE lm_status = 'WA' AND new_status IS NULL"
                                   " AND old_status = 'A' AND item_kind = 'g'")),
              1);
    // A method request stamps the line with the staff number, which a result request does not do.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE update_staff = 7")), 1);
}

TEST_F(ChangeRequestStoreTest, NewRequestStampsOnlyTheLinesDeniedRequests)
{
    // One denied and one cancelled request on the line, and a denied one on the detail line with
    // the same id. Only the first may get the stamp of staff 7; together with the new request that
    // makes two stamped rows.
    storedResult(line, 1, QStringLiteral("NA"));
    storedResult(line, 2, QStringLiteral("C"));
    storedResult(detail, 1, QStringLiteral("NA"));
    ASSERT_EQ(store.requestResult(resultRequest(line), 7), RequestOutcome::Written);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE update_staff = 7")), 2)
        << "the denied one and the new one";
    EXPECT_EQ(
        count(QStringLiteral("SELECT count(*) FROM t_rull WHERE update_staff = 7 AND order_no = 1 AND new_status = 'NA'"
                             " AND item_kind = 'g'")),
        1);
    // The new request follows the stored numbers 1 and 2, so it is number 3.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE order_no = 3")), 1);
}

TEST_F(ChangeRequestStoreTest, PendingRequestIsTheNewestStillWaiting)
{
    struct Case {
        const char* name;
        const char* resultState;
        const char* lmStatus;
        const char* methodState; // nullptr: NULL
        bool resultWaits;
        bool methodWaits;
    };
    // A result request waits while its new_status is 'WA'. A method request waits in two stages:
    // first with lm_status 'WA' and new_status NULL, then, once lm_status is 'A', with new_status
    // 'WA'. The cancelled one still has lm_status 'WA' beside new_status 'C', so a check of
    // lm_status alone would take it for waiting.
    const Case cases[] = {
        {"waiting", "WA", "WA", nullptr, true, true},
        {"cancelled", "C", "WA", "C", false, false},
        {"lab manager denied", "NA", "NA", nullptr, false, false},
        {"lab manager approved", "A", "A", "WA", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs exactly one request per table. A row left over from the case before
        // could be found in its place.
        db::execute(db(), QStringLiteral("DELETE FROM t_rull"));
        db::execute(db(), QStringLiteral("DELETE FROM t_method"));
        storedResult(line, 1, QString::fromLatin1(c.resultState));
        db::execute(
            db(),
            QStringLiteral("INSERT INTO t_method (item_id, item_kind, test_item_id, order_no, new_method, remark_staff,"
                           " old_status, lm_status, new_status, system_staff, system_date)"
                           " VALUES (:line, 'g', :item, 1, :method, 'n', 'A', :lm, :state, 5, %1)")
                .arg(db().dialect().nowExpression()),
            {{":line", line.id},
             {":item", rows.itemId()},
             {":method", rows.otherMethodId()},
             {":lm", QString::fromLatin1(c.lmStatus)},
             {":state", c.methodState ? QVariant(QString::fromLatin1(c.methodState)) : QVariant()}});
        EXPECT_EQ(store.pendingResult(line).has_value(), c.resultWaits);
        EXPECT_EQ(store.pendingMethod(line).has_value(), c.methodWaits);
        EXPECT_FALSE(store.pendingResult(detail).has_value()) << "the detail line with the same id has none";
    }
}

TEST_F(ChangeRequestStoreTest, MarkRefusedOnALineNoLongerApprovedLeavesNothing)
{
    // The line is already in 'CR' while both requests below still name 'A', as if another user had
    // been quicker.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'CR' WHERE id = :id"), {{":id", line.id}});
    storedResult(line, 1, QStringLiteral("NA"));
    EXPECT_EQ(store.requestResult(resultRequest(line), 7), RequestOutcome::ChangedByOthers);
    EXPECT_EQ(store.requestMethod(methodRequest(line), 7), RequestOutcome::ChangedByOthers);
    // The one row is the denied request stored above. It must not carry a stamp either: stamping
    // earlier denied requests, adding the new one and marking the line succeed or fail together.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_method")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE update_staff IS NOT NULL")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE from_edit_result = 'Y'")), 0);
}

TEST_F(ChangeRequestStoreTest, CancelPutsBackTheLinesStatusOnlyWhileTheRequestWaits)
{
    ASSERT_EQ(store.requestResult(resultRequest(line), 7), RequestOutcome::Written);
    const qint64 id = store.pendingResult(line)->id;
    // Changes another column while the request waits. The cancel still goes through, puts back
    // only the status and leaves this edit alone.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET result = 'edited meanwhile' WHERE id = :id"),
                {{":id", line.id}});
    EXPECT_EQ(store.cancel(RequestKind::Result, id, 9), CancelOutcome::Cancelled);
    EXPECT_EQ(rows.status(line), QStringLiteral("A"));
    // The flag set by the request outlives the cancel; only the status is taken back.
    EXPECT_EQ(rows.fromEditResult(line), QStringLiteral("Y"));
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE result = 'edited meanwhile'")), 1);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM t_rull WHERE new_status = 'C' AND update_staff = 9")), 1);
    // The request is in 'C' by now and no longer in 'WA', so a second cancel is turned away and
    // changes nothing.
    EXPECT_EQ(store.cancel(RequestKind::Result, id, 9), CancelOutcome::ChangedByOthers) << "a decided request stays";
}

TEST_F(ChangeRequestStoreTest, OldRequestsTakeTheKindOfTheOneLineThatHoldsTheirItem)
{
    // Group table: 1 item line, 2 group line (no item), 3 item line, 4 group line.
    // Detail table: 1 and 2, both of the item.
    const ChangeLineRef itemOnly = rows.itemLine(jobId, QStringLiteral("26-00003"));
    const ChangeLineRef detailOnly = rows.detailLine(jobId, QStringLiteral("26-00004"));
    // The expected texts 3g and 2d rest on these ids, so the test stops here if the lines were
    // numbered otherwise.
    ASSERT_EQ(itemOnly.id, 3);
    ASSERT_EQ(detailOnly.id, 2);
    // Leaves item_kind out of the insert, so the row has no kind, like one stored before kinds
    // were recorded.
    const auto oldRequest = [&](qint64 id) {
        db::execute(
            db(),
            QStringLiteral("INSERT INTO t_rull (item_id, test_item_id, order_no, remark_staff, old_status, new_status,"
                           " system_staff, system_date) VALUES (:line, :item, 1, 'n', 'A', 'WA', 5, %1)")
                .arg(db().dialect().nowExpression()),
            {{":line", id}, {":item", rows.itemId()}});
    };
    oldRequest(itemOnly.id);   // 'g'
    oldRequest(detailOnly.id); // 'd': the group line 2 is no line of the item
    oldRequest(line.id);       // both tables hold a line 1 of the item: stays unknown
    oldRequest(99);            // no line at all: stays unknown

    // The script runs after the rows are in place, because it fills in the kinds of rows it finds.
    // Its changes are committed before they are read back.
    db::Transaction transaction(db());
    db::Migrations::runScript(db(), QStringLiteral(":/migrations/0421_change_request_kinds_of_old_rows.sql"),
                              QStringLiteral("kinds"));
    transaction.commit();

    // Ordering by id returns the rows in the order they were inserted, and a NULL kind reads as
    // '-'. Item 1 thus gives '1-': with a matching line in both tables the script must leave the
    // kind open and not pick one.
    db::Query q(db(), QStringLiteral("SELECT item_id, coalesce(item_kind, '-') FROM t_rull ORDER BY id"));
    q.exec();
    QStringList kinds;
    while (q.next())
        kinds << QStringLiteral("%1%2").arg(q.int64(0)).arg(q.text(1));
    EXPECT_EQ(kinds,
              (QStringList{QStringLiteral("3g"), QStringLiteral("2d"), QStringLiteral("1-"), QStringLiteral("99-")}));
}

} // namespace
} // namespace pelmora::changes
