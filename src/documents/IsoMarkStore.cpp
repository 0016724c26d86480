/*
 * Keeps the marks that link analysis items to accreditation bodies, and the history of the
 * laboratory's ISO scope. Reading goes through view_iso, with one helper, itemQuery, building the
 * filtered statement for the upper search, the lower search and the report; writing goes straight
 * to iso_item. The saving and deleting methods ask isoRights first and open a transaction only
 * when the role is allowed. Both stores hold a reference to the database, which must outlive them.
 */
#include "documents/IsoMarkStore.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QStringList>

namespace pelmora::documents {

namespace {

const QString kAll = QStringLiteral(" All");

// A search list's text that adds a condition.
bool conditionText(const QString& text)
{
    // The trim turns the list entry " All" into "All", so choosing it and leaving the box empty
    // both mean no restriction.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("All");
}

QList<IsoChoice> readChoices(db::Database& db, const QString& sql)
{
    // The " All" entry is put in before the rows are read, so it stays on top whatever the
    // statement's order, and its value is empty. The statement must give the shown text as column
    // 0 and the value as column 1.
    QList<IsoChoice> choices{{kAll, QString()}};
    db::Query q(db, sql);
    q.exec();
    while (q.next())
        choices.append({q.text(0), q.text(1)});
    return choices;
}

} // namespace

const workflow::RuleTable<IsoAction>& isoRights()
{
    using Rules = workflow::RuleTable<IsoAction>;
    static const Rules table{
        Rules::deny(IsoAction::SaveMarks, {common::Role::LabManager}),
        Rules::deny(IsoAction::DeleteMarks, {common::Role::LabManager}),
        Rules::deny(IsoAction::SaveScope, {common::Role::LabManager}),
    };
    return table;
}

db::Query IsoMarkStore::activeBodies()
{
    db::Query q(
        m_db,
        QStringLiteral("SELECT id, short_name || '(' || specify_mark || ')' AS short_name, specify_mark FROM iso_master"
                       " WHERE status = 'Active' ORDER BY short_name, id"));
    q.exec();
    return q;
}

IsoSearchLists IsoMarkStore::searchLists()
{
    return {
        readChoices(m_db, QStringLiteral("SELECT DISTINCT m.code || '-->' || m.name AS name, m.code FROM method m"
                                         " WHERE m.active = 'A' ORDER BY name")),
        readChoices(m_db,
                    QStringLiteral("SELECT DISTINCT code, code FROM item_maintance WHERE active = 'A' ORDER BY code")),
        readChoices(m_db,
                    QStringLiteral("SELECT DISTINCT name, name FROM item_maintance WHERE active = 'A' ORDER BY name")),
        readChoices(m_db, QStringLiteral("SELECT short_name || '-->' || iso_name AS name, short_name FROM iso_master"
                                         " WHERE lower(status) = 'active' ORDER BY short_name")),
    };
}

// Appends the filter's conditions to base, which must already end in a WHERE clause with a
// condition of its own, because the additions begin with " AND ". That is why the upper search
// passes "WHERE 1=1". withBody and withCarried pick the body criterion that applies; the other one
// is ignored even if the filter holds it. The query comes back executed, ready for next().
db::Query IsoMarkStore::itemQuery(const QString& base, const IsoItemFilter& filter, bool withBody, bool withCarried,
                                  const QString& order)
{
    const QString like = m_db.dialect().caseInsensitiveLike();
    QStringList conditions;
    QList<std::pair<QString, QVariant>> values;
    // Text and value are recorded together, so a placeholder is bound later only if it stands in
    // the statement. Item code " ab% " adds "code", the dialect's operator and ":code", and binds
    // "ab%".
    const auto add = [&](bool used, const QString& column, const QString& placeholder, const QVariant& value) {
        if (!used)
            return;
        conditions << QStringLiteral("%1 %2 %3").arg(column, like, placeholder);
        values.append({placeholder, value});
    };
    add(conditionText(filter.method), QStringLiteral("method"), QStringLiteral(":method"), filter.method.trimmed());
    add(conditionText(filter.itemCode), QStringLiteral("code"), QStringLiteral(":code"), filter.itemCode.trimmed());
    add(conditionText(filter.itemName), QStringLiteral("name"), QStringLiteral(":name"), filter.itemName.trimmed());
    // The "%" added here makes this a match on the beginning of specify: "ABCD" finds items whose
    // marks start with ABCD, but not those where ABCD comes second.
    add(withBody && conditionText(filter.bodyShortName), QStringLiteral("specify"), QStringLiteral(":body"),
        filter.bodyShortName.trimmed() + QLatin1Char('%'));
    const db::BoundIdList carried(m_db.dialect(), QStringLiteral("carried"), filter.carriedBodies);
    // An empty list means no restriction by body, not a search for items that carry none. The same
    // flag guards the binding below, since the placeholders exist only if the condition was added.
    const bool byCarried = withCarried && !carried.isEmpty();
    if (byCarried)
        conditions << QStringLiteral("id IN (SELECT item_maintance_id FROM iso_item WHERE iso_master_id IN %1)")
                          .arg(carried.placeholders());
    db::Query q(
        m_db,
        base + (conditions.isEmpty() ? QString() : QStringLiteral(" AND ") + conditions.join(QStringLiteral(" AND ")))
            + order);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    if (byCarried)
        carried.bindTo(q);
    q.exec();
    return q;
}

db::Query IsoMarkStore::searchItems(const IsoItemFilter& filter)
{
    return itemQuery(
        QStringLiteral("SELECT method, code, name, id, specify, method_code, method_name FROM view_iso WHERE 1=1"),
        filter, true, false, QStringLiteral(" ORDER BY method, code, id"));
}

db::Query IsoMarkStore::markedItems(const IsoItemFilter& filter)
{
    return itemQuery(
        QStringLiteral(
            "SELECT method, code, name, id, specify, method_code, method_name FROM view_iso WHERE specify <> ''"),
        filter, false, true, QStringLiteral(" ORDER BY method, code, id"));
}

QList<qint64> IsoMarkStore::reportedItems(const IsoItemFilter& filter)
{
    // Takes the same base condition and flags as markedItems, so the report covers the items that
    // the lower search shows for the same filter. DISTINCT gives an id once even if the view has
    // several rows for it.
    db::Query q = itemQuery(QStringLiteral("SELECT DISTINCT id FROM view_iso WHERE specify <> ''"), filter, false, true,
                            QStringLiteral(" ORDER BY id"));
    QList<qint64> ids;
    while (q.next())
        ids << q.int64(0);
    return ids;
}

db::Query IsoMarkStore::item(qint64 itemId)
{
    db::Query q(m_db,
                QStringLiteral(
                    "SELECT method, code, name, id, specify, method_code, method_name FROM view_iso WHERE id = :id"));
    q.bind(QStringLiteral(":id"), itemId).exec();
    return q;
}

QList<qint64> IsoMarkStore::bodiesOf(qint64 itemId)
{
    db::Query q(m_db, QStringLiteral(
                          "SELECT iso_master_id FROM iso_item WHERE item_maintance_id = :item ORDER BY iso_master_id"));
    q.bind(QStringLiteral(":item"), itemId).exec();
    QList<qint64> ids;
    while (q.next())
        ids << q.int64(0);
    return ids;
}

bool IsoMarkStore::save(const QList<qint64>& itemIds, const QList<qint64>& bodyIds)
{
    if (isoRights().denies(m_role, IsoAction::SaveMarks))
        return false;
    // All items share one transaction with a single commit after the last, so a failure midway
    // does not leave half of the items on the new set of bodies.
    db::Transaction transaction(m_db);
    db::Query remove(m_db, QStringLiteral("DELETE FROM iso_item WHERE item_maintance_id = :item"));
    db::Query insert(m_db,
                     QStringLiteral("INSERT INTO iso_item (iso_master_id, item_maintance_id) VALUES (:body, :item)"));
    for (const qint64 item : itemIds) {
        // Old marks go before the new ones are written, so the result does not depend on what the
        // item carried. With bodies 1 and 2 stored and 2 and 3 given, it ends with 2 and 3. An
        // item listed twice is cleared again on its second turn and gets no double marks.
        remove.bind(QStringLiteral(":item"), item).exec();
        QList<db::Query::Values> rows;
        for (const qint64 body : bodyIds)
            rows.append({{QStringLiteral(":body"), body}, {QStringLiteral(":item"), item}});
        insert.execBatch(rows);
    }
    transaction.commit();
    return true;
}

bool IsoMarkStore::removeMarks(const QList<qint64>& itemIds)
{
    if (isoRights().denies(m_role, IsoAction::DeleteMarks))
        return false;
    db::Transaction transaction(m_db);
    db::Query remove(m_db, QStringLiteral("DELETE FROM iso_item WHERE item_maintance_id = :item"));
    for (const qint64 item : itemIds)
        remove.bind(QStringLiteral(":item"), item).exec();
    transaction.commit();
    return true;
}

std::optional<QString> IsoScopeStore::current()
{
    // The highest id counts as newest, not create_date. The staff table is not joined, so a scope
    // can be current here and yet be absent from history().
    db::Query q(m_db, QStringLiteral("SELECT scope FROM iso_spoce ORDER BY id DESC LIMIT 1"));
    q.exec();
    if (!q.next() || q.isNull(0))
        return std::nullopt;
    return q.text(0);
}

db::Query IsoScopeStore::history()
{
    db::Query q(m_db, QStringLiteral("SELECT i.id, i.scope, i.create_date, s.name AS create_by FROM iso_spoce i"
                                     " JOIN staff s ON s.id = i.staff_id ORDER BY i.id DESC"));
    q.exec();
    return q;
}

IsoScopeStore::SaveResult IsoScopeStore::save(const QString& scope, qint64 staffId)
{
    if (isoRights().denies(m_role, IsoAction::SaveScope))
        return SaveResult::NotAllowed;
    db::Transaction transaction(m_db);
    // The lock must come before current() is read. Otherwise two saves of the same scope could
    // both see the older row and both insert.
    transaction.lockSeries(QStringLiteral("iso_spoce"));
    // The comparison is exact, including case. With no row yet it is made against an empty text,
    // so a first scope with any text in it is saved. Returning here skips the commit, and nothing
    // has been written by then.
    if (current().value_or(QString()) == scope)
        return SaveResult::Duplicate;
    db::execute(m_db,
                QStringLiteral("INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES (:scope, %1, :staff)")
                    .arg(m_db.dialect().nowExpression()),
                {{QStringLiteral(":scope"), scope}, {QStringLiteral(":staff"), staffId}});
    transaction.commit();
    return SaveResult::Saved;
}

} // namespace pelmora::documents
