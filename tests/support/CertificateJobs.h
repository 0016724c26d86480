#pragma once

#include "db/Database.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmora::db {
class Query;
}

namespace pelmora::test {

// What a test line carries; what is not set stays NULL.
struct LineValues {
    QString status = QStringLiteral("A");
    QDate commence;
    QDate result;
    QString resultText;
    QString unit;
    std::optional<double> mdl;
    std::optional<double> loq;
    std::optional<double> uValue;
    qint64 labManager = 0; // lab_manager_approve_by, 0 for none
    QDateTime labManagerAt;
    qint64 finalApprover = 0; // japan_manager_approve_by, 0 for none
    QDateTime finalApproverAt;
    qint64 teamLeader = 0;         // approve_result_by, 0 for none
    qint64 sectionManager = 0;     // section_manager_approve_by, 0 for none
    std::optional<qint64> analyst; // analysts_staff (staff 0 is "N/A")
    std::optional<double> amount;
    QString method; // method_detail; empty: the builder's method
};

// Builds what certificates print: catalogue items and groups, accreditation bodies, staff with
// signatures, customers, and jobs with item lines, group lines, detail lines and split reports.
class CertificateJobs {
public:
    explicit CertificateJobs(db::Database& db);

    qint64 addItem(const QString& name, const QString& itemVisible = QStringLiteral("Y"), int fontStyle = 0,
                   const QString& mdlUnit = {});
    qint64 addGroup(const QString& name, const QString& groupVisible = QStringLiteral("Y"),
                    const QString& methodVisible = QStringLiteral("Y"));
    // A body; a valid colour gives it a logo of that colour.
    qint64 addBody(const QString& mark, const QString& name, const QString& status = QStringLiteral("Active"),
                   int orderNo = 0, const QColor& logo = {});
    // A member of staff; a valid colour gives a signature of that colour.
    qint64 addStaff(const QString& code, const QString& name, const QString& position, const QColor& signature = {});
    qint64 addCustomer(const QString& code, const QString& name);
    qint64 addJob(const QString& batchNo, const QString& regisFlag = QStringLiteral("L"),
                  const QString& maSbs = QStringLiteral("N/A"), qint64 customerId = 0);

    qint64 addItemLine(qint64 jobId, const QString& sampleNo, qint64 itemId, int orderNo,
                       const LineValues& values = {});
    // A group line takes its status, analyst and amount from the values.
    qint64 addGroupLine(qint64 jobId, const QString& sampleNo, qint64 groupId, const QString& method = {},
                        const LineValues& values = {});
    qint64 addDetailLine(qint64 groupLineId, qint64 itemId, int orderNo, const LineValues& values = {});
    void markLine(qint64 lineId, qint64 bodyId);
    void markDetail(qint64 detailId, qint64 bodyId);
    void addLineToSplit(const QString& reportNo, qint64 lineId, const QString& revise = {});
    void addDetailToSplit(const QString& reportNo, qint64 detailId, const QString& revise = {});
    // The recent-data window starts at this line id.
    void setRecentDataBound(qint64 lineId);

    // The certificate job described below.
    struct ShowcaseJob addShowcaseJob();

    static QByteArray solidPng(const QColor& colour);

private:
    void bindValues(db::Query& q, const LineValues& values) const;

    db::Database& m_db;
    qint64 m_methodId = 0;
    qint64 m_sampleTypeId = 0;
    qint64 m_commodityId = 0;
};

// The certificate job of the template and command-line tests (CertificateJobs::addShowcaseJob): job JBL 62/00001 of a
// rice shipment for a Thai customer, sample 62-00001 with
//   1 Moisture (bold)           12.8 %      LOD 0.1 %  LOQ 0.5  U 0.2     marked *   commenced 12 March, result 20
//   March 2 Aflatoxin B1              ND µg/kg    LOD 0.1    LOQ 0.5  U 0.05    marked *,#  commenced 3 March, result
//   25 March Heavy metals (group)
//     3 Lead (Pb)               0.02 mg/kg  LOD 0.01   LOQ 0.02 U 0.005   marked #
//     4 Cadmium (name hidden)   ND mg/kg    LOD 0.01   LOQ 0.02 U 0.004
//   5 Salmonella                cancelled
// approved by the lab manager Anan Chaiyaporn (red signature) and finally by Hiroshi Tanabe (blue
// signature); bodies * (green logo) and # (yellow logo) are active, + is not. Split report
// 62-00001/01 (revision "R1") holds Aflatoxin B1 and Lead.
struct ShowcaseJob {
    static constexpr const char* sampleNo = "62-00001";
    static constexpr const char* splitReportNo = "62-00001/01";
    qint64 jobId = 0;
    qint64 labManagerId = 0;
    qint64 finalApproverId = 0;
};

} // namespace pelmora::test
