#pragma once

#include "db/DbError.h"
#include "db/Query.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {

class Transaction;

// A scope of a number series has fewer numbers left than were asked for; nothing was handed out.
class SeriesExhausted : public DbError {
public:
    using DbError::DbError;
};

// Hands out the numbers of one series: batch numbers, sample IDs, booking groups, quotation
// numbers, template, item and group codes, split-report numbers. A series is declared once, by the
// module that owns its numbers, as a name, the width of its running number and one statement that
// reads the highest number taken in a scope. Every series then follows the same rule:
//
// - A scope is one run of numbers that share a prefix and one count: the JBL batch numbers of year
//   code 62 ("62/00001", "62/00002", ...), the sample IDs of year code 62, the booking groups of
//   the JBI series, the split reports of one sample ("62-00015/01", ...).
// - The next number is the highest taken in the scope + 1. It is read inside the transaction that
//   writes the new numbers, after the lock of the series and scope: PostgreSQL takes
//   pg_advisory_xact_lock on it until the end of the transaction, and on SQLite the write lock of
//   BEGIN IMMEDIATE already serialises every writer. Two users therefore never receive the same
//   number, and a number is only handed out by the transaction that writes it.
// - n numbers come from one read and are consecutive; the caller inserts them in the same
//   transaction (prepare the insert once, Query::execBatch). The unique index of the table that
//   holds the numbers is the last guard: a duplicate insert fails with DbError::isUniqueViolation,
//   which the screen shows as its own "already existed" text.
// - Past the last number of a scope (99999 for five digits) the allocation fails with a DbError
//   that names the series and the scope.
//
// Declaring a series, with a statement that reads the highest number through an index: a padded
// series binds :low and :high, the first and the last number of the scope ("62/00000",
// "62/99999"), and the scope's own values; a plain count (digits 0) binds only the scope's values
// and reads its highest as a whole number.
//
//     const db::NumberSeries& quotationNumbers()
//     {
//         static const db::NumberSeries series(QStringLiteral("quotation number"), 5, QStringLiteral(
//             "SELECT qt_no FROM quotation WHERE qt_no >= :low AND qt_no <= :high"
//             " ORDER BY qt_no DESC LIMIT 1"));
//         return series;
//     }
//
// Drawing from it, in the transaction of the save:
//
//     db::Transaction tx(db);
//     const QString yy = db::fiscalYearPart(quotationDate, quotationNumbers().name());
//     const QString qtNo = quotationNumbers().allocate(tx, {.key = yy, .prefix = yy + "/"}, 1).text(0);
//     db::Query insert(db, "INSERT INTO quotation (qt_no, ...) VALUES (:qtNo, ...) RETURNING id");
//     ...
//     tx.commit();
//
// A series of codes (item codes "CHEM01-0003", group codes "LT-GRP0042") is declared with codes():
// its statement lists the codes taken in the scope, in any order, and a code's running number is
// the run of digits that ends it. A code that does not end in at least the series' digits (typed
// elsewhere, "CHEM01-ABCD") has no place in the series and is left out. The running number of a
// code series grows past its digits ("LT-GRP9999", then "LT-GRP10000"), and a series may count in
// steps of more than one.
//
//     const db::NumberSeries& groupCodes()
//     {
//         static const db::NumberSeries series = db::NumberSeries::codes(QStringLiteral("group code"), 4,
//             QStringLiteral("SELECT code FROM group_item_maintance WHERE code LIKE 'LT-GRP%'"));
//         return series;
//     }
//
// A transaction that draws from several series takes them in one order, so that two writers never
// wait for each other's lock: batch numbers, booking groups, sample IDs, quotation numbers, codes,
// split-report numbers.
class NumberSeries {
public:
    struct Scope {
        QString key;          // names the scope in its lock and in errors: "L 62"
        QString prefix;       // what every number of the scope begins with: "62/"; empty for a count
        Query::Values values; // further values of the highest-number statement: {":kind", "L"}
    };

    // The numbers handed out by one allocation: prefix + running number, zero-padded to digits.
    struct Run {
        QString prefix;
        int digits = 0;
        qint64 first = 0; // running number of the first
        int count = 0;
        int step = 1;

        qint64 number(int index) const { return first + qint64(index) * step; }
        QString text(int index) const;
        QStringList texts() const;
    };

    // name: how users and the log know the series ("JBL batch number" reads badly as a name of all
    // kinds, so "batch number"). digits: width of the running number, 0 for a count written
    // without padding. highestStatement: returns one row whose first column is the highest number
    // taken in the scope, or NULL (or no row) when the scope has none yet.
    NumberSeries(QString name, int digits, QString highestStatement);

    // A series of codes (see above): takenStatement lists the codes taken in the scope; the next
    // running number is the highest + step (1 when the scope has none), written with at least
    // digits digits.
    static NumberSeries codes(QString name, int digits, QString takenStatement, int step = 1);

    const QString& name() const { return m_name; }
    int digits() const { return m_digits; }
    // The last running number that the series can hand out in a scope.
    qint64 last() const;

    // Locks the series and scope, reads the highest number taken and hands out the next count
    // numbers, inside the writing transaction (throws DbError when it is not open). A count of 0
    // hands out nothing. Throws DbError when the highest number taken does not read as a number of
    // the scope, and SeriesExhausted when the scope has fewer numbers left than asked.
    Run allocate(Transaction& writing, const Scope& scope, int count) const;

    // Takes the lock of the series and scope without handing out a number, for a change that must
    // not cross an allocation: a number typed by the user checked and written, the highest number
    // of a scope checked and withdrawn.
    void lock(Transaction& writing, const Scope& scope) const;

private:
    enum class Form { Numbers, Codes };

    qint64 highestTaken(Transaction& writing, const Scope& scope) const;
    std::optional<qint64> highestCode(Transaction& writing, const Scope& scope) const;
    QString lockKey(const Scope& scope) const;

    QString m_name;
    int m_digits;
    QString m_highestStatement;
    Form m_form = Form::Numbers;
    int m_step = 1;
};

} // namespace pelmora::db
