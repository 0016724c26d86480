/*
 * Builds one sample of a job in three steps on the same object. The head query decides whether the
 * sample exists and fills its own texts, the line query appends the lines in display order, and
 * the detail query hangs the member items under them. The order matters: the detail step finds its
 * parents among the lines already loaded, and the line step replaces the description set by the
 * head.
 */
#include "sampledetail/JobDetailLoader.h"

#include "db/Query.h"

#include <QHash>

namespace pelmora::sampledetail {

namespace {

// The approver rule of a line: the lab manager's name, else the section manager's, else the team
// leader's (the staff rows joined as lm, sm and tl).
const QString kApprover = QStringLiteral("coalesce(lm.name, sm.name, tl.name, '')");

// The argument is the alias of the table that holds the approver ids, put in at each of the three
// places. These are left joins, so a line that nobody has approved stays in the result.
QString approverJoins(const QString& line)
{
    return QStringLiteral(" LEFT JOIN staff lm ON lm.id = %1.lab_manager_approve_by"
                          " LEFT JOIN staff sm ON sm.id = %1.section_manager_approve_by"
                          " LEFT JOIN staff tl ON tl.id = %1.approve_result_by")
        .arg(line);
}

} // namespace

std::optional<JobDetailSample> JobDetailLoader::load(qint64 jobId, const QString& sampleNo) const
{
    // Without this test an empty number would match the lines of the job that have no sample
    // number.
    if (sampleNo.isEmpty())
        return std::nullopt;
    // The customer reference comes from the line with the lowest id but the note from a maximum
    // over the sample's lines, so the two may stem from different lines.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT sg.sample_no, sg.customer_reference, sg.sample_description,"
            " (SELECT max(n.note) FROM sample_regis_group n WHERE n.sample_regis_id = sg.sample_regis_id AND n.sample_no = sg.sample_no) AS note"
            " FROM sample_regis_group sg WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample ORDER BY sg.id LIMIT 1"));
    q.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sampleNo).exec();
    if (!q.next())
        return std::nullopt;
    JobDetailSample sample;
    sample.SampleNo = q.text(0);
    sample.CustomerReference = q.text(1);
    sample.SampleDescription = q.text(2);
    sample.Note = q.text(3);
    loadLines(sample, jobId);
    loadDetails(sample, jobId);
    return sample;
}

void JobDetailLoader::loadLines(JobDetailSample& sample, qint64 jobId) const
{
    // An item line has no group; a group line has a group and no item. NULL order keys and names
    // sort first on both engines.
    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT id, line_name, method_detail, analyst, amount, sample_description, status, approver FROM ("
            " SELECT sg.id AS id,"
            "  CASE WHEN sg.group_item_maintance_id IS NULL THEN im.name ELSE gm.name END AS line_name,"
            "  sg.method_detail AS method_detail, st.name AS analyst, sg.amount AS amount,"
            "  sg.sample_description AS sample_description, sg.status AS status,"
            "  CASE WHEN sg.group_item_maintance_id IS NULL THEN %1 ELSE '' END AS approver,"
            "  CASE WHEN sg.group_item_maintance_id IS NULL THEN sg.order_no"
            "   ELSE (SELECT min(sd.order_no) FROM sample_regis_detail sd WHERE sd.sample_regis_group_id = sg.id) END AS order_key"
            " FROM sample_regis_group sg"
            " LEFT JOIN item_maintance im ON im.id = sg.item_maintance_id"
            " LEFT JOIN group_item_maintance gm ON gm.id = sg.group_item_maintance_id"
            " LEFT JOIN staff st ON st.id = sg.analysts_staff"
            "%2"
            " WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample"
            "  AND (sg.group_item_maintance_id IS NULL OR sg.item_maintance_id IS NULL)"
            ") listed"
            " ORDER BY CASE WHEN order_key IS NULL THEN 0 ELSE 1 END, order_key,"
            "  CASE WHEN line_name IS NULL THEN 0 ELSE 1 END, line_name, id")
            .arg(kApprover, approverJoins(QStringLiteral("sg"))));
    q.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sample.SampleNo).exec();
    while (q.next()) {
        JobDetailLine line;
        line.Id = q.int64(0);
        line.Name = q.text(1);
        line.MethodDetail = q.text(2);
        line.AnalystName = q.text(3);
        // A NULL amount is kept apart from 0, because the two are shown differently.
        line.Amount = q.isNull(4) ? std::nullopt : std::optional<double>(q.real(4));
        // Overwritten on each pass, so the last line in display order wins, even when its text is
        // empty.
        sample.SampleDescription = q.text(5);
        line.Status = q.text(6);
        line.ApproverName = q.text(7);
        sample.Lines.append(line);
    }
}

void JobDetailLoader::loadDetails(JobDetailSample& sample, qint64 jobId) const
{
    QHash<qint64, qsizetype> lineAt;
    for (qsizetype i = 0; i < sample.Lines.size(); ++i)
        lineAt.insert(sample.Lines[i].Id, i);

    db::Query q(
        m_db,
        QStringLiteral(
            "SELECT sd.sample_regis_group_id, i.name, st.name, sd.method_detail, sd.status, %1"
            " FROM sample_regis_detail sd"
            " JOIN sample_regis_group sg ON sg.id = sd.sample_regis_group_id"
            " LEFT JOIN item_maintance i ON i.id = sd.item_maintance_id"
            " LEFT JOIN staff st ON st.id = sd.analysts_staff"
            "%2"
            " WHERE sg.sample_regis_id = :job AND sg.sample_no = :sample AND sd.status <> 'C'"
            " ORDER BY sd.sample_regis_group_id, sd.order_no, CASE WHEN i.name IS NULL THEN 0 ELSE 1 END, i.name, sd.id")
            .arg(kApprover, approverJoins(QStringLiteral("sd"))));
    q.bind(QStringLiteral(":job"), jobId).bind(QStringLiteral(":sample"), sample.SampleNo).exec();
    while (q.next()) {
        const auto line = lineAt.constFind(q.int64(0));
        // The parent is absent from the list when it has both an item and a group; its detail
        // lines are then skipped.
        if (line == lineAt.cend())
            continue;
        // The query gives the analyst before the method but the struct takes the method first,
        // hence column 3 before column 2.
        sample.Lines[*line].Details.append({q.text(1), q.text(3), q.text(2), q.text(4), q.text(5)});
    }
}

} // namespace pelmora::sampledetail
