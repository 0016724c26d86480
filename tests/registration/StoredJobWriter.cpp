/*
 * Writes the rows of one job from the top down, because a child row needs the key that its
 * parent's insert returned: store() inserts the header and passes its id to storeLine(), which
 * passes the line's id to storeItem() and storeMarks(). Lines and group items share the same work
 * columns, so both statements are completed from one pair of lists and filled by bindWork().
 * Samples have no row of their own; their fields are repeated in the rows of their lines.
 */
#include "StoredJobWriter.h"

#include "db/Query.h"

namespace pelmora::registration::test {

namespace {

// Must list the columns in the same order as kWorkValues lists the placeholders, since an INSERT
// pairs the two by position. A new work column needs an entry in both lists and a bind in
// bindWork().
const QString kWork = QStringLiteral(
    "method_detail, method_id, method_code, instrument_id, analysts_staff, status, result, result_date, process_date,"
    " unit, commence_date, scope, matrix_mrl_id, mrl_value, hq_loq_value, unit_value, detected_value, apply_detection,"
    " apply_mrl, half_mrl");
const QString kWorkValues = QStringLiteral(
    ":method_detail, :method_id, :method_code, :instrument_id, :analysts_staff, :status, :result, :result_date,"
    " :process_date, :unit, :commence_date, :scope, :matrix_mrl_id, :mrl_value, :hq_loq_value, :unit_value,"
    " :detected_value, :apply_detection, :apply_mrl, :half_mrl");

// Turns empty text into a null that still has the type QString, so that an unset text is not
// stored as an empty string. "Y" passes through unchanged.
QVariant orNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(text);
}

// Takes the common base of lines and group items, so one function serves both. The statement must
// already contain kWorkValues, where the placeholders bound here come from.
void bindWork(db::Query& q, const workflow::AnalysisLineFields& f)
{
    q.bind(":method_detail", f.MethodDetail)
        .bind(":method_id", f.MethodId)
        .bind(":method_code", f.MethodCode)
        .bind(":instrument_id", f.InstrumentId)
        .bind(":analysts_staff", f.AnalystsStaff)
        .bind(":status", f.Status)
        .bind(":result", f.Result)
        .bind(":result_date", f.ResultDate)
        .bind(":process_date", f.ProcessDate)
        .bind(":unit", f.Unit)
        .bind(":commence_date", f.CommenceDate)
        .bind(":scope", orNull(f.Scope))
        .bind(":matrix_mrl_id", f.MatrixMrlId)
        .bind(":mrl_value", f.MrlValue)
        .bind(":hq_loq_value", f.HqLoqValue)
        .bind(":unit_value", f.UnitValue)
        .bind(":detected_value", f.DetectedValue)
        .bind(":apply_detection", orNull(f.ApplyDetection))
        .bind(":apply_mrl", orNull(f.ApplyMrl))
        .bind(":half_mrl", orNull(f.HalfMrl));
}

} // namespace

// A sample without lines leaves no trace in the tables, since only line rows carry its data.
qint64 StoredJobWriter::store(JobHeader& h, QList<SampleRecord>& samples)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date,"
            " customer_id, customer_id_cer, customer_address, cus_invoice_address, customer_cert, vat, discount, currency_id,"
            " ex_rate, term_of_payment, remarks, physical_check_by, packaging_detail, inv_no, inv_date, flag_urgent, status,"
            " expire_date, ma_sbs, reception_note)"
            " VALUES (:system_staff, :system_date, :flag, :batch, :receive_date, :receive_by, :due_date, :customer,"
            " :customer_cer, :customer_address, :cus_invoice_address, :customer_cert, :vat, :discount, :currency, :ex_rate,"
            " :term, :remarks, :check, :packaging, :inv_no, :inv_date, :urgent, :status, :expire, :ma_sbs, :note) RETURNING id"));
    q.bind(":system_staff", h.SystemStaff)
        .bind(":system_date", h.SystemDate)
        .bind(":flag", h.RegisFlag)
        .bind(":batch", h.BatchNo)
        .bind(":receive_date", h.ReceiveDate)
        .bind(":receive_by", h.ReceiveBy)
        .bind(":due_date", h.DueDate)
        .bind(":customer", h.CustomerId)
        .bind(":customer_cer", h.CustomerIdCer)
        .bind(":customer_address", h.CustomerAddress)
        .bind(":cus_invoice_address", h.CusInvoiceAddress)
        .bind(":customer_cert", h.CustomerCert)
        .bind(":vat", h.Vat)
        .bind(":discount", h.Discount)
        .bind(":currency", h.CurrencyId)
        .bind(":ex_rate", h.ExRate)
        .bind(":term", h.TermOfPayment)
        .bind(":remarks", h.Remarks)
        .bind(":check", h.PhysicalCheckBy)
        .bind(":packaging", h.PackagingDetail)
        .bind(":inv_no", h.InvNo)
        .bind(":inv_date", h.InvDate)
        .bind(":urgent", h.FlagUrgent)
        .bind(":status", h.Status)
        .bind(":expire", h.ExpireDate)
        .bind(":ma_sbs", h.MaSbs)
        .bind(":note", h.ReceptionNote);
    // RETURNING id makes the insert yield the new key. It must be read before the loop, because
    // the line rows refer to it.
    h.Id = q.scalar()->toLongLong();
    for (SampleRecord& sample : samples) {
        for (workflow::TestLineRecord& line : sample.Lines)
            storeLine(*h.Id, sample, line);
    }
    return *h.Id;
}

qint64 StoredJobWriter::storeLine(qint64 jobId, const SampleRecord& sample, workflow::TestLineRecord& line)
{
    // One arg() call fills both markers: %1 gets the column list and %2 the placeholders. Staff
    // and date are fixed literals here, whereas a group item brings its own.
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (system_staff, system_date, sample_regis_id, sample_no, sample_id, lab_iden,"
            " customer_reference, sample_description, commodity_id, first_chemist, item_maintance_id, group_item_maintance_id,"
            " amount, order_no, PirceGroupType, %1)"
            " VALUES (1, '2015-06-12 09:00:00', :job, :sample_no, :sample_type, :lab_iden, :reference, :description, :commodity,"
            " :chemist, :item, :group, :amount, :order_no, :price_type, %2) RETURNING id")
            .arg(kWork, kWorkValues));
    // ItemId goes into exactly one of two columns, the item's or the group's. When the line is not
    // a single item and ItemId is 9, :item is bound as nullopt and :group as 9. A missing sample
    // number is bound as empty text, not as a null.
    const bool single = line.IsSingleItem();
    q.bind(":job", jobId)
        .bind(":sample_no", sample.SampleNo.value_or(QString::fromLatin1("")))
        .bind(":sample_type", sample.SampleId)
        .bind(":lab_iden", sample.LabIden)
        .bind(":reference", sample.CustomerReference)
        .bind(":description", sample.SampleDescription)
        .bind(":commodity", sample.CommodityId)
        .bind(":chemist", sample.FirstChemistId)
        .bind(":item", single ? std::optional(line.ItemId) : std::nullopt)
        .bind(":group", single ? std::nullopt : std::optional(line.ItemId))
        .bind(":amount", line.Amount)
        .bind(":order_no", line.OrderNo)
        .bind(":price_type", orNull(line.PirceGroupType));
    bindWork(q, line);
    // The key is needed three times: in the record, as the parent of the marks and as the parent
    // of the group items.
    const qint64 id = q.scalar()->toLongLong();
    line.Id = id;
    line.LoadedId = id;
    storeMarks(QStringLiteral("sample_regis_group_id"), id, line.IdIso);
    for (workflow::TestDetailRecord& item : line.Details)
        storeItem(id, item);
    return id;
}

void StoredJobWriter::storeItem(qint64 lineId, workflow::TestDetailRecord& item)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_detail (system_staff, system_date, sample_regis_group_id, item_maintance_id, amount,"
            " order_no, %1) VALUES (:system_staff, :system_date, :line, :item, :amount, :order_no, %2) RETURNING id")
            .arg(kWork, kWorkValues));
    q.bind(":system_staff", item.SystemStaff)
        .bind(":system_date", item.SystemDate)
        .bind(":line", lineId)
        .bind(":item", item.ItemMaintanceId)
        .bind(":amount", item.Amount)
        .bind(":order_no", item.OrderNo);
    bindWork(q, item);
    item.Id = q.scalar()->toLongLong();
    item.NumericId = *item.Id;
    storeMarks(QStringLiteral("sample_regis_detail_id"), *item.Id, item.IdIso);
}

// Writes one link row per mark and none for an empty list. The column decides whether the link
// belongs to a line or to a group item; arg() puts it into the text because SQL cannot bind a
// column name.
void StoredJobWriter::storeMarks(const QString& column, qint64 id, const QList<qint64>& marks)
{
    for (qint64 mark : marks)
        db::execute(m_db, QStringLiteral("INSERT INTO iso_sample (iso_master_id, %1) VALUES (:mark, :id)").arg(column),
                    {{":mark", mark}, {":id", id}});
}

} // namespace pelmora::registration::test
