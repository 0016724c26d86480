/*
 * Keeps the MRL matrices: a header row in matrix_mrl, member rows for items and groups, and value
 * rows that belong to the members. The writing operations follow one path: check the role's right,
 * open a transaction, lock the matrix row if there is one, write, commit. Refusals come back as an
 * MrlOutcome rather than as exceptions; other database errors pass through. A save replaces the
 * member rows and then prunes the values to match, so the order of statements in writeMembers
 * matters.
 */
#include "catalogue/MrlMatrixStore.h"

#include "db/Database.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/RowChecks.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"

#include <QUuid>

namespace pelmora::catalogue {

namespace {

// The same length as the varchar(255) that copy casts its placeholder name to.
constexpr int kNameLength = 255;

const QString kMatrix = QStringLiteral(":matrix");

} // namespace

const workflow::RuleTable<MrlMatrixAction>& mrlMatrixRights()
{
    using Rights = workflow::RuleTable<MrlMatrixAction>;
    // Built on the first call and shared afterwards, so the returned reference stays valid.
    static const Rights rights{
        Rights::allowOnly(MrlMatrixAction::Save, {common::Role::SystemSupport, common::Role::Receptionist}),
        Rights::allowOnly(MrlMatrixAction::Copy, {common::Role::SystemSupport, common::Role::Receptionist}),
        Rights::allowOnly(MrlMatrixAction::Delete, {common::Role::SystemSupport, common::Role::Receptionist}),
    };
    return rights;
}

MrlMatrixStore::MrlMatrixStore(db::Database& db, workflow::MasterSession session)
    : m_db(db), m_session(std::move(session))
{
}

bool MrlMatrixStore::allows(MrlMatrixAction action) const
{
    return mrlMatrixRights().allows(m_session.role, action);
}

db::Query MrlMatrixStore::search(const QString& name, const QString& country, const QString& statusCode)
{
    // The status is compared by its stored code, such as 'A', while the result carries both the
    // words and the code. An empty search still leaves out matrices without a currency, because of
    // the inner join.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("m.name"), db::Compare::Like, name.trimmed())
        .add(QStringLiteral("c.country"), db::Compare::Equal, country.trimmed())
        .add(QStringLiteral("m.status"), db::Compare::Equal, statusCode);
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT m.id, c.country, c.id AS currency_id, m.name, m.description, 0 AS group_amt, 0 AS detail_amt,"
            " CASE WHEN m.status = 'A' THEN 'Active' ELSE 'Inactive' END AS status, m.half_mrl, m.status AS status_code"
            " FROM matrix_mrl m INNER JOIN currency c ON m.currency_id = c.id WHERE 1=1")
            + where.andText() + QStringLiteral(" ORDER BY m.name, c.country, m.id"));
    where.bindTo(q);
    q.exec();
    return q;
}

MatrixContent MrlMatrixStore::members(qint64 matrixId)
{
    return storedMembership(m_db, MatrixKind::Mrl, matrixId);
}

// The checks run from cheap to costly: right, name and currency are settled before a transaction
// is opened. Once it is open, the early returns come before the first write.
MrlWrite MrlMatrixStore::save(const MrlMatrixRecord& record, const MatrixAssignment& tree)
{
    if (!allows(MrlMatrixAction::Save))
        return {MrlOutcome::Denied};
    // Trimmed before the test, so a name of blanks counts as none, and the trimmed form is what
    // gets compared and stored.
    const QString name = record.name.trimmed();
    if (name.isEmpty())
        return {MrlOutcome::NoName};
    if (!record.currencyId)
        return {MrlOutcome::NoCountry};

    db::Transaction transaction(m_db);
    // A new matrix has no row to lock, so two users adding the same name at once do not wait for
    // each other here; the catch below deals with that case.
    if (record.id && !db::lockRowById(m_db, QStringLiteral("matrix_mrl"), *record.id))
        return {MrlOutcome::Gone};
    // The matrix row stores the country beside the currency id. Taking it from the currency row
    // keeps the two in step at the time of saving; an id without a row is answered like a missing
    // country.
    db::Query currency(m_db, QStringLiteral("SELECT country FROM currency WHERE id = :currency"));
    currency.bind(QStringLiteral(":currency"), *record.currencyId).exec();
    if (!currency.next())
        return {MrlOutcome::NoCountry};
    const QString country = currency.text(0);

    // A name may occur once per currency, whatever its case: "Rice" and "RICE" clash under one
    // currency but not under two. The status is not part of the test, so an inactive matrix also
    // blocks the name.
    db::SqlConditions same(m_db);
    same.addExpression("lower(name)", db::Compare::Equal, name.toLower())
        .add(QStringLiteral("currency_id"), db::Compare::Equal, *record.currencyId);
    // Without this, saving an existing matrix under its old name would find itself and be refused.
    if (record.id)
        same.add(QStringLiteral("id"), db::Compare::NotEqual, *record.id);
    if (db::rowExists(m_db, QStringLiteral("matrix_mrl"), same))
        return {MrlOutcome::Duplicate};

    const QDateTime now = m_db.serverNow();
    // The columns common to insert and update; each branch adds its own date and staff columns, so
    // an update leaves system_date and system_staff as they were.
    const QList<std::pair<QString, QVariant>> header = {
        {QStringLiteral("name"), name},
        {QStringLiteral("description"), record.description.trimmed()},
        {QStringLiteral("currency_id"), *record.currencyId},
        {QStringLiteral("country"), country},
        {QStringLiteral("status"), record.status},
        {QStringLiteral("half_mrl"), record.halfMrl ? QStringLiteral("Y") : QStringLiteral("N")},
    };
    qint64 id = 0;
    try {
        if (record.id) {
            id = *record.id;
            db::updateById(
                m_db, QStringLiteral("matrix_mrl"),
                header
                    + QList<std::pair<QString, QVariant>>{{QStringLiteral("update_date"), now},
                                                          {QStringLiteral("update_staff"), m_session.staffId}},
                id);
        } else {
            id = db::insertReturningId(
                m_db, QStringLiteral("matrix_mrl"),
                header
                    + QList<std::pair<QString, QVariant>>{{QStringLiteral("system_date"), now},
                                                          {QStringLiteral("system_staff"), m_session.staffId}});
        }
    } catch (const db::DbError& error) {
        // Another session can insert the name between the test above and this write. A unique
        // violation then gives the same answer as the test; any other error is thrown on.
        if (!error.isUniqueViolation())
            throw;
        transaction.rollback();
        return {MrlOutcome::Duplicate};
    }
    // The members need the id, which for a new matrix exists only after the insert, and they share
    // its transaction so that header and members are saved together or not at all.
    writeMembers(id, tree);
    transaction.commit();
    return {MrlOutcome::Done, id};
}

// Replaces the member rows outright instead of comparing them, so their system_date and
// system_staff become those of this save. It opens no transaction, so the caller must hold one: a
// failure after the deletes would otherwise leave the matrix without members.
void MrlMatrixStore::writeMembers(qint64 matrixId, const MatrixAssignment& tree)
{
    const QDateTime now = m_db.serverNow();
    // Only members are deleted at this point. The value rows have to wait until the new members
    // are in, since they are kept by looking for their member; pruning them now would remove them
    // all.
    db::execute(m_db, QStringLiteral("DELETE FROM matrix_mrl_item_individual WHERE matrix_mrl_id = :matrix"),
                {{kMatrix, matrixId}});
    db::execute(m_db, QStringLiteral("DELETE FROM matrix_mrl_item_group WHERE matrix_mrl_id = :matrix"),
                {{kMatrix, matrixId}});

    db::Query addItem(
        m_db,
        QStringLiteral("INSERT INTO matrix_mrl_item_individual (system_date, system_staff, matrix_mrl_id, item_id)"
                       " VALUES (:now, :staff, :matrix, :item)"));
    db::Query addMember(
        m_db, QStringLiteral(
                  "INSERT INTO matrix_mrl_item_group (system_date, system_staff, matrix_mrl_id, group_item_id, item_id)"
                  " VALUES (:now, :staff, :matrix, :group, :item)"));
    for (db::Query* statement : {&addItem, &addMember})
        statement->bind(kMatrix, matrixId)
            .bind(QStringLiteral(":now"), now)
            .bind(QStringLiteral(":staff"), m_session.staffId);
    QList<db::Query::Values> rows;
    for (const qint64 item : tree.items)
        rows.append({{QStringLiteral(":item"), item}});
    addItem.execBatch(rows);
    rows.clear();
    for (const auto& [group, item] : tree.members)
        rows.append({{QStringLiteral(":group"), group}, {QStringLiteral(":item"), item}});
    addMember.execBatch(rows);

    // The value rows follow the members: those of members that left go, the others keep their values.
    db::execute(
        m_db,
        QStringLiteral(
            "DELETE FROM matrix_mrl_item_individual_values WHERE matrix_mrl_id = :matrix AND NOT EXISTS"
            " (SELECT 1 FROM matrix_mrl_item_individual mi WHERE mi.matrix_mrl_id = matrix_mrl_item_individual_values.matrix_mrl_id"
            " AND mi.item_id = matrix_mrl_item_individual_values.item_id)"),
        {{kMatrix, matrixId}});
    // Group values are matched by group and item together. If item 9 moves from group 5 to group
    // 6, the values of (5, 9) go, and none are created for (6, 9).
    db::execute(
        m_db,
        QStringLiteral(
            "DELETE FROM matrix_mrl_item_group_values WHERE matrix_mrl_id = :matrix AND NOT EXISTS"
            " (SELECT 1 FROM matrix_mrl_item_group mg WHERE mg.matrix_mrl_id = matrix_mrl_item_group_values.matrix_mrl_id"
            " AND mg.group_item_id = matrix_mrl_item_group_values.group_item_id"
            " AND mg.item_id = matrix_mrl_item_group_values.item_id)"),
        {{kMatrix, matrixId}});
    // What is left belongs to a current member, so its del_status is set to 'N'; rows that already
    // have it are not written again.
    for (const char* table : {"matrix_mrl_item_individual_values", "matrix_mrl_item_group_values"})
        db::execute(m_db,
                    QStringLiteral("UPDATE %1 SET del_status = 'N' WHERE matrix_mrl_id = :matrix AND del_status <> 'N'")
                        .arg(QLatin1String(table)),
                    {{kMatrix, matrixId}});
}

// Duplicates the header, members and values of a matrix inside the database, without passing
// through a tree, so members that are inactive and hidden from the trees are copied too.
MrlWrite MrlMatrixStore::copy(qint64 sourceId)
{
    if (!allows(MrlMatrixAction::Copy))
        return {MrlOutcome::Denied};
    db::Transaction transaction(m_db);
    // Save and remove lock the same row, so the source cannot be changed or deleted by them
    // between the statements of the copy.
    if (!db::lockRowById(m_db, QStringLiteral("matrix_mrl"), sourceId))
        return {MrlOutcome::Gone};
    // This is SQL text, not a time value, which is why it goes into the statements through %1
    // instead of being bound.
    const QString now = m_db.dialect().nowExpression();
    // The copy is inserted under a name of its own, then named after its id.
    const QString placeholder = QUuid::createUuid().toString(QUuid::WithoutBraces);
    std::optional<QVariant> inserted;
    {
        // The copy starts as 'A' even when the source is inactive. The casts give the bound values
        // a type, which a bare placeholder in a SELECT list does not have by itself. The block
        // ends the statement before the next ones run.
        db::Query insert(
            m_db,
            QStringLiteral(
                "INSERT INTO matrix_mrl (system_date, system_staff, name, description, currency_id, country, status, half_mrl)"
                " SELECT %1, CAST(:staff AS integer), CAST(:placeholder AS varchar(255)), description, currency_id, country, 'A', half_mrl"
                " FROM matrix_mrl WHERE id = :source RETURNING id")
                .arg(now));
        inserted = insert.bind(QStringLiteral(":staff"), m_session.staffId)
                       .bind(QStringLiteral(":placeholder"), placeholder)
                       .bind(QStringLiteral(":source"), sourceId)
                       .scalar();
    }
    if (!inserted)
        return {MrlOutcome::Gone};
    const qint64 id = inserted->toLongLong();
    const QString sourceName = db::Query(m_db, QStringLiteral("SELECT name FROM matrix_mrl WHERE id = :source"))
                                   .bind(QStringLiteral(":source"), sourceId)
                                   .scalar()
                                   .value_or(QVariant())
                                   .toString();
    // Source "Rice" copied to id 57 becomes "TMP57-Rice". Cutting from the right loses only the
    // end of a long source name; the id stays in front and keeps copies of one matrix apart.
    const QString name =
        (QStringLiteral("TMP") + QString::number(id) + QLatin1Char('-') + sourceName).left(kNameLength);
    db::updateById(m_db, QStringLiteral("matrix_mrl"), {{QStringLiteral("name"), name}}, id);

    const QList<std::pair<QString, QVariant>> values = {
        {QStringLiteral(":staff"), m_session.staffId}, {kMatrix, id}, {QStringLiteral(":source"), sourceId}};
    // The four statements below name the same three placeholders and take the time as %1, so one
    // helper can fill and run them. A statement with other placeholders would not fit it.
    const auto run = [&](const QString& sql) {
        db::Query q(m_db, sql.arg(now));
        for (const auto& [placeholderName, value] : values)
            q.bind(placeholderName, value);
        q.exec();
    };
    run(QStringLiteral(
        "INSERT INTO matrix_mrl_item_individual (system_date, system_staff, matrix_mrl_id, item_id)"
        " SELECT %1, CAST(:staff AS integer), CAST(:matrix AS integer), item_id FROM matrix_mrl_item_individual WHERE matrix_mrl_id = :source"));
    run(QStringLiteral(
        "INSERT INTO matrix_mrl_item_group (system_date, system_staff, matrix_mrl_id, group_item_id, item_id)"
        " SELECT %1, CAST(:staff AS integer), CAST(:matrix AS integer), group_item_id, item_id FROM matrix_mrl_item_group WHERE matrix_mrl_id = :source"));
    // del_status is not among the copied columns, so the new value rows get the table's default
    // for it.
    run(QStringLiteral(
        "INSERT INTO matrix_mrl_item_individual_values (system_date, system_staff, matrix_mrl_id, item_id,"
        " mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl)"
        " SELECT %1, CAST(:staff AS integer), CAST(:matrix AS integer), item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl"
        " FROM matrix_mrl_item_individual_values WHERE matrix_mrl_id = :source"));
    run(QStringLiteral(
        "INSERT INTO matrix_mrl_item_group_values (system_date, system_staff, matrix_mrl_id, group_item_id, item_id,"
        " mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl)"
        " SELECT %1, CAST(:staff AS integer), CAST(:matrix AS integer), group_item_id, item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl"
        " FROM matrix_mrl_item_group_values WHERE matrix_mrl_id = :source"));
    transaction.commit();
    return {MrlOutcome::Done, id};
}

// A matrix that is already gone is reported as Gone, and nothing is deleted.
MrlOutcome MrlMatrixStore::remove(qint64 id)
{
    if (!allows(MrlMatrixAction::Delete))
        return MrlOutcome::Denied;
    db::Transaction transaction(m_db);
    if (!db::lockRowById(m_db, QStringLiteral("matrix_mrl"), id))
        return MrlOutcome::Gone;
    // Values go before members and members before the matrix, so that at no step does a row refer
    // to one already deleted. A new table that refers to matrix_mrl by matrix_mrl_id belongs in
    // this list, ahead of the rows it depends on.
    for (const char* table : {"matrix_mrl_item_group_values", "matrix_mrl_item_individual_values",
                              "matrix_mrl_item_group", "matrix_mrl_item_individual"})
        db::execute(m_db, QStringLiteral("DELETE FROM %1 WHERE matrix_mrl_id = :matrix").arg(QLatin1String(table)),
                    {{kMatrix, id}});
    db::execute(m_db, QStringLiteral("DELETE FROM matrix_mrl WHERE id = :matrix"), {{kMatrix, id}});
    transaction.commit();
    return MrlOutcome::Done;
}

} // namespace pelmora::catalogue
