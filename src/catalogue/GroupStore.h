#pragma once

#include "catalogue/CatalogueSave.h"
#include "catalogue/ListChoice.h"
#include "db/Query.h"
#include "workflow/MasterTableStore.h"

#include <QList>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The search of the Grouping tab: code, name and description are LIKE patterns as typed; the
// method compares with the method list's text (name, blank, code), or with the method's name alone
// when it reads "N/A"; unit, staff, sample and category compare whole; the status is its code.
struct GroupSearch {
    QString code{};
    QString name{};
    QString description{};
    QString method{};
    QString unit{};
    QString staff{};
    QString status{};
    QString sample{};
    QString category{};
};

// An item group as the Grouping tab holds it when SAVE reads it.
struct GroupRecord {
    QString name{};
    QString description{};
    QString price{}; // digit groups ("1,250.99") allowed
    QString lod{};
    QString loq{};
    QString uValue{};
    ListChoice method{};
    ListChoice unit{};
    ListChoice staff{}; // empty: the saving user
    ListChoice sample{};
    ListChoice commodity{};
    ListChoice category{}; // the group's price-list category; empty: none
    QString status = QStringLiteral("A");
    bool nameShown = true;       // "Gr. Name"
    bool methodShown = false;    // "Gr. Method"
    bool priceListShown = false; // "Price List"
    QList<qint64> members{};     // the member items, as listed
    bool membersChanged = false; // members were added or taken out since the group was loaded
};

// The item groups (tables group_item_maintance and grouping): the list of the tab, SAVE and DELETE.
//
// SAVE checks in the screen's order (name given and not another group's, price given and a number,
// the three limits as numbers, a method chosen from its list, staff, category, unit, sample and
// commodity named by their lists where typed, at least one member) and writes the group, its
// members (replacing the stored ones) and, when the name, the price, the category or the members
// differ from the stored group, or the member list was changed (a new group always), the price lists' effective date:
// one transaction. A new group takes the next group code; a stored one keeps its code (in upper case) and its creator.
// Every group carries the category "Grouping".
//
// DELETE is refused while a quotation line, a job line, a matrix, an MRL matrix (member or value)
// or a price list names the group; the group goes with its members.
class GroupStore {
public:
    GroupStore(db::Database& db, workflow::MasterSession session);

    bool allows(workflow::MasterAction action) const;

    // The list by the criteria, by name; executed, ready for a QueryTableModel. Its columns: id,
    // code, name, description, mdl, loq, u_value, price, method, staff, unit, active
    // ("Active"/"Inactive"), status_code ("A"/"N"), sample, category, commodity (code and name), group_visible,
    // group_method_visible, price_visible. Only groups with a method, a staff member and a category
    // are listed.
    db::Query list(const GroupSearch& search);

    CatalogueSaveOutcome save(const GroupRecord& group, std::optional<qint64> editedId);

    bool isInUse(qint64 id);
    workflow::MasterDeleteOutcome remove(qint64 id);

private:
    std::optional<workflow::MasterRefusal> firstRefusal(const GroupRecord& group, std::optional<qint64> editedId);
    bool nameIsTaken(const QString& name, std::optional<qint64> editedId);
    void writeMembers(qint64 groupId, const QList<qint64>& members);
    qint64 groupingItemType();

    db::Database& m_db;
    workflow::MasterSession m_session;
};

} // namespace pelmora::catalogue
