/*
 * Loads the MRL values of matrix members as display texts and writes edited texts back to the
 * value tables. Search gives single items and items of groups in one list; the group id of a row
 * decides which table a later save writes, and its value id whether that save inserts or updates.
 * The texts built while loading come back with each change and serve as the old values of the
 * save, so the conversions for showing, comparing and writing a field have to agree. A save checks
 * every change first, then runs in one transaction and reports members it could not write instead
 * of stopping at them.
 */
#include "catalogue/MrlValueStore.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"

#include <QRegularExpression>
#include <memory>
#include <stdexcept>

namespace pelmora::catalogue {

namespace {

// The columns of a value row that the grid edits, in the grid's order.
enum Field { Mrl, HqLoq, Unit, Detected, ApplyDetection, ApplyMrl, HalfMrl, FieldCount };

// Indexed by Field, so the order must match the enum. The names serve both as SQL columns and,
// after a colon, as the placeholders of the inserts and updates in save.
const char* const kColumns[FieldCount] = {"mrl",       "hq_loq",  "unit", "detected", "apply_detection",
                                          "apply_mrl", "half_mrl"};

// Gives the struct's members by index, so that save can loop over the fields. Any index without
// its own case reads halfMrl, so a new Field needs a case here.
QString textOf(const MrlValueTexts& values, int field)
{
    switch (field) {
    case Mrl:
        return values.mrl;
    case HqLoq:
        return values.hqLoq;
    case Unit:
        return values.unit;
    case Detected:
        return values.detected;
    case ApplyDetection:
        return values.applyDetection;
    case ApplyMrl:
        return values.applyMrl;
    default:
        return values.halfMrl;
    }
}

// A stored number as the grid shows it: every decimal kept, no trailing zeros.
QString numberText(const QVariant& value)
{
    if (value.isNull())
        return {};
    // Fixed notation with ten decimals matches the scale of the numeric(20,10) columns and avoids
    // an exponent, which isDecimal would refuse when the text comes back from the grid.
    QString text =
        value.typeId() == QMetaType::Double ? QString::number(value.toDouble(), 'f', 10) : value.toString().trimmed();
    // Zeros are cut only behind a point: "0.0500000000" becomes "0.05" and "5.0000000000" first
    // "5." and then "5", while "100" stays as it is.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    return text;
}

// A decimal as the values are stored (numeric(20,10)): digits with at most one point, at most ten
// digits on either side.
bool isDecimal(const QString& text)
{
    // Both digit groups may be empty, so "5." and ".5" pass; a sign, a comma or an exponent does
    // not.
    static const QRegularExpression decimal(QStringLiteral("^(\\d{0,10})(\\.(\\d{0,10}))?$"));
    const QRegularExpressionMatch match = decimal.match(text);
    // Refuses the two texts the pattern lets through without a digit, the empty one and a lone
    // point.
    return match.hasMatch() && !(match.captured(1).isEmpty() && match.captured(3).isEmpty());
}

// Nine digits at most keep the number, up to 999999999, within the 32-bit integer that the
// statements cast it to.
bool isCount(const QString& text)
{
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    return digits.match(text).hasMatch();
}

// The value written for a field: numbers and the unit trimmed (an empty number NULL, an empty unit
// ''), flags upper case (an empty flag NULL).
QVariant valueOf(int field, const QString& shown)
{
    const QString text = shown.trimmed();
    switch (field) {
    case Unit:
        return text;
    case Detected:
        // toLongLong would turn unreadable text into 0; save has refused such text with
        // invalidValue before it gets here.
        return text.isEmpty() ? QVariant() : QVariant(text.toLongLong());
    case Mrl:
    case HqLoq:
        // The digits go on as text, not through a double, so a number with up to twenty digits is
        // not rounded here.
        return text.isEmpty() ? QVariant() : QVariant(text);
    default:
        return text.isEmpty() ? QVariant() : QVariant(text.toUpper());
    }
}

// The condition that a column still holds what the grid loaded, read as the search reads it.
QString unchangedCondition(int field, const QString& table, const QString& placeholder)
{
    // SQL never finds NULL equal to NULL, so each condition maps NULL to the value that stands for
    // it on both sides or to what the grid shows for it.
    const QString column = QString::fromLatin1(kColumns[field]);
    switch (field) {
    case Mrl:
    case HqLoq:
        // -1 can stand for NULL because isDecimal accepts no sign, so no entered value equals it.
        // Both sides are compared as doubles since loadedValue binds the old number as one.
        return QStringLiteral("coalesce(CAST(%1 AS DOUBLE PRECISION), -1) = coalesce(CAST(%2 AS DOUBLE PRECISION), -1)")
            .arg(column, placeholder);
    case Detected:
        return QStringLiteral("coalesce(%1, -1) = coalesce(CAST(%2 AS integer), -1)").arg(column, placeholder);
    case Unit:
        return QStringLiteral("coalesce(trim(%1), '') = %2").arg(column, placeholder);
    case HalfMrl:
        // A row without its own flag shows that of its matrix, so the check falls back the same
        // way. With NULL in the row and "Y" in the matrix, the loaded "Y" matches until either of
        // them changes.
        return QStringLiteral(
                   "coalesce(trim(half_mrl), (SELECT trim(m.half_mrl) FROM matrix_mrl m WHERE m.id = %1.matrix_mrl_id), 'N') = %2")
            .arg(table, placeholder);
    default:
        return QStringLiteral("coalesce(trim(%1), 'N') = %2").arg(column, placeholder);
    }
}

// The old value in the type its condition compares. An empty number becomes NULL, which the
// condition turns into -1; the unit and the flags go as they were shown, without the upper case
// that valueOf applies.
QVariant loadedValue(int field, const QString& shown)
{
    if (field == Mrl || field == HqLoq)
        return shown.isEmpty() ? QVariant() : QVariant(shown.toDouble());
    if (field == Detected)
        return shown.isEmpty() ? QVariant() : QVariant(shown.toLongLong());
    return shown;
}

// Both halves must list the same columns in the same order, as search reads them by position. The
// left joins keep members that have no value row, whose value_id is then NULL. An item that is a
// single member and also in a group gives a row for each, with separate values. The outer SELECT
// lets the criteria use the composed texts by name, and WHERE 1=1 lets conditions be appended with
// AND.
const QString kSearch = QStringLiteral(
    "SELECT x.* FROM ("
    "SELECT mi.item_id, CAST(NULL AS integer) AS group_item_id, i.name || ' --> ' || coalesce(i.description, '...') AS item,"
    " me.code || ' --> ' || me.name AS method, m.id AS matrix_mrl_id, m.name AS matrix, c.country,"
    " v.mrl, v.hq_loq, v.unit, v.detected, coalesce(trim(v.apply_detection), 'N') AS apply_detection,"
    " coalesce(trim(v.apply_mrl), 'N') AS apply_mrl, coalesce(trim(v.half_mrl), trim(m.half_mrl), 'N') AS half_mrl, v.id AS value_id"
    " FROM matrix_mrl m INNER JOIN currency c ON m.currency_id = c.id"
    " INNER JOIN matrix_mrl_item_individual mi ON m.id = mi.matrix_mrl_id"
    " INNER JOIN item_maintance i ON mi.item_id = i.id INNER JOIN method me ON i.method_id = me.id"
    " LEFT JOIN matrix_mrl_item_individual_values v ON mi.matrix_mrl_id = v.matrix_mrl_id AND mi.item_id = v.item_id"
    " UNION ALL "
    "SELECT mg.item_id, mg.group_item_id, i.name || ' --> ' || coalesce(i.description, '...'),"
    " me.code || ' --> ' || me.name, m.id, m.name, c.country,"
    " v.mrl, v.hq_loq, v.unit, v.detected, coalesce(trim(v.apply_detection), 'N'),"
    " coalesce(trim(v.apply_mrl), 'N'), coalesce(trim(v.half_mrl), trim(m.half_mrl), 'N'), v.id"
    " FROM matrix_mrl m INNER JOIN currency c ON m.currency_id = c.id"
    " INNER JOIN matrix_mrl_item_group mg ON m.id = mg.matrix_mrl_id"
    " INNER JOIN group_item_maintance g ON mg.group_item_id = g.id"
    " INNER JOIN item_maintance i ON mg.item_id = i.id INNER JOIN method me ON i.method_id = me.id"
    " LEFT JOIN matrix_mrl_item_group_values v ON mg.matrix_mrl_id = v.matrix_mrl_id AND mg.item_id = v.item_id"
    " AND mg.group_item_id = v.group_item_id"
    ") x WHERE 1=1");

} // namespace

MrlValueStore::MrlValueStore(db::Database& db, qint64 staffId) : m_db(db), m_staffId(staffId) {}

MrlValueLists MrlValueStore::lists()
{
    // Expects the id in the first column and the shown text in the second, and puts the empty
    // entry ahead of the rows.
    const auto read = [this](const QString& sql) {
        db::Query q(m_db, sql);
        q.exec();
        workflow::MasterChoices entries{{QVariant(qint64(-9)), QString()}};
        while (q.next())
            entries.append({QVariant(q.int64(0)), q.text(1)});
        return entries;
    };
    MrlValueLists lists;
    lists.items =
        read(QStringLiteral("SELECT id, name || ' --> ' || coalesce(description, '...') AS shown FROM item_maintance"
                            " WHERE active = 'A' ORDER BY shown, id"));
    lists.methods = read(QStringLiteral("SELECT id, code || ' --> ' || name AS shown FROM method ORDER BY shown, id"));
    db::Query countries(m_db, QStringLiteral("SELECT country FROM currency WHERE active = 'A' ORDER BY country, id"));
    countries.exec();
    while (countries.next())
        lists.countries << countries.text(0);
    lists.units = units();
    return lists;
}

QStringList MrlValueStore::units()
{
    db::Query q(m_db, QStringLiteral("SELECT name FROM unit ORDER BY name"));
    q.exec();
    QStringList names;
    while (q.next())
        names << q.text(0);
    return names;
}

QList<MrlValueRow> MrlValueStore::search(const MrlValueCriteria& criteria)
{
    // The names are those of the outer SELECT in kSearch, so one condition covers both single
    // items and items of groups.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("x.item"), db::Compare::Like, criteria.item)
        .add(QStringLiteral("x.method"), db::Compare::Like, criteria.method)
        .add(QStringLiteral("x.country"), db::Compare::Like, criteria.country)
        .add(QStringLiteral("x.matrix"), db::Compare::Like, criteria.matrix);
    // The ids at the end settle the order of rows whose item, matrix and country texts are equal.
    db::Query q(m_db, kSearch + where.andText()
                          + QStringLiteral(
                              " ORDER BY x.item, x.matrix, x.country, x.matrix_mrl_id, x.group_item_id, x.item_id"));
    where.bindTo(q);
    q.exec();
    QList<MrlValueRow> rows;
    while (q.next()) {
        MrlValueRow row;
        row.itemId = q.int64(0);
        // None for a single item; save chooses the table by it.
        row.groupId = q.optInt64(1);
        row.item = q.text(2).trimmed();
        row.method = q.text(3).trimmed();
        row.matrixId = q.int64(4);
        row.matrix = q.text(5).trimmed();
        row.country = q.text(6).trimmed();
        // These texts are also the old values of a later save, so they must come back in the
        // change exactly as built here.
        row.values = {numberText(q.value(7)), numberText(q.value(8)), q.text(9).trimmed(), numberText(q.value(10)),
                      q.text(11).trimmed(),   q.text(12).trimmed(),   q.text(13).trimmed()};
        // None when the left join found no value row, which makes save insert one.
        row.valueId = q.optInt64(14);
        rows.append(row);
    }
    return rows;
}

QHash<qint64, QString> MrlValueStore::itemUnits(const QList<qint64>& itemIds)
{
    QHash<qint64, QString> units;
    const db::BoundIdList ids(m_db.dialect(), QStringLiteral("item"), itemIds);
    // An IN list without entries is no valid SQL in common databases, so nothing is asked for an
    // empty list.
    if (ids.isEmpty())
        return units;
    db::Query q(m_db, QStringLiteral("SELECT id, coalesce(mdlunit, '') FROM item_maintance WHERE id IN ")
                          + ids.placeholders());
    ids.bindTo(q);
    q.exec();
    while (q.next())
        units.insert(q.int64(0), q.text(1));
    return units;
}

// Checks in the order MRL, HQ LOQ, Detected and stops at the first failure. Texts are trimmed as
// valueOf trims them, and empty ones pass because they are stored as NULL. " 1.5 " is accepted,
// while "1,5" as MRL returns Mrl.
std::optional<MrlValueField> MrlValueStore::invalidValue(const MrlValueTexts& edited)
{
    const QString mrl = edited.mrl.trimmed();
    const QString hqLoq = edited.hqLoq.trimmed();
    const QString detected = edited.detected.trimmed();
    if (!mrl.isEmpty() && !isDecimal(mrl))
        return MrlValueField::Mrl;
    if (!hqLoq.isEmpty() && !isDecimal(hqLoq))
        return MrlValueField::HqLoq;
    if (!detected.isEmpty() && !isCount(detected))
        return MrlValueField::Detected;
    return std::nullopt;
}

MrlValueSaveOutcome MrlValueStore::save(const QList<MrlValueChange>& changes)
{
    // A single unreadable value refuses the whole list, before the transaction is opened.
    for (const MrlValueChange& change : changes) {
        if (invalidValue(change.edited))
            throw std::invalid_argument("an MRL value that is no number");
    }
    // SQL text of the dialect, placed into the statements themselves and not bound as a value.
    const QString now = m_db.dialect().nowExpression();
    MrlValueSaveOutcome outcome;
    db::Transaction transaction(m_db);

    // A member without a value row gets one while it is still a member and nobody gave it one.
    db::Query insertSingle(
        m_db, QStringLiteral(
                  "INSERT INTO matrix_mrl_item_individual_values (system_date, system_staff, matrix_mrl_id, item_id,"
                  " mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl)"
                  " SELECT %1, CAST(:staff AS integer), mi.matrix_mrl_id, mi.item_id, CAST(:mrl AS numeric(20,10)),"
                  " CAST(:hq_loq AS numeric(20,10)), CAST(:unit AS varchar(50)), CAST(:detected AS integer),"
                  " CAST(:apply_detection AS char(1)), CAST(:apply_mrl AS char(1)), CAST(:half_mrl AS char(1))"
                  " FROM matrix_mrl_item_individual mi WHERE mi.matrix_mrl_id = :matrix AND mi.item_id = :item"
                  " ON CONFLICT DO NOTHING")
                  .arg(now));
    // The member row is the source of the insert: if the member has left the matrix, the SELECT
    // yields nothing, and if a value row exists by now, the conflict clause skips the insert,
    // which takes a unique key on the table. Either way no row is affected and the member is
    // reported.
    db::Query insertMember(
        m_db,
        QStringLiteral(
            "INSERT INTO matrix_mrl_item_group_values (system_date, system_staff, matrix_mrl_id, group_item_id, item_id,"
            " mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl)"
            " SELECT %1, CAST(:staff AS integer), mg.matrix_mrl_id, mg.group_item_id, mg.item_id,"
            " CAST(:mrl AS numeric(20,10)), CAST(:hq_loq AS numeric(20,10)), CAST(:unit AS varchar(50)),"
            " CAST(:detected AS integer), CAST(:apply_detection AS char(1)), CAST(:apply_mrl AS char(1)),"
            " CAST(:half_mrl AS char(1))"
            " FROM matrix_mrl_item_group mg WHERE mg.matrix_mrl_id = :matrix AND mg.group_item_id = :group"
            " AND mg.item_id = :item ON CONFLICT DO NOTHING")
            .arg(now));
    // Updates of the changed columns, one statement for each table and set of columns.
    QHash<QString, std::shared_ptr<db::Query>> updates;

    for (const MrlValueChange& change : changes) {
        const MrlValueRow& member = change.member;
        // Compares texts, not numbers: "1.5" retyped as "1.50" counts as a change and is written.
        if (change.edited == member.values)
            continue;
        const bool inGroup = member.groupId.has_value();
        if (!member.valueId) {
            db::Query& insert = inGroup ? insertMember : insertSingle;
            insert.bind(QStringLiteral(":staff"), m_staffId)
                .bind(QStringLiteral(":matrix"), member.matrixId)
                .bind(QStringLiteral(":item"), member.itemId);
            if (inGroup)
                insert.bind(QStringLiteral(":group"), *member.groupId);
            // A new row takes all seven fields, also those not edited. The 1/2 MRL flag shown from
            // the matrix is thereby stored in the row, and a later change of the matrix's flag no
            // longer reaches it.
            for (int field = 0; field < FieldCount; ++field)
                insert.bind(QLatin1Char(':') + QLatin1String(kColumns[field]),
                            valueOf(field, textOf(change.edited, field)));
            insert.exec();
            if (insert.rowsAffected() == 1)
                ++outcome.saved;
            else
                outcome.changedByOthers << change.subject;
            continue;
        }

        const QString table = inGroup ? QStringLiteral("matrix_mrl_item_group_values")
                                      : QStringLiteral("matrix_mrl_item_individual_values");
        QList<int> changed;
        for (int field = 0; field < FieldCount; ++field) {
            if (textOf(change.edited, field) != textOf(member.values, field))
                changed << field;
        }
        if (changed.isEmpty())
            continue;
        // Fields are collected in enum order, so the same set gives the same key, such as
        // "matrix_mrl_item_group_values,0,2" for a change of MRL and unit in a group.
        QString key = table;
        for (const int field : changed)
            key += QLatin1Char(',') + QString::number(field);
        // An unknown key adds an empty pointer, which is filled through this reference; the hash
        // gets no other entry while the reference is in use.
        std::shared_ptr<db::Query>& update = updates[key];
        if (!update) {
            QStringList sets{QStringLiteral("update_date = ") + now, QStringLiteral("update_staff = :staff")};
            QStringList conditions{QStringLiteral("id = :id")};
            for (const int field : changed) {
                const QString column = QString::fromLatin1(kColumns[field]);
                sets << QStringLiteral("%1 = :%1").arg(column);
                // Only the changed columns are checked, so two users who edit different columns of
                // one row do not block each other.
                conditions << unchangedCondition(field, table, QStringLiteral(":old_") + column);
            }
            update = std::make_shared<db::Query>(m_db, QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ")
                                                           + sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE ")
                                                           + conditions.join(QStringLiteral(" AND ")));
        }
        // The statement may have served an earlier member, so every placeholder is bound anew.
        update->bind(QStringLiteral(":staff"), m_staffId).bind(QStringLiteral(":id"), *member.valueId);
        for (const int field : changed) {
            const QString column = QString::fromLatin1(kColumns[field]);
            update->bind(QLatin1Char(':') + column, valueOf(field, textOf(change.edited, field)));
            update->bind(QStringLiteral(":old_") + column, loadedValue(field, textOf(member.values, field)));
        }
        update->exec();
        // No row is affected if the value row is gone or a checked column differs: loaded as
        // "0.05" and set to 0.1 by someone else, it no longer matches.
        if (update->rowsAffected() == 1)
            ++outcome.saved;
        else
            outcome.changedByOthers << change.subject;
    }
    // Members reported in changedByOthers do not hold back the others, whose writes are committed
    // here together.
    transaction.commit();
    return outcome;
}

} // namespace pelmora::catalogue
