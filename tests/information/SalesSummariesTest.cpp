/*
 * Checks the sales summaries and the job completion report on one small set of jobs whose amounts,
 * dates and sections are chosen so that a wrong grouping changes a printed number. The print
 * functions turn criteria into a BatchDocument with a selection and formulas; the tests inspect
 * these directly, or open the document with the report templates and search the rendered text. The
 * counting functions run separately from the printed rows, so several tests compare the two. The
 * yearly print also carries parameters, which have to be set on the opened report before it is
 * rendered.
 */
#include "SummaryRows.h"

#include "common/ServerDates.h"
#include "information/JobCompletion.h"
#include "information/SalesSummaries.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::information;

namespace {

// Two fiscal years, both job kinds, two sections, an instrument, a cancelled line and a group
// line whose detail lines were analysed in the two sections.
class SalesSummariesTest : public information::test::SummaryTest {
protected:
    // Four samples count: 58-00001 and 58-00002 of March 2015, 59-00001 of April 2015 and 57-00001
    // of March 2014. Malee belongs to Food and Nok to Water, so the analyst of a line decides its
    // section. The expected totals below all follow from these rows.
    SalesSummariesTest()
    {
        food = section("FD", "Food");
        water = section("WT", "Water");
        malee = staff("CH1", "Malee", food);
        nok = staff("CH2", "Nok", water);
        icp = instrument("ICP", "ICP-MS");
        lead = item("PB", "Lead");
        cadmium = item("CD", "Cadmium");

        const qint64 march = job("L", "58/00001", at(2015, 3, 10, 10), at(2015, 3, 12));
        line(march, {.sampleNo = "58-00001",
                     .itemId = lead,
                     .analystId = malee,
                     .result = at(2015, 3, 12, 12),
                     .amount = 100,
                     .instrumentId = icp});
        // This line shares the sample number of the one above, so it cannot change a sample count.
        // Its amount can: March 2015 would print 1399.00 and not 400.00 if cancelled lines were
        // added.
        line(march, {.sampleNo = "58-00001",
                     .itemId = cadmium,
                     .status = "C",
                     .analystId = malee,
                     .amount = 999,
                     .instrumentId = icp});
        // A job in dollars at 30 baht: its amount stays 300 baht in the sales (the receipt shows
        // 10.00 dollars); its two detail lines share the group's amount.
        const qint64 lastOfMarch = job("I", "58/00001", at(2015, 3, 31, 18), at(2015, 4, 2), 0, 2, 30);
        // The group line carries the amount, the details carry analyst and instrument. Each detail
        // stands for 150 baht, so Food and Water both get half and the instrument gets the lead
        // half alone.
        const qint64 group = line(lastOfMarch, {.sampleNo = "58-00002", .amount = 300});
        detail(group, {.itemId = lead, .analystId = malee, .result = at(2015, 4, 2, 12), .instrumentId = icp});
        detail(group, {.itemId = cadmium, .analystId = nok, .result = at(2015, 4, 2, 12, 0, 1), .orderNo = 2});
        // Received on the first day of fiscal year 62, one day after the job above, which came in
        // on the last evening of 61.
        const qint64 april = job("L", "59/00001", at(2015, 4, 1), at(2015, 4, 3));
        line(april,
             {.sampleNo = "59-00001", .itemId = lead, .analystId = nok, .result = at(2015, 4, 1, 16), .amount = 200});
        // March again but a year earlier, so a search by month alone finds it and one by month and
        // year does not. The empty due date keeps its result out of the due-day counts.
        const qint64 earlier = job("I", "57/00001", at(2014, 3, 5), {});
        line(earlier,
             {.sampleNo = "57-00001", .itemId = lead, .analystId = malee, .result = at(2014, 3, 6), .amount = 50});
    }

    // Opens a request with the templates in the reports folder under PELMORA_SOURCE_DIR. If that
    // variable is unset, the path becomes relative to the working directory.
    std::unique_ptr<reporting::ReportDocument> open(const reporting::BatchDocument& request)
    {
        const QString folder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        return request.open(reporting::ReportApplication(db(), folder));
    }
    // Returns the first formula of that name as text. The marker for a missing one keeps it apart
    // from a formula set to an empty string.
    QString formula(const reporting::BatchDocument& request, const QString& name)
    {
        for (const auto& [field, value] : request.formulas) {
            if (field == name)
                return value.toString();
        }
        return QStringLiteral("(not set)");
    }

    // Ids assigned in the constructor, for tests that add further lines with the same staff and
    // items.
    qint64 food = 0, water = 0, malee = 0, nok = 0, icp = 0, lead = 0, cadmium = 0;
};

// A named set of criteria; the name goes into the trace of a failed expectation.
struct Criteria {
    const char* name;
    SalesCriteria criteria;
};

// The values are job kind, then month and year, then section; an empty one does not restrict. The
// totals test pairs its numbers with these entries by position, so adding, removing or moving an
// entry means changing every list of totals there as well.
const std::vector<Criteria> kCriteria = {
    {"no criterion", {}},
    {"March", {JobKind::All, {3, {}}, {}}},
    {"2015", {JobKind::All, {{}, 2015}, {}}},
    {"March 2015", {JobKind::All, {3, 2015}, {}}},
    {"JBI", {JobKind::JBI, {}, {}}},
    {"JBL", {JobKind::JBL, {}, {}}},
    {"July", {JobKind::All, {7, {}}, {}}},
};

} // namespace

TEST(SalesPeriodLabels, LetterForLetterByPrint)
{
    // Blanks are part of the expected text. With a month but no year, one print has "March- N/A"
    // and another "March N/A"; with neither, the instrument label even ends in a blank.
    struct Case {
        SummaryPeriod period;
        const char* monthly;
        const char* instrument;
        const char* eachSection;
    };
    for (const Case& c : std::vector<Case>{{{3, 2015}, "March - 15", "March - 15", "March - 15"},
                                           {{3, {}}, "March- N/A", "March N/A", "March- N/A"},
                                           {{{}, 2015}, "N/A - 15", "N/A - 15", "N/A - 15"},
                                           {{}, "N/A - N/A", "N / A - N / A ", "N / A - N / A"}}) {
        EXPECT_EQ(SalesPeriodLabel(SalesReport::Monthly, c.period), c.monthly);
        // The print over every section uses the monthly label, so it is compared with the same
        // column.
        EXPECT_EQ(SalesPeriodLabel(SalesReport::EverySection, c.period), c.monthly);
        EXPECT_EQ(SalesPeriodLabel(SalesReport::PerInstrument, c.period), c.instrument);
        EXPECT_EQ(SalesPeriodLabel(SalesReport::EachSection, c.period), c.eachSection);
    }
}

TEST(SalesLists, EndWithTheServerClock)
{
    const QDateTime newYear(QDate(2016, 1, 1), QTime(0, 0));
    // List entries begin with a blank, which is why criteria taken from them, such as " Food " and
    // " Nok" below, must work with blanks around the name.
    EXPECT_EQ(YearItems(newYear.date().year()).last(), " 2016");
    // January 2016 still belongs to fiscal year 62, which began in April 2015. One second into 1
    // April 2016 the list already has to reach 63.
    EXPECT_EQ(FiscalYearItems(common::FiscalYearCode(newYear).toInt()).last(), " 62");
    EXPECT_EQ(FiscalYearItems(common::FiscalYearCode(QDateTime(QDate(2016, 4, 1), QTime(0, 0, 1))).toInt()).last(),
              " 63");
    // A fiscal year code plus 1953 gives the calendar year in which it starts: 61 runs from 1
    // April 2014 to 31 March 2015.
    EXPECT_EQ(FiscalYearStart(61), QDate(2014, 4, 1));
    EXPECT_EQ(FiscalYearEnd(61), QDate(2015, 3, 31));
}

TEST_F(SalesSummariesTest, TotalsCountTheSamplesOfTheCriteria)
{
    struct Expected {
        SalesReport report;
        std::vector<qint64> totals; // in the order of kCriteria
    };
    // March without a year gives 3, as it joins 2014 and 2015; March 2015 gives 2. Per instrument
    // just 58-00001 and 58-00002 count, because the other two samples were analysed without one.
    const std::vector<Expected> expected = {
        {SalesReport::Monthly, {4, 3, 3, 2, 2, 2, 0}},
        {SalesReport::PerInstrument, {2, 2, 2, 2, 1, 1, 0}},
        {SalesReport::EverySection, {4, 3, 3, 2, 2, 2, 0}},
    };
    for (const Expected& e : expected) {
        // The loop runs over kCriteria and indexes totals with the same i, so each list above
        // needs exactly as many entries.
        for (size_t i = 0; i < kCriteria.size(); ++i) {
            SCOPED_TRACE(kCriteria[i].name);
            const reporting::BatchDocument print = SalesSummaryPrint(db(), e.report, kCriteria[i].criteria);
            EXPECT_EQ(formula(print, "c_sample"), QStringLiteral("Total Sample = %1").arg(e.totals[i]));
            EXPECT_EQ(formula(print, "month"), SalesPeriodLabel(e.report, kCriteria[i].criteria.period));
            EXPECT_EQ(formula(print, "job_type"), JobKindText(kCriteria[i].criteria.kind));
            auto report = open(print);
            // The rows behind the print can repeat a sample, once per line or detail, so distinct
            // numbers are collected before comparing with the total. This works because every
            // sample of the fixture has a number; unnumbered ones would fall together as one empty
            // string.
            QSet<QString> printedSamples;
            const int sampleColumn = int(report->source().columns().indexOf("sample_no"));
            for (const QVariantList& row : report->source().fetch(report->selection(), {}))
                printedSamples.insert(row.at(sampleColumn).toString());
            EXPECT_EQ(printedSamples.size(), e.totals[i]);
        }
    }
}

TEST_F(SalesSummariesTest, UnnumberedSamplesCountOnceEachInEveryTotal)
{
    // Two unnumbered samples of a JBL job (two lines of the first) and one of a JBI job, in July.
    const qint64 jbl = job("L", "59/00002", at(2015, 7, 6), at(2015, 7, 8));
    line(jbl, {.sampleNo = "", .itemId = lead, .analystId = malee, .amount = 10, .description = "Paddy"});
    line(jbl,
         {.sampleNo = "", .itemId = cadmium, .analystId = malee, .amount = 10, .description = "Paddy", .orderNo = 2});
    line(jbl, {.sampleNo = "", .itemId = lead, .analystId = malee, .amount = 10, .description = "Broken rice"});
    const qint64 jbi = job("I", "59/00002", at(2015, 7, 7), at(2015, 7, 9));
    // Paddy again, but in another job: counting by description alone would give 2 samples for July
    // and not 3.
    line(jbi, {.sampleNo = "", .itemId = lead, .analystId = malee, .amount = 10, .description = "Paddy"});

    const SalesCriteria july{JobKind::All, {7, {}}, {}};
    EXPECT_EQ(CountSalesSamples(db(), SalesReport::Monthly, july), 3);
    EXPECT_EQ(CountSalesSamples(db(), SalesReport::EverySection, july), 3);
    EXPECT_EQ(CountSalesSamples(db(), SalesReport::EachSection, {JobKind::All, {7, {}}, "Food"}), 3);
    EXPECT_EQ(CountSalesSamples(db(), SalesReport::Monthly, {JobKind::JBL, {7, {}}, {}}), 2);
    EXPECT_EQ(CountSalesSamples(db(), SalesReport::Monthly, {JobKind::JBI, {7, {}}, {}}), 1);
    EXPECT_EQ(CountFiscalYearSamples(db(), JobKind::All, 62), 4); // 59-00001 and the three of July

    // Four lines at 10 make the 40.00 of July although they belong to three samples. The year 2015
    // leaves out 57-00001, so the total is 6 and not 7.
    const QString monthly =
        open(SalesSummaryPrint(db(), SalesReport::Monthly, {JobKind::All, {{}, 2015}, {}}))->render().text();
    EXPECT_TRUE(monthly.contains("July 2015 | 3 | 40.00")) << monthly.toStdString();
    EXPECT_TRUE(monthly.contains("Total | 6 |")) << monthly.toStdString(); // March 2, April 1, July 3
    EXPECT_TRUE(monthly.contains("Total Sample = 6")) << monthly.toStdString();
}

TEST_F(SalesSummariesTest, TheSelectionNamesEveryCriterionChosen)
{
    const reporting::BatchDocument print =
        SalesSummaryPrint(db(), SalesReport::EachSection, {JobKind::JBI, {3, 2015}, " Food "});
    // The clauses follow the order kind, month, year, section, and the section name is compared
    // without the blanks it was passed with. The view names must match letter for letter, in the
    // spelling used here.
    EXPECT_EQ(
        print.selection.formulaText(),
        "{veiw_sale_summary_in_each_section.regis_flag} = 'JBI' and {veiw_sale_summary_in_each_section.s_month_no} = 3"
        " and {veiw_sale_summary_in_each_section.s_year} = 2015 and {veiw_sale_summary_in_each_section.section_name} = 'Food'");
    // Without criteria no clause may be added at all, so the report reads everything.
    EXPECT_TRUE(SalesSummaryPrint(db(), SalesReport::Monthly, {}).selection.isAll());
}

TEST_F(SalesSummariesTest, EachSectionCountsTheSamplesOfItsAnalystsAndDetailLines)
{
    struct Case {
        const char* name;
        SalesCriteria criteria;
        const char* total;
    };
    // 58-00002 has a detail line in each section and counts in both: Food has 3 and Water 2,
    // although there are four samples in all. This print's total has no blank after the equals
    // sign, unlike those of the other reports.
    for (const Case& c : std::vector<Case>{{"Food", {JobKind::All, {}, " Food "}, "Total Sample =3"},
                                           {"Water", {JobKind::All, {}, "Water"}, "Total Sample =2"},
                                           {"Water in March", {JobKind::All, {3, {}}, "Water"}, "Total Sample =1"},
                                           {"Food JBI 2015", {JobKind::JBI, {{}, 2015}, "Food"}, "Total Sample =1"},
                                           {"Water, July", {JobKind::All, {7, {}}, "Water"}, "Total Sample =0"}}) {
        const reporting::BatchDocument print = SalesSummaryPrint(db(), SalesReport::EachSection, c.criteria);
        EXPECT_EQ(formula(print, "c_sample"), c.total) << c.name;
        EXPECT_TRUE(print.selection.formulaText().contains("section_name")) << c.name;
    }
}

TEST_F(SalesSummariesTest, YearlyCountsTheFiscalYearToTheLastEvening)
{
    // Fiscal year 61 holds 58-00001 and 58-00002. The second was received at 18:00 on 31 March, so
    // a limit at midnight at the start of that day would give 1.
    EXPECT_EQ(CountFiscalYearSamples(db(), JobKind::All, 61), 2);
    EXPECT_EQ(CountFiscalYearSamples(db(), JobKind::JBI, 61), 1);
    EXPECT_EQ(CountFiscalYearSamples(db(), JobKind::All, 62), 1);
    const ParameterisedPrint print = YearlySalesPrint(db(), JobKind::All, 61);
    EXPECT_EQ(formula(print.document, "sum_sample"), "2");
    EXPECT_EQ(formula(print.document, "fiscal_year"), "61");
    // The year passed on is the calendar year in which the fiscal year starts, not its code. All
    // job kinds are passed as "-1" and JBL as "L"; the next check reads the flag by position, so
    // the order of the parameters counts.
    EXPECT_EQ(print.parameters, (QList<std::pair<QString, QVariant>>{{"year", 2014}, {"regis_flag", "-1"}}));
    EXPECT_EQ(YearlySalesPrint(db(), JobKind::JBL, 61).parameters.at(1).second, "L");
}

TEST_F(SalesSummariesTest, TemplatesPrintAmountsAndTotals)
{
    const QString monthly = open(SalesSummaryPrint(db(), SalesReport::Monthly, {}))->render().text();
    // 100 and 300 baht make the 400.00. Had the dollar job been added as the 10.00 dollars of its
    // receipt, this line would show 110.00.
    EXPECT_TRUE(monthly.contains("March 2015 | 2 | 400.00")) << monthly.toStdString();
    EXPECT_TRUE(monthly.contains("Total | 4 | 650.00")) << monthly.toStdString();
    EXPECT_TRUE(monthly.contains("Total Sample = 4")) << monthly.toStdString();

    const QString instruments =
        open(SalesSummaryPrint(db(), SalesReport::PerInstrument, {JobKind::All, {3, {}}, {}}))->render().text();
    // 100 from 58-00001 and the lead half of 58-00002, 150, make 250.00. The March job of 2014
    // falls within the month but used no instrument.
    EXPECT_TRUE(instruments.contains("ICP | ICP-MS | 2 | 250.00")) << instruments.toStdString();
    EXPECT_TRUE(instruments.contains("Month: March N/A")) << instruments.toStdString();

    const QString sections =
        open(SalesSummaryPrint(db(), SalesReport::EverySection, {JobKind::All, {{}, 2015}, {}}))->render().text();
    // Food has 100 + 150 and Water 150 + 200 in 2015. Together that is 600, so the group's 300 was
    // divided and not counted twice.
    EXPECT_TRUE(sections.contains("Food | 2 | 250.00")) << sections.toStdString();
    EXPECT_TRUE(sections.contains("Water | 2 | 350.00")) << sections.toStdString();

    const QString water =
        open(SalesSummaryPrint(db(), SalesReport::EachSection, {JobKind::All, {}, "Water"}))->render().text();
    // The half of the group line that Nok analysed falls in March, and the 200 of 59-00001 in
    // April.
    EXPECT_TRUE(water.contains("March | 1 | 150.00")) << water.toStdString();
    EXPECT_TRUE(water.contains("April | 1 | 200.00")) << water.toStdString();
    EXPECT_FALSE(water.contains("Food")) << water.toStdString();

    const ParameterisedPrint yearlyPrint = YearlySalesPrint(db(), JobKind::All, 61);
    auto yearly = open(yearlyPrint.document);
    // Parameters are not part of the document, so they are set one by one on the opened report,
    // and this has to happen before render.
    for (const auto& [name, value] : yearlyPrint.parameters)
        yearly->setParameter(name, value);
    const reporting::RenderedReport pages = yearly->render();
    EXPECT_EQ(pages.pageLayout().orientation(), QPageLayout::Landscape);
    const QString text = pages.text();
    // The twelve months run from April to March and a total follows, so March amounts stand in the
    // twelfth place. The 200 that Water earned in April 2015 belongs to the next fiscal year and
    // must not appear.
    EXPECT_TRUE(text.contains("Food | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 250 | 250")) << text.toStdString();
    EXPECT_TRUE(text.contains("Water | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 0 | 150 | 150")) << text.toStdString();
    EXPECT_TRUE(text.contains("Samples received: 2")) << text.toStdString();
}

TEST_F(SalesSummariesTest, JobCompletionCountsResultsAroundTheirDueDay)
{
    struct Case {
        const char* name;
        JobCompletionCriteria criteria;
        JobCompletionCounts counts;
    };
    // Results: 58-00001 12:00:00 on its due day (on due); 58-00002 lead 12:00:00 on due, cadmium
    // 12:00:01 (after); 59-00001 a day early (before); 57-00001 without a due date (none).
    for (const Case& c : std::vector<Case>{{"all", {}, {2, 2, 1, 1}},
                                           {"JBL", {JobKind::JBL, {}, {}}, {0, 1, 1, 0}},
                                           {"JBI", {JobKind::JBI, {}, {}}, {2, 1, 0, 1}},
                                           {"2015", {JobKind::All, {{}, 2015}, {}}, {1, 2, 1, 1}},
                                           {"March", {JobKind::All, {3, {}}, {}}, {2, 2, 0, 1}},
                                           {"Nok", {JobKind::All, {}, " Nok"}, {1, 0, 1, 1}}}) {
        const JobCompletionCounts counts = CountJobCompletion(db(), c.criteria);
        EXPECT_EQ(counts.jbiSamples, c.counts.jbiSamples) << c.name;
        EXPECT_EQ(counts.onDue, c.counts.onDue) << c.name;
        EXPECT_EQ(counts.beforeDue, c.counts.beforeDue) << c.name;
        EXPECT_EQ(counts.afterDue, c.counts.afterDue) << c.name;
    }
    const reporting::BatchDocument print = JobCompletionPrint(db(), {JobKind::All, {{}, 2015}, " Nok"});
    // This label writes the year in full, where the sales labels shorten it to two digits.
    EXPECT_EQ(formula(print, "month"), "N/A - 2015");
    // The name is printed with its leading blank as passed, yet the search still finds Nok's
    // results. The 2 are the cadmium detail of 58-00002, which was late, and the lead of 59-00001.
    EXPECT_EQ(formula(print, "Analysts"), " Nok");
    EXPECT_EQ(formula(print, "count_item"), "2");
    const QString text = open(print)->render().text();
    EXPECT_TRUE(text.contains("Results after the due date | 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("Nok | JBL59/00001 | 59-00001 | Lead")) << text.toStdString();
    EXPECT_FALSE(text.contains("Malee")) << text.toStdString();
}
