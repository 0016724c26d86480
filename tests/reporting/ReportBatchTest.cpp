/*
 * Runs batches of report documents and checks the single PDF they produce, the list of skipped
 * documents, cancelling midway and the case without a printer. A small template with a heading
 * formula and a page count is written for each test, and a document picks one sample row by id.
 * One test starts the batch in the background and waits on its future; the others call run()
 * directly with callbacks that steer and watch it.
 */
#include "ReportFixture.h"

#include "reporting/ReportBatch.h"
#include "reporting/ui/PrinterOutput.h"

#include <QFile>
#include <QPrinterInfo>

using namespace pelmora::reporting;

namespace pelmora::test {

namespace {

const QString kDocument = QStringLiteral(R"(<!--report
source: view_rep_sample
sort: id
field: head text
-->
<!--page-header-->
<p>{{formula.head}}</p>
<!--row-->
<p>{{sample_no}} {{customer}}</p>
<!--page-footer-->
<p>Page {{page}} of {{pages}}</p>
)");

// An empty head adds no formula at all, so such a document prints with the heading left unset.
BatchDocument document(const QString& reportName, qint64 id, const QString& head = {})
{
    BatchDocument d{reportName, Selection::field("view_rep_sample.id").eq(id), {}};
    if (!head.isEmpty())
        d.formulas.append({QStringLiteral("head"), head});
    return d;
}

} // namespace

class ReportBatchTest : public ReportFixture {
protected:
    void SetUp() override
    {
        // The base creates the sample table and its view, which the template names as its source.
        ReportFixture::SetUp();
        writeTemplate(QStringLiteral("Batch/sample.html"), kDocument);
    }

    ReportBatch batch()
    {
        // The batch gets the connection settings and the template folder rather than the fixture's
        // open connection and application, so it has to set up its own.
        return ReportBatch(database().settings(), QStringList{folder.path()}, ui::PrinterOutput::defaultPrinter());
    }
};

TEST_F(ReportBatchTest, GoodDocumentsMakeOnePdfInOrderAndFailingOnesAreListedWithTheirReasons)
{
    const QString sample = QStringLiteral("Batch\\sample.rpt");
    BatchDocument unknownField = document(sample, 2);
    unknownField.formulas.append({QStringLiteral("nothing"), QStringLiteral("x")});
    // Entries 1 to 3 each fail in their own way: no such template, a formula the template does not
    // declare, and an id without a row. The good ones stand first and last, which shows that a
    // failure in between does not stop the batch.
    const QList<BatchDocument> documents = {
        document(sample, 1, QStringLiteral("FIRST DOCUMENT")),
        document(QStringLiteral("Batch\\missing.rpt"), 1),
        unknownField,
        document(sample, 99),
        document(sample, 4, QStringLiteral("SECOND DOCUMENT")),
    };
    const QString pdf = folder.filePath(QStringLiteral("batch.pdf"));

    // The ReportBatch is a temporary that is gone at the end of this statement, so the work it has
    // started must not depend on it.
    QFuture<BatchResult> future =
        batch().start(documents, BatchTarget::Pdf, pdf, std::make_shared<std::atomic<bool>>(false));
    future.waitForFinished();
    ASSERT_EQ(future.resultCount(), 1);
    const BatchResult result = future.result();
    // Five documents plus one closing step make 6; skipped documents count as progress too.
    EXPECT_EQ(future.progressMaximum(), 6);
    EXPECT_EQ(future.progressValue(), 6);

    EXPECT_TRUE(result.written()) << result.failure.toStdString();
    EXPECT_EQ(result.printed, QStringList({documents[0].description(), documents[4].description()}));
    EXPECT_EQ(documents[0].description(), QStringLiteral("Batch\\sample.rpt ({view_rep_sample.id} = 1)"));
    EXPECT_EQ(result.pages, 2);
    const struct {
        int index;
        const char* reason;
    } skips[] = {{1, "cannot be opened"}, {2, "nothing"}, {3, "no records"}};
    ASSERT_EQ(result.skipped.size(), std::size(skips));
    for (int i = 0; i < int(std::size(skips)); ++i) {
        EXPECT_EQ(result.skipped[i].document, documents[skips[i].index].description());
        EXPECT_TRUE(result.skipped[i].reason.contains(QLatin1String(skips[i].reason)))
            << result.skipped[i].reason.toStdString();
    }

    // pdftotext ends a page with a form feed, so \f marks where the second document begins. "Page
    // 1 of 1" on both shows that the page total is counted per document and not over the whole
    // PDF.
    const QString text = pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral(
        "FIRST DOCUMENT\n57-00001 Alpha Foods\nPage 1 of 1\n\fSECOND DOCUMENT\n57-00004 Beta_Trade\nPage 1 of 1")))
        << text.toStdString();
}

TEST_F(ReportBatchTest, CancelKeepsNoFileAndLeavesAnEarlierOneAsItWas)
{
    const QString sample = QStringLiteral("Batch\\sample.rpt");
    const QList<BatchDocument> documents = {document(sample, 1), document(sample, 2), document(sample, 3)};
    // canceled() is asked before each document, once before writing, and after each page written.
    const struct {
        // With three documents, questions 1 to 3 come before the documents, 4 before writing and 5
        // after the first page. Cancelling at 2 therefore stops after one document, and at 5 with
        // the output partly written.
        const char* when;
        int cancelAtQuestion;
    } cases[] = {{"after the first document", 2}, {"after the first page written", 5}};
    for (const auto& c : cases) {
        for (const bool earlierFile : {false, true}) {
            const QString pdf = folder.filePath(QStringLiteral("cancelled.pdf"));
            // The path is shared by the cases, so a file from the round before has to go first.
            QFile::remove(pdf);
            if (earlierFile) {
                QFile file(pdf);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write("earlier");
            }
            int questions = 0;
            QList<int> progress;
            // Once true, the answer stays true for later questions, as a real cancel would.
            const ReportBatch::Control control{[&] { return ++questions >= c.cancelAtQuestion; },
                                               [&](int done, int, const QString&) { progress << done; }};
            const BatchResult result = batch().run(documents, BatchTarget::Pdf, pdf, control);
            EXPECT_TRUE(result.canceled) << c.when;
            EXPECT_FALSE(result.written()) << c.when;
            EXPECT_GE(questions, c.cancelAtQuestion) << c.when;
            // Step 4 is the closing one after three documents; reporting it would claim that the
            // output was finished.
            EXPECT_FALSE(progress.contains(4)) << c.when;
            if (earlierFile) {
                QFile file(pdf);
                ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.when;
                EXPECT_EQ(file.readAll(), QByteArray("earlier")) << c.when;
            } else {
                EXPECT_FALSE(QFile::exists(pdf)) << c.when;
            }
        }
    }
}

TEST_F(ReportBatchTest, WithoutADefaultPrinterNothingIsLaidOut)
{
    // With a default printer the batch would really print, so the test is skipped on such a
    // computer.
    if (!QPrinterInfo::defaultPrinter().isNull())
        GTEST_SKIP() << "this computer has a default printer";
    int documentsDone = 0;
    const ReportBatch::Control control{[] { return false; }, [&](int, int, const QString&) { ++documentsDone; }};
    const BatchResult result =
        batch().run({document(QStringLiteral("Batch\\sample.rpt"), 1)}, BatchTarget::DefaultPrinter, {}, control);
    EXPECT_EQ(result.failure, QStringLiteral("No default printer is set up on this computer."));
    EXPECT_TRUE(result.printed.isEmpty());
    // No progress call means that the missing printer was found before the first document was
    // started.
    EXPECT_EQ(documentsDone, 0);
}

} // namespace pelmora::test
