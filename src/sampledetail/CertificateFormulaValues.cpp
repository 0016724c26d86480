#include "sampledetail/CertificateFormulaValues.h"

#include "db/Query.h"
#include "reporting/ValueFormat.h"
#include "workflow/RecentData.h"

#include <QStringList>

namespace pelmora::sampledetail {

namespace {

// Lines in the recent-data window only.
QString recentDataBound()
{
    return QStringLiteral(" AND g.id >= ") + workflow::RecentLineIdStart();
}

// The lines of a subject (alias g: the line, or the group line of a detail line d).
QString lineOfSubject(CertificateSubject::Kind kind)
{
    return kind == CertificateSubject::Kind::Sample
               ? QStringLiteral("g.sample_no = :key")
               : QStringLiteral("g.id IN (SELECT sp.sample_regis_group_id FROM splitsample sp WHERE sp.report_no = :key)");
}

QString datesStatement(const CertificateSubject& subject, FormulaVariant variant)
{
    const QString lines = lineOfSubject(subject.kind);
    const QString bound = variant == FormulaVariant::SampleDetail ? recentDataBound() : QString();
    return QStringLiteral(
               "SELECT min(x.commence_date), max(x.result_date) FROM ("
               " SELECT g.commence_date AS commence_date, g.result_date AS result_date FROM sample_regis_group g"
               "  WHERE %1 AND g.order_no <> 0 AND g.commence_date IS NOT NULL%2"
               " UNION ALL"
               " SELECT d.commence_date, d.result_date FROM sample_regis_detail d"
               "  JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
               "  WHERE %1 AND d.commence_date IS NOT NULL%2) x")
        .arg(lines, bound);
}

QString bodiesStatement(const CertificateSubject& subject, FormulaVariant variant)
{
    const bool split = subject.kind == CertificateSubject::Kind::SplitReport;
    const bool visibleOnly = variant == FormulaVariant::Information;
    const QString bound = variant == FormulaVariant::SampleDetail && !split ? recentDataBound() : QString();
    const QString detailLines = split ? QStringLiteral("d.id IN (SELECT sp.sample_regis_detail_id FROM splitsample sp WHERE sp.report_no = :key)")
                                      : lineOfSubject(subject.kind);
    const QString visibleItem = QStringLiteral(" JOIN item_maintance i ON i.id = %1.item_maintance_id AND i.item_visible = 'Y'");
    return QStringLiteral(
               "SELECT b.id, b.specify_mark, b.iso_name FROM iso_master b"
               " WHERE b.status = 'Active' AND b.id IN ("
               "  SELECT s.iso_master_id FROM iso_sample s"
               "   JOIN sample_regis_detail d ON d.id = s.sample_regis_detail_id"
               "   JOIN sample_regis_group g ON g.id = d.sample_regis_group_id%1"
               "   WHERE %2%3"
               "  UNION"
               "  SELECT s.iso_master_id FROM iso_sample s"
               "   JOIN sample_regis_group g ON g.id = s.sample_regis_group_id%4"
               "   WHERE %5%3)"
               " ORDER BY b.order_no, b.id")
        .arg(visibleOnly ? visibleItem.arg(QLatin1Char('d')) : QString(), detailLines, bound,
             visibleOnly ? visibleItem.arg(QLatin1Char('g')) : QString(), lineOfSubject(subject.kind));
}

} // namespace

QString CertificateTexts::isoMarks() const
{
    QStringList marks;
    for (const AccreditationBody& body : bodies)
        marks << body.mark;
    return marks.join(QLatin1Char(','));
}

QString CertificateTexts::legend() const
{
    QStringList lines;
    for (const AccreditationBody& body : bodies)
        lines << body.mark + QLatin1Char(' ') + body.name;
    return lines.join(QLatin1Char('\n'));
}

QString CertificateFormulaValues::dateText(const QDate& date, FormulaVariant variant)
{
    return reporting::ValueFormat::date(date, variant == FormulaVariant::Information ? QStringLiteral("mmmm dd, yyyy")
                                                                                      : QStringLiteral("mmmm d ,yyyy"));
}

CertificateTexts CertificateFormulaValues::compute(const CertificateSubject& subject, FormulaVariant variant) const
{
    CertificateTexts texts;
    if (subject.key.trimmed().isEmpty())
        return texts;
    readDates(subject, variant, texts);
    readBodies(subject, variant, texts);
    return texts;
}

void CertificateFormulaValues::readDates(const CertificateSubject& subject, FormulaVariant variant, CertificateTexts& texts) const
{
    db::Query q(m_db, datesStatement(subject, variant));
    q.bind(QStringLiteral(":key"), subject.key).exec();
    if (!q.next())
        return;
    texts.commencedDate = dateText(q.date(0), variant);
    texts.completeDate = dateText(q.date(1), variant);
}

void CertificateFormulaValues::readBodies(const CertificateSubject& subject, FormulaVariant variant, CertificateTexts& texts) const
{
    db::Query q(m_db, bodiesStatement(subject, variant));
    q.bind(QStringLiteral(":key"), subject.key).exec();
    while (q.next())
        texts.bodies.append({q.int64(0), q.text(1), q.text(2)});
}

} // namespace pelmora::sampledetail
