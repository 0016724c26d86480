#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

// What the registration window reads from the master data to fill its lists, once when it opens,
// and the exchange rate of a currency, read whenever the currency changes.
namespace pelmora::registration {

// One entry of a list that stands for a row: the text shown and the row's id (none for the
// empty entry).
struct ListChoice {
    std::optional<qint64> id;
    QString text;

    bool operator==(const ListChoice&) const = default;
};

// Every distinct term of payment that a job carries, without leading blanks (empty terms left
// out), together with "Check Payment", sorted. The list opens with an empty entry.
QStringList TermsOfPayment(db::Database& db);

// The packaging texts of every container but the "N/A" one, by container type.
QStringList PackagingTexts(db::Database& db);

// The active staff by name (registered by).
QList<ListChoice> ActiveStaff(db::Database& db);
// An empty entry, then the active staff by name (physical check).
QList<ListChoice> PhysicalCheckStaff(db::Database& db);
// Every commodity as "<code> <name>", "##-" in front of an inactive one, by that text.
QList<ListChoice> Commodities(db::Database& db);
// Every currency by its code.
QList<ListChoice> Currencies(db::Database& db);
// The countries of the active currencies.
QStringList CurrencyCountries(db::Database& db);
// The names of the active MRL matrices.
QStringList MrlMatrixNames(db::Database& db);

// The exchange rate of the currency, or nothing when it has no row or no rate.
std::optional<double> CurrencyRate(db::Database& db, qint64 currencyId);

} // namespace pelmora::registration
