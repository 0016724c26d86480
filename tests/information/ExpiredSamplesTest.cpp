#include "InformationFixture.h"

#include "approval/ApprovalService.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "information/ExpiredSamples.h"
#include "sampledetail/CertificateFieldReplace.h"
#include "support/InsertedId.h"
#include "support/PagedReading.h"
#include "support/ScreenTest.h" // readable texts in failed expectations
#include "workflow/JobLocks.h"

#include <QTest>
#include <atomic>
#include <functional>
#include <latch>
#include <string>
#include <thread>
#include <utility>

using namespace pelmora;
using namespace pelmora::information;

namespace {

class ExpiredSamplesTest : public information::test::InformationTest {
protected:
    QStringList due(qint64 days, const QString& batchNo = {}, const QString& sampleNo = {})
    {
        ExpiredSampleSearch search(db(), {days, batchNo, sampleNo});
        return pageOf(search, {.sortField = {}, .descending = false});
    }
    // The sample IDs of a page.
    static QStringList pageOf(ExpiredSampleSearch& search, const db::PageRequest& request)
    {
        db::ListPage page = search.page(request);
        QStringList samples;
        while (page.rows->next())
            samples << page.rows->text("sample_no");
        return samples;
    }
    QDateTime daysAgo(int days) { return db().serverNow().addDays(-days); }
    // Expires the samples of the search of 40 days that the marks name (or all but those).
    ExpiryOutcome expire(const QList<std::pair<qint64, QString>>& samples, bool allBut = false)
    {
        db::MarkedRows marks{.allBut = allBut, .rows = {}};
        for (const auto& [job, sampleNo] : samples)
            marks.rows.append({job, sampleNo});
        const ExpiredSampleSearch search(db(), {40, {}, {}});
        return ExpireSamples(db(), search, marks);
    }

    // How the second of three printed samples refuses its expiry: its statement fails, or the
    // whole transaction ends with it (SQLite rolls it back, as on a full disk or an I/O error;
    // PostgreSQL loses its connection).
    enum class Refusal { Statement, WholeTransaction };
    struct ThreeSamples {
        qint64 job = 0;
        QList<qint64> lines; // an item line of each
        qint64 detail = 0;   // a detail line of the second
    };
    ThreeSamples threeSamplesTheSecondRefusing(Refusal refusal)
    {
        ThreeSamples samples{.job = addJob("26/00001", {2026, 1, 10}), .lines = {}, .detail = 0};
        for (const char* sample : {"26-00001", "26-00002", "26-00003"}) {
            samples.lines << addItemLine(samples.job, sample, "F");
            addPrint(samples.job, sample, daysAgo(50));
        }
        samples.detail = addDetailLine(addGroupLine(samples.job, "26-00002", "F"), "F");
        // Only the second sample's rows refuse to change.
        if (isPostgres()) {
            const QString refuse = refusal == Refusal::Statement
                                       ? QStringLiteral("RAISE EXCEPTION ''refused''")
                                       : QStringLiteral("PERFORM pg_terminate_backend(pg_backend_pid())");
            db::execute(db(),
                        QStringLiteral("CREATE FUNCTION refuse_second() RETURNS trigger LANGUAGE plpgsql AS"
                                       " 'BEGIN IF NEW.sample_no = ''26-00002'' THEN %1; END IF; RETURN NEW; END'")
                            .arg(refuse));
            db::execute(db(), QStringLiteral("CREATE TRIGGER refuse_second BEFORE UPDATE ON sample_regis_group"
                                             " FOR EACH ROW EXECUTE FUNCTION refuse_second()"));
        } else {
            db::execute(db(),
                        QStringLiteral("CREATE TRIGGER refuse_second BEFORE UPDATE ON sample_regis_group"
                                       " WHEN NEW.sample_no = '26-00002' BEGIN SELECT RAISE(%1, 'refused'); END")
                            .arg(refusal == Refusal::Statement ? QStringLiteral("ABORT") : QStringLiteral("ROLLBACK")));
        }
        return samples;
    }

    // Of the rows of a sample that an expiry writes (its lines' status and sample status, its
    // detail lines' status; cancelled lines aside), how many are expired, and how many there are.
    std::pair<qint64, qint64> expiredRowsOf(qint64 job, const QString& sampleNo)
    {
        db::Query q(
            db(),
            QStringLiteral("SELECT coalesce(sum(CASE WHEN r.status = 'E' THEN 1 ELSE 0 END), 0), count(*) FROM ("
                           " SELECT g.status AS status FROM sample_regis_group g"
                           "  WHERE g.sample_regis_id = :job AND g.sample_no = :sample AND g.status NOT IN ('C', 'CA')"
                           " UNION ALL SELECT coalesce(g.sample_status, '') FROM sample_regis_group g"
                           "  WHERE g.sample_regis_id = :job AND g.sample_no = :sample"
                           " UNION ALL SELECT d.status FROM sample_regis_detail d"
                           "  JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
                           "  WHERE g.sample_regis_id = :job AND g.sample_no = :sample AND d.status NOT IN ('C', 'CA')"
                           ") r"));
        q.bind(":job", job).bind(":sample", sampleNo).exec();
        q.next();
        return {q.int64(0), q.int64(1)};
    }

    // Whether the PostgreSQL backend comes to wait for a lock within a minute, asked on the
    // connection given.
    static bool waitsForALock(db::Database& asking, qint64 backend)
    {
        return QTest::qWaitFor(
            [&] {
                db::Query waiting(asking,
                                  QStringLiteral("SELECT count(*) FROM pg_locks WHERE pid = :pid AND NOT granted"));
                return waiting.bind(":pid", backend).scalar().value_or(0).toLongLong() > 0;
            },
            60'000);
    }
};

TEST_F(ExpiredSamplesTest, ListsPrintedSamplesWhoseLastPrintIsOldEnough)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    addItemLine(job, "26-00001");
    addItemLine(job, "26-00002");
    addItemLine(job, "26-00003");
    addItemLine(job, "26-00004");
    setSample(job, "26-00004", "sample_status", "E");
    addPrint(job, "26-00001", daysAgo(50));
    addPrint(job, "26-00002", daysAgo(50));
    addPrint(job, "26-00002", daysAgo(10)); // printed again: its last print counts
    addPrint(job, "26-00004", daysAgo(50)); // already expired
    const qint64 other = addJob("26/00002", {2026, 1, 11}, 0, "I");
    addItemLine(other, "26-00005");
    addPrint(other, "26-00005", daysAgo(45));

    EXPECT_EQ(due(40), QStringList({"26-00001", "26-00005"}));
    EXPECT_EQ(due(0), QStringList({"26-00001", "26-00005", "26-00002"}));
    EXPECT_EQ(due(40, "26/00002"), QStringList({"26-00005"}));
    // The sample ID replaces the batch number.
    EXPECT_EQ(due(40, "26/00002", "26-00001"), QStringList({"26-00001"}));
    EXPECT_EQ(due(40, {}, "26-0000_"), QStringList());
}

TEST_F(ExpiredSamplesTest, TheListIsReadInPagesInTheOrderOfTheSortedColumn)
{
    const qint64 older = addJob("26/00001", {2026, 1, 10});
    const qint64 newer = addJob("26/00002", {2026, 1, 11});
    for (const char* sample : {"26-00001", "26-00002"})
        addItemLine(older, sample);
    for (const char* sample : {"26-00003", "26-00004", "26-00005"})
        addItemLine(newer, sample);
    addPrint(older, "26-00001", daysAgo(60));
    addPrint(older, "26-00002", daysAgo(45));
    addPrint(newer, "26-00003", daysAgo(50));
    addPrint(newer, "26-00004", daysAgo(50));
    addPrint(newer, "26-00005", daysAgo(41));
    setSample(older, "26-00002", "sample_description", "Apple");
    setSample(newer, "26-00004", "sample_description", "Durian");

    ExpiredSampleSearch search(db(), {40, {}, {}}, 2);
    struct Case {
        const char* name;
        const char* sortField;
        bool descending;
        int rowsRead;
        QStringList samples;
    };
    const std::vector<Case> cases = {
        {"own order: oldest last print first", "", false, 0, {"26-00001", "26-00003"}},
        {"its next page", "", false, 2, {"26-00004", "26-00002"}},
        {"its last page", "", false, 4, {"26-00005"}},
        {"after the last row", "", false, 5, {}},
        {"own order reversed", "", true, 0, {"26-00005", "26-00002"}},
        {"batch descending, ties in the own order", "batch_no", true, 0, {"26-00003", "26-00004"}},
        {"its next page", "batch_no", true, 2, {"26-00005", "26-00001"}},
        {"description: empty ones first", "sample_description", false, 2, {"26-00005", "26-00002"}},
        {"description descending: empty ones last", "sample_description", true, 0, {"26-00004", "26-00002"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pageOf(search, {.sortField = c.sortField, .descending = c.descending, .rowsRead = c.rowsRead}),
                  c.samples)
            << c.name;
    EXPECT_EQ(search.count(), 5);
    EXPECT_EQ(ExpiredSampleSearch(db(), {55, {}, {}}).count(), 1);
    // Only the list's own columns have an order.
    EXPECT_THROW(search.page({.sortField = "id; DROP TABLE staff"}), db::DbError);
    EXPECT_THROW(search.page({.sortField = "sample_status"}), db::DbError);

    // In every order, both ways, in pages of one row, of two, and of the list's own size.
    pelmora::test::ExpectEveryPageSizeReadsTheWholeList(
        [&](int perPage) {
            return std::make_shared<ExpiredSampleSearch>(db(), ExpiredSampleFilter{40, {}, {}}, perPage);
        },
        {1, 2, ExpiredSampleSearch::kRowsPerPage}, {QStringLiteral("id"), QStringLiteral("sample_no")});
}

TEST_F(ExpiredSamplesTest, TheFirstChemistOrderIsReadChemistByChemistAcrossPages)
{
    const auto chemist = [&](const char* code, const char* name) {
        return pelmora::test::insertedId(
            db(),
            QStringLiteral("INSERT INTO staff (code, name, section_id, active, group_staff)"
                           " VALUES (:code, :name, 0, 'A', 'Chm') RETURNING id"),
            {{":code", code}, {":name", name}});
    };
    const qint64 anna = chemist("c1", "Anna");
    const qint64 boon = chemist("c2", "Boon");
    const qint64 chai = chemist("c3", "Chai");
    chemist("c4", "Dao"); // first chemist of no line
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    struct Sample {
        const char* sampleNo;
        int printedDaysAgo;
        QList<std::optional<qint64>> chemists; // of its lines
    };
    // Anna's samples, Boon's (one whose other line is Anna's), one of Chai's whose other line is
    // Boon's, and two without a chemist; a recent print and an expired sample of Chai's are not due.
    const Sample samples[] = {
        {"26-00001", 50, {anna}},         {"26-00002", 60, {anna}},       {"26-00003", 45, {boon, anna}},
        {"26-00004", 55, {boon}},         {"26-00005", 70, {boon, chai}}, {"26-00006", 65, {std::nullopt}},
        {"26-00007", 42, {std::nullopt}}, {"26-00008", 10, {chai}},       {"26-00009", 80, {chai}}};
    for (const Sample& sample : samples) {
        for (const std::optional<qint64>& first : sample.chemists)
            db::execute(
                db(), QStringLiteral("UPDATE sample_regis_group SET first_chemist = :chemist WHERE id = :id"),
                {{":chemist", first ? QVariant(*first) : QVariant()}, {":id", addItemLine(job, sample.sampleNo)}});
        addPrint(job, sample.sampleNo, daysAgo(sample.printedDaysAgo));
    }
    setSample(job, "26-00009", "sample_status", "E");

    // Ties in the own order: the oldest last print first.
    const QStringList descending = {"26-00005", "26-00004", "26-00003", "26-00002", "26-00001", "26-00006", "26-00007"};
    const QStringList ascending = {"26-00006", "26-00007", "26-00002", "26-00001", "26-00004", "26-00003", "26-00005"};
    for (int perPage : {1, 2, 3, 500}) {
        ExpiredSampleSearch search(db(), {40, {}, {}}, perPage);
        for (const bool down : {true, false}) {
            QStringList read;
            for (int rowsRead = 0; rowsRead < 10; rowsRead += perPage)
                read += pageOf(search, {.sortField = "lst_chemist", .descending = down, .rowsRead = rowsRead});
            EXPECT_EQ(read, down ? descending : ascending) << perPage << (down ? " descending" : " ascending");
        }
    }
    // A batch lists its own samples in the same order.
    ExpiredSampleSearch ofBatch(db(), {40, "26/00001", {}});
    EXPECT_EQ(pageOf(ofBatch, {.sortField = "lst_chemist", .descending = true}), descending);
}

TEST_F(ExpiredSamplesTest, DaysMustBeAWholeNumber)
{
    EXPECT_EQ(ParseExpiryDays("40"), 40);
    EXPECT_EQ(ParseExpiryDays(" 0 "), 0);
    for (const char* refused : {"", "1.5", "-1", "4O", "."})
        EXPECT_FALSE(ParseExpiryDays(refused)) << refused;
}

TEST_F(ExpiredSamplesTest, TheJobExpiresWithItsLastSampleAndCancelledLinesKeepTheirStatus)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    const qint64 first = addItemLine(job, "26-00001", "F");
    const qint64 cancelled = addItemLine(job, "26-00001", "C");
    const qint64 group = addGroupLine(job, "26-00002", "F");
    const qint64 detail = addDetailLine(group, "F");
    const qint64 assignmentCancelled = addDetailLine(group, "CA");
    const qint64 waiting = addItemLine(job, "26-00002", "CR");
    addPrint(job, "26-00001", daysAgo(50));
    addPrint(job, "26-00002", daysAgo(50));

    ExpiryOutcome outcome = expire({{job, "26-00001"}});
    EXPECT_EQ(outcome.expired, 1);
    EXPECT_EQ(lineStatus(first), "E");
    EXPECT_EQ(lineStatus(cancelled), "C");
    EXPECT_EQ(jobStatus(job), "P");

    outcome = expire({{job, "26-00002"}});
    EXPECT_EQ(outcome.expired, 1);
    EXPECT_EQ(detailStatus(detail), "E");
    EXPECT_EQ(detailStatus(assignmentCancelled), "CA");
    EXPECT_EQ(lineStatus(waiting), "E");
    EXPECT_EQ(lineStatus(group), "E");
    EXPECT_EQ(jobStatus(job), "E");
    EXPECT_EQ(count(QStringLiteral(
                  "SELECT count(*) FROM sample_regis_group WHERE sample_status = 'E' AND expire_date IS NOT NULL")),
              4);
    EXPECT_EQ(count(QStringLiteral("SELECT count(*) FROM sample_regis WHERE expire_date IS NOT NULL")), 1);
}

TEST_F(ExpiredSamplesTest, AJobWithoutCountedLinesKeepsItsStatus)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    addItemLine(job, "26-00001", "C");
    addItemLine(job, "26-00002", "CA");
    EXPECT_EQ(ExpireJobsIfAllExpired(db(), {job}), 0);
    EXPECT_EQ(jobStatus(job), "P");
}

TEST_F(ExpiredSamplesTest, AllButTheUntickedExpiresTheSearchItselfAndTicksNoLongerDueAreNamed)
{
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    const qint64 other = addJob("26/00001", {2026, 1, 10}, 0, "I"); // the same sample ID in a job of the other kind
    QList<qint64> lines;
    for (const char* sample : {"26-00001", "26-00002", "26-00003"}) {
        lines << addItemLine(job, sample, "F");
        addPrint(job, sample, daysAgo(50));
    }
    const qint64 stranger = addItemLine(other, "26-00001", "F");
    addPrint(other, "26-00001", daysAgo(50));
    const qint64 recent = addItemLine(job, "26-00004", "F");
    addPrint(job, "26-00004", daysAgo(5));

    // A sample is found by its job and sample ID.
    EXPECT_EQ(expire({{job, "26-00001"}}).expired, 1);
    EXPECT_EQ(lineStatus(stranger), "F");

    // Every due sample but one: the other job's too, not the sample printed lately.
    ExpiryOutcome outcome = expire({{job, "26-00002"}}, true);
    EXPECT_EQ(outcome.expired, 2);
    EXPECT_TRUE(outcome.noLongerDue.isEmpty());
    EXPECT_EQ(lineStatus(lines[0]), "E");
    EXPECT_EQ(lineStatus(lines[1]), "F");
    EXPECT_EQ(lineStatus(lines[2]), "E");
    EXPECT_EQ(lineStatus(stranger), "E");
    EXPECT_EQ(lineStatus(recent), "F");

    // A tick of a sample expired meanwhile, or printed again, expires nothing and is named.
    outcome = expire({{job, "26-00001"}, {job, "26-00004"}, {job, "26-00002"}});
    EXPECT_EQ(outcome.expired, 1);
    EXPECT_EQ(outcome.noLongerDue, QStringList({"26-00001", "26-00004"}));
    EXPECT_EQ(lineStatus(lines[1]), "E");
    EXPECT_EQ(lineStatus(recent), "F");
    EXPECT_EQ(expire({}).expired, 0) << "nothing marked, nothing written";
}

TEST_F(ExpiredSamplesTest, ProgressBetweenCommitsStopsTheRunAndASampleThatLeftTheListIsPassedOver)
{
    const qint64 first = addJob("26/00001", {2026, 1, 10});
    const qint64 second = addJob("26/00002", {2026, 1, 10});
    QList<qint64> lines;
    for (const auto& [job, sample] : QList<std::pair<qint64, QString>>{
             {first, "26-00001"}, {first, "26-00002"}, {second, "26-00003"}, {second, "26-00004"}}) {
        lines << addItemLine(job, sample, "F");
        addPrint(job, sample, daysAgo(50));
    }

    // One sample a commit; another user expires the third sample while the second commits, and
    // the run is stopped after the third.
    QList<std::pair<qint64, qint64>> told;
    const ExpiredSampleSearch search(db(), {40, {}, {}});
    const ExpiryOutcome outcome = ExpireSamples(
        db(), search, {.allBut = true, .rows = {}},
        [&](qint64 done, qint64 total) {
            told.append({done, total});
            if (done == 2)
                setSample(second, "26-00003", "sample_status", "E");
            return done < 3;
        },
        1);
    EXPECT_EQ(told, (QList<std::pair<qint64, qint64>>{{1, 4}, {2, 4}, {3, 4}}));
    EXPECT_EQ(outcome.expired, 2);
    EXPECT_EQ(outcome.noLongerDue, QStringList{"26-00003"});
    EXPECT_FALSE(outcome.failure);
    EXPECT_EQ(lineStatus(lines[0]), "E");
    EXPECT_EQ(lineStatus(lines[1]), "E");
    EXPECT_EQ(jobStatus(first), "E") << "set with its last sample";
    EXPECT_EQ(lineStatus(lines[2]), "F") << "expired by the other user: not written again";
    EXPECT_EQ(lineStatus(lines[3]), "F") << "not reached after the stop";
    EXPECT_EQ(jobStatus(second), "P");
}

TEST_F(ExpiredSamplesTest, AFailingSampleStopsTheRunAndIsRolledBackAlone)
{
    const ThreeSamples samples = threeSamplesTheSecondRefusing(Refusal::Statement);
    // The three samples in one commit.
    const ExpiryOutcome outcome = expire({}, true);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->operation(), "expire sample 26-00002");
    EXPECT_TRUE(outcome.failure->driverText().contains("refused"));
    EXPECT_EQ(outcome.expired, 1);
    EXPECT_EQ(lineStatus(samples.lines[0]), "E") << "expired before the failure: it stays";
    EXPECT_EQ(lineStatus(samples.lines[1]), "F");
    EXPECT_EQ(detailStatus(samples.detail), "F") << "the failing sample is written whole or not at all";
    EXPECT_EQ(lineStatus(samples.lines[2]), "F") << "not reached";
    EXPECT_EQ(jobStatus(samples.job), "P");
}

TEST_F(ExpiredSamplesTest, ACommitTheDatabaseRolledBackKeepsNoSampleAndNamesThemAll)
{
    const ThreeSamples samples = threeSamplesTheSecondRefusing(Refusal::WholeTransaction);
    const ExpiryOutcome outcome = expire({}, true);
    ASSERT_TRUE(outcome.failure);
    EXPECT_EQ(outcome.failure->operation(), "expire the 3 samples from 26-00001 to 26-00003");
    EXPECT_TRUE(outcome.failure->driverText().contains(isPostgres() ? "terminating connection" : "refused"))
        << outcome.failure->logText().toStdString();
    EXPECT_EQ(outcome.expired, 0);
    EXPECT_TRUE(outcome.noLongerDue.isEmpty());
    for (const qint64 line : samples.lines)
        EXPECT_EQ(lineStatus(line), "F") << "rolled back with the commit, not retried outside it";
    EXPECT_EQ(detailStatus(samples.detail), "F");
    EXPECT_EQ(jobStatus(samples.job), "P");
}

TEST_F(ExpiredSamplesTest, ASampleReprintedWhileItIsExpiredIsExpiredWholeOrNotAtAll)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite lets no other writer in while a transaction writes";
    const qint64 job = addJob("26/00001", {2026, 1, 10});
    const qint64 detail = addDetailLine(addGroupLine(job, "26-00001", "F"), "F");
    addItemLine(job, "26-00001", "F");
    addItemLine(job, "26-00002", "F");
    addPrint(job, "26-00001", daysAgo(50));
    addPrint(job, "26-00002", daysAgo(50));
    const qint64 expiring = db::Query(db(), QStringLiteral("SELECT pg_backend_pid()")).scalar()->toLongLong();

    // Another user prints the first sample again, as a print does: its job locked, then its lines
    // written (here one detail line locked, which the expiry's writes of the sample would wait for),
    // then the print logged; the print commits once the expiry waits for it.
    std::latch printing(1);
    std::string printFailure;
    std::thread printer([&] {
        bool told = false;
        const auto tell = [&] {
            if (!std::exchange(told, true))
                printing.count_down();
        };
        try {
            const std::unique_ptr<db::Database> other = database().openAnotherConnection();
            db::Transaction print(*other);
            workflow::LockJobs(*other, {job});
            db::Query(*other, QStringLiteral("SELECT id FROM sample_regis_detail WHERE id = :id FOR UPDATE"))
                .bind(":id", detail)
                .exec();
            db::execute(
                *other,
                QStringLiteral("INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date,"
                               " print_by) VALUES (:job, '26-00001', 1, localtimestamp, 1)"),
                {{":job", job}});
            tell();
            if (!waitsForALock(*other, expiring))
                printFailure = "the expiry never waited for the print";
            print.commit();
        } catch (const db::DbError& error) {
            printFailure = error.logText().toStdString();
        }
        tell();
    });
    printing.wait();
    const ExpiryOutcome outcome = expire({}, true);
    printer.join();
    EXPECT_EQ(printFailure, "");
    EXPECT_FALSE(outcome.failure);
    for (const char* sampleNo : {"26-00001", "26-00002"}) {
        const auto [expired, written] = expiredRowsOf(job, sampleNo);
        EXPECT_TRUE(expired == 0 || expired == written) << sampleNo << ": " << expired << " of " << written;
    }
    EXPECT_EQ(outcome.expired, 1);
    EXPECT_EQ(outcome.noLongerDue, QStringList{"26-00001"}) << "printed again meanwhile";
}

// Every writer of a job and its lines locks the job first, as the expiry does: run at once on one
// job, they take turns, and both end without error. Each writer here stops after its first write
// of lines, holding them, until the expiry waits for a lock; a writer that had written lines before
// it locked the job would then wait for the expiry's lock of the job while the expiry waited for
// its lines, and the server would end one of them as a deadlock.
TEST_F(ExpiredSamplesTest, AWriterOfTheJobAndItsLinesAndAnExpiryOfItRunAtOnceAndBothEnd)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite lets no other writer in while a transaction writes";
    // A connection that sets pelmora.pause_line_writes waits after each write of lines until the
    // test's advisory lock is free.
    db::execute(db(), QStringLiteral("CREATE FUNCTION pause_line_writes() RETURNS trigger LANGUAGE plpgsql AS"
                                     " 'BEGIN IF current_setting(''pelmora.pause_line_writes'', true) = ''on'' THEN"
                                     " PERFORM pg_advisory_xact_lock(7); END IF; RETURN NULL; END'"));
    db::execute(db(), QStringLiteral("CREATE TRIGGER pause_line_writes AFTER UPDATE ON sample_regis_group"
                                     " FOR EACH STATEMENT EXECUTE FUNCTION pause_line_writes()"));
    struct Writer {
        const char* name;
        std::function<void(db::Database&, qint64 job, qint64 line, const QString& sampleNo)> write;
    };
    const std::vector<Writer> writers = {
        {"a replace of the certificate description and packaging",
         [](db::Database& connection, qint64 job, qint64 line, const QString&) {
             sampledetail::ReplaceCertificateFields(
                 connection, {{.jobId = job, .lineId = line}},
                 {.description = QStringLiteral("Re-tested"), .packaging = QStringLiteral("Box")});
         }},
        {"an approval of a result, which sets the job approved",
         [](db::Database& connection, qint64 job, qint64 line, const QString& sampleNo) {
             approval::ApprovalActor approver;
             approver.staffId = 1;
             approver.role = common::Role::SystemSupport;
             approval::ApprovalTarget target;
             target.lineId = line;
             target.isGroupLine = true;
             target.jobId = job;
             target.sampleNo = sampleNo;
             target.listedStatus = QStringLiteral("AR");
             approval::ApprovalService(connection, approver)
                 .approveResults({target}, approval::ApprovalService::TeamLeaderStamp::Without);
         }},
    };
    int batch = 0;
    for (const Writer& writer : writers) {
        const QString sampleNo = QStringLiteral("26-0000%1").arg(++batch);
        const qint64 job = addJob(QStringLiteral("26/0000%1").arg(batch), {2026, 1, 10});
        addItemLine(job, sampleNo, "F");
        const qint64 line = addItemLine(job, sampleNo, "AR"); // back in work after its print
        addPrint(job, sampleNo, daysAgo(50));

        const std::unique_ptr<db::Database> control = database().openAnotherConnection();
        db::execute(*control, QStringLiteral("SELECT pg_advisory_lock(7)"));
        const auto backendOf = [](db::Database& connection) {
            return db::Query(connection, QStringLiteral("SELECT pg_backend_pid()")).scalar()->toLongLong();
        };
        std::atomic<qint64> writing = 0;
        std::atomic<qint64> expiring = 0;
        std::string writeFailure;
        std::thread writerThread([&] {
            try {
                const std::unique_ptr<db::Database> connection = database().openAnotherConnection();
                db::execute(*connection, QStringLiteral("SELECT set_config('pelmora.pause_line_writes', 'on', false)"));
                writing = backendOf(*connection);
                writer.write(*connection, job, line, sampleNo);
            } catch (const db::DbError& error) {
                writeFailure = error.logText().toStdString();
            }
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return writing != 0; }, 60'000)) << writer.name;
        EXPECT_TRUE(waitsForALock(*control, writing)) << writer.name << ": never stopped after its write of lines";
        ExpiryOutcome outcome;
        std::string expiryFailure;
        std::thread expiryThread([&] {
            try {
                const std::unique_ptr<db::Database> connection = database().openAnotherConnection();
                // The expiry waits first; in a deadlock the server would end the writer, whose wait
                // it then checks first (an expiry that failed would go through its samples again one
                // at a time, after the writer, and hide the deadlock).
                db::execute(*connection, QStringLiteral("SELECT set_config('deadlock_timeout', '1min', false)"));
                expiring = backendOf(*connection);
                const ExpiredSampleSearch search(*connection, {40, {}, {}});
                outcome = ExpireSamples(*connection, search, {.allBut = false, .rows = {{job, sampleNo}}});
            } catch (const db::DbError& error) {
                expiryFailure = error.logText().toStdString();
            }
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return expiring != 0; }, 60'000)) << writer.name;
        EXPECT_TRUE(waitsForALock(*control, expiring)) << writer.name << ": the expiry never waited";
        db::execute(*control, QStringLiteral("SELECT pg_advisory_unlock(7)"));
        writerThread.join();
        expiryThread.join();

        EXPECT_EQ(writeFailure, "") << writer.name;
        EXPECT_EQ(expiryFailure, "") << writer.name;
        EXPECT_FALSE(outcome.failure) << writer.name << ": " << outcome.failure->logText().toStdString();
        EXPECT_EQ(outcome.expired, 1) << writer.name;
        const auto [expired, written] = expiredRowsOf(job, sampleNo);
        EXPECT_EQ(expired, written) << writer.name;
    }
}

} // namespace
