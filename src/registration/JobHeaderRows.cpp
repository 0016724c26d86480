/*
 * Stores and loads the header of a job as one sample_regis row. Insert and update build their
 * statements from the same list, kEditedColumns, and fill them through bindEdited, so the list and
 * the bindings must stay in step. Reading goes through kHeaderQuery, whose columns HeaderColumn
 * numbers. The two directions differ: the joined names, the registration stamp, the status and the
 * expiry date are read into the record but not saved from it.
 */
#include "registration/JobHeaderRows.h"

#include "db/Database.h"
#include "db/Query.h"

#include <QStringList>

namespace pelmora::registration {

namespace {

// The columns of the header query, in the order of its select list.
enum HeaderColumn {
    // The values are column positions counted from 0: ReceiveByName is 7 and reads the eighth
    // column, st.name. A column added to the query needs its entry at the same place, or the
    // entries after it read the wrong column.
    Id,
    SystemStaff,
    SystemDate,
    RegisFlag,
    BatchNo,
    ReceiveDate,
    ReceiveBy,
    ReceiveByName,
    DueDate,
    CustomerId,
    CustomerName,
    CustomerIdCer,
    CustomerAddress,
    CusInvoiceAddress,
    CustomerCert,
    Vat,
    Discount,
    CurrencyId,
    CurrencyCode,
    ExRate,
    TermOfPayment,
    Remarks,
    PhysicalCheckBy,
    PhysicalCheckByName,
    PackagingDetail,
    InvNo,
    InvDate,
    FlagUrgent,
    Status,
    ExpireDate,
    MaSbs,
    ReceptionNote,
};

// The LEFT JOINs keep a header whose staff, customer or currency id is empty or has no matching
// row; the joined name is then NULL. The customer's name comes from the customer table, while both
// addresses and the certificate name are the job's own columns. staff is joined twice, once for
// the receiver and once for the physical check.
const QString kHeaderQuery = QStringLiteral(
    "SELECT sr.id, sr.system_staff, sr.system_date, sr.regis_flag, sr.batch_no, sr.receive_date, sr.receive_by, st.name,"
    " sr.due_date, sr.customer_id, cu.name, sr.customer_id_cer, sr.customer_address, sr.cus_invoice_address,"
    " sr.customer_cert, sr.vat, sr.discount, sr.currency_id, cr.code, sr.ex_rate, sr.term_of_payment, sr.remarks,"
    " sr.physical_check_by, pc.name, sr.packaging_detail, sr.inv_no, sr.inv_date, sr.flag_urgent, sr.status,"
    " sr.expire_date, sr.ma_sbs, sr.reception_note"
    " FROM sample_regis sr"
    " LEFT JOIN staff st ON st.id = sr.receive_by"
    " LEFT JOIN staff pc ON pc.id = sr.physical_check_by"
    " LEFT JOIN customer cu ON cu.id = sr.customer_id"
    " LEFT JOIN currency cr ON cr.id = sr.currency_id"
    " WHERE sr.regis_flag = :flag AND sr.batch_no = :batch");

// Keeps NULL apart from a date, so that an unset due or invoice date arrives as an empty optional.
std::optional<QDate> optDate(const db::Query& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return q.date(column);
}

// The same distinction for the columns with a time of day, system_date and expire_date.
std::optional<QDateTime> optDateTime(const db::Query& q, int column)
{
    if (q.isNull(column))
        return std::nullopt;
    return q.dateTime(column);
}

// The columns that insert and update both write, with their placeholders.
const QString kEditedColumns[] = {
    QStringLiteral("regis_flag"),
    QStringLiteral("batch_no"),
    QStringLiteral("receive_date"),
    QStringLiteral("receive_by"),
    QStringLiteral("due_date"),
    QStringLiteral("customer_id"),
    QStringLiteral("customer_id_cer"),
    QStringLiteral("description"),
    QStringLiteral("vat"),
    QStringLiteral("discount"),
    QStringLiteral("currency_id"),
    QStringLiteral("ex_rate"),
    QStringLiteral("term_of_payment"),
    QStringLiteral("remarks"),
    QStringLiteral("physical_check_by"),
    QStringLiteral("packaging_detail"),
    QStringLiteral("inv_no"),
    QStringLiteral("inv_date"),
    QStringLiteral("flag_urgent"),
    QStringLiteral("cus_invoice_address"),
    QStringLiteral("customer_address"),
    QStringLiteral("ma_sbs"),
    QStringLiteral("customer_cert"),
    QStringLiteral("reception_note"),
};

// Binds one value for each name in kEditedColumns; the statement of q must contain those
// placeholders. JobHeader has no field for description, so that column gets a fixed text.
void bindEdited(db::Query& q, const JobHeader& h)
{
    q.bind(QStringLiteral(":regis_flag"), h.RegisFlag)
        .bind(QStringLiteral(":batch_no"), h.BatchNo)
        .bind(QStringLiteral(":receive_date"), h.ReceiveDate)
        .bind(QStringLiteral(":receive_by"), h.ReceiveBy)
        .bind(QStringLiteral(":due_date"), h.DueDate)
        .bind(QStringLiteral(":customer_id"), h.CustomerId)
        .bind(QStringLiteral(":customer_id_cer"), h.CustomerIdCer)
        .bind(QStringLiteral(":description"), QString::fromLatin1(""))
        .bind(QStringLiteral(":vat"), h.Vat)
        .bind(QStringLiteral(":discount"), h.Discount)
        .bind(QStringLiteral(":currency_id"), h.CurrencyId)
        .bind(QStringLiteral(":ex_rate"), h.ExRate)
        .bind(QStringLiteral(":term_of_payment"), h.TermOfPayment)
        .bind(QStringLiteral(":remarks"), h.Remarks)
        .bind(QStringLiteral(":physical_check_by"), h.PhysicalCheckBy)
        .bind(QStringLiteral(":packaging_detail"), h.PackagingDetail)
        .bind(QStringLiteral(":inv_no"), h.InvNo)
        .bind(QStringLiteral(":inv_date"), h.InvDate)
        .bind(QStringLiteral(":flag_urgent"), h.FlagUrgent)
        .bind(QStringLiteral(":cus_invoice_address"), h.CusInvoiceAddress)
        .bind(QStringLiteral(":customer_address"), h.CustomerAddress)
        .bind(QStringLiteral(":ma_sbs"), h.MaSbs)
        .bind(QStringLiteral(":customer_cert"), h.CustomerCert)
        .bind(QStringLiteral(":reception_note"), h.ReceptionNote);
}

} // namespace

// Stores a new header and returns its id. The Id and Status of the record are not used: the id
// comes back from the database and the status starts as 'SE'. The record is not changed, so the
// caller has to take over the returned id.
qint64 InsertJobHeader(db::Database& db, const JobHeader& header, qint64 staffId)
{
    QStringList columns{QStringLiteral("system_staff"), QStringLiteral("system_date"), QStringLiteral("status")};
    // These three values match the three columns above by position, and the loop extends both
    // lists together. The current time is an SQL expression of the dialect, so it goes into the
    // statement's text and is not bound.
    QStringList values{QStringLiteral(":staff"), db.dialect().nowExpression(), QStringLiteral("'SE'")};
    for (const QString& column : kEditedColumns) {
        columns << column;
        // The placeholder is the column name after a colon, the form that bindEdited uses: vat
        // gives :vat.
        values << QLatin1Char(':') + column;
    }
    db::Query q(db, QStringLiteral("INSERT INTO sample_regis (%1) VALUES (%2) RETURNING id")
                        .arg(columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":staff"), staffId);
    bindEdited(q, header);
    // scalar() runs the INSERT and gives the id from its RETURNING clause.
    return q.scalar()->toLongLong();
}

// Overwrites the edited columns of the stored row and stamps who changed it and when; system_staff
// and system_date keep the original registration. The result is false when no row has the id. An
// empty Id ends the same way, because a comparison with NULL matches no row.
bool UpdateJobHeader(db::Database& db, const JobHeader& header, qint64 staffId)
{
    // commodity_id is not part of JobHeader; an update clears it whatever the record holds.
    QStringList assignments{QStringLiteral("update_staff = :staff"),
                            QStringLiteral("update_date = ") + db.dialect().nowExpression(),
                            QStringLiteral("commodity_id = NULL")};
    // Adds pairs such as "vat = :vat", which become the SET list.
    for (const QString& column : kEditedColumns)
        assignments << column + QStringLiteral(" = :") + column;
    db::Query q(
        db, QStringLiteral("UPDATE sample_regis SET %1 WHERE id = :id").arg(assignments.join(QStringLiteral(", "))));
    q.bind(QStringLiteral(":staff"), staffId).bind(QStringLiteral(":id"), header.Id);
    bindEdited(q, header);
    q.exec();
    return q.rowsAffected() == 1;
}

// Looks the job up by kind and batch number together, not by id, and gives nothing when there is
// no such row.
std::optional<JobHeader> ReadJobHeader(db::Database& db, const QString& regisFlag, const QString& batchNo)
{
    db::Query q(db, kHeaderQuery);
    q.bind(QStringLiteral(":flag"), regisFlag).bind(QStringLiteral(":batch"), batchNo).exec();
    if (!q.next())
        return std::nullopt;

    JobHeader h;
    // The bare Id is the enumerator with the column position, h.Id the field of the record; the
    // lines below follow the same pattern.
    h.Id = q.int64(Id);
    h.SystemStaff = q.optInt64(SystemStaff);
    h.SystemDate = optDateTime(q, SystemDate);
    // Trimmed so that blanks stored around the code do not upset a comparison with "L" or "I";
    // flag_urgent and status are treated alike below.
    h.RegisFlag = q.text(RegisFlag).trimmed();
    h.BatchNo = q.text(BatchNo);
    h.ReceiveDate = q.date(ReceiveDate);
    h.ReceiveBy = q.optInt64(ReceiveBy);
    h.ReceiveByName = q.text(ReceiveByName);
    h.DueDate = optDate(q, DueDate);
    h.CustomerId = q.optInt64(CustomerId);
    h.CustomerName = q.text(CustomerName);
    h.CustomerIdCer = q.optInt64(CustomerIdCer);
    h.CustomerAddress = q.text(CustomerAddress);
    h.CusInvoiceAddress = q.text(CusInvoiceAddress);
    h.CustomerCert = q.text(CustomerCert);
    h.Vat = q.real(Vat);
    h.Discount = q.real(Discount);
    h.CurrencyId = q.optInt64(CurrencyId);
    h.CurrencyCode = q.text(CurrencyCode);
    h.ExRate = q.optReal(ExRate);
    h.TermOfPayment = q.text(TermOfPayment);
    h.Remarks = q.text(Remarks);
    h.PhysicalCheckBy = q.optInt64(PhysicalCheckBy);
    h.PhysicalCheckByName = q.text(PhysicalCheckByName);
    h.PackagingDetail = q.text(PackagingDetail);
    h.InvNo = q.text(InvNo);
    h.InvDate = optDate(q, InvDate);
    h.FlagUrgent = q.text(FlagUrgent).trimmed();
    h.Status = q.text(Status).trimmed();
    h.ExpireDate = optDateTime(q, ExpireDate);
    h.MaSbs = q.text(MaSbs);
    h.ReceptionNote = q.text(ReceptionNote);
    return h;
}

} // namespace pelmora::registration
