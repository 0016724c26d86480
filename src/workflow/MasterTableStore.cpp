/*
 * Turns the declared fields, checks and guards into SQL. Save and remove both ask the role's
 * rights before they open a transaction, then put the questions that can refuse the row, then
 * write, and commit as the last step, so that an early return leaves the transaction uncommitted.
 * The unique checks and the tab's own rules serve twice: before the write, and again after a
 * unique violation to find out which value collided.
 */
#include "workflow/MasterTableStore.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "db/SqlIdentifier.h"
#include "db/Transaction.h"

#include <algorithm>
#include <stdexcept>

namespace pelmora::workflow {

namespace {

QString readText(TextRead read, const QString& typed)
{
    QString text;
    switch (read) {
    case TextRead::Trimmed:
        text = typed.trimmed();
        break;
    case TextRead::UpperCase:
        text = typed.trimmed().toUpper();
        break;
    case TextRead::AsTyped:
        text = typed;
        break;
    }
    // An empty text is stored as the empty text, not as NULL (a null QString binds NULL).
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// Holds a reference to the database, which must outlive the store. The declaration and the session
// are the store's own, so a change of user or role needs a new store.
MasterTableStore::MasterTableStore(db::Database& db, MasterTable table, MasterSession session)
    : m_db(db), m_table(std::move(table)), m_session(std::move(session))
{
}

bool MasterTableStore::allows(MasterAction action) const
{
    return m_table.rights.allows(m_session.role, action);
}

namespace {

db::Compare comparison(const MasterSearchTerm& term, const MasterValues& criteria)
{
    if (term.compareField.isEmpty())
        return term.compare;
    return CompareOfText(criteria.text(term.compareField)).value_or(term.compare);
}

} // namespace

db::Query MasterTableStore::list(const MasterValues& criteria)
{
    db::SqlConditions where(m_db);
    for (const MasterSearchTerm& term : m_table.search) {
        // Without this branch an unreadable criterion would arrive as a missing value, add no
        // condition and widen the list instead of emptying it.
        if (criteria.unreadable(term.field))
            where.addNothing();
        else
            where.addExpression(term.expression, comparison(term, criteria), criteria.value(term.field));
    }
    // The search conditions are appended to listSql as they stand, so it must end inside its WHERE
    // clause, where a further AND can follow.
    db::Query query(m_db, m_table.listSql + where.andText() + m_table.listOrder);
    where.bindTo(query);
    query.exec();
    return query;
}

std::optional<MasterRefusal> MasterTableStore::refuseSearch(const MasterValues& criteria)
{
    return firstRefusal(m_table.searchChecks, criteria, std::nullopt);
}

bool MasterTableStore::isInUse(qint64 id)
{
    // The order saves work: a row reserved by its id is recognised without a query, and the
    // guards' tables are searched only when nothing before them holds the row.
    return isReserved(id) || (m_table.keeps && m_table.keeps(m_db, id)) || IsReferenced(m_db, m_table.guards, id);
}

MasterSaveOutcome MasterTableStore::save(const MasterValues& typed, std::optional<qint64> editedId)
{
    using Result = MasterSaveOutcome::Result;
    if (!allows(MasterAction::Save))
        return {Result::NotAllowed};
    // The checks, the write and afterWrite all take these values, not the typed ones: a code typed
    // as " ab1 " is compared and stored as "AB1".
    const MasterValues values = readTexts(typed);

    db::Transaction transaction(m_db);
    if (editedId && isPlaceholder(*editedId))
        return {Result::NotAllowed};
    if (editedId && isReserved(*editedId))
        return {Result::Reserved};
    if (m_table.authority) {
        if (std::optional<MasterRefusal> refusal = m_table.authority(m_db, m_session, editedId, &values))
            return {Result::Refused, 0, std::move(refusal)};
    }
    if (std::optional<MasterRefusal> refusal = firstRefusal(m_table.checks, values, editedId))
        return {Result::Refused, 0, std::move(refusal)};
    std::optional<qint64> id;
    try {
        // A savepoint, so that a constraint error leaves the transaction usable for asking why.
        db::Transaction write(m_db);
        // The local transaction named write hides the member function, hence the explicit this.
        id = this->write(values, editedId);
        // Skipped when the update found no row. The statements run inside the try block and before
        // the inner commit, so a unique violation they raise is handled like one from the row
        // itself.
        if (id && m_table.afterWrite)
            m_table.afterWrite(m_db, *id, values, m_session);
        write.commit();
    } catch (const db::DbError& error) {
        // The checks can only explain a unique violation; any other database error goes to the
        // caller unchanged.
        if (!error.isUniqueViolation())
            throw;
        // Another user saved the same value after the checks: the check says it now.
        if (std::optional<MasterRefusal> refusal = firstDuplicate(values, editedId))
            return {Result::Refused, 0, std::move(refusal)};
        // Reached when no check finds the clash, as with a unique index that neither a unique
        // check nor a rule covers.
        throw;
    }
    // The inner commit has already run here, but the outer transaction has not been committed.
    if (!id)
        return {Result::Gone};
    transaction.commit();
    return {Result::Saved, *id};
}

std::optional<MasterRefusal> MasterTableStore::deleteRefusal(qint64 id)
{
    // A table without an authority refuses nobody here; the role's rights are a separate question,
    // answered by allows.
    if (!m_table.authority)
        return std::nullopt;
    return m_table.authority(m_db, m_session, id, nullptr);
}

MasterDeleteOutcome MasterTableStore::remove(qint64 id)
{
    if (!allows(MasterAction::Delete))
        return MasterDeleteOutcome::NotAllowed;
    db::Transaction transaction(m_db);
    if (isPlaceholder(id))
        return MasterDeleteOutcome::NotAllowed;
    // The order decides the answer when several apply: a reserved row that the authority also
    // refuses comes back as Refused, not as InUse.
    if (deleteRefusal(id))
        return MasterDeleteOutcome::Refused;
    if (isInUse(id))
        return MasterDeleteOutcome::InUse;
    qint64 deleted = 0;
    try {
        // A withdrawal is an update that leaves the id alone, so a restricting foreign key does
        // not react to it. For such a table only isInUse keeps a referenced row from being
        // withdrawn.
        deleted = m_table.withdrawal ? withdraw(id, *m_table.withdrawal) : removeRow(id);
    } catch (const db::DbError& error) {
        // A reference made after the guards looked: the foreign key keeps the row.
        if (error.isForeignKeyViolation())
            return MasterDeleteOutcome::InUse;
        throw;
    }
    if (deleted == 0)
        return MasterDeleteOutcome::Gone;
    transaction.commit();
    return MasterDeleteOutcome::Deleted;
}

qint64 MasterTableStore::removeRow(qint64 id)
{
    // A table name cannot be bound as a parameter, so it passes through checkedIdentifier, while
    // the id is bound.
    return db::execute(
        m_db, QStringLiteral("DELETE FROM ") + db::checkedIdentifier(m_table.table) + QStringLiteral(" WHERE id = :id"),
        {{QStringLiteral(":id"), id}});
}

qint64 MasterTableStore::withdraw(qint64 id, const MasterWithdrawal& withdrawal)
{
    return db::updateById(m_db, m_table.table,
                          {{withdrawal.flagColumn, withdrawal.withdrawnValue},
                           {withdrawal.staffColumn, m_session.staffId},
                           {withdrawal.dateColumn, m_db.serverNow()}},
                          id);
}

MasterValues MasterTableStore::readTexts(const MasterValues& values) const
{
    MasterValues read = values;
    for (const MasterField& declared : m_table.fields) {
        const QVariant value = values.value(declared.column);
        // Ids, dates and numbers pass unchanged. A missing or unreadable field gives an invalid
        // value and is skipped too, so its unreadable mark survives for the checks.
        if (value.typeId() == QMetaType::QString)
            read.set(declared.column, readText(declared.read, value.toString()));
    }
    // A second pass, so that a derived value sees every text already read. Fields are derived in
    // declaration order on the same object, so one may build on a derived field declared before
    // it, not after it. Setting the result also clears an unreadable mark on that field.
    for (const MasterField& declared : m_table.fields) {
        if (declared.derived)
            read.set(declared.column, declared.derived(read));
    }
    return read;
}

std::optional<MasterRefusal> MasterTableStore::firstRefusal(const QList<MasterCheck>& checks,
                                                            const MasterValues& values, std::optional<qint64> editedId)
{
    for (const MasterCheck& check : checks) {
        switch (check.kind) {
        case MasterCheck::Kind::Required:
            // An unreadable box does not count as empty, so a mistyped date passes this step and
            // is left to its Readable check, which has the fitting words.
            if (values.isEmpty(check.field))
                return MasterRefusal{check.field, check.warning, check.word};
            break;
        case MasterCheck::Kind::Readable:
            // With no word declared, a number box holding "12x" is refused with "12x" as the word.
            if (const std::optional<QString> typed = values.unreadable(check.field))
                return MasterRefusal{check.field, check.warning, check.word.isEmpty() ? *typed : check.word};
            break;
        case MasterCheck::Kind::Unique:
            if (isDuplicate(check, values, editedId))
                return MasterRefusal{check.field, check.warning, check.word};
            break;
        case MasterCheck::Kind::Rule:
            // A Rule check must carry a callable, since calling an empty std::function throws
            // std::bad_function_call.
            if (std::optional<MasterRefusal> refusal = check.rule(m_db, values, editedId))
                return refusal;
            break;
        }
    }
    return std::nullopt;
}

std::optional<MasterRefusal> MasterTableStore::firstDuplicate(const MasterValues& values,
                                                              std::optional<qint64> editedId)
{
    // Required and Readable are left out: they depend on the values alone, which have not changed
    // since they passed.
    for (const MasterCheck& check : std::as_const(m_table.checks)) {
        if (check.kind == MasterCheck::Kind::Unique && isDuplicate(check, values, editedId))
            return MasterRefusal{check.field, check.warning, check.word};
        // A rule of the tab's own may be the check of a unique index over several columns.
        if (check.kind == MasterCheck::Kind::Rule) {
            if (std::optional<MasterRefusal> refusal = check.rule(m_db, values, editedId))
                return refusal;
        }
    }
    return std::nullopt;
}

bool MasterTableStore::isDuplicate(const MasterCheck& check, const MasterValues& values, std::optional<qint64> editedId)
{
    if (values.isEmpty(check.field) || values.unreadable(check.field))
        return false;
    const QVariant value = values.value(check.field);
    const MasterField* declared = field(check.field);
    const bool exact = value.typeId() != QMetaType::QString || (declared && declared->read == TextRead::UpperCase);
    const QString& column = db::checkedIdentifier(check.field);
    // An UpperCase field code gives "code = :value". A Trimmed field name gives "lower(name) =
    // lower(:value)", so "Box" collides with "box".
    const QString same =
        exact ? column + QStringLiteral(" = :value") : QStringLiteral("lower(%1) = lower(:value)").arg(column);
    // The outer SELECT yields one row holding 1 or 0 whether or not a match exists. The id
    // condition lets row 7 be saved again with its own value.
    db::Query q(m_db, QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1 WHERE %2%3) THEN 1 ELSE 0 END")
                          .arg(db::checkedIdentifier(m_table.table), same,
                               editedId ? QStringLiteral(" AND id <> :id") : QString()));
    q.bind(QStringLiteral(":value"), value);
    // The statement contains :id only when a row is edited, so the binding follows the same
    // condition.
    if (editedId)
        q.bind(QStringLiteral(":id"), *editedId);
    return q.scalar().value_or(QVariant(0)).toInt() == 1;
}

bool MasterTableStore::isPlaceholder(qint64 id)
{
    return m_table.placeholder && isRow(id, *m_table.placeholder);
}

bool MasterTableStore::isReserved(qint64 id)
{
    return std::any_of(m_table.reserved.cbegin(), m_table.reserved.cend(),
                       [&](const MasterPlaceholder& row) { return isRow(id, row); });
}

bool MasterTableStore::isRow(qint64 id, const MasterPlaceholder& row)
{
    // The id is already known, so this needs no query and does not depend on the row still
    // existing.
    if (row.column == QLatin1String("id"))
        return row.matches(id);
    db::Query q(m_db, QStringLiteral("SELECT %1 FROM %2 WHERE id = :id")
                          .arg(db::checkedIdentifier(row.column), db::checkedIdentifier(m_table.table)));
    q.bind(QStringLiteral(":id"), id);
    const std::optional<QVariant> stored = q.scalar();
    // A row that is already gone matches nothing here; the update or delete that follows finds out
    // that it is missing.
    return stored && row.matches(*stored);
}

std::optional<qint64> MasterTableStore::write(const MasterValues& values, std::optional<qint64> editedId)
{
    QList<std::pair<QString, QVariant>> columns;
    for (const MasterField& declared : std::as_const(m_table.fields)) {
        // An unreadable field has no value, so writing it would silently lose what was typed.
        // Throwing points to a declaration that lacks a check for the column.
        if (values.unreadable(declared.column))
            throw std::logic_error("master table " + m_table.table.toStdString() + ": no check refuses an unreadable "
                                   + declared.column.toStdString());
        // The fixed value enters only at this point, so the checks and afterWrite see what the
        // boxes held for this column.
        columns.append({declared.column, declared.fixed.isValid() ? declared.fixed : values.value(declared.column)});
    }
    const MasterStamps& stamps = m_table.stamps;
    if (!stamps.savedBy.isEmpty())
        columns.append({stamps.savedBy, m_session.staffId});
    if (!stamps.savedAt.isEmpty())
        columns.append({stamps.savedAt, m_db.serverNow()});
    // The two flags are independent: a table may stamp inserts, updates, both or neither. An
    // update leaves the system_ columns out of its statement, so it does not overwrite the stamps
    // of the insert.
    const bool stamped = editedId ? stamps.changed : stamps.created;
    if (stamped) {
        const QString prefix = editedId ? QStringLiteral("update_") : QStringLiteral("system_");
        columns.append({prefix + QStringLiteral("staff"), m_session.staffId});
        columns.append({prefix + QStringLiteral("date"), m_db.serverNow()});
    }

    if (!editedId)
        return db::insertReturningId(m_db, m_table.table, columns);
    // Zero rows means that the edited row no longer exists; the empty result makes save answer
    // Gone.
    if (db::updateById(m_db, m_table.table, columns, *editedId) == 0)
        return std::nullopt;
    return editedId;
}

// The pointer leads into m_table and must not outlive the store. It is null for a column that is
// not a declared field, which isDuplicate allows for.
const MasterField* MasterTableStore::field(const QString& column) const
{
    for (const MasterField& declared : m_table.fields) {
        if (declared.column == column)
            return &declared;
    }
    return nullptr;
}

} // namespace pelmora::workflow
