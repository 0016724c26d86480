/*
 * Checks how the monitoring panel's criteria become three things: the line of text describing
 * them, the selection formula, and the samples that selection finds. The fixture inserts three
 * jobs that differ in customer, kind, priority, status and lab identification. A table of cases
 * then changes one or two criteria at a time, builds the selection against the database and runs
 * it. Sample order is compared too, so the expected lists also fix the sorting.
 */
#include "InformationFixture.h"

#include "db/Query.h"
#include "information/MonitoringCriteria.h"
#include "information/MonitoringSearch.h"
#include "support/ScreenTest.h" // readable texts in failed expectations

#include <functional>

using namespace pelmora;
using namespace pelmora::information;

namespace {

class MonitoringCriteriaTest : public information::test::InformationTest {
protected:
    MonitoringCriteriaTest()
    {
        alphaRice = addCustomer("Alpha Rice", "A01");
        alphaGrain = addCustomer("Alpha Grain", "A02", QStringLiteral("อัลฟา"));
        beta = addCustomer("Beta Foods", "B01");
        job1 = addJob("26/00001", {2026, 1, 10}, alphaGrain);
        // Values other than N/A in ma_sbs count as a shipment type; job3 is given N/A below as the
        // opposite case.
        setJob(job1, "ma_sbs", "MA RICE SHIPMENT");
        addItemLine(job1, "26-00001");
        setSample(job1, "26-00001", "lab_iden", "a1b");
        // A cancelled line on an otherwise active job: it shows up just in the case that turns
        // activeOnly off.
        addItemLine(job1, "26-00002", "C");
        job2 = addJob("26/00002", {2026, 2, 20}, beta, "I", "U");
        setJob(job2, "ma_sbs", "LOADING");
        addItemLine(job2, "26-00003");
        // Contains a1b but does not begin with it, which shows that the lab identification pattern
        // is tied to the start of the text.
        setSample(job2, "26-00003", "lab_iden", "xa1b");
        job3 = addJob("26/00003", {2026, 3, 1}, alphaRice, "L", "R", "CA");
        setJob(job3, "ma_sbs", "N/A");
        addItemLine(job3, "26-00004", "CA");
        setSample(job3, "26-00004", "sample_status", "CA");
    }

    // Runs the built selection and keeps the row order, so a comparison with a list checks sorting
    // as well as matching.
    QStringList matched(const MonitoringBuild& build)
    {
        QStringList samples;
        for (const QVariantMap& row : monitoringRows(build.selection))
            samples << row.value("sample_no").toString();
        return samples;
    }

    qint64 alphaRice = 0, alphaGrain = 0, beta = 0, job1 = 0, job2 = 0, job3 = 0;
};

// The range ends the day before job3 was received, 1 March.
MonitoringCriteria openingPanel()
{
    MonitoringCriteria c;
    c.received = {QDate(2026, 1, 1), QDate(2026, 2, 28)};
    return c;
}

// Starts from default criteria, where both receive dates are empty and activeOnly is on, then lets
// the case change what it needs. Cases about cancelled samples therefore have to switch activeOnly
// off.
MonitoringCriteria nothingButReceived(const std::function<void(MonitoringCriteria&)>& adjust)
{
    MonitoringCriteria c;
    adjust(c);
    return c;
}

TEST_F(MonitoringCriteriaTest, CriteriaGiveTheirTextTheirFormulaAndTheSamplesTheyMatch)
{
    struct Case {
        const char* name;
        MonitoringCriteria criteria;
        QString text;
        QStringList samples;
        // Left empty by most cases, in which case the formula is not compared.
        QString formulaPart = {};
    };
    // Samples come newest received first, and within one job by sample number, as 26-00001 before
    // 26-00002 shows. The inclusive to date of 28 February turns into "before 1 March" in the
    // formula, which keeps the whole last day. Jobs fall due 7 days after receipt, so job1 is due
    // on 17 January and job2 on 27 February, and a due limit on that very day still matches.
    const QList<Case> cases = {
        {"opening panel",
         openingPanel(),
         " Receive Date :01-01-2026 To 28-02-2026 ;",
         {"26-00003", "26-00001"},
         "{view_sample_monitoring.receive_date_order} >= Date(2026,1,1) and {view_sample_monitoring.receive_date_order} < Date(2026,3,1)"},
        {"both receive boxes empty", MonitoringCriteria{}, "", {"26-00003", "26-00001"}},
        {"all samples",
         nothingButReceived([](MonitoringCriteria& c) { c.activeOnly = false; }),
         "",
         {"26-00004", "26-00003", "26-00001", "26-00002"}},
        {"due to only",
         nothingButReceived([](MonitoringCriteria& c) { c.due.to = QDate(2026, 1, 17); }),
         " Due Date : N/A To 17-01-2026 ;",
         {"26-00001"}},
        {"due from only",
         nothingButReceived([](MonitoringCriteria& c) { c.due.from = QDate(2026, 2, 27); }),
         " Due Date : 27-02-2026 To N/A ;",
         {"26-00003"}},
        {"MA/SBS under JBL",
         nothingButReceived([](MonitoringCriteria& c) {
             // The job type counts just when a job kind is chosen; the next case sets a type under
             // All and gets neither text nor filter from it.
             c.jobKind = "L";
             c.jobType = kEveryShipmentType;
         }),
         " Type :JBL;Job Type : MA / SBS;",
         {"26-00001"},
         "{view_sample_monitoring.ma_sbs} <> 'N/A'"},
        {"a job type under All",
         nothingButReceived([](MonitoringCriteria& c) { c.jobType = "LOADING"; }),
         "",
         {"26-00003", "26-00001"}},
        {"lab identification",
         nothingButReceived([](MonitoringCriteria& c) { c.labIden = " a%b "; }),
         " Lab Iden :  a%b ;",
         {"26-00001"},
         "{view_sample_monitoring.lab_iden} like 'a*b'"},
        {"a customer text two names begin with",
         nothingButReceived([](MonitoringCriteria& c) { c.customerText = "Alpha"; }),
         " Customer : Alpha Grain;",
         {"26-00001"}},
        {"a THA pick",
         nothingButReceived([this](MonitoringCriteria& c) {
             // With an id given, the picked text is printed as it stands. Without one, "Alpha"
             // resolves to a single customer, Alpha Grain, although Alpha Rice was inserted first;
             // text matching nobody gives no samples instead of dropping the filter.
             c.customerText = QStringLiteral("อัลฟา /A02");
             c.customerId = alphaGrain;
         }),
         QStringLiteral(" Customer : อัลฟา /A02;"),
         {"26-00001"}},
        {"a customer text that finds nobody",
         nothingButReceived([](MonitoringCriteria& c) { c.customerText = "Gamma"; }),
         " Customer : Gamma;",
         {}},
        {"Canceled Assignment",
         nothingButReceived([](MonitoringCriteria& c) {
             c.batchStatus = "Canceled Assignment";
             // The matching sample is itself not active, so leaving activeOnly on would hide it.
             c.activeOnly = false;
         }),
         " Batch Status : Canceled Assignment;",
         {"26-00004"},
         "{view_sample_monitoring.status} = 'CA'"},
        {"priority and JBI",
         nothingButReceived([](MonitoringCriteria& c) {
             c.jobKind = "I";
             c.priority = "Urgent";
         }),
         " Type :JBI; Piority : Urgent;",
         {"26-00003"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const MonitoringBuild build = BuildMonitoringCriteria(db(), test.criteria);
        EXPECT_EQ(build.criteriaText, test.text);
        EXPECT_EQ(matched(build), test.samples);
        if (!test.formulaPart.isEmpty()) {
            // A part is looked for, not the whole formula, because other conditions may stand
            // beside it.
            EXPECT_TRUE(build.selection.formulaText().contains(test.formulaPart))
                << build.selection.formulaText().toStdString();
        }
    }
}

TEST_F(MonitoringCriteriaTest, TwoBuildsOfOnePanelAreTheSame)
{
    // Both builds start from equal criteria, so a difference would mean something was carried over
    // from the first.
    const MonitoringBuild first = BuildMonitoringCriteria(db(), openingPanel());
    const MonitoringBuild second = BuildMonitoringCriteria(db(), openingPanel());
    EXPECT_EQ(first.criteriaText, second.criteriaText);
    EXPECT_EQ(first.selection.formulaText(), second.selection.formulaText());
}

} // namespace
