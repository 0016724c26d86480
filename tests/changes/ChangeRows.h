#pragma once

#include "changes/ChangeLine.h"
#include "db/Database.h"
#include "support/WorkflowJobs.h"

#include <QDate>
#include <QString>

namespace pelmora::test {

// Approved lines for the change-request tests: jobs with item lines and detail lines, their
// values, analyst and receive day, and requests stored as another user would have left them.
class ChangeRows {
public:
    explicit ChangeRows(db::Database& db);

    qint64 job(const QString& batchNo, const QDate& received, const QString& regisFlag = QStringLiteral("L"),
               const QString& jobType = QStringLiteral("N/A"));
    // An item line ('g') of the job with result "0.5" mg/kg, LOD 0.05, LOQ 0.1.
    changes::ChangeLineRef itemLine(qint64 jobId, const QString& sampleNo, const QString& status = QStringLiteral("A"));
    // A detail line ('d') under a new group line of the job.
    changes::ChangeLineRef detailLine(qint64 jobId, const QString& sampleNo, const QString& status = QStringLiteral("A"));
    void setAnalyst(const changes::ChangeLineRef& line, qint64 staffId);
    QString status(const changes::ChangeLineRef& line);
    QString fromEditResult(const changes::ChangeLineRef& line);

    qint64 itemId() const { return m_catalogue.itemId; }
    qint64 methodId() const { return m_catalogue.methodId; }
    qint64 otherMethodId() const { return m_otherMethod; }

private:
    db::Database& m_db;
    WorkflowJobs m_jobs;
    WorkflowCatalogue m_catalogue;
    qint64 m_otherMethod = 0;
};

} // namespace pelmora::test
