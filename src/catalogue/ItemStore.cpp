/*
 * Lists, saves and deletes analysis items in item_maintance. A save checks rights and input before
 * it opens a transaction, then locks the stored row, settles the code, writes, and stamps the
 * price lists' effective date if they are affected. The values read under the lock decide both the
 * code and the stamp, so the lock has to come before that read. A delete follows the same pattern:
 * rights, lock, check for references, then the DELETE. Each early return or exception leaves
 * before commit, which is reached only when all steps succeeded.
 */
#include "catalogue/ItemStore.h"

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

#include <cmath>

namespace pelmora::catalogue {

namespace {

using workflow::MasterRefusal;
using workflow::MasterWarning;
using namespace detail;

// Used by the helpers that take a table name; list, readStored and remove spell the same name out
// in their SQL, so a rename has to touch those too.
const QString kTable = QStringLiteral("item_maintance");

// Rows that keep an item: quotation lines, job lines, item groups, then the matrices, MRL
// matrices, price lists and change requests that name it.
const QList<workflow::MasterGuard>& itemGuards()
{
    // Each entry pairs a table with its column that holds an item id. A new table that refers to
    // items needs an entry here, or only a foreign key, if it has one, would keep the item from
    // being deleted.
    static const QList<workflow::MasterGuard> guards = {
        {QStringLiteral("quotation_detail"), QStringLiteral("item_maintance_id")},
        {QStringLiteral("sample_regis_detail"), QStringLiteral("item_maintance_id")},
        {QStringLiteral("sample_regis_group"), QStringLiteral("item_maintance_id")},
        {QStringLiteral("grouping"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_item_individual"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_item_group"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_mrl_item_individual"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_mrl_item_individual_values"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_mrl_item_group"), QStringLiteral("item_id")},
        {QStringLiteral("matrix_mrl_item_group_values"), QStringLiteral("item_id")},
        {QStringLiteral("price_group"), QStringLiteral("item_id")},
        {QStringLiteral("price_detail"), QStringLiteral("item_id")},
        {QStringLiteral("t_rull"), QStringLiteral("test_item_id")},
        {QStringLiteral("t_method"), QStringLiteral("test_item_id")},
    };
    return guards;
}

// The typed numbers of a record, read once.
struct ItemNumbers {
    // Parsed by ReadPrice, whereas the three limits go through ReadLimit. The same parsed values
    // serve the checks, the stored columns and the price list comparison, so these cannot
    // disagree.
    TypedNumber price;
    TypedNumber lod;
    TypedNumber loq;
    TypedNumber uValue;
};

// Returns the first failure in the screen's order, or nothing when the record can be written. With
// an empty name and the price "abc", the name is reported; once the name is filled in, the price
// is.
std::optional<MasterRefusal> firstRefusal(const ItemRecord& item, const ItemNumbers& numbers)
{
    if (item.name.trimmed().isEmpty())
        return refuse(QStringLiteral("name"), MasterWarning::PleaseEnter, QStringLiteral("name"));
    // The price needs its own test for empty text because, unlike the limits, it may not be left
    // out.
    if (item.price.trimmed().isEmpty())
        return refuse(QStringLiteral("price"), MasterWarning::PleaseEnter, QStringLiteral("price"));
    // The braces evaluate all ten checks before the loop starts; the order of the entries only
    // decides which refusal is returned. The item type must stay among the required choices, since
    // save and changesPriceList dereference its id without a test.
    for (const std::optional<MasterRefusal>& refusal :
         {numberRefusal(numbers.price, QStringLiteral("price"), QStringLiteral("price in number format")),
          numberRefusal(numbers.lod, QStringLiteral("mdl"), QStringLiteral("LOD in number format")),
          numberRefusal(numbers.loq, QStringLiteral("loq"), QStringLiteral("LOQ in number format")),
          numberRefusal(numbers.uValue, QStringLiteral("u_value"), QStringLiteral("U value in number format")),
          requiredChoice(item.method, QStringLiteral("method_id"), QStringLiteral("method")),
          requiredChoice(item.staff, QStringLiteral("staff_id"), QStringLiteral("staff")),
          requiredChoice(item.itemType, QStringLiteral("item_type_id"), QStringLiteral("item type")),
          optionalChoice(item.unit, QStringLiteral("unit_id"), QStringLiteral("unit")),
          optionalChoice(item.sample, QStringLiteral("sample_id"), QStringLiteral("sample")),
          optionalChoice(item.commodity, QStringLiteral("commodity_id"), QStringLiteral("commodity"))}) {
        if (refusal)
            return refusal;
    }
    return std::nullopt;
}

// What the stored item holds of the values that decide its code and the price lists' date.
struct StoredItem {
    QString code;
    QString name;
    qint64 itemTypeId = 0;
    // Optional so that a stored NULL stays distinct from 0; going from no LOD to a LOD of 0 is a
    // change.
    std::optional<double> lod;
    std::optional<double> price;
};

// Gives nothing when no row has the id. save calls it after locking the row, so the values
// compared are those that the update replaces.
std::optional<StoredItem> readStored(db::Database& db, qint64 id)
{
    db::Query q(db, QStringLiteral("SELECT code, name, item_type_id, mdl, price FROM item_maintance WHERE id = :id"));
    q.bind(QStringLiteral(":id"), id).exec();
    if (!q.next())
        return std::nullopt;
    // The first three values are read by position and must follow the SELECT list; the two numbers
    // are read by column name.
    return StoredItem{q.text(0), q.text(1), q.int64(2), q.optReal(QStringLiteral("mdl")),
                      q.optReal(QStringLiteral("price"))};
}

// Holds the columns that insert and update have in common. The staff and date columns are missing
// on purpose: save adds them, because the creator's pair belongs to an insert only.
Columns columnsOf(const ItemRecord& item, const ItemNumbers& numbers, const QString& code)
{
    return {
        {QStringLiteral("code"), code},
        {QStringLiteral("name"), item.name.trimmed()},
        {QStringLiteral("description"), textOf(item.description.trimmed())},
        {QStringLiteral("mdl"), valueOf(numbers.lod.value)},
        {QStringLiteral("price"), valueOf(numbers.price.value)},
        {QStringLiteral("method_id"), valueOf(item.method)},
        {QStringLiteral("unit_id"), valueOf(item.unit)},
        {QStringLiteral("staff_id"), valueOf(item.staff)},
        {QStringLiteral("active"), item.status},
        {QStringLiteral("loq"), valueOf(numbers.loq.value)},
        {QStringLiteral("u_value"), valueOf(numbers.uValue.value)},
        {QStringLiteral("sample_id"), valueOf(item.sample)},
        {QStringLiteral("item_type_id"), valueOf(item.itemType)},
        {QStringLiteral("commodity_id"), valueOf(item.commodity)},
        {QStringLiteral("flag_group"), flag(item.groupItem)},
        {QStringLiteral("item_visible"), flag(item.nameShown)},
        {QStringLiteral("font_style"), item.fontStyle},
        {QStringLiteral("mrl"), textOf(item.mrl)},
        {QStringLiteral("mdlunit"), textOf(item.lodUnit)},
        {QStringLiteral("loqunit"), textOf(item.loqUnit)},
        {QStringLiteral("u_valueunit"), textOf(item.uValueUnit)},
    };
}

// The price lists show an item's name, category and price, and its LOD.
bool changesPriceList(const StoredItem& stored, const ItemRecord& item, const ItemNumbers& numbers)
{
    // Compares with the trimmed name because that is what columnsOf stores. Prices and LODs
    // compare as parsed numbers, so a stored 12.5 retyped as "12.50" does not count as a change. A
    // new LOQ, U value, method or description leaves the date alone.
    return stored.name != item.name.trimmed() || stored.itemTypeId != *item.itemType.id
           || !sameNumber(stored.lod, numbers.lod.value) || !sameNumber(stored.price, numbers.price.value);
}

} // namespace

// Keeps a reference to the database, which therefore has to outlive the store; the session
// supplies the role for the rights and the staff id written into the rows.
ItemStore::ItemStore(db::Database& db, workflow::MasterSession session) : m_db(db), m_session(std::move(session)) {}

bool ItemStore::allows(workflow::MasterAction action) const
{
    return catalogueRights().allows(m_session.role, action);
}

// Method, staff and item type are inner joins, so an item lacking one of them is not listed; unit,
// sample and commodity are left joins and may be missing. A criterion on unit or sample still
// drops items without one, as NULL equals no text.
db::Query ItemStore::list(const ItemSearch& search)
{
    // The criteria test the stored columns, not the displayed ones: an inactive analyst is found
    // by the name without the "!! " mark, and the sample "N/A" by that text although the list
    // shows it blank.
    db::SqlConditions where(m_db);
    where.add(QStringLiteral("i.code"), db::Compare::Like, search.code)
        .add(QStringLiteral("i.name"), db::Compare::Like, search.name)
        .addExpression("m.name || ' ' || m.code", db::Compare::Equal, search.method)
        .add(QStringLiteral("u.name"), db::Compare::Equal, search.unit)
        .add(QStringLiteral("s.name"), db::Compare::Equal, search.staff)
        .add(QStringLiteral("it.name"), db::Compare::Equal, search.itemType)
        .add(QStringLiteral("i.active"), db::Compare::Equal, search.status)
        .add(QStringLiteral("p.name"), db::Compare::Equal, search.sample)
        .add(QStringLiteral("i.description"), db::Compare::Like, search.description);
    // The commodity text is joined with ||, which gives NULL if the code or the name is NULL;
    // coalesce then turns the whole text into ''. The id at the end of the ORDER BY keeps items of
    // equal name in a stable order.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT i.id, i.code, i.name, i.description, i.mdl, i.price, m.id AS method_id, m.name || ' ' || m.code AS method,"
            " s.id AS staff_id, CASE WHEN s.active = 'A' THEN s.name ELSE '!! ' || s.name END AS staff, u.name AS unit,"
            " CASE WHEN i.active = 'A' THEN 'Active' ELSE 'Inactive' END AS active, i.active AS status_code, i.loq, i.u_value,"
            " CASE WHEN p.name = 'N/A' THEN '' ELSE p.name END AS sample, it.name AS item_type, o.id AS commodity_id,"
            " CASE WHEN o.name = 'N/A' THEN '' ELSE coalesce(o.bkk_code || ' ' || o.name, '') END AS commodity,"
            " i.flag_group, i.item_visible, coalesce(i.font_style, 0) AS font_style, i.mdlunit, i.loqunit, i.u_valueunit, i.mrl"
            " FROM item_maintance i"
            " INNER JOIN method m ON i.method_id = m.id"
            " LEFT JOIN unit u ON i.unit_id = u.id"
            " INNER JOIN staff s ON i.staff_id = s.id"
            " INNER JOIN item_type it ON i.item_type_id = it.id"
            " LEFT JOIN commodity o ON i.commodity_id = o.id"
            " LEFT JOIN sample p ON i.sample_id = p.id"
            " WHERE 1=1")
            + where.andText() + QStringLiteral(" ORDER BY i.name, i.id"));
    where.bindTo(q);
    q.exec();
    return q;
}

CatalogueSaveOutcome ItemStore::save(const ItemRecord& item, std::optional<qint64> editedId)
{
    using Result = CatalogueSaveOutcome::Result;
    // Asked here again whatever the caller did with allows, so the right does not depend on the
    // screen.
    if (!allows(workflow::MasterAction::Save))
        return {Result::NotAllowed};
    // Parsed before the transaction begins, so a refused record takes no lock and uses up no code.
    const ItemNumbers numbers{ReadPrice(item.price), ReadLimit(item.lod), ReadLimit(item.loq), ReadLimit(item.uValue)};
    if (std::optional<MasterRefusal> refusal = firstRefusal(item, numbers))
        return {Result::Refused, 0, {}, std::move(refusal)};

    db::Transaction transaction(m_db);
    // Stays empty for a new item, which leads to a new code and to a stamp below. If the stored
    // item has type 3 and code "ab12", saving it with type 3 gives "AB12", while saving it with
    // type 5 takes the next code of type 5.
    std::optional<StoredItem> stored;
    if (editedId) {
        // The row may have been deleted since the screen loaded it; the lock finds that out before
        // anything is written.
        if (!db::lockRowById(m_db, kTable, *editedId))
            return {Result::Gone};
        stored = readStored(m_db, *editedId);
    }
    // A new item, or one moved to another category, takes the next code of its category.
    const QString code = stored && stored->itemTypeId == *item.itemType.id
                             ? stored->code.trimmed().toUpper()
                             : NextItemCode(transaction, *item.itemType.id);
    Columns columns = columnsOf(item, numbers, code);
    // One reading of the server's clock serves both dates, so a new item has equal creation and
    // update times.
    const QDateTime now = m_db.serverNow();
    columns << std::pair{QStringLiteral("update_staff"), QVariant(m_session.staffId)}
            << std::pair{QStringLiteral("update_date"), QVariant(now)};
    qint64 id = 0;
    // Covers the write alone, so that a unique violation raised while the code is drawn or the
    // date is stamped is not reported as a code already taken.
    try {
        if (editedId) {
            db::updateById(m_db, kTable, columns, *editedId);
            id = *editedId;
        } else {
            // Added for an insert only; an update that carried these columns would overwrite the
            // item's creator.
            columns << std::pair{QStringLiteral("system_staff"), QVariant(m_session.staffId)}
                    << std::pair{QStringLiteral("system_date"), QVariant(now)};
            id = db::insertReturningId(m_db, kTable, columns);
        }
    } catch (const db::DbError& error) {
        // A code that the series did not know of (written elsewhere) is taken already.
        if (error.isUniqueViolation())
            return {Result::Refused,
                    0,
                    {},
                    refuse(QStringLiteral("code"), MasterWarning::AlreadyExisted, QStringLiteral("Code"))};
        // Other database errors go on to the caller, and the transaction is left without a commit.
        throw;
    }
    // Stamped before the commit, so the item and the effective date change together or not at all.
    // The test for a new item comes first because there are no stored values to compare.
    if (!stored || changesPriceList(*stored, item, numbers))
        workflow::PriceEffectiveDate(m_db).stamp(m_session.staffId);
    transaction.commit();
    return {Result::Saved, id, code};
}

// Takes no lock and checks no right. An answer given before the delete question can be out of date
// by the time the user confirms, which is why remove asks again.
bool ItemStore::isInUse(qint64 id)
{
    return workflow::IsReferenced(m_db, itemGuards(), id);
}

workflow::MasterDeleteOutcome ItemStore::remove(qint64 id)
{
    using workflow::MasterDeleteOutcome;
    if (!allows(workflow::MasterAction::Delete))
        return MasterDeleteOutcome::NotAllowed;
    db::Transaction transaction(m_db);
    // Locked before the reference check, so that the row cannot be changed or deleted by another
    // session between the check and the DELETE.
    if (!db::lockRowById(m_db, kTable, id))
        return MasterDeleteOutcome::Gone;
    if (isInUse(id))
        return MasterDeleteOutcome::InUse;
    // A foreign key can still object after the check found nothing, for instance over a table that
    // itemGuards does not list; the caller then gets the same InUse answer instead of an
    // exception.
    try {
        db::execute(m_db, QStringLiteral("DELETE FROM item_maintance WHERE id = :id"), {{QStringLiteral(":id"), id}});
    } catch (const db::DbError& error) {
        if (error.isForeignKeyViolation())
            return MasterDeleteOutcome::InUse;
        throw;
    }
    // No effective date is stamped on a delete: an item that a price list names does not get this
    // far.
    transaction.commit();
    return MasterDeleteOutcome::Deleted;
}

} // namespace pelmora::catalogue
