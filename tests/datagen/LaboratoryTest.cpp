#include "datagen/Laboratory.h"
#include "booking/JobNumbers.h"
#include "db/DemoData.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "registration/JobStatusRollUp.h"
#include "registration/JobStore.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QSet>

using namespace pelmora;

namespace {

// A month of a small laboratory: every age from the day of registration to finished work.
datagen::LaboratoryOptions month()
{
    datagen::LaboratoryOptions options;
    options.days = 30;
    options.seed = 7;
    options.until = QDate(2026, 12, 11);
    options.jobsPerDay = 3;
    return options;
}

// "73/00041" -> "73/00042"
QString following(const QString& number)
{
    return number.left(3) + QStringLiteral("%1").arg(number.mid(3).toInt() + 1, 5, 10, QLatin1Char('0'));
}

class LaboratoryTest : public test::DbTest {
protected:
    QList<std::pair<qint64, QString>> statuses(const QString& sql)
    {
        db::Query q(db(), sql);
        q.exec();
        QList<std::pair<qint64, QString>> rows;
        while (q.next())
            rows.append({q.int64(0), q.text(1)});
        return rows;
    }
};

TEST_F(LaboratoryTest, SameArgumentsGiveTheSameContentOnEitherEngine)
{
    datagen::GenerateLaboratory(db(), month());
    db::ConnectionSettings other;
    other.sqlitePath =
        QStringLiteral("file:datagen_other_%1?mode=memory&cache=shared").arg(QCoreApplication::applicationPid());
    db::Database second(other);
    second.open();
    datagen::GenerateLaboratory(second, month());

    // On the PostgreSQL run this compares PostgreSQL with SQLite.
    EXPECT_EQ(datagen::ContentChecksum(db()), datagen::ContentChecksum(second));
}

TEST_F(LaboratoryTest, JobsStandAtEveryPointOfTheWorkflowAndKeepTheSchemasRules)
{
    const datagen::LaboratoryReport report = datagen::GenerateLaboratory(db(), month());

    const QSet<QString> jobStatuses = [&] {
        QSet<QString> set;
        for (const auto& [id, status] : statuses(QStringLiteral("SELECT id, status FROM sample_regis")))
            set.insert(status);
        return set;
    }();
    for (const char* status : {"SE", "P", "A", "F"})
        EXPECT_TRUE(jobStatuses.contains(QString::fromLatin1(status))) << status;
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM sample_regis_group WHERE sample_no = ''")), 0)
        << "unnumbered samples of the last day";
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM sample_regis_detail")), 0);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM sample_print_cer")), 0);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM booking WHERE status = 'P'")), 5);

    qint64 jobs = 0;
    for (const auto& [table, rows] : report.rows)
        jobs += table == QLatin1String("sample_regis") ? rows : 0;
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis")), jobs);

    // PostgreSQL checks every key as the rows go in; SQLite is asked again afterwards.
    if (!isPostgres()) {
        EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM pragma_foreign_key_check")), 0);
    }
}

TEST_F(LaboratoryTest, RollingJobsAndSamplesUpAgainChangesNoStatus)
{
    datagen::GenerateLaboratory(db(), month());
    const QString jobSql = QStringLiteral("SELECT id, status FROM sample_regis ORDER BY id");
    const QString sampleSql =
        QStringLiteral("SELECT id, coalesce(sample_status, '') FROM sample_regis_group ORDER BY id");
    const auto jobsBefore = statuses(jobSql);
    const auto samplesBefore = statuses(sampleSql);

    for (const auto& [jobId, status] : jobsBefore) {
        registration::UpdateJobStatus(db(), jobId);
        registration::UpdateSampleStatuses(db(), jobId);
    }

    EXPECT_EQ(statuses(jobSql), jobsBefore);
    EXPECT_EQ(statuses(sampleSql), samplesBefore);
}

TEST_F(LaboratoryTest, AJobSavedAfterwardsTakesTheNextNumbersOfTheSeries)
{
    const datagen::LaboratoryReport report = datagen::GenerateLaboratory(db(), month());
    const qint64 receptionist =
        db::Query(db(), QStringLiteral("SELECT min(id) FROM staff WHERE group_staff = 'RC'")).scalar()->toLongLong();

    registration::JobSaveRequest request;
    request.header.RegisFlag = QStringLiteral("L");
    request.header.ReceiveDate = report.until;
    request.header.ReceiveBy = receptionist;
    request.header.CurrencyId = 1;
    request.header.FlagUrgent = QStringLiteral("R");
    request.staffId = receptionist;
    const registration::JobSaveOutcome saved = registration::JobStore(db()).save(request);

    ASSERT_EQ(saved.result, registration::JobSaveResult::Saved);
    EXPECT_EQ(saved.batchNo, following(report.last.batchNoL));
    db::Transaction writing(db());
    EXPECT_EQ(booking::JobNumbers::nextSampleIds(writing, report.until), QStringList{following(report.last.sampleId)});
    writing.rollback();
}

// The demo database: generated jobs on the demo master data, numbered after the demo's own jobs
// and bookings, with work for the demo chemist and approvals for the demo team leader.
TEST_F(LaboratoryTest, TheDemoDataGetsAMonthOfWorkForItsUsers)
{
    db::DemoData::load(db());
    const qint64 demoJobs = count(QStringLiteral("SELECT count(*) FROM sample_regis"));
    const datagen::LaboratoryReport report =
        datagen::AddJobHistory(db(), datagen::DemoWorkOptions(db().serverNow().date()));

    EXPECT_GE(count(QStringLiteral("SELECT count(*) FROM sample_regis")) - demoJobs, 30);
    EXPECT_GT(count(QStringLiteral("SELECT count(*) FROM sample_regis_group g JOIN staff s ON s.id = g.analysts_staff"
                                   " WHERE s.code = 'chm' AND g.status = 'P'")),
              0);
    EXPECT_GT(
        count(QStringLiteral("SELECT count(*) FROM sample_regis_group g JOIN staff s ON s.id = g.approve_result_by"
                             " WHERE s.code = 'tl'")),
        0);
    for (const char* status : {"SE", "P", "A", "F"}) {
        db::Query q(db(), QStringLiteral("SELECT count(*) FROM sample_regis WHERE status = :status"));
        EXPECT_GT(q.bind(QStringLiteral(":status"), QString::fromLatin1(status)).scalar()->toLongLong(), 0) << status;
    }
    // Every demo number stays where it was: the generated ones follow them.
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM (SELECT regis_flag, batch_no FROM sample_regis"
                                   " GROUP BY regis_flag, batch_no HAVING count(*) > 1) twice")),
              0);
    EXPECT_FALSE(report.last.sampleId.isEmpty());
}

} // namespace
