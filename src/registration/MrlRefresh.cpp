/*
 * Copies the current values of an MRL matrix into the lines of a sample held in memory. The stored
 * statuses of the sample's number are checked first and can stop the refresh before any line is
 * touched. The matrix's rows are then loaded into two lookup tables, one by item and one by group
 * and item, and the lines are matched against them. The result tells whether some value really
 * changed.
 */
#include "registration/MrlRefresh.h"

#include "db/Query.h"
#include "registration/MrlValues.h"

#include <QHash>

namespace pelmora::registration {

namespace {

bool hasApprovedLine(db::Database& db, const QString& sampleNo)
{
    // Group lines and their detail rows are searched together, and a single row from either half
    // is enough for a yes. The statuses tested are the stored ones, not those of the sample in
    // memory.
    db::Query q(
        db,
        QStringLiteral(
            "SELECT 1 FROM sample_regis_group WHERE sample_no = :no AND trim(status) IN ('A', 'AR', 'E', 'F', 'FA')"
            " UNION ALL SELECT 1 FROM sample_regis_detail sd JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
            "  WHERE sg.sample_no = :no AND trim(sd.status) IN ('A', 'AR', 'E', 'F', 'FA')"));
    q.bind(QStringLiteral(":no"), sampleNo);
    return q.scalar().has_value();
}

MrlValues readValues(const db::Query& q, qint64 matrixId)
{
    // Columns are read by name because the two queries that use this function put different key
    // columns in front.
    MrlValues values;
    values.matrixMrlId = matrixId;
    values.mrl = q.optReal(QStringLiteral("mrl"));
    values.hqLoq = q.optReal(QStringLiteral("hq_loq"));
    values.unit = q.text(QStringLiteral("unit"));
    values.detected = q.optInt64(QStringLiteral("detected"));
    values.applyDetection = q.text(QStringLiteral("apply_detection")).trimmed();
    values.applyMrl = q.text(QStringLiteral("apply_mrl")).trimmed();
    values.halfMrl = q.text(QStringLiteral("half_mrl")).trimmed();
    return values;
}

// Writes the values; true when one of them was different.
bool take(workflow::AnalysisLineFields& line, const MrlValues& values)
{
    // The new values go into a copy first, so that the comparison covers all of them at once. Only
    // the shared analysis fields are copied and assigned, so a line's own details stay untouched.
    workflow::AnalysisLineFields refreshed = line;
    refreshed.MrlValue = values.mrl;
    refreshed.HqLoqValue = values.hqLoq;
    refreshed.UnitValue = values.unit;
    refreshed.DetectedValue = values.detected;
    refreshed.ApplyDetection = values.applyDetection;
    refreshed.ApplyMrl = values.applyMrl;
    refreshed.HalfMrl = values.halfMrl;
    if (refreshed == line)
        return false;
    line = refreshed;
    return true;
}

} // namespace

MrlRefreshResult RefreshMrlValues(db::Database& db, SampleRecord& sample, std::optional<qint64> matrixId)
{
    const QString sampleNo = sample.SampleNoShown().trimmed();
    // A sample shown as "N/A" or with no number has nothing to look up by number, so the query is
    // skipped. This test comes before the matrix test, so an approved sample reports Approved even
    // when it has no matrix.
    if (sampleNo != QLatin1String("N/A") && !sampleNo.isEmpty() && hasApprovedLine(db, sampleNo))
        return MrlRefreshResult::Approved;
    if (!matrixId || *matrixId == 0)
        return MrlRefreshResult::NoMatrix;

    const QString columns =
        QStringLiteral("item_id, mrl, hq_loq, unit, detected, apply_detection, apply_mrl, half_mrl");
    QHash<qint64, MrlValues> items;
    db::Query single(
        db, QStringLiteral("SELECT %1 FROM matrix_mrl_item_individual_values WHERE matrix_mrl_id = :matrix ORDER BY id")
                .arg(columns));
    single.bind(QStringLiteral(":matrix"), *matrixId).exec();
    // Should an item have several rows, the one with the highest id stays, as insert replaces the
    // earlier entry and the rows come in id order.
    while (single.next())
        items.insert(single.int64(0), readValues(single, *matrixId));
    QHash<std::pair<qint64, qint64>, MrlValues> members;
    db::Query grouped(
        db, QStringLiteral(
                "SELECT group_item_id, %1 FROM matrix_mrl_item_group_values WHERE matrix_mrl_id = :matrix ORDER BY id")
                .arg(columns));
    grouped.bind(QStringLiteral(":matrix"), *matrixId).exec();
    while (grouped.next())
        members.insert({grouped.int64(0), grouped.int64(1)}, readValues(grouped, *matrixId));

    bool changed = false;
    for (workflow::TestLineRecord& line : sample.Lines) {
        if (line.Flag == QLatin1String("i")) {
            // Without the contains test, an item missing from the matrix would get a default
            // MrlValues and lose the values it has. The |= also matters: it runs take for every
            // line, where a short-circuiting || would stop updating after the first change.
            if (line.MatrixMrlId == matrixId && items.contains(line.ItemId))
                changed |= take(line, items.value(line.ItemId));
        } else if (line.Flag == QLatin1String("g")) {
            for (workflow::TestDetailRecord& member : line.Details) {
                // The key pairs the group with the item, so one item can take different values in
                // two groups.
                const auto found = members.constFind({line.ItemId, member.ItemMaintanceId});
                if (member.MatrixMrlId == matrixId && found != members.cend())
                    changed |= take(member, *found);
            }
        }
    }
    return changed ? MrlRefreshResult::Refreshed : MrlRefreshResult::NothingChanged;
}

} // namespace pelmora::registration
