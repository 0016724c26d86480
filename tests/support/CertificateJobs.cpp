/*
 * Inserts certificate data straight through SQL and returns the generated ids, which later calls
 * take as arguments. The constructor first adds one method, one commodity and one sample type, and
 * the item, group and line inserts reuse their ids. Callers then work from parent to child:
 * catalogue entries, staff, customers and bodies, then a job, its lines, the details of a group
 * line, and last the marks and split rows that refer to those lines. addShowcaseJob runs this
 * chain once with fixed values.
 */
#include "support/CertificateJobs.h"

#include "db/Query.h"
#include "support/InsertedId.h"

#include <QBuffer>
#include <QImage>

namespace pelmora::test {

namespace {

// A default-constructed QDate is invalid, so a date the test leaves unset reaches the database as
// NULL.
QVariant dateOrNull(const QDate& date)
{
    return date.isValid() ? QVariant(date) : QVariant();
}

// Zero and negative ids count as none: 7 stays 7, 0 becomes NULL. A staff id of 0 can therefore
// not be stored through this helper.
QVariant idOrNull(qint64 id)
{
    return id > 0 ? QVariant(id) : QVariant();
}

// A default-constructed QColor is invalid, so leaving the colour out stores NULL and not an image.
QVariant pictureOrNull(const QColor& colour)
{
    return colour.isValid() ? QVariant(CertificateJobs::solidPng(colour)) : QVariant();
}

} // namespace

CertificateJobs::CertificateJobs(db::Database& db) : m_db(db)
{
    m_methodId = insertedId(
        db,
        QStringLiteral("INSERT INTO method (code, name, active) VALUES ('AOAC-1', 'AOAC 2007.01', 'A') RETURNING id"));
    m_commodityId = insertedId(
        db, QStringLiteral(
                "INSERT INTO commodity (bkk_code, name, active) VALUES ('RIC', 'Jasmine rice', 'A') RETURNING id"));
    // The sample row refers to the commodity, so this insert has to come after the one that sets
    // m_commodityId.
    m_sampleTypeId = insertedId(
        db,
        QStringLiteral(
            "INSERT INTO sample (code, name, active, commodity_id) VALUES ('MR', 'Milled rice', 'A', :c) RETURNING id"),
        {{":c", m_commodityId}});
}

QByteArray CertificateJobs::solidPng(const QColor& colour)
{
    // RGB32 has no alpha channel, so two colours that differ just in transparency give the same
    // picture.
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    // The buffer writes into png through the pointer, so the byte array has to outlive it;
    // declaring png first ensures that.
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

// The item belongs to the constructor's method. An empty mdlUnit is stored as NULL, not as an
// empty string.
qint64 CertificateJobs::addItem(const QString& name, const QString& itemVisible, int fontStyle, const QString& mdlUnit)
{
    // The counter is shared by all CertificateJobs objects of the process and is not reset, so the
    // codes run on from test to test: IT-0001, IT-0002 and so on. Tests should not rely on a
    // particular code.
    static int code = 0;
    // The current time is an SQL expression that depends on the dialect, so it is put into the
    // text through %1; a bound value would be taken as data and not evaluated.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, item_visible, font_style, mdlunit, system_staff, system_date)"
            " VALUES (:code, :name, :method, 1, 1, 'A', :visible, :style, :unit, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", QStringLiteral("IT-%1").arg(++code, 4, 10, QLatin1Char('0'))},
         {":name", name},
         {":method", m_methodId},
         {":visible", itemVisible},
         {":style", fontStyle},
         {":unit", mdlUnit.isEmpty() ? QVariant() : QVariant(mdlUnit)}});
}

qint64 CertificateJobs::addGroup(const QString& name, const QString& groupVisible, const QString& methodVisible)
{
    // Counts apart from the items' counter, so the first group is LT-GRP0001 however many items
    // exist.
    static int code = 0;
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, group_visible, group_method_visible,"
            " system_staff, system_date) VALUES (:code, :name, 0, :method, 1, 1, 'A', :visible, :methodVisible, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", QStringLiteral("LT-GRP%1").arg(++code, 4, 10, QLatin1Char('0'))},
         {":name", name},
         {":method", m_methodId},
         {":visible", groupVisible},
         {":methodVisible", methodVisible}});
}

qint64 CertificateJobs::addBody(const QString& mark, const QString& name, const QString& status, int orderNo,
                                const QColor& logo)
{
    // The short name is the first four characters in upper case: "Food Testing Accreditation
    // Council" gives "FOOD". Names that begin alike therefore share a short name.
    return insertedId(
        m_db,
        QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no, picture)"
                       " VALUES (:name, :short, :mark, :status, :order, :logo) RETURNING id"),
        {{":name", name},
         {":short", name.left(4).toUpper()},
         {":mark", mark},
         {":status", status},
         {":order", orderNo},
         {":logo", pictureOrNull(logo)}});
}

qint64 CertificateJobs::addStaff(const QString& code, const QString& name, const QString& position,
                                 const QColor& signature)
{
    const qint64 id = insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO staff (code, name, positions, active) VALUES (:code, :name, :position, 'A') RETURNING id"),
        {{":code", code}, {":name", name}, {":position", position}});
    // The signature row needs the staff id, so it follows the staff insert. Without a valid colour
    // there is no staff_signature row at all, in contrast to addBody, which keeps its row and sets
    // the picture to NULL.
    if (signature.isValid())
        db::execute(m_db, QStringLiteral("INSERT INTO staff_signature (staff_id, signature) VALUES (:id, :png)"),
                    {{":id", id}, {":png", solidPng(signature)}});
    return id;
}

qint64 CertificateJobs::addCustomer(const QString& code, const QString& name)
{
    // QString::arg replaces both occurrences of %1, so the creation and update dates get the same
    // expression from one argument.
    return insertedId(
        m_db,
        QStringLiteral("INSERT INTO customer (code, name, active, system_staff, system_date, update_staff, update_date)"
                       " VALUES (:code, :name, 'A', 1, %1, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code}, {":name", name}});
}

qint64 CertificateJobs::addJob(const QString& batchNo, const QString& regisFlag, const QString& maSbs,
                               qint64 customerId)
{
    // The receive date is fixed at 2 March 2015, 09:30, so that tests can expect it; system_date
    // still follows the clock. A customerId of 0 leaves the job without a customer.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id, flag_urgent, status,"
            " customer_id, ma_sbs) VALUES (1, %1, :flag, :batch, :received, 1, 1, 'R', 'A', :customer, :maSbs) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":flag", regisFlag},
         {":batch", batchNo},
         {":received", QDateTime(QDate(2015, 3, 2), QTime(9, 30))},
         {":customer", idOrNull(customerId)},
         {":maSbs", maSbs}});
}

// Binds the placeholders that the statements of addItemLine and addDetailLine have in common. Both
// must contain every name used here, and a new field of LineValues needs a column and placeholder
// in both. The callers bind the rest themselves, including :method, whose default differs between
// them.
void CertificateJobs::bindValues(db::Query& q, const LineValues& values) const
{
    q.bind(":status", values.status)
        .bind(":commence", dateOrNull(values.commence))
        .bind(":resultDate", dateOrNull(values.result));
    // Empty text counts as not set, so a test cannot store an empty result or unit through
    // LineValues.
    q.bind(":result", values.resultText.isEmpty() ? QVariant() : QVariant(values.resultText));
    q.bind(":unit", values.unit.isEmpty() ? QVariant() : QVariant(values.unit));
    q.bind(":mdl", values.mdl).bind(":loq", values.loq).bind(":u", values.uValue);
    q.bind(":lm", idOrNull(values.labManager))
        .bind(":lmAt", values.labManagerAt.isValid() ? QVariant(values.labManagerAt) : QVariant());
    q.bind(":fa", idOrNull(values.finalApprover))
        .bind(":faAt", values.finalApproverAt.isValid() ? QVariant(values.finalApproverAt) : QVariant());
    // The analyst is bound without idOrNull, because staff 0 is a real value in that column and
    // must not turn into NULL.
    q.bind(":tl", idOrNull(values.teamLeader))
        .bind(":sm", idOrNull(values.sectionManager))
        .bind(":analyst", values.analyst);
    q.bind(":amount", values.amount);
}

qint64 CertificateJobs::addItemLine(qint64 jobId, const QString& sampleNo, qint64 itemId, int orderNo,
                                    const LineValues& values)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, method_detail,"
            " status, commence_date, result_date, result, unit, mdl, loq, u_value, lab_manager_approve_by, lab_manager_approve_date,"
            " japan_manager_approve_by, japan_manager_approve_date, approve_result_by, section_manager_approve_by, analysts_staff, amount,"
            " customer_reference, sample_description, lab_iden, system_staff, system_date)"
            " VALUES (:job, :sample, :type, :commodity, :item, :order, :method, :status, :commence, :resultDate, :result, :unit, :mdl, :loq, :u,"
            " :lm, :lmAt, :fa, :faAt, :tl, :sm, :analyst, :amount, 'PO 4471/2015', 'Thai Hom Mali rice, crop 2014', 'LAB-0001', 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    q.bind(":job", jobId).bind(":sample", sampleNo).bind(":type", m_sampleTypeId).bind(":commodity", m_commodityId);
    q.bind(":item", itemId).bind(":order", orderNo);
    // The default equals the name of the method row that the constructor inserts, so an untouched
    // line agrees with its item's method.
    q.bind(":method", values.method.isEmpty() ? QStringLiteral("AOAC 2007.01") : values.method);
    bindValues(q, values);
    // scalar() runs the insert and reads the one value that RETURNING id gives back.
    return q.scalar()->toLongLong();
}

// Adds the parent row for details: it fills group_item_maintance_id and leaves item_maintance_id
// out, and its order number is fixed at 0. An empty method becomes NULL here and gets no default.
// The id returned is what addDetailLine expects as groupLineId.
qint64 CertificateJobs::addGroupLine(qint64 jobId, const QString& sampleNo, qint64 groupId, const QString& method,
                                     const LineValues& values)
{
    // This statement has no placeholders for dates, results or approvals, so bindValues cannot
    // serve it and the two optionals are unwrapped by hand.
    return insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, group_item_maintance_id, order_no, method_detail,"
            " status, analysts_staff, amount, customer_reference, sample_description, lab_iden, system_staff, system_date)"
            " VALUES (:job, :sample, :type, :commodity, :group, 0, :method, :status, :analyst, :amount, 'PO 4471/2015', 'Thai Hom Mali rice, crop 2014',"
            " 'LAB-0001', 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":job", jobId},
         {":sample", sampleNo},
         {":type", m_sampleTypeId},
         {":commodity", m_commodityId},
         {":group", groupId},
         {":method", method.isEmpty() ? QVariant() : QVariant(method)},
         {":status", values.status},
         {":analyst", values.analyst ? QVariant(*values.analyst) : QVariant()},
         {":amount", values.amount ? QVariant(*values.amount) : QVariant()}});
}

// A detail row holds neither job nor sample number; both are reached through its group line, so
// groupLineId must come from addGroupLine.
qint64 CertificateJobs::addDetailLine(qint64 groupLineId, qint64 itemId, int orderNo, const LineValues& values)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, method_detail, status, commence_date, result_date,"
            " result, unit, mdl, loq, u_value, lab_manager_approve_by, lab_manager_approve_date, japan_manager_approve_by, japan_manager_approve_date,"
            " approve_result_by, section_manager_approve_by, analysts_staff, amount, system_staff, system_date)"
            " VALUES (:line, :item, :order, :method, :status, :commence, :resultDate, :result, :unit, :mdl, :loq, :u, :lm, :lmAt, :fa, :faAt,"
            " :tl, :sm, :analyst, :amount, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    q.bind(":line", groupLineId).bind(":item", itemId).bind(":order", orderNo);
    q.bind(":method", values.method.isEmpty() ? QStringLiteral("ICP-OES") : values.method);
    bindValues(q, values);
    return q.scalar()->toLongLong();
}

// Lines and details share the table iso_sample, and each row fills just one of the two reference
// columns. One call adds one mark, so a line with several bodies needs a call for each.
void CertificateJobs::markLine(qint64 lineId, qint64 bodyId)
{
    db::execute(m_db,
                QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:body, :line)"),
                {{":body", bodyId}, {":line", lineId}});
}

void CertificateJobs::markDetail(qint64 detailId, qint64 bodyId)
{
    db::execute(
        m_db, QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id) VALUES (:body, :detail)"),
        {{":body", bodyId}, {":detail", detailId}});
}

// The sample number is copied from the line by the SELECT, so it cannot differ from it. An unknown
// lineId selects no row and therefore inserts nothing, without an error.
void CertificateJobs::addLineToSplit(const QString& reportNo, qint64 lineId, const QString& revise)
{
    db::execute(
        m_db,
        QStringLiteral(
            "INSERT INTO splitsample (sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag)"
            " SELECT g.sample_no, :report, :revise, g.id, NULL, 'g' FROM sample_regis_group g WHERE g.id = :line"),
        {{":report", reportNo}, {":revise", revise.isEmpty() ? QVariant() : QVariant(revise)}, {":line", lineId}});
}

// Stores both ids, the detail's and that of its group line, which the join finds together with the
// sample number. The flag 'd' tells such a row from a whole line, which has 'g' and no detail id.
void CertificateJobs::addDetailToSplit(const QString& reportNo, qint64 detailId, const QString& revise)
{
    db::execute(
        m_db,
        QStringLiteral(
            "INSERT INTO splitsample (sample_no, report_no, revise, sample_regis_group_id, sample_regis_detail_id, table_flag)"
            " SELECT g.sample_no, :report, :revise, g.id, d.id, 'd' FROM sample_regis_detail d"
            " JOIN sample_regis_group g ON g.id = d.sample_regis_group_id WHERE d.id = :detail"),
        {{":report", reportNo}, {":revise", revise.isEmpty() ? QVariant() : QVariant(revise)}, {":detail", detailId}});
}

// There is no WHERE clause, so every row of company_version gets the bound, and an empty table
// stays empty.
void CertificateJobs::setRecentDataBound(qint64 lineId)
{
    db::execute(m_db, QStringLiteral("UPDATE company_version SET sg_filter_2y = :id"), {{":id", lineId}});
}

ShowcaseJob CertificateJobs::addShowcaseJob()
{
    ShowcaseJob job;
    const qint64 accredited = addBody(QStringLiteral("*"), QStringLiteral("Bureau of Laboratory Accreditation"),
                                      QStringLiteral("Active"), 1, Qt::green);
    const qint64 foodCouncil = addBody(QStringLiteral("#"), QStringLiteral("Food Testing Accreditation Council"),
                                       QStringLiteral("Active"), 2, Qt::yellow);
    // Inactive and without a logo, yet it has the lowest order number and marks Aflatoxin B1
    // below, so a reader that ignores the status would show "+" there.
    const qint64 withdrawn =
        addBody(QStringLiteral("+"), QStringLiteral("Former Regional Scheme"), QStringLiteral("Inactive"), 0);
    job.labManagerId = addStaff(QStringLiteral("LM"), QStringLiteral("Anan Chaiyaporn"),
                                QStringLiteral("Laboratory Manager"), Qt::red);
    job.finalApproverId = addStaff(QStringLiteral("AGM"), QStringLiteral("Hiroshi Tanabe"),
                                   QStringLiteral("Assistant General Manager"), Qt::blue);
    const qint64 customer = addCustomer(QStringLiteral("SRE"), QStringLiteral("Siam Rice Export Co., Ltd."));
    job.jobId = addJob(QStringLiteral("62/00001"), QStringLiteral("L"), QStringLiteral("MA RICE SHIPMENT"), customer);
    // addJob has no parameters for these columns, so they are set once the job's id is known.
    db::execute(
        m_db,
        QStringLiteral(
            "UPDATE sample_regis SET customer_cert = :name, cus_invoice_address = :address, packaging_detail = :packaging WHERE id = :id"),
        {{":name", QStringLiteral("บริษัท สยามไรซ์ เอ็กซ์ปอร์ต จำกัด")},
         {":address", QStringLiteral("88/12 Rama III Road, Bangkok 10120")},
         {":packaging", QStringLiteral("Sample is contained in plastic bag")},
         {":id", job.jobId}});

    // Builds the values of a finally approved line. Both approvals fall on the result date, the
    // lab manager's at 10:00 and the final one at 15:00, so a result of 20 March is approved twice
    // that day. It reads the staff ids from job by reference, so both must be set before the first
    // call.
    auto approved = [&](QDate commence, QDate result, const QString& text, const QString& unit, double mdl, double loq,
                        double u) {
        LineValues v;
        v.commence = commence;
        v.result = result;
        v.resultText = text;
        v.unit = unit;
        v.mdl = mdl;
        v.loq = loq;
        v.uValue = u;
        v.labManager = job.labManagerId;
        v.labManagerAt = QDateTime(result, QTime(10, 0));
        v.finalApprover = job.finalApproverId;
        v.finalApproverAt = QDateTime(result, QTime(15, 0));
        v.status = QStringLiteral("FA");
        return v;
    };
    const QString sample = QString::fromLatin1(ShowcaseJob::sampleNo);
    const qint64 moisture = addItemLine(
        job.jobId, sample, addItem(QStringLiteral("Moisture"), QStringLiteral("Y"), 1, QStringLiteral("%")), 1,
        approved({2015, 3, 12}, {2015, 3, 20}, QStringLiteral("12.8"), QStringLiteral("%"), 0.1, 0.5, 0.2));
    markLine(moisture, accredited);
    const qint64 aflatoxin = addItemLine(
        job.jobId, sample, addItem(QStringLiteral("Aflatoxin B1"), QStringLiteral("Y"), 0, QStringLiteral("µg/kg")), 2,
        approved({2015, 3, 3}, {2015, 3, 25}, QStringLiteral("ND"), QStringLiteral("µg/kg"), 0.1, 0.5, 0.05));
    markLine(aflatoxin, accredited);
    markLine(aflatoxin, foodCouncil);
    markLine(aflatoxin, withdrawn);
    // The group line keeps the default values, status "A" and no approvals; results and approvals
    // belong to its details.
    const qint64 metals =
        addGroupLine(job.jobId, sample, addGroup(QStringLiteral("Heavy metals")), QStringLiteral("ICP-OES"));
    const qint64 lead = addDetailLine(
        metals, addItem(QStringLiteral("Lead (Pb)"), QStringLiteral("Y"), 0, QStringLiteral("mg/kg")), 3,
        approved({2015, 3, 12}, {2015, 3, 18}, QStringLiteral("0.02"), QStringLiteral("mg/kg"), 0.01, 0.02, 0.005));
    markDetail(lead, foodCouncil);
    // Visibility "N" hides the name while the result stays approved, and no body marks this
    // detail.
    addDetailLine(
        metals, addItem(QStringLiteral("Cadmium (Cd)"), QStringLiteral("N"), 0, QStringLiteral("mg/kg")), 4,
        approved({2015, 3, 12}, {2015, 3, 18}, QStringLiteral("ND"), QStringLiteral("mg/kg"), 0.01, 0.02, 0.004));
    // Just the status is set, so dates, result, limits and approvals stay NULL.
    LineValues cancelled;
    cancelled.status = QStringLiteral("C");
    addItemLine(job.jobId, sample, addItem(QStringLiteral("Salmonella spp.")), 5, cancelled);

    // The split report takes one whole line and one detail, so both kinds of row occur in it;
    // Moisture and Cadmium stay outside.
    addLineToSplit(QString::fromLatin1(ShowcaseJob::splitReportNo), aflatoxin, QStringLiteral("R1"));
    addDetailToSplit(QString::fromLatin1(ShowcaseJob::splitReportNo), lead, QStringLiteral("R1"));
    return job;
}

} // namespace pelmora::test
