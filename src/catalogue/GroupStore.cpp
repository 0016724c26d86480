/*
 * Searches, checks, saves and deletes item groups together with their member rows. A save runs in
 * one transaction: the record is checked, an edited row is locked and read, the group row is
 * written, its members are replaced, and the price lists' effective date is stamped when a value
 * that matters to them has changed. A delete locks the row, looks for references and then removes
 * members and group. Both check the role of the session first, and both report expected failures
 * as outcomes while other database errors go on to the caller as exceptions.
 */
#include "catalogue/GroupStore.h"

#include "catalogue/CatalogueCodes.h"
#include "catalogue/CatalogueRights.h"
#include "catalogue/CatalogueWrites.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/RowChecks.h"
#include "db/SqlConditions.h"
#include "db/Transaction.h"
#include "workflow/PriceEffectiveDate.h"

#include <QSet>

namespace pelmora::catalogue {

namespace {

using workflow::MasterRefusal;
using workflow::MasterWarning;
using namespace detail;

const QString kTable = QStringLiteral("group_item_maintance");
const QString kGroupingCategory = QStringLiteral("Grouping");

// Rows that keep a group: quotation lines, job lines, then the matrices, MRL matrices and price
// lists that name it.
const QList<workflow::MasterGuard>& groupGuards()
{
    // The table grouping is not named here: its rows are the group's own members, which remove
    // deletes itself, so they must not block a deletion.
    static const QList<workflow::MasterGuard> guards = {
        {QStringLiteral("quotation_detail"), QStringLiteral("group_item_maintance_id")},
        {QStringLiteral("sample_regis_group"), QStringLiteral("group_item_maintance_id")},
        {QStringLiteral("matrix_item_group"), QStringLiteral("group_item_id")},
        {QStringLiteral("matrix_mrl_item_group"), QStringLiteral("group_item_id")},
        {QStringLiteral("matrix_mrl_item_group_values"), QStringLiteral("group_item_id")},
        {QStringLiteral("price_group"), QStringLiteral("group_item_id")},
        {QStringLiteral("price_detail"), QStringLiteral("group_item_id")},
    };
    return guards;
}

// The number boxes after parsing. save fills this once firstRefusal has accepted the same texts,
// so a missing value then means an empty box and not an unreadable one.
struct GroupNumbers {
    TypedNumber price;
    TypedNumber lod;
    TypedNumber loq;
    TypedNumber uValue;
};

// What the stored group holds of the values that decide its code and the price lists' date.
struct StoredGroup {
    QString code;
    QString name;
    std::optional<qint64> categoryId;
    std::optional<double> price;
};

// Gives nothing when the row does not exist. save calls it after locking the row and before
// updating it, as the old values are gone afterwards.
std::optional<StoredGroup> readStored(db::Database& db, qint64 id)
{
    db::Query q(db,
                QStringLiteral("SELECT code, name, group_category_id, price FROM group_item_maintance WHERE id = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    if (!q.next())
        return std::nullopt;
    return StoredGroup{q.text(0), q.text(1), q.optInt64(2), q.optReal(QStringLiteral("price"))};
}

// The staff member a group names: the chosen entry, or a staff row of the typed name (an analyst
// no longer active keeps the groups they were given); nothing when the text names no one.
std::optional<qint64> staffOf(db::Database& db, const ListChoice& staff)
{
    if (staff.id)
        return staff.id;
    // No condition on active, so former staff are found as well; when several share the name, the
    // lowest id is taken.
    db::Query q(db, QStringLiteral("SELECT id FROM staff WHERE name = :name ORDER BY id"));
    q.bind(QStringLiteral(":name"), staff.typed.trimmed()).exec();
    if (!q.next())
        return std::nullopt;
    return q.int64(0);
}

} // namespace

GroupStore::GroupStore(db::Database& db, workflow::MasterSession session) : m_db(db), m_session(std::move(session)) {}

// save and remove ask this themselves before they touch the database, so a caller need not have
// asked first.
bool GroupStore::allows(workflow::MasterAction action) const
{
    return catalogueRights().allows(m_session.role, action);
}

db::Query GroupStore::list(const GroupSearch& search)
{
    // Collects the conditions and their values; the text goes into the statement below through
    // andText, and the values follow through bindTo once the query exists.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("g.code"), db::Compare::Like, search.code.trimmed())
        .add(QStringLiteral("g.name"), db::Compare::Like, search.name.trimmed())
        .add(QStringLiteral("g.description"), db::Compare::Like, search.description.trimmed());
    // "N/A" is the placeholder method: it is found by its name.
    if (search.method == QLatin1String("N/A"))
        where.add(QStringLiteral("m.name"), db::Compare::Equal, search.method);
    else
        where.addExpression("m.name || ' ' || m.code", db::Compare::Equal, search.method);
    where.add(QStringLiteral("u.name"), db::Compare::Equal, search.unit)
        .add(QStringLiteral("s.name"), db::Compare::Equal, search.staff)
        .add(QStringLiteral("g.active"), db::Compare::Equal, search.status)
        .add(QStringLiteral("p.name"), db::Compare::Equal, search.sample)
        .add(QStringLiteral("c.name"), db::Compare::Equal, search.category);
    // The inner joins fit what save demands or fills in: method, staff and item type. Unit,
    // sample, category and commodity may be NULL and need outer joins, or such groups would vanish
    // from the list. item_type is joined twice, as i for the item type and as c for the group
    // category.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT g.id, g.code, g.name, g.description, g.mdl, g.price, m.id AS method_id, g.group_visible, g.group_method_visible,"
            " g.price_visible, m.name || ' ' || m.code AS method, s.id AS staff_id, s.name AS staff, u.name AS unit,"
            " CASE WHEN g.active = 'A' THEN 'Active' ELSE 'Inactive' END AS active, g.active AS status_code, g.loq, g.u_value, p.id AS sample_id,"
            " p.name AS sample, i.name AS item_type, c.name AS category, o.id AS commodity_id,"
            " coalesce(o.bkk_code || ' ' || o.name, '') AS commodity"
            " FROM group_item_maintance g"
            " INNER JOIN method m ON g.method_id = m.id"
            " LEFT JOIN unit u ON g.unit_id = u.id"
            " INNER JOIN staff s ON g.staff_id = s.id"
            " LEFT JOIN sample p ON g.sample_id = p.id"
            " INNER JOIN item_type i ON g.item_type_id = i.id"
            " LEFT JOIN item_type c ON g.group_category_id = c.id"
            " LEFT JOIN commodity o ON g.commodity_id = o.id"
            " WHERE 1=1")
            + where.andText() + QStringLiteral(" ORDER BY g.name, g.id"));
    where.bindTo(q);
    // The query is handed back already executed, so the caller only steps through the rows.
    q.exec();
    return q;
}

// Runs the checks in a fixed order and returns the first refusal, so the user sees one message at
// a time. editedId is the group being edited, or nothing for a new one; it matters only to the
// name check.
std::optional<MasterRefusal> GroupStore::firstRefusal(const GroupRecord& group, std::optional<qint64> editedId)
{
    const QString name = group.name.trimmed();
    if (name.isEmpty())
        return refuse(QStringLiteral("name"), MasterWarning::PleaseEnter, QStringLiteral("name"));
    if (nameIsTaken(name, editedId))
        return refuse(QStringLiteral("name"), MasterWarning::AlreadyExisted, QStringLiteral("name"));
    // Asked separately because numberRefusal lets an empty box pass, which is right for the limits
    // but not for the price.
    if (group.price.trimmed().isEmpty())
        return refuse(QStringLiteral("price"), MasterWarning::PleaseEnter, QStringLiteral("price"));
    // The whole list is built before the loop starts, so all these checks run even when the first
    // one refuses; the order of the list decides which refusal is reported.
    for (const std::optional<MasterRefusal>& refusal :
         {numberRefusal(ReadGroupPrice(group.price), QStringLiteral("price"), QStringLiteral("price in number format")),
          numberRefusal(ReadLimit(group.lod), QStringLiteral("mdl"), QStringLiteral("LOD in number format ")),
          numberRefusal(ReadLimit(group.loq), QStringLiteral("loq"), QStringLiteral("LOQ in number format")),
          numberRefusal(ReadLimit(group.uValue), QStringLiteral("u_value"), QStringLiteral("U Value in number format")),
          requiredChoice(group.method, QStringLiteral("method_id"), QStringLiteral("method"))}) {
        if (refusal)
            return refusal;
    }
    // A text that matches no list entry may still name a staff row, so it is refused only when
    // staffOf finds none. An empty box passes, as save then enters the staff member of the
    // session. save relies on this check when it uses the result of staffOf.
    if (group.staff.isUnmatched() && !staffOf(m_db, group.staff))
        return refuse(QStringLiteral("staff_id"), MasterWarning::Invalid, QStringLiteral("staff"));
    // Empty boxes pass here and are stored as NULL by valueOf.
    for (const std::optional<MasterRefusal>& refusal :
         {optionalChoice(group.category, QStringLiteral("group_category_id"), QStringLiteral("category")),
          optionalChoice(group.unit, QStringLiteral("unit_id"), QStringLiteral("unit")),
          optionalChoice(group.sample, QStringLiteral("sample_id"), QStringLiteral("sample")),
          optionalChoice(group.commodity, QStringLiteral("commodity_id"), QStringLiteral("commodity"))}) {
        if (refusal)
            return refusal;
    }
    // Checked last, so a group without members is reported only when the rest of the record is in
    // order.
    if (group.members.isEmpty())
        return refuse(QStringLiteral("members"), MasterWarning::Message, QStringLiteral(" Please select item "));
    return std::nullopt;
}

bool GroupStore::nameIsTaken(const QString& name, std::optional<qint64> editedId)
{
    // Names compare without regard to case, as the unique index does.
    db::Query q(m_db, QStringLiteral("SELECT id FROM group_item_maintance WHERE lower(name) = lower(:name)"));
    q.bind(QStringLiteral(":name"), name).exec();
    // Looks through the rows until a foreign one turns up, since the edited group's own row may
    // come first: when 7 is edited and rows 7 and 9 match, 7 is skipped and 9 makes the name
    // taken.
    while (q.next()) {
        if (!editedId || q.int64(0) != *editedId)
            return true;
    }
    return false;
}

// Looks up the id of the category that marks a record as a group. Without that row no group can be
// saved, and the exception leaves save before the group row is written.
qint64 GroupStore::groupingItemType()
{
    db::Query q(m_db, QStringLiteral("SELECT id FROM item_type WHERE name = :name ORDER BY id"));
    const std::optional<QVariant> id = q.bind(QStringLiteral(":name"), kGroupingCategory).scalar();
    if (!id)
        throw db::DbError(QStringLiteral("save an item group"),
                          QStringLiteral("the item category \"Grouping\" is missing"));
    return id->toLongLong();
}

// Creates a group when editedId is empty and otherwise overwrites that group. Apart from the
// exceptions that pass through, the result tells how it ended; id and code are filled only for
// Saved.
CatalogueSaveOutcome GroupStore::save(const GroupRecord& group, std::optional<qint64> editedId)
{
    using Result = CatalogueSaveOutcome::Result;
    if (!allows(workflow::MasterAction::Save))
        return {Result::NotAllowed};

    // Opened before the checks, so that they and the writes belong to the same transaction. The
    // refusals below return without reaching commit.
    db::Transaction transaction(m_db);
    if (std::optional<MasterRefusal> refusal = firstRefusal(group, editedId))
        return {Result::Refused, 0, {}, std::move(refusal)};
    std::optional<StoredGroup> stored;
    if (editedId) {
        // Locked before it is read, so that the values compared further down are the ones this
        // save replaces.
        if (!db::lockRowById(m_db, kTable, *editedId))
            return {Result::Gone};
        stored = readStored(m_db, *editedId);
    }
    const GroupNumbers numbers{ReadGroupPrice(group.price), ReadLimit(group.lod), ReadLimit(group.loq),
                               ReadLimit(group.uValue)};
    // An edited group keeps its stored code, trimmed and in upper case (" g012 " becomes "G012");
    // only a new group takes the next code of the series.
    const QString code = stored ? stored->code.trimmed().toUpper() : NextGroupCode(transaction);
    // The dereference needs the staff check of firstRefusal: a name that staffOf cannot resolve
    // has been refused by then.
    const qint64 staffId = group.staff.isEmpty() ? m_session.staffId : *staffOf(m_db, group.staff);
    // Read once, so that a new group gets the same moment as its creation and its update date.
    const QDateTime now = m_db.serverNow();
    // The columns that insert and update have in common. Those that record the creation are added
    // for an insert only.
    Columns columns = {
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), group.name.trimmed()},
        {QStringLiteral("description"), textOf(group.description.trimmed())},
        {QStringLiteral("mdl"), valueOf(numbers.lod.value)},
        {QStringLiteral("price"), valueOf(numbers.price.value)},
        {QStringLiteral("method_id"), valueOf(group.method)},
        {QStringLiteral("unit_id"), valueOf(group.unit)},
        {QStringLiteral("staff_id"), staffId},
        {QStringLiteral("active"), group.status},
        {QStringLiteral("loq"), valueOf(numbers.loq.value)},
        {QStringLiteral("u_value"), valueOf(numbers.uValue.value)},
        {QStringLiteral("sample_id"), valueOf(group.sample)},
        {QStringLiteral("item_type_id"), groupingItemType()},
        {QStringLiteral("commodity_id"), valueOf(group.commodity)},
        {QStringLiteral("group_visible"), flag(group.nameShown)},
        {QStringLiteral("group_method_visible"), flag(group.methodShown)},
        {QStringLiteral("group_category_id"), valueOf(group.category)},
        {QStringLiteral("price_visible"), flag(group.priceListShown)},
        {QStringLiteral("update_staff"), m_session.staffId},
        {QStringLiteral("update_date"), now},
    };
    qint64 id = 0;
    try {
        if (editedId) {
            db::updateById(m_db, kTable, columns, *editedId);
            id = *editedId;
        } else {
            // Left out of the update, so that an edit keeps who created the group and when.
            columns << std::pair{QStringLiteral("system_staff"), QVariant(m_session.staffId)}
                    << std::pair{QStringLiteral("system_date"), QVariant(now)};
            id = db::insertReturningId(m_db, kTable, columns);
        }
    } catch (const db::DbError& error) {
        // A name given to another group meanwhile; or a code that the series did not know of.
        if (error.isUniqueViolation())
            return {Result::Refused,
                    0,
                    {},
                    refuse(QStringLiteral("name"), MasterWarning::AlreadyExisted, QStringLiteral("name"))};
        throw;
    }
    // Comes after the group row is written, because a new group has no id for the member rows
    // before that.
    writeMembers(id, group.members);

    // A new group counts as a change; otherwise only members, name, category and price do. A
    // stored price of 1250 retyped as "1,250.00" is the same number and causes no stamp, nor does
    // a new LOD. The name is compared exactly, so a change of case alone counts.
    const bool priceListChanges = !stored || group.membersChanged || stored->name != group.name.trimmed()
                                  || stored->categoryId != group.category.id
                                  || !sameNumber(stored->price, numbers.price.value);
    // Stamped before the commit, so that the date and the group it belongs to are committed
    // together.
    if (priceListChanges)
        workflow::PriceEffectiveDate(m_db).stamp(m_session.staffId);
    transaction.commit();
    return {Result::Saved, id, code};
}

// Replaces the whole member list instead of working out the differences. It opens no transaction
// of its own and counts on the one in save; otherwise a failed insert could leave the group
// without members.
void GroupStore::writeMembers(qint64 groupId, const QList<qint64>& members)
{
    db::execute(m_db, QStringLiteral("DELETE FROM grouping WHERE group_item_id = :group"),
                {{QStringLiteral(":group"), groupId}});
    db::Query insert(m_db, QStringLiteral("INSERT INTO grouping (group_item_id, item_id) VALUES (:group, :item)"));
    // The group is bound once for the whole batch; the rows below supply only the item.
    insert.bind(QStringLiteral(":group"), groupId);
    QList<db::Query::Values> rows;
    QSet<qint64> written;
    for (const qint64 item : members) {
        // An item listed twice is written once, at its first place: 4, 9, 4 gives the rows 4 and
        // 9.
        if (!written.contains(item)) {
            written.insert(item);
            rows.append({{QStringLiteral(":item"), item}});
        }
    }
    insert.execBatch(rows);
}

// Tells whether a row of the guard tables names the group. The answer holds only for the moment of
// asking, which is why remove asks again after locking the row.
bool GroupStore::isInUse(qint64 id)
{
    return workflow::IsReferenced(m_db, groupGuards(), id);
}

// Deletes a group and its member rows, unless something still refers to it. The outcomes other
// than Deleted return before the commit.
workflow::MasterDeleteOutcome GroupStore::remove(qint64 id)
{
    using workflow::MasterDeleteOutcome;
    if (!allows(workflow::MasterAction::Delete))
        return MasterDeleteOutcome::NotAllowed;
    db::Transaction transaction(m_db);
    if (!db::lockRowById(m_db, kTable, id))
        return MasterDeleteOutcome::Gone;
    if (isInUse(id))
        return MasterDeleteOutcome::InUse;
    try {
        // The member rows go first, because they refer to the group row.
        db::execute(m_db, QStringLiteral("DELETE FROM grouping WHERE group_item_id = :id"),
                    {{QStringLiteral(":id"), id}});
        db::execute(m_db, QStringLiteral("DELETE FROM group_item_maintance WHERE id = :id"),
                    {{QStringLiteral(":id"), id}});
    } catch (const db::DbError& error) {
        // Catches a reference that isInUse did not report, such as one added after it looked; the
        // caller gets the same answer as for a known reference.
        if (error.isForeignKeyViolation())
            return MasterDeleteOutcome::InUse;
        throw;
    }
    transaction.commit();
    return MasterDeleteOutcome::Deleted;
}

} // namespace pelmora::catalogue
