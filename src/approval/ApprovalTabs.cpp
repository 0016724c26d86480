/*
 * Maps a role tab and a status tab index to the caption shown and to the status searched for. The
 * role tabs fall into two families, tabs that list lines and tabs that list jobs, and each family
 * has a caption list and a word list. A lookup goes from index to word to code; the captions take
 * no part in it. The two lists of a family must therefore keep the same length and order.
 */
#include "approval/ApprovalTabs.h"

#include "workflow/StatusVocabulary.h"

namespace pelmora::approval {

namespace {

// Chooses the family for both the words and the captions, so the two cannot disagree about a tab.
bool listsLines(ApprovalTab tab)
{
    return tab == ApprovalTab::TeamLeader || tab == ApprovalTab::Section;
}

// The words the status tabs select, by index. The lines' tabs 2 ("File Waiting") and 3 ("Result
// Entered") both select "Result Entered".
const QStringList& statusWords(ApprovalTab tab)
{
    static const QStringList lineWords = {
        QStringLiteral("Sample Entered"), QStringLiteral("Processing"),      QStringLiteral("Result Entered"),
        QStringLiteral("Result Entered"), QStringLiteral("Approved Result"), QStringLiteral("Approved"),
        QStringLiteral("Final Approved"), QStringLiteral("Reworked Result"), QStringLiteral("Reworked By Manager"),
        QStringLiteral("Canceled"),       QStringLiteral("Expired"),
    };
    static const QStringList jobWords = {
        QStringLiteral("Sample Entered"), QStringLiteral("Processing"), QStringLiteral("Approved"),
        QStringLiteral("Final Approved"), QStringLiteral("Finished"),   QStringLiteral("Canceled Assignment"),
        QStringLiteral("Canceled"),
    };
    // The lists are static, so the returned reference stays valid after the call.
    return listsLines(tab) ? lineWords : jobWords;
}

} // namespace

QString RoleTabCaption(ApprovalTab tab)
{
    switch (tab) {
    case ApprovalTab::TeamLeader:
        return QStringLiteral(" Team Leader");
    case ApprovalTab::Section:
        return QStringLiteral("  Section Manager");
    case ApprovalTab::Lab:
        return QStringLiteral(" LAB Manager");
    case ApprovalTab::Japan:
        return QStringLiteral(" JAPAN Manager");
    }
    // Reached only with a value outside the enumerators; the caption is then empty.
    return {};
}

const QStringList& StatusTabCaptions(ApprovalTab tab)
{
    static const QStringList lineCaptions = {
        QStringLiteral("Sample Entered"), QStringLiteral("Processing"),      QStringLiteral("File Waiting"),
        QStringLiteral("Result Entered"), QStringLiteral("Approved Result"), QStringLiteral("Approved"),
        QStringLiteral("Final Approved"), QStringLiteral("Reworked"),        QStringLiteral("Reworked Mgr."),
        QStringLiteral("Canceled"),       QStringLiteral("Expired"),
    };
    // The "&" marks a keyboard mnemonic in Qt and belongs to the caption only; the matching word
    // has none.
    static const QStringList jobCaptions = {
        QStringLiteral("Sample Entered"), QStringLiteral("Processing"), QStringLiteral("Approved"),
        QStringLiteral("Final Approved"), QStringLiteral("Finished"),   QStringLiteral("&Canceled Assignment"),
        QStringLiteral("Canceled"),
    };
    return listsLines(tab) ? lineCaptions : jobCaptions;
}

QString StatusTabWord(ApprovalTab tab, int statusTab)
{
    const QStringList& words = statusWords(tab);
    // The limit depends on the family: index 7 is "Reworked Result" on a line tab but lies past
    // the seven job words and gives an empty string. A negative index does too.
    return statusTab >= 0 && statusTab < words.size() ? words.at(statusTab) : QString();
}

QString StatusTabCode(ApprovalTab tab, int statusTab)
{
    return workflow::StatusTextToCode(StatusTabWord(tab, statusTab));
}

} // namespace pelmora::approval
