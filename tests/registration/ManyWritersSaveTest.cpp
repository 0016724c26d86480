/*
 * Lets many clients save jobs into one database at the same moment, and checks that each save is
 * stored. The main thread prepares one request, then starts a thread per client, each with its own
 * connection and a wait that does not give up. The threads note failures and times in their own
 * slot; after all have been joined, the slots are merged, summed up on the error stream and
 * checked against the row count.
 */
#include "StoredJobs.h"

#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "registration/JobSave.h"
#include "registration/JobStore.h"
#include "support/ConcurrentDatabase.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <functional>
#include <iostream>
#include <thread>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

class ManyWritersSaveTest : public pelmora::test::DbTest {};

// Waits for the turn as long as it takes, as the desktop client's progress dialog does unless
// cancelled.
class PatientWait : public db::StatementWait {
public:
    // Polls once a millisecond until the statement has its turn. The second callback is left
    // unnamed and uncalled, so this wait never ends early.
    void wait(const std::function<bool()>& finished, const std::function<void()>&) override
    {
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// The fallback applies when the variable is unset or is not an integer.
int envInt(const char* name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok ? value : fallback;
}

} // namespace

// Clients of their own connection each save jobs of 5 samples x 10 lines at once, waiting for
// their turns as the desktop client does (32 clients of 5 jobs; PELMORA_MANY_WRITERS and
// PELMORA_MANY_WRITERS_JOBS change that for a measurement): every save is stored, none fails for
// a lock it waited for.
TEST_F(ManyWritersSaveTest, EverySaveOfManyClientsAtOnceIsStored)
{
    const int clients = envInt("PELMORA_MANY_WRITERS", 32);
    const int jobsEach = envInt("PELMORA_MANY_WRITERS_JOBS", 5);
    pelmora::test::ConcurrentDatabase shared(database());
    StoredJobs jobs(shared.db());
    // The threads share this request by reference, so it has to be complete before the first of
    // them starts. It carries no batch number: the same request is saved again and again, and each
    // save must become a job of its own.
    JobSaveRequest request;
    request.header = jobs.header(QString(), "L");
    request.header.SystemStaff.reset();
    request.header.SystemDate.reset();
    request.isoScope = "In Scope";
    request.staffId = jobs.somchai;
    for (int s = 0; s < 5; ++s) {
        QList<workflow::TestLineRecord> lines;
        // Even lines take moisture and odd ones lead, five of each per sample.
        for (int l = 0; l < 10; ++l)
            lines << jobs.item(l % 2 ? jobs.lead : jobs.moisture, 0, 100 + l);
        request.samples << jobs.sample(std::nullopt, jobs.riceType, QStringLiteral("Lot %1").arg(s), lines);
    }

    struct Client {
        QStringList failures;
        QList<qint64> waits;
    };
    // Sized before the threads start, so the elements do not move. Each thread writes to its own
    // element, which makes a lock unnecessary.
    std::vector<Client> results(clients);
    std::vector<std::thread> threads;
    QElapsedTimer all;
    all.start();
    for (int c = 0; c < clients; ++c) {
        // The client number is copied because the loop goes on changing it. The rest may be
        // captured by reference, since the threads are joined before those variables go out of
        // scope.
        threads.emplace_back([&, c] {
            Client& mine = results[c];
            std::unique_ptr<db::Database> connection = shared.connect();
            PatientWait patient;
            // Has to be set before the first save, so that this one already waits for its turn.
            connection->setWriterWait(&patient);
            for (int j = 0; j < jobsEach; ++j) {
                QElapsedTimer took;
                took.start();
                try {
                    const JobSaveOutcome outcome = JobStore(*connection).save(request);
                    // A refusal comes back as a result and a database failure as an exception.
                    // Both are kept as text, to be reported by the main thread.
                    if (outcome.result != JobSaveResult::Saved)
                        mine.failures << QStringLiteral("refused %1").arg(int(outcome.result));
                } catch (const db::DbError& error) {
                    mine.failures << error.logText();
                }
                // Recorded for failed saves as well, so the default run gives 32 x 5 = 160 times.
                mine.waits << took.elapsed();
            }
        });
    }
    // Nothing in results may be read before the threads have ended.
    for (std::thread& t : threads)
        t.join();
    const qint64 total = all.elapsed();
    QStringList failures;
    QList<qint64> waits;
    for (const Client& c : results) {
        failures << c.failures;
        waits << c.waits;
    }
    // Sorting puts the median in the middle and the slowest save at the back.
    std::sort(waits.begin(), waits.end());
    std::cerr << clients << " clients: " << waits.size() << " saves, " << failures.size() << " failed, in " << total
              << " ms (" << qRound(waits.size() * 1000.0 / std::max<qint64>(total, 1)) << " saves/s); median "
              << waits[waits.size() / 2] << " ms, slowest " << waits.back() << " ms\n";
    EXPECT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    // Counts the stored rows themselves, so a save that reported success without leaving a job
    // would show.
    db::Query stored(shared.db(), "SELECT count(*) FROM sample_regis");
    EXPECT_EQ(stored.scalar().value_or(0).toInt(), clients * jobsEach);
}
