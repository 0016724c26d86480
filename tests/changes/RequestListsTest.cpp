/*
 * Checks which change requests the result and method lists return for a given search, tab and
 * stage. The fixture files requests through the row helper and reads them back through the lists
 * object, both on the same test database. Most results are reduced to their sample numbers, so the
 * expectations fix the order of the rows as well as their choice. The waiting lists are also
 * checked for the line and names they show, and a last test covers the mapping from a staff role
 * to the stage it decides.
 */
#include "changes/RequestLists.h"
#include "ChangeRows.h"
#include "db/Query.h"
#include "support/InsertedId.h"
#include "support/StaffFixtures.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <functional>

namespace pelmora::changes {
namespace {

// Reads the query to its end and keeps the order in which the rows came; a query without rows
// gives an empty list. It takes the query by value, so the result of a list call can be passed
// straight in.
QStringList sampleIds(db::Query rows)
{
    QStringList ids;
    while (rows.next())
        ids << rows.text(QStringLiteral("sample_no"));
    return ids;
}

// Result requests of three jobs: a shipment job of O'Brien received late on 10-12-2026, a plain
// job of another analyst received on 12-12-2026 (its line with a second request), a JBI job.
class RequestListsTest : public test::DbTest {
protected:
    // These rows exist in every test of the class, so a test that files result requests of its own
    // has to narrow its search to its own batch or sample. A listed number such as 26-00002-2 is
    // the sample number followed by the number of the request on that line.
    RequestListsTest() : rows(db()), lists(db())
    {
        const qint64 obrien =
            test::addStaff(db(), test::StaffRow::make(QStringLiteral("OB"), QStringLiteral("O'Brien")));
        const qint64 shipment = rows.job(QStringLiteral("26/00001"), QDate(2026, 12, 10), QStringLiteral("L"),
                                         QStringLiteral("MA RICE SHIPMENT"));
        // The job is made with a date alone, so the time is set here. A search up to 10-12-2026
        // must still find a job received at 23:59, which an upper bound at midnight would miss.
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET receive_date = :late WHERE id = :id"),
                    {{":late", QDateTime(QDate(2026, 12, 10), QTime(23, 59))}, {":id", shipment}});
        const qint64 plain = rows.job(QStringLiteral("26/00002"), QDate(2026, 12, 12));
        const qint64 inbound = rows.job(QStringLiteral("26/00003"), QDate(2026, 12, 10), QStringLiteral("I"));
        const ChangeLineRef first = rows.itemLine(shipment, QStringLiteral("26-00001"));
        const ChangeLineRef second = rows.detailLine(plain, QStringLiteral("26-00002"));
        const ChangeLineRef third = rows.itemLine(inbound, QStringLiteral("26-00003"));
        rows.setAnalyst(first, obrien);
        // The JBI line has the same analyst as the shipment line, so a search by O'Brien must
        // still leave it out because of its job kind.
        rows.setAnalyst(third, obrien);
        rows.resultRequest(first);
        // The denied request is filed before the waiting one, so this one line stands in two tabs:
        // as 26-00002-1 among the denied and as 26-00002-2 among the waiting.
        rows.resultRequest(second, QStringLiteral("NA"));
        rows.resultRequest(second);
        rows.resultRequest(third);
    }

    test::ChangeRows rows;
    RequestLists lists;
};

// With no criterion the JBI request is left out; it appears only when regisFlag is "I". In SQL
// LIKE an underscore matches any character, so 26/0____ would match 26/00001 there; the empty
// result expected for it shows that a batch number is compared as typed.
TEST_F(RequestListsTest, TheSearchNarrowsTheWaitingRequestsByEachCriterion)
{
    // Each setter fills in only the criterion under test. They are held as std::function because
    // some capture the fixture to ask for the item id, which a plain function pointer cannot do.
    const struct {
        const char* name;
        std::function<void(RequestSearch&)> set;
        QStringList expected;
    } cases[] = {
        {"nothing filled in: the job kind alone", [](RequestSearch&) {}, {"26-00002-2", "26-00001-1"}},
        {"JBI", [](RequestSearch& s) { s.regisFlag = QStringLiteral("I"); }, {"26-00003-1"}},
        {"analyst with an apostrophe",
         [](RequestSearch& s) { s.analystName = QStringLiteral("O'Brien"); },
         {"26-00001-1"}},
        {"every shipment type", [](RequestSearch& s) { s.jobType = kShipmentJobTypes; }, {"26-00001-1"}},
        {"job type N/A", [](RequestSearch& s) { s.jobType = QStringLiteral("N/A"); }, {"26-00002-2"}},
        {"batch number", [](RequestSearch& s) { s.batchNo = QStringLiteral("26/00002"); }, {"26-00002-2"}},
        {"partly typed batch number", [](RequestSearch& s) { s.batchNo = QStringLiteral("26/0____"); }, {}},
        {"sample ID", [](RequestSearch& s) { s.sampleNo = QStringLiteral("26-00001"); }, {"26-00001-1"}},
        {"item", [this](RequestSearch& s) { s.itemId = rows.itemId(); }, {"26-00002-2", "26-00001-1"}},
        {"from only", [](RequestSearch& s) { s.receivedFrom = QDate(2026, 12, 11); }, {"26-00002-2"}},
        {"to only, received at 23:59 of the day",
         [](RequestSearch& s) { s.receivedTo = QDate(2026, 12, 10); },
         {"26-00001-1"}},
        {"from after to",
         [](RequestSearch& s) {
             // A reversed range is not turned round: it lists nothing, although 10-12 to 12-12
             // would take in both jobs that are not JBI.
             s.receivedFrom = QDate(2026, 12, 12);
             s.receivedTo = QDate(2026, 12, 10);
         },
         {}},
        {"all together",
         [this](RequestSearch& s) {
             // Every criterion set here fits the shipment request, so together they must still
             // leave that one row; a condition that disturbed another would lose it. The same day
             // at both ends stands for the whole day.
             s.receivedFrom = QDate(2026, 12, 10);
             s.receivedTo = QDate(2026, 12, 10);
             s.itemId = rows.itemId();
             s.batchNo = QStringLiteral("26/00001");
             s.sampleNo = QStringLiteral("26-00001");
             s.jobType = kShipmentJobTypes;
             s.analystName = QStringLiteral("O'Brien");
         },
         {"26-00001-1"}},
    };
    for (const auto& c : cases) {
        RequestSearch search;
        c.set(search);
        EXPECT_EQ(sampleIds(lists.resultRequests(search, DecisionTab::Waiting)), c.expected) << c.name;
    }
}

TEST_F(RequestListsTest, EachResultTabListsOneStateAndTheStatusListTheDecidedOnes)
{
    EXPECT_EQ(sampleIds(lists.resultRequests({}, DecisionTab::NotApproved)), QStringList{"26-00002-1"});
    EXPECT_TRUE(sampleIds(lists.resultRequests({}, DecisionTab::Approved)).isEmpty());
    // The status list shows the bare sample number, while the tabs add the number of the request.
    // Of the four requests in the fixture only the denied one is decided.
    EXPECT_EQ(sampleIds(lists.decidedResults({})), QStringList{"26-00002"});
}

// A detail line's request shows the detail line, not the item line above it; a request whose line
// is gone, or whose line kind is not known, is not listed.
TEST_F(RequestListsTest, AWaitingRequestShowsItsOwnLine)
{
    const qint64 job = rows.job(QStringLiteral("26/00008"), QDate(2026, 12, 11));
    const ChangeLineRef detail = rows.detailLine(job, QStringLiteral("26-00081"));
    // Gives the item line above the detail line values of its own, so a query that read the parent
    // would show 9.9 ppb instead of the values of the detail line.
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis_group SET result = '9.9', unit = 'ppb'"
                               " WHERE id = (SELECT sample_regis_group_id FROM sample_regis_detail WHERE id = :id)"),
                {{":id", detail.id}});
    rows.resultRequest(detail);
    // The request is first made on a real line and then pointed at an id for which the test makes
    // no line.
    const qint64 gone = rows.resultRequest(rows.itemLine(job, QStringLiteral("26-00082")));
    rows.setRequest(QStringLiteral("t_rull"), gone, QStringLiteral("item_id = :missing"),
                    {{QStringLiteral(":missing"), 999999}});
    const qint64 unknown = rows.resultRequest(rows.itemLine(job, QStringLiteral("26-00083")));
    // Item lines and detail lines are kept in separate tables, so without item_kind nothing tells
    // which of them item_id refers to.
    rows.setRequest(QStringLiteral("t_rull"), unknown, QStringLiteral("item_kind = NULL"));

    RequestSearch search;
    // Keeps out the waiting requests of the fixture, so the single row expected below can only
    // come from this job.
    search.batchNo = QStringLiteral("26/00008");
    db::Query listed = lists.resultRequests(search, DecisionTab::Waiting);
    // Stops the test on an empty list, since the checks below need a current row.
    ASSERT_TRUE(listed.next());
    EXPECT_EQ(listed.text(QStringLiteral("sample_no")), QStringLiteral("26-00081-1"));
    // Id and kind are compared together, because the two line tables may use the same id and the
    // id alone would not prove the right line.
    EXPECT_EQ(ChangeLineRef::of(listed.int64(QStringLiteral("item_id")), listed.text(QStringLiteral("flag"))), detail);
    EXPECT_EQ(listed.text(QStringLiteral("result")), rows.lineValue(detail, QStringLiteral("result")).toString());
    EXPECT_EQ(listed.text(QStringLiteral("unit")), rows.lineValue(detail, QStringLiteral("unit")).toString());
    // A second row would be the request without a line or the one without a kind.
    EXPECT_FALSE(listed.next());
}

// Both waiting lists show the customer of the line's job, its commodity code, its first chemist and
// its analyst by name; a line without customer, chemist or analyst is listed all the same, with
// those names empty (its commodity is the "N/A" one every new line starts with).
TEST_F(RequestListsTest, AWaitingRequestShowsTheNamesOfItsLine)
{
    // One arg() call fills both %1 places. The expression for the present time is put into the SQL
    // text because a bound value would be stored as it is and not evaluated.
    const qint64 customer = test::insertedId(
        db(),
        QStringLiteral("INSERT INTO customer (code, name, active, system_staff, system_date, update_staff, update_date)"
                       " VALUES ('SF', 'Siam Foods', 'A', 1, %1, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()));
    const qint64 commodity = test::insertedId(
        db(), QStringLiteral(
                  "INSERT INTO commodity (bkk_code, name, active) VALUES ('RIC', 'Jasmine rice', 'A') RETURNING id"));
    const qint64 chemist =
        test::addStaff(db(), test::StaffRow::make(QStringLiteral("CH"), QStringLiteral("Chemist Chai")));
    const qint64 analyst =
        test::addStaff(db(), test::StaffRow::make(QStringLiteral("AN"), QStringLiteral("Analyst Anong")));
    const qint64 namedJob = rows.job(QStringLiteral("26/00007"), QDate(2026, 12, 11));
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET customer_id = :customer WHERE id = :id"),
                {{":customer", customer}, {":id", namedJob}});
    const ChangeLineRef named = rows.itemLine(namedJob, QStringLiteral("26-00071"));
    // Commodity and first chemist belong to the line, the customer to its job, so the list has to
    // gather the names from both.
    db::execute(db(),
                QStringLiteral(
                    "UPDATE sample_regis_group SET commodity_id = :commodity, first_chemist = :chemist WHERE id = :id"),
                {{":commodity", commodity}, {":chemist", chemist}, {":id", named.id}});
    rows.setAnalyst(named, analyst);
    // The named line is an item line and this one a detail line, so both kinds pass through the
    // two lists.
    const ChangeLineRef unnamed =
        rows.detailLine(rows.job(QStringLiteral("26/00006"), QDate(2026, 12, 11)), QStringLiteral("26-00061"));
    for (const ChangeLineRef& line : {named, unnamed}) {
        rows.resultRequest(line);
        rows.methodRequest(line);
    }

    // Gives the four name columns of the first row, or an empty list if there is no row. This
    // keeps a request that is missing apart from one whose names are empty, which must still give
    // four entries.
    const auto names = [](db::Query listed) {
        QStringList shown;
        if (listed.next()) {
            for (const char* column : {"customer", "com_code", "from_to", "analysts_staff"})
                shown << listed.text(QString::fromLatin1(column));
        }
        return shown;
    };
    // com_code joins the code and the name of the commodity with a slash, so N/A/N/A is the code
    // N/A followed by the name N/A.
    const struct {
        const char* sample;
        QStringList expected;
    } cases[] = {
        {"26-00071", {"Siam Foods", "RIC/Jasmine rice", "Chemist Chai", "Analyst Anong"}},
        {"26-00061", {"", "N/A/N/A", "", ""}},
    };
    for (const auto& c : cases) {
        RequestSearch search;
        search.sampleNo = QString::fromLatin1(c.sample);
        EXPECT_EQ(names(lists.resultRequests(search, DecisionTab::Waiting)), c.expected) << c.sample;
        // A method request filed without states waits for the lab manager, so this is the stage to
        // ask for.
        EXPECT_EQ(names(lists.methodRequests(search, MethodStage::LabManager, DecisionTab::Waiting)), c.expected)
            << c.sample;
    }
}

// Method requests in every (lm_status, new_status) pair, cancelled ones included.
TEST_F(RequestListsTest, MethodTabsListTheRequestsOfTheStage)
{
    const qint64 job = rows.job(QStringLiteral("26/00009"), QDate(2026, 12, 1));
    // lm holds the decision of the lab manager and state the final one. An empty state means that
    // the request has not come to the final decision; "C" can follow a request that still waits
    // for the lab manager as well as one already approved there.
    const struct {
        const char* sample;
        const char* lm;
        const char* state;
    } requests[] = {
        {"26-00091", "WA", ""},  {"26-00092", "A", "WA"}, {"26-00093", "NA", ""}, {"26-00094", "A", "A"},
        {"26-00095", "A", "NA"}, {"26-00096", "WA", "C"}, {"26-00097", "A", "C"},
    };
    for (const auto& r : requests)
        rows.methodRequest(rows.itemLine(job, QString::fromLatin1(r.sample)), QString::fromLatin1(r.lm),
                           QString::fromLatin1(r.state));
    // Keeps the eight characters of a number such as 26-00091 and drops what follows, so these
    // checks concern the choice of requests and not their numbering.
    const auto listed = [&](MethodStage stage, DecisionTab tab) {
        QStringList ids;
        for (const QString& id : sampleIds(lists.methodRequests({}, stage, tab)))
            ids << id.left(8);
        return ids;
    };
    EXPECT_EQ(listed(MethodStage::LabManager, DecisionTab::Waiting), QStringList{"26-00091"});
    // 26-00092 stands in two tabs at once: approved by the lab manager and waiting for the final
    // decision. Once the final state is A, NA or C, as in 26-00094, 26-00095 and 26-00097, the
    // request leaves this tab.
    EXPECT_EQ(listed(MethodStage::LabManager, DecisionTab::Approved), QStringList{"26-00092"});
    EXPECT_EQ(listed(MethodStage::LabManager, DecisionTab::NotApproved), QStringList{"26-00093"});
    EXPECT_EQ(listed(MethodStage::FinalDecision, DecisionTab::Waiting), QStringList{"26-00092"});
    EXPECT_EQ(listed(MethodStage::FinalDecision, DecisionTab::Approved), QStringList{"26-00094"});
    EXPECT_EQ(listed(MethodStage::FinalDecision, DecisionTab::NotApproved), QStringList{"26-00095"});
    // Cancelled requests are listed here and in none of the six tabs above. 26-00093, denied by
    // the lab manager, is not listed, because its final state is empty.
    EXPECT_EQ(sampleIds(lists.decidedMethods({})), (QStringList{"26-00097", "26-00096", "26-00095", "26-00094"}));
}

TEST(MethodStageTest, RolesAndTheirStages)
{
    // The stored role is matched with its case, so LM has a stage and lm has none; an empty role
    // has none either.
    const struct {
        const char* role;
        MethodStage stage;
    } cases[] = {{"LM", MethodStage::LabManager},
                 {"RC", MethodStage::LabManager},
                 {"AsstGM", MethodStage::FinalDecision},
                 {"SSD", MethodStage::FinalDecision},
                 {"TL", MethodStage::None},
                 {"lm", MethodStage::None},
                 {"", MethodStage::None}};
    for (const auto& c : cases)
        EXPECT_EQ(MethodStageOf(pelmora::common::Role::fromStored(QString::fromLatin1(c.role))), c.stage) << c.role;
}

} // namespace
} // namespace pelmora::changes
