/*
 * Checks which task buttons, editors and status words a user gets, from the role, the login
 * section, the last search and the staff and backup tables. The fixture fills a test database, and
 * a helper turns short words from the case tables into the search scope that the rights object
 * takes. Three of the tests loop over such tables, passing the same kind of user and scope to a
 * different rights method and comparing the answers field by field. The test of the status words
 * needs no database and compares whole lists, order included.
 */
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
    // Runs after the member initializers below, so manager already holds the id that the two
    // backup rows need.
    TaskRightsTest()
    {
        rows.staff("pes", "Pesticide Chemist", "Chm", "PES");
        rows.staff("qa", "Quality Chemist", "Chm", "QA");
        // With no "Chm" row, MIC is refused to a team leader; its backup row below is inactive, so
        // it is refused to a section manager as well.
        rows.staff("mic", "Microbiology Clerk", "Q&C", "MIC");
        // The last argument makes the backup active. PES and MIC differ for the manager in this
        // flag, so a lookup that ignored it would fail the MIC cases.
        rows.backup(manager, "PES", true);
        rows.backup(manager, "MIC", false);
    }

    // The search for an analyst of the given section ("ALL" for every analyst, "?" for a name that
    // named nobody), "own" for the user's own lines, with the status box's word.
    TaskSearchScope search(const QString& analyst, const QString& word, qint64 userId)
    {
        const QStringList statuses = TaskFilter::statusCodes(word);
        // "?" has to leave before the section lookup at the end, which would otherwise take it for
        // a section code.
        if (analyst == "?")
            return TaskSearchScope::unmatchedAnalyst(statuses);
        // For "ALL" the analyst stays unset: neither branch below fills it, and that is how a
        // search over every analyst reaches the scope.
        TaskFilter filter;
        filter.statuses = statuses;
        // "own" pairs the user's id with CHE, the login section in the case tables. For a section
        // code the id is always otherAnalyst, whose staff row is in CHE, while the section is the
        // one asked for. A search for "QA" thus gives a CHE chemist's id with section QA, so the
        // expected answers follow the section in the filter and not the analyst's staff row.
        if (analyst == "own")
            filter.analyst = TaskAnalyst{userId, "me", rows.section("CHE")};
        else if (analyst != "ALL")
            filter.analyst = TaskAnalyst{otherAnalyst, "someone", rows.section(analyst)};
        return TaskSearchScope::of(filter);
    }

    // Must stay the first member: members are initialized in declaration order, and the two ids
    // below are made by calling it.
    test::TaskRows rows{db()};
    qint64 manager = rows.staff("sm", "Section Manager", "SM", "CHE");
    // Also gives CHE its chemist, so a team leader's search there meets the chemist condition as
    // well as the own-section one.
    qint64 otherAnalyst = rows.staff("chm", "Chemist", "Chm", "CHE");
    // Built before the constructor body adds the QA chemist and the backups. The tests expect
    // those rows to count, so the tables must be read when a right is asked for, not when this
    // object is made.
    TaskRights rights{db()};
};

} // namespace

// One call yields both buttons. They part for the roles limited to their own work: {"Chm", "own",
// "Result Entered"} expects Result without Change, while {"SM", "PES", "Result Entered"} expects
// both through the active backup.
TEST_F(TaskRightsTest, ResultAndChangeButtonsFollowRoleStatusAndTheSectionSearched)
{
    struct Case {
        const char* role;
        const char* analyst; // a section code, "own", "ALL" or "?"
        const char* word;
        bool result;
        bool change;
    };
    // Neighbouring rows mostly differ in one column, so a failure points at one rule. " Chm " and
    // "sm" pin how stored role text is read: surrounding spaces are ignored, but case matters.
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
        // The backup rows belong to manager's id, so a section manager must run under it or the
        // PES cases would fail. The other roles use an id for which the fixture stores no backup.
        // Comparing with a QString compares the text; two plain C strings would compare addresses.
        const qint64 user = c.role == QStringLiteral("SM") ? manager : qint64(4242);
        const TaskListButtons buttons = rights.taskListButtons(
            {pelmora::common::Role::fromStored(c.role), user, rows.section("CHE")}, search(c.analyst, c.word, user));
        // EXPECT lets the loop go on after a mismatch, so one run reports all failing rows, each
        // named by the streamed text.
        EXPECT_EQ(buttons.result, c.result) << c.role << " / " << c.analyst << " / " << c.word;
        EXPECT_EQ(buttons.change, c.change) << c.role << " / " << c.analyst << " / " << c.word;
    }
}

// Asks the section questions directly, so that a wrong answer in the case tables can be traced to
// the lookup behind it.
TEST_F(TaskRightsTest, SectionTestsReadTheLoginSectionAndTheTables)
{
    const TaskUser sectionManager{pelmora::common::Role::fromStored("SM"), manager, rows.section("CHE")};
    EXPECT_TRUE(rights.actsForSection(sectionManager, rows.section("CHE")));
    EXPECT_TRUE(rights.backsUp(manager, rows.section("PES")));
    EXPECT_FALSE(rights.backsUp(manager, rows.section("MIC")));
    // A backup belongs to a person: the same active PES row gives nothing to another id.
    EXPECT_FALSE(rights.backsUp(otherAnalyst, rows.section("PES")));
    // An absent section is a valid argument and is backed up by nobody.
    EXPECT_FALSE(rights.backsUp(manager, std::nullopt));
    EXPECT_TRUE(rights.hasChemist(rows.section("QA")));
    EXPECT_FALSE(rights.hasChemist(rows.section("MIC")));
    // Several sections have chemists, yet the value that stands for all analysts must not pass as
    // a section with one.
    EXPECT_FALSE(rights.hasChemist(kAllAnalystsSection));
    // The section of the login counts, whatever section a screen showed last.
    const TaskUser elsewhere{pelmora::common::Role::fromStored("SM"), manager, rows.section("QA")};
    // The manager's staff row is in CHE, but this login says QA. Reading the section from the
    // staff table would turn both answers round.
    EXPECT_FALSE(rights.actsForSection(elsewhere, rows.section("CHE")));
    EXPECT_TRUE(rights.actsForSection(elsewhere, rows.section("QA")));
    // The section matches here, so the refusal comes from the role alone.
    EXPECT_FALSE(rights.actsForSection({pelmora::common::Role::Chemist, otherAnalyst, rows.section("CHE")},
                                       rows.section("CHE")));
}

TEST(TaskStatusChoicesTest, EachRoleGetsItsWords)
{
    const QStringList common{"Sample Entered", "Processing & Reworked", "Result Entered", "Approved Result"};
    // The order is part of the check, since QStringList equality compares position by position.
    const QStringList managers = common + QStringList{"Approved", "Final Approved", "Finished", "Expired"};
    EXPECT_EQ(TaskListStatusChoices(pelmora::common::Role::fromStored("Chm")), common + QStringList{"Finished"});
    for (const char* role : {"LM", "SM", "TL", "SSD", "AsstGM", " LM"})
        EXPECT_EQ(TaskListStatusChoices(pelmora::common::Role::fromStored(role)), managers) << role;
    // An unknown or empty role still gets a list of words, the same as "RC", although the case
    // tables grant "XYZ" no rights.
    for (const char* role : {"RC", "Cert", "XYZ", ""})
        EXPECT_EQ(TaskListStatusChoices(pelmora::common::Role::fromStored(role)), common + QStringList{"Expired"})
            << role;
    // The constant is a position in the list. The word stands second in the common part, so the
    // index must be 1, and a word inserted before it would make the constant select another
    // status.
    EXPECT_EQ(TaskListStatusChoices(pelmora::common::Role::fromStored("Chm")).at(kProcessingChoiceIndex),
              "Processing & Reworked");

    // The multi-row window offers no "Expired".
    EXPECT_EQ(MultiTaskStatusChoices(pelmora::common::Role::fromStored("Chm")), common + QStringList{"Finished"});
    // The parentheses around the braced list are needed: the preprocessor does not treat braces as
    // grouping, so the commas would otherwise split the macro's arguments.
    for (const char* role : {"LM", "AsstGM", "SSD"})
        EXPECT_EQ(MultiTaskStatusChoices(pelmora::common::Role::fromStored(role)),
                  common + QStringList({"Approved", "Final Approved", "Finished"}))
            << role;
    for (const char* role : {"SM", " TL"})
        EXPECT_EQ(MultiTaskStatusChoices(pelmora::common::Role::fromStored(role)),
                  common + QStringList({"Approved", "Final Approved"}))
            << role;
    EXPECT_EQ(MultiTaskStatusChoices(pelmora::common::Role::fromStored("RC")), common);
}

// Puts the same user, scope and row to both methods, because neither answer implies the other.
// {"SM", "", "CHE", false, "RE"} is refused by the button and opened by the list; {"LM", "M",
// "ALL", false, "A"} is the reverse.
TEST_F(TaskRightsTest, TheResultButtonAndTheDoubleClickOpenByTheirOwnRules)
{
    struct Case {
        const char* role;
        const char* flags;   // "M" manager, "S" section manager, "L" lab manager
        const char* analyst; // the search: a section code, "own" or "ALL"
        bool rowIsOwn;       // the row's analyst is the user
        const char* status;
        ResultOpening button;
        bool list;
    };
    using enum ResultOpening;
    // The flags widen the button's statuses and leave the list's answer alone: a chemist's own row
    // in "F" is refused without flags and opens with "S", while the list stays false in both.
    const std::vector<Case> cases = {
        // The own-analyst rule: own search and own row.
        {"Chm", "", "own", true, "P", Open, true},
        {"Chm", "", "own", true, "RE", Open, true},
        {"Chm", "", "own", true, "SE", Open, false},
        {"Chm", "", "own", true, "AR", RefusedApprovedResult, false},
        {"Chm", "", "own", true, "F", Refused, false},
        {"Chm", "S", "own", true, "F", Open, false},
        {"Chm", "L", "own", true, "E", Open, false},
        {"Chm", "", "own", false, "P", Refused, false},
        {"Chm", "", "ALL", true, "P", Refused, false},
        {"LM", "", "own", true, "RR", Open, true},
        {"AsstGM", "", "own", true, "A", Open, false},
        // The manager flag opens any row with the button, never with a double click.
        {"LM", "M", "ALL", false, "A", Open, false},
        {"LM", "M", "ALL", false, "AR", RefusedApprovedResult, false},
        {"LM", "M", "ALL", false, "F", Refused, false},
        {"LM", "MS", "ALL", false, "F", Open, false},
        // A team leader: a section with a chemist.
        {"TL", "", "QA", false, "RE", Open, true},
        {"TL", "", "QA", false, "A", Refused, false},
        {"TL", "", "QA", false, "SE", Open, true},
        {"TL", "", "QA", false, "F", Refused, false},
        {"TL", "", "MIC", false, "RE", Refused, false},
        {"TL", "", "CHE", false, "RE", Open, true},
        // A section manager: own section and active backups, double click only.
        {"SM", "", "CHE", false, "RE", Refused, true},
        {"SM", "", "PES", false, "AR", Refused, true},
        {"SM", "", "PES", false, "E", Refused, false},
        {"SM", "", "MIC", false, "RE", Refused, false},
        {"SM", "M", "MIC", false, "RE", Open, false},
        {"SSD", "", "ALL", false, "F", Refused, true},
        {"RC", "M", "own", true, "P", Refused, false},
        {"XYZ", "", "own", true, "P", Refused, false},
    };
    for (const Case& c : cases) {
        const qint64 user = c.role == QStringLiteral("SM") ? manager : qint64(4242);
        const TaskUser taskUser{pelmora::common::Role::fromStored(c.role), user, rows.section("CHE")};
        const QString flags = QString::fromLatin1(c.flags);
        // The three values are matched by position, so a swapped pair would still compile. "MS"
        // becomes true, true, false, and an empty string gives three times false.
        const ManagerFlags managerFlags{flags.contains('M'), flags.contains('S'), flags.contains('L')};
        // The status word is the same for every case, whatever status the row has. The expected
        // answers therefore depend on the row's own status, as a row in "F" or "A" shows.
        const TaskSearchScope scope = search(c.analyst, "Processing & Reworked", user);
        const TaskRowState row{c.rowIsOwn ? user : otherAnalyst, c.status};
        const std::string name = std::string(c.role) + " " + c.flags + " / " + c.analyst + " / " + c.status;
        EXPECT_EQ(rights.resultButton(taskUser, managerFlags, scope, row), c.button) << name;
        EXPECT_EQ(rights.listOpensResult(taskUser, scope, row), c.list) << name;
    }
}

TEST_F(TaskRightsTest, OnesOwnNameTypedAfterAnAllSearchOpensNoOtherAnalystsRow)
{
    const qint64 user = 4242;
    const TaskUser chemist{pelmora::common::Role::fromStored("Chm"), user, rows.section("CHE")};
    // The list was filled for "ALL"; the box now shows the user's own name, which the rights never read.
    const TaskSearchScope allSearch = search("ALL", "Processing & Reworked", user);
    // A chemist's own row in "P" opens both ways after an own search, so the refusals below come
    // from the analyst and not from the status.
    const TaskRowState othersRow{otherAnalyst, "P"};
    EXPECT_EQ(rights.resultButton(chemist, {}, allSearch, othersRow), ResultOpening::Refused);
    EXPECT_FALSE(rights.listOpensResult(chemist, allSearch, othersRow));
    // The opposite mix: the search is the user's own, but the row is not. Both must match before a
    // chemist's double click opens anything.
    EXPECT_FALSE(rights.listOpensResult(chemist, search("own", "Processing & Reworked", user), othersRow));
}

// The three expected flags are separate rights. For "Sample Entered" a section manager covering
// PES gets marks without editors, and a chemist's own open work gives editors and marks but no
// result date.
TEST_F(TaskRightsTest, TheGridFollowsTheSearchThatLoadedIt)
{
    struct Case {
        const char* role;
        const char* analyst; // a section code, "own" or "ALL"
        const char* word;
        bool editors;
        bool marks;
        bool resultDate;
    };
    const std::vector<Case> cases = {
        {"Chm", "own", "Processing & Reworked", true, true, false},
        {"Chm", "own", "Result Entered", true, true, false},
        {"Chm", "own", "Approved Result", false, false, false},
        {"Chm", "CHE", "Processing & Reworked", false, false, false},
        {"LM", "own", "Result Entered", true, true, false},
        {"AsstGM", "ALL", "Result Entered", false, false, false},
        {"TL", "QA", "Approved Result", true, true, true},
        {"TL", "QA", "Approved", false, false, false},
        {"TL", "QA", "Final Approved", false, false, false},
        {"TL", "QA", "Sample Entered", false, false, false},
        {"TL", "MIC", "Result Entered", false, false, false},
        {"TL", "ALL", "Result Entered", false, false, false},
        {"SM", "PES", "Approved Result", true, true, true},
        {"SM", "MIC", "Approved Result", false, false, false},
        {"SM", "CHE", "Processing & Reworked", true, true, true},
        {"SM", "PES", "Sample Entered", false, true, false},
        {"SM", "ALL", "Result Entered", false, false, false},
        {"SSD", "ALL", "Result Entered", true, true, true},
        {"SSD", "ALL", "Sample Entered", false, true, false},
        {"SSD", "ALL", "Finished", false, false, false},
        {"RC", "own", "Processing & Reworked", false, false, false},
        {"XYZ", "own", "Processing & Reworked", false, false, false},
    };
    for (const Case& c : cases) {
        const qint64 user = c.role == QStringLiteral("SM") ? manager : qint64(4242);
        const TaskGridRights grid = rights.taskGrid(
            {pelmora::common::Role::fromStored(c.role), user, rows.section("CHE")}, search(c.analyst, c.word, user));
        const std::string name = std::string(c.role) + " / " + c.analyst + " / " + c.word;
        EXPECT_EQ(grid.editors, c.editors) << name;
        EXPECT_EQ(grid.marks, c.marks) << name;
        EXPECT_EQ(grid.resultDate, c.resultDate) << name;
        // This right follows from the role alone, so it is expected even where the other three are
        // false, as for {"AsstGM", "ALL", "Result Entered"}. The raw text is compared here: a
        // padded " Chm " added to the table would not be found, and false would be expected for
        // it.
        EXPECT_EQ(grid.ownRowsOnly, QStringList({"Chm", "LM", "AsstGM"}).contains(c.role)) << name;
    }
}
