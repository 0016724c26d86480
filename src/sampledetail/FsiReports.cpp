/*
 * Assembles the two FSI analysis reports, one with all lines and one with detected results only.
 * Each document combines the signatories, looked up in the staff table at the time of the call,
 * with the sample's dates from CertificateFormulaValues. The signatories do not depend on the
 * sample, so FsiReportFigures offers them for both templates without looking at the document.
 */
#include "sampledetail/FsiReports.h"

#include "common/Roles.h"
#include "db/Query.h"
#include "sampledetail/CertificateFormulaValues.h"
#include "sampledetail/CertificateRequest.h"

namespace pelmora::sampledetail {

namespace {

// The section whose manager signs the FSI analysis reports.
constexpr qint64 kFsiSection = 2;

// The name and position fields of the first active staff member of a role (in the section, when
// one is given), by id. The fields are named after the role's code unless a name is given.
void addSignatory(db::Database& db, reporting::FormulaValues& formulas, common::Role role,
                  std::optional<qint64> section = std::nullopt, const QString& fieldName = {})
{
    // The section condition is added only when a section is given, and its value is bound under
    // the same test below, so placeholder and binding stay matched.
    db::Query q(
        db, QStringLiteral(
                "SELECT name, positions FROM staff WHERE group_staff = :role AND active = 'A'%1 ORDER BY id LIMIT 1")
                .arg(section ? QStringLiteral(" AND section_id = :section") : QString()));
    q.bind(QStringLiteral(":role"), role.storedCode());
    if (section)
        q.bind(QStringLiteral(":section"), *section);
    q.exec();
    const bool found = q.next();
    const QString nameField = fieldName.isEmpty() ? role.storedCode() : fieldName;
    // The name is put in brackets, the position is not. Without a matching staff member both
    // fields get "-", so they are set in either case.
    formulas.append({nameField, found ? QStringLiteral("( %1 )").arg(q.text(0)) : QStringLiteral("-")});
    formulas.append({nameField + QStringLiteral("_pos"), found ? q.text(1) : QStringLiteral("-")});
}

reporting::FormulaValues signatories(db::Database& db)
{
    reporting::FormulaValues formulas;
    // Named explicitly, so the fields are chf and chf_pos; the two calls below use the role's
    // stored code instead and take staff of any section.
    addSignatory(db, formulas, common::Role::SectionManager, kFsiSection, QStringLiteral("chf"));
    addSignatory(db, formulas, common::Role::LabManager);
    addSignatory(db, formulas, common::Role::AssistantGeneralManager);
    return formulas;
}

QString reportName(FsiReport report)
{
    return report == FsiReport::DetectedOnly ? QStringLiteral("SampleOfFSI_noNA.rpt")
                                             : QStringLiteral("SampleOfFSI.rpt");
}

} // namespace

reporting::BatchDocument FsiReportDocument(db::Database& db, FsiReport report, const QString& sampleNo)
{
    const bool detectedOnly = report == FsiReport::DetectedOnly;
    reporting::FormulaValues formulas = signatories(db);
    // The Information variant puts no age limit on the lines and writes dates as "March 03, 2015".
    // Only the two dates are used here, not the marks.
    const CertificateTexts texts =
        CertificateFormulaValues(db).compute(CertificateSubject::sample(sampleNo), FormulaVariant::Information);
    formulas.append({CertificateField::CommencedDate, texts.commencedDate});
    formulas.append({CertificateField::CompleteDate, texts.completeDate});
    // The selection must name the view of the chosen template, so this choice has to stay in step
    // with reportName.
    const QString source = detectedOnly ? QStringLiteral("view_report_cer_nd") : QStringLiteral("view_report_cer");
    return {reportName(report), reporting::Selection::field(source + QStringLiteral(".sample_no")).eq(sampleNo),
            formulas};
}

QString FsiReportCaption(FsiReport report)
{
    return report == FsiReport::DetectedOnly ? QStringLiteral("Sample of FSI Analysis Report (Detected Only)")
                                             : QStringLiteral("Sample of FSI Analysis Report");
}

QList<reporting::ReportFigures> FsiReportFigures()
{
    const auto compute = [](db::Database& db, const reporting::ReportDocument&) { return signatories(db); };
    return {{reportName(FsiReport::AllLines), compute, {}}, {reportName(FsiReport::DetectedOnly), compute, {}}};
}

} // namespace pelmora::sampledetail
