/*
 * Inserts the rows that the summary report tests read, each with one INSERT that returns the new
 * id for later calls. The constructor adds a method and a group and looks up the N/A sample type,
 * and the item and line builders reuse these ids. Rows are built from parent to child: a section
 * id goes into staff(), a customer id into job(), the job id into line(), and the id of a group
 * line into detail(). Columns that the caller cannot choose get fixed values.
 */
#include "SummaryRows.h"

#include "db/Query.h"
#include "support/InsertedId.h"

namespace pelmora::information::test {

using pelmora::test::insertedId;

namespace {

// Turns the 0 that stands for "none" into an empty QVariant, which is bound as NULL, so a line
// without an analyst does not refer to a row 0.
QVariant idOrNull(qint64 id)
{
    return id == 0 ? QVariant() : QVariant(id);
}

// A missing time is bound as NULL too, which is how a job has no due date and a line no result
// date.
QVariant timeOrNull(const std::optional<QDateTime>& time)
{
    return time ? QVariant(*time) : QVariant();
}

} // namespace

SummaryTest::SummaryTest()
{
    // The method comes first because the group below stores its id. item() uses the same id, so
    // the items and the group share one method.
    m_methodId = insertedId(
        db(), QStringLiteral("INSERT INTO method (code, name, active) VALUES ('M1', 'Method one', 'A') RETURNING id"));
    // The current time is put into the SQL text through %1, because it is an expression of the
    // database's dialect and not a value that could be bound. The other inserts with a system_date
    // do the same.
    m_groupId = insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES ('G1', 'Group one', 0, :method, 1, 1, 'A', 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":method", m_methodId}});
    // The N/A row must already be in the sample table; it is looked up here, not inserted.
    m_sampleTypeId = db::Query(db(), QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
}

// The id returned is what a SummaryLine takes as itemId. With another value for active a test gets
// an item that is not in use.
qint64 SummaryTest::item(const QString& code, const QString& name, const QString& active)
{
    return insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, system_staff, system_date)"
            " VALUES (:code, :name, :method, 1, 1, :active, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":code", code}, {":name", name}, {":method", m_methodId}, {":active", active}});
}

qint64 SummaryTest::section(const QString& code, const QString& name)
{
    return insertedId(db(), QStringLiteral("INSERT INTO section (code, name) VALUES (:code, :name) RETURNING id"),
                      {{":code", code}, {":name", name}});
}

// sectionId is bound as it stands, without the change from 0 to NULL, so it should be an id
// returned by section().
qint64 SummaryTest::staff(const QString& code, const QString& name, qint64 sectionId)
{
    return insertedId(db(),
                      QStringLiteral("INSERT INTO staff (code, name, section_id, active, group_staff)"
                                     " VALUES (:code, :name, :section, 'A', 'Chm') RETURNING id"),
                      {{":code", code}, {":name", name}, {":section", sectionId}});
}

// The text holds %1 twice and a single arg() replaces both, so the creation and update dates come
// from the same expression.
qint64 SummaryTest::customer(const QString& code, const QString& name)
{
    return insertedId(
        db(),
        QStringLiteral("INSERT INTO customer (code, name, active, system_staff, system_date, update_staff, update_date)"
                       " VALUES (:code, :name, 'A', 1, %1, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":code", code}, {":name", name}});
}

// The code goes into bkk_code; this table does not name the column code as the others here do.
qint64 SummaryTest::commodity(const QString& code, const QString& name, const QString& active)
{
    return insertedId(
        db(),
        QStringLiteral("INSERT INTO commodity (bkk_code, name, active) VALUES (:code, :name, :active) RETURNING id"),
        {{":code", code}, {":name", name}, {":active", active}});
}

qint64 SummaryTest::instrument(const QString& code, const QString& name)
{
    return insertedId(db(), QStringLiteral("INSERT INTO instrument (code, name) VALUES (:code, :name) RETURNING id"),
                      {{":code", code}, {":name", name}});
}

// received is the caller's, while system_date is the time of the insert, so a job can be dated
// into whatever period a report covers. A customerId of 0 and a missing due date are stored as
// NULL; the currency and rate are stored as given.
qint64 SummaryTest::job(const QString& kind, const QString& batchNo, const QDateTime& received,
                        const std::optional<QDateTime>& due, qint64 customerId, qint64 currencyId, double exRate)
{
    return insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, due_date, receive_by,"
            " customer_id, currency_id, ex_rate, flag_urgent, status)"
            " VALUES (1, %1, :kind, :batch, :received, :due, 1, :customer, :currency, :rate, 'R', 'P') RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":kind", kind},
         {":batch", batchNo},
         {":received", received},
         {":due", timeOrNull(due)},
         {":customer", idOrNull(customerId)},
         {":currency", currencyId},
         {":rate", exRate}});
}

// itemId decides the kind of line. With 0 the row gets m_groupId, no item and order number 0,
// whatever l.orderNo holds. With itemId 7 and orderNo 2 it gets item 7, no group and order number
// 2.
qint64 SummaryTest::line(qint64 jobId, const SummaryLine& l)
{
    return insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, sample_description,"
            " item_maintance_id, group_item_maintance_id, order_no, status, analysts_staff, result_date, amount, instrument_id,"
            " system_staff, system_date)"
            " VALUES (:job, :sample, :type, :commodity, :description, :item, :group, :order, :status, :analyst, :result, :amount,"
            " :instrument, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":job", jobId},
         {":sample", l.sampleNo},
         {":type", m_sampleTypeId},
         {":commodity", l.commodityId},
         {":description", l.description},
         {":item", idOrNull(l.itemId)},
         {":group", l.itemId == 0 ? QVariant(m_groupId) : QVariant()},
         {":order", l.itemId == 0 ? 0 : l.orderNo},
         {":status", l.status},
         {":analyst", idOrNull(l.analystId)},
         {":result", timeOrNull(l.result)},
         {":amount", l.amount},
         {":instrument", idOrNull(l.instrumentId)}});
}

// groupLineId is the id that line() returned for a line with itemId 0. The detail's own item is
// bound without idOrNull, so it has to be a real one. Status, analyst, result and amount come from
// l; nothing is copied from the group line.
qint64 SummaryTest::detail(qint64 groupLineId, const SummaryLine& l)
{
    return insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, status, analysts_staff, result_date,"
            " amount, instrument_id, system_staff, system_date)"
            " VALUES (:line, :item, :order, :status, :analyst, :result, :amount, :instrument, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":line", groupLineId},
         {":item", l.itemId},
         {":order", l.orderNo},
         {":status", l.status},
         {":analyst", idOrNull(l.analystId)},
         {":result", timeOrNull(l.result)},
         {":amount", l.amount},
         {":instrument", idOrNull(l.instrumentId)}});
}

} // namespace pelmora::information::test
