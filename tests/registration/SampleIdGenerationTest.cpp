/*
 * Checks how the samples of a stored job get their numbers: which number comes next, that it
 * reaches every line of its sample, and when nothing may be written. The fixture stores a job and
 * keeps its records in memory, because GenerateSampleIds is given both the job's id and those
 * records; results are then read from the returned outcome and from the tables. The last test
 * works without the fixture and lets two threads number jobs in one database, each through its own
 * connection.
 */
#include "StoredJobs.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "registration/SampleIdGeneration.h"
#include "support/TestDatabase.h"

#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <thread>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// Gives one entry per stored line, not per sample, so a sample with two lines appears twice; a
// line without a number gives an empty string.
QStringList sampleNosOfLines(db::Database& db, qint64 jobId)
{
    db::Query q(db, "SELECT sample_no FROM sample_regis_group WHERE sample_regis_id = :job ORDER BY id");
    q.bind(":job", jobId).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.text(0);
    return numbers;
}

class SampleIdGenerationTest : public pelmora::test::DbTest {
protected:
    // A stored job of unnumbered samples: the references given, rice, two lines each.
    qint64 storeJob(const QString& batchNo, const QStringList& references)
    {
        // Appends to the member so that the test can hand the same records to GenerateSampleIds.
        // Call it once per test: a second call would store the first job's samples again under the
        // new job.
        for (const QString& reference : references)
            samples.append(jobs.sample(std::nullopt, jobs.riceType, reference,
                                       {jobs.item(jobs.moisture, 1, 100), jobs.item(jobs.lead, 2, 300)}));
        JobHeader header = jobs.header(batchNo);
        return jobs.store(header, samples);
    }

    StoredJobs jobs{db()};
    QList<SampleRecord> samples;
};

TEST_F(SampleIdGenerationTest, EverySampleGetsANumberOfTheReceiveDatesYearOnAllItsLines)
{
    // Twins, and references that differ by a trailing blank, are samples of their own.
    const qint64 job = storeJob("62/00001", {"Lot 1", "Lot 1", "Lot 2", "Lot 2 "});

    const SampleIdGeneration outcome = GenerateSampleIds(db(), job, QDate(2016, 3, 15), samples);

    EXPECT_EQ(outcome.result, SampleIdGenerationResult::Generated);
    EXPECT_EQ(outcome.generatedIds, QStringList({"62-00001", "62-00002", "62-00003", "62-00004"}));
    // These are positions in the samples list, in step with generatedIds: position 2 received
    // 62-00003.
    EXPECT_EQ(outcome.numberedSamples, QList<int>({0, 1, 2, 3}));
    EXPECT_EQ(sampleNosOfLines(db(), job), QStringList({"62-00001", "62-00001", "62-00002", "62-00002", "62-00003",
                                                        "62-00003", "62-00004", "62-00004"}));
    EXPECT_EQ(count("SELECT count(*) FROM sample_regis_group WHERE sample_status = 'SE'"), 8)
        << "sample statuses rolled up";
    EXPECT_EQ(count("SELECT count(*) FROM booking"), 0) << "generated numbers are not booked";
}

TEST_F(SampleIdGenerationTest, TheFirstOfAprilStartsTheNextYearsNumbers)
{
    const qint64 job = storeJob("63/00001", {"Lot 1"});
    // The prefix changes between 15 March 2016, which gives 62 in the other tests, and 1 April,
    // which gives 63.
    EXPECT_EQ(GenerateSampleIds(db(), job, QDate(2016, 4, 1), samples).generatedIds, QStringList({"63-00001"}));
}

TEST_F(SampleIdGenerationTest, AnIdGivenInMemoryReachesEveryLineAndUsesItsBooking)
{
    const qint64 job = storeJob("62/00001", {"Lot 1", "Lot 2"});
    db::execute(
        db(),
        "INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status) VALUES ('2016-03-01', 1, NULL, '62-00500', 'L', 'P')");
    // Given in memory only; the stored lines are still without it. The call must write it to both
    // lines and turn the booking from P to F. The other sample then gets 62-00501, one above the
    // highest number taken, although it comes first.
    samples[1].SampleNo = "62-00500";

    const SampleIdGeneration outcome = GenerateSampleIds(db(), job, QDate(2016, 3, 15), samples);

    EXPECT_EQ(outcome.storedIds, QStringList({"62-00500"}));
    EXPECT_EQ(outcome.generatedIds, QStringList({"62-00501"})) << "the booked number counts as taken";
    EXPECT_EQ(sampleNosOfLines(db(), job), QStringList({"62-00501", "62-00501", "62-00500", "62-00500"}));
    EXPECT_EQ(count("SELECT count(*) FROM booking WHERE sample_no = '62-00500' AND status = 'F'"), 1);
}

TEST_F(SampleIdGenerationTest, NothingIsWrittenForAnUnsavedLineAnUnstoredJobOrANumberedJob)
{
    const qint64 job = storeJob("62/00001", {"Lot 1"});
    // Changes a copy, so that samples still matches the stored job for the successful call further
    // down.
    QList<SampleRecord> withNewLine = samples;
    withNewLine[0].Lines.append(jobs.item(jobs.cadmium, 3, 400));
    EXPECT_EQ(GenerateSampleIds(db(), job, QDate(2016, 3, 15), withNewLine).result,
              SampleIdGenerationResult::UnsavedLines);
    EXPECT_EQ(GenerateSampleIds(db(), std::nullopt, QDate(2016, 3, 15), samples).result,
              SampleIdGenerationResult::JobNotStored);
    EXPECT_EQ(sampleNosOfLines(db(), job), QStringList({"", ""}));

    ASSERT_EQ(GenerateSampleIds(db(), job, QDate(2016, 3, 15), samples).result, SampleIdGenerationResult::Generated);
    // The number is entered by hand because the second call judges the records it is given; with
    // no sample left to number it reports NothingToGenerate.
    samples[0].SampleNo = "62-00001";
    const SampleIdGeneration again = GenerateSampleIds(db(), job, QDate(2016, 3, 15), samples);
    EXPECT_EQ(again.result, SampleIdGenerationResult::NothingToGenerate);
    EXPECT_TRUE(again.generatedIds.isEmpty());
}

// Two receptionists press GSI at the same moment, each on a connection of their own.
TEST(SampleIdGenerationConcurrencyTest, TwoConnectionsNeverShareANumber)
{
    QTemporaryDir folder;
    // Declared outside the branch so that the database object lives until both threads are done.
    std::unique_ptr<pelmora::test::TestDatabase> server;
    db::ConnectionSettings settings;
    if (pelmora::test::engineUnderTest() == db::Engine::Sqlite) {
        settings.engine = db::Engine::Sqlite;
        // A file is needed because an in-memory SQLite database belongs to a single connection,
        // and the threads open two.
        settings.sqlitePath = folder.filePath("gsi.sqlite");
        db::Database setup(settings);
        setup.open();
        db::Migrations::apply(setup);
    } else {
        server = std::make_unique<pelmora::test::TestDatabase>();
        settings = server->settings();
    }

    constexpr int kJobs = 6;
    struct Job {
        qint64 id;
        QList<SampleRecord> samples;
    };
    QList<Job> jobsOfA;
    QList<Job> jobsOfB;
    {
        // This connection ends with the block, before the threads open theirs.
        db::Database setup(settings);
        setup.open();
        StoredJobs jobs(setup);
        for (int i = 0; i < 2 * kJobs; ++i) {
            QList<SampleRecord> samples{
                jobs.sample(std::nullopt, jobs.riceType, "A", {jobs.item(jobs.moisture, 1, 100)}),
                jobs.sample(std::nullopt, jobs.wheatType, "B", {jobs.item(jobs.lead, 1, 300)})};
            // Batch numbers run from 62/00001 to 62/00012, dealt out in turn, so each side gets
            // six jobs. All use one receive date and so compete for the same numbers.
            JobHeader header = jobs.header(QStringLiteral("62/%1").arg(i + 1, 5, 10, QLatin1Char('0')));
            const qint64 id = jobs.store(header, samples);
            (i % 2 == 0 ? jobsOfA : jobsOfB).append({id, samples});
        }
    }

    struct Receptionist {
        QStringList numbers;
        QString failure;
        void run(const db::ConnectionSettings& settings, const QList<Job>& jobs)
        {
            // An exception that leaves a thread's function ends the whole program, so the error is
            // kept as text and checked after the join.
            try {
                db::Database connection(settings);
                connection.open();
                for (const Job& job : jobs)
                    numbers << GenerateSampleIds(connection, job.id, QDate(2016, 3, 15), job.samples).generatedIds;
            } catch (const db::DbError& error) {
                failure = error.logText();
            }
        }
    };
    // Each thread writes only to its own object, and both are read after the joins, so no lock is
    // needed.
    Receptionist a;
    Receptionist b;
    std::thread first([&] { a.run(settings, jobsOfA); });
    std::thread second([&] { b.run(settings, jobsOfB); });
    first.join();
    second.join();

    ASSERT_TRUE(a.failure.isEmpty()) << a.failure.toStdString();
    ASSERT_TRUE(b.failure.isEmpty()) << b.failure.toStdString();
    const QStringList all = a.numbers + b.numbers;
    // Twelve jobs of two samples make 24 numbers. The set drops duplicates, so a shared number
    // would make it smaller than the list.
    EXPECT_EQ(all.size(), 4 * kJobs);
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size()) << all.join(' ').toStdString();
}

} // namespace
