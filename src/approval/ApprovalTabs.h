#pragma once

#include <QString>
#include <QStringList>

// The four role tabs of the approval screen and the status tabs inside each of them. A status tab
// stands for a status word; the word, not the tab's caption, decides the status that a search
// lists ("File Waiting" and "Result Entered" both list "Result Entered", code RE).
namespace pelmora::approval {

// The role tabs, in their order on the screen (their index is the tab index).
enum class ApprovalTab { TeamLeader = 0, Section = 1, Lab = 2, Japan = 3 };

// Status tabs of the team-leader and section-manager tabs that the rules refer to by index.
inline constexpr int kSampleEnteredTab = 0;
inline constexpr int kFileWaitingTab = 2;
inline constexpr int kResultEnteredTab = 3;
inline constexpr int kApprovedResultTab = 4;
// Status tabs of the lab and final tabs.
inline constexpr int kProcessingJobTab = 1;
inline constexpr int kApprovedJobTab = 2;
inline constexpr int kCanceledJobTab = 6;

// The caption of a role tab, blanks included (" Team Leader", "  Section Manager", ...).
QString RoleTabCaption(ApprovalTab tab);

// The captions of a role tab's status tabs, in order.
const QStringList& StatusTabCaptions(ApprovalTab tab);

// The status word that a status tab selects ("Result Entered" for "File Waiting"); empty for an
// index outside the tab's status tabs.
QString StatusTabWord(ApprovalTab tab, int statusTab);

// The status code that a status tab lists (RE for "File Waiting"); empty outside the tabs.
QString StatusTabCode(ApprovalTab tab, int statusTab);

} // namespace pelmora::approval
