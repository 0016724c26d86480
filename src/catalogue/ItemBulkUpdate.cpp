/*
 * Reads active items or groups together with their editable values, and writes the differences
 * back without holding locks in between. search hands out each row with its loaded values, the
 * caller returns those beside the edited ones, and save turns the differences into one UPDATE per
 * row whose WHERE clause repeats the loaded values. assignmentsOf alone decides which columns
 * differ, so changes and save agree. The groups flag picks the table, so a save needs the same
 * flag as the search its rows came from; otherwise the ids would point into the other table.
 */
#include "catalogue/ItemBulkUpdate.h"

#include "db/Query.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"
#include "workflow/ItemTypes.h"

namespace pelmora::catalogue {

namespace {

// The query must deliver the id as its first column and the shown text as its second; the entries
// keep the order of its ORDER BY.
workflow::MasterChoices choices(db::Database& db, const QString& sql)
{
    workflow::MasterChoices read;
    db::Query q(db, sql);
    q.bind(QStringLiteral(":grouping"), workflow::kGroupingItemType);
    q.exec();
    while (q.next())
        read.append({QVariant(q.int64(0)), q.text(1)});
    return read;
}

// An empty optional becomes an invalid QVariant, which conditionOf recognises with isNull and
// turns into an IS NULL test.
QVariant valueOf(const std::optional<qint64>& id)
{
    return id ? QVariant(*id) : QVariant();
}

QVariant valueOf(const std::optional<double>& number)
{
    return number ? QVariant(*number) : QVariant();
}

// One column that a row's update writes: the new value, and the condition that the row still holds
// the value it was loaded with (numbers compared as numbers, an empty unit matching NULL too).
struct Assignment {
    // Goes into the SQL text as it stands, because a column name cannot be bound; assignmentsOf
    // fills it from literals only.
    const char* column;
    QVariant edited;
    QVariant loaded;
    // Selects the comparison in conditionOf: Id compares directly, Number through a cast, Unit
    // with NULL and '' taken as equal.
    enum Kind { Id, Number, Unit } kind;
};

// Compares the loaded and edited values column by column and keeps only the pairs that differ. The
// result has at most nine entries, or five for groups, and its order fixes the placeholder numbers
// in save.
QList<Assignment> assignmentsOf(const ItemBulkChange& row, bool groups)
{
    const ItemBulkValues& was = row.loaded;
    const ItemBulkValues& now = row.edited;
    QList<Assignment> all;
    const auto id = [&all](const char* column, const std::optional<qint64>& edited,
                           const std::optional<qint64>& loaded) {
        if (edited != loaded)
            all.append({column, valueOf(edited), valueOf(loaded), Assignment::Id});
    };
    const auto number = [&all](const char* column, const std::optional<double>& edited,
                               const std::optional<double>& loaded) {
        // Optionals compare by presence first, so filling an empty limit or clearing a filled one
        // counts as a change, while two empty ones are equal.
        if (edited != loaded)
            all.append({column, valueOf(edited), valueOf(loaded), Assignment::Number});
    };
    const auto unit = [&all](const char* column, const QString& edited, const QString& loaded) {
        // The difference is taken on the texts as given and trimming comes afterwards: " mg "
        // against a loaded "g" writes "mg", and a text of blanks against "g" writes ''.
        if (edited != loaded)
            all.append(
                {column, edited.trimmed().isEmpty() ? QStringLiteral("") : edited.trimmed(), loaded, Assignment::Unit});
    };
    id("method_id", now.methodId, was.methodId);
    id("staff_id", now.staffId, was.staffId);
    number("mdl", now.lod, was.lod);
    number("loq", now.loq, was.loq);
    number("u_value", now.uValue, was.uValue);
    // The group query in search delivers no real units, so these columns have to stay out of an
    // update of groups.
    if (!groups) {
        id("item_type_id", now.typeId, was.typeId);
        unit("mdlunit", now.lodUnit, was.lodUnit);
        unit("loqunit", now.loqUnit, was.loqUnit);
        unit("u_valueunit", now.uValueUnit, was.uValueUnit);
    }
    return all;
}

// Builds the test that the column still holds its loaded value. The placeholder appears in the
// result only when there is a value to compare with, and save relies on that when it binds.
QString conditionOf(const Assignment& a, const QString& placeholder)
{
    const QString column = QString::fromLatin1(a.column);
    // A QString unit does not tell NULL from '', so an empty loaded unit has to accept both; a
    // plain comparison with '' would miss the rows that hold NULL.
    if (a.kind == Assignment::Unit && a.loaded.toString().isEmpty())
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(column);
    // In SQL a comparison with NULL is never true, so an equality test here would report an
    // untouched row as changed by others.
    if (a.loaded.isNull())
        return column + QStringLiteral(" IS NULL");
    if (a.kind == Assignment::Number)
        return QStringLiteral("CAST(%1 AS DOUBLE PRECISION) = %2").arg(column, placeholder);
    return column + QStringLiteral(" = ") + placeholder;
}

} // namespace

bool ItemBulkChange::changes(bool groups) const
{
    return !assignmentsOf(*this, groups).isEmpty();
}

bool ItemBulkCriteria::isEmpty() const
{
    // The type is ignored for groups because search leaves it out too; a type alone would
    // otherwise pass as a criterion and list every group.
    return code.isEmpty() && name.isEmpty() && (groups || type.isEmpty()) && method.isEmpty() && staff.isEmpty();
}

ItemBulkUpdate::ItemBulkUpdate(db::Database& db) : m_db(db) {}

ItemBulkLists ItemBulkUpdate::lists()
{
    ItemBulkLists lists;
    // The search lists keep inactive methods and staff, since active rows may still name them; the
    // active lists further down leave them out.
    lists.searchMethods =
        choices(m_db, QStringLiteral("SELECT id, name || ' ' || code FROM method ORDER BY name, code"));
    lists.searchStaff = choices(m_db, QStringLiteral("SELECT id, name FROM staff WHERE id <> 0 ORDER BY name"));
    lists.types = choices(m_db, QStringLiteral("SELECT id, name FROM item_type WHERE name <> :grouping ORDER BY name"));
    lists.activeMethods = choices(
        m_db, QStringLiteral("SELECT id, name || ' ' || code FROM method WHERE active = 'A' ORDER BY name, code"));
    lists.activeStaff =
        choices(m_db, QStringLiteral("SELECT id, name FROM staff WHERE active = 'A' AND id <> 0 ORDER BY name"));
    lists.units = choices(m_db, QStringLiteral("SELECT id, name FROM unit ORDER BY name"));
    return lists;
}

QList<ItemBulkRow> ItemBulkUpdate::search(const ItemBulkCriteria& criteria)
{
    // Collects the criteria first, because their text goes into the statement and their values are
    // bound once the query exists. The aliases i, it, m and s must match those in the FROM clause
    // below.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("i.code"), db::Compare::Like, criteria.code)
        .add(QStringLiteral("i.name"), db::Compare::Like, criteria.name);
    if (!criteria.groups)
        where.add(QStringLiteral("it.name"), db::Compare::Like, criteria.type);
    where.addExpression("m.name || ' ' || m.code", db::Compare::Like, criteria.method)
        .add(QStringLiteral("s.name"), db::Compare::Like, criteria.staff);
    // Groups get empty constants under the same column names, so the reading loop below serves
    // both tables.
    const QString units = criteria.groups ? QStringLiteral("'' AS mdlunit, '' AS loqunit, '' AS u_valueunit")
                                          : QStringLiteral("i.mdlunit, i.loqunit, i.u_valueunit");
    const QString table = criteria.groups ? QStringLiteral("group_item_maintance") : QStringLiteral("item_maintance");
    db::Query q(m_db, QStringLiteral("SELECT i.id, i.code, i.name, i.description, it.name AS item_type, i.item_type_id,"
                                     " m.name || ' ' || m.code AS method, i.method_id, s.name AS staff, i.staff_id,"
                                     " i.mdl, i.loq, i.u_value, ")
                          + units + QStringLiteral(" FROM ") + table
                          + QStringLiteral(
                              " i INNER JOIN method m ON i.method_id = m.id INNER JOIN staff s ON i.staff_id = s.id"
                              " INNER JOIN item_type it ON i.item_type_id = it.id WHERE i.active = 'A'")
                          + where.andText() + QStringLiteral(" ORDER BY i.name, i.id"));
    where.bindTo(q);
    q.exec();
    QList<ItemBulkRow> rows;
    while (q.next()) {
        ItemBulkRow row;
        row.id = q.int64(QStringLiteral("id"));
        row.code = q.text(QStringLiteral("code")).trimmed();
        row.name = q.text(QStringLiteral("name")).trimmed();
        row.description = q.text(QStringLiteral("description")).trimmed();
        row.type = q.text(QStringLiteral("item_type")).trimmed();
        row.method = q.text(QStringLiteral("method")).trimmed();
        row.staff = q.text(QStringLiteral("staff")).trimmed();
        // Filled by position, so the order must follow the fields of ItemBulkValues. The three ids
        // share one type, and swapping two of them would still compile.
        row.values = {q.optInt64(QStringLiteral("item_type_id")),
                      q.optInt64(QStringLiteral("method_id")),
                      q.optInt64(QStringLiteral("staff_id")),
                      q.optReal(QStringLiteral("mdl")),
                      q.optReal(QStringLiteral("loq")),
                      q.optReal(QStringLiteral("u_value")),
                      q.text(QStringLiteral("mdlunit")).trimmed(),
                      q.text(QStringLiteral("loqunit")).trimmed(),
                      q.text(QStringLiteral("u_valueunit")).trimmed()};
        rows.append(row);
    }
    return rows;
}

// For a row whose method goes from 3 to 7 and whose LOD goes from 0.5 to 0.1, the statement sets
// method_id = :new0, mdl = :new1 where id = :id AND method_id = :old0 AND CAST(mdl AS DOUBLE
// PRECISION) = :old1.
ItemBulkOutcome ItemBulkUpdate::save(const QList<ItemBulkChange>& rows, bool groups)
{
    const QString table = groups ? QStringLiteral("group_item_maintance") : QStringLiteral("item_maintance");
    ItemBulkOutcome outcome;
    db::Transaction transaction(m_db);
    for (const ItemBulkChange& row : rows) {
        const QList<Assignment> assignments = assignmentsOf(row, groups);
        // An unchanged row would give an UPDATE with an empty SET list; it is passed over and
        // counted neither as saved nor as changed by others.
        if (assignments.isEmpty())
            continue;
        QStringList sets, conditions;
        for (int i = 0; i < assignments.size(); ++i) {
            sets << QStringLiteral("%1 = :new%2").arg(QString::fromLatin1(assignments[i].column)).arg(i);
            conditions << conditionOf(assignments[i], QStringLiteral(":old%1").arg(i));
        }
        db::Query update(m_db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                   + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE id = :id AND ")
                                   + conditions.join(QStringLiteral(" AND ")));
        update.bind(QStringLiteral(":id"), row.id);
        for (int i = 0; i < assignments.size(); ++i) {
            update.bind(QStringLiteral(":new%1").arg(i), assignments[i].edited);
            // The IS NULL forms carry no :old placeholder, so there is nothing to bind for them.
            if (conditions[i].contains(QStringLiteral(":old%1").arg(i)))
                update.bind(QStringLiteral(":old%1").arg(i), assignments[i].loaded);
        }
        update.exec();
        // No affected row means that one of the loaded values no longer holds or that the row is
        // gone. Either way the code is reported and the loop goes on, so the other rows are still
        // committed.
        if (update.rowsAffected() == 1)
            ++outcome.saved;
        else
            outcome.changedByOthers << row.code;
    }
    transaction.commit();
    return outcome;
}

} // namespace pelmora::catalogue
