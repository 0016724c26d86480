/*
 * Renders the certificate templates from the source report folder for one seeded showcase job and
 * examines the result as text, as pixels and as a PDF. Inside the process a request becomes a
 * document, which is opened through ReportApplication and rendered. The last test goes through the
 * program's command line instead and has to pass in the formula values that the first path fills
 * in itself.
 */
#include "support/CertificateJobs.h"

#include "db/Migrations.h"
#include "db/Query.h"
#include "reporting/ReportApplication.h"
#include "sampledetail/CertificateDocuments.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// Pixels of each colour on the first page as printed.
QHash<QRgb, int> coloursOnFirstPage(const reporting::RenderedReport& report)
{
    // One pixel per page unit, matching the scale of 1.0 given to paintPage.
    QImage page(report.pageSize().toSize(), QImage::Format_RGB32);
    // A new QImage has undefined content, so without the fill the counts would include random
    // colours.
    page.fill(Qt::white);
    QPainter painter(&page);
    report.paintPage(0, painter, 1.0);
    // Painting has to be finished before the pixels are read.
    painter.end();
    QHash<QRgb, int> counts;
    for (int y = 0; y < page.height(); ++y) {
        // Pixels of an RGB32 image come back fully opaque, as does QColor::rgb, so the map can be
        // looked up with a plain colour value.
        for (int x = 0; x < page.width(); ++x)
            ++counts[page.pixel(x, y)];
    }
    return counts;
}

// Scope and subject change together: a split print is addressed by its report number, a whole
// sample by its sample number.
CertificateRequest finalPrint(CertificateKind kind, bool split, bool eSignature = true)
{
    CertificateRequest request;
    request.kind = kind;
    request.scope = split ? CertificateScope::SplitReport : CertificateScope::WholeSample;
    request.subject = QString::fromLatin1(split ? ShowcaseJob::splitReportNo : ShowcaseJob::sampleNo);
    request.print = CertificatePrint::Final;
    request.eSignature = eSignature;
    return request;
}

} // namespace

class CertificateTemplatesTest : public DbTest {
protected:
    // Opens and renders in a single statement, so the temporary ReportApplication lives until the
    // rendered report is complete. The size check is an EXPECT because the ASSERT macros cannot be
    // used in a function that returns a value.
    reporting::RenderedReport print(const CertificateRequest& request)
    {
        const auto documents = CertificateDocuments(db()).documents(request);
        EXPECT_EQ(documents.size(), 1);
        return documents.value(0).open(reporting::ReportApplication(db(), sourceReportFolder()))->render();
    }

    // Has to stand before showcase, whose initialiser adds the job through it. Every test thus
    // begins with its own showcase job.
    CertificateJobs jobs{db()};
    ShowcaseJob showcase = jobs.addShowcaseJob();
};

// Each of the eight templates opens against its view (every tag a column or a declared field),
// takes every formula field the print sets, and shows its kind's column.
TEST_F(CertificateTemplatesTest, EveryTemplateShowsItsSubjectAndItsKindsColumn)
{
    // The lead line differs by kind only in the column after the unit: absent for Normal, then
    // 0.01 mg/kg, 0.02 and 0.005. The last cell holds the accreditation mark.
    const struct {
        CertificateKind kind;
        const char* leadLine;
    } kinds[] = {
        {CertificateKind::Normal, "Lead (Pb) | ICP-OES | 0.02 | mg/kg |  | #"},
        {CertificateKind::Mdl, "Lead (Pb) | ICP-OES | 0.02 | mg/kg | 0.01 mg/kg |  | #"},
        {CertificateKind::WithLoq, "Lead (Pb) | ICP-OES | 0.02 | mg/kg | 0.02 |  | #"},
        {CertificateKind::WithUValue, "Lead (Pb) | ICP-OES | 0.02 | mg/kg | 0.005 |  | #"},
    };
    for (const auto& k : kinds) {
        for (const bool split : {false, true}) {
            const reporting::RenderedReport report = print(finalPrint(k.kind, split));
            const QString text = report.text();
            // Searching the list compares whole lines, so the heading TEST REPORT is not satisfied
            // by TEST REPORT(DRAFT).
            const QStringList lines = text.split(QLatin1Char('\n'));
            const std::string name = report.name().toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("TEST REPORT"))) << name;
            EXPECT_TRUE(lines.contains(split ? QStringLiteral("Report No. 62-00001/01 R1 | Page 1 of 1")
                                             : QStringLiteral("Report No. 62-00001 | Page 1 of 1")))
                << name;
            EXPECT_TRUE(lines.contains(QStringLiteral("Customer | บริษัท สยามไรซ์ เอ็กซ์ปอร์ต จำกัด"))) << name;
            EXPECT_TRUE(lines.contains(QStringLiteral("Analysis commenced | March 3 ,2015"))) << name;
            EXPECT_TRUE(lines.contains(QString::fromUtf8(k.leadLine))) << name << "\n" << text.toStdString();
            EXPECT_TRUE(lines.contains(QStringLiteral("Heavy metals | ICP-OES"))) << name;
            EXPECT_TRUE(lines.contains(QStringLiteral("* Bureau of Laboratory Accreditation"))) << name;
            EXPECT_TRUE(text.contains(QStringLiteral("(Anan Chaiyaporn) Laboratory Manager"))) << name;
            EXPECT_TRUE(text.contains(QStringLiteral("(Hiroshi Tanabe) Assistant General Manager"))) << name;
            // Moisture belongs to the sample but not to its split report, so it must appear in
            // exactly one of the two scopes.
            EXPECT_EQ(text.contains(QStringLiteral("Moisture")), !split) << name;
            EXPECT_FALSE(text.contains(QStringLiteral("Salmonella"))) << name;
            EXPECT_TRUE(report.watermark().isEmpty()) << name;
            // The slash of report number 62-00001/01 becomes a hyphen, as it would otherwise
            // separate folders in a path. The revision shown on the page is not part of the name.
            EXPECT_EQ(report.exportFileName(), split ? "62-00001-01.pdf" : "62-00001.pdf") << name;
        }
    }
}

// The signatures are printed only with e-signature; a draft carries the watermark and no
// signature. The logos of the marked bodies stand in the header of each.
TEST_F(CertificateTemplatesTest, SignaturesOnlyWithESignatureAndTheWatermarkOnDrafts)
{
    // Red and blue are counted for the signatures, green and yellow for the logos. The limit of
    // 400 pixels asks for a drawn area without depending on its exact size.
    const QRgb red = QColor(Qt::red).rgb();
    const QRgb blue = QColor(Qt::blue).rgb();
    const QRgb green = QColor(Qt::green).rgb();
    const QRgb yellow = QColor(Qt::yellow).rgb();

    const reporting::RenderedReport signedPrint = print(finalPrint(CertificateKind::WithUValue, false));
    const auto signedColours = coloursOnFirstPage(signedPrint);
    EXPECT_GT(signedColours.value(red), 400);
    EXPECT_GT(signedColours.value(blue), 400);
    EXPECT_GT(signedColours.value(green), 400);
    EXPECT_GT(signedColours.value(yellow), 400);

    const auto unsignedColours = coloursOnFirstPage(print(finalPrint(CertificateKind::WithUValue, false, false)));
    // A colour that does not occur has no entry in the map, and value then returns 0.
    EXPECT_EQ(unsignedColours.value(red), 0);
    EXPECT_EQ(unsignedColours.value(blue), 0);

    // The request still asks for the e-signature, so the missing red below is due to the draft and
    // not to the setting.
    CertificateRequest draft = finalPrint(CertificateKind::WithUValue, false);
    draft.print = CertificatePrint::Draft;
    const reporting::RenderedReport drafted = print(draft);
    EXPECT_EQ(drafted.watermark(), QStringLiteral("DRAFT"));
    EXPECT_TRUE(drafted.text().contains(QStringLiteral("TEST REPORT(DRAFT)")));
    const auto draftColours = coloursOnFirstPage(drafted);
    EXPECT_EQ(draftColours.value(red), 0);
    EXPECT_GT(draftColours.value(green), 400);

    // Split drafts that leave draft and disableExport to the template get a draft all the same.
    draft.scope = CertificateScope::SplitReport;
    // The subject has to follow the scope, since the sample number does not address a split
    // report.
    draft.subject = QString::fromLatin1(ShowcaseJob::splitReportNo);
    EXPECT_EQ(print(draft).watermark(), QStringLiteral("DRAFT"));
}

// The formula values reach the certificate as they are: a mark with an apostrophe prints as it
// stands.
TEST_F(CertificateTemplatesTest, AMarkWithAnApostrophePrintsAsItStands)
{
    // An apostrophe would end a quoted text if the value were pasted into a formula, which is why
    // both the mark and the name of this body contain one.
    const qint64 body =
        jobs.addBody(QStringLiteral("A'"), QStringLiteral("O'Neill Scheme"), QStringLiteral("Active"), 3);
    // The lowest id is the first line of the showcase job, the moisture line whose marks are
    // checked below.
    jobs.markLine(db::Query(db(), QStringLiteral("SELECT min(id) FROM sample_regis_group")).scalar()->toLongLong(),
                  body);
    const QStringList lines = print(finalPrint(CertificateKind::Normal, false)).text().split(QLatin1Char('\n'));
    // The new mark has to come through in three places: the list of all marks, the legend and the
    // marks of its own line, where it joins the existing one as "*,A'".
    EXPECT_TRUE(lines.contains(QStringLiteral("Accreditation marks: *,#,A'")));
    EXPECT_TRUE(lines.contains(QStringLiteral("A' O'Neill Scheme")));
    EXPECT_TRUE(lines.contains(QStringLiteral("Moisture | AOAC 2007.01 | 12.8 | % |  | *,A'")));
}

// The command line prints a certificate without a window, as a site's script would: the
// selection by --where and the formula values by --field.
TEST(CertificateCommandLine, PrintsACertificateOfAJobToPdf)
{
    if (engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath(QStringLiteral("lab.db"));
    // Declared outside the block because the texts are needed for the command line after the
    // database object is gone.
    CertificateTexts texts;
    {
        // The block ends the use of the file before the program opens it. Inside, the order is
        // fixed: open, create the tables, add the job, then compute the texts from it.
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        CertificateJobs(database).addShowcaseJob();
        texts = CertificateFormulaValues(database).compute(CertificateSubject::sample(QStringLiteral("62-00001")),
                                                           FormulaVariant::SampleDetail);
    }
    const QString config = dir.filePath(QStringLiteral("pelmora.ini"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(sourceReportFolder()).toUtf8());
    // Closing writes out what is still buffered, so the program finds the complete configuration.
    file.close();

    const QString pdf = dir.filePath(QStringLiteral("c.pdf"));
    const auto printCertificate = [&](const QString& draft) {
        // The draft field is the only thing that varies between calls. The PDF goes to a file and
        // the text, by the hyphen, to standard output, so one run can be checked both ways. Field
        // names are passed exactly as declared, spaces included.
        return runPelmora({QStringLiteral("--config"), config,
                           QStringLiteral("--db"),     QStringLiteral("sqlite:") + settings.sqlitePath,
                           QStringLiteral("--report"), QStringLiteral("CertificateVI_1.rpt"),
                           QStringLiteral("--where"),  QStringLiteral("view_report_cer.sample_no=62-00001"),
                           QStringLiteral("--field"),  QStringLiteral("head=TEST REPORT"),
                           QStringLiteral("--field"),  QStringLiteral("draft=") + draft,
                           QStringLiteral("--field"),  QStringLiteral("disableExport=Y"),
                           QStringLiteral("--field"),  QStringLiteral("commenced Date=") + texts.commencedDate,
                           QStringLiteral("--field"),  QStringLiteral("Complete date=") + texts.completeDate,
                           QStringLiteral("--field"),  QStringLiteral("isoall=") + texts.isoMarks(),
                           QStringLiteral("--field"),  QStringLiteral("isolegend=") + texts.legend(),
                           QStringLiteral("--pdf"),    pdf,
                           QStringLiteral("--text"),   QStringLiteral("-")});
    };
    const auto imagesIn = [&] {
        // The listing of pdfimages starts with two heading lines and then has one line per image,
        // so the line breaks less two give the number of images.
        return runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).count(QLatin1Char('\n')) - 2;
    };

    ProgramRun run = printCertificate(QStringLiteral("N"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Reads the text back out of the PDF itself, which also proves that the Thai characters
    // survive the export.
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    for (const char* shown : {"TEST REPORT", "March 3 ,2015", "March 25 ,2015", "* Bureau of Laboratory Accreditation",
                              "0.005", "0.2", "บริษัท"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
    EXPECT_FALSE(run.out.contains(QStringLiteral("[watermark")));
    EXPECT_EQ(imagesIn(), 2);

    // Writes to the same path, so the image count below belongs to the draft: the two images of
    // the first run are gone.
    run = printCertificate(QStringLiteral("Y"));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("[watermark: DRAFT]")));
    EXPECT_EQ(imagesIn(), 0);

    // No formula values are given here, so the template has to open without them. The report
    // number is passed without its revision, and the lines printed are those of the split report,
    // without Moisture.
    run = runPelmora(
        {QStringLiteral("--config"), config, QStringLiteral("--db"), QStringLiteral("sqlite:") + settings.sqlitePath,
         QStringLiteral("--report"), QStringLiteral("SubCertificateI_1.rpt"), QStringLiteral("--where"),
         QStringLiteral("view_sub_report_cer.report_no=62-00001/01"), QStringLiteral("--text"), QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("Aflatoxin B1 | AOAC 2007.01 | ND")));
    EXPECT_TRUE(run.out.contains(QStringLiteral("Lead (Pb) | ICP-OES | 0.02")));
    EXPECT_FALSE(run.out.contains(QStringLiteral("Moisture")));
}

} // namespace pelmora::test
