/*
 * Checks which documents a certificate request turns into: the report name, the selection formula
 * and the formula fields handed to the template. Each test starts from a showcase job stored in
 * the test database, adds lines or split reports where it needs them, fills in a
 * CertificateRequest and passes it to CertificateDocuments, alone or as part of a batch. The same
 * showcase data is printed for different windows and scopes, so differences in the fields come
 * from the request. The last test compares batch printing with printing one by one.
 */
#include "support/CertificateJobs.h"

#include "statements/StatementCounter.h"

#include "db/Query.h"
#include "sampledetail/CertificateDocuments.h"
#include "support/TestDatabase.h"

#include <QMap>

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// Puts a document's formulas in a map, so that two documents can be compared whatever order their
// formulas are in. A name that occurs twice keeps its last value. Looking up a missing name gives
// an invalid value, so a test that cares whether a field was set at all has to use contains().
QMap<QString, QVariant> fieldsOf(const reporting::BatchDocument& document)
{
    QMap<QString, QVariant> fields;
    for (const auto& [name, value] : document.formulas)
        fields.insert(name, value);
    return fields;
}

} // namespace

class CertificateDocumentsTest : public DbTest {
protected:
    // Members are initialised in the order they are declared, and the showcase job is added
    // through jobs, so jobs has to come first.
    CertificateJobs jobs{db()};
    ShowcaseJob showcase = jobs.addShowcaseJob();
    CertificateDocuments documents{db()};
};

TEST_F(CertificateDocumentsTest, FinalPrintOfTheSampleDetailWindowWithESignature)
{
    CertificateRequest request;
    request.kind = CertificateKind::WithUValue;
    request.subject = QStringLiteral("62-00001");
    request.print = CertificatePrint::Final;
    request.eSignature = true;
    const auto printed = documents.documents(request);
    // The checks below index the list, so a wrong count must end the test here.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].reportName, QStringLiteral("CertificateVI_1.rpt"));
    EXPECT_EQ(printed[0].selection.formulaText(), QStringLiteral("{view_report_cer.sample_no} = '62-00001'"));
    const auto fields = fieldsOf(printed[0]);
    EXPECT_EQ(fields.value(QStringLiteral("head")), QStringLiteral("TEST REPORT"));
    EXPECT_EQ(fields.value(QStringLiteral("draft")), QStringLiteral("N"));
    EXPECT_EQ(fields.value(QStringLiteral("disableExport")), QStringLiteral("Y"));
    // This window's dates have no leading zero and a space before the comma; the information
    // window writes the same day as "March 03, 2015". The exact spacing is part of what is
    // checked.
    EXPECT_EQ(fields.value(QStringLiteral("commenced Date")), QStringLiteral("March 3 ,2015"));
    EXPECT_EQ(fields.value(QStringLiteral("Complete date")), QStringLiteral("March 25 ,2015"));
    // The marks are joined by commas, and the legend gives one line for each mark in the same
    // order.
    EXPECT_EQ(fields.value(QStringLiteral("isoall")), QStringLiteral("*,#"));
    EXPECT_EQ(fields.value(QStringLiteral("isolegend")),
              QStringLiteral("* Bureau of Laboratory Accreditation\n# Food Testing Accreditation Council"));
    EXPECT_TRUE(fields.value(QStringLiteral("isologo2")).isValid());
    EXPECT_TRUE(fields.value(QStringLiteral("isologo3")).isNull());
    EXPECT_EQ(request.eSignatureRule().printWithESignature, true);
}

// Split-report drafts of the sample detail window and of the information window leave draft and
// disableExport to the template; the split-report draft window sets them.
TEST_F(CertificateDocumentsTest, SplitDraftsSetDraftFieldsOnlyFromTheSplitDraftWindow)
{
    CertificateRequest request;
    request.kind = CertificateKind::Mdl;
    request.scope = CertificateScope::SplitReport;
    request.subject = QStringLiteral("62-00001/01");
    const auto fromDetail = documents.documents(request);
    ASSERT_EQ(fromDetail.size(), 1);
    EXPECT_EQ(fromDetail[0].reportName, QStringLiteral("SubCertificateII_1.rpt"));
    EXPECT_EQ(fromDetail[0].selection.formulaText(), QStringLiteral("{view_sub_report_cer.report_no} = '62-00001/01'"));
    const auto fields = fieldsOf(fromDetail[0]);
    // contains() is needed here, because a lookup would not tell a field left out from one set to
    // an invalid value.
    EXPECT_FALSE(fields.contains(QStringLiteral("draft")));
    EXPECT_FALSE(fields.contains(QStringLiteral("disableExport")));
    EXPECT_EQ(fields.value(QStringLiteral("head")), QStringLiteral("TEST REPORT(DRAFT)"));
    EXPECT_EQ(fields.value(QStringLiteral("commenced Date")), QStringLiteral("March 3 ,2015"));
    EXPECT_EQ(fields.value(QStringLiteral("isoall")), QStringLiteral("*,#"));

    request.origin = CertificateOrigin::SplitDraftWindow;
    // value(0) gives an empty document if the list is empty, so the checks below would fail
    // instead of reading past the end.
    const auto fromSplitWindow = fieldsOf(documents.documents(request).value(0));
    EXPECT_EQ(fromSplitWindow.value(QStringLiteral("draft")), QStringLiteral("Y"));
    EXPECT_EQ(fromSplitWindow.value(QStringLiteral("disableExport")), QStringLiteral("N"));
}

// The information window's split mode prints one document per split report of the sample, each
// with the dates and marks of its own lines in that window's format.
TEST_F(CertificateDocumentsTest, RangePrintInSplitModeGivesOneDocumentPerSplitReport)
{
    // Puts the showcase sample's moisture line, the one with order_no 1, into a second split
    // report; the sample then has two, and two documents are expected.
    jobs.addLineToSplit(QStringLiteral("62-00001/02"),
                        db::Query(db(), QStringLiteral("SELECT min(id) FROM sample_regis_group WHERE order_no = 1"))
                            .scalar()
                            ->toLongLong());
    CertificateRequest request;
    request.kind = CertificateKind::WithLoq;
    request.scope = CertificateScope::SplitReportsOfSample;
    request.subject = QStringLiteral("62-00001");
    request.jobKind = JobKind::I;
    request.print = CertificatePrint::Final;
    request.origin = CertificateOrigin::InformationWindow;
    const auto printed = documents.documents(request);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].reportName, QStringLiteral("SubCertificateIII_1.rpt"));
    EXPECT_EQ(printed[0].selection.formulaText(), QStringLiteral("{view_sub_report_cer.report_no} = '62-00001/01'"));
    EXPECT_EQ(printed[1].selection.formulaText(), QStringLiteral("{view_sub_report_cer.report_no} = '62-00001/02'"));
    // The two split reports must not share values. This one spans 3 to 25 March and has both
    // marks, while the moisture report spans 12 to 20 March and has only the first.
    const auto first = fieldsOf(printed[0]); // aflatoxin and lead
    EXPECT_EQ(first.value(QStringLiteral("commenced Date")), QStringLiteral("March 03, 2015"));
    EXPECT_EQ(first.value(QStringLiteral("Complete date")), QStringLiteral("March 25, 2015"));
    EXPECT_EQ(first.value(QStringLiteral("isoall")), QStringLiteral("*,#"));
    const auto fields = fieldsOf(printed[1]); // moisture
    EXPECT_EQ(fields.value(QStringLiteral("head")), QStringLiteral("INTERNAL TEST REPORT"));
    EXPECT_EQ(fields.value(QStringLiteral("disableExport")), QStringLiteral("N"));
    EXPECT_EQ(fields.value(QStringLiteral("commenced Date")), QStringLiteral("March 12, 2015"));
    EXPECT_EQ(fields.value(QStringLiteral("Complete date")), QStringLiteral("March 20, 2015"));
    EXPECT_EQ(fields.value(QStringLiteral("isoall")), QStringLiteral("*"));

    // A sample with no split reports gives an empty list, not an error, and so does a subject of
    // blanks even when the whole sample is asked for.
    request.subject = QStringLiteral("62-00009");
    EXPECT_TRUE(documents.documents(request).isEmpty());
    request.subject = QStringLiteral("  ");
    request.scope = CertificateScope::WholeSample;
    EXPECT_TRUE(documents.documents(request).isEmpty());
}

// A batch reads the values of all its certificates with the same few statements, whatever its
// size, and each certificate carries the values that it carries when printed alone.
TEST_F(CertificateDocumentsTest, ABatchReadsItsValuesWithAFixedNumberOfStatements)
{
    const qint64 protein = jobs.addItem(QStringLiteral("Protein"));
    const qint64 body =
        jobs.addBody(QStringLiteral("$"), QStringLiteral("Grain Inspection Board"), QStringLiteral("Active"), 3);
    const qint64 job = jobs.addJob(QStringLiteral("62/00002"));
    QList<CertificateRequest> batch;
    // Request 0 is the showcase sample; requests 1 to 5 are new samples 62-00011 to 62-00015. Each
    // new sample has its own dates, 1 to 5 April and 1 to 5 May, so a value that lands on the
    // wrong certificate shows up.
    for (int i = 0; i < 6; ++i) {
        CertificateRequest request;
        request.scope = CertificateScope::SplitReportsOfSample;
        request.origin = CertificateOrigin::InformationWindow;
        request.subject = i == 0 ? QString::fromLatin1(ShowcaseJob::sampleNo) : QStringLiteral("62-0001%1").arg(i);
        if (i > 0) {
            LineValues values;
            values.commence = QDate(2015, 4, i);
            values.result = QDate(2015, 5, i);
            const qint64 line = jobs.addItemLine(job, request.subject, protein, 1, values);
            // Only samples 2 and 4 get the "$" mark, so the batch mixes certificates with and
            // without marks.
            if (i % 2 == 0)
                jobs.markLine(line, body);
            // Each new line also goes into a split report, so that both scopes tried below find
            // something to print.
            jobs.addLineToSplit(request.subject + QStringLiteral("/01"), line);
        }
        batch << request;
    }

    // The counter exists only around the one call, so the statements that set up the data are not
    // counted.
    const auto statementsFor = [&](const QList<CertificateRequest>& requests) {
        bench::StatementCounter counter(db());
        documents.documentsOfEach(requests);
        return counter.finish();
    };
    for (const CertificateScope scope : {CertificateScope::SplitReportsOfSample, CertificateScope::WholeSample}) {
        for (CertificateRequest& request : batch)
            request.scope = scope;
        // Six certificates are compared with one, not with a set figure. A new statement that runs
        // once per batch keeps this true; one that runs per certificate breaks it.
        EXPECT_EQ(statementsFor(batch), statementsFor(batch.mid(0, 1)));
        const auto printed = documents.documentsOfEach(batch);
        ASSERT_EQ(printed.size(), batch.size());
        for (qsizetype i = 0; i < batch.size(); ++i) {
            // The certificate printed alone is the reference for the batch. The size checks keep
            // the indexes below valid, and the check for an empty list keeps the comparison from
            // passing with nothing compared.
            const auto alone = documents.documents(batch[i]);
            ASSERT_EQ(printed[i].size(), alone.size());
            ASSERT_FALSE(alone.isEmpty());
            for (qsizetype d = 0; d < alone.size(); ++d)
                EXPECT_EQ(fieldsOf(printed[i][d]), fieldsOf(alone[d])) << batch[i].subject.toStdString();
        }
        // Index 4 is the request made with i = 4: begun on 4 April, finished on 4 May, and marked
        // because 4 is even. Index 3 is odd, so its marks must be empty, even though its
        // neighbours in the batch have one.
        const auto fourth = fieldsOf(printed[4].front());
        EXPECT_EQ(fourth.value(QStringLiteral("commenced Date")), QStringLiteral("April 04, 2015"));
        EXPECT_EQ(fourth.value(QStringLiteral("Complete date")), QStringLiteral("May 04, 2015"));
        EXPECT_EQ(fourth.value(QStringLiteral("isoall")), QStringLiteral("$"));
        EXPECT_EQ(fieldsOf(printed[3].front()).value(QStringLiteral("isoall")), QString());
    }
}

} // namespace pelmora::test
