/*
 * Checks what the statement log tells and what it leaves out, by running statements on the test
 * database. LogCapture takes the place of Qt's message handler while it lives, so a test makes one
 * first, runs its statements and then compares the collected messages. The threshold tests share
 * the three statements of work() and differ in rules and threshold; the last test breaks a
 * PostgreSQL connection on purpose.
 */
#include "SlowStatement.h"
#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "db/StatementPurpose.h"
#include "support/TestDatabase.h"

#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QStringList>
#include <gtest/gtest.h>

using namespace pelmora;
using pelmora::db::Query;

namespace {

// The messages of the statement log while it lives, as "category: text"; the log is turned on
// (rules as QT_LOGGING_RULES takes them) and the slow threshold set, both as they were afterwards.
class LogCapture {
public:
    explicit LogCapture(const QString& rules, const QByteArray& slowMs = {})
        : m_slowMsBefore(qgetenv("PELMORA_SLOW_STATEMENT_MS")),
          m_hadSlowMs(qEnvironmentVariableIsSet("PELMORA_SLOW_STATEMENT_MS"))
    {
        if (slowMs.isEmpty())
            qunsetenv("PELMORA_SLOW_STATEMENT_MS");
        else
            qputenv("PELMORA_SLOW_STATEMENT_MS", slowMs);
        QLoggingCategory::setFilterRules(rules);
        // Set before the handler goes in, because handle() uses the pointer without a check; the
        // destructor takes the two down in the opposite order for the same reason.
        s_capture = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_capture = nullptr;
        QLoggingCategory::setFilterRules(QString());
        // An unset variable and one set to nothing both read as an empty array, so the flag
        // decides which of the two to put back.
        if (m_hadSlowMs)
            qputenv("PELMORA_SLOW_STATEMENT_MS", m_slowMsBefore);
        else
            qunsetenv("PELMORA_SLOW_STATEMENT_MS");
    }
    QStringList messages()
    {
        const QMutexLocker lock(&m_mutex);
        return m_messages;
    }

private:
    static void handle(QtMsgType, const QMessageLogContext& context, const QString& text)
    {
        if (!QByteArray(context.category).startsWith("pelmora.db"))
            return;
        const QMutexLocker lock(&s_capture->m_mutex);
        // Both places are filled in one call, so a %1 or %2 inside a statement's text stays as it
        // is.
        s_capture->m_messages << QStringLiteral("%1: %2").arg(QString::fromLatin1(context.category), text);
    }

    // Qt takes a plain function as handler, with no place for an object: hence the static pointer,
    // and one capture at a time.
    static inline LogCapture* s_capture = nullptr;
    QByteArray m_slowMsBefore;
    bool m_hadSlowMs;
    QtMessageHandler m_previous = nullptr;
    QMutex m_mutex;
    QStringList m_messages;
};

class StatementLogTest : public test::DbTest {
protected:
    // Runs before the test body makes its LogCapture, so making the table leaves no messages
    // there.
    void SetUp() override { test::createSlowRows(db()); }

    // A list read to its end, a write and a cancelled statement, under the name of a list.
    void work()
    {
        const db::StatementPurpose purpose(QStringLiteral("Monitoring"));
        Query list(db(), "SELECT n FROM slow_rows WHERE n <= :last ORDER BY n");
        list.bind(":last", 3).exec();
        while (list.next()) {}
        db::execute(db(), "UPDATE slow_rows SET n = n WHERE CAST(n AS varchar(20)) = :secret",
                    {{":secret", QStringLiteral("hunter2")}});
        // Made only after the list and the write, so that those two end normally and just the
        // third statement is cancelled.
        test::CancelAtOnce cancelAtOnce;
        const db::CancellableStatements cancellable(cancelAtOnce);
        EXPECT_THROW(Query(db(), test::slowCount(db())).bind(":seconds", 60).exec(), db::StatementCancelled);
    }
};

} // namespace

TEST_F(StatementLogTest, IsQuietUnlessTurnedOn)
{
    LogCapture log(QString(), "0");
    work();
    EXPECT_EQ(log.messages(), QStringList());
}

// Each statement is logged once, when it has ended (a list when its rows are read), by its text
// with its time and list, never with its values.
TEST_F(StatementLogTest, TellsTheStatementsOverTheThresholdAndTheCancelledOnesWithTheirList)
{
    struct Case {
        QByteArray slowMs;
        QString rules;
        int slow;
        int cancelled;
    };
    // At threshold 0 the list and the write count as slow, which gives 2, while the cancelled
    // statement goes to a category of its own, which gives 1. With the threshold unset the two
    // quick ones are not told. The last two cases turn on one category each.
    for (const Case& c : {Case{"0", "pelmora.db*=true", 2, 1}, Case{"", "pelmora.db*=true", 0, 1},
                          Case{"0", "pelmora.db.slow=true", 2, 0}, Case{"0", "pelmora.db.cancelled=true", 0, 1}}) {
        LogCapture log(c.rules, c.slowMs);
        work();
        const QStringList messages = log.messages();
        const QStringList slow = messages.filter(QStringLiteral("pelmora.db.slow: "));
        const QStringList cancelled = messages.filter(QStringLiteral("pelmora.db.cancelled: "));
        EXPECT_EQ(slow.size(), c.slow) << messages.join('\n').toStdString();
        EXPECT_EQ(cancelled.size(), c.cancelled) << messages.join('\n').toStdString();
        for (const QString& message : messages) {
            EXPECT_TRUE(message.contains(
                QRegularExpression(QStringLiteral(": (cancelled after )?\\d+ ms for \"Monitoring\": [A-Z]"))))
                << message.toStdString();
            EXPECT_FALSE(message.contains(QStringLiteral("hunter2"))) << message.toStdString();
        }
        if (c.slow) {
            EXPECT_TRUE(slow[0].endsWith(QStringLiteral("SELECT n FROM slow_rows WHERE n <= :last ORDER BY n")))
                << slow[0].toStdString();
            EXPECT_TRUE(
                slow[1].endsWith(QStringLiteral("UPDATE slow_rows SET n = n WHERE CAST(n AS varchar(20)) = :secret")))
                << slow[1].toStdString();
        }
    }
}

TEST_F(StatementLogTest, TellsAReconnect)
{
    if (!isPostgres())
        GTEST_SKIP() << "an SQLite database has no server connection to lose";
    LogCapture log(QStringLiteral("pelmora.db.reconnect=true"));
    const qint64 backend = Query(db(), "SELECT pg_backend_pid()").scalar()->toLongLong();
    // The second argument lets the server wait up to 10000 ms for the backend to end, so that the
    // next statement does not run before the connection is gone.
    Query(*database().openAnotherConnection(), "SELECT pg_terminate_backend(:pid, 10000)").bind(":pid", backend).exec();
    EXPECT_THROW(Query(db(), "SELECT 1").exec(), db::DbError);
    EXPECT_EQ(log.messages(), QStringList());
    // The statement that met the loss failed and logged nothing; the one after it runs on the
    // reopened connection, and the message is there once.
    Query(db(), "SELECT 1").exec();
    EXPECT_EQ(log.messages(),
              QStringList(QStringLiteral("pelmora.db.reconnect: connection to %1 was lost and is open again")
                              .arg(db().settings().displayName())));
}
