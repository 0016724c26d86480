/*
 * Reads, deletes and saves price-list templates that are spread over three tables: the header in
 * price_template, item and group rows in price_group, and group members in price_detail. loadRows
 * turns the stored rows into PriceRow values, and save writes such rows back by replacing the
 * stored set. A save runs through the draft checks, then the header, then the clearing of old
 * rows, then the new rows. The two writing methods each use one transaction and return before the
 * commit when the header cannot be written, so header and rows change together or not at all.
 */
#include "commerce/PriceTemplateStore.h"

#include "commerce/PriceTemplateCodes.h"
#include "commerce/PriceTemplateRights.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Transaction.h"

#include <QHash>

namespace pelmora::commerce {

namespace {

// Counted in QString units (UTF-16), so a note of 255 passes and one of 256 is refused. The text
// for NoteTooLong spells the number out and has to change with it.
constexpr int kNoteLimit = 255;

// Rows whose item, group or method is gone are not shown (and the next SAVE leaves them out).
const QString kItemRows = QStringLiteral(
    "SELECT i.id, i.name, COALESCE(i.description, '') AS description, m.code || '-->' || m.name AS method, i.price,"
    " COALESCE(it.name, 'N/A') AS category, p.note"
    " FROM price_group p JOIN item_maintance i ON i.id = p.item_id JOIN method m ON m.id = i.method_id"
    " LEFT JOIN item_type it ON it.id = i.item_type_id"
    " WHERE p.template_id = :template ORDER BY p.id");
// Item rows and group rows share price_group, and save fills either item_id or group_item_id in a
// row. The inner join on group_item_id therefore picks the group rows, as the join on item_id
// above picks the item rows.
const QString kGroupRows = QStringLiteral(
    "SELECT g.id, g.name, COALESCE(g.description, '') AS description, m.code || '-->' || m.name AS method, g.price,"
    " COALESCE(it.name, 'N/A') AS category, p.note"
    " FROM price_group p JOIN group_item_maintance g ON g.id = p.group_item_id JOIN method m ON m.id = g.method_id"
    " LEFT JOIN item_type it ON it.id = g.group_category_id"
    " WHERE p.template_id = :template ORDER BY p.id");
// A member's method is the item's own, its category its group's.
const QString kMemberRows = QStringLiteral(
    "SELECT i.id, p.group_item_id, g.name AS group_name, i.name, COALESCE(i.description, '') AS description,"
    " m.code || '-->' || m.name AS method, i.price, COALESCE(it.name, 'N/A') AS category, p.note"
    " FROM price_detail p JOIN item_maintance i ON i.id = p.item_id JOIN method m ON m.id = i.method_id"
    " JOIN group_item_maintance g ON g.id = p.group_item_id LEFT JOIN item_type it ON it.id = g.group_category_id"
    " WHERE p.template_id = :template ORDER BY p.id");

// Fills the fields that the three row queries have in common, so each query must keep these column
// aliases. The ids and the group name differ by kind and are left to loadRows.
PriceRow storedRow(const db::Query& q, PriceRowKind kind)
{
    PriceRow row;
    row.kind = kind;
    row.name = q.text(QStringLiteral("name"));
    row.description = q.text(QStringLiteral("description"));
    row.method = q.text(QStringLiteral("method"));
    row.price = q.optReal(QStringLiteral("price"));
    row.category = q.text(QStringLiteral("category"));
    row.note = q.text(QStringLiteral("note"));
    return row;
}

// The creator may change a template; system support may change any.
QString changeableBy(bool anyone)
{
    // The fragment is appended to a WHERE clause and brings its own :staff placeholder, so the
    // caller binds :staff only when anyone is false.
    return anyone ? QString() : QStringLiteral(" AND system_staff = :staff");
}

} // namespace

// The first failing check wins: a new temporary draft with neither base nor rows reports
// TemporaryWithoutBase, not NoRows. The base is asked for only when there is no templateId, so a
// stored temporary template can be saved again without one.
TemplateRefusal CheckTemplateDraft(const PriceTemplateDraft& draft)
{
    if (!draft.baseTemplateId && !draft.templateId && !draft.isDefault)
        return TemplateRefusal::TemporaryWithoutBase;
    if (draft.note.size() > kNoteLimit)
        return TemplateRefusal::NoteTooLong;
    if (draft.rows.isEmpty())
        return TemplateRefusal::NoRows;
    return TemplateRefusal::None;
}

// None gives an empty text. A refusal for missing rights also carries None, so it has no words
// here.
QString TemplateRefusalText(TemplateRefusal refusal)
{
    switch (refusal) {
    case TemplateRefusal::TemporaryWithoutBase:
        return QStringLiteral("Please select template to create temporay template");
    case TemplateRefusal::NoteTooLong:
        return QStringLiteral("Note can not more than 255 characters");
    case TemplateRefusal::NoRows:
        return QStringLiteral("Please select item into price list template");
    case TemplateRefusal::None:
        break;
    }
    return {};
}

PriceTemplateStore::PriceTemplateStore(db::Database& db) : m_db(db) {}

// The query comes back already executed, and the caller steps through it. The optional WHERE has
// to land between the joins and ORDER BY, which is why it is put in through %1.
db::Query PriceTemplateStore::listQuery(bool activeOnly)
{
    // Sorting uses the stored p.status, not the worded alias: save writes A or N, so active
    // templates come first. The changer and the change date fall back to the creator's values
    // independently, each on its own column being NULL.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT p.id, p.code, p.system_staff AS system_id, p.default_flag, p.note,"
            " CASE WHEN p.default_flag = 'Y' THEN 'Default' ELSE 'Temp' END AS default_f,"
            " CASE WHEN p.status = 'A' THEN 'Active' ELSE 'Inactive' END AS status,"
            " CASE WHEN p.update_staff IS NULL THEN s.name ELSE st.name END AS update_s,"
            " CASE WHEN p.update_date IS NULL THEN p.system_date ELSE p.update_date END AS update_d"
            " FROM price_template p JOIN staff s ON s.id = p.system_staff LEFT JOIN staff st ON st.id = p.update_staff%1"
            " ORDER BY p.status, p.code")
            .arg(activeOnly ? QStringLiteral(" WHERE p.status = 'A'") : QString()));
    q.exec();
    return q;
}

// Runs one query per kind and appends the results, so a group row comes before its members
// although they live in different tables. Within a kind the rows follow their stored id.
QList<PriceRow> PriceTemplateStore::loadRows(qint64 templateId)
{
    QList<PriceRow> rows;
    db::Query items(m_db, kItemRows);
    items.bind(QStringLiteral(":template"), templateId).exec();
    while (items.next()) {
        PriceRow row = storedRow(items, PriceRowKind::Item);
        row.itemId = items.int64(QStringLiteral("id"));
        rows.append(row);
    }
    db::Query groups(m_db, kGroupRows);
    groups.bind(QStringLiteral(":template"), templateId).exec();
    while (groups.next()) {
        PriceRow row = storedRow(groups, PriceRowKind::Group);
        row.groupId = groups.int64(QStringLiteral("id"));
        // A group row carries its own name as groupName, the same g.name that its members get
        // below, so the group and its members share one sort value.
        row.groupName = row.name;
        rows.append(row);
    }
    db::Query members(m_db, kMemberRows);
    members.bind(QStringLiteral(":template"), templateId).exec();
    while (members.next()) {
        PriceRow row = storedRow(members, PriceRowKind::Member);
        row.itemId = members.int64(QStringLiteral("id"));
        row.groupId = members.int64(QStringLiteral("group_item_id"));
        row.groupName = members.text(QStringLiteral("group_name"));
        rows.append(row);
    }
    return rows;
}

// Rows go first and the header last, but the right to delete is tested only by the header's WHERE
// clause. Zero affected rows there means the template is gone or belongs to another creator, and
// the row deletions before it must then not be committed.
TemplateWrite PriceTemplateStore::remove(qint64 templateId, const PriceListUser& user)
{
    const bool anyone = PriceTemplateRights::table().allows(user.role, PriceTemplateAction::ChangeAnyone);
    db::Transaction transaction(m_db);
    db::Query details(m_db, QStringLiteral("DELETE FROM price_detail WHERE template_id = :id"));
    details.bind(QStringLiteral(":id"), templateId).exec();
    db::Query groups(m_db, QStringLiteral("DELETE FROM price_group WHERE template_id = :id"));
    groups.bind(QStringLiteral(":id"), templateId).exec();
    db::Query header(m_db, QStringLiteral("DELETE FROM price_template WHERE id = :id") + changeableBy(anyone));
    header.bind(QStringLiteral(":id"), templateId);
    if (!anyone)
        header.bind(QStringLiteral(":staff"), user.staffId);
    if (header.exec().rowsAffected() == 0)
        return TemplateWrite::ChangedByOthers; // rolled back: the rows stay with their template
    transaction.commit();
    return TemplateWrite::Done;
}

// The result is what tells a caller whether anything was stored: a user without the StartNew right
// who saves a new default template gets Refused while refusal stays None. That right is not asked
// for a new temporary template or for a change to a stored one.
TemplateSaveOutcome PriceTemplateStore::save(const PriceTemplateDraft& draft, const PriceListUser& user)
{
    TemplateSaveOutcome outcome;
    outcome.refusal = CheckTemplateDraft(draft);
    const bool support = PriceTemplateRights::table().allows(user.role, PriceTemplateAction::StartNew);
    if (outcome.refusal != TemplateRefusal::None || (!draft.templateId && draft.isDefault && !support)) {
        outcome.result = TemplateWrite::Refused;
        return outcome;
    }
    // This is SQL text, not a value, so it is put into the statements with arg instead of being
    // bound.
    const QString now = m_db.dialect().nowExpression();
    const QString flag = draft.isDefault ? QStringLiteral("Y") : QStringLiteral("N");
    const QString status = draft.active ? QStringLiteral("A") : QStringLiteral("N");

    db::Transaction transaction(m_db);
    if (draft.templateId) {
        const bool anyone = PriceTemplateRights::table().allows(user.role, PriceTemplateAction::ChangeAnyone);
        // Here :staff always needs a value, because it is also written to update_staff; the
        // creator condition merely uses it a second time.
        db::Query update(
            m_db,
            QStringLiteral(
                "UPDATE price_template SET update_date = %1, update_staff = :staff, note = :note, default_flag = :flag, status = :status"
                " WHERE id = :id%2")
                .arg(now, anyone ? QString() : QStringLiteral(" AND system_staff = :staff")));
        update.bind(QStringLiteral(":staff"), user.staffId)
            .bind(QStringLiteral(":note"), draft.note)
            .bind(QStringLiteral(":flag"), flag)
            .bind(QStringLiteral(":status"), status)
            .bind(QStringLiteral(":id"), *draft.templateId);
        // Nothing matched: the id is gone or the user is not its creator. Returning here keeps the
        // stored rows, since the clearing further down is not reached.
        if (update.exec().rowsAffected() == 0) {
            outcome.result = TemplateWrite::ChangedByOthers;
            return outcome;
        }
        outcome.templateId = *draft.templateId;
        // A change never renumbers a template; its code is read back just for the outcome.
        db::Query code(m_db, QStringLiteral("SELECT code FROM price_template WHERE id = :id"));
        outcome.code = code.bind(QStringLiteral(":id"), outcome.templateId).scalar().value_or(QVariant()).toString();
    } else {
        if (draft.isDefault) {
            outcome.code = NextDefaultTemplateCode(transaction);
        } else {
            // CheckTemplateDraft has already refused a new temporary draft without a base, so
            // baseTemplateId holds a value here. The base may still have been deleted since it was
            // copied, which ends the save as ChangedByOthers.
            db::Query base(m_db, QStringLiteral("SELECT code FROM price_template WHERE id = :id"));
            const std::optional<QVariant> baseCode = base.bind(QStringLiteral(":id"), *draft.baseTemplateId).scalar();
            if (!baseCode) {
                outcome.result = TemplateWrite::ChangedByOthers;
                return outcome;
            }
            outcome.code = NextTemporaryTemplateCode(transaction, baseCode->toString());
        }
        // The id given back by RETURNING is needed at once, because the rows below refer to it as
        // template_id.
        db::Query insert(
            m_db,
            QStringLiteral("INSERT INTO price_template (code, system_date, system_staff, note, default_flag, status)"
                           " VALUES (:code, %1, :staff, :note, :flag, :status) RETURNING id")
                .arg(now));
        insert.bind(QStringLiteral(":code"), outcome.code)
            .bind(QStringLiteral(":staff"), user.staffId)
            .bind(QStringLiteral(":note"), draft.note)
            .bind(QStringLiteral(":flag"), flag)
            .bind(QStringLiteral(":status"), status);
        outcome.templateId = insert.scalar().value_or(QVariant()).toLongLong();
    }

    // The stored rows are replaced as a whole, not compared with the draft, so rows that loadRows
    // did not show vanish too. For a new template this finds nothing to delete.
    for (const QString& table : {QStringLiteral("price_detail"), QStringLiteral("price_group")}) {
        db::Query clear(m_db, QStringLiteral("DELETE FROM %1 WHERE template_id = :template").arg(table));
        clear.bind(QStringLiteral(":template"), outcome.templateId).exec();
    }

    // The three inserts are built once and run again for every row. Staff and template are bound a
    // single time after them, and the loop binds just the values that change from row to row.
    db::Query itemRow(
        m_db,
        QStringLiteral(
            "INSERT INTO price_group (system_date, system_staff, template_id, item_id, note) VALUES (%1, :staff, :template, :item, :note)")
            .arg(now));
    db::Query groupRow(
        m_db, QStringLiteral("INSERT INTO price_group (system_date, system_staff, template_id, group_item_id, note)"
                             " VALUES (%1, :staff, :template, :group, :note) RETURNING id")
                  .arg(now));
    db::Query memberRow(
        m_db,
        QStringLiteral(
            "INSERT INTO price_detail (system_date, system_staff, template_id, price_group_id, group_item_id, item_id, note)"
            " VALUES (%1, :staff, :template, :groupRow, :group, :item, :note)")
            .arg(now));
    for (db::Query* q : {&itemRow, &groupRow, &memberRow})
        q->bind(QStringLiteral(":staff"), user.staffId).bind(QStringLiteral(":template"), outcome.templateId);

    // Each member is stored under the row of its own group.
    QHash<qint64, qint64> groupRowIds;
    // The order matters: a group row has to come before its members, or they find no entry in
    // groupRowIds and are skipped. It also sets the order in which loadRows later reads rows of
    // the same kind.
    for (const PriceRow& row : draft.rows) {
        // Notes are stored trimmed, an empty text for none.
        const QString note = row.note.trimmed().isNull() ? QStringLiteral("") : row.note.trimmed();
        switch (row.kind) {
        case PriceRowKind::Item:
            itemRow.bind(QStringLiteral(":item"), row.itemId).bind(QStringLiteral(":note"), note).exec();
            break;
        case PriceRowKind::Group:
            groupRow.bind(QStringLiteral(":group"), row.groupId).bind(QStringLiteral(":note"), note).exec();
            groupRow.next();
            // Links the catalogue's group id to the id of the row just stored. If group 12 was
            // stored as row 340, a member with groupId 12 is written with price_group_id 340 and
            // group_item_id 12.
            groupRowIds.insert(row.groupId, groupRow.int64(0));
            groupRow.finish(); // the statement is done before the next row and the commit
            break;
        case PriceRowKind::Member: {
            const auto groupRowId = groupRowIds.constFind(row.groupId);
            if (groupRowId == groupRowIds.cend())
                break; // a member without its group row is not stored
            memberRow.bind(QStringLiteral(":groupRow"), *groupRowId)
                .bind(QStringLiteral(":group"), row.groupId)
                .bind(QStringLiteral(":item"), row.itemId)
                .bind(QStringLiteral(":note"), note)
                .exec();
            break;
        }
        }
    }
    // Reached only when the header and the rows have gone through; the outcome still has its
    // initial result, Done.
    transaction.commit();
    return outcome;
}

} // namespace pelmora::commerce
