#include "sampledetail/CertificateDocuments.h"

#include "db/Query.h"

namespace pelmora::sampledetail {

QList<reporting::BatchDocument> CertificateDocuments::documents(const CertificateRequest& request) const
{
    if (request.subject.trimmed().isEmpty())
        return {};
    const QStringList splitReports =
        request.scope == CertificateScope::SplitReportsOfSample ? splitReportsOf(request.subject) : QStringList{QString()};
    if (splitReports.isEmpty())
        return {};
    const CertificateFormulaValues values(m_db);
    QList<reporting::BatchDocument> documents;
    for (const QString& reportNo : splitReports) {
        const CertificateTexts texts = values.compute(request.formulaSubject(reportNo), request.formulaVariant());
        documents.append({request.reportName(), request.selection(reportNo), request.formulas(texts)});
    }
    return documents;
}

QStringList CertificateDocuments::splitReportsOf(const QString& sampleNo) const
{
    db::Query q(m_db, QStringLiteral("SELECT DISTINCT report_no FROM splitsample WHERE sample_no = :sample ORDER BY report_no"));
    q.bind(QStringLiteral(":sample"), sampleNo).exec();
    QStringList numbers;
    while (q.next())
        numbers << q.text(0);
    return numbers;
}

} // namespace pelmora::sampledetail
