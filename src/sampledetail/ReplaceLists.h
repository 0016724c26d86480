#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// An entry of a list of the correction tab: its text and the row it stands for (none for the
// empty entry).
struct ReplaceChoice {
    std::optional<qint64> id;
    QString text;
};

// The lists of the correction tab, read each time the tab is entered.
struct ReplaceLists {
    QList<ReplaceChoice> customers; // name + " /" + code, by that text
    QStringList descriptions;       // every sample description once, an empty one first
    QList<ReplaceChoice> methods;   // name + "-->" + code, by that text
    QStringList packagings;         // "Sample is contained in " + the container, "N/A" left out
    QList<ReplaceChoice> items;     // an empty entry, then name + " /" + code, by that text
    QList<ReplaceChoice> groups;    // an empty entry, then the names
};

ReplaceLists LoadReplaceLists(db::Database& db);

// The address of a customer; nothing when the customer is gone.
std::optional<QString> CustomerAddress(db::Database& db, qint64 customerId);

} // namespace pelmora::sampledetail
