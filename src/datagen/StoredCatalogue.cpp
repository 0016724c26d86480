/*
 * Rebuilds the in-memory Catalogue from rows already stored in the database, using SELECT
 * statements only. Items, groups and matrices refer to one another by position in the catalogue's
 * lists, not by database id, so each reader fills a hash from id to position that later readers
 * use to translate foreign keys. That fixes the order items, groups, matrices; staff, customers,
 * sample types and holidays do not depend on it. Rows that point to an entry not loaded, such as
 * an inactive item, are skipped. A catalogue lacking a checked role, customers, sample types or
 * items ends in a DbError instead of being returned.
 */
#include "datagen/StoredCatalogue.h"

#include "db/DbError.h"
#include "db/Query.h"

#include <QHash>

namespace pelmora::datagen {

namespace {

// Works in two passes, because a section's position is known only once the analysts have been
// seen. sectionOf runs parallel to catalogue.staff, so the list must be empty on entry.
void readStaff(db::Database& db, Catalogue& catalogue)
{
    db::Query q(
        db, QStringLiteral("SELECT id, group_staff, section_id FROM staff WHERE active = 'A' AND id > 1 ORDER BY id"));
    q.exec();
    QList<std::pair<qint64, qint64>> sectionOf;
    while (q.next()) {
        catalogue.staff.append({q.int64(0), common::Role::fromStored(q.text(1)), -1});
        sectionOf.append({q.int64(0), q.int64(2)});
    }
    // The laboratory sections are those of the analysts.
    for (int i = 0; i < catalogue.staff.size(); ++i) {
        if (catalogue.staff.at(i).role == common::Role::Chemist
            && !catalogue.labSections.contains(sectionOf.at(i).second))
            catalogue.labSections << sectionOf.at(i).second;
    }
    // With analysts in sections 7, 5 and 7, in id order, labSections is [7, 5]: anyone in section
    // 5 gets 1, and anyone in a section without analysts gets -1 from indexOf.
    for (int i = 0; i < catalogue.staff.size(); ++i)
        catalogue.staff[i].section = int(catalogue.labSections.indexOf(sectionOf.at(i).second));
}

void readItems(db::Database& db, Catalogue& catalogue, QHash<qint64, int>& indexOf)
{
    // The inner join drops an item whose method row does not exist; the left join keeps one
    // without a unit, with an empty unit name.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT i.id, i.method_id, m.code, m.name, coalesce(m.instrument_id, 0), i.staff_id, coalesce(i.price, 0), coalesce(i.mdl, 0),"
            " coalesce(i.loq, 0), coalesce(u.name, ''), i.item_type_id"
            " FROM item_maintance i JOIN method m ON m.id = i.method_id LEFT JOIN unit u ON u.id = i.unit_id"
            " WHERE i.active = 'A' ORDER BY i.id"));
    q.exec();
    while (q.next()) {
        CatalogueItem item;
        item.id = q.int64(0);
        item.methodId = q.int64(1);
        item.methodCode = q.text(2);
        item.methodName = q.text(3);
        item.instrumentId = q.int64(4);
        item.analystId = q.int64(5);
        item.price = q.real(6);
        item.mdl = q.real(7);
        item.loq = q.real(8);
        item.unit = q.text(9);
        item.approvedOnEntry = q.int64(10) == 23;
        // Taken before the append, so the size is the position the item is about to get.
        indexOf.insert(item.id, int(catalogue.items.size()));
        catalogue.items << item;
    }
    db::Query marks(db, QStringLiteral("SELECT iso_master_id, item_maintance_id FROM iso_item ORDER BY id"));
    marks.exec();
    while (marks.next()) {
        if (const auto at = indexOf.find(marks.int64(1)); at != indexOf.end())
            catalogue.items[*at].isoMarks << marks.int64(0);
    }
}

// Each row is one group and member pair. A group is created at its first loaded member, so one
// whose items are all inactive never enters the catalogue and no group has an empty member list.
void readGroups(db::Database& db, Catalogue& catalogue, const QHash<qint64, int>& itemIndex,
                QHash<qint64, int>& indexOf)
{
    db::Query q(
        db,
        QStringLiteral(
            "SELECT g.id, g.price, gi.item_id FROM group_item_maintance g JOIN grouping gi ON gi.group_item_id = g.id"
            " WHERE g.active = 'A' ORDER BY g.id, gi.item_id"));
    q.exec();
    while (q.next()) {
        const auto item = itemIndex.find(q.int64(2));
        if (item == itemIndex.end())
            continue;
        if (!indexOf.contains(q.int64(0))) {
            indexOf.insert(q.int64(0), int(catalogue.groups.size()));
            catalogue.groups.append({q.int64(0), {}, q.real(1), true});
        }
        catalogue.groups[indexOf.value(q.int64(0))].members << *item;
    }
}

// Needs the complete item list: itemValues has one slot per item, at the item's own position, and
// a slot stays empty where the matrix has no value.
void readMatrices(db::Database& db, Catalogue& catalogue, const QHash<qint64, int>& itemIndex,
                  const QHash<qint64, int>& groupIndex)
{
    QHash<qint64, int> indexOf;
    db::Query matrices(db, QStringLiteral("SELECT id FROM matrix_mrl WHERE status = 'A' ORDER BY id"));
    matrices.exec();
    while (matrices.next()) {
        indexOf.insert(matrices.int64(0), int(catalogue.matrices.size()));
        catalogue.matrices.append({matrices.int64(0), QList<std::optional<double>>(catalogue.items.size()), {}});
    }
    // If a matrix and item pair occurs twice, the row with the higher id overwrites the earlier
    // one.
    db::Query values(db, QStringLiteral("SELECT matrix_mrl_id, item_id, mrl FROM matrix_mrl_item_individual_values"
                                        " WHERE del_status = 'N' AND mrl IS NOT NULL ORDER BY id"));
    values.exec();
    while (values.next()) {
        const auto matrix = indexOf.find(values.int64(0));
        const auto item = itemIndex.find(values.int64(1));
        if (matrix != indexOf.end() && item != itemIndex.end())
            catalogue.matrices[*matrix].itemValues[*item] = values.real(2);
    }
    // DISTINCT keeps a group from being listed more than once in the same matrix.
    db::Query groups(db, QStringLiteral("SELECT DISTINCT matrix_mrl_id, group_item_id FROM matrix_mrl_item_group_values"
                                        " WHERE del_status = 'N' ORDER BY matrix_mrl_id, group_item_id"));
    groups.exec();
    while (groups.next()) {
        const auto matrix = indexOf.find(groups.int64(0));
        const auto group = groupIndex.find(groups.int64(1));
        if (matrix != indexOf.end() && group != groupIndex.end())
            catalogue.matrices[*matrix].groups << *group;
    }
}

template <typename Read>
void readRows(db::Database& db, const QString& sql, Read read)
{
    db::Query q(db, sql);
    q.exec();
    while (q.next())
        read(q);
}

} // namespace

Catalogue ReadStoredCatalogue(db::Database& db)
{
    Catalogue catalogue;
    readStaff(db, catalogue);
    // customers and customerBilling stay parallel, one entry each per row. A customer without a
    // currency gets currency id 1 and a NULL rate, as the join finds no row for it.
    readRows(db,
             QStringLiteral("SELECT cu.id, coalesce(cu.currency_id, 1), cr.ex_rate FROM customer cu"
                            " LEFT JOIN currency cr ON cr.id = cu.currency_id WHERE cu.active = 'A' ORDER BY cu.id"),
             [&](db::Query& q) {
                 catalogue.customers << q.int64(0);
                 catalogue.customerBilling << BillingIn(q.int64(1), q.optReal(2));
             });
    // The condition commodity_id > 0 also drops NULL, so each sample type has a commodity at the
    // same position.
    readRows(db,
             QStringLiteral("SELECT id, commodity_id FROM sample WHERE active = 'A' AND commodity_id > 0 ORDER BY id"),
             [&](db::Query& q) {
                 catalogue.sampleTypes << q.int64(0);
                 catalogue.sampleCommodity << q.int64(1);
             });
    readRows(db, QStringLiteral("SELECT holiday FROM holiday ORDER BY holiday"),
             [&](db::Query& q) { catalogue.holidays << q.date(0); });
    QHash<qint64, int> itemIndex, groupIndex;
    readItems(db, catalogue, itemIndex);
    readGroups(db, catalogue, itemIndex, groupIndex);
    readMatrices(db, catalogue, itemIndex, groupIndex);

    using enum common::Role::Code;
    // Checked here so that a missing role is reported by its stored code before any caller uses
    // the catalogue.
    for (const common::Role role : {Receptionist, Certificate, LabManager, AssistantGeneralManager, Chemist}) {
        if (catalogue.staffOfRole(role).isEmpty())
            throw db::DbError(QStringLiteral("generate jobs"),
                              QStringLiteral("no active staff of the role %1").arg(role.storedCode()));
    }
    if (catalogue.customers.isEmpty() || catalogue.sampleTypes.isEmpty() || catalogue.items.isEmpty())
        throw db::DbError(QStringLiteral("generate jobs"),
                          QStringLiteral("no active customer, sample type or analysis item"));
    return catalogue;
}

} // namespace pelmora::datagen
