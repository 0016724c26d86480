#pragma once

#include "db/BoundValueCheck.h"
#include "db/StatementLog.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace pelmora::db {

class Database;

// A prepared statement with named bound values (":name"). Every value reaches the database as a
// bound parameter; dates and times are converted by the dialect. exec() throws DbError on failure;
// bind() throws DbError for a value that no engine should store as given (BoundValueCheck: a text
// with a NUL, a date that does not exist, a number that does not fit its numeric column).
//
//     Query q(db, "SELECT name FROM staff WHERE code = :code");
//     q.bind(":code", code).exec();
//     while (q.next()) names << q.text(0);
//
// A statement is prepared once, at its first exec(); binding a placeholder again replaces its
// value, so that one Query runs many times with new values. execBatch() runs it once per row. On
// PostgreSQL the prepared statement outlives the Query: the next Query of the same text takes it
// up (see PreparedStatements), with no value of the one before.
//
// Rows are read as they arrive. Other statements may run on the same Database while a query's
// rows are being read (a lookup per row): on PostgreSQL, where a connection holds only one
// statement's unread rows, the query then reads its remaining rows ahead first, so that none is
// lost; next() and value() go on as before.
class Query {
public:
    Query(Database& db, const QString& sql);
    ~Query();
    Query(Query&& other) noexcept;
    Query(const Query&) = delete;
    Query& operator=(const Query&) = delete;

    Query& bind(const QString& placeholder, const QVariant& value);
    template <typename T>
    Query& bind(const QString& placeholder, const std::optional<T>& value)
    {
        return value ? bind(placeholder, QVariant::fromValue(*value)) : bindNull(placeholder);
    }
    Query& bind(const QString& placeholder, const char* text) { return bind(placeholder, QString::fromUtf8(text)); }
    Query& bindNull(const QString& placeholder);
    // PostgreSQL joins the tables in the order the statement (with its views) writes them instead
    // of searching for the cheapest order: for a statement of many joins whose order is plain (the
    // rows of one table first, each joined to the others by key) and that reads few rows, the search
    // costs more than the reading. SQLite plans such a statement quickly and ignores it.
    Query& planJoinsAsWritten();

    Query& exec();
    // The next row; false after the last. An error that ends the rows early (a failed computation,
    // a lost connection) throws DbError.
    bool next();

    // The values of one row of execBatch(), by placeholder.
    using Values = QList<std::pair<QString, QVariant>>;
    // Runs the statement once for each row, with that row's values bound over the values bound
    // before (which stay for every row). Returns the rows changed in all. A failing row throws
    // DbError naming its position; the caller's transaction decides what stays.
    qint64 execBatch(const QList<Values>& rows);

    // The first column of the first row, or nothing when there is no row or it is NULL.
    std::optional<QVariant> scalar();

    QVariant value(int column) const;
    QVariant value(const QString& column) const;
    bool isNull(int column) const;
    bool isNull(const QString& column) const;
    QString text(int column) const { return value(column).toString(); }
    QString text(const QString& column) const { return value(column).toString(); }
    qint64 int64(int column) const { return value(column).toLongLong(); }
    qint64 int64(const QString& column) const { return value(column).toLongLong(); }
    std::optional<qint64> optInt64(int column) const;
    std::optional<qint64> optInt64(const QString& column) const;
    double real(int column) const { return value(column).toDouble(); }
    double real(const QString& column) const { return value(column).toDouble(); }
    std::optional<double> optReal(int column) const;
    std::optional<double> optReal(const QString& column) const;
    QDate date(int column) const { return toDate(value(column)); }
    QDate date(const QString& column) const { return toDate(value(column)); }
    QDateTime dateTime(int column) const { return toDateTime(value(column)); }
    QDateTime dateTime(const QString& column) const { return toDateTime(value(column)); }

    // Rows changed by the last INSERT, UPDATE or DELETE.
    qint64 rowsAffected() const;
    // The rows not read are not wanted: the driver discards them as the server sends them, so that
    // the statement has ended before the next one (a write that returns rows, before the commit).
    void finish();
    // The driver's query, for its result's layout (record()) and size; rows are read through
    // next() and value().
    const QSqlQuery& raw() const { return m_query; }

    // Stored dates come back as QDate/QDateTime on PostgreSQL and as text on SQLite.
    static QDate toDate(const QVariant& value);
    static QDateTime toDateTime(const QVariant& value);
    // A date or date and time in the stored text forms ("yyyy-MM-dd", "yyyy-MM-dd HH:mm",
    // "yyyy-MM-dd HH:mm:ss" and with up to six decimals of the second; "T" may stand for the
    // blank), read by position; nothing for any other text or a date that does not exist.
    static std::optional<QDateTime> storedDateTime(const QString& text);

private:
    friend class Database;
    // Reads the rows not yet read into this query, so that the connection is free for another
    // statement (Database asks for it).
    void readRemainingRows();
    bool nextReadAhead();
    // The driver's calls, each holding the connection (Database::InUse) and timed for the log.
    bool prepareStatement();
    bool readNext();
    int columnIndex(const QString& column) const;
    // Runs the statement (run: the driver's prepare or execution), on a worker where this thread's
    // CancellableStatements says so; a cancelled one throws StatementCancelled.
    bool runStatement(const std::function<bool()>& run);

    // The rows read ahead by readRemainingRows(): the current row (when there was one) and those
    // after it, and the error that ended them, reported when the reading reaches it.
    struct ReadAhead {
        QSqlRecord record;
        QList<QList<QVariant>> rows;
        qsizetype at = -1;
        QString error;
    };

    // A statement with values that ran is kept for the next Query of its text where the database
    // keeps statements; one that failed or was cancelled, or that runs as it is, is not.
    bool mayKeepStatement() const;

    Database& m_db;
    QSqlQuery m_query;
    quint64 m_connectionNumber; // the connection m_query runs on
    QString m_sql;
    QList<std::pair<QString, QVariant>> m_values;
    QHash<QString, qsizetype> m_valueIndex; // placeholder --> its place in m_values
    BoundValueCheck m_valueCheck;
    bool m_prepared = false;
    bool m_lastRunSucceeded = false;
    bool m_joinsAsWritten = false;
    std::optional<ReadAhead> m_readAhead;
    StatementRun m_run; // the time of the last exec() and its rows, for the statement log
    // The layout of the rows of the last exec(), taken from the driver at the first column read by
    // name: the driver builds a new one at every call, which cost more than the row itself when
    // each row was read by names.
    mutable std::optional<QSqlRecord> m_layout;
};

// Runs one statement with the given bound values and returns the rows it changed.
qint64 execute(Database& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values = {});

} // namespace pelmora::db
