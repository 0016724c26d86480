#pragma once

#include "catalogue/CatalogueSave.h"
#include "catalogue/ListChoice.h"
#include "db/Query.h"
#include "workflow/MasterTableStore.h"

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// The search of the Analysis Items tab: each criterion that is not empty narrows the list. Code,
// name and description are LIKE patterns as typed; the list boxes' texts compare whole; the status
// is its code ("A", "N").
struct ItemSearch {
    QString code{};
    QString name{};
    QString method{};
    QString unit{};
    QString staff{};
    QString itemType{};
    QString status{};
    QString sample{};
    QString description{};
};

// An analysis item as the tab's boxes hold it when SAVE reads them: texts as typed, chosen entries.
struct ItemRecord {
    QString name{};
    QString description{};
    QString lod{};
    QString loq{};
    QString uValue{};
    QString price{};
    QString mrl{};
    QString lodUnit{};
    QString loqUnit{};
    QString uValueUnit{};
    ListChoice method{};
    ListChoice staff{};
    ListChoice itemType{};
    ListChoice unit{};
    ListChoice sample{};
    ListChoice commodity{};
    QString status = QStringLiteral("A");
    bool groupItem = false; // "Group item" rather than "Item"
    bool nameShown = true;  // the item's name is shown on certificates
    int fontStyle = 0;      // 0 Regular, 1 Bold, 2 Italic, 3 Bold Italic, 4 Under line
};

// The analysis items (table item_maintance): the list of the tab, SAVE and DELETE.
//
// SAVE checks in the screen's order (name, price, the three limits as numbers, method, analyst and
// category chosen from their lists, then unit, sample and commodity when typed but not chosen) and
// writes in one transaction: a new item, or one moved to another category, takes the next code of
// its category's series; otherwise the item keeps its code (in upper case) and its creator. The
// price is cut after two decimals; empty limits, unit, sample and commodity are stored as NULL. When
// the name, the category, the LOD or the price differ from the stored item (a new item always), the
// price lists' effective date is stamped in the same transaction.
//
// DELETE is refused while a quotation line, a job line, a detail line, an item group, a matrix, an
// MRL matrix (member or value) or a price list names the item.
class ItemStore {
public:
    ItemStore(db::Database& db, workflow::MasterSession session);

    bool allows(workflow::MasterAction action) const;

    // The list by the criteria, by name; executed, ready for a QueryTableModel. Its columns: id,
    // code, name, description, mdl, price, method, staff ("!! " before an inactive analyst), unit,
    // active ("Active"/"Inactive"), status_code, loq, u_value, sample, item_type, commodity (code and name),
    // flag_group, item_visible, font_style (0 when none), mdlunit, loqunit, u_valueunit, mrl. Only
    // items with a method, an analyst and a category are listed.
    db::Query list(const ItemSearch& search);

    CatalogueSaveOutcome save(const ItemRecord& item, std::optional<qint64> editedId);

    // True when a row of another table names the item (asked before the delete question).
    bool isInUse(qint64 id);
    workflow::MasterDeleteOutcome remove(qint64 id);

private:
    db::Database& m_db;
    workflow::MasterSession m_session;
};

} // namespace pelmora::catalogue
