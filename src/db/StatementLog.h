#pragma once

#include <QElapsedTimer>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QString>

namespace pelmora::db {

// What the statement runner tells about its statements. Quiet unless turned on, e.g. for all of
// them:
//
//     QT_LOGGING_RULES="pelmora.db*=true" pelmora
//
//   pelmora.db.slow       a statement that took PELMORA_SLOW_STATEMENT_MS or longer (default 500;
//                         0 logs every statement): its time and the list it served
//   pelmora.db.cancelled  a statement that the user cancelled, after how long, for which list
//   pelmora.db.reconnect  a connection found lost, and whether it was opened again
//
// A statement is logged by its text, never with its values: every value is bound (passwords and
// their hashes too), so the text holds none. The list is the name of the StatementPurpose that
// stood when the statement ran.
Q_DECLARE_LOGGING_CATEGORY(lcSlowStatements)
Q_DECLARE_LOGGING_CATEGORY(lcCancelledStatements)
Q_DECLARE_LOGGING_CATEGORY(lcReconnects)

// The time that one run of a statement spends in the database: its execution and the reading of
// its rows, without what the caller does between rows. Measured only while the log is on.
class StatementRun {
public:
    // A new run begins, for the purpose that this thread names now.
    void begin();
    // A call into the driver that belongs to the run.
    template <typename Call>
    decltype(auto) timed(Call&& call)
    {
        if (!m_traced)
            return call();
        QElapsedTimer timer;
        timer.start();
        const auto counted = qScopeGuard([&] { m_nanoseconds += timer.nsecsElapsed(); });
        return call();
    }
    // The run ended (its rows were read, it wrote, or its query went): logged when it was slow.
    void end(const QString& sql);
    // The user cancelled it: logged with the time it ran.
    void cancelled(const QString& sql);

private:
    bool m_traced = false; // a run is open and the log was on when it began
    qint64 m_nanoseconds = 0;
    QString m_purpose;
};

// A lost connection (what the settings name) is opened again; connected says whether it was, and
// reason why not.
void logReconnect(const QString& database, bool connected, const QString& reason = {});

} // namespace pelmora::db
