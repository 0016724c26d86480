#include "documents/MilestoneSearch.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/SqlConditions.h"

namespace pelmora::documents {

namespace {

std::optional<QDate> optionalDate(const db::Query& q, const QString& column)
{
    if (q.isNull(column))
        return std::nullopt;
    const QDate date = q.date(column);
    return date.isValid() ? std::optional(date) : std::nullopt;
}

const std::array<QString, kMilestoneDates> kDateColumns = {QStringLiteral("raw_date"), QStringLiteral("sendcer_date"),
                                                          QStringLiteral("receiveori_date"), QStringLiteral("sendmail_date")};
const std::array<QString, kMilestoneDates> kEditorColumns = {QStringLiteral("raw_staff_name"), QStringLiteral("sendcer_staff_name"),
                                                            QStringLiteral("receiveori_staff_name"), QStringLiteral("sendmail_staff_name")};

} // namespace

QList<MilestoneRow> searchMilestones(db::Database& db, const MilestoneFilter& filter)
{
    db::SqlConditions where(db);
    if (filter.receivedFrom)
        where.add(QStringLiteral("receive_date"), db::Compare::GreaterOrEqual, filter.receivedFrom->startOfDay());
    if (filter.receivedTo)
        where.add(QStringLiteral("receive_date"), db::Compare::Less, filter.receivedTo->addDays(1).startOfDay());
    where.add(QStringLiteral("sample_no"), db::Compare::Equal, filter.sampleNo);
    // The job reference is "JB", the kind and the batch number: the batch number of either kind.
    where.addExpression("substr(batch_no, 4, 8)", db::Compare::Equal, filter.batchNo);

    db::Query q(db, QStringLiteral(
        "SELECT batch_no, sample_no, status, receive_date, approve_date, doc_yn, raw_date, sendcer_date, receiveori_date,"
        " sendmail_date, remark, raw_staff_name, sendcer_staff_name, receiveori_staff_name, sendmail_staff_name"
        " FROM view_date_entry WHERE sample_no <> '' AND status NOT IN ('C', 'CA')")
        + where.andText() + QStringLiteral(" ORDER BY batch_no DESC, sample_no DESC"));
    where.bindTo(q);
    q.exec();
    QList<MilestoneRow> rows;
    while (q.next()) {
        MilestoneRow row;
        row.jobReference = q.text(QStringLiteral("batch_no")).trimmed();
        row.sampleNo = q.text(QStringLiteral("sample_no")).trimmed();
        row.jobStatus = q.text(QStringLiteral("status")).trimmed();
        row.receiveDate = optionalDate(q, QStringLiteral("receive_date"));
        row.approveDate = optionalDate(q, QStringLiteral("approve_date"));
        row.docYn = q.text(QStringLiteral("doc_yn")).trimmed();
        for (int i = 0; i < kMilestoneDates; ++i) {
            row.loaded.dates[std::size_t(i)] = optionalDate(q, kDateColumns[std::size_t(i)]);
            row.editedBy[std::size_t(i)] = q.text(kEditorColumns[std::size_t(i)]).trimmed();
        }
        row.loaded.remark = q.text(QStringLiteral("remark")).trimmed();
        row.working = row.loaded;
        rows.append(row);
    }
    return rows;
}

} // namespace pelmora::documents
