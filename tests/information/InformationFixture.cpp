/*
 * Puts jobs, lines, customers and prints straight into the test database for the information
 * tests, and reads back the statuses that the code under test stores. Jobs and lines come from the
 * shared WorkflowJobs object and are then adjusted by plain UPDATE statements, so a job has to
 * exist before a line, print or column change refers to it. The status readers query the table at
 * each call, which shows a test the stored value and not one held by a window.
 */
#include "InformationFixture.h"

#include "db/Dialect.h"
#include "db/Query.h"
#include "reporting/ui/frmReportViewer.h"
#include "support/InsertedId.h"
#include "support/PagedReading.h"

#include <QApplication>
#include <QSqlRecord>
#include <algorithm>

namespace pelmora::information::test {

InformationTest::InformationTest() : jobs(std::make_unique<pelmora::test::WorkflowJobs>(db())) {}

qint64 InformationTest::addCustomer(const QString& name, const QString& code, const QString& name2,
                                    const QString& address)
{
    // The time expression is SQL text from the dialect, so it is put into the statement and not
    // bound like the values; arg() fills both places marked %1. A null name2 or address, as the
    // default arguments give, is stored as an empty string and not as NULL.
    return pelmora::test::insertedId(
        db(),
        QStringLiteral(
            "INSERT INTO customer (code, name, name2, address, active, system_staff, system_date, update_staff, update_date)"
            " VALUES (:code, :name, :name2, :address, 'A', 1, %1, 1, %1) RETURNING id")
            .arg(db().dialect().nowExpression()),
        {{":code", code},
         {":name", name},
         {":name2", name2.isNull() ? QStringLiteral("") : name2},
         {":address", address.isNull() ? QStringLiteral("") : address}});
}

qint64 InformationTest::addJob(const QString& batchNo, const QDate& received, qint64 customerId, const QString& kind,
                               const QString& flagUrgent, const QString& status)
{
    const qint64 id = jobs->addJob(batchNo, status, kind);
    // The helper sets the batch number, status and kind; the rest is filled in here. A job
    // received on 10 January 2026 gets 09:00 on that day and is due on 17 January at 00:00.
    // Customer id 0 means no customer and is stored as NULL.
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis SET receive_date = :received, due_date = :due, flag_urgent = :flag,"
                               " customer_id = :customer WHERE id = :id"),
                {{":received", QDateTime(received, QTime(9, 0))},
                 {":due", QDateTime(received.addDays(7), QTime(0, 0))},
                 {":flag", flagUrgent},
                 {":customer", customerId == 0 ? QVariant() : QVariant(customerId)},
                 {":id", id}});
    return id;
}

qint64 InformationTest::addItemLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    return jobs->addItemLine(jobId, sampleNo, status);
}

qint64 InformationTest::addGroupLine(qint64 jobId, const QString& sampleNo, const QString& status)
{
    return jobs->addGroupLine(jobId, sampleNo, status);
}

qint64 InformationTest::addDetailLine(qint64 groupLineId, const QString& status)
{
    return jobs->addDetailLine(groupLineId, status);
}

void InformationTest::setSample(qint64 jobId, const QString& sampleNo, const QString& column, const QVariant& value)
{
    // The column name becomes part of the statement, since only values can be bound. Job and
    // sample number are both matched, so the same number in another job keeps its values.
    db::execute(
        db(),
        QStringLiteral("UPDATE sample_regis_group SET %1 = :value WHERE sample_regis_id = :job AND sample_no = :sample")
            .arg(column),
        {{":value", value}, {":job", jobId}, {":sample", sampleNo}});
}

void InformationTest::setJob(qint64 jobId, const QString& column, const QVariant& value)
{
    db::execute(db(), QStringLiteral("UPDATE sample_regis SET %1 = :value WHERE id = :id").arg(column),
                {{":value", value}, {":id", jobId}});
}

void InformationTest::addPrint(qint64 jobId, const QString& sampleNo, const QDateTime& when)
{
    db::execute(
        db(),
        QStringLiteral("INSERT INTO sample_print_cer (sample_regis_id, sample_no, print_type, print_date, print_by)"
                       " VALUES (:job, :sample, 1, :when, 1)"),
        {{":job", jobId}, {":sample", sampleNo}, {":when", when}});
}

QString InformationTest::lineStatus(qint64 lineId)
{
    return db::Query(db(), QStringLiteral("SELECT status FROM sample_regis_group WHERE id = :id"))
        .bind(":id", lineId)
        .scalar()
        ->toString();
}

QString InformationTest::detailStatus(qint64 detailId)
{
    return db::Query(db(), QStringLiteral("SELECT status FROM sample_regis_detail WHERE id = :id"))
        .bind(":id", detailId)
        .scalar()
        ->toString();
}

QString InformationTest::jobStatus(qint64 jobId)
{
    return db::Query(db(), QStringLiteral("SELECT status FROM sample_regis WHERE id = :id"))
        .bind(":id", jobId)
        .scalar()
        ->toString();
}

bool AnyViewerShown()
{
    // A viewer that still exists but is hidden does not count, so tests can poll this until the
    // last one has closed.
    const QList<QWidget*> windows = QApplication::topLevelWidgets();
    return std::any_of(windows.cbegin(), windows.cend(), [](const QWidget* window) {
        return qobject_cast<const reporting::ui::frmReportViewer*>(window) && window->isVisible();
    });
}

QList<QVariantMap> InformationTest::monitoringRows(const reporting::Condition& selection, const QString& sortField,
                                                   bool descending, int perPage)
{
    // perPage serves as both page sizes of the search. With the default of 2, a result of five
    // rows already spans several pages.
    return pelmora::test::readEveryPage(std::make_shared<MonitoringSearch>(db(), selection, perPage, perPage),
                                        sortField, descending);
}

} // namespace pelmora::information::test
