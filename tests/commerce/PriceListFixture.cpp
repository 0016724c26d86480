/*
 * Inserts catalogue, staff, matrix and template rows for the tests with plain SQL, past the
 * application's own save code. The constructor stores one method that all items and groups then
 * refer to. Returned ids carry the data from call to call: a category id goes into an item, item
 * ids into a group, and template and group ids into the stored price-list rows, so parents have to
 * be added first.
 */
#include "PriceListFixture.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::test {

// Inserting starts at construction, so the database must already be open with its tables in place.
// It is held by reference and has to outlive the fixture.
PriceListFixture::PriceListFixture(db::Database& db) : m_db(db)
{
    m_methodId = insertedId(
        m_db,
        QStringLiteral("INSERT INTO method (code, name, active) VALUES ('AOAC', 'AOAC 999.10', 'A') RETURNING id"));
}

qint64 PriceListFixture::addCategory(const QString& name)
{
    // The caller gives just a name; the counter supplies the code, T1 for the first category of
    // this fixture and T2 for the next.
    return insertedId(m_db, QStringLiteral("INSERT INTO item_type (code, name) VALUES (:code, :name) RETURNING id"),
                      {{":code", QStringLiteral("T%1").arg(++m_codes)}, {":name", name}});
}

qint64 PriceListFixture::addItem(const QString& code, const QString& name, qint64 categoryId,
                                 std::optional<double> price, const QString& active)
{
    // The dialect's time expression is SQL text, so it is put into the statement through %1, while
    // the other variable values are bound. A missing price binds a null QVariant and is stored as
    // NULL, which differs from a price of 0.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES (:code, :name, :price, :method, 1, :type, :active, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code},
         {":name", name},
         {":price", price ? QVariant(*price) : QVariant()},
         {":method", m_methodId},
         {":type", categoryId},
         {":active", active}});
}

qint64 PriceListFixture::addGroup(const QString& code, const QString& name, std::optional<qint64> categoryId,
                                  const QString& priceVisible, const QList<qint64>& members, double price)
{
    // The category argument goes to group_category_id, while item_type_id is the fixed 1 for every
    // group. A group added without a category is therefore still one without a price-list
    // category, whatever item type 1 is.
    const qint64 id = insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, group_category_id, active,"
            " price_visible, system_staff, system_date)"
            " VALUES (:code, :name, :price, :method, 1, 1, :category, 'A', :visible, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code},
         {":name", name},
         {":price", price},
         {":method", m_methodId},
         {":category", categoryId ? QVariant(*categoryId) : QVariant()},
         {":visible", priceVisible.isEmpty() ? QVariant() : QVariant(priceVisible)}});
    // The links need the group's new id, so they follow its insert. An empty member list leaves a
    // group without links.
    for (qint64 member : members)
        db::execute(m_db, QStringLiteral("INSERT INTO grouping (group_item_id, item_id) VALUES (:group, :item)"),
                    {{":group", id}, {":item", member}});
    return id;
}

qint64 PriceListFixture::addStaff(const QString& code, const QString& name)
{
    // Section, staff group and the four role flags are fixed, so staff members added here differ
    // in code and name alone.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO staff (code, name, section_id, active, group_staff, team_leader, section_manager, lab_manager, japan_manager)"
            " VALUES (:code, :name, 0, 'A', 'RC', 'N', 'N', 'N', 'N') RETURNING id"),
        {{":code", code}, {":name", name}});
}

qint64 PriceListFixture::addTemplate(const QString& code, qint64 creator, const QString& defaultFlag,
                                     const QString& status, const QString& note)
{
    // The creator is stored as system_staff, the column by which the window tests tell a user's
    // own template from a colleague's.
    return insertedId(
        m_db,
        QStringLiteral("INSERT INTO price_template (code, note, default_flag, status, system_staff, system_date)"
                       " VALUES (:code, :note, :flag, :status, :staff, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code}, {":note", note}, {":flag", defaultFlag}, {":status", status}, {":staff", creator}});
}

void PriceListFixture::addItemRow(qint64 templateId, qint64 itemId, const QString& note)
{
    // An item row leaves group_item_id out, as a group row leaves item_id out. A null note is
    // replaced by an empty string, so omitting the note and passing an empty one bind the same
    // value.
    db::execute(m_db,
                QStringLiteral("INSERT INTO price_group (template_id, item_id, note, system_staff, system_date)"
                               " VALUES (:template, :item, :note, 1, %1)")
                    .arg(m_db.dialect().nowExpression()),
                {{":template", templateId}, {":item", itemId}, {":note", note.isNull() ? QStringLiteral("") : note}});
}

// The result is the id of the price_group row and not of the catalogue group; addMemberRow needs
// both.
qint64 PriceListFixture::addGroupRow(qint64 templateId, qint64 groupId, const QString& note)
{
    return insertedId(
        m_db,
        QStringLiteral("INSERT INTO price_group (template_id, group_item_id, note, system_staff, system_date)"
                       " VALUES (:template, :group, :note, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":template", templateId}, {":group", groupId}, {":note", note.isNull() ? QStringLiteral("") : note}});
}

// Takes groupRowId from addGroupRow and groupId from addGroup. All four ids have the same type, so
// the compiler does not notice a swap. Whether the item belongs to the group is not looked up
// here.
void PriceListFixture::addMemberRow(qint64 templateId, qint64 groupRowId, qint64 groupId, qint64 itemId,
                                    const QString& note)
{
    db::execute(
        m_db,
        QStringLiteral(
            "INSERT INTO price_detail (template_id, price_group_id, group_item_id, item_id, note, system_staff, system_date)"
            " VALUES (:template, :row, :group, :item, :note, 1, %1)")
            .arg(m_db.dialect().nowExpression()),
        {{":template", templateId},
         {":row", groupRowId},
         {":group", groupId},
         {":item", itemId},
         {":note", note.isNull() ? QStringLiteral("") : note}});
}

qint64 PriceListFixture::addMatrix(const QString& code, const QString& name, const QString& status)
{
    // A status other than the default "A" gives a matrix for checking that a list of active ones
    // leaves it out.
    return insertedId(m_db,
                      QStringLiteral("INSERT INTO matrix (code, name, status, system_staff, system_date)"
                                     " VALUES (:code, :name, :status, 1, %1) RETURNING id")
                          .arg(m_db.dialect().nowExpression()),
                      {{":code", code}, {":name", name}, {":status", status}});
}

} // namespace pelmora::test
