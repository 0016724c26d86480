/*
 * Picks real staff, items and a group from the database and turns them into job requests for the
 * benchmarks. readLaboratoryParts does all the querying; newJobRequest and sampleWithItemLines
 * then work in memory from its result, and the caller appends the samples to the request.
 */
#include "LaboratoryParts.h"

#include "db/FiscalYear.h"
#include "db/Query.h"

namespace pelmora::bench {

namespace {

QList<qint64> ids(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QList<qint64> list;
    while (q.next())
        list << q.int64(0);
    return list;
}

qint64 first(db::Database& db, const QString& sql)
{
    // Gives 0 when the query has no rows, as happens for the group when none has enough members.
    return ids(db, sql).value(0);
}

} // namespace

LaboratoryParts readLaboratoryParts(db::Database& db, int itemLines, int groupMembers)
{
    LaboratoryParts parts;
    parts.receiveDate =
        db::Query::toDate(*db::Query(db, QStringLiteral("SELECT max(receive_date) FROM sample_regis")).scalar());
    // Derived from the same date that the job header gets, so sample IDs and receive date belong
    // to the same fiscal year.
    parts.yearPart = db::fiscalYearPart(parts.receiveDate, QStringLiteral("sample IDs"));
    parts.receptionist = first(db, QStringLiteral("SELECT min(id) FROM staff WHERE group_staff = 'RC' AND id > 1"));
    parts.chemist = first(db, QStringLiteral("SELECT min(id) FROM staff WHERE group_staff = 'Chm'"));
    db::Query type(db, QStringLiteral("SELECT id, commodity_id FROM sample WHERE commodity_id > 0 ORDER BY id"));
    type.exec();
    type.next();
    parts.sampleType = type.int64(0);
    parts.commodity = type.int64(1);
    parts.isoMark = first(db, QStringLiteral("SELECT min(id) FROM iso_master"));
    db::Query items(db,
                    QStringLiteral("SELECT id, method_id FROM item_maintance WHERE item_type_id <> 23 ORDER BY id"));
    items.exec();
    // The size is tested first, so no row is fetched beyond the limit. A shorter table gives fewer
    // items without an error, and the jobs become smaller.
    while (parts.items.size() < itemLines && items.next())
        parts.items.append({items.int64(0), items.int64(1)});
    // With groupMembers 5 only groups of five or more qualify; with 0 any group does, and the loop
    // below then adds no members.
    parts.group = first(
        db,
        QStringLiteral(
            "SELECT group_item_id FROM grouping GROUP BY group_item_id HAVING count(*) >= %1 ORDER BY group_item_id")
            .arg(groupMembers));
    db::Query members(db, QStringLiteral("SELECT item_id FROM grouping WHERE group_item_id = :g ORDER BY item_id"));
    // Uses the group found just above, so the order of these two reads matters.
    members.bind(QStringLiteral(":g"), parts.group).exec();
    while (parts.members.size() < groupMembers && members.next())
        parts.members << members.int64(0);
    return parts;
}

registration::JobSaveRequest newJobRequest(const LaboratoryParts& parts)
{
    registration::JobSaveRequest request;
    request.header.RegisFlag = QStringLiteral("L");
    request.header.ReceiveDate = parts.receiveDate;
    request.header.ReceiveBy = parts.receptionist;
    request.header.CurrencyId = 1;
    request.header.FlagUrgent = QStringLiteral("R");
    request.header.Vat = 7;
    request.isoScope = QStringLiteral("In Scope");
    request.staffId = parts.receptionist;
    return request;
}

registration::SampleRecord sampleWithItemLines(const LaboratoryParts& parts, const QString& description)
{
    registration::SampleRecord sample;
    sample.SampleId = parts.sampleType;
    sample.CommodityId = parts.commodity;
    sample.SampleDescription = description;
    sample.FirstChemistId = parts.chemist;
    // Each pair is an item with its own method, in the order in which readLaboratoryParts stored
    // them.
    for (const auto& [item, method] : parts.items) {
        workflow::TestLineRecord line;
        line.Flag = QStringLiteral("i");
        line.ItemId = item;
        line.MethodId = method;
        line.AnalystsStaff = parts.chemist;
        line.Amount = 500;
        line.Status = QStringLiteral("SE");
        line.IdIso = {parts.isoMark};
        sample.Lines << line;
    }
    return sample;
}

} // namespace pelmora::bench
