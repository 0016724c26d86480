/*
 * Turns sample IDs and split report numbers into the dates and accreditation marks printed on
 * certificates. computeAll separates the subjects by kind, and read runs one statement for the
 * dates and one for the bodies over all keys of a kind. The rows of both carry the subject's key
 * in their first column, which gathers them in one hash; computeAll then returns the results in
 * the order of the subjects. Both statements serve both kinds, because linesOfSubjects supplies
 * the join, condition and key column in which the kinds differ.
 */
#include "sampledetail/CertificateFormulaValues.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"
#include "reporting/ValueFormat.h"
#include "workflow/RecentData.h"

#include <QStringList>

namespace pelmora::sampledetail {

namespace {

// Lines in the recent-data window only.
QString recentDataBound()
{
    // Starts with AND and names the alias g, so it fits only behind an existing condition of a
    // statement that calls the group table g.
    return QStringLiteral(" AND g.id >= ") + workflow::RecentLineIdStart();
}

// The lines of the subjects (alias g: the line, or the group line of a detail line d) and the
// subject's key (alias key) that each belongs to, for the keys bound in the list.
struct SubjectLines {
    QString join; // joined after the line g
    QString condition;
    QString key;
};

SubjectLines linesOfSubjects(CertificateSubject::Kind kind, const QString& keyList)
{
    // The sample ID stands on the line itself, so no join is needed.
    if (kind == CertificateSubject::Kind::Sample)
        return {QString(), QStringLiteral("g.sample_no IN ") + keyList, QStringLiteral("g.sample_no")};
    // Membership comes from splitsample: a line that belongs to two of the reports asked for gives
    // one row for each, and so counts for both keys.
    return {QStringLiteral(" JOIN splitsample sp ON sp.sample_regis_group_id = g.id"),
            QStringLiteral("sp.report_no IN ") + keyList, QStringLiteral("sp.report_no")};
}

QString datesStatement(CertificateSubject::Kind kind, const QString& keyList, FormulaVariant variant)
{
    const SubjectLines lines = linesOfSubjects(kind, keyList);
    // Both kinds of subject take the bound here, unlike in bodiesStatement, where split reports
    // are exempt.
    const QString bound = variant == FormulaVariant::SampleDetail ? recentDataBound() : QString();
    // UNION ALL is enough, since a repeated date changes neither min nor max. max skips null
    // result dates: with commence dates of March 3 and March 5 and a single result date of March
    // 9, the subject gets March 3 and March 9. A result date on a line without a commence date is
    // not counted.
    return QStringLiteral("SELECT x.subject_key, min(x.commence_date), max(x.result_date) FROM ("
                          " SELECT %3 AS subject_key, g.commence_date AS commence_date, g.result_date AS result_date"
                          "  FROM sample_regis_group g%1"
                          "  WHERE %2 AND g.order_no <> 0 AND g.commence_date IS NOT NULL%4"
                          " UNION ALL"
                          " SELECT %3, d.commence_date, d.result_date FROM sample_regis_detail d"
                          "  JOIN sample_regis_group g ON g.id = d.sample_regis_group_id%1"
                          "  WHERE %2 AND d.commence_date IS NOT NULL%4) x"
                          " GROUP BY x.subject_key")
        .arg(lines.join, lines.condition, lines.key, bound);
}

QString bodiesStatement(CertificateSubject::Kind kind, const QString& keyList, FormulaVariant variant)
{
    const bool split = kind == CertificateSubject::Kind::SplitReport;
    const bool visibleOnly = variant == FormulaVariant::Information;
    const QString bound = variant == FormulaVariant::SampleDetail && !split ? recentDataBound() : QString();
    const SubjectLines lines = linesOfSubjects(kind, keyList);
    // A split report's detail members count by themselves, not through their group line.
    const SubjectLines detailLines =
        split ? SubjectLines{QStringLiteral(" JOIN splitsample sp ON sp.sample_regis_detail_id = d.id"),
                             QStringLiteral("sp.report_no IN ") + keyList, QStringLiteral("sp.report_no")}
              : lines;
    // The inner join drops lines whose item is missing or not visible. Its own %1 takes the alias,
    // d or g, before the text goes into the statement below.
    const QString visibleItem =
        QStringLiteral(" JOIN item_maintance i ON i.id = %1.item_maintance_id AND i.item_visible = 'Y'");
    // The inner UNION, unlike UNION ALL, removes duplicates, so a body linked to several lines of
    // a subject comes out once for that subject. The nine arguments are matched by position, and
    // %5, the bound, serves both halves. The final order puts the bodies of a subject in the
    // sequence in which read appends them.
    return QStringLiteral("SELECT m.subject_key, b.id, b.specify_mark, b.iso_name FROM iso_master b"
                          " JOIN ("
                          "  SELECT %1 AS subject_key, s.iso_master_id AS iso_master_id FROM iso_sample s"
                          "   JOIN sample_regis_detail d ON d.id = s.sample_regis_detail_id"
                          "   JOIN sample_regis_group g ON g.id = d.sample_regis_group_id%2%3"
                          "   WHERE %4%5"
                          "  UNION"
                          "  SELECT %6, s.iso_master_id FROM iso_sample s"
                          "   JOIN sample_regis_group g ON g.id = s.sample_regis_group_id%7%8"
                          "   WHERE %9%5) m ON m.iso_master_id = b.id"
                          " WHERE b.status = 'Active'"
                          " ORDER BY m.subject_key, b.order_no, b.id")
        .arg(detailLines.key, detailLines.join, visibleOnly ? visibleItem.arg(QLatin1Char('d')) : QString(),
             detailLines.condition, bound, lines.key, lines.join,
             visibleOnly ? visibleItem.arg(QLatin1Char('g')) : QString(), lines.condition);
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

// computeAll returns exactly one entry per subject, so front() exists even when no line matched.
CertificateTexts CertificateFormulaValues::compute(const CertificateSubject& subject, FormulaVariant variant) const
{
    return computeAll({subject}, variant).front();
}

QList<CertificateTexts> CertificateFormulaValues::computeAll(const QList<CertificateSubject>& subjects,
                                                             FormulaVariant variant) const
{
    // An empty key counts no line.
    QStringList samples;
    QStringList splitReports;
    for (const CertificateSubject& subject : subjects) {
        // Trimming only decides whether the key is blank; the key itself is bound and looked up as
        // given, blanks included.
        if (!subject.key.trimmed().isEmpty())
            (subject.kind == CertificateSubject::Kind::Sample ? samples : splitReports) << subject.key;
    }
    // The kinds are read into separate hashes, so a sample ID and a split report number with the
    // same text cannot mix their values.
    const QHash<QString, CertificateTexts> ofSamples = read(CertificateSubject::Kind::Sample, samples, variant);
    const QHash<QString, CertificateTexts> ofSplitReports =
        read(CertificateSubject::Kind::SplitReport, splitReports, variant);
    QList<CertificateTexts> all;
    all.reserve(subjects.size());
    // value() gives default texts for a key that has no entry, so a blank or unmatched subject
    // still takes its place in the list and the positions stay in step with the subjects.
    for (const CertificateSubject& subject : subjects)
        all << (subject.kind == CertificateSubject::Kind::Sample ? ofSamples : ofSplitReports).value(subject.key);
    return all;
}

QHash<QString, CertificateTexts> CertificateFormulaValues::read(CertificateSubject::Kind kind, const QStringList& keys,
                                                                FormulaVariant variant) const
{
    QHash<QString, CertificateTexts> texts;
    // Keeps a statement with an empty key list from being run; this is the usual path when all
    // subjects are of the other kind.
    if (keys.isEmpty())
        return texts;
    const db::BoundTextList keyList(m_db.dialect(), QStringLiteral("key"), keys);

    db::Query dates(m_db, datesStatement(kind, keyList.placeholders(), variant));
    keyList.bindTo(dates);
    dates.exec();
    while (dates.next()) {
        CertificateTexts& subject = texts[dates.text(0)];
        subject.commencedDate = dateText(dates.date(1), variant);
        subject.completeDate = dateText(dates.date(2), variant);
    }

    db::Query bodies(m_db, bodiesStatement(kind, keyList.placeholders(), variant));
    keyList.bindTo(bodies);
    bodies.exec();
    // The hash creates the entry when the dates statement gave none, so a subject can have marks
    // while both its dates stay empty.
    while (bodies.next())
        texts[bodies.text(0)].bodies.append({bodies.int64(1), bodies.text(2), bodies.text(3)});
    return texts;
}

} // namespace pelmora::sampledetail
