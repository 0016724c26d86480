/*
 * Builds one SELECT from the filters that are set, runs it, and gives each row its MRL marks, by
 * which a second filter in memory may still drop it. The optional conditions are visited twice,
 * once for the SQL text and once for the bindings, so a change to one pass needs the same change
 * in the other. Rows are read by column position, the shared approval columns first and this
 * list's own two after them.
 */
#include "approval/DetailLineList.h"

#include "approval/ApprovalLineReader.h"
#include "common/Roles.h"
#include "db/Query.h"
#include "db/SqlConditions.h"
#include "workflow/StatusCodes.h"

namespace pelmora::approval {

namespace {

// The section manager of the line: its section's active SectionManager of the lowest id, or, for a backup
// search, each active backup manager of its section (a line once per backup row).
QString sectionJoin(SectionChoice section)
{
    // Both branches name the manager sm, which the select list relies on, but only this one offers
    // bs and only the other contains :section_manager. The left joins keep a line whose section
    // has no manager.
    if (section == SectionChoice::Backup) {
        return QStringLiteral(" LEFT JOIN backup_section bs ON bs.section_id = v.section_id AND bs.active = 'Y'"
                              " LEFT JOIN staff sm ON sm.id = bs.sm_id");
    }
    return QStringLiteral(
        " LEFT JOIN (SELECT section_id, name, id FROM staff WHERE id IN"
        " (SELECT min(id) FROM staff WHERE group_staff = :section_manager AND active = 'A' GROUP BY section_id)) sm"
        " ON sm.section_id = v.section_id");
}

} // namespace

db::Query DetailLinesQuery(db::Database& db, const DetailSearch& search)
{
    using db::Compare;
    db::SqlConditions where(db);
    if (search.receivedFrom)
        where.add(QStringLiteral("v.receive_date"), Compare::GreaterOrEqual, search.receivedFrom->startOfDay());
    // Comparing with the start of the next day takes in the whole last day: a "to" of 1 May lets
    // through everything before 2 May 00:00.
    if (search.receivedTo)
        where.add(QStringLiteral("v.receive_date"), Compare::Less, search.receivedTo->addDays(1).startOfDay());
    where.add(QStringLiteral("v.sample_no"), Compare::Equal, search.sampleNo)
        .add(QStringLiteral("v.job_batch_no"), Compare::Equal, search.batchNo);
    // A condition on the joined manager also drops the lines that have none, although the join
    // itself keeps them.
    if (search.sectionManagerId)
        where.add(search.section == SectionChoice::Backup ? QStringLiteral("bs.sm_id") : QStringLiteral("sm.id"),
                  Compare::Equal, *search.sectionManagerId);

    QString sql = QStringLiteral("SELECT ") + ApprovalLineColumns()
                  + QStringLiteral(", sm.name AS section_manager_name, v.check_qc")
                  + QStringLiteral(" FROM view_lab_manager v") + ApprovalLineJoins() + sectionJoin(search.section)
                  + QStringLiteral(" WHERE v.regis_flag = :kind") + where.andText();
    // Conditions whose empty value still narrows the list: the status and the job type.
    if (search.statusCode)
        sql += QStringLiteral(" AND v.status = :status");
    if (!search.analyst.isEmpty())
        sql += QStringLiteral(" AND upper(v.analysts_staff) = upper(:analyst)");
    if (search.jobType)
        sql += *search.jobType == QLatin1String("MA/SBS") ? QStringLiteral(" AND v.ma_sbs <> 'N/A'")
                                                          : QStringLiteral(" AND v.ma_sbs = :job_type");
    // In SQL a comparison with NULL is not true, so a line with either unit null is not listed
    // here.
    if (search.unitErrorsOnly)
        sql += QStringLiteral(" AND v.unit_value <> v.unit AND (v.apply_mrl = 'Y' OR v.apply_detection = 'Y')");
    sql += QStringLiteral(" ORDER BY v.rec_order DESC, v.id DESC, v.sample_no, v.order_no, v.flag DESC, v.item_id");

    db::Query q(db, sql);
    q.bind(QStringLiteral(":kind"), search.regisFlag);
    // A name is bound only when its placeholder is in the text; this one appears only in the
    // own-section join.
    if (search.section != SectionChoice::Backup)
        q.bind(QStringLiteral(":section_manager"), common::Role(common::Role::SectionManager).storedCode());
    where.bindTo(q);
    if (search.statusCode)
        q.bind(QStringLiteral(":status"), *search.statusCode);
    if (!search.analyst.isEmpty())
        q.bind(QStringLiteral(":analyst"), search.analyst);
    if (search.jobType && *search.jobType != QLatin1String("MA/SBS"))
        q.bind(QStringLiteral(":job_type"), *search.jobType);
    return q;
}

MrlMarks DetailMarks(const ApprovalLine& line)
{
    MrlInputs inputs = MrlInputsOf(line);
    inputs.halfMrlByHqLoq = true;
    return MrlMarks::of(inputs);
}

DetailLines ReadDetailLines(db::Database& db, const DetailSearch& search)
{
    QSet<std::pair<QString, QString>> ready;
    // For other statuses the set stays empty, so each line's readyJob is false and the extra query
    // is saved.
    if (search.statusCode == workflow::status::ApprovedResult)
        ready = ReadyJobs(db);
    db::Query q = DetailLinesQuery(db, search);
    q.exec();
    // The shared columns take positions 0 to count - 1. With 40 of them, the manager's name is
    // column 40 and check_qc column 41.
    const int sectionManager = ApprovalLineColumnCount();
    DetailLines found;
    while (q.next()) {
        ++found.returnedRows;
        DetailLine& row = found.lines.emplace_back();
        ReadApprovalLine(q, row.line);
        row.line.marks = DetailMarks(row.line);
        // The line was built in place at the end of the vector, so a rejected one is taken off
        // again. The reference row is dead after that, hence the continue.
        if (!search.marks.passes(row.line.marks)) {
            found.lines.pop_back();
            continue;
        }
        row.sectionManager = q.text(sectionManager).trimmed();
        row.qc = q.int64(sectionManager + 1) != 0;
        row.requiresDocuments = ApprovalLineTeamDocumentFlag(q);
        row.readyJob = ready.contains({row.line.regisFlag, row.line.jobBatchNo});
    }
    return found;
}

QSet<std::pair<QString, QString>> ReadyJobs(db::Database& db)
{
    db::Query q(db, QStringLiteral("SELECT regis_flag, batch_no FROM view_approve_all_batch"));
    q.exec();
    QSet<std::pair<QString, QString>> jobs;
    while (q.next())
        jobs.insert({q.text(0).trimmed(), q.text(1).trimmed()});
    return jobs;
}

} // namespace pelmora::approval
