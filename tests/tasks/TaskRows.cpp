/*
 * Fills a test database with a small laboratory: the constructor makes two methods, two items, a
 * group, a commodity and a customer, and the other methods add staff, jobs, sample lines, matrices
 * and documents as a test asks for them. Each insert goes through one helper that returns the new
 * row's id. The ids kept by the constructor tie the later rows to the same method, item, group and
 * customer. A test builds downwards: a job's id goes into its item or group lines, and a group
 * line's id into its detail lines.
 */
#include "TaskRows.h"

#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::test {

// The text must be a single INSERT without a closing semicolon or a RETURNING clause of its own,
// because that clause is appended to its end to get the id back.
qint64 TaskRows::insert(const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    // The current time is an SQL expression chosen by the dialect, so it is pasted into the text;
    // as a bound value it would arrive as data and not be evaluated. Every occurrence is replaced,
    // such as both dates of the customer row. The copy is needed because replace() changes the
    // string it is called on.
    return insertedId(m_db,
                      QString(sql).replace(QLatin1String("{{now}}"), m_db.dialect().nowExpression())
                          + QStringLiteral(" RETURNING id"),
                      values);
}

// The order matters: the items and the group bind method ids, so the methods come first. Staff,
// item type and currency are written as the fixed id 1 and not looked up.
TaskRows::TaskRows(db::Database& db) : m_db(db)
{
    m_methodId = insert("INSERT INTO method (code, name, active) VALUES ('PES-GC01', 'Pesticides by GC', 'A')", {});
    // The second method is inactive while its item below is active, so a list that filters on the
    // method differs from one that filters on the item.
    m_otherMethodId = insert("INSERT INTO method (code, name, active) VALUES ('MET-01', 'Metals by ICP', 'N')", {});
    const QString item = QStringLiteral(
        "INSERT INTO item_maintance (code, name, description, mdl, loq, u_value, method_id, staff_id, item_type_id, active, system_staff, system_date)"
        " VALUES (:code, :name, :description, 0.005, 0.01, 0.002, :method, 1, 1, :active, 1, {{now}})");
    m_itemId = insert(item, {{":code", "PES-0001"},
                             {":name", "Chlorpyrifos"},
                             {":description", "Insecticide"},
                             {":method", m_methodId},
                             {":active", "A"}});
    // The invalid QVariant stores NULL, which gives one item with a description and one without.
    m_otherItemId = insert(item, {{":code", "MET-0001"},
                                  {":name", "Lead"},
                                  {":description", QVariant()},
                                  {":method", m_otherMethodId},
                                  {":active", "A"}});
    m_groupId = insert(
        "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
        " VALUES ('LT-GRP0001', 'Pesticide screen', 0, :method, 1, 1, 'A', 1, {{now}})",
        {{":method", m_methodId}});
    // This row is read and not inserted: the database must already hold a sample with the code
    // 'N/A' when the object is built.
    m_sampleTypeId = db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
    m_commodityId = insert("INSERT INTO commodity (bkk_code, name, active) VALUES ('RIC', 'Rice', 'A')", {});
    m_customerId = insert(
        "INSERT INTO customer (code, name, currency_id, active, system_staff, system_date, update_staff, update_date)"
        " VALUES ('SRE', 'Siam Rice Export', 1, 'A', 1, {{now}}, 1, {{now}})",
        {});
}

// Looks the code up before inserting, so staff() and backup() calls that name the same code share
// one row. A new code "GC" gets the name "GC section".
qint64 TaskRows::section(const QString& code)
{
    db::Query existing(m_db, QStringLiteral("SELECT id FROM section WHERE code = :code"));
    existing.bind(QStringLiteral(":code"), code).exec();
    if (existing.next())
        return existing.int64(0);
    return insert("INSERT INTO section (code, name) VALUES (:code, :name)",
                  {{":code", code}, {":name", code + QStringLiteral(" section")}});
}

// An empty section code stores NULL and skips section(), which would otherwise create a section
// with an empty code.
qint64 TaskRows::staff(const QString& code, const QString& name, const QString& role, const QString& sectionCode)
{
    const QVariant sectionId = sectionCode.isEmpty() ? QVariant() : QVariant(section(sectionCode));
    return insert(
        "INSERT INTO staff (code, name, section_id, active, group_staff) VALUES (:code, :name, :section, 'A', :role)",
        {{":code", code}, {":name", name}, {":section", sectionId}, {":role", role}});
}

// Makes the section if the code is new, so a backup can be set up before anyone works there. The
// flag here is Y or N, unlike the A that marks active staff.
void TaskRows::backup(qint64 managerId, const QString& sectionCode, bool active)
{
    insert(
        "INSERT INTO backup_section (sm_id, section_id, active, system_staff, system_date) VALUES (:sm, :section, :active, 1, {{now}})",
        {{":sm", managerId}, {":section", section(sectionCode)}, {":active", active ? "Y" : "N"}});
}

// Each job belongs to the constructor's customer and starts with status P. A job without a due
// date stores NULL. The note has a blank at each end, so a reader that trims it gives a different
// text from one that does not.
qint64 TaskRows::addJob(const Job& job)
{
    return insert(
        "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, customer_id,"
        " currency_id, flag_urgent, status, ma_sbs, reception_note)"
        " VALUES (1, {{now}}, :kind, :batch, :received, 1, :due, :customer, 1, :urgent, 'P', :type, ' Keep cool ')",
        {{":kind", job.kind},
         {":batch", job.batchNo},
         {":received", job.received},
         {":due", job.due ? QVariant(*job.due) : QVariant()},
         {":customer", m_customerId},
         {":urgent", job.urgent},
         {":type", job.maSbs}});
}

// Writes a line for the constructor's first item and leaves the group column out; addGroupLine()
// does the reverse. The commodity, method and MRL value are the same for each line, so tests vary
// only what Line carries.
qint64 TaskRows::addItemLine(qint64 jobId, const Line& line)
{
    // Unset optionals and empty MRL texts become NULL, not zero or an empty string. A detected
    // value of 0 is set and is stored as 0, so it stays distinct from no value.
    return insert(
        "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description, customer_reference,"
        " item_maintance_id, order_no, method_id, method_detail, analysts_staff, status, approve_result_by, matrix_mrl_id,"
        " apply_mrl, half_mrl, detected_value, mrl_value, system_staff, system_date)"
        " VALUES (:job, :sample, :type, :commodity, 'Jasmine rice', 'PO-7', :item, 1, :method, 'Pesticides by GC', :analyst,"
        " :status, :approved, :matrix, :applyMrl, :halfMrl, :detected, 0.0100000000, 1, {{now}})",
        {{":job", jobId},
         {":sample", line.sampleNo},
         {":type", m_sampleTypeId},
         {":commodity", m_commodityId},
         {":item", m_itemId},
         {":method", m_methodId},
         {":analyst", line.analyst ? QVariant(*line.analyst) : QVariant()},
         {":status", line.status},
         {":approved", line.approvedBy ? QVariant(*line.approvedBy) : QVariant()},
         {":matrix", line.matrix ? QVariant(*line.matrix) : QVariant()},
         {":applyMrl", line.applyMrl.isEmpty() ? QVariant() : QVariant(line.applyMrl)},
         {":halfMrl", line.halfMrl.isEmpty() ? QVariant() : QVariant(line.halfMrl)},
         {":detected", line.detectedValue ? QVariant(*line.detectedValue) : QVariant()}});
}

// The returned id is what addDetailLine() expects. The group line itself names no analyst or
// approver; those are given for each detail line.
qint64 TaskRows::addGroupLine(qint64 jobId, const QString& sampleNo)
{
    return insert(
        "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, group_item_maintance_id, order_no,"
        " method_id, status, system_staff, system_date)"
        " VALUES (:job, :sample, :type, :commodity, :group, 0, :method, 'P', 1, {{now}})",
        {{":job", jobId},
         {":sample", sampleNo},
         {":type", m_sampleTypeId},
         {":commodity", m_commodityId},
         {":group", m_groupId},
         {":method", m_methodId}});
}

// The sample number in the given Line is not written: the detail row points to its group line,
// which holds it. The remaining fields follow the same NULL rules as in addItemLine().
qint64 TaskRows::addDetailLine(qint64 groupLineId, const Line& line)
{
    return insert(
        "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, method_id, method_detail, analysts_staff,"
        " status, approve_result_by, matrix_mrl_id, apply_mrl, half_mrl, detected_value, system_staff, system_date)"
        " VALUES (:line, :item, 2, :method, 'Pesticides by GC', :analyst, :status, :approved, :matrix, :applyMrl, :halfMrl,"
        " :detected, 1, {{now}})",
        {{":line", groupLineId},
         {":item", m_itemId},
         {":method", m_methodId},
         {":analyst", line.analyst ? QVariant(*line.analyst) : QVariant()},
         {":status", line.status},
         {":approved", line.approvedBy ? QVariant(*line.approvedBy) : QVariant()},
         {":matrix", line.matrix ? QVariant(*line.matrix) : QVariant()},
         {":applyMrl", line.applyMrl.isEmpty() ? QVariant() : QVariant(line.applyMrl)},
         {":halfMrl", line.halfMrl.isEmpty() ? QVariant() : QVariant(line.halfMrl)},
         {":detected", line.detectedValue ? QVariant(*line.detectedValue) : QVariant()}});
}

// Both value rows name the same matrix and item and differ in table and counter. With addMatrix(3,
// 5) the item alone reads 3 and the item within the group reads 5, so a mixed-up lookup shows.
qint64 TaskRows::addMatrix(int itemDetected, int memberDetected)
{
    const qint64 matrix = insert("INSERT INTO matrix_mrl (name, currency_id, status, system_staff, system_date)"
                                 " VALUES ('Rice', 1, 'A', 1, {{now}})",
                                 {});
    insert("INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, detected, system_staff, system_date)"
           " VALUES (:matrix, :item, :detected, 1, {{now}})",
           {{":matrix", matrix}, {":item", m_itemId}, {":detected", itemDetected}});
    insert(
        "INSERT INTO matrix_mrl_item_group_values (matrix_mrl_id, group_item_id, item_id, detected, system_staff, system_date)"
        " VALUES (:matrix, :group, :item, :detected, 1, {{now}})",
        {{":matrix", matrix}, {":group", m_groupId}, {":item", m_itemId}, {":detected", memberDetected}});
    return matrix;
}

// The mark is the first letter of the short name: "ABC" gives the mark "A" and the name "ABC
// body".
qint64 TaskRows::addIsoMark(const QString& shortName, int orderNo)
{
    return insert(
        "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES (:name, :short, :mark, 'Active', :order)",
        {{":name", shortName + QStringLiteral(" body")},
         {":short", shortName},
         {":mark", shortName.left(1)},
         {":order", orderNo}});
}

// Only the document row records deletion; the link to the sample keeps status A either way, so a
// reader must check the document to leave deleted ones out. Without methodOnLink the link's method
// is NULL while the document still has its own.
void TaskRows::addDocument(const QString& sampleNo, qint64 methodId, bool live, bool methodOnLink)
{
    const qint64 document =
        insert("INSERT INTO sdms (method_id, file_name, status) VALUES (:method, 'result.pdf', :status)",
               {{":method", methodId}, {":status", live ? "Y" : "N"}});
    insert(
        "INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status) VALUES (:document, :sample, :method, 'A')",
        {{":document", document}, {":sample", sampleNo}, {":method", methodOnLink ? QVariant(methodId) : QVariant()}});
}

} // namespace pelmora::test
