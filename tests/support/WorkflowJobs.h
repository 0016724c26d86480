#pragma once

#include "db/Database.h"

#include <QString>

namespace pelmora::test {

// The method and the single item that workflow rows and change requests point to.
struct WorkflowCatalogue {
    qint64 methodId = 0;
    qint64 itemId = 0;
};
WorkflowCatalogue addWorkflowCatalogue(db::Database& db);

// Builds jobs with item lines, group lines and detail lines for the workflow service tests, with
// the catalogue rows they need.
// Makes every UPDATE of the table fail, as a broken or refused statement would.
void RefuseUpdatesOf(db::Database& db, const QString& table);

class WorkflowJobs {
public:
    explicit WorkflowJobs(db::Database& db);

    qint64 addJob(const QString& batchNo, const QString& status = QStringLiteral("SE"),
                  const QString& regisFlag = QStringLiteral("L"));
    qint64 addItemLine(qint64 jobId, const QString& sampleNo, const QString& status, int orderNo = 1);
    qint64 addGroupLine(qint64 jobId, const QString& sampleNo, const QString& status);
    qint64 addDetailLine(qint64 groupLineId, const QString& status);
    qint64 addIsoMark(const QString& shortName);

    void refuseUpdatesOf(const QString& table) { RefuseUpdatesOf(m_db, table); }
    // The recent-data window starts at this line id.
    void setWindowStart(qint64 lineId);

private:
    qint64 addLine(qint64 jobId, const QString& sampleNo, const QString& status, int orderNo, bool groupLine);

    db::Database& m_db;
    qint64 m_methodId = 0;
    qint64 m_itemId = 0;
    qint64 m_groupId = 0;
    qint64 m_sampleTypeId = 0;
};

} // namespace pelmora::test
