#pragma once

#include "information/MonitoringSearch.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>

namespace pelmora::information::test {

// Jobs, samples, lines, customers and prints for the information window's tests.
class InformationTest : public pelmora::test::DbTest {
protected:
    InformationTest();

    qint64 addCustomer(const QString& name, const QString& code, const QString& name2 = {},
                       const QString& address = {});
    // A job received on the day given (09:00), of the customer, with the priority flag.
    qint64 addJob(const QString& batchNo, const QDate& received, qint64 customerId = 0,
                  const QString& kind = QStringLiteral("L"), const QString& flagUrgent = QStringLiteral("R"),
                  const QString& status = QStringLiteral("P"));
    qint64 addItemLine(qint64 jobId, const QString& sampleNo, const QString& status = QStringLiteral("P"));
    qint64 addGroupLine(qint64 jobId, const QString& sampleNo, const QString& status = QStringLiteral("P"));
    qint64 addDetailLine(qint64 groupLineId, const QString& status = QStringLiteral("P"));
    // Sets a column of the lines of a sample (a column name of the tests' own).
    void setSample(qint64 jobId, const QString& sampleNo, const QString& column, const QVariant& value);
    void setJob(qint64 jobId, const QString& column, const QVariant& value);
    void addPrint(qint64 jobId, const QString& sampleNo, const QDateTime& when);
    QString lineStatus(qint64 lineId);
    QString detailStatus(qint64 detailId);
    QString jobStatus(qint64 jobId);
    // Every row of a monitoring search, read page after page (two jobs or two rows a page) in the
    // order of a column.
    QList<QVariantMap> monitoringRows(const reporting::Condition& selection,
                                      const QString& sortField = QStringLiteral("receive_date"), bool descending = true,
                                      int perPage = 2);

    std::unique_ptr<pelmora::test::WorkflowJobs> jobs;
};

// True while a report viewer is shown (ViewerWatch closes each one on the next turn of the loop).
bool AnyViewerShown();

} // namespace pelmora::information::test
