/*
 * Renders the receipt, physical check, label and job summary templates over a small stored job and
 * compares the text they print. The fixture stores three samples at an exchange rate of 2; each of
 * its tests builds a batch document, opens it on the report folder and reads the rendered text. A
 * line looked up in a string list must match as a whole, so such a check also proves that nothing
 * follows it, while joined text is searched by substring. A separate test runs the program itself
 * on its own SQLite file and reads its output and PDF.
 */
#include "StoredJobs.h"

#include "db/Migrations.h"
#include "db/Query.h"
#include "reporting/RenderedReport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "shell/ReceiptPrint.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

QString reportFolder()
{
    // With the variable unset, this becomes a "reports" folder relative to the working directory.
    return QDir(qEnvironmentVariable("PELMORA_SOURCE_DIR")).filePath(QStringLiteral("reports"));
}

class SamplePrintTemplatesTest : public pelmora::test::DbTest {
protected:
    void SetUp() override
    {
        // The physical check test expects this container's type on its sheet, so the row has to be
        // in place before anything is rendered.
        jobs.catalogue.run("INSERT INTO container (code, container_type) VALUES ('PB', 'plastic bag')", {});
        JobHeader header = jobs.header("59/00001");
        // A rate other than 1 tells converted fees from stored ones: 650 prints as 325.00 and 100
        // as 50.00.
        header.ExRate = 2;
        // The first sample mixes a group line, a plain item and a canceled item; the last has no
        // sample ID, which the label test relies on.
        QList<SampleRecord> samples{
            jobs.sample(
                "59-00001", jobs.riceType, "Lot 1",
                {jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300), jobs.groupItem(jobs.cadmium, 3, 400)}, 650),
                 jobs.item(jobs.moisture, 1, 100), jobs.item(jobs.lead, 4, 300, "C")}),
            jobs.sample("59-00002", jobs.wheatType, "Lot 2", {jobs.item(jobs.moisture, 1, 100)}),
            jobs.sample(std::nullopt, jobs.wheatType, "Lot 3", {jobs.item(jobs.moisture, 1, 100)}),
        };
        jobs.store(header, samples);
    }

    reporting::RenderedReport render(const reporting::BatchDocument& request)
    {
        // The temporary application lives until the end of this full expression, so it is still
        // there while render() runs.
        return request.open(reporting::ReportApplication(db(), reportFolder()))->render();
    }
    QStringList printed(const reporting::BatchDocument& request)
    {
        return render(request).text().split(QLatin1Char('\n'));
    }
    static reporting::BatchDocument label(const reporting::Condition& selection)
    {
        return {"label.rpt", selection, {}};
    }

    // Initialised after the DbTest base that supplies db(), and before SetUp uses it to store the
    // job.
    StoredJobs jobs{db()};
};

} // namespace

TEST_F(SamplePrintTemplatesTest, TheReceiptChargesTheSamplesLinesInTheJobsCurrencyWithDiscountAndVat)
{
    // The heading takes its currency from this argument, while the amounts come from the stored
    // fees and rate.
    const QStringList receipt = printed(shell::ReceiptPrint::Receipt("59-00001", "USD", true));
    // The fees add up to 325.00 + 50.00 = 375.00. The discount of 9.375 prints as 9.38 and the net
    // 365.625 as 365.63; VAT of 25.59375 prints as 25.59 and the grand total 391.21875 as 391.22.
    // The group's Lead and Cadmium show no fee of their own, and the canceled Lead shows none and
    // stays out of the total.
    for (const char* line :
         {"Job No. | JBL59/00001 | Sample ID | 59-00001", "Date received | 12-06-2015 | Due date | 19-06-2015",
          "Analysis | Method | Analysis fee (USD)", "Heavy metals | ICP-OES | 325.00", "Lead | ICP-OES",
          "Cadmium | ICP-OES", "Moisture | ICP-OES | 50.00", "Lead (Canceled) | ICP-OES", "| Total | 375.00",
          "| Discount 2.50 % | 9.38", "| Net total | 365.63", "| VAT 7 % | 25.59", "| Grand total | 391.22"})
        EXPECT_TRUE(receipt.contains(QString::fromUtf8(line))) << line << "\n" << receipt.join("\n").toStdString();
    // The job's other two samples are of the wheat type, so this word would mean that their rows
    // had slipped into the receipt.
    EXPECT_FALSE(receipt.join("\n").contains("WHEAT"));
    EXPECT_TRUE(receipt.contains("| ............................................ (Malee) Received by"));
    // The last argument decides whether the signature line is printed.
    EXPECT_FALSE(printed(shell::ReceiptPrint::Receipt("59-00001", "USD", false)).join("\n").contains("Received by"));
}

TEST_F(SamplePrintTemplatesTest, AJobWithoutAUsableRateChargesItsFeesInBahtUnderTHB)
{
    for (const char* rate : {"NULL", "0"}) {
        SCOPED_TRACE(rate);
        // The rate is written into the SQL text itself, so "NULL" becomes a real null and not a
        // string.
        jobs.catalogue.run(QStringLiteral("UPDATE sample_regis SET ex_rate = %1").arg(QLatin1String(rate)), {});
        EXPECT_EQ(count("SELECT count(*) FROM view_job_fee_currency WHERE currency = 'THB' AND fee_rate = 1"), 1);
        const QStringList receipt = printed(shell::ReceiptPrint::Receipt("59-00001", "THB", false));
        // Fees are taken undivided: 650 + 100 = 750, less 2.5 % is 731.25, and with 7 % VAT
        // 782.4375, printed as 782.44.
        for (const char* line : {"Heavy metals | ICP-OES | 650.00", "Moisture | ICP-OES | 100.00", "| Total | 750.00",
                                 "| Grand total | 782.44"})
            EXPECT_TRUE(receipt.contains(QString::fromUtf8(line))) << line << "\n" << receipt.join("\n").toStdString();
        // No fields are passed to this report, so the THB in its heading has to come from the data
        // and not from the caller.
        const QString summary =
            render({"Job Summary.rpt",
                    reporting::Selection::field("view_sample_regis_group_detail.sample_no").eq("59-00001"),
                    {}})
                .text();
        EXPECT_TRUE(summary.contains("| Fee (THB)")) << summary.toStdString();
        EXPECT_TRUE(summary.contains("| 650.00")) << summary.toStdString();
    }
}

TEST_F(SamplePrintTemplatesTest, ThePhysicalCheckShowsThePackagingItsContainerTheCheckerAndTheAnalysesOrdered)
{
    const QStringList sheet = printed(shell::ReceiptPrint::PhysicalCheck("59-00001"));
    for (const char* line : {"Packaging | Sample is contained in plastic bag", "Container | plastic bag",
                             "Checked by | Somchai", "Heavy metals | ICP-OES", "Moisture | ICP-OES"})
        EXPECT_TRUE(sheet.contains(QString::fromUtf8(line))) << line << "\n" << sheet.join("\n").toStdString();
    // Covers both Leads of the sample: the member of the Heavy metals group, which is listed under
    // the group's name, and the canceled item.
    EXPECT_FALSE(sheet.join("\n").contains("Lead"));
}

TEST_F(SamplePrintTemplatesTest, LabelsFillA4StockOfThreeByEightAndNoSampleIdMatchesUnnumberedSamples)
{
    using reporting::Selection;
    const reporting::RenderedReport one = render(label(Selection::field("view_label.sample_no").eq("59-00001")));
    // The sample has several analysis lines but still yields a single label.
    EXPECT_EQ(one.recordCount(), 1);
    // mid(1, 5) skips the first line of the text and takes the five that make up the label.
    EXPECT_EQ(one.text().split('\n').mid(1, 5).join(" | ").toStdString(),
              "59-00001 JBL59/00001 | Jasmine rice | Lot 1 | Thai Rice Export | Received 12-06-2015");
    EXPECT_EQ(one.pageLayout().pageSize().id(), QPageSize::A4);
    // The third sample has no ID, yet "N/A" does not find it; it is missing from the unfiltered
    // labels too, which number two for three stored samples.
    EXPECT_EQ(render(label(Selection::field("view_label.sample_no").eq("N/A"))).recordCount(), 0);
    EXPECT_EQ(render(label(Selection::all())).recordCount(), 2);
}

// The command line prints a receipt without a window, as a site's script would.
TEST(SamplePrintCommandLine, PrintsTheReceiptOfASampleToPdf)
{
    if (pelmora::test::engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath("lab.db");
    {
        // The inner block ends this connection's life before the program opens the same file.
        // Migrations come first because StoredJobs needs the tables.
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        StoredJobs jobs(database);
        JobHeader header = jobs.header("62/00001");
        QList<SampleRecord> samples{
            jobs.sample("62-00001", jobs.riceType, "Lot 1", {jobs.item(jobs.moisture, 1, 100)})};
        jobs.store(header, samples);
    }
    const QString config = dir.filePath("pelmora.ini");
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(reportFolder()).toUtf8());
    // Closing writes out the buffered text, which the program reads from this file when it starts.
    file.close();

    const QString pdf = dir.filePath("r.pdf");
    // "--text -" sends the report's text to standard output, where the checks below look for it.
    // The "cur" field supplies the whole column heading, currency included.
    const pelmora::test::ProgramRun run = pelmora::test::runPelmora(
        {"--config", config, "--db", "sqlite:" + settings.sqlitePath, "--report", "ReceiptOfSample_1.rpt", "--where",
         "view_sample_regis_group_detail.sample_no=62-00001", "--field", "cur=Analysis fee (THB)", "--field",
         "disableExport=Y", "--pdf", pdf, "--text", "-"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // QFile gives a size of 0 for a file that does not exist, so this also checks that the PDF was
    // written.
    EXPECT_TRUE(QFile(pdf).size() > 0);
    EXPECT_TRUE(run.out.contains("Analysis | Method | Analysis fee (THB)")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("Moisture | ICP-OES | 100.00"));
    EXPECT_TRUE(run.out.contains("(Malee) Received by"));
}
