#pragma once

#include "db/Query.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::registration {

// What the user typed into the catalogue search: code and name, each a LIKE pattern used exactly
// as typed (no wildcard is added; case does not matter). An empty text does not narrow.
struct CatalogueSearch {
    QString code;
    QString name;
};

// Which code and name a search of the group tree looks at: the groups' own, or those of their
// member items (a group is then listed when any member, active or not, matches).
enum class GroupSearchBy { Group, MemberItem };

// An entry of the catalogue tree: a group or a member item, with its method as code + "-->" + name
// and its analyst's name as stored.
struct CatalogueEntry {
    qint64 id = 0;
    QString code;
    QString name;
    QString description; // "" when none
    QString method;
    QString analyst;
    std::optional<double> price;
};

struct CatalogueTreeGroup : CatalogueEntry {
    bool hasInactiveMember = false;
    QList<CatalogueEntry> members; // active members with an active analyst, by name
};

// The reads behind the catalogue views of the analysis selection: the active groups with their
// members, the active single items with the MRL values of a matrix, and the active ISO marks.
class CatalogueBrowser {
public:
    explicit CatalogueBrowser(db::Database& db) : m_db(db) {}

    // The active groups that have a method and an analyst, by name, each with its active members
    // whose analyst is active. Two queries, whatever the number of groups.
    QList<CatalogueTreeGroup> groupTree(const CatalogueSearch& search, GroupSearchBy by);

    // The active items whose analyst is active, by name, executed: id, code, name, description,
    // method, analysts, price and the matrix's values (matrix_mrl_id, mrl, hq_loq, unit, detected,
    // apply_detection, apply_mrl, half_mrl; empty without a matrix or when it does not list the item).
    db::Query itemList(const CatalogueSearch& search, std::optional<qint64> matrixMrlId);

    // The active ISO marks, executed: id, specify_mark, short_name (short name + "(" + mark + ")")
    // and specify, ordered by that short_name.
    db::Query activeIsoMarks();

private:
    db::Database& m_db;
};

} // namespace pelmora::registration
