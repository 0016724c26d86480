/*
 * Saves the edited milestones of many samples in one transaction without overwriting what others
 * changed since the list was loaded. saveMilestones picks the rows with changes, makes sure each
 * has a date_entry row and lets writeChanges run an UPDATE that matches only if the stored values
 * are still the loaded ones. A sample that fails this test is reported and does not stop the
 * others.
 */
#include "documents/MilestoneStore.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"

namespace pelmora::documents {

namespace {

// The date_entry columns of a milestone: its value, who set it and when.
struct MilestoneColumns {
    QString value;
    QString staff;
    QString stamp;
};

MilestoneColumns columnsOf(Milestone milestone)
{
    switch (milestone) {
    case Milestone::Raw:
        return {QStringLiteral("raw_date"), QStringLiteral("raw_staff"), QStringLiteral("raw_system_date")};
    case Milestone::SendCer:
        return {QStringLiteral("sendCer_date"), QStringLiteral("sendCer_staff"), QStringLiteral("sendCer_system_date")};
    case Milestone::ReceiveOri:
        return {QStringLiteral("receiveOri_date"), QStringLiteral("receiveOri_staff"),
                QStringLiteral("receiveOri_system_date")};
    case Milestone::SendMail:
        return {QStringLiteral("sendMail_date"), QStringLiteral("sendMail_staff"),
                QStringLiteral("sendMail_system_date")};
    case Milestone::Remark:
        return {QStringLiteral("remark"), QStringLiteral("remark_staff"), QStringLiteral("remark_system_date")};
    }
    Q_UNREACHABLE();
}

// A remark as written: an empty one is an empty text, not NULL.
QString remarkValue(const QString& remark)
{
    // A null QString would be bound as SQL NULL, and a comparison with NULL is never true, so the
    // test on the loaded remark would fail.
    return remark.isNull() ? QStringLiteral("") : remark;
}

QVariant dateValue(const std::optional<QDate>& date)
{
    // An empty date becomes a null that still carries the date type, which clears the column.
    return date ? QVariant(*date) : QVariant(QMetaType(QMetaType::QDate));
}

// Writes the changed milestones of one sample where their stored values are still the loaded
// ones; false when the sample changed meanwhile.
bool writeChanges(db::Database& db, const MilestoneRow& row, qint64 staffId)
{
    // The list must not be empty, or the statement would have no assignments; saveMilestones
    // filters such rows out. Only changed milestones are tested, so two users who edit different
    // dates of one sample do not block each other.
    const QList<Milestone> changed = row.changedMilestones();
    QStringList assignments;
    QStringList unchangedSince;
    for (Milestone milestone : changed) {
        const MilestoneColumns columns = columnsOf(milestone);
        // The lower-case column name serves as placeholder name. A raw date moved from 3 to 5 May
        // sets raw_date = :raw_date and requires raw_date = :loaded_raw_date, bound to 5 and 3
        // May. A date that was empty when loaded is tested with IS NULL instead and has no loaded
        // value to bind.
        const QString name = columns.value.toLower();
        assignments << QStringLiteral("%1 = :%2, %3 = :staff, %4 = %5")
                           .arg(columns.value, name, columns.staff, columns.stamp, db.dialect().nowExpression());
        if (milestone == Milestone::Remark)
            unchangedSince << QStringLiteral("coalesce(remark, '') = :loaded_remark");
        else if (row.loaded.date(milestone))
            unchangedSince << QStringLiteral("%1 = :loaded_%2").arg(columns.value, name);
        else
            unchangedSince << QStringLiteral("%1 IS NULL").arg(columns.value);
    }
    db::Query update(db, QStringLiteral("UPDATE date_entry SET ") + assignments.join(QStringLiteral(", "))
                             + QStringLiteral(" WHERE sample_no = :sample AND ")
                             + unchangedSince.join(QStringLiteral(" AND ")));
    update.bind(QStringLiteral(":sample"), row.sampleNo).bind(QStringLiteral(":staff"), staffId);
    for (Milestone milestone : changed) {
        const QString name = columnsOf(milestone).value.toLower();
        if (milestone == Milestone::Remark) {
            update.bind(QStringLiteral(":remark"), remarkValue(row.working.remark));
            update.bind(QStringLiteral(":loaded_remark"), remarkValue(row.loaded.remark));
            continue;
        }
        update.bind(QLatin1Char(':') + name, dateValue(row.working.date(milestone)));
        if (row.loaded.date(milestone))
            update.bind(QStringLiteral(":loaded_") + name, *row.loaded.date(milestone));
    }
    // The tests are joined with AND, so one milestone changed by someone else holds back all
    // changes to that sample.
    return update.exec().rowsAffected() == 1;
}

} // namespace

MilestoneSaveResult saveMilestones(db::Database& db, const QList<MilestoneRow>& rows, qint64 staffId)
{
    MilestoneSaveResult result;
    QList<const MilestoneRow*> changed;
    for (const MilestoneRow& row : rows) {
        if (!row.changedMilestones().isEmpty())
            changed.append(&row);
    }
    if (changed.isEmpty()) {
        result.nothingToSave = true;
        return result;
    }

    db::Transaction tx(db);
    // A sample has one row (unique sample_no); the workflow's stamps may have made it already.
    db::Query ensureRow(
        db, QStringLiteral("INSERT INTO date_entry (sample_no) VALUES (:sample) ON CONFLICT (sample_no) DO NOTHING"));
    for (const MilestoneRow* row : std::as_const(changed)) {
        // Without a row the UPDATE would match nothing, and a sample with no milestones yet would
        // be reported as changed by others.
        ensureRow.bind(QStringLiteral(":sample"), row->sampleNo).exec();
        if (writeChanges(db, *row, staffId))
            result.saved.append(row->sampleNo);
        else
            result.changedByOthers.append(row->sampleNo);
    }
    tx.commit();
    return result;
}

} // namespace pelmora::documents
