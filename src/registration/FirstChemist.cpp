/*
 * Finds who may take a sample first and who is proposed for it. BuildAnalystLists collects staff
 * ids from the catalogue for the samples of a job, and FirstChemistChoices turns such ids into
 * names for the box. SetFirstChemistFromFirstLine needs no database: it uses the analyst that the
 * first line already holds.
 */
#include "registration/FirstChemist.h"

#include "db/BoundIdList.h"
#include "db/Database.h"
#include "db/Query.h"

#include <QHash>

namespace pelmora::registration {

namespace {

bool isSingleItemFlag(const QString& flag)
{
    return flag.compare(QLatin1String("i"), Qt::CaseInsensitive) == 0;
}

} // namespace

void BuildAnalystLists(db::Database& db, QList<SampleRecord>& samples)
{
    QList<qint64> itemIds;
    QList<qint64> groupIds;
    for (const SampleRecord& sample : samples) {
        for (const workflow::TestLineRecord& line : sample.Lines)
            (isSingleItemFlag(line.Flag) ? itemIds : groupIds).append(line.ItemId);
    }
    const db::BoundIdList items(db.dialect(), QStringLiteral("item"), itemIds);
    const db::BoundIdList groups(db.dialect(), QStringLiteral("grp"), groupIds);
    // The group ids are bound a second time under their own prefix, because the query uses them in
    // two of its IN lists.
    const db::BoundIdList members(db.dialect(), QStringLiteral("member"), groupIds);
    db::Query q(
        db,
        QStringLiteral(
            "SELECT 'i', id, staff_id FROM item_maintance WHERE id IN %1"
            " UNION ALL SELECT 'g', id, staff_id FROM group_item_maintance WHERE id IN %2"
            " UNION ALL SELECT 'g', g.group_item_id, i.staff_id FROM grouping g JOIN item_maintance i ON i.id = g.item_id"
            "  WHERE g.group_item_id IN %3")
            .arg(items.placeholders(), groups.placeholders(), members.placeholders()));
    items.bindTo(q);
    groups.bindTo(q);
    members.bindTo(q);
    q.exec();
    QHash<qint64, QList<qint64>> itemStaff;
    QHash<qint64, QList<qint64>> groupStaff;
    while (q.next()) {
        const std::optional<qint64> staff = q.optInt64(2);
        // An item or group without an analyst adds nothing to the lists.
        if (!staff)
            continue;
        // Items and groups are kept apart because their ids come from different tables, so the
        // same number can occur in both.
        QList<qint64>& ids = (q.text(0) == QLatin1String("i") ? itemStaff : groupStaff)[q.int64(1)];
        if (!ids.contains(*staff))
            ids.append(*staff);
    }

    for (SampleRecord& sample : samples) {
        QList<qint64> staff;
        for (const workflow::TestLineRecord& line : sample.Lines) {
            const auto& found = isSingleItemFlag(line.Flag) ? itemStaff : groupStaff;
            // value() gives an empty list for an id that the query did not return, so such a line
            // adds nobody.
            for (qint64 id : found.value(line.ItemId)) {
                // Keeps the order of the lines: a line with analysts 7 and 9 followed by one with
                // 9 and 4 gives 7, 9, 4.
                if (!staff.contains(id))
                    staff.append(id);
            }
        }
        sample.AnalystListSql = staff;
    }
}

QList<ListChoice> FirstChemistChoices(db::Database& db, const QList<qint64>& staffIds)
{
    QList<ListChoice> choices;
    if (staffIds.isEmpty())
        return choices;
    const db::BoundIdList ids(db.dialect(), QStringLiteral("staff"), staffIds);
    db::Query q(db, QStringLiteral("SELECT id, name FROM staff WHERE active = 'A' AND id IN %1 ORDER BY name, id")
                        .arg(ids.placeholders()));
    ids.bindTo(q);
    q.exec();
    while (q.next())
        choices.append({q.int64(0), q.text(1)});
    return choices;
}

QString SetFirstChemistFromFirstLine(SampleRecord& sample)
{
    if (sample.Lines.isEmpty())
        return sample.FirstChemist;
    const workflow::TestLineRecord& first = sample.Lines.first();
    sample.FirstChemistId = first.AnalystsStaff;
    // The record takes the name as the line has it; the upper case is for the returned text alone.
    sample.FirstChemist = first.AnalystName;
    return first.AnalystName.toUpper();
}

} // namespace pelmora::registration
