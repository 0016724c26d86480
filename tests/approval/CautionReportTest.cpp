/*
 * Checks the caution report first as text and then against stored lines. The text test compares
 * the selection formula and the header line built from a filter and needs no database. The fixture
 * seeds lines around a month end, each with its own mark, opens the report from the source tree
 * and prepares it with a filter before anything is read. The tests then compare the ids fetched
 * through the report's selection, the subreport's lines and the rendered text.
 */
#include "approval/CautionReport.h"
#include "ApprovalData.h"
#include "db/Query.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

using CautionReport::CautionReportFilter;

// The filter holds the word Approved, whereas the formula compares with the stored code A.
const QString kStatus = QStringLiteral("{view_monitoring_caution.status} = 'A'");
// The outer parentheses matter: without them the status and date conditions joined by "and" would
// bind to the first alternative only. A caution or a detection counts only if its apply flag is Y,
// and a detection only up to ordinal 2.
const QString kEither =
    QStringLiteral("(({view_monitoring_caution.caution} = 'Y' and {view_monitoring_caution.apply_mrl} = 'Y')"
                   " or (not isNull({view_monitoring_caution.detected}) and {view_monitoring_caution.detected} <= 2"
                   " and {view_monitoring_caution.apply_detection} = 'Y')"
                   " or {view_monitoring_caution.unit} <> {view_monitoring_caution.unit_value})");

CautionReportFilter approved()
{
    CautionReportFilter filter;
    filter.statusWord = QStringLiteral("Approved");
    return filter;
}

TEST(CautionReportSelection, ReadsLikeTheFiltersAndListsThemInTheHeader)
{
    struct Case {
        const char* name;
        std::function<void(CautionReportFilter&)> set;
        QString formula;
        QString periods;
    };
    // Wildcards are translated and quotes doubled in the formula only: the batch 59/0'% becomes
    // '59/0''*' and each unfilled "_" becomes "?", while the header repeats the text as typed. The
    // question marks in the sample case are escaped because two of them followed by an apostrophe
    // form a trigraph.
    const std::vector<Case> cases = {
        {"status alone", [](CautionReportFilter&) {}, kStatus, "Status : Approved;"},
        {"either", [](CautionReportFilter& f) { f.either = true; }, kStatus + " and " + kEither,
         "Status : Approved;Either : Yes;"},
        {"caution", [](CautionReportFilter& f) { f.caution = true; },
         kStatus + " and {view_monitoring_caution.caution} = 'Y' and {view_monitoring_caution.apply_mrl} = 'Y'",
         "Status : Approved;Caution : Yes;"},
        {"first detection", [](CautionReportFilter& f) { f.firstDetection = true; },
         kStatus
             + " and not isNull({view_monitoring_caution.detected}) and {view_monitoring_caution.detected} <= 2"
               " and {view_monitoring_caution.apply_detection} = 'Y'",
         "Status : Approved;First detection : Yes;"},
        {"unit error", [](CautionReportFilter& f) { f.unitError = true; },
         kStatus + " and {view_monitoring_caution.unit} <> {view_monitoring_caution.unit_value}",
         "Status : Approved;Unit mitmatch : Yes;"},
        {"both days, the to day whole",
         [](CautionReportFilter& f) {
             // Dates are typed as day-month-year. The end day is included in full by comparing
             // with the day after, so 31-05-2015 becomes "< Date(2015,6,1)" and a receipt in the
             // afternoon of the 31st still counts.
             f.receivedFrom = "01-05-2015";
             f.receivedTo = "31-05-2015";
         },
         kStatus
             + " and {view_monitoring_caution.receive_date} >= Date(2015,5,1) and {view_monitoring_caution.receive_date} < Date(2015,6,1)",
         "Status : Approved;Receive date from : 01-05-2015;Receive date to : 31-05-2015;"},
        {"an invalid from date left out",
         [](CautionReportFilter& f) {
             // Neither the 31st of February nor an unfilled mask is a date, so both are left out
             // of the formula and the header alike.
             f.receivedFrom = "31-02-2015";
             f.receivedTo = "__-__-____";
         },
         kStatus, "Status : Approved;"},
        {"an apostrophe and a % in the batch", [](CautionReportFilter& f) { f.batch = "59/0'%"; },
         kStatus + " and {view_monitoring_caution.batch_no} like '59/0''*'", "Status : Approved;Batch No : 59/0'%;"},
        {"a partly typed sample ID", [](CautionReportFilter& f) { f.sample = "59-001__"; },
         kStatus + " and {view_monitoring_caution.sample_no} like '59-001\?\?'",
         "Status : Approved;Sample ID : 59-001__;"},
    };
    for (const Case& c : cases) {
        CautionReportFilter filter = approved();
        c.set(filter);
        EXPECT_EQ(CautionReport::selection(filter).formulaText(), c.formula) << c.name;
        EXPECT_EQ(CautionReport::periods(filter), c.periods) << c.name;
    }
}

// Seeds two jobs received on either side of a month end, with lines that differ in mark, status or
// month, so each filter has something to find and something to leave out.
class CautionReportTest : public pelmora::test::DbTest {
protected:
    CautionReportTest()
    {
        // Received at 16:00 on the last day of May, so a limit at the start of that day would lose
        // these lines. The June job follows at 8:00 the next morning.
        const qint64 may =
            data.job(QStringLiteral("59/00123"), QStringLiteral("L"), QDateTime(QDate(2015, 5, 31), QTime(16, 0)));
        const qint64 june =
            data.job(QStringLiteral("59/00124"), QStringLiteral("L"), QDateTime(QDate(2015, 6, 1), QTime(8, 0)));
        plain = line(may, "59-00123", "A", {});
        cautioned = line(may, "59-00123", "A", {.caution = "Y"});
        // Ordinal 2 is the highest that still counts as a first detection; the next line, with 3,
        // lies just outside.
        firstDetection = line(may, "59-00123", "A", {.detected = 2});
        thirdDetection = line(may, "59-00123", "A", {.detected = 3});
        mismatch = line(may, "59-00125", "A", {.unitValue = "ug/kg"});
        // Carries a caution and a unit mismatch, so only its status keeps it out. The June line
        // has the same marks and is kept out of May only by its date.
        notApproved = line(may, "59-00125", "RE", {.caution = "Y", .unitValue = "ug/kg"});
        nextMonth = line(june, "59-00126", "A", {.caution = "Y", .unitValue = "ug/kg"});
    }

    // What sets a line apart. The default unit equals the unit of the seeded lines, so a mismatch
    // appears only where a test line names another one.
    struct Marks {
        QString caution{};
        std::optional<int> detected{};
        QString unitValue = QStringLiteral("mg/kg");
    };
    qint64 line(qint64 job, const char* sample, const char* status, const Marks& marks)
    {
        const qint64 group = data.groupLine(job, QString::fromLatin1(sample));
        test::LineSpec spec;
        spec.status = QString::fromLatin1(status);
        spec.unitValue = marks.unitValue;
        // Both apply flags are on for every line, so the marks alone decide whether it is
        // selected.
        spec.applyMrl = QStringLiteral("Y");
        spec.applyDetection = QStringLiteral("Y");
        const qint64 id = data.detailLine(group, spec);
        // Marks that are not set are written as NULL, which the selection's isNull test on
        // detected relies on.
        db::execute(
            db(),
            QStringLiteral("UPDATE sample_regis_detail SET caution = :caution, detected = :detected WHERE id = :id"),
            {{":caution", marks.caution.isEmpty() ? QVariant() : QVariant(marks.caution)},
             {":detected", marks.detected ? QVariant(*marks.detected) : QVariant()},
             {":id", id}});
        return id;
    }

    // Opens the real report definition from the reports folder below PELMORA_SOURCE_DIR, so that
    // variable must be set for the tests. The filter is applied here, before the caller reads any
    // lines.
    std::unique_ptr<reporting::ReportDocument> open(const CautionReportFilter& filter)
    {
        const QString folder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        auto report = reporting::ReportApplication(db(), folder).open(CautionReport::kReportName);
        CautionReport::prepare(*report, filter);
        return report;
    }
    // Fetches with the report's own selection, which makes it work for a subreport as well. The
    // ids are sorted, so the result does not depend on the order of the rows.
    static QList<qint64> linesOf(const reporting::ReportDocument& report)
    {
        const int id = int(report.source().columns().indexOf(QStringLiteral("item_id")));
        QList<qint64> found;
        for (const QVariantList& row : report.source().fetch(report.selection(), {}))
            found << row.at(id).toLongLong();
        std::sort(found.begin(), found.end());
        return found;
    }

    test::ApprovalData data{db()};
    qint64 plain = 0, cautioned = 0, firstDetection = 0, thirdDetection = 0, mismatch = 0, notApproved = 0,
           nextMonth = 0;
};

TEST_F(CautionReportTest, SelectsTheLinesOfTheStatusPeriodAndMarks)
{
    struct Case {
        const char* name;
        std::function<void(CautionReportFilter&)> set;
        QList<qint64> lines;
    };
    // The batch 59/%4 finds only the June job, 59/00124. The sample 59-0012_ fits 00123, 00125 and
    // 00126 and so finds every approved line. The quote must reach the database as plain text and
    // give an empty list instead of an error.
    const std::vector<Case> cases = {
        {"no mark: every line of the status",
         [](CautionReportFilter&) {},
         {plain, cautioned, firstDetection, thirdDetection, mismatch, nextMonth}},
        {"either within May",
         [](CautionReportFilter& f) {
             // Leaves out the unmarked line, ordinal 3, the line at RE and the June line, each for
             // a different reason.
             f.either = true;
             f.receivedFrom = "01-05-2015";
             f.receivedTo = "31-05-2015";
         },
         {cautioned, firstDetection, mismatch}},
        {"caution", [](CautionReportFilter& f) { f.caution = true; }, {cautioned, nextMonth}},
        {"first detection", [](CautionReportFilter& f) { f.firstDetection = true; }, {firstDetection}},
        {"unit error", [](CautionReportFilter& f) { f.unitError = true; }, {mismatch, nextMonth}},
        {"from the first of June", [](CautionReportFilter& f) { f.receivedFrom = "01-06-2015"; }, {nextMonth}},
        {"batch with a wildcard", [](CautionReportFilter& f) { f.batch = "59/%4"; }, {nextMonth}},
        {"sample with unfilled places",
         [](CautionReportFilter& f) { f.sample = "59-0012_"; },
         {plain, cautioned, firstDetection, thirdDetection, mismatch, nextMonth}},
        {"a quote in the batch matches nothing", [](CautionReportFilter& f) { f.batch = "59/0'"; }, {}},
    };
    for (const Case& c : cases) {
        CautionReportFilter filter = approved();
        c.set(filter);
        QList<qint64> expected = c.lines;
        std::sort(expected.begin(), expected.end());
        // The opened report is a temporary that lives until the end of this statement, long enough
        // for its lines to be read.
        EXPECT_EQ(linesOf(*open(filter)), expected) << c.name;
    }
}

// The main report selects the cautioned, the first-detected and the mismatched line up to the end
// of May, but the subreport may list only the mismatched one.
TEST_F(CautionReportTest, TheSubreportListsTheUnitMismatchesOfTheSelectedLines)
{
    CautionReportFilter filter = approved();
    filter.either = true;
    filter.receivedTo = QStringLiteral("31-05-2015");
    auto report = open(filter);
    EXPECT_EQ(linesOf(report->subreport(CautionReport::kSubreportName)), QList<qint64>{mismatch});

    const QString text = report->render().text();
    // The dates come before the marks in the header although the test sets the mark first.
    EXPECT_TRUE(text.contains("Status : Approved;Receive date to : 31-05-2015;Either : Yes;")) << text.toStdString();
    EXPECT_TRUE(text.contains("JBL59/00123")) << text.toStdString();
    EXPECT_TRUE(text.contains("59-00125 | Chlorpyrifos | 0.5 | mg/kg |  | ug/kg")) << text.toStdString();
    EXPECT_TRUE(text.contains("Unit mismatches: 1")) << text.toStdString();
    // The June line also has a unit mismatch, so its sample would show up here if either part
    // ignored the end date.
    EXPECT_FALSE(text.contains("59-00126")) << text.toStdString();
}

} // namespace
} // namespace pelmora::approval
