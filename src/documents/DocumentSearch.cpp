/*
 * Turns the filter into one SELECT over the documents and hands back the executed query for the
 * caller to step through. Conditions are collected as text first and their values bound
 * afterwards, under the same tests in both passes. A criterion changed in one pass must change in
 * the other, or a placeholder is left without a value.
 */
#include "documents/DocumentSearch.h"

#include "db/Query.h"

#include <QDateTime>
#include <QStringList>

namespace pelmora::documents {

db::Query searchDocuments(db::Database& db, const DocumentFilter& filter)
{
    // Batch and sample are tested inside the link subquery, on the same joined row: with both
    // given, one linked sample must satisfy both.
    QStringList linkConditions;
    if (!filter.batchText.isEmpty())
        linkConditions << QStringLiteral("sr.batch_no LIKE :batch");
    if (!filter.sampleNo.isEmpty())
        linkConditions << QStringLiteral("sg.sample_no = :sample");
    // DocumentStore::remove sets the status to 'N', which takes a document out of this list.
    QStringList conditions{QStringLiteral("sd.status = 'Y'")};
    if (filter.methodId)
        conditions << QStringLiteral("m.id = :method");
    if (filter.typeId)
        conditions << QStringLiteral("st.id = :type");
    switch (filter.detected) {
    case DetectedFilter::All:
        // Not the same as no condition: a row whose detected value is NULL or something else stays
        // out.
        conditions << QStringLiteral("sd.detected IN ('Y', 'N')");
        break;
    case DetectedFilter::Detected:
        conditions << QStringLiteral("sd.detected = 'Y'");
        break;
    case DetectedFilter::NotDetected:
        conditions << QStringLiteral("sd.detected = 'N'");
        break;
    }
    // Any id given is compared as a real staff id, so the "ALL" choice (kAllCreators) has to
    // arrive here as an empty value.
    if (filter.creatorId)
        conditions << QStringLiteral("sd.system_staff = :creator");
    if (filter.filedMonth)
        conditions << QStringLiteral("sd.system_date >= :month_from AND sd.system_date < :month_to");
    // Added even without batch or sample, which keeps out documents with no registered sample. IN
    // instead of a join lists a document with three linked samples once, not three times.
    conditions << QStringLiteral("sd.id IN (SELECT ss.sdms_id FROM sdms_sample ss"
                                 " JOIN sample_regis_group sg ON sg.sample_no = ss.sample_no"
                                 " JOIN sample_regis sr ON sr.id = sg.sample_regis_id%1)")
                      .arg(linkConditions.isEmpty()
                               ? QString()
                               : QStringLiteral(" WHERE ") + linkConditions.join(QStringLiteral(" AND ")));

    db::Query q(
        db, QStringLiteral(
                "SELECT CASE WHEN sd.detected = 'Y' THEN '#' ELSE '' END AS mask, sd.id, sd.sample_no,"
                " m.code || '-->' || m.name AS method_code, st.type || '--' || st.sub_type_code AS type, sd.detected,"
                " sd.file_name, s.name AS system_staff, sd.system_date"
                " FROM sdms sd"
                " JOIN method m ON m.id = sd.method_id"
                " JOIN staff s ON s.id = sd.system_staff"
                " JOIN SDMS_Type st ON st.id = sd.type_id"
                " WHERE %1"
                " ORDER BY sd.system_date DESC, sd.id DESC")
                .arg(conditions.join(QStringLiteral(" AND "))));
    if (!filter.batchText.isEmpty())
        q.bind(":batch", QStringLiteral("%") + filter.batchText + QStringLiteral("%"));
    if (!filter.sampleNo.isEmpty())
        q.bind(":sample", filter.sampleNo);
    if (filter.methodId)
        q.bind(":method", *filter.methodId);
    if (filter.typeId)
        q.bind(":type", *filter.typeId);
    if (filter.creatorId)
        q.bind(":creator", *filter.creatorId);
    if (filter.filedMonth) {
        // The range includes its start and excludes its end. For 15-12-2024 it runs from
        // 01-12-2024 00:00 to before 01-01-2025 00:00, so a document filed at 23:59:59 on the 31st
        // still counts.
        const QDate first(filter.filedMonth->year(), filter.filedMonth->month(), 1);
        q.bind(":month_from", QDateTime(first, QTime(0, 0)));
        q.bind(":month_to", QDateTime(first.addMonths(1), QTime(0, 0)));
    }
    q.exec();
    return q;
}

} // namespace pelmora::documents
