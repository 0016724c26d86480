#pragma once

#include "changes/ChangeLine.h"
#include "db/Database.h"
#include "support/WorkflowJobs.h"

#include <QDate>
#include <QString>
#include <QVariantMap>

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
    changes::ChangeLineRef detailLine(qint64 jobId, const QString& sampleNo,
                                      const QString& status = QStringLiteral("A"));
    void setAnalyst(const changes::ChangeLineRef& line, qint64 staffId);
    QString status(const changes::ChangeLineRef& line);
    QString fromEditResult(const changes::ChangeLineRef& line);

    // A result request on the line as a decider finds it: new values "0.7" mg/kg, LOD 0.06, LOQ
    // 0.2, commenced 05-12-2026; former values the line's own; the line's status 'A' before it.
    // The line is marked 'CR' while the request waits.
    qint64 resultRequest(const changes::ChangeLineRef& line, const QString& newStatus = QStringLiteral("WA"));
    // A method request on the line from the first method to the other one, in the given stages;
    // the line's status 'A' before it. The line is marked 'CM' while the request waits.
    qint64 methodRequest(const changes::ChangeLineRef& line, const QString& lmStatus = QStringLiteral("WA"),
                         const QString& newStatus = QString());
    // Sets a request's columns (result: t_rull, else t_method) to the given values.
    void setRequest(const QString& table, qint64 id, const QString& assignments, const QVariantMap& values = {});
    // A column of a line or of a request, as stored.
    QVariant lineValue(const changes::ChangeLineRef& line, const QString& column);
    QVariant requestValue(const QString& table, qint64 id, const QString& column);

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
