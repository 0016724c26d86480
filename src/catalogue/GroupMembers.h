#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::catalogue {

// An entry of the member lists of the Grouping tab: an item, shown as its name, a blank and its
// code; a member that is no longer active shows between "### " and " ###".
struct MemberEntry {
    qint64 itemId = 0;
    QString text{};

    bool operator==(const MemberEntry&) const = default;
};

// What the "Item Detail" frame shows of an item.
struct MemberDetail {
    qint64 id = 0;
    QString code{};
    QString name{};
    QString price{};
    QString lod{};
    QString loq{};
    QString methodCode{};
    QString method{};
    QString description{};
    QString staff{};
    QString itemType{};
};

// The candidate search of the member editor: code and name are LIKE patterns as typed (a box of
// blanks only is no criterion).
struct MemberSearch {
    QString code{};
    QString name{};
};

// The statements of the member editor: every list by name, then code.
class GroupMembers {
public:
    explicit GroupMembers(db::Database& db);

    // The stored members of a group, the inactive ones marked.
    QList<MemberEntry> members(qint64 groupId);
    // Every active item.
    QList<MemberEntry> activeItems();
    // Every active item that is no stored member of the group.
    QList<MemberEntry> candidates(qint64 groupId);
    // The active items the search finds, without the listed members.
    QList<MemberEntry> search(const MemberSearch& search, const QList<qint64>& listedMembers);
    std::optional<MemberDetail> detail(qint64 itemId);

private:
    db::Database& m_db;
};

} // namespace pelmora::catalogue
