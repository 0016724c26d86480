#pragma once

#include "workflow/MasterTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// What the multiple update of items searches: code, name, item type, method (name, a blank and
// code) and analyst, each a LIKE pattern bound as typed (no wildcard added; a text of blanks is a
// criterion too; an empty text none). The item type is a criterion of items only.
struct ItemBulkCriteria {
    QString code{};
    QString name{};
    QString type{};
    QString method{};
    QString staff{};
    bool groups = false;

    bool isEmpty() const;
};

// The values of a row that the multiple update changes. Groups have no type and no units.
struct ItemBulkValues {
    std::optional<qint64> typeId{};
    std::optional<qint64> methodId{};
    std::optional<qint64> staffId{};
    std::optional<double> lod{};
    std::optional<double> loq{};
    std::optional<double> uValue{};
    QString lodUnit{};
    QString loqUnit{};
    QString uValueUnit{};
};

// One row found: what the grid shows, and the stored values it was loaded with.
struct ItemBulkRow {
    qint64 id = 0;
    QString code{};
    QString name{};
    QString description{};
    QString type{};
    QString method{};
    QString staff{};
    ItemBulkValues values{};
};

// A row to write: its new values and the values it was loaded with. Only the values that differ
// are written, each on condition that the row still holds its loaded value.
struct ItemBulkChange {
    qint64 id = 0;
    QString code{};
    ItemBulkValues loaded{};
    ItemBulkValues edited{};

    // Some value to be written differs from its loaded value (groups: no type, no units).
    bool changes(bool groups) const;
};

struct ItemBulkOutcome {
    int saved = 0;
    QStringList changedByOthers{}; // codes of the rows skipped because another user changed them
};

// The lists of the multiple update of items.
struct ItemBulkLists {
    workflow::MasterChoices searchMethods; // every method but id 0, as name, a blank and code
    workflow::MasterChoices searchStaff;   // every staff member but id 0
    workflow::MasterChoices types;         // every item type but "Grouping"
    workflow::MasterChoices activeMethods; // the active methods but id 0
    workflow::MasterChoices activeStaff;   // the active staff but id 0
    workflow::MasterChoices units;         // every unit
};

// Changes the method, analyst, LOD, LOQ and U value of many items or groups at once, and the item
// type and units of items.
class ItemBulkUpdate {
public:
    explicit ItemBulkUpdate(db::Database& db);

    ItemBulkLists lists();
    // The active rows that match, with a method, an analyst and an item type that exist, by name.
    QList<ItemBulkRow> search(const ItemBulkCriteria& criteria);
    // Writes the rows in one transaction; a row changed meanwhile in a value to be written is
    // skipped and named. Groups write no type and no units; an empty unit is stored as ''.
    ItemBulkOutcome save(const QList<ItemBulkChange>& rows, bool groups);

private:
    db::Database& m_db;
};

} // namespace pelmora::catalogue
