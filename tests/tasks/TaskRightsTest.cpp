#include "TaskRows.h"

#include "support/TestDatabase.h"
#include "tasks/TaskRights.h"
#include "tasks/TaskStatusChoices.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;

namespace {

// Sections: CHE (the users' own), PES (backed up by the section manager), MIC (a backup that was
// withdrawn; no chemist), QA (a chemist, no backup).
class TaskRightsTest : public test::DbTest {
protected:
    TaskRightsTest()
    {
        rows.staff("pes", "Pesticide Chemist", "Chm", "PES");
        rows.staff("qa", "Quality Chemist", "Chm", "QA");
        rows.staff("mic", "Microbiology Clerk", "Q&C", "MIC");
        rows.backup(manager, "PES", true);
        rows.backup(manager, "MIC", false);
    }

    // The search for an analyst of the given section ("ALL" for every analyst, "?" for a name that
    // named nobody), "own" for the user's own lines, with the status box's word.
    TaskSearchScope search(const QString& analyst, const QString& word, qint64 userId)
    {
        const QStringList statuses = TaskFilter::statusCodes(word);
        if (analyst == "?")
            return TaskSearchScope::unmatchedAnalyst(statuses);
        TaskFilter filter;
        filter.statuses = statuses;
        if (analyst == "own")
            filter.analyst = TaskAnalyst{userId, "me", rows.section("CHE")};
        else if (analyst != "ALL")
            filter.analyst = TaskAnalyst{otherAnalyst, "someone", rows.section(analyst)};
        return TaskSearchScope::of(filter);
    }

    test::TaskRows rows{db()};
    qint64 manager = rows.staff("sm", "Section Manager", "SM", "CHE");
    qint64 otherAnalyst = rows.staff("chm", "Chemist", "Chm", "CHE");
    TaskRights rights{db()};
};

} // namespace

TEST_F(TaskRightsTest, ResultAndChangeButtonsFollowRoleStatusAndTheSectionSearched)
{
    struct Case {
        const char* role;
        const char* analyst; // a section code, "own", "ALL" or "?"
        const char* word;
        bool result;
        bool change;
    };
    const std::vector<Case> cases = {
        // A section manager: the own section and the sections backed up by an active row.
        {"SM", "CHE", "Processing & Reworked", true, true},
        {"SM", "CHE", "Sample Entered", true, true},
        {"SM", "CHE", "Approved Result", true, true},
        {"SM", "CHE", "Approved", false, false},
        {"SM", "CHE", "Final Approved", false, false},
        {"SM", "CHE", "Finished", false, false},
        {"SM", "CHE", "Expired", false, false},
        {"SM", "CHE", "xyz", true, true},
        {"SM", "PES", "Result Entered", true, true},
        {"SM", "MIC", "Result Entered", false, false},
        {"SM", "QA", "Result Entered", false, false},
        {"SM", "ALL", "Result Entered", false, false},
        {"SM", "?", "Result Entered", false, false},
        // A team leader: the own section and any section with a chemist.
        {"TL", "CHE", "Processing & Reworked", true, true},
        {"TL", "PES", "Processing & Reworked", true, true},
        {"TL", "QA", "Approved Result", true, true},
        {"TL", "QA", "Approved", false, false},
        {"TL", "MIC", "Processing & Reworked", false, false},
        {"TL", "ALL", "Processing & Reworked", false, false},
        // Chemists, lab managers and the assistant GM: their own open work, Result only.
        {"Chm", "own", "Processing & Reworked", true, false},
        {"Chm", "own", "Result Entered", true, false},
        {"Chm", "own", "Approved Result", false, false},
        {"Chm", "own", "Finished", false, false},
        {"Chm", "CHE", "Processing & Reworked", false, false},
        {"Chm", "ALL", "Processing & Reworked", false, false},
        {" Chm ", "own", "Result Entered", true, false},
        {"LM", "own", "Processing & Reworked", true, false},
        {"LM", "CHE", "Processing & Reworked", false, false},
        {"AsstGM", "own", "Result Entered", true, false},
        // System support always; every other role, and a code that is no role, never.
        {"SSD", "ALL", "Approved", true, true},
        {"SSD", "?", "xyz", true, true},
        {"RC", "own", "Processing & Reworked", false, false},
        {"CertM", "CHE", "Processing & Reworked", false, false},
        {"XYZ", "own", "Processing & Reworked", false, false},
        {"sm", "CHE", "Processing & Reworked", false, false},
    };
    for (const Case& c : cases) {
        const qint64 user = c.role == QStringLiteral("SM") ? manager : qint64(4242);
        const TaskListButtons buttons =
            rights.taskListButtons({c.role, user, rows.section("CHE")}, search(c.analyst, c.word, user));
        EXPECT_EQ(buttons.result, c.result) << c.role << " / " << c.analyst << " / " << c.word;
        EXPECT_EQ(buttons.change, c.change) << c.role << " / " << c.analyst << " / " << c.word;
    }
}

TEST_F(TaskRightsTest, SectionTestsReadTheLoginSectionAndTheTables)
{
    const TaskUser sectionManager{"SM", manager, rows.section("CHE")};
    EXPECT_TRUE(rights.actsForSection(sectionManager, rows.section("CHE")));
    EXPECT_TRUE(rights.backsUp(manager, rows.section("PES")));
    EXPECT_FALSE(rights.backsUp(manager, rows.section("MIC")));
    EXPECT_FALSE(rights.backsUp(otherAnalyst, rows.section("PES")));
    EXPECT_FALSE(rights.backsUp(manager, std::nullopt));
    EXPECT_TRUE(rights.hasChemist(rows.section("QA")));
    EXPECT_FALSE(rights.hasChemist(rows.section("MIC")));
    EXPECT_FALSE(rights.hasChemist(kAllAnalystsSection));
    // The section of the login counts, whatever section a screen showed last.
    const TaskUser elsewhere{"SM", manager, rows.section("QA")};
    EXPECT_FALSE(rights.actsForSection(elsewhere, rows.section("CHE")));
    EXPECT_TRUE(rights.actsForSection(elsewhere, rows.section("QA")));
    EXPECT_FALSE(rights.actsForSection({"Chm", otherAnalyst, rows.section("CHE")}, rows.section("CHE")));
}

TEST(TaskStatusChoicesTest, EachRoleGetsItsWords)
{
    const QStringList common{"Sample Entered", "Processing & Reworked", "Result Entered", "Approved Result"};
    const QStringList managers = common + QStringList{"Approved", "Final Approved", "Finished", "Expired"};
    EXPECT_EQ(TaskListStatusChoices("Chm"), common + QStringList{"Finished"});
    for (const char* role : {"LM", "SM", "TL", "SSD", "AsstGM", " LM"})
        EXPECT_EQ(TaskListStatusChoices(role), managers) << role;
    for (const char* role : {"RC", "Cert", "XYZ", ""})
        EXPECT_EQ(TaskListStatusChoices(role), common + QStringList{"Expired"}) << role;
    EXPECT_EQ(TaskListStatusChoices("Chm").at(kProcessingChoiceIndex), "Processing & Reworked");
}
