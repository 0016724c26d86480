/*
 * Builds the rows an approval test needs with direct INSERT statements and mostly hands back their
 * ids, so that a test can name the lines it expects. The constructor lays down a section, chemist,
 * method, item and item group, and the line builders fall back on these ids where a LineSpec
 * leaves them open. Rows go in from parent to child: a job before its lines, a group line before
 * its detail lines, a leader before the team. ActorOf stands apart: it fills a user in memory and
 * never touches the database.
 */
#include "ApprovalData.h"

#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::approval::test {

namespace {

// An absent optional becomes a default-constructed QVariant, which holds no value, so the column
// gets NULL instead of 0 or an empty string. The overloads differ in the wrapped type alone, so a
// caller can pass any of these LineSpec fields the same way.
QVariant orNull(const std::optional<double>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

QVariant orNull(const std::optional<qint64>& value)
{
    return value ? QVariant(*value) : QVariant();
}

} // namespace

// The order matters: the chemist needs the section's id, and the item and the group need the
// method's id. The helpers called here work through m_db, which the initializer list has already
// bound.
ApprovalData::ApprovalData(db::Database& db) : m_db(db)
{
    const QString now = db.dialect().nowExpression();
    m_section = section(QStringLiteral("CHEM"));
    m_chemist = staff(QStringLiteral("CHM"), QStringLiteral("Malee Suksawat"), QStringLiteral("Chm"), m_section);
    m_method = method(QStringLiteral("M1"));
    // staff_id and item_type_id are the literal 1, not ids made by this fixture; the method is the
    // one ids tie this item to.
    m_item = pelmora::test::insertedId(
        db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES ('I1', 'Chlorpyrifos', :method, 1, 1, 'A', 1, %1) RETURNING id")
            .arg(now),
        {{":method", m_method}});
    // The group shares the item's method, so a group line and the detail lines under it agree on
    // the method by default.
    m_group = pelmora::test::insertedId(
        db,
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES ('G1', 'Pesticide screen', 0, :method, 1, 1, 'A', 1, %1) RETURNING id")
            .arg(now),
        {{":method", m_method}});
    // This row is looked up, not inserted, so the database must already hold a sample with code
    // 'N/A' when the fixture is built.
    m_sampleType = db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
}

// The name is derived from the code: "CHEM" is stored as "CHEM section", the text a test then
// finds as the section of a line.
qint64 ApprovalData::section(const QString& code)
{
    return pelmora::test::insertedId(
        m_db, QStringLiteral("INSERT INTO section (code, name) VALUES (:code, :name) RETURNING id"),
        {{":code", code}, {":name", code + QStringLiteral(" section")}});
}

// The role code goes into the group_staff column unchanged, and the staff member is always stored
// as active.
qint64 ApprovalData::staff(const QString& code, const QString& name, const QString& role, qint64 sectionId)
{
    return pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO staff (code, name, section_id, active, group_staff) VALUES (:code, :name, :section, 'A', :role) RETURNING id"),
        {{":code", code}, {":name", name}, {":section", sectionId}, {":role", role}});
}

qint64 ApprovalData::method(const QString& code, const QString& active)
{
    return pelmora::test::insertedId(
        m_db, QStringLiteral("INSERT INTO method (code, name, active) VALUES (:code, :name, :active) RETURNING id"),
        {{":code", code}, {":name", QStringLiteral("Method ") + code}, {":active", active}});
}

// The team row comes first because its id is needed by the method rows. The leader's id is written
// to the team and again to each method row, so the two must stay in step. An empty method list
// leaves a team without methods.
qint64 ApprovalData::team(qint64 leaderId, const QString& sdms, const QList<qint64>& methods)
{
    const QString now = m_db.dialect().nowExpression();
    const qint64 team = pelmora::test::insertedId(
        m_db,
        QStringLiteral("INSERT INTO team_leader (leader_id, sdms, system_staff, system_date, update_staff, update_date)"
                       " VALUES (:leader, :sdms, 1, %1, 1, %1) RETURNING id")
            .arg(now),
        {{":leader", leaderId}, {":sdms", sdms}});
    for (qint64 method : methods)
        db::execute(
            m_db,
            QStringLiteral("INSERT INTO team_method (team_id, team_leader_id, method_id, system_staff, system_date)"
                           " VALUES (:team, :leader, :method, 1, %1)")
                .arg(now),
            {{":team", team}, {":leader", leaderId}, {":method", method}});
    return team;
}

// The current time is an SQL expression and not a value, so it is put into the statement text with
// arg(), while the ids and the flag are bound.
void ApprovalData::backupSection(qint64 managerId, qint64 sectionId, const QString& active)
{
    db::execute(m_db,
                QStringLiteral("INSERT INTO backup_section (sm_id, section_id, active, system_staff, system_date)"
                               " VALUES (:sm, :section, :active, 1, %1)")
                    .arg(m_db.dialect().nowExpression()),
                {{":sm", managerId}, {":section", sectionId}, {":active", active}});
}

// One received time fills both system_date and receive_date, and the due date follows from it: a
// job received 60 days ago has been due for 30 days.
qint64 ApprovalData::job(const QString& batchNo, const QString& kind, const QDateTime& received, const QString& maSbs)
{
    // A default QDateTime is invalid, so leaving the argument out means the server's current time.
    const QDateTime receivedAt = received.isValid() ? received : m_db.serverNow();
    return pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, due_date, currency_id,"
            " flag_urgent, status, ma_sbs) VALUES (1, :received, :kind, :batch, :received, 1, :due, 1, 'R', 'P', :type) RETURNING id"),
        {{":kind", kind},
         {":batch", batchNo},
         {":received", receivedAt},
         {":due", receivedAt.addDays(30)},
         {":type", maSbs}});
}

// Adds a line that carries its own item and result, at order_no 1 and directly under the job. The
// new row belongs to no item group.
qint64 ApprovalData::itemLine(qint64 jobId, const QString& sampleNo, const LineSpec& spec)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, method_id,"
            " method_detail, analysts_staff, status, result, unit, unit_value, mrl_value, loq, apply_mrl, apply_detection, half_mrl,"
            " matrix_mrl_id, mdl, mdl_default, system_staff, system_date)"
            " VALUES (:job, :sample, :type, 0, :item, 1, :method, 'Method detail', :analyst, :status, :result, :unit, :unitValue, :mrl, :loq,"
            " :applyMrl, :applyDetection, :halfMrl, :matrix, :mdl, :mdlDefault, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    // Two kinds of missing value are treated differently: item, method and analyst fall back to
    // the fixture's own, while unit, limits and matrix are stored as NULL. A LineSpec therefore
    // cannot ask for a line without an analyst.
    q.bind(":job", jobId)
        .bind(":sample", sampleNo)
        .bind(":type", m_sampleType)
        .bind(":item", spec.itemId.value_or(m_item))
        .bind(":method", spec.methodId.value_or(m_method))
        .bind(":analyst", spec.analystId.value_or(m_chemist))
        .bind(":status", spec.status)
        .bind(":result", spec.result)
        .bind(":unit", orNull(spec.unit))
        .bind(":unitValue", orNull(spec.unitValue))
        .bind(":mrl", orNull(spec.mrlValue))
        .bind(":loq", orNull(spec.loq))
        .bind(":applyMrl", spec.applyMrl)
        .bind(":applyDetection", spec.applyDetection)
        .bind(":halfMrl", spec.halfMrl)
        .bind(":matrix", orNull(spec.matrixMrlId))
        .bind(":mdl", orNull(spec.mdl))
        .bind(":mdlDefault", orNull(spec.mdlDefault));
    return q.scalar()->toLongLong();
}

// Adds the heading line of an item group at order_no 0. It has no result or analyst of its own;
// those sit on the lines that detailLine() puts under the returned id.
qint64 ApprovalData::groupLine(qint64 jobId, const QString& sampleNo)
{
    return pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, group_item_maintance_id, order_no,"
            " method_id, status, system_staff, system_date) VALUES (:job, :sample, :type, 0, :group, 0, :method, 'RE', 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":job", jobId}, {":sample", sampleNo}, {":type", m_sampleType}, {":group", m_group}, {":method", m_method}});
}

// Takes the group line's id instead of a job and sample number, since a detail row stores neither
// and reaches both through its group line. It sits at order_no 2. The mdl and mdlDefault of the
// spec are not written here, unlike in itemLine().
qint64 ApprovalData::detailLine(qint64 groupLineId, const LineSpec& spec)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, method_id, analysts_staff, status, result,"
            " unit, unit_value, mrl_value, loq, apply_mrl, apply_detection, half_mrl, matrix_mrl_id, system_staff, system_date)"
            " VALUES (:group, :item, 2, :method, :analyst, :status, :result, :unit, :unitValue, :mrl, :loq, :applyMrl, :applyDetection,"
            " :halfMrl, :matrix, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    q.bind(":group", groupLineId)
        .bind(":item", spec.itemId.value_or(m_item))
        .bind(":method", spec.methodId.value_or(m_method))
        .bind(":analyst", spec.analystId.value_or(m_chemist))
        .bind(":status", spec.status)
        .bind(":result", spec.result)
        .bind(":unit", orNull(spec.unit))
        .bind(":unitValue", orNull(spec.unitValue))
        .bind(":mrl", orNull(spec.mrlValue))
        .bind(":loq", orNull(spec.loq))
        .bind(":applyMrl", spec.applyMrl)
        .bind(":applyDetection", spec.applyDetection)
        .bind(":halfMrl", spec.halfMrl)
        .bind(":matrix", orNull(spec.matrixMrlId));
    return q.scalar()->toLongLong();
}

// A filed document takes two rows: the document itself and its link to the sample and method. The
// link needs the document's id, so it goes second, and both repeat the same sample number and
// method.
void ApprovalData::fileDocument(const QString& sampleNo, qint64 methodId)
{
    const qint64 document = pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO sdms (sample_no, method_id, file_name, status) VALUES (:sample, :method, 'result.pdf', 'Y') RETURNING id"),
        {{":sample", sampleNo}, {":method", methodId}});
    db::execute(
        m_db,
        QStringLiteral(
            "INSERT INTO sdms_sample (sdms_id, sample_no, method_id, status) VALUES (:doc, :sample, :method, 'A')"),
        {{":doc", document}, {":sample", sampleNo}, {":method", methodId}});
}

// The counter gives each matrix its own name, "Rice 1", then "Rice 2", and is shared with
// matrixWithGroupDetections(). The value row is for the fixture's item, so a line given another
// itemId finds no value row in this matrix.
qint64 ApprovalData::matrixWithDetections(std::optional<qint64> detected)
{
    const QString now = m_db.dialect().nowExpression();
    const qint64 matrix = pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO matrix_mrl (name, currency_id, status, system_staff, system_date) VALUES (:name, 1, 'A', 1, %1) RETURNING id")
            .arg(now),
        {{":name", QStringLiteral("Rice %1").arg(++m_matrices)}});
    // With nullopt the row is still inserted, but its count is NULL; that differs both from a
    // count of 0 and from having no row.
    db::execute(
        m_db,
        QStringLiteral(
            "INSERT INTO matrix_mrl_item_individual_values (matrix_mrl_id, item_id, detected, system_staff, system_date)"
            " VALUES (:matrix, :item, :detected, 1, %1)")
            .arg(now),
        {{":matrix", matrix}, {":item", m_item}, {":detected", orNull(detected)}});
    return matrix;
}

// The count goes into the group table, keyed by the fixture's group and item, and the individual
// table gets no row. itemDetections() on such a matrix therefore gives nullopt.
qint64 ApprovalData::matrixWithGroupDetections(std::optional<qint64> detected)
{
    const QString now = m_db.dialect().nowExpression();
    const qint64 matrix = pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO matrix_mrl (name, currency_id, status, system_staff, system_date) VALUES (:name, 1, 'A', 1, %1) RETURNING id")
            .arg(now),
        {{":name", QStringLiteral("Rice %1").arg(++m_matrices)}});
    db::execute(
        m_db,
        QStringLiteral("INSERT INTO matrix_mrl_item_group_values (matrix_mrl_id, group_item_id, item_id, detected,"
                       " system_staff, system_date) VALUES (:matrix, :group, :item, :detected, 1, %1)")
            .arg(now),
        {{":matrix", matrix}, {":group", m_group}, {":item", m_item}, {":detected", orNull(detected)}});
    return matrix;
}

// Reads the first row found, which is enough for a matrix built here, as it has a single value
// row. A matrix without a row in this table gives nullopt.
std::optional<qint64> ApprovalData::itemDetections(qint64 matrixId)
{
    db::Query q(m_db,
                QStringLiteral("SELECT detected FROM matrix_mrl_item_individual_values WHERE matrix_mrl_id = :matrix"));
    q.bind(":matrix", matrixId).exec();
    return q.next() ? q.optInt64(0) : std::nullopt;
}

std::optional<qint64> ApprovalData::groupDetections(qint64 matrixId)
{
    db::Query q(m_db,
                QStringLiteral("SELECT detected FROM matrix_mrl_item_group_values WHERE matrix_mrl_id = :matrix"));
    q.bind(":matrix", matrixId).exec();
    return q.next() ? q.optInt64(0) : std::nullopt;
}

// The code doubles as the name, and the item uses the fixture's method.
qint64 ApprovalData::item(const QString& code, qint64 itemTypeId)
{
    return pelmora::test::insertedId(
        m_db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES (:code, :code, :method, 1, :type, 'A', 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()),
        {{":code", code}, {":method", m_method}, {":type", itemTypeId}});
}

// The flags are matched as whole, case-sensitive words in any order: "TL JP" sets teamLeader and
// finalApprover and leaves the other two false. Skipping empty parts makes an empty string mean no
// flags and lets extra spaces pass.
ApprovalActor ActorOf(const QString& role, const QString& flags, qint64 staffId)
{
    const QStringList given = flags.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ApprovalActor user;
    user.staffId = staffId;
    user.teamLeader = given.contains(QLatin1String("TL"));
    user.sectionManager = given.contains(QLatin1String("SM"));
    user.labManager = given.contains(QLatin1String("LM"));
    user.finalApprover = given.contains(QLatin1String("JP"));
    user.role = pelmora::common::Role::fromStored(role);
    return user;
}

} // namespace pelmora::approval::test
