/*
 * Writes catalogue rows directly with SQL, so that tests can build the data they need in a few
 * calls. Methods that hand back an id pass a statement ending in RETURNING id to insert(), while
 * those with nothing to hand back use run(); staff rows go through the shared staff helper. The
 * constructor creates one item type for items and one for groups, and a single counter feeds the
 * generated codes of both. Rows refer to each other by id, so callers add staff and methods before
 * items, items before groups, and a matrix before its values.
 */
#include "CatalogueFixture.h"

#include "db/Query.h"
#include "support/InsertedId.h"
#include "support/StaffFixtures.h"

namespace pelmora::registration::test {

namespace {

// One fixed creation time for the rows written here keeps them independent of the clock.
const QDateTime kCreated(QDate(2015, 6, 1), QTime(9, 0));

// An absent number becomes a null QVariant that still carries the type Double, so the parameter is
// bound as a typed NULL and not as 0.
QVariant orNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::Double));
}

// The same for ids, with a 64-bit integer as the type of the NULL.
QVariant orNullId(const std::optional<qint64>& value)
{
    return value ? QVariant(*value) : QVariant(QMetaType(QMetaType::LongLong));
}

} // namespace

// The two codes are fixed, so a second fixture on the same data would insert them again. The ids
// are kept for addItem and addGroup.
CatalogueFixture::CatalogueFixture(db::Database& db) : m_db(db)
{
    m_itemType = insert("INSERT INTO item_type (code, name) VALUES ('TSTI', 'Test items') RETURNING id", {});
    m_groupType = insert("INSERT INTO item_type (code, name) VALUES ('TSTG', 'Test groups') RETURNING id", {});
}

// The statement has to return the new id itself, which is why the callers end theirs with
// RETURNING id.
qint64 CatalogueFixture::insert(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    return pelmora::test::insertedId(m_db, sql, values);
}

// For statements whose outcome is not needed. It is public, so a test can also run SQL of its own
// through it.
void CatalogueFixture::run(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    db::execute(m_db, sql, values);
}

// Only the active flag is set on top of what StaffRow::make fills in from code and name. The tests
// pass "N" or "I" for staff who must count as inactive.
qint64 CatalogueFixture::addStaff(const QString& code, const QString& name, const QString& active)
{
    return pelmora::test::addStaff(
        m_db, pelmora::test::StaffRow::make(code, name, [&](pelmora::test::StaffRow& row) { row.active = active; }));
}

qint64 CatalogueFixture::addInstrument(const QString& code)
{
    return insert("INSERT INTO instrument (code, name) VALUES (:code, :name) RETURNING id",
                  {{":code", code}, {":name", "Instrument " + code}});
}

// The method is written as active in each case; without an instrument the column becomes NULL.
qint64 CatalogueFixture::addMethod(const QString& code, const QString& name, std::optional<qint64> instrumentId)
{
    return insert(
        "INSERT INTO method (code, name, active, instrument_id) VALUES (:code, :name, 'A', :instrument) RETURNING id",
        {{":code", code},
         {":name", name},
         {":instrument", instrumentId ? QVariant(*instrumentId) : QVariant(QMetaType(QMetaType::LongLong))}});
}

qint64 CatalogueFixture::addItem(const Item& item)
{
    // The counter rises only when the caller gives no code. The first generated one is TSTI-0001,
    // and because addGroup uses the same counter, a group added next gets LT-GRP0002.
    const QString code =
        item.code.isEmpty() ? QStringLiteral("TSTI-%1").arg(++m_codes, 4, 10, QLatin1Char('0')) : item.code;
    // The item's mrl is text, so its NULL is a string NULL, unlike the numeric mrl of a matrix
    // value. The other optional limits go through orNull.
    return insert(
        "INSERT INTO item_maintance (code, name, description, price, mdl, u_value, loq, mrl, method_id, staff_id,"
        " item_type_id, active, system_staff, system_date)"
        " VALUES (:code, :name, :description, :price, :mdl, :u_value, :loq, :mrl, :method, :staff, :type, :active, 1,"
        " :created) RETURNING id",
        {{":code", code},
         {":name", item.name},
         {":description",
          item.description.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(item.description)},
         {":price", orNull(item.price)},
         {":mdl", orNull(item.mdl)},
         {":u_value", orNull(item.uValue)},
         {":loq", orNull(item.loq)},
         {":mrl", item.mrl ? QVariant(*item.mrl) : QVariant(QMetaType(QMetaType::QString))},
         {":method", item.methodId},
         {":staff", item.staffId},
         {":type", item.itemTypeId ? item.itemTypeId : m_itemType},
         {":active", item.active},
         {":created", kCreated}});
}

// Writes the group as active and then links its members. Their ids must come from earlier addItem
// calls; an empty list leaves a group without members.
qint64 CatalogueFixture::addGroup(const QString& name, double price, qint64 methodId, qint64 staffId,
                                  const QList<qint64>& members, const QString& groupVisible)
{
    const qint64 id = insert(
        "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, group_visible,"
        " system_staff, system_date)"
        " VALUES (:code, :name, :price, :method, :staff, :type, 'A', :visible, 1, :created) RETURNING id",
        {{":code", QStringLiteral("LT-GRP%1").arg(++m_codes, 4, 10, QLatin1Char('0'))},
         {":name", name},
         {":price", price},
         {":method", methodId},
         {":staff", staffId},
         {":type", m_groupType},
         {":visible", groupVisible},
         {":created", kCreated}});
    // The links need the group's id, so they can only follow its insert. An item may be passed to
    // several groups, since each call adds links of its own.
    for (qint64 member : members)
        run("INSERT INTO grouping (group_item_id, item_id) VALUES (:group, :item)",
            {{":group", id}, {":item", member}});
    return id;
}

qint64 CatalogueFixture::addMatrix(const QString& name)
{
    return insert("INSERT INTO matrix_mrl (name, currency_id, country, status, system_staff, system_date)"
                  " VALUES (:name, 1, 'THAILAND', 'A', 1, :created) RETURNING id",
                  {{":name", name}, {":created", kCreated}});
}

// Takes two rows: one that puts the item into the matrix and one with its values, both under the
// same pair of ids.
void CatalogueFixture::addItemValues(qint64 matrixId, qint64 itemId, const Values& values)
{
    run("INSERT INTO matrix_mrl_item_individual (matrix_mrl_id, item_id, system_staff, system_date)"
        " VALUES (:matrix, :item, 1, :created)",
        {{":matrix", matrixId}, {":item", itemId}, {":created", kCreated}});
    // A missing mrl, hqLoq or detected is stored as NULL, whereas the unit is passed on even when
    // it is empty.
    run("INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, mrl, hq_loq, unit, detected, apply_detection,"
        " apply_mrl, half_mrl, system_staff, system_date)"
        " VALUES (:matrix, :item, :mrl, :hq_loq, :unit, :detected, :detection, :apply_mrl, :half, 1, :created)",
        {{":matrix", matrixId},
         {":item", itemId},
         {":mrl", orNull(values.mrl)},
         {":hq_loq", orNull(values.hqLoq)},
         {":unit", values.unit},
         {":detected", orNullId(values.detected)},
         {":detection", values.applyDetection},
         {":apply_mrl", values.applyMrl},
         {":half", values.halfMrl},
         {":created", kCreated}});
}

// Like addItemValues, but the group's id is part of both rows. The same item can therefore have
// one set of values on its own and another in each group.
void CatalogueFixture::addGroupValues(qint64 matrixId, qint64 groupId, qint64 itemId, const Values& values)
{
    run("INSERT INTO matrix_mrl_item_group (matrix_mrl_id, group_item_id, item_id, system_staff, system_date)"
        " VALUES (:matrix, :group, :item, 1, :created)",
        {{":matrix", matrixId}, {":group", groupId}, {":item", itemId}, {":created", kCreated}});
    run("INSERT INTO matrix_mrl_item_group_values (matrix_mrl_id, group_item_id, item_id, mrl, hq_loq, unit, detected,"
        " apply_detection, apply_mrl, half_mrl, system_staff, system_date)"
        " VALUES (:matrix, :group, :item, :mrl, :hq_loq, :unit, :detected, :detection, :apply_mrl, :half, 1, :created)",
        {{":matrix", matrixId},
         {":group", groupId},
         {":item", itemId},
         {":mrl", orNull(values.mrl)},
         {":hq_loq", orNull(values.hqLoq)},
         {":unit", values.unit},
         {":detected", orNullId(values.detected)},
         {":detection", values.applyDetection},
         {":apply_mrl", values.applyMrl},
         {":half", values.halfMrl},
         {":created", kCreated}});
}

// The status is a word here, "Active" or "Inactive", not the one-letter flag that items, staff and
// commodities use. The body's full name is made from the short one, so "TIS" gives "Body TIS".
qint64 CatalogueFixture::addIsoMark(const QString& shortName, const QString& mark, int orderNo, const QString& status)
{
    return insert("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no)"
                  " VALUES (:name, :short, :mark, :status, :order) RETURNING id",
                  {{":name", "Body " + shortName},
                   {":short", shortName},
                   {":mark", mark},
                   {":status", status},
                   {":order", orderNo}});
}

// One call links one mark to one item; an item with two marks needs two calls.
void CatalogueFixture::markItem(qint64 isoMarkId, qint64 itemId)
{
    run("INSERT INTO iso_item (iso_master_id, item_maintance_id) VALUES (:mark, :item)",
        {{":mark", isoMarkId}, {":item", itemId}});
}

// The given code is stored in the bkk_code column, as this insert names no plain code column.
qint64 CatalogueFixture::addCommodity(const QString& code, const QString& name, const QString& active)
{
    return insert("INSERT INTO commodity (bkk_code, name, active) VALUES (:code, :name, :active) RETURNING id",
                  {{":code", code}, {":name", name}, {":active", active}});
}

// The name is derived from the code, so "S1" gives "Type S1". Without a commodity the reference is
// NULL.
qint64 CatalogueFixture::addSampleType(const QString& code, std::optional<qint64> commodityId)
{
    return insert(
        "INSERT INTO sample (code, name, active, commodity_id) VALUES (:code, :name, 'A', :commodity) RETURNING id",
        {{":code", code},
         {":name", "Type " + code},
         {":commodity", commodityId ? QVariant(*commodityId) : QVariant(QMetaType(QMetaType::LongLong))}});
}

} // namespace pelmora::registration::test
