#pragma once

#include "tasks/TaskFilter.h"
#include "workflow/RuleTable.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::tasks {

// The actions of the task screens that the rights decide. The multi-row window and the row
// actions of the task list add theirs here, with their rules in TaskRights.
enum class TaskAction {
    EnterResult,   // the task list's Result button (enabled after a search)
    ChangeAnalyst, // the task list's Change button (enabled after a search)
};

// The user as the task rights see it: the role and the staff id and section of the login. The
// section is the one of the login and never the analyst's chosen in a task screen.
struct TaskUser {
    common::Role role;
    qint64 staffId = 0;
    qint64 loginSectionId = 0;
};

// What a search was made for: the analyst (a staff member, "ALL", or a name that matched nobody)
// and the status codes listed. The rights of a filled list read the search that filled it, not
// the boxes as they have been edited since.
struct TaskSearchScope {
    std::optional<qint64> analystStaffId; // none for "ALL" and for a name that matched nobody
    std::optional<qint64> section;        // S: the analyst's section; -99 for "ALL"; none when unknown
    QStringList statuses;

    static TaskSearchScope of(const TaskFilter& filter);
    // The analyst box held a name that matches no staff member.
    static TaskSearchScope unmatchedAnalyst(const QStringList& statuses)
    {
        return {std::nullopt, std::nullopt, statuses};
    }
};

// A listed line as the rights see it: its analyst and its status code.
struct TaskRowState {
    std::optional<qint64> analystId;
    QString status;
};

// The manager flags of the login ("Y" in the staff row).
struct ManagerFlags {
    bool manager = false;
    bool sectionManager = false;
    bool labManager = false;
};

// What the task list's Result button does with the chosen row.
enum class ResultOpening {
    Open,
    Refused,
    RefusedApprovedResult, // a line in "AR": the "Cannot fill Result" warning comes before the refusal
};

// What the user may do in the multi-row task grid after a search, for the grid as a whole:
// the cell editors (and the editing buttons), the check marks, and whether the editors reach the
// result date. A chemist, lab manager or assistant GM edits only rows whose analyst is the user.
struct TaskGridRights {
    bool editors = false;
    bool marks = false;
    bool resultDate = false;
    bool ownRowsOnly = false;
};

// The Result and Change buttons of the task list.
struct TaskListButtons {
    bool result = false;
    bool change = false;
};

// The one rule table of the task screens. Each action first needs a role that the table lets take
// it at all (SSD takes every action; a role code outside the twelve takes none that a known role
// is denied); then the rule of the role decides, with two tests on the section S of the analyst
// searched for:
//   - a section manager acts for S when S is the login section or an active backup_section row
//     names the manager for S (backsUp);
//   - a team leader acts for S when S is the login section or S has a staff member of role Chemist
//     (hasChemist; any section with a chemist, as the laboratory works).
// The row actions of the task list open the result entry dialog by their own rules (below), which
// rest on the own-analyst rule: the search that filled the list was for the user's lines, and the
// row's analyst is the user (codes and ids are compared, never the words shown).
// Ask the rights when the buttons are set after a search and again in every handler that changes
// data.
class TaskRights {
public:
    explicit TaskRights(db::Database& db) : m_db(db) {}

    static const workflow::RuleTable<TaskAction>& table();

    bool backsUp(qint64 managerStaffId, std::optional<qint64> section);
    bool hasChemist(std::optional<qint64> section);
    // A section manager or team leader acts for the section (other roles never do).
    bool actsForSection(const TaskUser& user, std::optional<qint64> section);

    // The task list's Result and Change buttons after a search:
    //   SM, TL    both, when the user acts for S and the statuses hold none of A, FA, F, E;
    //   LM, Chm,  Result only, when the search was for the user's own lines and listed the
    //   AsstGM    processing and reworked (P, RR) or the result-entered (RE) lines;
    //   SSD       both, always;   any other role: neither.
    TaskListButtons taskListButtons(const TaskUser& user, const TaskSearchScope& search);

    // The line is the user's own by the own-analyst rule.
    static bool isOwnLine(const TaskUser& user, const TaskSearchScope& search, const TaskRowState& row);

    // The Result button on a row (roles that never enter results get Refused):
    //   it opens the user's own line, any line but an "A" one for a team leader when S has a
    //   chemist, and any line for a user with the manager flag;
    //   a line in "AR" is then refused with its warning, and a line in "F" or "E" opens only for a
    //   user with the section manager or lab manager flag.
    ResultOpening resultButton(const TaskUser& user, const ManagerFlags& flags, const TaskSearchScope& search,
                               const TaskRowState& row);
    // A double click or Enter on a row:
    //   Chm, LM, AsstGM  their own line in RR, P or RE;
    //   SM, TL           a line not in A, F or E when they act for S;
    //   SSD              every line;   any other role: none.
    bool listOpensResult(const TaskUser& user, const TaskSearchScope& search, const TaskRowState& row);

    // The multi-row grid after a search (clicks and Enter alike; nothing on a search for
    // "Finished" or "Approved"):
    //   Chm, LM, AsstGM  editors and marks on their own rows, when the search was for their own
    //                    lines in P and RR or in RE; never the result date;
    //   TL, SM           editors and marks when S has a chemist (TL) or is backed up (SM) or is the
    //                    login section, and the search is not for FA, A or SE; SM: marks only on SE;
    //   SSD              editors and marks, but marks only on SE;   any other role: nothing.
    TaskGridRights taskGrid(const TaskUser& user, const TaskSearchScope& search);

private:
    db::Database& m_db;
};

} // namespace pelmora::tasks
