#pragma once

#include <QString>

namespace pelmora::db {

class Database;

// One unit of work. The outermost Transaction begins a database transaction (SQLite: BEGIN
// IMMEDIATE, so the write lock is held from the start, taken in turn with the file's other writers:
// SqliteWriterQueue); a Transaction opened while another is open on the same connection becomes a
// savepoint inside it, so shared helpers join their caller's work.
// Destroying a Transaction that was not committed rolls it back.
//
// The database may roll a transaction back of its own accord after an error (SQLite on a full
// disk, an I/O error or a trigger's RAISE(ROLLBACK); either engine when the connection is lost), and
// PostgreSQL holds a transaction in which a statement failed as failed until it is rolled back (to
// a savepoint opened before the failure, or whole), answering its COMMIT with a rollback. Either
// way the transaction is lost (isLost), with everything written in it and in its savepoints: a
// statement or a savepoint is then refused (SQLite would run it on its own, outside any
// transaction), and a commit throws DbError naming the error that ended it, where it is known (also
// the error of rows that a query had not read yet). Only a rollback ends it.
class Transaction {
public:
    // Throws DbError when the transaction it would join was lost.
    explicit Transaction(Database& db);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // Returns once what the transaction wrote is kept. Throws DbError when the transaction was lost
    // or the database refused its commit: nothing of it was written. On PostgreSQL a COMMIT that the
    // server did not answer (the connection given up or broken on the way) is asked about once
    // connected again: it returns where the transaction was written, and otherwise throws saying
    // that nothing of it was written, or that this is not known yet and the user looks before
    // saving again.
    void commit();
    void rollback();
    bool isNested() const { return m_level > 1; }
    // False once it was committed or rolled back.
    bool isOpen() const { return m_open; }
    // True while it is open but the database has rolled back the transaction it belongs to, or
    // holds it as failed, also through an error of rows that a query had not read yet (which are
    // read first): it keeps nothing, its commit throws, and it can only be rolled back.
    bool isLost() const;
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
