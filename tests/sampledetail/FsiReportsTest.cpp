/*
 * Checks the FSI sample reports at two levels. The first test builds report documents from staff
 * rows in the test database and reads back their file name, signatory formulas and caption. The
 * second fills an SQLite file, runs the program on it with command-line arguments and searches the
 * printed text for the lines that must stay or go. That run depends on files alone, so the
 * database and the settings file have to be finished before it starts.
 */
#include "support/CertificateJobs.h"

#include "db/Migrations.h"
#include "db/Query.h"
#include "sampledetail/FsiReports.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// Searches the formulas in order and returns the value of the first one with that name.
QVariant formula(const reporting::BatchDocument& document, const char* name)
{
    for (const auto& [field, value] : document.formulas) {
        if (field == QLatin1String(name))
            return value;
    }
    // An absent formula gives an invalid QVariant, which reads as an empty string and so still
    // fails a comparison with "-".
    return {};
}

} // namespace

class FsiReportsTest : public DbTest {
protected:
    CertificateJobs jobs{db()};
};

TEST_F(FsiReportsTest, SignatoriesAreTheFirstActiveOfTheirRoleOrADash)
{
    const qint64 lm =
        jobs.addStaff(QStringLiteral("LM1"), QStringLiteral("Lab Manager One"), QStringLiteral("Laboratory Manager"));
    const qint64 second =
        jobs.addStaff(QStringLiteral("LM2"), QStringLiteral("Lab Manager Two"), QStringLiteral("Deputy"));
    // Both staff qualify for the LM role after this update, so the expectations below show that
    // one signer is picked, the one added first, and not the last or both.
    db::execute(db(), QStringLiteral("UPDATE staff SET group_staff = 'LM', active = 'A' WHERE id IN (:a, :b)"),
                {{":a", lm}, {":b", second}});
    const qint64 asstGm = jobs.addStaff(QStringLiteral("AGM"), QStringLiteral("Assistant GM"),
                                        QStringLiteral("Assistant General Manager"));
    // This role does have a member, but an inactive one. It is a different way to reach the dash
    // than the "chf" formulas, for which the test adds nobody.
    db::execute(db(), QStringLiteral("UPDATE staff SET group_staff = 'AsstGM', active = 'I' WHERE id = :id"),
                {{":id", asstGm}});

    const reporting::BatchDocument all = FsiReportDocument(db(), FsiReport::AllLines, QStringLiteral("62-00001"));
    EXPECT_EQ(all.reportName, "SampleOfFSI.rpt");
    EXPECT_EQ(formula(all, "chf").toString(), "-") << "no section manager of the FSI section";
    EXPECT_EQ(formula(all, "chf_pos").toString(), "-");
    EXPECT_EQ(formula(all, "LM").toString(), "( Lab Manager One )");
    EXPECT_EQ(formula(all, "LM_pos").toString(), "Laboratory Manager");
    EXPECT_EQ(formula(all, "AsstGM").toString(), "-") << "an inactive one does not sign";
    EXPECT_EQ(FsiReportDocument(db(), FsiReport::DetectedOnly, QStringLiteral("62-00001")).reportName,
              "SampleOfFSI_noNA.rpt");
    EXPECT_EQ(FsiReportCaption(FsiReport::DetectedOnly), "Sample of FSI Analysis Report (Detected Only)");
}

// The detected-only report printed without a window leaves out the lines whose result reads as not
// detected.
TEST(FsiReportCommandLine, TheDetectedOnlyReportLeavesOutNotDetectedLines)
{
    if (engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath(QStringLiteral("lab.db"));
    {
        // The enclosing block ends the life of this object before the program opens the same file.
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        CertificateJobs jobs(database);
        const qint64 job = jobs.addJob(QStringLiteral("62/00001"));
        int order = 0;
        // The middle three spell "not detected" with dots, spaces around the text, capitals or in
        // full, and each must be recognised. The numbers at both ends must stay, so Items 1 and 5
        // print and Items 2 to 4 do not.
        for (const char* result : {"0.52", " n.d. ", "ND", "Not Detected", "12"}) {
            LineValues values;
            values.resultText = QString::fromLatin1(result);
            const QString name = QStringLiteral("Item %1").arg(++order);
            jobs.addItemLine(job, QStringLiteral("62-00001"), jobs.addItem(name), order, values);
        }
    }
    const QString config = dir.filePath(QStringLiteral("pelmora.ini"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(sourceReportFolder()).toUtf8());
    // Closing writes out the buffered text, so the program reads a complete settings file.
    file.close();

    const QString pdf = dir.filePath(QStringLiteral("f.pdf"));
    const ProgramRun run = runPelmora({QStringLiteral("--config"), config, QStringLiteral("--db"),
                                       QStringLiteral("sqlite:") + settings.sqlitePath, QStringLiteral("--report"),
                                       QStringLiteral("SampleOfFSI_noNA.rpt"), QStringLiteral("--where"),
                                       QStringLiteral("view_report_cer_nd.sample_no=62-00001"), QStringLiteral("--pdf"),
                                       pdf, QStringLiteral("--text"), QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // QFile gives size 0 for a file that does not exist, so this covers a missing PDF as well as
    // an empty one.
    EXPECT_GT(QFile(pdf).size(), 0);
    for (const char* shown : {"Item 1", "Item 5", "SAMPLE OF FSI ANALYSIS REPORT"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(shown))) << shown << "\n" << run.out.toStdString();
    for (const char* left : {"Item 2", "Item 3", "Item 4"})
        EXPECT_FALSE(run.out.contains(QString::fromUtf8(left))) << left << "\n" << run.out.toStdString();
}

} // namespace pelmora::test
