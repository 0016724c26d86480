#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::information {

// An entry of a criteria list: the text shown and the value it stands for (an id, or a section's
// code). Each list starts with its blank entry.
struct CriteriaChoice {
    QString text;
    QVariant value;
};

// Customers shown as name + " /" + code (English names), or name2 + " /" + code for those with a
// Thai name; blank entry 0; by the shown text.
enum class CustomerNames { English, Thai };
QList<CriteriaChoice> CustomerChoices(db::Database& db, CustomerNames names);
// Item groups by name; blank entry 0.
QList<CriteriaChoice> GroupChoices(db::Database& db);
// Sections by name without the system rows 'N/A' and 'AD', bound to their code; blank entry ''.
QList<CriteriaChoice> SectionChoices(db::Database& db);
// Staff without the administrator, by name; blank entry -99.
QList<CriteriaChoice> AnalystChoices(db::Database& db);
// Active commodities shown as bkk_code + " " + name; blank entry -99.
QList<CriteriaChoice> CommodityChoices(db::Database& db);

// The address of the customer chosen in the list, or, without a chosen entry, of the first
// customer in name order whose name begins with the text; nothing when neither finds one.
std::optional<QString> CustomerAddressOf(db::Database& db, std::optional<qint64> chosenId, const QString& shownText);

} // namespace pelmora::information
