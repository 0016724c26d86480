/*
 * Decides what a user may do on the task screens by combining the role table with facts about the
 * search and, for row decisions, the row itself. A TaskSearchScope is taken from the filter, and
 * the button, row and grid decisions read it together with the user. The table can refuse a role
 * outright; section managers and team leaders are then judged mainly by the searched section, the
 * remaining roles by whether the lines are their own. Section tests query the database when they
 * are needed, and no answer is kept between calls.
 */
#include "tasks/TaskRights.h"

#include "db/Database.h"
#include "db/Query.h"
#include "workflow/StatusCodes.h"

namespace pelmora::tasks {

namespace {

// One settled code among several is enough: {"P", "A"} counts as settled, {"P", "RR"} does not.
bool listsSettledLines(const QStringList& statuses)
{
    for (const char* settled : {"A", "FA", "F", "E"}) {
        if (statuses.contains(QLatin1String(settled)))
            return true;
    }
    return false;
}

// Whole lists are compared, order included: P followed by RR passes, while P alone or P with a
// further status does not.
bool listsOpenWork(const QStringList& statuses)
{
    return statuses == QStringList{workflow::status::Processing, workflow::status::ReworkedResult}
           || statuses == QStringList{workflow::status::ResultEntered};
}

bool exists(db::Database& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    // The CASE yields a row whether or not sql finds anything, so the answer reads as 1 or 0. As
    // sql is placed inside EXISTS, it must be a bare SELECT whose values are named placeholders,
    // bound below.
    db::Query q(db, QStringLiteral("SELECT CASE WHEN EXISTS (%1) THEN 1 ELSE 0 END").arg(sql));
    for (const auto& [name, value] : values)
        q.bind(name, value);
    return q.scalar().value_or(0).toInt() == 1;
}

} // namespace

TaskSearchScope TaskSearchScope::of(const TaskFilter& filter)
{
    // A search for all analysts still carries a section value, unlike unmatchedAnalyst, so the
    // section tests go on to compare it instead of stopping at the missing-section check.
    if (!filter.analyst)
        return {std::nullopt, kAllAnalystsSection, filter.statuses};
    return {filter.analyst->staffId, filter.analyst->sectionId, filter.statuses};
}

const workflow::RuleTable<TaskAction>& TaskRights::table()
{
    using Rules = workflow::RuleTable<TaskAction>;
    // Built once, on the first call, and shared by all TaskRights objects.
    static const Rules rules{
        Rules::allowOnly(TaskAction::EnterResult,
                         {common::Role::SectionManager, common::Role::TeamLeader, common::Role::LabManager,
                          common::Role::Chemist, common::Role::AssistantGeneralManager}),
        Rules::allowOnly(TaskAction::ChangeAnalyst, {common::Role::SectionManager, common::Role::TeamLeader}),
    };
    return rules;
}

bool TaskRights::backsUp(qint64 managerStaffId, std::optional<qint64> section)
{
    if (!section)
        return false;
    return exists(m_db,
                  QStringLiteral(
                      "SELECT 1 FROM backup_section WHERE sm_id = :manager AND section_id = :section AND active = 'Y'"),
                  {{QStringLiteral(":manager"), managerStaffId}, {QStringLiteral(":section"), *section}});
}

bool TaskRights::hasChemist(std::optional<qint64> section)
{
    if (!section)
        return false;
    return exists(m_db, QStringLiteral("SELECT 1 FROM staff WHERE group_staff = :role AND section_id = :section"),
                  {{QStringLiteral(":role"), common::Role(common::Role::Chemist).storedCode()},
                   {QStringLiteral(":section"), *section}});
}

bool TaskRights::actsForSection(const TaskUser& user, std::optional<qint64> section)
{
    if (!section)
        return false;
    // The login section is compared first, so the database is asked only when the searched section
    // differs from it.
    if (user.role == common::Role::SectionManager)
        return *section == user.loginSectionId || backsUp(user.staffId, section);
    if (user.role == common::Role::TeamLeader)
        return *section == user.loginSectionId || hasChemist(section);
    return false;
}

TaskListButtons TaskRights::taskListButtons(const TaskUser& user, const TaskSearchScope& search)
{
    const bool mayEnter = table().allows(user.role, TaskAction::EnterResult);
    const bool mayChange = table().allows(user.role, TaskAction::ChangeAnalyst);
    if (user.role == common::Role::SystemSupport)
        return {mayEnter, mayChange};
    if (user.role == common::Role::SectionManager || user.role == common::Role::TeamLeader) {
        // The statuses are tested before the section, so a search that lists settled lines is
        // refused without a query.
        const bool open = !listsSettledLines(search.statuses) && actsForSection(user, search.section);
        return {mayEnter && open, mayChange && open};
    }
    // An empty analyst id never equals a staff id, so a search for all analysts is not own work.
    // Staff member 12 who searched analyst 12 for P and RR passes.
    const bool ownWork = search.analystStaffId == user.staffId && listsOpenWork(search.statuses);
    return {mayEnter && ownWork, false};
}

bool TaskRights::isOwnLine(const TaskUser& user, const TaskSearchScope& search, const TaskRowState& row)
{
    // Both ids must match: after a search for all analysts, even a row assigned to the user does
    // not count as the user's own.
    return search.analystStaffId == user.staffId && row.analystId == user.staffId;
}

ResultOpening TaskRights::resultButton(const TaskUser& user, const ManagerFlags& flags, const TaskSearchScope& search,
                                       const TaskRowState& row)
{
    if (!table().allows(user.role, TaskAction::EnterResult))
        return ResultOpening::Refused;
    const QString status = row.status.trimmed();
    // The chemist query comes last and runs only for a team leader who has neither an own line nor
    // the manager flag.
    const bool allowed = isOwnLine(user, search, row) || flags.manager
                         || (user.role == common::Role::TeamLeader && status != workflow::status::Approved
                             && hasChemist(search.section));
    if (!allowed)
        return ResultOpening::Refused;
    // Tested after the claim to the line, so a user without one gets the plain refusal, while the
    // manager flag does not get past this status.
    if (status == workflow::status::ApprovedResult)
        return ResultOpening::RefusedApprovedResult;
    // A chemist's own line in "F" is refused here without either flag, and opens with the lab
    // manager flag.
    if ((status == workflow::status::Finished || status == workflow::status::Expired) && !flags.sectionManager
        && !flags.labManager)
        return ResultOpening::Refused;
    return ResultOpening::Open;
}

bool TaskRights::listOpensResult(const TaskUser& user, const TaskSearchScope& search, const TaskRowState& row)
{
    if (!table().allows(user.role, TaskAction::EnterResult))
        return false;
    const QString status = row.status.trimmed();
    if (user.role == common::Role::SystemSupport)
        return true;
    if (user.role == common::Role::SectionManager || user.role == common::Role::TeamLeader) {
        // Unlike listsSettledLines, this judges the row's own status, and "FA" is not among the
        // codes that close it.
        const bool settled = status == workflow::status::Approved || status == workflow::status::Finished
                             || status == workflow::status::Expired;
        return !settled && actsForSection(user, search.section);
    }
    const bool open = status == workflow::status::ReworkedResult || status == workflow::status::Processing
                      || status == workflow::status::ResultEntered;
    return open && isOwnLine(user, search, row);
}

TaskGridRights TaskRights::taskGrid(const TaskUser& user, const TaskSearchScope& search)
{
    // True only when the search was for that single status; a list of two never matches.
    const auto listed = [&](const char* status) { return search.statuses == QStringList{QLatin1String(status)}; };
    if (listed("F") || listed("A") || table().denies(user.role, TaskAction::EnterResult))
        return {};
    // The values follow the field order of TaskGridRights: editors, marks, resultDate,
    // ownRowsOnly.
    if (user.role == common::Role::SystemSupport)
        return listed("SE") ? TaskGridRights{false, true, false, false} : TaskGridRights{true, true, true, false};
    if (user.role == common::Role::SectionManager || user.role == common::Role::TeamLeader) {
        // Answered before the section test, so a section manager gets the marks whichever section
        // was searched.
        if (listed("SE"))
            return {false, user.role == common::Role::SectionManager, false, false};
        const bool open = !listed("FA") && actsForSection(user, search.section);
        return {open, open, open, false};
    }
    const bool own = search.analystStaffId == user.staffId && listsOpenWork(search.statuses);
    return {own, own, false, true};
}

} // namespace pelmora::tasks
