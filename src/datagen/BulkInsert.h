#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace pelmora::db {
class Database;
class PositionalStatement;
} // namespace pelmora::db

namespace pelmora::datagen {

// Rows of one table written through prepared multi-row INSERTs with bound values: rows are
// collected and sent a few hundred at a time inside the caller's transaction. Call flush() before
// the transaction commits. Values go through the dialect as every bound value does.
class BulkInsert {
public:
    BulkInsert(db::Database& db, QString table, QStringList columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    // Tables whose pending rows go first, before any row of this one is sent: the parents that
    // its foreign keys refer to.
    void sendAfter(std::initializer_list<BulkInsert*> parents) { m_parents = parents; }

    // One row, its values in the order of the columns.
    void add(std::initializer_list<QVariant> row);
    void flush();

    const QString& table() const { return m_table; }
    qint64 rows() const { return m_rows; }

private:
    QString statement(int rows) const;
    void send(int rows);

    db::Database& m_db;
    QString m_table;
    QStringList m_columns;
    int m_rowsPerStatement;
    QVariantList m_pending;
    QList<BulkInsert*> m_parents;
    std::unique_ptr<db::PositionalStatement> m_full; // prepared once for a full batch
    qint64 m_rows = 0;
};

} // namespace pelmora::datagen
