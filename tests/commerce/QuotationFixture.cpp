/*
 * Puts the catalogue, staff and customer rows of the quotation tests into the database by plain
 * SQL, and builds lines and drafts in memory that point to them. The constructor stores one
 * section, manager, method and customer, and later calls fall back on their ids: items and groups
 * take the method, drafts take the customer and the manager. Lines and drafts are only values, so
 * no quotation exists until a test hands a draft to a store.
 */
#include "QuotationFixture.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::test {

QuotationFixture::QuotationFixture(db::Database& db) : m_db(db)
{
    // The section must come first because the manager's row refers to it. The method must be
    // stored before any addItem or addGroup call, since both bind m_methodId.
    m_sectionId = addSection(QStringLiteral("CHEM"), QStringLiteral("Chemistry"));
    m_approverId = addManager(QStringLiteral("SM01"), QStringLiteral("Section Manager"), m_sectionId);
    m_methodId = addMethod(QStringLiteral("AOAC 999.10"));
    m_customerId = addCustomer(QStringLiteral("C001"), QStringLiteral("Golden Rice Co."));
}

qint64 QuotationFixture::addSection(const QString& code, const QString& name)
{
    return insertedId(m_db, QStringLiteral("INSERT INTO section (code, name) VALUES (:code, :name) RETURNING id"),
                      {{":code", code}, {":name", name}});
}

qint64 QuotationFixture::addManager(const QString& code, const QString& name, qint64 sectionId, const QString& active)
{
    // The section_manager flag is fixed to 'Y' and lab_manager to 'N', so whatever name a test
    // gives, the row is a section manager. Only the section and the active flag vary.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO staff (code, name, section_id, active, group_staff, team_leader, section_manager, lab_manager, japan_manager)"
            " VALUES (:code, :name, :section, :active, 'SM', 'N', 'Y', 'N', 'N') RETURNING id"),
        {{":code", code}, {":name", name}, {":section", sectionId}, {":active", active}});
}

qint64 QuotationFixture::addCustomer(const QString& code, const QString& name, const QString& active,
                                     const QString& name2, std::optional<double> specialDiscount)
{
    // The time is an SQL expression of the dialect, so it is put into the text, where it fills
    // both date columns; everything else is bound. A null name2 is replaced before binding,
    // because a null QString would reach the column as NULL. A missing discount is bound as an
    // empty QVariant and does become NULL.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO customer (code, name, name2, contact_name, address, tel, fax, mobile, active, special_discount,"
            " system_staff, system_date, update_staff, update_date)"
            " VALUES (:code, :name, :name2, 'Khun Somchai', '12 Rice Road', '02-111-2222', '02-111-3333', '081-000-0000', :active,"
            " :discount, 1, %1, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code},
         {":name", name},
         {":name2", name2.isNull() ? QStringLiteral("") : name2},
         {":active", active},
         {":discount", specialDiscount ? QVariant(*specialDiscount) : QVariant()}});
}

qint64 QuotationFixture::addMethod(const QString& name)
{
    // One counter serves methods, items and groups, so no two codes share a number. The
    // constructor's method takes M1, and the first item added after it becomes IT2.
    return insertedId(m_db,
                      QStringLiteral("INSERT INTO method (code, name, active) VALUES (:code, :name, 'A') RETURNING id"),
                      {{":code", QStringLiteral("M%1").arg(++m_codes)}, {":name", name}});
}

qint64 QuotationFixture::addItem(const QString& name, std::optional<double> price, const QString& active)
{
    // A price of nullopt is stored as NULL, which is different from a price of 0.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES (:code, :name, :price, :method, 1, 23, :active, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", QStringLiteral("IT%1").arg(++m_codes)},
         {":name", name},
         {":price", price ? QVariant(*price) : QVariant()},
         {":method", m_methodId},
         {":active", active}});
}

qint64 QuotationFixture::addGroup(const QString& name, double price, const QList<qint64>& members,
                                  const QString& active)
{
    // The group goes in before its members because each grouping row needs the new group's id.
    const qint64 id = insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES (:code, :name, :price, :method, 1, 1, :active, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", QStringLiteral("GR%1").arg(++m_codes)},
         {":name", name},
         {":price", price},
         {":method", m_methodId},
         {":active", active}});
    // Writes one row per entry, in the given order. An empty list leaves a group without members.
    for (qint64 member : members)
        db::execute(m_db, QStringLiteral("INSERT INTO grouping (group_item_id, item_id) VALUES (:group, :item)"),
                    {{":group", id}, {":item", member}});
    return id;
}

void QuotationFixture::setItemPrice(qint64 itemId, std::optional<double> price)
{
    // Changes the catalogue only. Lines built or stored earlier keep the amount they were given,
    // which lets a test tell today's price from the charged one.
    db::execute(m_db, QStringLiteral("UPDATE item_maintance SET price = :price WHERE id = :id"),
                {{":price", price ? QVariant(*price) : QVariant()}, {":id", itemId}});
}

workflow::TestLineRecord QuotationFixture::itemLine(qint64 itemId, const QString& name, double amount) const
{
    // The amount is the caller's and need not match the catalogue price. PirceGroupType is not set
    // here.
    workflow::TestLineRecord line;
    line.Flag = QStringLiteral("i");
    line.ItemId = itemId;
    line.Name = name;
    line.MethodDetail = QStringLiteral("AOAC 999.10");
    line.Amount = amount;
    return line;
}

workflow::TestLineRecord QuotationFixture::groupLine(qint64 groupId, const QString& name, double amount,
                                                     const QString& priceType,
                                                     const QList<std::pair<qint64, QString>>& members) const
{
    workflow::TestLineRecord line;
    line.Flag = QStringLiteral("g");
    line.ItemId = groupId;
    line.Name = name;
    line.MethodDetail = QStringLiteral("AOAC 999.10");
    line.Amount = amount;
    // The charged amount and the group's list price start out equal. They can differ after a load,
    // which reads the list price from the catalogue again.
    line.PriceGroup = amount;
    line.PirceGroupType = priceType;
    for (const auto& [id, memberName] : members) {
        workflow::TestDetailRecord member;
        member.NumericId = id;
        member.ItemName = memberName;
        // This differs from the group's own method above, so a stored row shows whether its method
        // came from the member or from the group.
        member.MethodDetail = QStringLiteral("ICP-MS");
        line.Details.append(member);
    }
    return line;
}

QuotationDraft QuotationFixture::draft(const QList<workflow::TestLineRecord>& lines, const QString& date)
{
    // Id stays unset, which makes the draft a new quotation; a test sets it to save over a stored
    // one. The lines are taken as they come, and an empty list makes a draft that the save checks
    // refuse.
    QuotationDraft draft;
    draft.DateText = date;
    draft.CustomerId = m_customerId;
    draft.Name = QStringLiteral("Golden Rice Co.");
    draft.Address = QStringLiteral("12 Rice Road");
    draft.Attn = QStringLiteral("Khun Somchai");
    draft.SampleDetail = QStringLiteral("Jasmine rice, 5 lots");
    draft.SampleQty = QStringLiteral("300-500 g.");
    draft.PeriodAnalysis = QStringLiteral("7-10 days");
    draft.LabStaff = m_approverId;
    draft.DiscountText = QStringLiteral("0.00");
    draft.VatText = QStringLiteral("7");
    draft.SamplesText = QStringLiteral("1");
    draft.Lines = lines;
    return draft;
}

} // namespace pelmora::test
