/*
 * Loads, saves and deletes quotations and looks up the customers, approvers and notes around them.
 * A quotation is one header row with its quotation_detail rows; save writes the header first,
 * since writeLines needs its id, and replaces the detail rows as a whole. save and remove check
 * the role first and then work inside one transaction, which an early return leaves uncommitted. A
 * group line has no row of its own: writeLines spreads it over its members' rows and loadLines
 * puts it together again.
 */
#include "commerce/QuotationStore.h"

#include "commerce/QuotationLines.h"
#include "commerce/QuotationMoney.h"
#include "commerce/QuotationNumbers.h"
#include "commerce/QuotationRights.h"
#include "db/Database.h"
#include "db/Dialect.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "workflow/GroupLinePricing.h"

namespace pelmora::commerce {

namespace {

// The parentheses matter where AND follows: without them the further conditions would bind to
// lab_manager alone.
const QString kApproverCondition = QStringLiteral("(section_manager = 'Y' OR lab_manager = 'Y')");

// Reads id and name by position, so each query passed here must select them in that order.
QList<ApproverChoice> approverRows(db::Query& query)
{
    QList<ApproverChoice> choices;
    while (query.next())
        choices.append({query.int64(0), query.text(1)});
    return choices;
}

// An invalid QVariant is bound as NULL, so an empty text is stored as NULL and not as an empty
// string.
QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

// Rounds to whole cents before storing, by the same rule as the shown line prices: 0.285 is
// written as 0.29.
QVariant money(double amount)
{
    return double(ToCents(amount)) / 100.0;
}

// The header columns that every save writes, bound from the draft.
void bindHeader(db::Query& query, const QuotationDraft& draft, qint64 staffId)
{
    // Insert and update share these placeholder names, so a new header column needs a bind here
    // and a place in both statements. The caller binds :no or :id itself. The draft must have
    // passed CheckQuotationDraft, because nothing is checked again here.
    query.bind(QStringLiteral(":staff"), staffId)
        .bind(QStringLiteral(":qt_date"), DraftDate(draft))
        .bind(QStringLiteral(":customer"), draft.CustomerId)
        .bind(QStringLiteral(":name"), draft.Name.trimmed())
        .bind(QStringLiteral(":address"), draft.Address.trimmed())
        .bind(QStringLiteral(":attn"), draft.Attn.trimmed())
        .bind(QStringLiteral(":detail"), draft.SampleDetail.trimmed())
        .bind(QStringLiteral(":qty"), draft.SampleQty.trimmed())
        .bind(QStringLiteral(":period"), draft.PeriodAnalysis.trimmed())
        .bind(QStringLiteral(":validity"), draft.Validity.trimmed())
        .bind(QStringLiteral(":lab_staff"), draft.LabStaff)
        .bind(QStringLiteral(":remarks"), draft.Remarks.trimmed())
        .bind(QStringLiteral(":discount"), DraftRate(draft.DiscountText))
        .bind(QStringLiteral(":vat"), DraftRate(draft.VatText))
        .bind(QStringLiteral(":tel"), draft.Tel.trimmed())
        .bind(QStringLiteral(":fax"), draft.Fax.trimmed())
        .bind(QStringLiteral(":mobile"), draft.Mobile.trimmed())
        .bind(QStringLiteral(":pax"), DraftSamples(draft.SamplesText))
        .bind(QStringLiteral(":mdl"), draft.PrintMdl ? QStringLiteral("Y") : QStringLiteral("N"));
}

// Fills the outcome of a save that stored nothing; the refusal is set only when a check of the
// draft failed.
QuotationSaveOutcome unsaved(QuotationSaveOutcome::Result result,
                             std::optional<QuotationRefusal> refusal = std::nullopt)
{
    QuotationSaveOutcome outcome;
    outcome.result = result;
    outcome.refusal = refusal;
    return outcome;
}

} // namespace

QuotationStore::QuotationStore(db::Database& db) : m_db(db) {}

// Looks a quotation up by its number as given; an unknown number gives nothing. The header comes
// from one statement and the lines from a second one in loadLines.
std::optional<StoredQuotation> QuotationStore::load(const QString& qtNo)
{
    // Left joins keep the quotation in the result when its customer, staff or section is absent.
    db::Query header(
        m_db,
        QStringLiteral(
            "SELECT q.id, q.qt_no, q.qt_date, c.id AS customer_id, c.code AS customer_code, q.tel, q.fax, q.name, q.address,"
            " q.attn, q.sample_detail, q.sample_qty, q.period_analysis, q.validity, s1.name AS qt_staff,"
            " se.name AS qt_staff_section, q.lab_staff, s2.name AS lab_staff_name, q.remarks, q.status, q.system_staff,"
            " q.system_date, q.vat, q.discount, q.mobile, c.name AS c_name, c.name2 AS c_name2, c.contact_name AS c_contact,"
            " c.contact_name2 AS c_contact2, c.address AS c_address, c.address2 AS c_address2, q.sample_pax, q.print_mdl"
            " FROM quotation q"
            " LEFT JOIN staff s1 ON q.qt_staff_id = s1.id"
            " LEFT JOIN staff s2 ON q.lab_staff = s2.id"
            " LEFT JOIN customer c ON q.customer_id = c.id"
            " LEFT JOIN section se ON s1.section_id = se.id"
            " WHERE q.qt_no = :no"));
    header.bind(QStringLiteral(":no"), qtNo).exec();
    if (!header.next())
        return std::nullopt;

    StoredQuotation quotation;
    quotation.Id = header.int64("id");
    quotation.QtNo = header.text("qt_no").trimmed();
    if (!header.isNull("qt_date"))
        quotation.QuotationDate = header.date("qt_date");
    // This is c.id and not q.customer_id, so a customer that is no longer in its table leaves the
    // id unset.
    quotation.CustomerId = header.optInt64("customer_id");
    quotation.CustomerCode = header.text("customer_code");
    quotation.Tel = header.text("tel");
    quotation.Fax = header.text("fax");
    quotation.Name = header.text("name");
    quotation.Address = header.text("address");
    quotation.Attn = header.text("attn");
    quotation.SampleDetail = header.text("sample_detail");
    quotation.SampleQty = header.text("sample_qty");
    quotation.PeriodAnalysis = header.text("period_analysis");
    quotation.Validity = header.text("validity");
    quotation.StaffName = header.text("qt_staff");
    quotation.SectionName = header.text("qt_staff_section");
    quotation.LabStaff = header.optInt64("lab_staff");
    quotation.ApproverName = header.text("lab_staff_name");
    quotation.Remarks = header.text("remarks");
    quotation.Status = header.text("status").trimmed();
    quotation.SystemStaff = header.int64("system_staff");
    quotation.SystemDate = header.dateTime("system_date");
    quotation.Vat = header.optReal("vat");
    quotation.Discount = header.optReal("discount");
    quotation.Mobile = header.text("mobile");
    quotation.Customer.Id = quotation.CustomerId;
    quotation.Customer.Code = quotation.CustomerCode;
    quotation.Customer.Name = header.text("c_name");
    quotation.Customer.Name2 = header.text("c_name2");
    quotation.Customer.ContactName = header.text("c_contact");
    quotation.Customer.ContactName2 = header.text("c_contact2");
    quotation.Customer.Address = header.text("c_address");
    quotation.Customer.Address2 = header.text("c_address2");
    quotation.SamplePax = header.optInt64("sample_pax");
    quotation.PrintMdl = header.text("print_mdl").trimmed() != QLatin1String("N");
    quotation.Lines = loadLines(quotation.Id);
    return quotation;
}

// Rebuilds the lines from flat detail rows. A row without a group id is a line by itself; the
// others are gathered under a line opened at their group's first row. The ORDER BY is part of
// this: it keeps a group's rows together, so a comparison with the last line is enough.
QList<workflow::TestLineRecord> QuotationStore::loadLines(qint64 id)
{
    // One statement for the lines and the catalogue's current values: the single items first by
    // name, then the member rows of each group by group id and item name. A group's members exist
    // only while the item and the group are in the catalogue.
    db::Query rows(
        m_db, QStringLiteral(
                  "SELECT q.group_item_maintance_id AS group_id, q.item_maintance_id AS item_id, i.name AS item_name,"
                  " i.price AS item_price, q.method_detail, q.amount, q.pircegrouptype,"
                  " g.name AS group_name, g.price AS group_price, m.name AS group_method"
                  " FROM quotation_detail q"
                  " LEFT JOIN item_maintance i ON i.id = q.item_maintance_id"
                  " LEFT JOIN group_item_maintance g ON g.id = q.group_item_maintance_id"
                  " LEFT JOIN method m ON m.id = g.method_id"
                  " WHERE q.quotation_id = :id"
                  " AND (q.group_item_maintance_id IS NULL OR (i.id IS NOT NULL AND g.id IS NOT NULL))"
                  " ORDER BY COALESCE(q.group_item_maintance_id, 0), lower(i.name), q.id"));
    rows.bind(QStringLiteral(":id"), id).exec();

    QList<workflow::TestLineRecord> lines;
    while (rows.next()) {
        const std::optional<qint64> groupId = rows.optInt64("group_id");
        if (!groupId) {
            workflow::TestLineRecord item;
            item.Flag = QStringLiteral("I");
            item.ItemId = rows.int64("item_id");
            item.Name = rows.text("item_name");
            item.MethodDetail = rows.text("method_detail");
            item.Amount = rows.real("amount");
            lines.append(item);
            continue;
        }
        // Rows of groups 7, 7 and 9 open a line, join it and open another. The flag is compared
        // too, since a single item's id may equal the group's.
        if (lines.isEmpty() || !IsGroupLine(lines.last()) || lines.last().ItemId != *groupId) {
            workflow::TestLineRecord group;
            group.Flag = QStringLiteral("g");
            group.ItemId = *groupId;
            group.Name = rows.text("group_name");
            group.MethodDetail = rows.text("group_method");
            group.PriceGroup = rows.real("group_price");
            // writeLines repeats the line's charge on each member row, so the first row is enough
            // and the amounts must not be added up.
            group.Amount = rows.real("amount");
            group.PirceGroupType = rows.text("pircegrouptype").trimmed();
            lines.append(group);
        }
        workflow::TestDetailRecord member;
        member.NumericId = rows.int64("item_id");
        member.ItemMaintanceId = member.NumericId;
        member.ItemName = rows.text("item_name");
        member.MethodDetail = rows.text("method_detail");
        // A member's price is the catalogue's current one; the amount stored in the row belongs to
        // the group as a whole.
        member.Amount = workflow::RoundHalfToEven(rows.real("item_price"));
        lines.last().Details.append(member);
    }
    return lines;
}

// The role is checked before the draft, and both before the transaction opens. A draft without an
// id becomes a new quotation with a fresh number; one with an id overwrites the stored quotation.
QuotationSaveOutcome QuotationStore::save(const QuotationDraft& draft, qint64 staffId, common::Role role)
{
    using Result = QuotationSaveOutcome::Result;
    if (QuotationRights::table().denies(role, QuotationAction::Save))
        return unsaved(Result::NotAllowed);
    if (const auto refusal = CheckQuotationDraft(draft))
        return unsaved(Result::Refused, refusal);

    // The time is an SQL expression of the dialect, so arg puts it into the statement text instead
    // of a bind, at every %1.
    const QString now = m_db.dialect().nowExpression();
    db::Transaction tx(m_db);
    QuotationSaveOutcome outcome;
    if (!draft.Id) {
        // The number is taken inside tx so that it is committed together with the row that uses
        // it.
        outcome.qtNo = NextQuotationNo(tx, DraftDate(draft));
        db::Query insert(
            m_db,
            QStringLiteral(
                "INSERT INTO quotation (qt_no, qt_date, customer_id, name, address, attn, qt_staff_id, lab_staff, sample_detail,"
                " sample_qty, sample_pax, period_analysis, validity, remarks, status, discount, vat, print_mdl, tel, fax, mobile,"
                " system_staff, system_date, update_staff, update_date)"
                " VALUES (:no, :qt_date, :customer, :name, :address, :attn, :staff, :lab_staff, :detail,"
                " :qty, :pax, :period, :validity, :remarks, 'N', :discount, :vat, :mdl, :tel, :fax, :mobile,"
                " :staff, %1, :staff, %1) RETURNING id")
                .arg(now));
        insert.bind(QStringLiteral(":no"), outcome.qtNo);
        bindHeader(insert, draft, staffId);
        outcome.id = insert.scalar().value_or(QVariant()).toLongLong();
        insert.finish();
    } else {
        // The number and the creator stay as they were stored.
        db::Query update(
            m_db,
            QStringLiteral(
                "UPDATE quotation SET qt_date = :qt_date, customer_id = :customer, name = :name, address = :address,"
                " attn = :attn, qt_staff_id = :staff, lab_staff = :lab_staff, sample_detail = :detail, sample_qty = :qty,"
                " sample_pax = :pax, period_analysis = :period, validity = :validity, remarks = :remarks, status = 'N',"
                " discount = :discount, vat = :vat, print_mdl = :mdl, tel = :tel, fax = :fax, mobile = :mobile,"
                " update_staff = :staff, update_date = %1"
                " WHERE id = :id RETURNING qt_no")
                .arg(now));
        // Every update also sets the status back to N, whatever it was before.
        update.bind(QStringLiteral(":id"), *draft.Id);
        bindHeader(update, draft, staffId);
        // No returned row means that no quotation has this id any more. The save then ends before
        // the detail rows are touched and without a commit.
        const std::optional<QVariant> storedNo = update.scalar();
        update.finish();
        if (!storedNo)
            return unsaved(Result::Gone);
        outcome.id = *draft.Id;
        outcome.qtNo = storedNo->toString().trimmed();
        // The detail rows are removed and written anew below, so changed, added and deleted lines
        // need no comparison with the stored ones. Both steps belong in tx: committed apart, a
        // failure between them would leave a header without lines.
        db::execute(m_db, QStringLiteral("DELETE FROM quotation_detail WHERE quotation_id = :id"),
                    {{QStringLiteral(":id"), *draft.Id}});
    }
    writeLines(outcome.id, draft.Lines);
    tx.commit();
    return outcome;
}

// Flattens the lines into detail rows. A single item gives one row with a NULL group and type Y; a
// group gives one row per member, each with the group's id, charge and price type. A group of
// three members charged 500 gives three rows of 500, which loadLines reads as one charge.
void QuotationStore::writeLines(qint64 id, const QList<workflow::TestLineRecord>& lines)
{
    QList<db::Query::Values> rows;
    for (const workflow::TestLineRecord& line : lines) {
        if (!IsGroupLine(line)) {
            rows.append({{QStringLiteral(":group"), QVariant()},
                         {QStringLiteral(":item"), line.ItemId},
                         {QStringLiteral(":method"), textOrNull(line.MethodDetail)},
                         {QStringLiteral(":amount"), money(line.Amount)},
                         {QStringLiteral(":type"), QStringLiteral("Y")}});
            continue;
        }
        for (const workflow::TestDetailRecord& member : line.Details)
            rows.append({{QStringLiteral(":group"), line.ItemId},
                         {QStringLiteral(":item"), member.NumericId},
                         {QStringLiteral(":method"), textOrNull(member.MethodDetail)},
                         {QStringLiteral(":amount"), money(line.Amount)},
                         {QStringLiteral(":type"), textOrNull(line.PirceGroupType.trimmed())}});
    }
    if (rows.isEmpty())
        return;
    db::Query insert(
        m_db,
        QStringLiteral(
            "INSERT INTO quotation_detail (quotation_id, group_item_maintance_id, item_maintance_id, method_detail, amount, pircegrouptype)"
            " VALUES (:quotation, :group, :item, :method, :amount, :type)"));
    // The quotation id is the same for all rows, so it is bound once and kept out of the row
    // values.
    insert.bind(QStringLiteral(":quotation"), id);
    insert.execBatch(rows);
}

// Deletes the detail rows and then the header. The count of deleted headers decides the outcome:
// with none the result is Gone and nothing is committed, so Deleted is returned only after a
// commit.
QuotationDeleteOutcome QuotationStore::remove(qint64 id, common::Role role)
{
    if (QuotationRights::table().denies(role, QuotationAction::Delete))
        return QuotationDeleteOutcome::NotAllowed;
    db::Transaction tx(m_db);
    db::execute(m_db, QStringLiteral("DELETE FROM quotation_detail WHERE quotation_id = :id"),
                {{QStringLiteral(":id"), id}});
    if (db::execute(m_db, QStringLiteral("DELETE FROM quotation WHERE id = :id"), {{QStringLiteral(":id"), id}}) == 0)
        return QuotationDeleteOutcome::Gone;
    tx.commit();
    return QuotationDeleteOutcome::Deleted;
}

// Finds an active customer by code, with case disregarded and outer spaces trimmed off the typed
// code. When several match, the one with the lowest id is taken. SpecialDiscount stays unset here.
std::optional<QuotationCustomer> QuotationStore::customerByCode(const QString& code)
{
    db::Query query(
        m_db,
        QStringLiteral("SELECT id, code, name, contact_name, fax, tel, address, mobile, name2, contact_name2, address2"
                       " FROM customer WHERE active = 'A' AND lower(code) = lower(:code) ORDER BY id"));
    query.bind(QStringLiteral(":code"), code.trimmed()).exec();
    if (!query.next())
        return std::nullopt;
    QuotationCustomer customer;
    customer.Id = query.int64("id");
    customer.Code = query.text("code");
    customer.Name = query.text("name");
    customer.ContactName = query.text("contact_name");
    customer.Fax = query.text("fax");
    customer.Tel = query.text("tel");
    customer.Address = query.text("address");
    customer.Mobile = query.text("mobile");
    customer.Name2 = query.text("name2");
    customer.ContactName2 = query.text("contact_name2");
    customer.Address2 = query.text("address2");
    return customer;
}

// Offers the active managers of one section and falls back to those of all sections when it has
// none, so the list is empty only when there is no active manager at all.
QList<ApproverChoice> QuotationStore::sectionApprovers(qint64 sectionId)
{
    db::Query query(
        m_db,
        QStringLiteral("SELECT id, name FROM staff WHERE %1 AND active = 'A' AND section_id = :section ORDER BY id")
            .arg(kApproverCondition));
    query.bind(QStringLiteral(":section"), sectionId).exec();
    const QList<ApproverChoice> ofSection = approverRows(query);
    if (!ofSection.isEmpty())
        return ofSection;
    // A section without a manager of its own (customer service, sample reception): the quotation
    // still needs an approver, so every active lab and section manager is offered.
    db::Query every(
        m_db,
        QStringLiteral("SELECT id, name FROM staff WHERE %1 AND active = 'A' ORDER BY id").arg(kApproverCondition));
    every.exec();
    return approverRows(every);
}

// Lists the managers together with the given approver, even if that person is no manager now.
// Inactive staff are included, unlike in sectionApprovers, so an approver who has become inactive
// still appears. Without an approver, 0 is bound in its place.
QList<ApproverChoice> QuotationStore::approversWith(std::optional<qint64> approverId)
{
    db::Query query(m_db, QStringLiteral("SELECT id, name FROM staff WHERE id = :approver OR %1 ORDER BY id DESC")
                              .arg(kApproverCondition));
    query.bind(QStringLiteral(":approver"), approverId.value_or(0)).exec();
    return approverRows(query);
}

// Takes the section's active manager with the highest id. Unlike sectionApprovers it does not fall
// back to other sections: a section without a manager gives nothing.
std::optional<ApproverChoice> QuotationStore::defaultApprover(qint64 sectionId)
{
    db::Query query(
        m_db,
        QStringLiteral(
            "SELECT id, name FROM staff WHERE %1 AND active = 'A' AND section_id = :section ORDER BY id DESC LIMIT 1")
            .arg(kApproverCondition));
    query.bind(QStringLiteral(":section"), sectionId).exec();
    const QList<ApproverChoice> rows = approverRows(query);
    return rows.isEmpty() ? std::nullopt : std::optional<ApproverChoice>(rows.first());
}

// The id is not used, and a missing note row gives an empty text instead of an error.
QString QuotationStore::QuotationDenoteText(qint64 /*id*/)
{
    // One text of the site for every quotation.
    db::Query query(m_db, QStringLiteral("SELECT note FROM quotation_note WHERE id = 1"));
    const std::optional<QVariant> note = query.scalar();
    return note ? note->toString() : QString();
}

} // namespace pelmora::commerce
