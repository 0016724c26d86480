/*
 * Fills an approval list from one SQL query and two passes in memory. The query text is put
 * together from a base select, the typed filters, the scope and the order, and its values are
 * bound afterwards under matching names. ReadApprovalLines runs it, drops lines that the split or
 * the mark filter refuses, and adds ISO marks to the rest. A condition that gains a placeholder
 * needs its binding in the same branch.
 */
#include "approval/ApprovalItemList.h"

#include "approval/ApprovalLineReader.h"

#include "db/Query.h"
#include "db/SqlConditions.h"
#include "workflow/IsoMarkTexts.h"

#include <QHash>
#include <QList>

namespace pelmora::approval {

namespace {

// Ends inside the WHERE clause, so every condition added later starts with " AND". Lines whose
// sample number is empty or NULL are left out.
QString selectLines()
{
    return QStringLiteral("SELECT ") + ApprovalLineColumns() + QStringLiteral(" FROM view_section_manager_new v")
           + ApprovalLineJoins()
           + QStringLiteral(" WHERE v.sample_no <> '' AND v.status = :status AND v.regis_flag = :kind");
}

// Methods of a team whose method is active.
const QString kTeamMethods =
    QStringLiteral("SELECT tmx.method_id FROM team_method tmx JOIN method mx ON mx.id = tmx.method_id"
                   " JOIN staff sx ON sx.id = tmx.team_leader_id WHERE mx.active = 'A'");

// The scope's condition, with its values under names of its own (:scope_...).
QString scopeCondition(const ItemScope& scope)
{
    QString condition;
    switch (scope.kind) {
    case ScopeKind::Everything:
        break;
    case ScopeKind::LeaderMethods:
        // kTeamMethods ends in its own WHERE, so the leader test can be added before the closing
        // bracket and applies to the inner query.
        condition = QStringLiteral(" AND v.method_id IN (") + kTeamMethods
                    + QStringLiteral(" AND tmx.team_leader_id = :scope_staff)");
        break;
    case ScopeKind::OwnSection:
        condition = QStringLiteral(" AND v.section_id = :scope_section");
        break;
    case ScopeKind::BackupSections:
        condition = QStringLiteral(
            " AND v.section_id IN (SELECT b.section_id FROM backup_section b WHERE b.sm_id = :scope_staff AND b.active = 'Y')");
        // With backup sections 3 and 5 and 5 excluded, only the lines of section 3 remain.
        if (scope.excludedSection)
            condition += QStringLiteral(" AND v.section_id <> :scope_excluded");
        break;
    }
    // Added to the condition of the kind above, so both must hold. These conditions carry no
    // placeholders, which is why bindScope does not look at the team.
    switch (scope.team) {
    case TeamScope::Any:
        break;
    case TeamScope::TeamMethods:
        condition += QStringLiteral(" AND v.method_id IN (") + kTeamMethods + QLatin1Char(')');
        break;
    case TeamScope::NonTeamMethods:
        // A line without a method belongs to no team.
        condition +=
            QStringLiteral(" AND (v.method_id IS NULL OR v.method_id NOT IN (") + kTeamMethods + QStringLiteral("))");
        break;
    }
    return condition;
}

// Follows the same branches as scopeCondition, so that each placeholder in the text gets a value
// and no value is bound without one. Two kinds share :scope_staff, but a scope has only one kind.
void bindScope(db::Query& query, const ItemScope& scope)
{
    switch (scope.kind) {
    case ScopeKind::Everything:
        break;
    case ScopeKind::LeaderMethods:
        query.bind(QStringLiteral(":scope_staff"), scope.staffId);
        break;
    case ScopeKind::OwnSection:
        query.bind(QStringLiteral(":scope_section"), scope.sectionId);
        break;
    case ScopeKind::BackupSections:
        query.bind(QStringLiteral(":scope_staff"), scope.staffId);
        if (scope.excludedSection)
            query.bind(QStringLiteral(":scope_excluded"), *scope.excludedSection);
        break;
    }
}

// The filters typed and chosen on the tab. Prefixes keep the mask's unfilled places, "_", which
// match any one character.
db::SqlConditions filterConditions(db::Database& db, const ItemSearch& search)
{
    using db::Compare;
    // Batch and sample texts get a "%" appended here. Method, leader and analyst texts are passed
    // as they are, so wildcards in them must come from the search.
    db::SqlConditions where(db);
    if (search.receivedFrom)
        where.add(QStringLiteral("v.receive_date"), Compare::GreaterOrEqual, search.receivedFrom->startOfDay());
    // The last day counts in full: with 5 March as the end, the limit is before 6 March 00:00, and
    // a sample received at 17:30 on the 5th is found.
    if (search.receivedTo)
        where.add(QStringLiteral("v.receive_date"), Compare::Less, search.receivedTo->addDays(1).startOfDay());
    if (!search.batchPrefix.isEmpty())
        where.add(QStringLiteral("v.job_batch_no"), Compare::Like, search.batchPrefix + QLatin1Char('%'));
    if (!search.samplePrefix.isEmpty())
        where.add(QStringLiteral("v.sample_no"), Compare::Like, search.samplePrefix + QLatin1Char('%'));
    // "MA/SBS" stands for every value but "N/A", "ALL" adds no condition, and other job types must
    // match exactly.
    if (search.jobType == QLatin1String("MA/SBS"))
        where.add(QStringLiteral("v.ma_sbs"), Compare::NotEqual, QStringLiteral("N/A"));
    else if (search.jobType != QLatin1String("ALL"))
        where.add(QStringLiteral("v.ma_sbs"), Compare::Equal, search.jobType);
    where.add(QStringLiteral("v.method_code"), Compare::Like, search.methodCode)
        .add(QStringLiteral("ls.name"), Compare::Like, search.leaderName)
        .add(QStringLiteral("v.analysts_staff"), Compare::Like, search.analystName);
    return where;
}

// Group lines and detail lines are looked up under different owners, so their ids are collected
// and matched separately. This takes two reads for the whole list instead of one per line.
void addIsoMarks(db::Database& db, ApprovalLines& lines)
{
    QList<qint64> itemLines;
    QList<qint64> detailLines;
    for (const ApprovalLine& line : lines)
        (line.isGroupLine ? itemLines : detailLines).append(line.lineId);
    const auto itemMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::GroupLine, itemLines);
    const auto detailMarks = workflow::ReadIsoMarkTexts(db, workflow::IsoMarkOwner::DetailLine, detailLines);
    for (ApprovalLine& line : lines)
        line.iso = (line.isGroupLine ? itemMarks : detailMarks).value(line.lineId).names;
}

} // namespace

db::Query ApprovalLinesQuery(db::Database& db, const ItemSearch& search)
{
    // The same object supplies the condition text and later binds its values, so the two stay in
    // step.
    const db::SqlConditions where = filterConditions(db, search);
    QString sql = selectLines() + where.andText() + scopeCondition(search.scope);
    if (search.unitErrorsOnly)
        sql += QStringLiteral(" AND v.unit_value <> v.unit AND (v.apply_mrl = 'Y' OR v.apply_detection = 'Y')");
    // The later columns give lines of the same id a stable order.
    sql += QStringLiteral(" ORDER BY v.id DESC, v.sample_no, v.order_no, v.flag DESC, v.item_id");

    db::Query q(db, sql);
    q.bind(QStringLiteral(":status"), search.statusCode).bind(QStringLiteral(":kind"), search.regisFlag);
    where.bindTo(q);
    bindScope(q, search.scope);
    return q;
}

ApprovalLines ReadApprovalLines(db::Database& db, const ItemSearch& search)
{
    db::Query q = ApprovalLinesQuery(db, search);
    q.exec();
    ApprovalLines lines;
    // A driver that cannot tell the size reports -1, which would become a huge number in the cast.
    if (const int rows = q.raw().size(); rows > 0) // known ahead on PostgreSQL
        lines.reserve(std::size_t(rows));
    // The split needs just two columns of the row, so it is tested before a whole line is read.
    while (q.next()) {
        if (!FileSplitKeeps(search.split, ApprovalLineTeamDocumentFlag(q), ApprovalLineDocumentCount(q)))
            continue;
        // The marks are known only once the line is read, so it is filled in place at the end of
        // the list and taken off again if the filter refuses it.
        ReadApprovalLine(q, lines.emplace_back());
        if (!search.marks.passes(lines.back().marks))
            lines.pop_back();
    }
    // Comes after the loop so that marks are read only for lines that were kept.
    addIsoMarks(db, lines);
    return lines;
}

} // namespace pelmora::approval
