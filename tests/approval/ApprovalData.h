#pragma once

#include "approval/ApprovalRights.h"
#include "db/Database.h"

#include <QDateTime>
#include <QString>
#include <optional>

namespace pelmora::approval::test {

// A leaf line as the approval tests want it; every value has a plain default.
struct LineSpec {
    QString status = QStringLiteral("RE");
    QString result = QStringLiteral("0.5");
    std::optional<QString> unit = QStringLiteral("mg/kg");
    std::optional<QString> unitValue;
    std::optional<double> mrlValue;
    std::optional<double> loq;
    QString applyMrl = QStringLiteral("N");
    QString applyDetection = QStringLiteral("N");
    QString halfMrl = QStringLiteral("N");
    std::optional<qint64> matrixMrlId;
    std::optional<qint64> methodId;  // the fixture's method when not given
    std::optional<qint64> analystId; // the fixture's chemist when not given
    std::optional<double> mdl;
    std::optional<double> mdlDefault;
    std::optional<qint64> itemId; // the fixture's item when not given
};

// Jobs, lines, staff, sections, methods, teams and documents for the approval tests, with a
// chemist of the section "CHEM", one analysis item and its method "M1".
class ApprovalData {
public:
    explicit ApprovalData(db::Database& db);

    qint64 section(const QString& code);
    // A staff member of the section; the role and its flags as given.
    qint64 staff(const QString& code, const QString& name, const QString& role, qint64 sectionId);
    qint64 method(const QString& code, const QString& active = QStringLiteral("A"));
    // A team led by the staff member, with its methods.
    qint64 team(qint64 leaderId, const QString& sdms, const QList<qint64>& methods);
    void backupSection(qint64 managerId, qint64 sectionId, const QString& active = QStringLiteral("Y"));

    qint64 job(const QString& batchNo, const QString& kind = QStringLiteral("L"), const QDateTime& received = {},
               const QString& maSbs = QStringLiteral("N/A"));
    qint64 itemLine(qint64 jobId, const QString& sampleNo, const LineSpec& spec = {});
    qint64 groupLine(qint64 jobId, const QString& sampleNo);
    qint64 detailLine(qint64 groupLineId, const LineSpec& spec = {});
    // A live result document of the sample and method.
    void fileDocument(const QString& sampleNo, qint64 methodId);
    // An MRL matrix whose value row of the fixture's item has counted the given detections.
    qint64 matrixWithDetections(std::optional<qint64> detected);
    // The same for the fixture's item as a member of the fixture's group.
    qint64 matrixWithGroupDetections(std::optional<qint64> detected);
    // The detections counted on the value rows of the matrix (single item, group member).
    std::optional<qint64> itemDetections(qint64 matrixId);
    std::optional<qint64> groupDetections(qint64 matrixId);
    // An analysis item of the item type.
    qint64 item(const QString& code, qint64 itemTypeId);

    qint64 chemist() const { return m_chemist; }
    qint64 chemistry() const { return m_section; }
    qint64 defaultMethod() const { return m_method; }

private:
    db::Database& m_db;
    qint64 m_section = 0;
    qint64 m_chemist = 0;
    qint64 m_method = 0;
    qint64 m_item = 0;
    qint64 m_group = 0;
    qint64 m_sampleType = 0;
    int m_matrices = 0;
};

// The acting user of the role with the approval flags named in `flags` ("TL SM LM JP": team
// leader, section manager, lab manager, final approver).
ApprovalActor ActorOf(const QString& role, const QString& flags, qint64 staffId = 0);

} // namespace pelmora::approval::test
