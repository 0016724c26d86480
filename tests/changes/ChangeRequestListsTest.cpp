/*
 * Tests the three tabs of the change request lists on a small set of jobs: approved lines, waiting
 * requests and denied requests. The fixture writes jobs and lines through ChangeRows, sends
 * requests through ChangeRequestStore and adds one denied request by plain SQL. Waiting and denied
 * rows are then read with one query from ChangeRequestLists, while approved lines come page by
 * page from ApprovedLineSearch. The tests share the constructor's data, so its sample numbers and
 * receive dates decide what they expect, and a line added there can change several results.
 */
#include "changes/ChangeRequestLists.h"
#include "ChangeRows.h"
#include "changes/ChangeRequestStore.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "support/PagedReading.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

namespace pelmora::changes {
namespace {

// The sample IDs of executed rows; none when no statement ran.
QStringList sampleIds(std::optional<db::Query> rows)
{
    // The rows come in by value, so the loop runs through a query this helper owns. A caller that
    // holds a page gives its rows up with std::move and must not read them afterwards.
    QStringList ids;
    while (rows && rows->next())
        ids << rows->text(QStringLiteral("sample_no"));
    return ids;
}

// Approved lines of two JBL jobs and one JBI job, a line with a waiting result request (its
// second), one with a waiting method request, and a denied result request.
class ChangeRequestListsTest : public test::DbTest {
protected:
    ChangeRequestListsTest() : rows(db()), lists(db())
    {
        // The apostrophe makes the analyst criterion prove that a name reaches the database
        // intact; the second analyst provides lines the criterion has to leave out.
        const qint64 obrien =
            test::addStaff(db(), test::StaffRow::make(QStringLiteral("OB"), QStringLiteral("O'Brien")));
        const qint64 other =
            test::addStaff(db(), test::StaffRow::make(QStringLiteral("OT"), QStringLiteral("Other Analyst")));
        // Two jobs share batch number 26/00001 and the receive date and differ in the flag: this
        // one has 'L', the inbound one 'I'. A list that ignored the flag would show 26-00003
        // beside 26-00001.
        const qint64 shipment = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10), QStringLiteral("L"),
                                         QStringLiteral("MA RICE SHIPMENT"));
        const qint64 plain = rows.job(QStringLiteral("26/00002"), QDate(2026, 12, 12));
        const qint64 inbound = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10), QStringLiteral("I"));
        approved = rows.itemLine(shipment, QStringLiteral("26-00001"));
        // A detail line in status 'F' is expected on the approved tab next to the group line in
        // 'A', so that tab has to cover both tables and both statuses.
        finished = rows.detailLine(plain, QStringLiteral("26-00002"), QStringLiteral("F"));
        const ChangeLineRef inboundLine = rows.itemLine(inbound, QStringLiteral("26-00003"));
        changedResult = rows.itemLine(plain, QStringLiteral("26-00004"));
        changedMethod = rows.itemLine(plain, QStringLiteral("26-00005"));
        rows.setAnalyst(approved, obrien);
        rows.setAnalyst(inboundLine, obrien);
        for (const ChangeLineRef& line : {finished, changedResult, changedMethod})
            rows.setAnalyst(line, other);

        ChangeRequestStore store(db());
        const auto result = [&](const ChangeLineRef& line) {
            ResultRequest request{{line, rows.itemId(), QStringLiteral("A"), {}}, {}, {}, QStringLiteral("note")};
            request.newValues.result = request.oldValues.result = QStringLiteral("0.5");
            return request;
        };
        // Request, cancel and request again leave a cancelled row with number 1 and a waiting row
        // with number 2. The waiting list appends the number to the sample number, hence
        // 26-00004-2 in the tests. The cancel also puts the line back to 'A', the status the next
        // request names as seen.
        store.requestResult(result(changedResult), 1);
        store.cancel(RequestKind::Result, store.pendingResult(changedResult)->id, 1);
        store.requestResult(result(changedResult), 1);
        store.requestMethod({{changedMethod, rows.itemId(), QStringLiteral("A"), {}},
                             rows.otherMethodId(),
                             rows.methodId(),
                             QStringLiteral("note")},
                            1);
        // Inserted directly, so the line keeps status 'A' and shows on the approved tab as well as
        // among the denied requests.
        db::execute(
            db(),
            QStringLiteral("INSERT INTO t_rull (item_id, item_kind, test_item_id, order_no, new_loq, remark_staff,"
                           " remark_agm, old_status, new_status, agm_approved_by, system_staff, system_date)"
                           " VALUES (:line, 'g', :item, 1, 0.2, 'asked', 'Not justified', 'A', 'NA', 1, 1, %1)")
                .arg(db().dialect().nowExpression()),
            {{":line", approved.id}, {":item", rows.itemId()}});
    }

    // The sample IDs of a tab's rows; the approved lines read page by page to their end.
    QStringList listed(const ChangeCriteria& criteria, int linesPerPage = kApprovedLinesPerPage)
    {
        if (criteria.tab != ChangeTab::Approved)
            return sampleIds(lists.rows(criteria));
        // The pages are joined in the order read, so a line lost or repeated at a page border
        // makes the compared list wrong.
        QStringList ids;
        for (const QVariantMap& row :
             test::readEveryPage(std::make_shared<ApprovedLineSearch>(db(), criteria, linesPerPage), {}, true))
            ids << row.value(QStringLiteral("sample_no")).toString();
        return ids;
    }

    test::ChangeRows rows;
    ChangeRequestLists lists;
    ChangeLineRef approved, finished, changedResult, changedMethod;
};

TEST_F(ChangeRequestListsTest, ConditionsPerTabAndKind)
{
    // set works on a fresh ChangeCriteria, so whatever a case leaves alone is tested with its
    // default.
    struct Case {
        const char* name;
        std::function<void(ChangeCriteria&)> set;
        QStringList expected;
    };
    // Newest receive day first: 26-00002 came in on 12 December, 26-00001 on 10 December. Whole
    // lists are compared, so the order counts.
    const QStringList both{QStringLiteral("26-00002"), QStringLiteral("26-00001")};
    // By default the criteria mean the approved tab, result requests and no 'I' jobs. The date
    // cases split the two days: from 11 December leaves the job of the 12th, and to 10 December
    // still includes the job received that day. Batch 26/00002 also holds 26-00004 and 26-00005,
    // which must not appear because their waiting requests took them out of the approved status.
    const Case cases[] = {
        {"approved, every criterion open", [](ChangeCriteria&) {}, both},
        {"analyst with an apostrophe",
         [](ChangeCriteria& c) { c.analystName = QStringLiteral("O'Brien"); },
         {QStringLiteral("26-00001")}},
        {"every shipment type", [](ChangeCriteria& c) { c.jobType = kShipmentJobTypes; }, {QStringLiteral("26-00001")}},
        {"one job type", [](ChangeCriteria& c) { c.jobType = QStringLiteral("N/A"); }, {QStringLiteral("26-00002")}},
        {"JBI", [](ChangeCriteria& c) { c.regisFlag = QStringLiteral("I"); }, {QStringLiteral("26-00003")}},
        {"from only", [](ChangeCriteria& c) { c.receivedFrom = QDate(2026, 12, 11); }, {QStringLiteral("26-00002")}},
        {"to only, the whole last day",
         [](ChangeCriteria& c) { c.receivedTo = QDate(2026, 12, 10); },
         {QStringLiteral("26-00001")}},
        {"batch number of the kind",
         [](ChangeCriteria& c) { c.batchNo = QStringLiteral("26/00002"); },
         {QStringLiteral("26-00002")}},
        {"sample ID", [](ChangeCriteria& c) { c.sampleNo = QStringLiteral("26-00001"); }, {QStringLiteral("26-00001")}},
        {"an item", [this](ChangeCriteria& c) { c.itemId = rows.itemId(); }, both},
        {"waiting results", [](ChangeCriteria& c) { c.tab = ChangeTab::Waiting; }, {QStringLiteral("26-00004-2")}},
        {"waiting methods",
         [](ChangeCriteria& c) {
             // Tab and kind work together: the same tab gives 26-00004 for results and 26-00005
             // for methods, each from its own requests.
             c.tab = ChangeTab::Waiting;
             c.kind = RequestKind::Method;
         },
         {QStringLiteral("26-00005-1")}},
        {"denied results", [](ChangeCriteria& c) { c.tab = ChangeTab::NotApproved; }, {QStringLiteral("26-00001-1")}},
        {"denied methods",
         [](ChangeCriteria& c) {
             // The only denied request in the data is a result request, so the method side has to
             // come back empty.
             c.tab = ChangeTab::NotApproved;
             c.kind = RequestKind::Method;
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChangeCriteria criteria;
        c.set(criteria);
        EXPECT_EQ(listed(criteria), c.expected);
    }
}

// A line has one status but can have waiting requests of both kinds. The list of waiting results
// therefore cannot pick lines by 'CR' alone, or 26-00005 would be missing from it.
TEST_F(ChangeRequestListsTest, WaitingLineOfTheOtherKindShowsWhileItHasRequestsOfThisKind)
{
    // The method line gets a result request as well: it stays 'CM' and shows among the results.
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET status = 'CM' WHERE id = :id"),
                {{":id", changedMethod.id}});
    // Number 1 although the line already has a method request, because each kind is numbered by
    // itself. The list shows it as 26-00005-1.
    db::execute(
        db(),
        QStringLiteral("INSERT INTO t_rull (item_id, item_kind, test_item_id, order_no, remark_staff, old_status,"
                       " new_status, system_staff, system_date) VALUES (:line, 'g', :item, 1, 'n', 'A', 'WA', 1, %1)")
            .arg(db().dialect().nowExpression()),
        {{":line", changedMethod.id}, {":item", rows.itemId()}});
    ChangeCriteria criteria;
    criteria.tab = ChangeTab::Waiting;
    db::Query q = lists.rows(criteria);
    QStringList shown;
    while (q.next())
        shown << q.text(QStringLiteral("sample_no")) + QLatin1Char(' ') + q.text(QStringLiteral("status"));
    // On this tab the status is the line's own. The denied tab shows the request's 'NA' under that
    // name and the line's status under line_status.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("26-00005-1 CM"), QStringLiteral("26-00004-2 CR")}));
}

// Follows the fixture's denied row: remarks must be the decider's text and not the staff remark
// 'asked', and loq must be the requested 0.2. line_status is still 'A', since inserting that row
// did not touch the line.
TEST_F(ChangeRequestListsTest, DeniedRequestShowsTheDecidersNoteAndTheRequestedLoq)
{
    ChangeCriteria criteria;
    criteria.tab = ChangeTab::NotApproved;
    db::Query q = lists.rows(criteria);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(QStringLiteral("remarks")), QStringLiteral("Not justified"));
    EXPECT_EQ(q.text(QStringLiteral("status")), QStringLiteral("NA"));
    EXPECT_DOUBLE_EQ(q.real(QStringLiteral("loq")), 0.2);
    EXPECT_EQ(q.text(QStringLiteral("line_status")), QStringLiteral("A"));
}

TEST_F(ChangeRequestListsTest, ApprovedLinesAreCappedAtNineThousand)
{
    const qint64 job = rows.job(QStringLiteral("26/00009"), QDate(2026, 12, 13));
    // One statement makes 9,001 lines, one more than the cap: the recursion starts at 1 and goes
    // on while i is below 9001, so the last i is 9001. The subselect borrows the lowest sample id,
    // which needs at least one row in that table.
    db::execute(
        db(),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 9001)"
            " INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, status,"
            " system_staff, system_date)"
            " SELECT :job, '26-09999', (SELECT min(id) FROM sample), 0, :item, i, 'A', 1, %1 FROM n")
            .arg(db().dialect().nowExpression()),
        {{":job", job}, {":item", rows.itemId()}});
    // The batch number keeps the fixture's own lines out of the list and the count.
    ChangeCriteria criteria;
    criteria.batchNo = QStringLiteral("26/00009");
    EXPECT_EQ(listed(criteria).size(), kApprovedLineLimit);
    ApprovedLineSearch search(db(), criteria);
    EXPECT_EQ(search.count(), kApprovedLineLimit);
    // A page after 8,999 lines read brings the last one; a page after the cap runs no statement.
    EXPECT_EQ(sampleIds(search.page({.rowsRead = kApprovedLineLimit - 1}).rows).size(), 1);
    // The search learns from rowsRead how much of the cap is used up, so a caller has to add up
    // the lines of all earlier pages. An empty optional is returned here, not a query without
    // rows.
    const db::ListPage past = search.page({.rowsRead = kApprovedLineLimit});
    EXPECT_FALSE(past.rows);
    EXPECT_FALSE(past.more);
}

// The next page continues before a day, not after a line. A page that stopped inside a day would
// therefore lose the rest of that day, which is why 12 December gives two lines at a page size of
// one.
TEST_F(ChangeRequestListsTest, ApprovedLinesAreReadInPagesOfWholeReceiveDays)
{
    // A third line received on the newest day, a minute before midnight.
    const qint64 late = rows.job(QStringLiteral("26/00003"), QDate(2026, 12, 12));
    // With 23:59 the line lies on the last minute of its day; a day border that ignored the time
    // of day would lose it or put it on the wrong page.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET receive_date = :at WHERE id = :id"),
                {{":at", QDateTime(QDate(2026, 12, 12), QTime(23, 59))}, {":id", late}});
    rows.itemLine(late, QStringLiteral("26-00006"));
    ChangeCriteria criteria;
    // One line a page: a page still reads its whole day; the next continues before the day of its
    // last line.
    ApprovedLineSearch search(db(), criteria, 1);
    // Plays the last row of the page before. The receive day as year-month-day text is all the
    // search needs to continue.
    const auto onDay = [](const char* day) {
        return QVariantMap{{QStringLiteral("rec_order"), QString::fromLatin1(day)}};
    };
    db::ListPage first = search.page({});
    EXPECT_TRUE(first.more);
    EXPECT_EQ(sampleIds(std::move(first.rows)), (QStringList{"26-00006", "26-00002"}));
    // This page already brings the last line and still reports more; only the empty third page
    // ends the reading. A reader must accept a last page without rows.
    db::ListPage second = search.page({.rowsRead = 2, .lastRow = onDay("2026-12-12")});
    EXPECT_TRUE(second.more);
    EXPECT_EQ(sampleIds(std::move(second.rows)), QStringList{"26-00001"});
    db::ListPage last = search.page({.rowsRead = 3, .lastRow = onDay("2026-12-10")});
    EXPECT_FALSE(last.more);
    EXPECT_EQ(sampleIds(std::move(last.rows)), QStringList{});
    EXPECT_EQ(listed(criteria, 1), (QStringList{"26-00006", "26-00002", "26-00001"}));
    EXPECT_EQ(search.count(), 3);
    criteria.analystName = QStringLiteral("O'Brien");
    EXPECT_EQ(ApprovedLineSearch(db(), criteria).count(), 1);
    // The pages depend on the order by day, so a request to sort by another field is refused with
    // an exception and not quietly ignored.
    EXPECT_THROW(search.page({.sortField = QStringLiteral("batch_no")}), db::DbError) << "the grid sorts what it holds";
}

TEST_F(ChangeRequestListsTest, PagesOfAnySizeReadTheSameApprovedLinesAndTheCountAgrees)
{
    // Days of item lines, of detail lines and of both; a day cut by no page.
    const qint64 both = rows.job(QStringLiteral("26/00003"), QDate(2026, 12, 11));
    rows.itemLine(both, QStringLiteral("26-00006"));
    rows.detailLine(both, QStringLiteral("26-00007"), QStringLiteral("A"));
    // A day with a detail line alone and, below, a day with a group line alone: the next day may
    // have to come from either table.
    rows.detailLine(rows.job(QStringLiteral("26/00004"), QDate(2026, 12, 14)), QStringLiteral("26-00008"),
                    QStringLiteral("F"));
    rows.itemLine(rows.job(QStringLiteral("26/00005"), QDate(2026, 12, 9)), QStringLiteral("26-00009"));
    ChangeCriteria criteria;
    // Days of both tables are merged, from 14 December down to 9 December. Within 11 December,
    // 26-00007 stands before 26-00006.
    EXPECT_EQ(listed(criteria), (QStringList{"26-00008", "26-00002", "26-00007", "26-00006", "26-00001", "26-00009"}));
    // The factory builds a new search for each page size, so no reading can pass state on to the
    // next.
    test::ExpectEveryPageSizeReadsTheWholeList(
        [&](int perPage) { return std::make_shared<ApprovedLineSearch>(db(), criteria, perPage); },
        {1, 2, kApprovedLinesPerPage}, ApprovedLineSearch(db(), criteria).declaration().identity);
}

TEST_F(ChangeRequestListsTest, ApprovedPageFindsItsDayAmongTheDetailLines)
{
    // The newest approved line is a detail line, on a day of its own.
    const qint64 newest = rows.job(QStringLiteral("26/00003"), QDate(2026, 12, 13));
    rows.detailLine(newest, QStringLiteral("26-00006"), QStringLiteral("A"));
    ChangeCriteria criteria;
    ApprovedLineSearch search(db(), criteria, 1);
    db::ListPage first = search.page({});
    EXPECT_TRUE(first.more);
    EXPECT_EQ(sampleIds(std::move(first.rows)), QStringList{"26-00006"});
    db::ListPage second =
        search.page({.rowsRead = 1, .lastRow = {{QStringLiteral("rec_order"), QStringLiteral("2026-12-13")}}});
    EXPECT_EQ(sampleIds(std::move(second.rows)), QStringList{"26-00002"});
    // An analyst's lines only: the page walks past the newer days that hold none of them.
    criteria.analystName = QStringLiteral("O'Brien");
    // The days of 13 and 12 December hold nothing of O'Brien's. Taking them for the end of the
    // list would hide 26-00001 of 10 December.
    EXPECT_EQ(listed(criteria, 1), QStringList{"26-00001"});
}

} // namespace
} // namespace pelmora::changes
