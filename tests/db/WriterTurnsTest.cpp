#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/ConcurrentDatabase.h"
#include "support/Deadline.h"
#include "support/TestDatabase.h"

#include <QFile>
#include <QMutex>
#include <QStringList>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <unistd.h>

using namespace pelmora;

namespace {

using namespace std::chrono_literals;

// Enough for a thread that is about to ask for the write lock to be waiting for it, also on a
// busy two-core machine.
constexpr auto kSettle = 1000ms;

// Waits as the desktop client's progress dialog does, its Cancel pressed after cancelAfter (never
// when that is nothing).
class TurnWait : public db::StatementWait {
public:
    explicit TurnWait(std::optional<std::chrono::milliseconds> cancelAfter) : m_cancelAfter(cancelAfter) {}
    void wait(const std::function<bool()>& finished, const std::function<void()>& cancel) override
    {
        const auto started = std::chrono::steady_clock::now();
        while (!finished()) {
            if (m_cancelAfter && std::chrono::steady_clock::now() - started >= *m_cancelAfter) {
                cancel();
                m_cancelAfter.reset();
            }
            std::this_thread::sleep_for(1ms);
        }
    }

private:
    std::optional<std::chrono::milliseconds> m_cancelAfter;
};

class WriterTurnsTest : public test::DbTest {
protected:
    // Writers of one number series, as saves that hand out numbers are: the series lock is
    // PostgreSQL's write lock, SQLite's is the transaction's own.
    static void beginWriting(db::Transaction& writing) { writing.lockSeries(QStringLiteral("turns")); }

    // Notes who wrote, in the order the writers got the lock.
    void noteTurn(const QString& who)
    {
        const QMutexLocker lock(&m_mutex);
        m_turns << who;
    }
    QStringList turns()
    {
        const QMutexLocker lock(&m_mutex);
        return m_turns;
    }

    // A writer of its own thread and connection, returned once it is about to ask for the lock
    // and kSettle has passed, so that writers started one after another ask in that order. Its
    // failure goes to failure, or fails the test.
    // With a writer wait, the writer waits for its turn through it.
    std::thread writer(test::ConcurrentDatabase& shared, const QString& who, int lockWaitMs = db::Database::kLockWaitMs,
                       QString* failure = nullptr, db::StatementWait* writerWait = nullptr)
    {
        return writer(
            shared, who,
            [this, who](db::Database& connection) {
                db::Transaction writing(connection);
                beginWriting(writing);
                noteTurn(who);
                writing.commit();
            },
            lockWaitMs, failure, writerWait);
    }
    // The same writer doing write on its connection.
    std::thread writer(test::ConcurrentDatabase& shared, const QString& who, std::function<void(db::Database&)> write,
                       int lockWaitMs = db::Database::kLockWaitMs, QString* failure = nullptr,
                       db::StatementWait* writerWait = nullptr)
    {
        std::promise<void> asking;
        std::future<void> asked = asking.get_future();
        std::thread thread(
            [&shared, who, write, lockWaitMs, failure, writerWait, asking = std::move(asking)]() mutable {
                const std::unique_ptr<db::Database> connection = shared.connect();
                connection->setLockWait(lockWaitMs);
                connection->setWriterWait(writerWait);
                asking.set_value();
                try {
                    write(*connection);
                } catch (const db::DbError& error) {
                    if (failure)
                        *failure = error.driverText();
                    else
                        ADD_FAILURE() << who.toStdString() << ": " << error.logText().toStdString();
                }
            });
        asked.wait();
        std::this_thread::sleep_for(kSettle);
        return thread;
    }

private:
    QMutex m_mutex;
    QStringList m_turns;
};

} // namespace

// A writer that has just committed and writes again at once waits behind those who waited.
TEST_F(WriterTurnsTest, WritersTakeTheWriteLockInTheOrderTheyAskedForIt)
{
    test::ConcurrentDatabase shared(database());
    std::vector<std::thread> waiting;
    {
        db::Transaction first(shared.db());
        beginWriting(first);
        noteTurn(QStringLiteral("A"));
        for (const QString& who : {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")})
            waiting.push_back(writer(shared, who));
        first.commit();
    }
    {
        db::Transaction again(shared.db());
        beginWriting(again);
        noteTurn(QStringLiteral("A again"));
        again.commit();
    }
    for (std::thread& thread : waiting)
        thread.join();
    EXPECT_EQ(turns(), (QStringList{"A", "B", "C", "D", "A again"}));
}

// A writer whose turn does not come within its lock wait fails as a lock that did not come, and
// the writers after it are not held up by the place it left.
TEST_F(WriterTurnsTest, AWriterThatGaveUpWaitingHoldsNobodyUp)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL waits for its locks up to the statement timeout";
    const test::Deadline deadline(120s, "a writer that waits for its turn past its lock wait");
    test::ConcurrentDatabase shared(database());
    QString failure;
    std::thread impatient;
    std::thread patient;
    {
        db::Transaction first(shared.db());
        impatient = writer(shared, QStringLiteral("impatient"), 300, &failure);
        impatient.join();
        patient = writer(shared, QStringLiteral("patient"));
        first.commit();
    }
    patient.join();
    EXPECT_EQ(failure, "database is locked");
    EXPECT_EQ(turns(), QStringList{"patient"});
}

// With the desktop client's wait, a writer waits for its turn past the lock wait, as long as the
// user lets it; a Cancel gives the turn up and holds nobody up.
TEST_F(WriterTurnsTest, AWriterWithAWaitWaitsForItsTurnUntilItComesOrTheUserCancels)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL waits for its locks up to the statement timeout";
    const test::Deadline deadline(120s, "a writer whose wait was cancelled");
    test::ConcurrentDatabase shared(database());
    TurnWait cancelSoon(100ms);
    TurnWait patientWait(std::nullopt);
    QString failure;
    std::thread cancelled;
    std::thread patient;
    {
        db::Transaction first(shared.db());
        cancelled = writer(shared, QStringLiteral("cancelled"), 200, &failure, &cancelSoon);
        cancelled.join();
        patient = writer(shared, QStringLiteral("patient"), 200, nullptr, &patientWait);
        std::this_thread::sleep_for(600ms);
        first.commit();
    }
    patient.join();
    EXPECT_EQ(failure, "cancelled by the user");
    EXPECT_EQ(turns(), QStringList{"patient"});
}

// Another user's process that holds the queue's first byte, where the places are taken, makes the
// writers wait as a writer before them would, never without end: one gives up after its lock wait,
// one with the desktop client's wait waits until its Cancel; once the byte is free, they write.
TEST_F(WriterTurnsTest, AWriterWaitsForAPlaceInTheQueueNoLongerThanForItsTurn)
{
    if (isPostgres())
        GTEST_SKIP() << "only an SQLite file has a writers' queue";
    const test::Deadline deadline(120s, "a writer that waits for a place in the queue");
    test::ConcurrentDatabase shared(database());
    const int holder = ::open(QFile::encodeName(shared.settings().sqlitePath + "-writers").constData(), O_RDWR);
    ASSERT_GE(holder, 0);
    struct flock firstByte = {};
    firstByte.l_type = F_WRLCK;
    firstByte.l_whence = SEEK_SET;
    firstByte.l_len = 1;
    ASSERT_EQ(fcntl(holder, F_OFD_SETLK, &firstByte), 0);
    QString impatient;
    QString cancelled;
    TurnWait cancelSoon(100ms);
    writer(shared, QStringLiteral("impatient"), 300, &impatient).join();
    writer(shared, QStringLiteral("cancelled"), 300, &cancelled, &cancelSoon).join();
    ::close(holder);
    writer(shared, QStringLiteral("after")).join();
    EXPECT_EQ(impatient, "database is locked");
    EXPECT_EQ(cancelled, "cancelled by the user");
    EXPECT_EQ(turns(), QStringList{"after"});
}

// A statement that writes outside a transaction takes its turn as a transaction does: it does not
// pass a transaction that asked after it.
TEST_F(WriterTurnsTest, AWriteOutsideATransactionTakesItsTurnAmongTheTransactions)
{
    if (isPostgres())
        GTEST_SKIP() << "PostgreSQL writes side by side";
    test::ConcurrentDatabase shared(database());
    db::execute(shared.db(), "CREATE TABLE turn_note (who TEXT NOT NULL)");
    const auto note = [](db::Database& connection, const QString& who) {
        db::execute(connection, "INSERT INTO turn_note (who) VALUES (:who)", {{":who", who}});
    };
    std::thread outside;
    std::thread inside;
    {
        db::Transaction first(shared.db());
        note(shared.db(), "first");
        outside = writer(shared, "outside", [&](db::Database& connection) { note(connection, "outside"); });
        inside = writer(shared, "inside", [&](db::Database& connection) {
            db::Transaction writing(connection);
            note(connection, "inside");
            writing.commit();
        });
        first.commit();
    }
    outside.join();
    inside.join();
    db::Query order(shared.db(), "SELECT who FROM turn_note ORDER BY rowid");
    order.exec();
    QStringList written;
    while (order.next())
        written << order.text(0);
    EXPECT_EQ(written, (QStringList{"first", "outside", "inside"}));
}
