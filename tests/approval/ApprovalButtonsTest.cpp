/*
 * Checks which approval buttons are on for a combination of tab, status code, status tab and role.
 * The table from cases() feeds one parameterised test, which applies the rule to an all-on and an
 * all-off start and compares every button with the expected list. Two plain tests cover what the
 * table cannot: codes without a row, which keep the states they were given, and the states before
 * any rule has run.
 */
#include "approval/ApprovalButtons.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

using enum ApprovalButton;

// The buttons of a tab that are on after the rule, as a list; the other buttons of the tab off.
struct ButtonCase {
    ApprovalTab tab;
    const char* code;
    int statusTab;
    const char* role;
    QList<ApprovalButton> on;
};

// The complete set of buttons that a tab owns. A new button has to be added here too: the test
// treats a button missing from its tab's list as another tab's and expects the rule to leave it
// unchanged.
QList<ApprovalButton> buttonsOf(ApprovalTab tab)
{
    switch (tab) {
    case ApprovalTab::TeamLeader:
        return {TlApprove, TlRework};
    case ApprovalTab::Section:
        return {SmApprove, SmRework, SmMrl};
    case ApprovalTab::Lab:
        return {LabApprove, LabCancel, LabDetail};
    case ApprovalTab::Japan:
        return {JpApprove, JpCancel};
    }
    return {};
}

// Every button on, or every button off: the rule's result must not depend on them.
ApprovalButtonStates allStates(bool enabled)
{
    ApprovalButtonStates states;
    // Relies on the button values running from 0 to kApprovalButtonCount - 1 without gaps.
    for (int button = 0; button < kApprovalButtonCount; ++button)
        states.setEnabled(ApprovalButton(button), enabled);
    return states;
}

class ButtonRuleCases : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ButtonRuleCases, SetsEveryButtonOfTheTab)
{
    const ButtonCase& c = GetParam();
    // Two opposite starts expose a button that the rule forgets to set: it would keep its old
    // state and be wrong in one of the two rounds.
    for (bool before : {false, true}) {
        const ApprovalButtonStates after = ApplyApprovalButtonRule(
            allStates(before), {c.tab, QString::fromLatin1(c.code), c.statusTab,
                                pelmora::common::Role::fromStored(QString::fromLatin1(c.role))});
        for (ApprovalButton button : buttonsOf(c.tab))
            EXPECT_EQ(after.isEnabled(button), c.on.contains(button))
                << c.code << " button " << int(button) << " before " << before;
        // The rule may touch only its own tab, so each remaining button must still have the state
        // it started with.
        for (int other = 0; other < kApprovalButtonCount; ++other) {
            if (!buttonsOf(c.tab).contains(ApprovalButton(other))) {
                EXPECT_EQ(after.isEnabled(ApprovalButton(other)), before) << "button of another tab " << other;
            }
        }
    }
}

// The status tab paired with codes such as "RE" where the file-waiting tab must give a different
// result: for a team leader, "RE" turns both buttons on here and both off under kFileWaitingTab.
constexpr int kResultEntered = 3;

std::vector<ButtonCase> cases()
{
    std::vector<ButtonCase> all;
    for (const char* code : {"RE", "RM"})
        all.push_back({ApprovalTab::TeamLeader, code, kResultEntered, "TL", {TlApprove, TlRework}});
    all.push_back({ApprovalTab::TeamLeader, "RE", kFileWaitingTab, "TL", {}});
    for (const char* code : {"P", "C", "A", "FA", "SE", "E"})
        all.push_back({ApprovalTab::TeamLeader, code, 0, "TL", {}});
    // These two codes split the team leader's pair: "RR" leaves only approval on, "AR" only
    // rework. On the section tab "AR" turns both on.
    all.push_back({ApprovalTab::TeamLeader, "RR", 7, "TL", {TlApprove}});
    all.push_back({ApprovalTab::TeamLeader, "AR", 4, "TL", {TlRework}});
    all.push_back({ApprovalTab::Section, "SE", 0, "SM", {SmApprove}});
    for (const char* code : {"P", "RE", "RM", "RR"})
        all.push_back({ApprovalTab::Section, code, kResultEntered, "SM", {}});
    all.push_back({ApprovalTab::Section, "RE", kFileWaitingTab, "SM", {}});
    for (const char* code : {"C", "A", "FA", "E"})
        all.push_back({ApprovalTab::Section, code, 5, "SM", {SmMrl}});
    all.push_back({ApprovalTab::Section, "AR", 4, "SM", {SmApprove, SmRework}});
    all.push_back({ApprovalTab::Lab, "SE", 0, "LM", {LabApprove, LabCancel, LabDetail}});
    // Same tab, code and status tab as the row before; only the role differs, and it takes away
    // LabApprove and LabCancel.
    all.push_back({ApprovalTab::Lab, "SE", 0, "AsstGM", {LabDetail}});
    for (const char* code : {"FA", "WF", "P", "A", "F"})
        all.push_back({ApprovalTab::Lab, code, 1, "AsstGM", {LabCancel, LabDetail}});
    for (const char* code : {"C", "CA", "E"})
        all.push_back({ApprovalTab::Lab, code, 6, "LM", {LabDetail}});
    for (const char* code : {"SE", "CA", "C", "E"})
        all.push_back({ApprovalTab::Japan, code, 0, "AsstGM", {}});
    for (const char* code : {"A", "FA", "P"})
        all.push_back({ApprovalTab::Japan, code, 2, "AsstGM", {JpCancel}});
    return all;
}

INSTANTIATE_TEST_SUITE_P(EveryTabAndCode, ButtonRuleCases, ::testing::ValuesIn(cases()));

TEST(ButtonRuleTest, ACodeNoRowNamesKeepsTheStates)
{
    // A mixture of on and off, so that a rule which switched everything one way would be noticed.
    ApprovalButtonStates mixed;
    mixed.setEnabled(LabApprove, false);
    mixed.setEnabled(JpCancel, false);
    // Codes count per tab: "F" has a row on the lab tab but none on the Japan tab, and "CA" has
    // rows on those two tabs or one of them but none on the section tab.
    for (const auto& [tab, code] : {std::pair{ApprovalTab::Lab, "R"}, std::pair{ApprovalTab::Japan, "F"},
                                    std::pair{ApprovalTab::TeamLeader, ""}, std::pair{ApprovalTab::Section, "CA"}})
        EXPECT_EQ(
            ApplyApprovalButtonRule(mixed, {tab, QString::fromLatin1(code), 4, pelmora::common::Role::LabManager}),
            mixed)
            << code;
}

TEST(ButtonRuleTest, TheScreenOpensWithTheMrlReportOff)
{
    // Default-constructed, with no rule applied. SmMrl starts off and is turned on only by a rule,
    // as in the section rows for "C", "A", "FA" and "E".
    const ApprovalButtonStates states;
    EXPECT_FALSE(states.isEnabled(SmMrl));
    EXPECT_TRUE(states.isEnabled(TlApprove));
    EXPECT_TRUE(states.isEnabled(JpApprove));
}

} // namespace
} // namespace pelmora::approval
