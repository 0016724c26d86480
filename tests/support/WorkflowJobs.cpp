/*
 * Inserts the catalogue rows, jobs and lines that workflow tests work on, and can make a table
 * refuse updates. The constructor of WorkflowJobs adds one method, one item and one group and
 * keeps their ids, which the later inserts refer to. Rows are built from the top down: a job gives
 * the id for its item or group lines, and a group line gives the id for its detail lines. The
 * statements run on the caller's database, which has to outlive the builder because only a
 * reference is kept.
 */
#include "support/WorkflowJobs.h"

#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::test {

namespace {

qint64 insertReturningId(db::Database& db, const QString& sql,
                         std::initializer_list<std::pair<QString, QVariant>> values)
{
    // The clause is appended here, so the statement passed in must not end with a RETURNING of its
    // own.
    return insertedId(db, sql + QStringLiteral(" RETURNING id"), values);
}

} // namespace

WorkflowCatalogue addWorkflowCatalogue(db::Database& db)
{
    WorkflowCatalogue catalogue;
    // The method goes in first because the item row carries its id.
    catalogue.methodId = insertReturningId(
        db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('M1', 'Method one', 'A')"), {});
    catalogue.itemId = insertReturningId(
        db,
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES ('I1', 'Item one', :method, 1, 1, 'A', 1, %1)")
            .arg(db.dialect().nowExpression()),
        {{":method", catalogue.methodId}});
    return catalogue;
}

WorkflowJobs::WorkflowJobs(db::Database& db) : m_db(db)
{
    const QString now = db.dialect().nowExpression();
    const WorkflowCatalogue catalogue = addWorkflowCatalogue(db);
    m_methodId = catalogue.methodId;
    m_itemId = catalogue.itemId;
    // The group belongs to the same method as the single item, so both kinds of line lead to one
    // method.
    m_groupId = insertReturningId(
        db,
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES ('G1', 'Group one', 0, :method, 1, 1, 'A', 1, %1)")
            .arg(now),
        {{":method", m_methodId}});
    // The N/A sample type is not inserted here: it has to be in the database already, and the
    // result is read without a check for a missing row.
    m_sampleTypeId = db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
}

qint64 WorkflowJobs::addJob(const QString& batchNo, const QString& status, const QString& regisFlag)
{
    // The placeholder %1 stands twice in the text and arg replaces both, so receive_date and
    // system_date get the same time expression. The other values are bound by name.
    return insertReturningId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by, currency_id, flag_urgent, status)"
            " VALUES (1, %1, :flag, :batch, %1, 1, 1, 'R', :status)")
            .arg(m_db.dialect().nowExpression()),
        {{":flag", regisFlag}, {":batch", batchNo}, {":status", status}});
}

qint64 WorkflowJobs::addItemLine(qint64 jobId, const QString& sampleNo, const QString& status, int orderNo)
{
    return addLine(jobId, sampleNo, status, orderNo, false);
}

qint64 WorkflowJobs::addGroupLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    // Group lines take order number 0, whereas item lines start from 1 by default.
    return addLine(jobId, sampleNo, status, 0, true);
}

// Item lines and group lines share one table; which of the two catalogue columns is filled tells
// them apart.
qint64 WorkflowJobs::addLine(qint64 jobId, const QString& sampleNo, const QString& status, int orderNo, bool groupLine)
{
    db::Query q(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id,"
            " group_item_maintance_id, order_no, status, system_staff, system_date)"
            " VALUES (:job, :sample, :type, 0, :item, :group, :order, :status, 1, %1) RETURNING id")
            .arg(m_db.dialect().nowExpression()));
    q.bind(":job", jobId)
        .bind(":sample", sampleNo)
        .bind(":type", m_sampleTypeId)
        .bind(":order", orderNo)
        .bind(":status", status);
    // Exactly one of the two ids is set and the other is bound as null, so each placeholder has a
    // value in both cases.
    if (groupLine)
        q.bindNull(":item").bind(":group", m_groupId);
    else
        q.bind(":item", m_itemId).bindNull(":group");
    return q.scalar()->toLongLong();
}

qint64 WorkflowJobs::addDetailLine(qint64 groupLineId, const QString& status)
{
    // Each detail line points to the one catalogue item with order number 1, so several under the
    // same group line differ only in id and status.
    return insertReturningId(
        m_db,
        QStringLiteral(
            "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, status, system_staff, system_date)"
            " VALUES (:line, :item, 1, :status, 1, %1)")
            .arg(m_db.dialect().nowExpression()),
        {{":line", groupLineId}, {":item", m_itemId}, {":status", status}});
}

qint64 WorkflowJobs::addIsoMark(const QString& shortName)
{
    // The mark is the last three characters of the short name: ABC123 gives the mark 123 and the
    // name "ABC123 body". A name of three characters or fewer is its own mark.
    return insertReturningId(
        m_db,
        QStringLiteral(
            "INSERT INTO iso_master (iso_name, short_name, specify_mark, status) VALUES (:name, :short, :mark, 'Active')"),
        {{":name", shortName + QStringLiteral(" body")}, {":short", shortName}, {":mark", shortName.right(3)}});
}

// The triggers fire for each row, so an UPDATE that matches no row still succeeds. A second call
// for the same table fails, because its trigger name is taken.
void RefuseUpdatesOf(db::Database& db, const QString& table)
{
    // The table name comes from the tests themselves.
    if (db.dialect().isPostgres()) {
        // One function serves all tables, hence OR REPLACE when a second table is refused. Its
        // body is a quoted string, so the quotes inside are doubled.
        db::Query(db, QStringLiteral("CREATE OR REPLACE FUNCTION refuse_update() RETURNS trigger LANGUAGE plpgsql"
                                     " AS 'BEGIN RAISE EXCEPTION ''update refused''; END'"))
            .exec();
        db::Query(db, QStringLiteral("CREATE TRIGGER refuse_update_%1 BEFORE UPDATE ON %1 FOR EACH ROW"
                                     " EXECUTE FUNCTION refuse_update()")
                          .arg(table))
            .exec();
    } else {
        // ABORT undoes the failing statement but leaves a surrounding transaction open, whereas on
        // PostgreSQL the exception makes the whole transaction unusable until it is rolled back.
        db::Query(db, QStringLiteral("CREATE TRIGGER refuse_update_%1 BEFORE UPDATE ON %1"
                                     " BEGIN SELECT RAISE(ABORT, 'update refused'); END")
                          .arg(table))
            .exec();
    }
}

void WorkflowJobs::setWindowStart(qint64 lineId)
{
    // There is no WHERE, so every row of company_version gets the new start.
    db::execute(m_db, QStringLiteral("UPDATE company_version SET sg_filter_2y = :start"), {{":start", lineId}});
}

} // namespace pelmora::test
