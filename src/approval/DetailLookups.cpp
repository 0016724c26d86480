/*
 * Small read-only queries that supply the window's choices and find the job behind a sample ID.
 * Each runs at once and hands back trimmed plain values, so no query outlives its call. The sample
 * and batch lists leave out status E, and the staff lists leave out inactive staff and the admin
 * code.
 */
#include "approval/DetailLookups.h"

#include "common/Roles.h"
#include "db/Query.h"

namespace pelmora::approval {

namespace {

// Executes the query itself and reads only column 0, so it must be passed with its values bound
// and not yet run.
QStringList texts(db::Query& q)
{
    q.exec();
    QStringList result;
    while (q.next())
        result << q.text(0).trimmed();
    return result;
}

} // namespace

QStringList DetailSampleIds(db::Database& db, bool allJobs)
{
    // The narrower list needs the join because ma_sbs belongs to the job, not to the group line.
    db::Query q(db,
                allJobs ? QStringLiteral(
                    "SELECT DISTINCT sample_no FROM sample_regis_group WHERE status <> 'E' ORDER BY sample_no DESC")
                        : QStringLiteral("SELECT DISTINCT sg.sample_no FROM sample_regis_group sg"
                                         " JOIN sample_regis sr ON sr.id = sg.sample_regis_id"
                                         " WHERE sr.ma_sbs <> 'N/A' AND sg.status <> 'E' ORDER BY sg.sample_no DESC"));
    return texts(q);
}

QStringList DetailAnalystNames(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT name FROM staff WHERE code <> 'admin' AND active = 'A' ORDER BY name"));
    return texts(q);
}

QList<StaffChoice> ActiveSectionManagers(db::Database& db)
{
    db::Query q(
        db,
        QStringLiteral(
            "SELECT id, name FROM staff WHERE code <> 'admin' AND group_staff = :role AND active = 'A' ORDER BY name"));
    q.bind(QStringLiteral(":role"), common::Role(common::Role::SectionManager).storedCode()).exec();
    QList<StaffChoice> managers;
    while (q.next())
        managers.append({q.int64(0), q.text(1).trimmed()});
    return managers;
}

QStringList OpenBatchNumbers(db::Database& db)
{
    db::Query q(
        db, QStringLiteral("SELECT DISTINCT batch_no FROM sample_regis WHERE status <> 'E' ORDER BY batch_no DESC"));
    return texts(q);
}

std::optional<SampleJob> JobOfSample(db::Database& db, const QString& sampleNo)
{
    db::Query q(db,
                QStringLiteral(
                    "SELECT sr.id, sr.regis_flag, sr.batch_no FROM sample_regis_group sg"
                    " JOIN sample_regis sr ON sr.id = sg.sample_regis_id WHERE sg.sample_no = :sample ORDER BY sg.id"));
    q.bind(QStringLiteral(":sample"), sampleNo);
    q.exec();
    // A sample may have several group lines; the one with the lowest id decides, since only the
    // first row is read.
    if (!q.next())
        return std::nullopt;
    // Kind "L" and batch "15/00123" give the job name "JBL15/00123".
    return SampleJob{q.int64(0), QStringLiteral("JB") + q.text(1).trimmed() + q.text(2).trimmed()};
}

} // namespace pelmora::approval
