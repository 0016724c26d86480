#pragma once

#include <QString>

namespace pelmora::db {

class Database;

// One unit of work. The outermost Transaction begins a database transaction (SQLite: BEGIN
// IMMEDIATE, so the write lock is held from the start, taken in turn with the file's other writers:
// SqliteWriterQueue); a Transaction opened while another is open on the same connection becomes a
// savepoint inside it, so shared helpers join their caller's work.
// Destroying a Transaction that was not committed rolls it back.
class Transaction {
public:
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    void commit();
    void rollback();
    bool isNested() const { return m_level > 1; }
    // False once it was committed or rolled back.
    bool isOpen() const { return m_open; }
    Database& database() const { return m_db; }

    // Serialises writers of one number series (batch numbers of a year, sample IDs, ...), or of
    // any other shared work named by the key (schema migrations, the demo load), until the end of
    // the outermost transaction. On SQLite the write lock of BEGIN IMMEDIATE already does it.
    void lockSeries(const QString& seriesKey);

private:
    Database& m_db;
    int m_level = 0;
    bool m_open = false;
};

} // namespace pelmora::db
