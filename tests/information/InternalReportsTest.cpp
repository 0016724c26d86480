/*
 * Checks the item summary, analyst job and turnaround reports against a few jobs written to a test
 * database. A criteria object goes into a print function, which returns a request holding a
 * selection and formula values. The fixture's helpers open that request with the templates in the
 * reports folder, then count the fetched rows, look up a formula or render the text. Expected
 * figures follow from the rows inserted by the fixture constructor, so changing a date, status or
 * customer there moves numbers in several tests. The plain tests cover shared pieces: the average
 * text, the receive range, the period label and the year lists.
 */
#include "SummaryRows.h"

#include "information/InternalReports.h"
#include "information/JobCompletion.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"

#include <QDir>
#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::information;

namespace {

// gtest builds a new fixture object for each TEST_F, so the constructor's rows go in before the
// test body runs; a test may then add jobs of its own, as the turnaround test does.
class InternalReportsTest : public information::test::SummaryTest {
protected:
    InternalReportsTest()
    {
        const qint64 food = section("FD", "Food");
        malee = staff("CH1", "Malee", food);
        somchai = staff("CH2", "Somchai", food);
        lead = item("PB", "Lead");
        leadSoluble = item("PB2", "Lead soluble");
        // "N" makes cadmium the inactive item: the inactive case finds just its 7-day line, the
        // active case the other three.
        cadmium = item("CD", "Cadmium", "N");
        northern = customer("C1", "Northern Rice");
        southern = customer("C2", "Southern Grain");
        maize = commodity("MZ", "Maize");

        // 1 May: lead in 2 days, cadmium in 7; a cancelled line and one without a result left out.
        const qint64 may = job("L", "58/00001", at(2015, 5, 1), at(2015, 5, 3), northern);
        line(may, {.sampleNo = "58-00001", .itemId = lead, .analystId = malee, .result = at(2015, 5, 3, 11)});
        line(may, {.sampleNo = "58-00001", .itemId = cadmium, .analystId = malee, .result = at(2015, 5, 8, 15)});
        // The cancelled line has a result of 9 May; if it were counted, the sample's days would go
        // from 7 to 8 and the May averages would change.
        line(may,
             {.sampleNo = "58-00001", .itemId = lead, .status = "C", .analystId = malee, .result = at(2015, 5, 9)});
        // 31 May at 23:30, a JBI job: lead the next day.
        const qint64 lateMay = job("I", "58/00001", at(2015, 5, 31, 23, 30), at(2015, 6, 1), southern);
        // Days are calendar dates apart, not hours. 31 May 23:30 to 1 June 12:00:01 is about half
        // a day and counts as 1, while the cadmium line above, 7 days and 15 hours, stays 7.
        line(lateMay, {.sampleNo = "58-00002",
                       .itemId = lead,
                       .analystId = malee,
                       .result = at(2015, 6, 1, 12, 0, 1),
                       .description = "Maize flour"});
        // 10 June: a group line whose detail line (soluble lead) took 2 days; another still open.
        const qint64 june = job("L", "58/00002", at(2015, 6, 10), at(2015, 6, 11), northern);
        // The group line has no item, analyst or result of its own; the work is on its detail
        // lines. The item summary takes the finished detail, while the analyst list takes both,
        // because an open line is still assigned work.
        const qint64 group = line(june, {.sampleNo = "58-00003", .commodityId = maize});
        detail(group, {.itemId = leadSoluble, .analystId = somchai, .result = at(2015, 6, 12)});
        detail(group, {.itemId = lead, .analystId = somchai});
    }

    // Needs PELMORA_SOURCE_DIR in the environment, since the templates are read from the reports
    // folder below it.
    std::unique_ptr<reporting::ReportDocument> open(const reporting::BatchDocument& request)
    {
        const QString folder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        return request.open(reporting::ReportApplication(db(), folder));
    }
    // Runs the request's selection through the report's own data source, so this is the number of
    // rows the report gets, independent of the totals in its formulas.
    qint64 printedRows(const reporting::BatchDocument& request)
    {
        auto report = open(request);
        return report->source().fetch(report->selection(), {}).size();
    }
    // A formula field of the request, set or read by the layout.
    QString formula(const reporting::BatchDocument& request, const QString& name)
    {
        // Works on a copy, so the request keeps its own list. Late formulas are read from the
        // database just when the name is one of them, and they are appended, so a value already
        // set under the same name is found first.
        QList<std::pair<QString, QVariant>> values = request.formulas;
        if (request.lateFormulas.names.contains(name))
            values += request.lateFormulas.read(db());
        for (const auto& [field, value] : values) {
            if (field == name)
                return value.toString();
        }
        // A marker rather than an empty text, so a formula that was never set can't pass for one
        // set to blank.
        return QStringLiteral("(not set)");
    }

    qint64 malee = 0, somchai = 0, lead = 0, leadSoluble = 0, cadmium = 0, northern = 0, southern = 0, maize = 0;
};

} // namespace

TEST(AverageDays, IsCutNotRounded)
{
    // Total days come first, then the number of lines. 7 / 3 = 2.333 is cut to 2.33, and a whole
    // result such as 6 / 3 prints without decimals.
    EXPECT_EQ(AverageDaysText(7, 3), "2.33 Days");
    EXPECT_EQ(AverageDaysText(6, 3), "2 Days");
    // This pair tells cutting from rounding: 11 / 3 = 3.666 would round to 3.67.
    EXPECT_EQ(AverageDaysText(11, 3), "3.66 Days");
    EXPECT_EQ(AverageDaysText(5, 2), "2.5 Days");
    // No lines means a count of zero; the text must still come out instead of a division by zero.
    EXPECT_EQ(AverageDaysText(0, 0), "0 Days");
}

TEST(ReceiveRanges, CaptionAndSelectionByTheEndsGiven)
{
    const QDate first(2015, 5, 1);
    const QDate last(2015, 5, 31);
    EXPECT_EQ((ReceiveRange{first, last}.captionText()), " 01-05-2015 To 31-05-2015");
    // A missing end prints as N/A. The leading space, and the trailing one after a missing to
    // date, are part of the expected text.
    EXPECT_EQ((ReceiveRange{first, {}}.captionText()), " 01-05-2015 To N/A ");
    EXPECT_EQ((ReceiveRange{{}, last}.captionText()), " N/A To 31-05-2015");
    EXPECT_EQ((ReceiveRange{}.captionText()), " N/A To N/A ");
    // With neither end given the range adds no condition, so undated rows of the field are not
    // filtered out either.
    EXPECT_TRUE(ReceiveRange{}.on("v.d").isAll());
    // A from after the to is taken as it stands.
    EXPECT_FALSE((ReceiveRange{last, first}.on("v.d").isAll()));
}

TEST(PeriodLabels, MonthAndYearChosenOrNot)
{
    struct Case {
        std::optional<int> month, year;
        const char* twoDigits;
        const char* fourDigits;
    };
    // The default style gives a two-digit year; four digits have to be asked for.
    PeriodLabelStyle full;
    full.yearDigits = 4;
    // A month without a year has no space before the dash, unlike the other three forms, and the
    // year style makes no difference to it.
    for (const Case& c : std::vector<Case>{{1, 2015, "January - 15", "January - 2015"},
                                           {1, {}, "January- N/A", "January- N/A"},
                                           {{}, 2015, "N/A - 15", "N/A - 2015"},
                                           {{}, {}, "N/A - N/A", "N/A - N/A"}}) {
        EXPECT_EQ(PeriodLabel({}, {c.month, c.year}), c.twoDigits);
        EXPECT_EQ(PeriodLabel(full, {c.month, c.year}), c.fourDigits);
    }
}

TEST(ReportLists, YearsAndFiscalYearsUpToNow)
{
    const QStringList years = YearItems(2016);
    // The blank first entry stands for no year chosen; the years after it carry a leading space,
    // which is part of the item text.
    EXPECT_EQ(years.first(), "");
    EXPECT_EQ(years.at(1), " 2002");
    EXPECT_EQ(years.last(), " 2016");
    const QStringList codes = FiscalYearItems(62);
    EXPECT_EQ(codes.at(1), " 51");
    EXPECT_EQ(codes.last(), " 62");
    // Codes 51 to 62 are twelve entries, and the entry ahead of them makes thirteen.
    EXPECT_EQ(codes.size(), 13);
}

TEST_F(InternalReportsTest, ItemSummaryCountsWhatItPrints)
{
    struct Case {
        const char* name;
        std::function<void(ItemSummaryCriteria&)> set;
        int lines;
        const char* samples;
        const char* customers;
        const char* average;
    };
    // The finished lines took 2, 7, 1 and 2 days: 12 / 4 gives the 3 Days of the first case. The
    // cases below are subsets of these four lines.
    const std::vector<Case> cases = {
        {"no criteria", [](ItemSummaryCriteria&) {}, 4, "3", "2", "3 Days"},
        {"May, a line at 23:30 on the to day",
         [](ItemSummaryCriteria& c) {
             // The to date covers its whole day, so the job received at 23:30 is in: (2 + 7 + 1) /
             // 3 = 3.33.
             c.received = {QDate(2015, 5, 1), QDate(2015, 5, 31)};
         },
         3, "2", "2", "3.33 Days"},
        {"from 31 May", [](ItemSummaryCriteria& c) { c.received.from = QDate(2015, 5, 31); }, 2, "2", "2", "1.5 Days"},
        {"to 30 May", [](ItemSummaryCriteria& c) { c.received.to = QDate(2015, 5, 30); }, 2, "1", "1", "4.5 Days"},
        {"lead and cadmium",
         [&](ItemSummaryCriteria& c) {
             // Items match by id, so soluble lead, an item of its own, stays out although its name
             // starts with Lead; that leaves 10 days over 3 lines.
             c.itemIds = {cadmium, lead};
         },
         3, "2", "2", "3.33 Days"},
        {"description", [](ItemSummaryCriteria& c) { c.sampleDescription = "Maize flour"; }, 1, "1", "1", "1 Days"},
        {"customer", [&](ItemSummaryCriteria& c) { c.customerId = northern; }, 3, "2", "1", "3.66 Days"},
        {"commodity", [&](ItemSummaryCriteria& c) { c.commodityId = maize; }, 1, "1", "1", "2 Days"},
        {"inactive items", [](ItemSummaryCriteria& c) { c.items = ItemStatusOption::Inactive; }, 1, "1", "1", "7 Days"},
        {"active items", [](ItemSummaryCriteria& c) { c.items = ItemStatusOption::Active; }, 3, "3", "2", "1.66 Days"},
        {"nothing",
         [](ItemSummaryCriteria& c) {
             // A range before the first job: the counts must read 0 and the average 0 Days, not be
             // left unset.
             c.received = {QDate(2014, 1, 1), QDate(2014, 12, 31)};
         },
         0, "0", "0", "0 Days"},
    };
    for (const Case& c : cases) {
        // Fresh criteria for each case, so nothing set by one case filters the next.
        ItemSummaryCriteria criteria;
        c.set(criteria);
        const reporting::BatchDocument print = ItemSummaryPrint(criteria);
        EXPECT_EQ(printedRows(print), c.lines) << c.name;
        EXPECT_EQ(formula(print, "count_sample"), c.samples) << c.name;
        EXPECT_EQ(formula(print, "count_customer"), c.customers) << c.name;
        EXPECT_EQ(formula(print, "count_time"), c.average) << c.name;
        EXPECT_EQ(formula(print, "receive_date"), criteria.received.captionText()) << c.name;
    }
}

TEST_F(InternalReportsTest, ChosenItemsSelectByIdInListOrder)
{
    ItemSummaryCriteria criteria;
    // Cadmium was inserted after lead but is listed first, so the check below fails if the ids are
    // put in insertion order.
    criteria.itemIds = {cadmium, lead};
    const QString formulaText = ItemSummaryPrint(criteria).selection.formulaText();
    EXPECT_TRUE(formulaText.contains(QStringLiteral("%1, %2").arg(cadmium).arg(lead))) << formulaText.toStdString();
}

TEST_F(InternalReportsTest, AnalystJobsCountJbiSamplesUnderTheSameCriteria)
{
    struct Case {
        const char* name;
        // Filled in the order job kind, period as month and year, analyst.
        AnalystJobCriteria criteria;
        int lines;
        const char* totalJbi;
        const char* month;
    };
    // Five lines without criteria: two of the May job, one of the JBI job and both June details,
    // the open one included. The cancelled line is out.
    const std::vector<Case> cases = {
        {"no criteria", {}, 5, "1", "N/A - N/A"},
        {"JBL", {JobKind::JBL, {}, {}}, 4, "0", "N/A - N/A"},
        {"JBI", {JobKind::JBI, {}, {}}, 1, "1", "N/A - N/A"},
        {"May 2015", {JobKind::All, {5, 2015}, {}}, 3, "1", "May - 15"},
        {"June", {JobKind::All, {6, {}}, {}}, 2, "0", "June- N/A"},
        {"2016", {JobKind::All, {{}, 2016}, {}}, 0, "0", "N/A - 16"},
        {"Somchai", {JobKind::All, {}, somchai}, 2, "0", "N/A - N/A"},
    };
    for (const Case& c : cases) {
        const reporting::BatchDocument print = AnalystJobPrint(c.criteria);
        EXPECT_EQ(printedRows(print), c.lines) << c.name;
        // The JBI total counts samples under the same criteria as the rows, so choosing JBL or
        // June brings it to 0.
        EXPECT_EQ(formula(print, "total_jbi"), c.totalJbi) << c.name;
        EXPECT_EQ(formula(print, "month"), c.month) << c.name;
        EXPECT_EQ(formula(print, "job_type"), JobKindText(c.criteria.kind)) << c.name;
    }
}

TEST_F(InternalReportsTest, TurnaroundTakesTheWholeToDay)
{
    // The second date is the one a result is judged late against; here the result of 6 April comes
    // after 3 April.
    const qint64 april = job("L", "58/00003", at(2015, 4, 1, 8), at(2015, 4, 3));
    line(april, {.sampleNo = "58-00004", .itemId = lead, .result = at(2015, 4, 6)});
    // Received at 15:00 on the last day of the range; a to date compared as midnight would lose
    // it.
    const qint64 lastOfApril = job("L", "58/00004", at(2015, 4, 30, 15), at(2015, 5, 6));
    line(lastOfApril, {.sampleNo = "58-00005", .itemId = lead, .result = at(2015, 5, 2)});
    struct Case {
        const char* name;
        ReceiveRange range;
        int samples;
    };
    // Rows are samples, not lines: three from the fixture and the two added here make 5, although
    // 58-00001 has two counted lines.
    for (const Case& c : std::vector<Case>{{"no dates", {}, 5},
                                           {"from 1 April", {QDate(2015, 4, 1), {}}, 5},
                                           {"April", {QDate(2015, 4, 1), QDate(2015, 4, 30)}, 2},
                                           {"to 31 March", {{}, QDate(2015, 3, 31)}, 0}}) {
        EXPECT_EQ(printedRows(TurnaroundPrint(TurnaroundForm::Detail, c.range)), c.samples) << c.name;
        EXPECT_EQ(printedRows(TurnaroundPrint(TurnaroundForm::Summary, c.range)), c.samples) << c.name;
    }
    const QString detail =
        open(TurnaroundPrint(TurnaroundForm::Detail, {QDate(2015, 4, 1), QDate(2015, 4, 30)}))->render().text();
    EXPECT_TRUE(detail.contains("01-04-2015 To 30-04-2015")) << detail.toStdString();
    // 1 to 6 April is 5 days, and the result is later than 3 April, hence Late; the 30 April
    // sample took 2 days and beat its 6 May date.
    EXPECT_TRUE(
        detail.contains("01-04-2015 | JBL58/00003 | 58-00004 | Rice |  | 03-04-2015 | 06-04-2015 |  | 5 | Late"))
        << detail.toStdString();
    EXPECT_TRUE(
        detail.contains("30-04-2015 | JBL58/00004 | 58-00005 | Rice |  | 06-05-2015 | 02-05-2015 |  | 2 | On time"))
        << detail.toStdString();
    // (5 + 2) / 2 = 3.5 over the two April samples.
    EXPECT_TRUE(detail.contains("Samples: 2, late: 1, average days: 3.5")) << detail.toStdString();
}

TEST_F(InternalReportsTest, TemplatesPrintTheirTotals)
{
    const QString items = open(ItemSummaryPrint({}))->render().text();
    EXPECT_TRUE(items.contains("Receive date: N/A To N/A")) << items.toStdString();
    EXPECT_TRUE(items.contains("Lead (PB)")) << items.toStdString();
    // (2 + 1) / 2 = 1.5; soluble lead is not part of the Lead group.
    EXPECT_TRUE(items.contains("Lead: 2 lines, 2 samples, average 1.5 days")) << items.toStdString();
    EXPECT_TRUE(items.contains("Cadmium: 1 lines, 1 samples, average 7 days")) << items.toStdString();
    EXPECT_TRUE(items.contains("Average turnaround time | 3 Days")) << items.toStdString();

    const QString jobs = open(AnalystJobPrint({JobKind::All, {5, 2015}, {}}))->render().text();
    EXPECT_TRUE(jobs.contains("Month: May - 15")) << jobs.toStdString();
    EXPECT_TRUE(jobs.contains("Analyst: Malee")) << jobs.toStdString();
    // Lead and cadmium share sample 58-00001, so Malee's three lines are two samples.
    EXPECT_TRUE(jobs.contains("Malee: 3 lines, 2 samples")) << jobs.toStdString();
    EXPECT_TRUE(jobs.contains("JBI samples: 1")) << jobs.toStdString();

    const QString months = open(TurnaroundPrint(TurnaroundForm::Summary, {}))->render().text();
    // The average is per sample, by its last result: 58-00001 took 7 days and 58-00002 took 1, so
    // (7 + 1) / 2 = 4. Averaging the three lines would give 3.33.
    EXPECT_TRUE(months.contains("May 2015 | 2 | 2 | 1 | 1 | 4")) << months.toStdString();
    EXPECT_TRUE(months.contains("June 2015 | 1 | 0 | 0 | 1")) << months.toStdString();
}
