#pragma once

#include <QString>
#include <QStringList>
#include <stdexcept>

namespace pelmora::db {

// A failed database operation. Carries what was being done, the driver's own text and the SQL,
// for the log; screens show their own message, and the generic database error adds only the
// driver's reason.
class DbError : public std::runtime_error {
public:
    DbError(QString operation, QString driverText, QString sql = {});

    const QString& operation() const { return m_operation; }
    const QString& driverText() const { return m_driverText; }
    const QString& sql() const { return m_sql; }
    // The driver's text by its lines (PostgreSQL adds hints, a refused file its commands), each
    // trimmed, the empty ones left out, as a message shows them (escapedName): the driver's text may
    // quote what another user wrote into the database, such as a trigger's message.
    QStringList driverLines() const;

    // True when the database refused the statement because of a unique index or constraint.
    bool isUniqueViolation() const;
    // True when the database refused the statement because of a foreign key.
    bool isForeignKeyViolation() const;

    // One line for the log: operation, driver text and SQL, as a message shows them (escapedName).
    QString logText() const;

private:
    QString m_operation;
    QString m_driverText;
    QString m_sql;
};

// The system's words for an error number (errno), for the text of a DbError.
QString systemErrorText(int error);

} // namespace pelmora::db
