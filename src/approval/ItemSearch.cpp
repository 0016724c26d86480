/*
 * Turns the user's rights and the tab's choices into the scope of a search, and sorts a line found
 * by it to one side of the file split. The functions work on their arguments alone and keep no
 * state.
 */
#include "approval/ItemSearch.h"

#include "approval/ApprovalTabs.h"

namespace pelmora::approval {

ItemScope TeamLeaderTabScope(const ApprovalUser& user, SectionChoice section, TeamChoice team, int statusTab)
{
    ItemScope scope;
    // Tested before sectionManager, so a lab manager who is also a section manager keeps the
    // default scope, Everything, whatever section and team are chosen.
    if (user.labManager)
        return scope;
    if (!user.sectionManager) {
        scope.kind = ScopeKind::LeaderMethods;
        scope.staffId = user.staffId;
        return scope;
    }
    if (section == SectionChoice::Own) {
        scope.kind = ScopeKind::OwnSection;
        scope.sectionId = user.sectionId;
    } else {
        scope.kind = ScopeKind::BackupSections;
        scope.staffId = user.staffId;
        scope.excludedSection = user.sectionId;
    }
    // On the other tabs team stays Any, so the team choice has no effect there.
    if (statusTab == kFileWaitingTab || statusTab == kResultEnteredTab)
        scope.team = team == TeamChoice::Team ? TeamScope::TeamMethods : TeamScope::NonTeamMethods;
    return scope;
}

ItemScope SectionTabScope(const ApprovalUser& user, SectionChoice section)
{
    ItemScope scope;
    if (!user.sectionManager)
        return scope;
    if (section == SectionChoice::Own) {
        scope.kind = ScopeKind::OwnSection;
        scope.sectionId = user.sectionId;
    } else {
        scope.kind = ScopeKind::BackupSections;
        scope.staffId = user.staffId;
    }
    return scope;
}

bool FileSplitKeeps(FileSplit split, const std::optional<QString>& teamDocumentFlag, qint64 documentCount)
{
    // A flag "Y " with 0 documents waits; with 1 document, or without a flag, the line counts as
    // entered.
    const bool waitsForFile =
        teamDocumentFlag && teamDocumentFlag->trimmed() == QLatin1String("Y") && documentCount == 0;
    switch (split) {
    case FileSplit::None:
        return true;
    case FileSplit::FileWaiting:
        return waitsForFile;
    case FileSplit::ResultEntered:
        return !waitsForFile;
    }
    return true;
}

} // namespace pelmora::approval
