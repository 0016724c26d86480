/*
 * Runs the milestone list's one query on view_date_entry and turns each result row into a
 * MilestoneRow. The ListColumn values index the SELECT list, so the enum and the statement must be
 * changed together.
 */
#include "documents/MilestoneSearch.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::documents {

namespace {

// The columns of the list statement, in its order.
enum ListColumn {
    JobReference,
    SampleNo,
    JobStatus,
    ReceiveDate,
    ApproveDate,
    DocYn,
    // Only the first of each run of four is named; the rest are reached by adding an index. The
    // dates are columns 6 to 9, the remark is 10 and the editors are 11 to 14.
    FirstDate, // raw, sendcer, receiveori, sendmail
    Remark = FirstDate + kMilestoneDates,
    FirstEditor, // the names of who set the four dates
};

std::optional<QDate> optionalDate(const db::Query& q, int column)
{
    // NULL and an invalid date both become nothing, the form in which MilestoneValues marks a date
    // as not set.
    const QDate date = q.isNull(column) ? QDate() : q.date(column);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

} // namespace

QList<MilestoneRow> searchMilestones(db::Database& db, const MilestoneFilter& filter)
{
    db::SqlConditions where(db);
    if (filter.receivedFrom)
        where.add(QStringLiteral("receive_date"), db::Compare::GreaterOrEqual, filter.receivedFrom->startOfDay());
    // The bound is the start of the following day, exclusive: with 10 March as the last day, a
    // receipt at 16:30 that day is still found.
    if (filter.receivedTo)
        where.add(QStringLiteral("receive_date"), db::Compare::Less, filter.receivedTo->addDays(1).startOfDay());
    where.add(QStringLiteral("sample_no"), db::Compare::Equal, filter.sampleNo);
    // The job reference is "JB", the kind and the batch number: the batch number of either kind.
    where.addExpression("substr(batch_no, 4, 8)", db::Compare::Equal, filter.batchNo);

    db::Query q(
        db,
        QStringLiteral(
            "SELECT batch_no, sample_no, status, receive_date, approve_date, doc_yn, raw_date, sendcer_date, receiveori_date,"
            " sendmail_date, remark, raw_staff_name, sendcer_staff_name, receiveori_staff_name, sendmail_staff_name"
            " FROM view_date_entry WHERE sample_no <> '' AND status NOT IN ('C', 'CA')")
            + where.andText() + QStringLiteral(" ORDER BY batch_no DESC, sample_no DESC"));
    where.bindTo(q);
    q.exec();
    QList<MilestoneRow> rows;
    while (q.next()) {
        MilestoneRow row;
        row.jobReference = q.text(JobReference).trimmed();
        row.sampleNo = q.text(SampleNo).trimmed();
        row.jobStatus = q.text(JobStatus).trimmed();
        row.receiveDate = optionalDate(q, ReceiveDate);
        row.approveDate = optionalDate(q, ApproveDate);
        row.docYn = q.text(DocYn).trimmed();
        for (int i = 0; i < kMilestoneDates; ++i) {
            row.loaded.dates[std::size_t(i)] = optionalDate(q, FirstDate + i);
            row.editedBy[std::size_t(i)] = q.text(FirstEditor + i).trimmed();
        }
        row.loaded.remark = q.text(Remark).trimmed();
        // Both copies start equal, so changedMilestones() is empty until working is edited. loaded
        // must stay untouched afterwards, because the save compares it with the database.
        row.working = row.loaded;
        rows.append(row);
    }
    return rows;
}

} // namespace pelmora::documents
