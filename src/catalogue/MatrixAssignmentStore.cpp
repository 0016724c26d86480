/*
 * Reads and rewrites which items and group members a matrix has in matrix_item_individual and
 * matrix_item_group. Reading goes through storedMembership, which keeps to active rows; save
 * compares the tree with the stored rows under the same condition and writes only the difference.
 * The two conditions must stay alike: a row that save sees but the tree cannot show would be taken
 * for one the user removed. Both writing methods run in a transaction of their own, and the staff
 * id from the constructor marks the rows that save inserts.
 */
#include "catalogue/MatrixAssignmentStore.h"

#include "db/Database.h"
#include "db/RowChecks.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"

namespace pelmora::catalogue {

MatrixAssignmentStore::MatrixAssignmentStore(db::Database& db, qint64 staffId) : m_db(db), m_staffId(staffId) {}

db::Query MatrixAssignmentStore::search(const QString& code, const QString& name)
{
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("m.code"), db::Compare::Like, code.trimmed())
        .add(QStringLiteral("m.name"), db::Compare::Like, name.trimmed());
    // WHERE 1=1 gives the optional conditions something to follow, so the statement is also valid
    // without criteria. The id settles the order of matrices with equal names.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT m.id, m.code, m.name, m.description,"
            " CASE WHEN m.status = 'A' THEN 'Active' ELSE 'Inactive' END AS status, 0 AS group_amt, 0 AS detail_amt"
            " FROM matrix m WHERE 1=1")
            + where.andText() + QStringLiteral(" ORDER BY m.name, m.id"));
    where.bindTo(q);
    q.exec();
    return q;
}

std::optional<MatrixRow> MatrixAssignmentStore::matrix(qint64 id)
{
    // The status is not tested, so an inactive matrix is found too.
    db::Query q(m_db, QStringLiteral("SELECT id, code, name, description FROM matrix WHERE id = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    if (!q.next())
        return std::nullopt;
    return MatrixRow{q.int64(0), q.text(1), q.text(2), q.text(3)};
}

MatrixContent MatrixAssignmentStore::stored(qint64 matrixId)
{
    return storedMembership(m_db, MatrixKind::PriceList, matrixId);
}

bool MatrixAssignmentStore::save(qint64 matrixId, const MatrixAssignment& tree)
{
    db::Transaction transaction(m_db);
    // Two users saving one matrix wait for each other here.
    if (!db::lockRowById(m_db, QStringLiteral("matrix"), matrixId))
        return false;

    // The rows that the tree could show: of active items, and of active groups with active members.
    db::Query items(
        m_db,
        QStringLiteral("SELECT m.item_id FROM matrix_item_individual m INNER JOIN item_maintance i ON m.item_id = i.id"
                       " WHERE m.matrix_id = :matrix AND i.active = 'A'"));
    // Without the test on active, an inactive item would count as stored, be missing from the tree
    // and lose its row below.
    items.bind(QStringLiteral(":matrix"), matrixId).exec();
    QSet<qint64> storedItems;
    while (items.next())
        storedItems.insert(items.int64(0));
    db::Query members(m_db, QStringLiteral("SELECT mg.group_item_id, mg.item_id FROM matrix_item_group mg"
                                           " INNER JOIN group_item_maintance g ON mg.group_item_id = g.id"
                                           " INNER JOIN item_maintance i ON mg.item_id = i.id"
                                           " WHERE mg.matrix_id = :matrix AND g.active = 'A' AND i.active = 'A'"));
    members.bind(QStringLiteral(":matrix"), matrixId).exec();
    // The key is the pair, as one item may come under several groups: dropping (3, 7) leaves (5,
    // 7) alone.
    QSet<std::pair<qint64, qint64>> storedMembers;
    while (members.next())
        storedMembers.insert({members.int64(0), members.int64(1)});

    db::Query dropItem(
        m_db, QStringLiteral("DELETE FROM matrix_item_individual WHERE matrix_id = :matrix AND item_id = :item"));
    db::Query addItem(
        m_db, QStringLiteral("INSERT INTO matrix_item_individual (system_date, system_staff, matrix_id, item_id)"
                             " VALUES (:now, :staff, :matrix, :item)"));
    db::Query dropMember(
        m_db,
        QStringLiteral(
            "DELETE FROM matrix_item_group WHERE matrix_id = :matrix AND group_item_id = :group AND item_id = :item"));
    db::Query addMember(
        m_db,
        QStringLiteral("INSERT INTO matrix_item_group (system_date, system_staff, matrix_id, group_item_id, item_id)"
                       " VALUES (:now, :staff, :matrix, :group, :item)"));
    const QDateTime now = m_db.serverNow();
    // The values common to a whole batch are bound once here; the rows given to execBatch carry
    // only the item, or the group and item.
    for (db::Query* statement : {&dropItem, &dropMember})
        statement->bind(QStringLiteral(":matrix"), matrixId);
    for (db::Query* statement : {&addItem, &addMember})
        statement->bind(QStringLiteral(":matrix"), matrixId)
            .bind(QStringLiteral(":now"), now)
            .bind(QStringLiteral(":staff"), m_staffId);

    QList<db::Query::Values> rows;
    // With items 1, 2, 3 stored and 2, 3, 4 in the tree, this loop deletes 1 and the next inserts
    // 4. The rows of 2 and 3 are not touched and keep their system_date and system_staff.
    for (const qint64 item : std::as_const(storedItems)) {
        if (!tree.items.contains(item))
            rows.append({{QStringLiteral(":item"), item}});
    }
    dropItem.execBatch(rows);
    rows.clear();
    for (const qint64 item : tree.items) {
        if (!storedItems.contains(item))
            rows.append({{QStringLiteral(":item"), item}});
    }
    addItem.execBatch(rows);
    // The list is used for four batches in turn; without clearing it, the next statement would
    // also run for the rows of the one before.
    rows.clear();
    for (const auto& [group, item] : std::as_const(storedMembers)) {
        if (!tree.members.contains({group, item}))
            rows.append({{QStringLiteral(":group"), group}, {QStringLiteral(":item"), item}});
    }
    dropMember.execBatch(rows);
    rows.clear();
    for (const auto& [group, item] : tree.members) {
        if (!storedMembers.contains({group, item}))
            rows.append({{QStringLiteral(":group"), group}, {QStringLiteral(":item"), item}});
    }
    addMember.execBatch(rows);
    transaction.commit();
    return true;
}

void MatrixAssignmentStore::remove(qint64 matrixId)
{
    // Unlike save, this takes the rows of inactive items and groups as well. The transaction keeps
    // a failure between the two deletes from leaving half an assignment.
    db::Transaction transaction(m_db);
    db::execute(m_db, QStringLiteral("DELETE FROM matrix_item_group WHERE matrix_id = :matrix"),
                {{QStringLiteral(":matrix"), matrixId}});
    db::execute(m_db, QStringLiteral("DELETE FROM matrix_item_individual WHERE matrix_id = :matrix"),
                {{QStringLiteral(":matrix"), matrixId}});
    transaction.commit();
}

} // namespace pelmora::catalogue
