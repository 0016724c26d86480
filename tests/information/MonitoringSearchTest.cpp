/*
 * Runs the monitoring search against a database that the fixture fills with seven listed samples,
 * comparing mostly whole lists so that order, ties and grouping are checked together. Criteria
 * become a reporting condition through BuildMonitoringCriteria; monitoringRows reads the list for
 * that condition in a chosen order and page size, and small helpers turn its rows into short
 * texts. Some tests add jobs, prints or values first, so their expected lists build on the jobs
 * and days of the constructor. Where sort values are equal the newer job is expected first, except
 * in ascending order of the receive date, which reverses the jobs too.
 */
#include "InformationFixture.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "information/MonitoringCriteria.h"
#include "information/MonitoringSearch.h"
#include "support/PagedReading.h"
#include "support/ScreenTest.h" // readable texts in failed expectations

using namespace pelmora;
using namespace pelmora::information;

namespace {

// One fixture for the list's rows: what each sample shows and which samples a search lists.
class MonitoringSearchTest : public information::test::InformationTest {
protected:
    // The order of insertion matters: later jobs get higher ids, and both the three-year limit and
    // the ties between jobs depend on them. A job added here shifts the row counts and indexes
    // that the tests expect.
    MonitoringSearchTest()
    {
        const qint64 below = addJob("25/00001", {2026, 1, 2}); // below the three-year window
        addItemLine(below, "25-00001");
        const qint64 start = addJob("26/00001", {2026, 1, 5});
        // These two ids become the lower limits of the list. 25/00001 was inserted before them and
        // stays out, while 26/00001 sits exactly on the limit and is still listed as the oldest
        // row.
        db::execute(db(), QStringLiteral("UPDATE company_version SET sr_filter_3y = :job, sg_filter_3y = :line"),
                    {{":job", start}, {":line", addItemLine(start, "26-00001")}});

        // A sample with several lines and detail lines, approved at different times.
        many = addJob("26/00002", {2026, 1, 10}, 0, "L", "R");
        // All lines of this job carry one sample number, so an item line, a group line and two
        // detail lines must come out as a single row.
        addItemLine(many, "26-00010");
        const qint64 group = addGroupLine(many, "26-00010");
        addDetailLine(group);
        addDetailLine(group, "C");
        // Only the group line gets an approval time. The row must show 20-01-2026 although the
        // sample's item line has none.
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET last_approve_date = :day WHERE id = :id"),
                    {{":day", QDateTime({2026, 1, 20}, {10, 0})}, {":id", group}});
        // With two prints four days apart the row reveals which one it takes: 25-01-2026, the
        // later.
        addPrint(many, "26-00010", QDateTime({2026, 1, 21}, {8, 0}));
        addPrint(many, "26-00010", QDateTime({2026, 1, 25}, {8, 0}));
        db::execute(db(), QStringLiteral("INSERT INTO date_entry (sample_no, sendMail_date) VALUES ('26-00010', :day)"),
                    {{":day", QDate(2026, 1, 26)}});

        // Two unnumbered samples of one job and one of another.
        const qint64 unnumbered = addJob("26/00003", {2026, 1, 12}, 0, "L", "U");
        addItemLine(unnumbered, "");
        // setLine writes to every line the job has at that moment, so it runs while there is just
        // one. The second line then gets its own description by id; the differing descriptions
        // make these two samples although neither has a number.
        setLine("sample_description", "Rice A", unnumbered);
        const qint64 second = addItemLine(unnumbered, "");
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET sample_description = 'Rice B' WHERE id = :id"),
                    {{":id", second}});
        // This job has no priority code, yet its row is expected to read Urgent, as the "U" job
        // above does.
        const qint64 another = addJob("26/00004", {2026, 1, 13}, 0, "I", "");
        addItemLine(another, "");

        // An all-cancelled sample; and a sample whose two lines meet one criterion each.
        cancelled = addJob("26/00005", {2026, 1, 14});
        // Both codes have to count as cancelled: if one of the two lines passed as active, the
        // sample would stay in the default list.
        addItemLine(cancelled, "26-00020", "C");
        addItemLine(cancelled, "26-00020", "CA");
        split = addJob("26/00006", {2026, 1, 15});
        const qint64 analysed = addItemLine(split, "26-00030");
        const qint64 approved = addItemLine(split, "26-00030");
        // The analyst goes on the first line and the approval on the second, so each criterion
        // finds the sample alone but no single line meets both.
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET analysts_staff = 1 WHERE id = :id"),
                    {{":id", analysed}});
        db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET last_approve_date = :day WHERE id = :id"),
                    {{":day", QDateTime({2026, 1, 16}, {9, 0})}, {":id", approved}});
    }
    // Sets one column on all lines of a job. A placeholder can bind a value but not a column name,
    // so the name is written into the statement itself and must be a plain column name chosen by
    // the test; the value is bound.
    void setLine(const char* column, const char* value, qint64 jobId)
    {
        db::execute(db(),
                    QStringLiteral("UPDATE sample_regis_group SET %1 = :value WHERE sample_regis_id = :job")
                        .arg(QLatin1String(column)),
                    {{":value", QString::fromUtf8(value)}, {":job", jobId}});
    }
    // The visible values of one list row as text. The defaulted comparison covers all seven
    // fields, so an expected row must also state which of them are empty.
    struct Row {
        QString job, sample, description, priority, lastApproved, reported, sendMail;
        bool operator==(const Row&) const = default;
    };
    // Takes the whole path from criteria to list in the default order. Dates become dd-MM-yyyy and
    // a missing one becomes an empty string, which lets a test write a full Row without null
    // values.
    QList<Row> rows(const MonitoringCriteria& criteria)
    {
        QList<Row> found;
        for (const QVariantMap& row : monitoringRows(BuildMonitoringCriteria(db(), criteria).selection)) {
            const auto day = [&](const char* column) {
                const QDate d = db::Query::toDate(row.value(QString::fromLatin1(column)));
                return d.isValid() ? d.toString("dd-MM-yyyy") : QString();
            };
            const auto text = [&](const char* column) { return row.value(QString::fromLatin1(column)).toString(); };
            found.append({text("job_no"), text("sample_no"), text("sample_description"), text("piority"),
                          day("last_approve_date"), day("report_date"), day("sendmail_date")});
        }
        return found;
    }
    // Gives "job sample" per row in list order. An unnumbered sample leaves the blank at the end,
    // and two of one job give equal texts.
    QStringList samplesOf(const MonitoringCriteria& criteria)
    {
        QStringList found;
        for (const Row& row : rows(criteria))
            found << row.job + " " + row.sample;
        return found;
    }

    // Switching off activeOnly lets the cancelled sample in, so with the fixture's data alone this
    // condition yields seven rows.
    reporting::Condition everySample()
    {
        MonitoringCriteria all;
        all.activeOnly = false;
        return BuildMonitoringCriteria(db(), all).selection;
    }

    // Job ids, not line ids. They are kept for tests that print these jobs' samples or change
    // their columns later.
    qint64 many = 0, cancelled = 0, split = 0;
};

TEST_F(MonitoringSearchTest, OneRowPerSampleWithItsValues)
{
    MonitoringCriteria all;
    all.activeOnly = false;
    // The default order is newest received first, from 15 January down to 5 January. Seven rows
    // come from six jobs, because 26/00003 has two samples.
    const QList<Row> found = rows(all);
    ASSERT_EQ(found.size(), 7);
    EXPECT_EQ(found[0], (Row{"JBL26/00006", "26-00030", "", "Regular", "16-01-2026", "", ""}));
    EXPECT_EQ(found[1], (Row{"JBL26/00005", "26-00020", "", "Regular", "", "", ""}));
    EXPECT_EQ(found[2], (Row{"JBI26/00004", "", "", "Urgent", "", "", ""}));
    EXPECT_EQ(found[3].job, "JBL26/00003");
    EXPECT_EQ(found[4].job, "JBL26/00003");
    EXPECT_EQ(QStringList({found[3].description, found[4].description}).size(), 2);
    // Which of the two unnumbered samples comes first is left open here; what matters is that they
    // were not merged into one row.
    EXPECT_NE(found[3].description, found[4].description);
    EXPECT_EQ(found[3].priority, "Urgent");
    EXPECT_EQ(found[5], (Row{"JBL26/00002", "26-00010", "", "Regular", "20-01-2026", "25-01-2026", "26-01-2026"}));
    EXPECT_EQ(found[6].job, "JBL26/00001");
}

TEST_F(MonitoringSearchTest, ActiveSamplesLeaveOutCancelledLines)
{
    // Criteria start with activeOnly set, so this first search already filters. The second look
    // shows that the sample is missing because of its cancelled lines and not for another reason.
    MonitoringCriteria active;
    EXPECT_FALSE(samplesOf(active).contains("JBL26/00005 26-00020"));
    active.activeOnly = false;
    EXPECT_TRUE(samplesOf(active).contains("JBL26/00005 26-00020"));
}

TEST_F(MonitoringSearchTest, EveryCriterionMustHoldOnOneLine)
{
    MonitoringCriteria both;
    both.analystName = "ADMINISTRATOR";
    both.analystId = 1;
    EXPECT_EQ(samplesOf(both), QStringList({"JBL26/00006 26-00030"}));
    // The range is a single day and the approval was at 09:00, so the last day must count in full.
    // Still nothing is found: the line with the analyst has no approval, and the approved line was
    // not given that analyst.
    both.lastApproved = {QDate(2026, 1, 16), QDate(2026, 1, 16)};
    EXPECT_EQ(samplesOf(both), QStringList());
    // With the analyst criteria removed the same range does find the sample, which proves that the
    // empty result came from combining them.
    both.analystName.clear();
    both.analystId.reset();
    EXPECT_EQ(samplesOf(both), QStringList({"JBL26/00006 26-00030"}));
}

// Unlike samplesOf this adds the description, to tell unnumbered samples of one job apart. Empty
// parts keep their blanks: "JBL26/00006 26-00030 " ends in one, and "JBI26/00004  " ends in two.
QStringList samplesIn(const QList<QVariantMap>& rows)
{
    QStringList samples;
    for (const QVariantMap& row : rows)
        samples << row.value("job_no").toString() + " " + row.value("sample_no").toString() + " "
                       + row.value("sample_description").toString();
    return samples;
}

TEST_F(MonitoringSearchTest, PagesOfAnySizeReadTheSameListAndTheCountAgrees)
{
    const qint64 tie = addJob("26/00007", {2026, 1, 15}); // received with 26/00006: the newer job first
    addItemLine(tie, "26-00040");
    addItemLine(tie, "26-00041");
    const reporting::Condition all = everySample();
    // The fixture's seven rows and the two new samples make nine. A page size of 100 reads them in
    // one go, which serves as the reference for order and count.
    const QStringList newestFirst = samplesIn(monitoringRows(all, "receive_date", true, 100));
    ASSERT_EQ(newestFirst.size(), 9);
    EXPECT_EQ(newestFirst.mid(0, 3),
              QStringList({"JBL26/00007 26-00040 ", "JBL26/00007 26-00041 ", "JBL26/00006 26-00030 "}));
    EXPECT_EQ(newestFirst.last(), "JBL26/00001 26-00001 ");
    EXPECT_EQ(MonitoringSearch(db(), all).count(), 9);

    // In every order, both ways, in pages of one row or job, of two, and of the list's own size.
    pelmora::test::ExpectEveryPageSizeReadsTheWholeList(
        [&](int perPage) {
            // The third argument limits the jobs and the fourth the rows of a page. Small sizes
            // apply to both, while the job limit is capped at kJobsPerPage when the list's own row
            // size is tried.
            return std::make_shared<MonitoringSearch>(db(), all, std::min(perPage, MonitoringSearch::kJobsPerPage),
                                                      perPage);
        },
        {1, 2, MonitoringSearch::kRowsPerPage}, MonitoringSearch(db(), all).declaration().identity);
    // Oldest first walks the jobs the other way; a job's samples keep their order.
    const QStringList oldestFirst = samplesIn(monitoringRows(all, "receive_date", false));
    EXPECT_EQ(oldestFirst.first(), "JBL26/00001 26-00001 ");
    // The first five jobs fill indexes 0 to 5, as 26/00003 takes two rows. The tie now puts
    // 26/00006 before 26/00007, but 26-00040 still precedes 26-00041.
    EXPECT_EQ(oldestFirst.mid(6),
              QStringList({"JBL26/00006 26-00030 ", "JBL26/00007 26-00040 ", "JBL26/00007 26-00041 "}));
}

TEST_F(MonitoringSearchTest, AnotherColumnIsOrderedByTheDatabaseWithEmptyValuesLowest)
{
    const reporting::Condition all = everySample();
    // One sample has been printed, so descending order puts it first and ascending order last; the
    // six rows without a date keep the newest job first.
    const QList<QVariantMap> printedFirst = monitoringRows(all, "report_date", true);
    ASSERT_EQ(printedFirst.size(), 7);
    EXPECT_EQ(printedFirst.first().value("sample_no").toString(), "26-00010");
    EXPECT_EQ(printedFirst[1].value("job_no").toString(), "JBL26/00006")
        << "then the newest job among the never printed";
    EXPECT_EQ(monitoringRows(all, "report_date", false).last().value("sample_no").toString(), "26-00010");
    EXPECT_EQ(monitoringRows(all, "sendmail_date", true).first().value("sample_no").toString(), "26-00010");
    EXPECT_EQ(monitoringRows(all, "sendmail_date", false).last().value("sample_no").toString(), "26-00010");

    // The three unnumbered rows lead in ascending order. Among them 26/00004 comes before
    // 26/00003, since a tie prefers the newer job in this direction too, and Rice A comes before
    // Rice B.
    const QStringList bySample = samplesIn(monitoringRows(all, "sample_no", false));
    EXPECT_EQ(bySample.mid(0, 3), QStringList({"JBI26/00004  ", "JBL26/00003  Rice A", "JBL26/00003  Rice B"}));
    EXPECT_EQ(bySample.last(), "JBL26/00006 26-00030 ");
    EXPECT_EQ(samplesIn(monitoringRows(all, "sample_no", true)).first(), "JBL26/00006 26-00030 ");

    // The sort field is checked when a page is asked for, so building the search does not throw. A
    // name is accepted only if the list shows that column; being a real column of the view is not
    // enough.
    MonitoringSearch search(db(), all);
    EXPECT_THROW(search.page({.sortField = "sample_no; DELETE FROM sample_regis"}), db::DbError);
    EXPECT_THROW(search.page({.sortField = "line_status"}), db::DbError) << "a view column that the list does not show";
}

TEST_F(MonitoringSearchTest, TheReportedDateIsEachSamplesLastPrintOnEveryPage)
{
    // Two samples of a job printed at one time with a sample of an older job, which was printed
    // before 26-00010 too; a cancelled sample printed last is not listed.
    const QDateTime noon({2026, 2, 2}, {12, 0});
    const qint64 tie = addJob("26/00007", {2026, 1, 16});
    // The higher number is inserted first, so the expected 26-00040 before 26-00041 can come only
    // from sorting by sample number and not by insertion.
    addItemLine(tie, "26-00041");
    addItemLine(tie, "26-00040");
    for (const char* sample : {"26-00041", "26-00040"})
        addPrint(tie, sample, noon);
    // This print is older than both of 26-00010. Sorting by a first print would put 26-00030 ahead
    // of it in ascending order; sorting by the last print, at noon on 2 February, puts it behind.
    addPrint(split, "26-00030", QDateTime({2026, 1, 20}, {8, 0}));
    addPrint(split, "26-00030", noon);
    addPrint(cancelled, "26-00020", QDateTime({2026, 3, 1}, {8, 0}));
    const reporting::Condition active = BuildMonitoringCriteria(db(), MonitoringCriteria{}).selection;

    const QStringList printedNewestFirst = {"JBL26/00007 26-00040 ", "JBL26/00007 26-00041 ", "JBL26/00006 26-00030 ",
                                            "JBL26/00002 26-00010 "};
    // These four rows share the empty date and keep this order in both directions; the whole block
    // only moves from the end to the front.
    const QStringList neverPrinted = {"JBI26/00004  ", "JBL26/00003  Rice A", "JBL26/00003  Rice B",
                                      "JBL26/00001 26-00001 "};
    const QStringList printedOldestFirst = {"JBL26/00002 26-00010 ", "JBL26/00007 26-00040 ", "JBL26/00007 26-00041 ",
                                            "JBL26/00006 26-00030 "};
    // Pages of one row break every tie. With three, the descending list changes from printed to
    // never printed inside its second page, after 26-00010, and the ascending list separates
    // 26-00040 from 26-00041 between its second and third.
    for (int perPage : {1, 3, 100}) {
        EXPECT_EQ(samplesIn(monitoringRows(active, "report_date", true, perPage)), printedNewestFirst + neverPrinted)
            << perPage;
        EXPECT_EQ(samplesIn(monitoringRows(active, "report_date", false, perPage)), neverPrinted + printedOldestFirst)
            << perPage;
    }
}

TEST_F(MonitoringSearchTest, AColumnOfTheJobOrdersItsJobsWithEmptyValuesLowest)
{
    // Invoice numbers and customers' names compared without case: a tie goes to the newer job (of
    // another customer too).
    setJob(many, "inv_no", "b-7");
    setJob(split, "inv_no", "a-9");
    // This job's id is not kept by the fixture, so it is found by its batch number. "A-9" equals
    // "a-9" without case, and the newer 26/00006 therefore goes first in both directions.
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET inv_no = 'A-9' WHERE batch_no = '26/00003'"));
    setJob(many, "customer_id", addCustomer("Beta Foods", "C1"));
    setJob(split, "customer_id", addCustomer("alpha farm", "C2"));
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET customer_id = :customer WHERE batch_no = '26/00003'"),
                {{":customer", addCustomer("Alpha Farm", "C3")}});
    // The expected jobs are given by the last five digits, one entry per row, which is why 00003
    // stands twice.
    struct Case {
        const char* field;
        bool descending;
        QStringList jobs;
    };
    const Case cases[] = {
        {"inv_no", true, {"00002", "00006", "00003", "00003", "00005", "00004", "00001"}},
        {"inv_no", false, {"00005", "00004", "00001", "00006", "00003", "00003", "00002"}},
        {"customer", true, {"00002", "00006", "00003", "00003", "00005", "00004", "00001"}},
        {"customer", false, {"00005", "00004", "00001", "00006", "00003", "00003", "00002"}},
        {"piority", true, {"00004", "00003", "00003", "00006", "00005", "00002", "00001"}},
        {"piority", false, {"00006", "00005", "00002", "00001", "00004", "00003", "00003"}},
    };
    for (const Case& c : cases) {
        for (int perPage : {1, 3}) {
            QStringList jobs;
            // mid(3) cuts the year and slash, turning "26/00002" into "00002".
            for (const QVariantMap& row : monitoringRows(everySample(), c.field, c.descending, perPage))
                jobs << row.value("batch_no").toString().mid(3);
            EXPECT_EQ(jobs, c.jobs) << c.field << (c.descending ? " descending " : " ascending ") << perPage;
        }
    }
}

TEST_F(MonitoringSearchTest, StatusColumnsAreOrderedByTheWordShown)
{
    // Codes whose order differs from their words' ("F" Finished before "FA" Final Approved, "R"
    // Reworked before "RE" Result Entered); a padded code; an unknown code shows no word.
    const std::pair<const char*, const char*> statuses[] = {{"26/00001", "X"},  {"26/00002", "F"}, {"26/00003", "FA"},
                                                            {"26/00004", "R "}, {"26/00005", "N"}, {"26/00006", "RE"}};
    // The same code goes to the job and to all its lines, so one expected order serves both status
    // columns.
    for (const auto& [batch, code] : statuses) {
        db::execute(db(), QStringLiteral("UPDATE sample_regis SET status = :code WHERE batch_no = :batch"),
                    {{":code", QString::fromLatin1(code)}, {":batch", QString::fromLatin1(batch)}});
        db::execute(db(),
                    QStringLiteral("UPDATE sample_regis_group SET sample_status = :code"
                                   " WHERE sample_regis_id = (SELECT id FROM sample_regis WHERE batch_no = :batch)"),
                    {{":code", QString::fromLatin1(code)}, {":batch", QString::fromLatin1(batch)}});
    }
    // Sorting by code would begin with 26/00002 ("F") and end with 26/00001 ("X"). By word the
    // unknown code leads, Final Approved comes before Finished, and "R " is last because it reads
    // Reworked once its padding is ignored.
    const QStringList byWord = {"JBL26/00001", "JBL26/00003", "JBL26/00003", "JBL26/00002",
                                "JBL26/00005", "JBL26/00006", "JBI26/00004"};
    // No two jobs share a word, so there is no tie to keep and turning the list round is enough.
    // It runs 00004, 00006, 00005, 00002, 00003, 00003, 00001.
    QStringList byWordDescending(byWord.rbegin(), byWord.rend() - 1);
    byWordDescending << "JBL26/00001"; // no word stays lowest
    struct Case {
        const char* field;
        bool descending;
        QStringList jobs;
    };
    for (const Case& c : {Case{"status", false, byWord}, Case{"status", true, byWordDescending},
                          Case{"sample_status", false, byWord}, Case{"sample_status", true, byWordDescending}}) {
        QStringList jobs;
        for (const QVariantMap& row : monitoringRows(everySample(), c.field, c.descending))
            jobs << row.value("job_no").toString();
        EXPECT_EQ(jobs, c.jobs) << c.field << (c.descending ? " descending" : " ascending");
    }
}

} // namespace
