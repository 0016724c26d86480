/*
 * Reads and stores the remark of one line, with isGroupLine choosing the table for the row ID. A
 * save does not compare with the text read earlier, so of two users saving the same line the last
 * one wins.
 */
#include "approval/LineRemarks.h"

#include "db/Query.h"

namespace pelmora::approval {

std::optional<LineRemark> ReadLineRemark(db::Database& db, const LineRef& line)
{
    // Both queries return remark and sample ID in the same column order, which the reads by
    // position below rely on. A detail line takes its sample ID from its group line through the
    // join.
    db::Query q(db,
                line.isGroupLine
                    ? QStringLiteral("SELECT g.remarks, g.sample_no FROM sample_regis_group g WHERE g.id = :id")
                    : QStringLiteral("SELECT d.remarks, g.sample_no FROM sample_regis_detail d"
                                     " JOIN sample_regis_group g ON g.id = d.sample_regis_group_id WHERE d.id = :id"));
    q.bind(QStringLiteral(":id"), line.id).exec();
    if (!q.next())
        return std::nullopt;
    return LineRemark{q.text(0), q.text(1)};
}

RemarkSaveOutcome SaveLineRemark(db::Database& db, const LineRef& line, const QString& remarks)
{
    // An empty box stores an empty text: a null QString would bind as NULL.
    const QString text = remarks.isNull() ? QStringLiteral("") : remarks;
    // The count of updated rows shows whether the line still exists, without a read beforehand.
    const qint64 updated = db::execute(
        db,
        line.isGroupLine ? QStringLiteral("UPDATE sample_regis_group SET remarks = :remarks WHERE id = :id")
                         : QStringLiteral("UPDATE sample_regis_detail SET remarks = :remarks WHERE id = :id"),
        {{QStringLiteral(":remarks"), text}, {QStringLiteral(":id"), line.id}});
    return updated == 0 ? RemarkSaveOutcome::LineGone : RemarkSaveOutcome::Saved;
}

} // namespace pelmora::approval
