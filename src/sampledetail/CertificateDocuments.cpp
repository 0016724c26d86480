/*
 * Expands certificate requests into printable documents in three passes: find the report numbers
 * of each request, compute the formula texts grouped by variant, then hand the texts back out in
 * request order. Grouping lets a whole batch share its queries, and a single request takes the
 * same path as a list of one. The first and last passes must walk requests and numbers in the same
 * order, since texts are matched by position alone.
 */
#include "sampledetail/CertificateDocuments.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QMap>

namespace pelmora::sampledetail {

QList<reporting::BatchDocument> CertificateDocuments::documents(const CertificateRequest& request) const
{
    // front() is there to take, because each request gets an entry, even if an empty one.
    return documentsOfEach({request}).front();
}

QList<QList<reporting::BatchDocument>>
CertificateDocuments::documentsOfEach(const QList<CertificateRequest>& requests) const
{
    // Each request's split report numbers: one empty number for a request that prints its
    // subject itself, none for an empty subject.
    QStringList samplesWithSplitReports;
    for (const CertificateRequest& request : requests) {
        if (request.scope == CertificateScope::SplitReportsOfSample && !request.subject.trimmed().isEmpty())
            samplesWithSplitReports << request.subject;
    }
    const QHash<QString, QStringList> splitReports = splitReportsOf(samplesWithSplitReports);
    QList<QStringList> reportsOfEach;
    reportsOfEach.reserve(requests.size());
    for (const CertificateRequest& request : requests) {
        if (request.subject.trimmed().isEmpty())
            reportsOfEach << QStringList();
        else if (request.scope == CertificateScope::SplitReportsOfSample)
            reportsOfEach << splitReports.value(request.subject);
        else
            reportsOfEach << QStringList{QString()};
    }

    // The formula values of every document, by variant.
    QMap<FormulaVariant, QList<CertificateSubject>> subjects;
    for (qsizetype i = 0; i < requests.size(); ++i) {
        for (const QString& reportNo : reportsOfEach.at(i))
            subjects[requests.at(i).formulaVariant()] << requests.at(i).formulaSubject(reportNo);
    }
    const CertificateFormulaValues values(m_db);
    QMap<FormulaVariant, QList<CertificateTexts>> texts;
    // One call per variant; the matching below needs one text per subject, in the order given.
    for (auto it = subjects.cbegin(); it != subjects.cend(); ++it)
        texts.insert(it.key(), values.computeAll(it.value(), it.key()));

    QMap<FormulaVariant, qsizetype> taken;
    QList<QList<reporting::BatchDocument>> documents;
    documents.reserve(requests.size());
    for (qsizetype i = 0; i < requests.size(); ++i) {
        const CertificateRequest& request = requests.at(i);
        // Counts the texts used per variant, from 0. If the first and third requests share a
        // variant and have 2 and 1 documents, they take texts 0 and 1, then 2; a second request of
        // another variant starts at its own 0.
        qsizetype& next = taken[request.formulaVariant()];
        QList<reporting::BatchDocument> ofRequest;
        for (const QString& reportNo : reportsOfEach.at(i))
            ofRequest.append({request.reportName(), request.selection(reportNo),
                              request.formulas(texts.value(request.formulaVariant()).at(next++))});
        documents << ofRequest;
    }
    return documents;
}

QStringList CertificateDocuments::splitReportsOf(const QString& sampleNo) const
{
    return splitReportsOf(QStringList{sampleNo}).value(sampleNo);
}

QHash<QString, QStringList> CertificateDocuments::splitReportsOf(const QStringList& sampleNos) const
{
    QHash<QString, QStringList> numbers;
    // Without names the IN list would have nothing to hold, so no query is run.
    if (sampleNos.isEmpty())
        return numbers;
    const db::BoundTextList samples(m_db.dialect(), QStringLiteral("sample"), sampleNos);
    db::Query q(m_db, QStringLiteral("SELECT DISTINCT sample_no, report_no FROM splitsample WHERE sample_no IN %1"
                                     " ORDER BY sample_no, report_no")
                          .arg(samples.placeholders()));
    samples.bindTo(q);
    q.exec();
    // Rows come sorted by report number, so appending keeps that order. A sample without split
    // reports gets no key, and value() then gives callers an empty list.
    while (q.next())
        numbers[q.text(0)] << q.text(1);
    return numbers;
}

} // namespace pelmora::sampledetail
