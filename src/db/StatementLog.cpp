/*
 * Times a statement's run and logs it with its purpose. begin() decides whether the run is traced
 * and takes the thread's purpose; timed() then adds up the time in the driver. end() or
 * cancelled() closes the run, and the first of them clears m_traced, so a later call logs nothing.
 */
#include "db/StatementLog.h"

#include "db/StatementPurpose.h"

namespace pelmora::db {

Q_LOGGING_CATEGORY(lcSlowStatements, "pelmora.db.slow", QtWarningMsg)
Q_LOGGING_CATEGORY(lcCancelledStatements, "pelmora.db.cancelled", QtWarningMsg)
Q_LOGGING_CATEGORY(lcReconnects, "pelmora.db.reconnect", QtWarningMsg)

namespace {

constexpr int kDefaultSlowMs = 500;
// A statement that writes many rows at once has a long text: the head says which it is.
constexpr qsizetype kLoggedTextLength = 2000;

qint64 slowThresholdMs()
{
    // Unset, not a number or negative falls back to 500; 0 is kept, so every run reaches it.
    bool ok = false;
    const int ms = qEnvironmentVariableIntValue("PELMORA_SLOW_STATEMENT_MS", &ok);
    return ok && ms >= 0 ? ms : kDefaultSlowMs;
}

// The statement on one line, its blanks and line breaks as single blanks.
QString oneLine(const QString& sql)
{
    QString text = sql.simplified();
    if (text.size() > kLoggedTextLength)
        text = text.left(kLoggedTextLength) + QStringLiteral(" ...");
    return text;
}

QString forList(const QString& purpose)
{
    return purpose.isEmpty() ? QString() : QStringLiteral(" for \"%1\"").arg(purpose);
}

} // namespace

void StatementRun::begin()
{
    // Either log needs the timing, as how the run will end is not known yet.
    m_traced = lcSlowStatements().isInfoEnabled() || lcCancelledStatements().isInfoEnabled();
    m_nanoseconds = 0;
    m_purpose = m_traced ? StatementPurpose::current() : QString();
}

void StatementRun::end(const QString& sql)
{
    if (!std::exchange(m_traced, false) || !lcSlowStatements().isInfoEnabled())
        return;
    // Rounded down to whole milliseconds: 499.9 ms counts as 499 and stays under a threshold of
    // 500.
    const qint64 ms = m_nanoseconds / 1000000;
    if (ms >= slowThresholdMs())
        qCInfo(lcSlowStatements).noquote()
            << QStringLiteral("%1 ms%2: %3").arg(ms).arg(forList(m_purpose), oneLine(sql));
}

void StatementRun::cancelled(const QString& sql)
{
    if (!std::exchange(m_traced, false))
        return;
    // Purpose and SQL go in through one arg() call, so a %1 or %3 inside either is not taken for a
    // placeholder.
    qCInfo(lcCancelledStatements).noquote() << QStringLiteral("cancelled after %1 ms%2: %3")
                                                   .arg(m_nanoseconds / 1000000)
                                                   .arg(forList(m_purpose), oneLine(sql));
}

void logReconnect(const QString& database, bool connected, const QString& reason)
{
    if (connected)
        qCInfo(lcReconnects).noquote() << QStringLiteral("connection to %1 was lost and is open again").arg(database);
    else
        qCInfo(lcReconnects).noquote()
            << QStringLiteral("connection to %1 was lost and could not be opened again: %2").arg(database, reason);
}

} // namespace pelmora::db
