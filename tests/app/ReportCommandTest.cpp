// A report printed from the command line on the demo carries the figures that the windows print
// with it, or is refused with a line that says what it lacks.

#include "ReportCommand.h"
#include "ProgramReportFigures.h"
#include "db/DemoData.h"
#include "db/Query.h"
#include "information/JobCompletion.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace pelmora;

namespace {

struct Printed {
    // Starts at a value that no case expects (they expect 0 or 2), so a result that was never set
    // cannot pass for a success or a refusal.
    int exitCode = -1;
    QString text;
    QString error;
};

class ReportCommandTest : public test::DbTest {
protected:
    // Each test starts from the demo data with one change: the job with the lowest id is charged
    // in US dollars. The receipt cases need this mix, one selecting only the USD rows and the
    // other meeting both THB and USD.
    ReportCommandTest()
    {
        db::DemoData::load(db());
        // One job's fees in US dollars, the others' in baht.
        db::execute(db(),
                    "UPDATE sample_regis SET currency_id = (SELECT id FROM currency WHERE code = 'USD'), ex_rate = 33.5"
                    " WHERE id = (SELECT min(id) FROM sample_regis)");
    }

    // Runs the command in-process and collects its exit code, error line and printed text. The
    // output goes to a temporary folder that is deleted on return, so the file has to be read
    // before the function ends.
    Printed print(const QString& report, const QStringList& conditions, const QStringList& fields = {})
    {
        QTemporaryDir dir;
        ReportRequest request{report, conditions, fields, {}, dir.filePath(QStringLiteral("out.txt"))};
        Printed printed;
        printed.exitCode =
            ReportCommand::run(db(), {test::sourceReportFolder()}, programReportFigures(), request, &printed.error);
        QFile file(request.textPath);
        // A file that cannot be opened is not a failure here: a refused report may have written
        // none, and the text then stays empty while the caller checks the exit code and the error.
        if (file.open(QIODevice::ReadOnly))
            printed.text = QString::fromUtf8(file.readAll());
        return printed;
    }
};

struct Case {
    const char* name;
    QString report;
    QStringList conditions;
    QStringList fields;
    int exitCode;
    QStringList shown; // lines of the text, or of the error line on a refusal
};

TEST_F(ReportCommandTest, PrintsTheWindowsFiguresOrSaysWhatItLacks)
{
    const QString quotation = QStringLiteral("RepQuotation.rpt");
    // The quotation's figures follow from one another: 2,300.00 x 3 samples = 6,900.00, less 5 %
    // (345.00) = 6,555.00, plus 7 % VAT (458.85) = 7,013.85. The refusals come from selections
    // that match nothing or mix quotations or currencies. The last two cases run the same report
    // without and with c_sample; the given value itself contains " = ", so only the first equals
    // sign may separate name from value.
    const QList<Case> cases = {
        {"the quotation as its window prints it",
         quotation,
         {"view_quotation.qt_no = '72/00001'"},
         {},
         0,
         {"No. of sample | 3 | Period of Analysis | 7-10 days", "Total | 2,300.00", "Total x 3 sample(s) | 6,900.00",
          "Discount 5 % | 345.00", "Net Total | 6,555.00", "Vat 7 % | 458.85", "Grand Total | 7,013.85", "Notes",
          "The period of analysis starts on the day the samples and this quotation, signed, reach the laboratory. "
          "Samples are kept for 30 days after the report and then disposed of."}},
        {"a field given stands as given",
         quotation,
         {"view_quotation.qt_no = '72/00001'"},
         {"vPrint_mdl=Y"},
         0,
         {"TEST ITEMS | METHOD | MDL | UNIT PRICE", "Grand Total | 7,013.85"}},
        {"two quotations",
         quotation,
         {"view_quotation.qt_no like '72/*'"},
         {},
         2,
         {"Report RepQuotation.rpt: the selection holds more than one quotation (72/00001, 72/00002, ...)"}},
        {"no quotation",
         quotation,
         {"view_quotation.qt_no = '99/99999'"},
         {},
         2,
         {"Report RepQuotation.rpt: no records match the selection"}},
        {"the receipt's fee heading",
         "ReceiptOfSample_1.rpt",
         {"view_sample_regis_group_detail.currency = 'USD'"},
         {},
         0,
         {"Analysis | Method | Analysis fee (USD)"}},
        {"samples of two currencies",
         "ReceiptOfSample_1.rpt",
         {},
         {},
         2,
         {"Report ReceiptOfSample_1.rpt: the selection holds more than one currency of fees (THB, USD, ...)"}},
        {"a count that only the window makes",
         "monthly_sale_summary.rpt",
         {},
         {},
         2,
         {"Report monthly_sale_summary.rpt: only the window fills c_sample; give it with --field"}},
        {"the same count given",
         "monthly_sale_summary.rpt",
         {},
         {"c_sample=Total Sample = 12"},
         0,
         {"Total Sample = 12"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Printed printed = print(c.report, c.conditions, c.fields);
        // Stops the test at the first wrong exit code, because the code decides whether the text
        // or the error line is searched below.
        ASSERT_EQ(printed.exitCode, c.exitCode) << printed.error.toStdString();
        const QStringList lines = (c.exitCode == 0 ? printed.text : printed.error).split(QLatin1Char('\n'));
        // Whole lines are compared, not fragments: "Total | 2,300.00" is not satisfied by a line
        // that merely ends with it. Lines that a case does not list are not checked.
        for (const QString& line : c.shown)
            EXPECT_TRUE(lines.contains(line)) << line.toStdString() << "\nin\n" << lines.join("\n").toStdString();
    }
}

// The counts of a summary over a selection are those that the window prints for the criteria
// that make the same selection.
TEST_F(ReportCommandTest, CountsASummaryAsTheWindowDoes)
{
    // The window's side of the comparison: criteria of kind JBL give a document that is rendered
    // to text directly, without the command line.
    information::JobCompletionCriteria criteria;
    criteria.kind = information::JobKind::JBL;
    const reporting::BatchDocument window = information::JobCompletionPrint(db(), criteria);
    const reporting::ReportApplication application(db(), test::sourceReportFolder());
    const QString windowText = window.open(application)->render().text();
    // Guards the comparison at the end, which two empty texts would also pass.
    ASSERT_TRUE(windowText.contains("JBL")) << windowText.toStdString();

    // The condition selects by regis_flag the rows that the criteria select by kind. The job type
    // is handed over as a field, and the complete texts must then be equal, counts included.
    const Printed printed = print(window.reportName, {"view_job_completion.regis_flag = 'JBL'"}, {"job_type=JBL"});
    ASSERT_EQ(printed.exitCode, 0) << printed.error.toStdString();
    EXPECT_EQ(printed.text, windowText);
}

} // namespace
