#pragma once

#include "workflow/RuleTable.h"

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
class Query;
}

namespace pelmora::documents {

// The search lists of the item marks; an empty text or " All" adds no condition. The texts are
// LIKE patterns as typed, compared without regard to case.
struct IsoItemFilter {
    QString method{}; // code + "-->" + name
    QString itemCode{};
    QString itemName{};
    QString bodyShortName{};       // upper search: items whose marks begin with it
    QList<qint64> carriedBodies{}; // lower search and report: items carrying one of them
};

// A list entry of the search lists: the text shown and the value behind it.
struct IsoChoice {
    QString text;
    QString value;
    friend bool operator==(const IsoChoice&, const IsoChoice&) = default;
};

struct IsoSearchLists {
    QList<IsoChoice> methods; // code + "-->" + name, value the code
    QList<IsoChoice> itemCodes;
    QList<IsoChoice> itemNames;
    QList<IsoChoice> bodies; // short name + "-->" + name, value the short name
};

// What the ISO screen lets a role do beyond searching and printing (the bodies tab keeps its own
// table, isoBodyRights).
enum class IsoAction { SaveMarks, DeleteMarks, SaveScope };
const workflow::RuleTable<IsoAction>& isoRights();

// Which bodies accredit which analysis items (iso_item), read through view_iso.
class IsoMarkStore {
public:
    IsoMarkStore(db::Database& db, common::Role role) : m_db(db), m_role(std::move(role)) {}

    // The active bodies by short name (executed; columns id, short_name as short name and specify
    // mark in brackets, specify_mark).
    db::Query activeBodies();
    // Each list starts with " All".
    IsoSearchLists searchLists();
    // Items of view_iso by method, code, name and the chosen body (executed; columns method,
    // code, name, id, specify, method_code, method_name), ordered by method.
    db::Query searchItems(const IsoItemFilter& filter);
    // Items that carry a mark, by method, code, name and the carried bodies.
    db::Query markedItems(const IsoItemFilter& filter);
    // One item of view_iso, with the columns of searchItems.
    db::Query item(qint64 itemId);
    QList<qint64> bodiesOf(qint64 itemId);
    // Each item then carries exactly these bodies: one transaction. False when the role may not.
    bool save(const QList<qint64>& itemIds, const QList<qint64>& bodyIds);
    // The items carry no mark any more: one transaction. False when the role may not.
    bool removeMarks(const QList<qint64>& itemIds);
    // The ids of the marked items that the report lists.
    QList<qint64> reportedItems(const IsoItemFilter& filter);

private:
    db::Query itemQuery(const QString& base, const IsoItemFilter& filter, bool withBody, bool withCarried,
                        const QString& order);

    db::Database& m_db;
    common::Role m_role;
};

// The history of the laboratory's ISO scope ("In Scope" / "Out Scope"); the newest row is current.
class IsoScopeStore {
public:
    enum class SaveResult { Saved, Duplicate, NotAllowed };

    IsoScopeStore(db::Database& db, common::Role role) : m_db(db), m_role(std::move(role)) {}

    // The newest row's scope; nothing when there is none or it is NULL.
    std::optional<QString> current();
    // Rows newest first: scope, create_date, create_by (rows without a staff row left out).
    db::Query history();
    // Adds the scope as the newest row (server clock, user) unless it is the current one already.
    SaveResult save(const QString& scope, qint64 staffId);

private:
    db::Database& m_db;
    common::Role m_role;
};

} // namespace pelmora::documents
