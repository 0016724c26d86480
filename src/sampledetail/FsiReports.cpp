#include "sampledetail/FsiReports.h"

#include "db/Query.h"
#include "sampledetail/CertificateFormulaValues.h"
#include "sampledetail/CertificateRequest.h"

namespace pelmora::sampledetail {

namespace {

// The section whose manager signs the FSI analysis reports.
constexpr qint64 kFsiSection = 2;

// The name and position fields of the first active staff member of a role (in the section, when
// one is given), by id.
void addSignatory(db::Database& db, QList<std::pair<QString, QVariant>>& formulas, const QString& nameField,
                  const QString& role, std::optional<qint64> section = std::nullopt)
{
    db::Query q(db, QStringLiteral("SELECT name, positions FROM staff WHERE group_staff = :role AND active = 'A'%1 ORDER BY id LIMIT 1")
                        .arg(section ? QStringLiteral(" AND section_id = :section") : QString()));
    q.bind(QStringLiteral(":role"), role);
    if (section)
        q.bind(QStringLiteral(":section"), *section);
    q.exec();
    const bool found = q.next();
    formulas.append({nameField, found ? QStringLiteral("( %1 )").arg(q.text(0)) : QStringLiteral("-")});
    formulas.append({nameField + QStringLiteral("_pos"), found ? q.text(1) : QStringLiteral("-")});
}

} // namespace

reporting::BatchDocument FsiReportDocument(db::Database& db, FsiReport report, const QString& sampleNo)
{
    const bool detectedOnly = report == FsiReport::DetectedOnly;
    QList<std::pair<QString, QVariant>> formulas;
    addSignatory(db, formulas, QStringLiteral("chf"), QStringLiteral("SM"), kFsiSection);
    addSignatory(db, formulas, QStringLiteral("LM"), QStringLiteral("LM"));
    addSignatory(db, formulas, QStringLiteral("AsstGM"), QStringLiteral("AsstGM"));
    const CertificateTexts texts =
        CertificateFormulaValues(db).compute(CertificateSubject::sample(sampleNo), FormulaVariant::Information);
    formulas.append({CertificateField::CommencedDate, texts.commencedDate});
    formulas.append({CertificateField::CompleteDate, texts.completeDate});
    const QString source = detectedOnly ? QStringLiteral("view_report_cer_nd") : QStringLiteral("view_report_cer");
    return {detectedOnly ? QStringLiteral("SampleOfFSI_noNA.rpt") : QStringLiteral("SampleOfFSI.rpt"),
            reporting::Selection::field(source + QStringLiteral(".sample_no")).eq(sampleNo), formulas};
}

QString FsiReportCaption(FsiReport report)
{
    return report == FsiReport::DetectedOnly ? QStringLiteral("Sample of FSI Analysis Report (Detected Only)")
                                             : QStringLiteral("Sample of FSI Analysis Report");
}

} // namespace pelmora::sampledetail
