#pragma once

#include "workflow/MasterTable.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The MRL values of one matrix member as the values grid shows them: numbers without trailing
// zeros, flags "Y"/"N" (a member without a value row shows "N", its 1/2 MRL the matrix's, else
// "N"), "" for nothing.
struct MrlValueTexts {
    QString mrl{};
    QString hqLoq{};
    QString unit{};
    QString detected{};
    QString applyDetection{};
    QString applyMrl{};
    QString halfMrl{};

    bool operator==(const MrlValueTexts&) const = default;
};

// One member of a matrix (an item on its own, or an item of a group) with its values.
struct MrlValueRow {
    qint64 itemId = 0;
    std::optional<qint64> groupId{};
    QString item{};   // name --> description ("..." without one)
    QString method{}; // code --> name
    qint64 matrixId = 0;
    QString matrix{};
    QString country{};
    MrlValueTexts values{};
    std::optional<qint64> valueId{}; // its value row, of the individual or the group table
};

// The criteria of the values search: LIKE patterns as typed (no wildcard added; empty: none) on
// the item (name --> description), the method (code --> name), the country and the matrix name.
struct MrlValueCriteria {
    QString item{};
    QString method{};
    QString country{};
    QString matrix{};
};

// A member whose values the user changed: the values as loaded (the optimistic check) and as
// edited; subject names the member in messages.
struct MrlValueChange {
    MrlValueRow member{};
    MrlValueTexts edited{};
    QString subject{};
};

struct MrlValueSaveOutcome {
    int saved = 0;
    QStringList changedByOthers{}; // members changed or given a value row by another user meanwhile
};

// Which value of a row does not read (MrlValueStore::invalidValue).
enum class MrlValueField { Mrl, HqLoq, Detected };

// The lists of the values tab.
struct MrlValueLists {
    workflow::MasterChoices items{};   // active items as name --> description, after an empty entry (-9)
    workflow::MasterChoices methods{}; // every method as code --> name, after an empty entry (-9)
    QStringList countries{};           // the active currencies' countries
    QStringList units{};               // every unit name
};

// The MRL values of the matrices' members (tables matrix_mrl_item_individual_values and
// matrix_mrl_item_group_values), as the "Assign MRL" tab lists and saves them.
class MrlValueStore {
public:
    MrlValueStore(db::Database& db, qint64 staffId);

    MrlValueLists lists();
    QStringList units();
    // Every member of every matrix that the criteria select, of any status, by item, matrix and
    // country.
    QList<MrlValueRow> search(const MrlValueCriteria& criteria);
    // The items' own units (mdlunit, "" when none), read in one statement.
    QHash<qint64, QString> itemUnits(const QList<qint64>& itemIds);

    // The first value of the edited texts that cannot be written: MRL and HQ LOQ must read as
    // decimals (C locale, digits and one point) of at most 10 digits before and 10 after the point,
    // Detected as a whole number.
    static std::optional<MrlValueField> invalidValue(const MrlValueTexts& edited);

    // Writes the changed values in one transaction: a member without a value row gets one, a value
    // row gets only the columns whose text changed, on condition that they still hold what was
    // loaded. A member changed meanwhile (or given a value row) by another user is skipped and
    // named. Numbers and the unit are trimmed, an empty number is NULL, an empty unit '', flags are
    // upper case and an empty flag NULL. Throws std::invalid_argument for a value that
    // invalidValue refuses, before anything is written.
    MrlValueSaveOutcome save(const QList<MrlValueChange>& changes);

private:
    db::Database& m_db;
    qint64 m_staffId;
};

} // namespace pelmora::catalogue
