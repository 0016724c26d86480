#pragma once

#include <QDate>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::workflow {

// The date from which the price lists apply: the one row (id 1) of price_update, with the server
// time and the user of its last change. The price-date dialog sets it; the catalogue stamps it
// with the server's date and time when a save changes what the price lists show. Every write is
// one upsert of row 1, so the date is kept even when the row was missing; a write joins the
// caller's open transaction (a savepoint inside it), so that it stands or falls with the save.
//
//     db::Transaction tx(db);
//     ... write the item ...
//     workflow::PriceEffectiveDate(db).stamp(staffId);
//     tx.commit();
class PriceEffectiveDate {
public:
    explicit PriceEffectiveDate(db::Database& db);

    // The stored date; nothing when none is stored.
    std::optional<QDate> read();
    // Sets the date chosen by the user.
    void set(const QDate& date, qint64 staffId);
    // Sets the date to the server's current date and time.
    void stamp(qint64 staffId);

private:
    db::Database& m_db;
};

} // namespace pelmora::workflow
