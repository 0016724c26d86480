#pragma once

#include "approval/MrlMarks.h"

#include <QDate>
#include <QString>
#include <optional>

// What a search of the team-leader or section-manager tab asks for: the filters typed and chosen
// on the tab, whose lines the user may see (the scope), and how the list is narrowed after the
// query (the "File Waiting" split and the mark filter).
namespace pelmora::approval {

// Whose lines a search lists.
enum class ScopeKind {
    Everything,     // every section and method (the lab manager)
    LeaderMethods,  // the active methods of the teams the staff member leads
    OwnSection,     // the lines of one section
    BackupSections, // the sections the staff member backs up (active backup rows)
};

// Team methods: methods of any team whose method is active; non-team: every other method.
enum class TeamScope { Any, TeamMethods, NonTeamMethods };

struct ItemScope {
    ScopeKind kind = ScopeKind::Everything;
    qint64 staffId = 0;                      // LeaderMethods, BackupSections
    qint64 sectionId = 0;                    // OwnSection
    std::optional<qint64> excludedSection{}; // BackupSections: a section left out (the own one)
    TeamScope team = TeamScope::Any;

    bool operator==(const ItemScope&) const = default;
};

// The logged-in user as the scope rules see him: the login section, never another one.
struct ApprovalUser {
    qint64 staffId = 0;
    qint64 sectionId = 0;
    bool labManager = false;
    bool sectionManager = false;
};

enum class SectionChoice { Own, Backup }; // "Own section" / "Backup section"
enum class TeamChoice { Team, NonTeam };  // "Team" / "Non-Team"

// The scope of the team-leader tab: everything for a lab manager; a team leader's own methods for
// a user who is not a section manager either (whatever his role); for a section manager his own
// section, or the sections he backs up without his own, and on the status tabs "File Waiting" and
// "Result Entered" also team or non-team methods.
ItemScope TeamLeaderTabScope(const ApprovalUser& user, SectionChoice section, TeamChoice team, int statusTab);

// The scope of the section-manager tab: for a section manager his own section, or every section he
// backs up (his own included when he backs it up); everything for any other user.
ItemScope SectionTabScope(const ApprovalUser& user, SectionChoice section);

// Which of the lines of status RE a section-manager list shows on its tabs "File Waiting" and
// "Result Entered": a line whose team requires result documents and that has none on file waits
// for its file; every other line is entered.
enum class FileSplit { None, FileWaiting, ResultEntered };

// True when the line belongs to the given side of the split. A team flag other than 'Y' counts as
// 'N'; a method without a team has no flag.
bool FileSplitKeeps(FileSplit split, const std::optional<QString>& teamDocumentFlag, qint64 documentCount);

struct ItemSearch {
    std::optional<QDate> receivedFrom;
    std::optional<QDate> receivedTo;
    QString batchPrefix;  // as the box shows it ("73/00___"), empty when nothing was typed
    QString samplePrefix; // the same for the sample ID
    QString jobType;      // "ALL", "MA/SBS" (any shipment) or one shipment type
    QString methodCode;   // a LIKE pattern as typed, trimmed
    QString regisFlag = QStringLiteral("L");
    QString statusCode; // always applied: an empty code lists nothing
    QString leaderName; // LIKE patterns as typed
    QString analystName;
    bool unitErrorsOnly = false;
    ItemScope scope;

    FileSplit split = FileSplit::None;
    MarkFilter marks;
};

} // namespace pelmora::approval
