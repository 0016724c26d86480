/*
 * Checks that the printed job assignment selects the same task lines as the on-screen list, and
 * that its formula, headings, pages and PDF follow the filter. The fixture seeds four jobs with
 * five lines for each test, which then builds a TaskFilter against them. The central test sends
 * one filter down two paths, the report's data source and TaskQuery, and compares the flag and id
 * pairs that come back. The remaining tests pin the period text, the formula text and the rendered
 * output. Expected counts follow from the seeded jobs, so a change to the seed shifts them.
 */
#include "TaskRows.h"

#include "common/AppState.h"
#include "db/Query.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "support/TestDatabase.h"
#include "tasks/JobAssignmentPrint.h"
#include "tasks/TaskQuery.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;

namespace {

QDateTime at(int year, int month, int day, int hour = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, 0));
}

class JobAssignmentPrintTest : public test::DbTest {
protected:
    JobAssignmentPrintTest()
    {
        const qint64 mayLast = rows.addJob({"58/00001", at(2015, 5, 31, 14), "L", "N/A"});
        const qint64 mayFirst = rows.addJob({"58/00002", at(2015, 5, 1), "L", "MA RICE SHIPMENT"});
        const qint64 loading = rows.addJob({"58/00001", at(2015, 5, 20, 9), "I", "LOADING"});
        const qint64 june = rows.addJob({"58/00003", at(2015, 6, 1), "L", "N/A"});
        rows.addItemLine(mayLast, {"58-00001", "P", malee});
        // This RE line shares its job and sample number with the P line above, so a batch search
        // under P and RR has to drop it by status.
        rows.addDetailLine(rows.addGroupLine(mayLast, "58-00001"), {"58-00001", "RE", obrien});
        rows.addItemLine(mayFirst, {"58-00002", "RR", obrien});
        rows.addItemLine(loading, {"58-00003", "P", malee});
        rows.addItemLine(june, {"58-00004", "P", obrien});
    }

    std::unique_ptr<reporting::ReportDocument> open(const reporting::BatchDocument& request)
    {
        // With the variable unset, the path falls back to a reports folder under the working
        // directory.
        const QString folder = QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
        return request.open(reporting::ReportApplication(db(), folder));
    }
    // The lines (flag and id) that the print of a filter selects, and those that the list shows.
    QStringList printed(const TaskFilter& filter)
    {
        // The two ALL texts do not narrow anything: the analyst case passes them as well and still
        // gets that analyst's lines, because the selection comes from the filter.
        auto report = open(JobAssignmentPrint::document(filter, "ALL", "ALL"));
        const QStringList columns = report->source().columns();
        QStringList found;
        for (const QVariantList& row : report->source().fetch(report->selection(), {}))
            found << row.at(columns.indexOf("flag")).toString() + row.at(columns.indexOf("item_id")).toString();
        // Sorting takes row order out of the comparison. Nothing is deduplicated, so a line
        // selected twice on one side still shows as a difference.
        found.sort();
        return found;
    }
    QStringList listed(const TaskFilter& filter)
    {
        db::Query q = *TaskQuery(db(), filter).page({}).rows;
        QStringList found;
        while (q.next())
            found << q.text("flag") + q.text("item_id");
        found.sort();
        return found;
    }

    // Declaration order matters here: the two staff ids are made through rows, and all three must
    // exist before the constructor body adds lines.
    test::TaskRows rows{db()};
    qint64 malee = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 obrien = rows.staff("chm2", "Sean O'Brien", "Chm", "CHE");
};

} // namespace

TEST(JobAssignmentPeriods, NameBothEndsOrNA)
{
    const QDate first(2015, 5, 1);
    const QDate last(2015, 5, 31);
    EXPECT_EQ(JobAssignmentPrint::periods(first, last), "01-05-2015 To 31-05-2015");
    // A missing end is written with a trailing space, a missing start without an extra one, and
    // the comparison is exact.
    EXPECT_EQ(JobAssignmentPrint::periods(first, std::nullopt), "01-05-2015 To N/A ");
    EXPECT_EQ(JobAssignmentPrint::periods(std::nullopt, last), "N/A To 31-05-2015");
    EXPECT_EQ(JobAssignmentPrint::periods(std::nullopt, std::nullopt), "N/A To N/A ");
}

TEST_F(JobAssignmentPrintTest, ThePrintSelectsTheLinesThatTheListShows)
{
    struct Case {
        const char* name;
        std::function<void(TaskFilter&)> set;
        int lines;
    };
    const std::vector<Case> cases = {
        {"no dates, P and RR", [](TaskFilter&) {}, 3},
        {"the To day whole",
         [](TaskFilter& f) {
             f.receivedFrom = QDate(2015, 5, 1);
             f.receivedTo = QDate(2015, 5, 31);
         },
         2},
        {"From only", [](TaskFilter& f) { f.receivedFrom = QDate(2015, 5, 31); }, 2},
        {"To only", [](TaskFilter& f) { f.receivedTo = QDate(2015, 5, 30); }, 1},
        {"Result Entered", [](TaskFilter& f) { f.statuses = {"RE"}; }, 1},
        {"no status word", [](TaskFilter& f) { f.statuses = TaskFilter::statusCodes("xyz"); }, 0},
        {"JBI with the same batch",
         [](TaskFilter& f) {
             f.regisFlag = "I";
             f.batchNo = "58/00001";
         },
         1},
        {"batch", [](TaskFilter& f) { f.batchNo = "58/00001"; }, 1},
        {"sample", [](TaskFilter& f) { f.sampleNo = "58-00004"; }, 1},
        {"MA/SBS", [](TaskFilter& f) { f.jobType = "MA/SBS"; }, 1},
        {"N/A", [](TaskFilter& f) { f.jobType = "N/A"; }, 2},
        {"analyst with an apostrophe",
         [&](TaskFilter& f) {
             f.analyst = TaskAnalyst{obrien, "Sean O'Brien", {}};
         },
         2},
    };
    for (const Case& c : cases) {
        TaskFilter filter;
        // Statuses are set before the case runs so that a case can replace them, and a new filter
        // each round keeps one case's fields out of the next.
        filter.statuses = {"P", "RR"};
        c.set(filter);
        // The fixed count backs up the equality below, which two empty or equally wrong selections
        // would pass.
        EXPECT_EQ(printed(filter).size(), c.lines) << c.name;
        EXPECT_EQ(printed(filter), listed(filter)) << c.name;
    }
}

TEST_F(JobAssignmentPrintTest, TheSelectionReadsLikeTheFilter)
{
    TaskFilter filter;
    filter.receivedFrom = QDate(2015, 5, 1);
    filter.receivedTo = QDate(2015, 5, 31);
    filter.statuses = {"P", "RR"};
    filter.batchNo = "58/00002";
    filter.sampleNo = "58-00002";
    filter.jobType = "MA/SBS";
    filter.analyst = TaskAnalyst{obrien, "Sean O'Brien", {}};
    // The To date 31 May becomes "before 1 June", which keeps times within the last day. MA/SBS
    // turns into "anything but N/A", and the analyst is matched by id, so the apostrophe in the
    // name does not reach the formula.
    EXPECT_EQ(JobAssignmentPrint::selection(filter).formulaText(),
              QStringLiteral(
                  "{view_scheduled_report.period} >= Date(2015,5,1) and {view_scheduled_report.period} < Date(2015,6,1)"
                  " and {view_scheduled_report.status} in ['P', 'RR']"
                  " and {view_scheduled_report.job_batch_no} = '58/00002'"
                  " and {view_scheduled_report.sample_no} = '58-00002'"
                  " and {view_scheduled_report.ma_sbs} <> 'N/A'"
                  " and {view_scheduled_report.analyst_id} = %1"
                  " and {view_scheduled_report.regis_flag} = 'L'")
                  .arg(obrien));
    // Starting again from an empty filter shows that unset fields add no clause, and that a single
    // status is compared with = instead of a list.
    filter = TaskFilter{};
    filter.statuses = TaskFilter::statusCodes("Result Entered");
    filter.regisFlag = "I";
    EXPECT_EQ(JobAssignmentPrint::selection(filter).formulaText(),
              "{view_scheduled_report.status} = 'RE' and {view_scheduled_report.regis_flag} = 'I'");
}

TEST_F(JobAssignmentPrintTest, ThePagesListTheLinesByAnalystUnderTheFilter)
{
    TaskFilter filter;
    filter.receivedFrom = QDate(2015, 5, 1);
    filter.receivedTo = QDate(2015, 5, 31);
    filter.statuses = {"P", "RR"};
    filter.analyst = TaskAnalyst{obrien, "Sean O'Brien", {}};
    auto report = open(JobAssignmentPrint::document(filter, "Sean O'Brien", "ALL"));
    const reporting::RenderedReport pages = report->render();
    const QString text = pages.text();
    EXPECT_TRUE(text.contains("Period: 01-05-2015 To 31-05-2015")) << text.toStdString();
    EXPECT_TRUE(text.contains("Analyst: Sean O'Brien")) << text.toStdString();
    EXPECT_TRUE(text.contains("Job Type: ALL")) << text.toStdString();
    EXPECT_TRUE(text.contains(
        "01-05-2015 | JBL58/00002 | 58-00002 | Jasmine rice | Chlorpyrifos | Pesticides by GC |  | Regular | Reworked Result"))
        << text.toStdString();
    // Same analyst and an accepted status, but received on 1 June, so only the To date keeps this
    // line out.
    EXPECT_FALSE(text.contains("58-00004")) << text.toStdString();

    QTemporaryDir folder;
    const QString pdf = folder.filePath("assignment.pdf");
    ASSERT_TRUE(reporting::PdfExport::write(pdf, pages));
    QProcess extract;
    extract.start("pdftotext", {"-raw", pdf, "-"});
    // This fails when pdftotext cannot be started or takes over 30 seconds, so the text is read
    // only after the program has ended.
    ASSERT_TRUE(extract.waitForFinished(30000));
    const QString pdfText = QString::fromUtf8(extract.readAllStandardOutput());
    EXPECT_TRUE(pdfText.contains("Analyst: Sean O'Brien")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("JBL58/00002")) << pdfText.toStdString();
    EXPECT_TRUE(pdfText.contains("Lines: 1")) << pdfText.toStdString();
}
