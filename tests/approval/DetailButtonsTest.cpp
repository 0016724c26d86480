/*
 * Runs ApplyDetailButtonStates over a table of status codes and compares the five button states it
 * returns with the expected ones. Each code is tried for an assistant general manager and for two
 * other roles that share one expectation. A further loop over three roles, with another second
 * argument to ActorOf, requires the writing buttons to be off.
 */
#include "approval/DetailButtons.h"
#include "ApprovalData.h"

#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

TEST(DetailButtons, FollowTheStatusOfTheSearchAndTheAssistantGeneralManager)
{
    // The two expectations differ in two rows. At "SE" the assistant general manager may not
    // approve and the others may; at "A" it is the reverse, and rework goes with approve.
    struct Case {
        const char* code;
        DetailButtonStates assistantGeneralManager;
        DetailButtonStates otherRoles; // approve, cancel, rework, note, MRL
    };
    const std::vector<Case> cases = {
        {"SE", {false, true, false, true, false}, {true, true, false, true, false}},
        {"P", {false, true, false, false, false}, {false, true, false, false, false}},
        {"RE", {true, true, true, false, false}, {true, true, true, false, false}},
        {"AR", {true, true, true, false, false}, {true, true, true, false, false}},
        {"A", {true, true, true, false, true}, {false, true, false, false, true}},
        {"FA", {false, true, false, false, true}, {false, true, false, false, true}},
        {"RM", {true, true, false, false, false}, {true, true, false, false, false}},
        {"C", {false, false, false, false, true}, {false, false, false, false, true}},
        {"RR", {false, true, false, false, false}, {false, true, false, false, false}},
        {"F", {false, true, false, false, false}, {false, true, false, false, false}},
        {"CA", {false, true, false, false, false}, {false, true, false, false, false}},
        {"", {false, true, false, false, false}, {false, true, false, false, false}},
    };
    using test::ActorOf;
    for (const Case& c : cases) {
        const QString code = QString::fromLatin1(c.code);
        EXPECT_EQ(ApplyDetailButtonStates(code, ActorOf("AsstGM", "JP")), c.assistantGeneralManager) << c.code;
        EXPECT_EQ(ApplyDetailButtonStates(code, ActorOf("LM", "LM")), c.otherRoles) << c.code << " LM";
        EXPECT_EQ(ApplyDetailButtonStates(code, ActorOf("SSD", "")), c.otherRoles) << c.code << " SSD";
        // Without the flag of a tab that holds the Detail button the window is not the user's:
        // nothing that writes, whatever the role.
        for (const char* role : {"LM", "AsstGM", "Chm"}) {
            const DetailButtonStates states = ApplyDetailButtonStates(code, ActorOf(role, "TL SM"));
            // Note and MRL are not compared here, so a status such as "A" may still return MRL as
            // on.
            EXPECT_FALSE(states.approve || states.cancel || states.rework) << c.code << " " << role;
        }
    }
}

} // namespace
} // namespace pelmora::approval
