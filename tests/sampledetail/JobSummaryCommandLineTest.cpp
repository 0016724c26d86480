/*
 * Checks that a job summary selected by one sample covers the whole job. The test stores one job
 * with two samples in an SQLite file, runs the program on it with a filter naming the first
 * sample, and looks for both samples in the text output. The database and the settings file must
 * be complete before the run.
 */
#include "support/CertificateJobs.h"

#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QTemporaryDir>

namespace pelmora::test {

// The job summary printed without a window, as a site's script would: selected by one sample of
// the job, it lists every sample of that job.
TEST(JobSummaryCommandLine, PrintsTheJobOfASampleToPdf)
{
    if (engineUnderTest() == db::Engine::Postgres)
        GTEST_SKIP() << "the program's run uses an SQLite file of its own";
    QTemporaryDir dir;
    db::ConnectionSettings settings;
    settings.sqlitePath = dir.filePath(QStringLiteral("lab.db"));
    {
        // This object goes out of scope before the program opens the same file.
        db::Database database(settings);
        database.open();
        db::Migrations::apply(database);
        CertificateJobs jobs(database);
        const qint64 item = jobs.addItem(QStringLiteral("Moisture"));
        const qint64 job = jobs.addJob(QStringLiteral("62/00001"));
        // Both samples use the same item and order number 1, so nothing but the sample id tells
        // their lines apart.
        jobs.addItemLine(job, QStringLiteral("62-00001"), item, 1);
        jobs.addItemLine(job, QStringLiteral("62-00002"), item, 1);
    }
    const QString config = dir.filePath(QStringLiteral("pelmora.ini"));
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("[paths]\nreports=%1\n").arg(sourceReportFolder()).toUtf8());
    file.close();

    const QString pdf = dir.filePath(QStringLiteral("j.pdf"));
    // The filter names 62-00001 alone, so 62-00002 can reach the output only if the selection is
    // widened to the job. The text is read back through run.out.
    const ProgramRun run = runPelmora({QStringLiteral("--config"), config, QStringLiteral("--db"),
                                       QStringLiteral("sqlite:") + settings.sqlitePath, QStringLiteral("--report"),
                                       QStringLiteral("Job Summary.rpt"), QStringLiteral("--where"),
                                       QStringLiteral("view_sample_regis_group_detail.sample_no=62-00001"),
                                       QStringLiteral("--pdf"), pdf, QStringLiteral("--text"), QStringLiteral("-")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_GT(QFile(pdf).size(), 0);
    // The job was stored as 62/00001 and is expected with JBL in front. "Samples: 2" confirms the
    // count as well as the two headings.
    for (const char* shown : {"JBL62/00001", "Sample ID 62-00001", "Sample ID 62-00002", "Samples: 2"})
        EXPECT_TRUE(run.out.contains(QString::fromUtf8(shown))) << shown << "\n" << run.out.toStdString();
}

} // namespace pelmora::test
