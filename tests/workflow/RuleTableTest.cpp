/*
 * Tests how a RuleTable turns deny and allowOnly rules into answers for a role and an action. Most
 * checks use one shared table with a rule for Save and one for Delete. They cover single answers,
 * the treatment of unknown roles, and the comparison of two roles by what each may do.
 */
#include "workflow/RuleTable.h"

#include <gtest/gtest.h>

using pelmora::common::Role;
using pelmora::workflow::RuleTable;

namespace {

// Print has no rule in the table below, so it stays open to every role.
enum class Action { Save, Delete, Print };

// Built once on first use and then shared by reference.
const RuleTable<Action>& rights()
{
    static const RuleTable<Action> table{
        RuleTable<Action>::deny(Action::Save, {Role::CustomerService, Role::Chemist}),
        RuleTable<Action>::allowOnly(Action::Delete, {Role::Receptionist, Role::LabManager}),
    };
    return table;
}

struct Case {
    Role role;
    bool save;
    bool remove;
    bool print;
};

} // namespace

// SystemSupport may delete although the allowOnly list does not name it. An unknown role loses
// Save because the deny rule takes it from two roles, and Delete because the list leaves some
// known roles out; it keeps Print.
TEST(RuleTable, SystemSupportTakesEverythingAndUnknownRolesLoseWhatAnyRoleLoses)
{
    const Case cases[] = {
        {Role::Receptionist, true, true, true},  {Role::CustomerService, false, false, true},
        {Role::LabManager, true, true, true},    {Role::Chemist, false, false, true},
        {Role::SystemSupport, true, true, true}, {Role::Unknown, false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rights().allows(c.role, Action::Save), c.save) << c.role.storedCode().toStdString();
        EXPECT_EQ(rights().allows(c.role, Action::Delete), c.remove) << c.role.storedCode().toStdString();
        EXPECT_EQ(rights().allows(c.role, Action::Print), c.print) << c.role.storedCode().toStdString();
        EXPECT_EQ(rights().denies(c.role, Action::Save), !c.save) << c.role.storedCode().toStdString();
    }
}

// Leaving SystemSupport out of the list takes nothing from it, so "open" is denied to no known
// role, and an unknown role keeps it too. A deny rule with an empty list has the same effect.
TEST(RuleTable, ARuleThatAllowsEveryKnownRoleLeavesUnknownRolesTheAction)
{
    QList<Role> everyoneButSupport = Role::known();
    everyoneButSupport.removeAll(Role::SystemSupport);
    const RuleTable<QString> table{RuleTable<QString>::allowOnly("open", everyoneButSupport),
                                   RuleTable<QString>::deny("close", {})};
    EXPECT_TRUE(table.allows(Role::Unknown, "open"));
    EXPECT_TRUE(table.allows(Role::Unknown, "close"));
}

// A role is within a holder when the holder may take each action that the role may.
// AssistantLabManager has Save and Print, Receptionist has Save, Delete and Print: the first is
// within the second, but Delete makes the reverse false. Chemist and Unknown both have Print
// alone, so each is within the other.
TEST(RuleTable, ARoleGrantsNothingBeyondAHolderOfEveryActionItMayTake)
{
    struct Pair {
        Role role;
        Role holder;
        bool within;
    };
    for (const Pair p :
         {Pair{Role::Chemist, Role::CustomerService, true},          // Print only; CS also Print only
          Pair{Role::AssistantLabManager, Role::Receptionist, true}, // Save and Print; RC also deletes
          Pair{Role::Receptionist, Role::AssistantLabManager, false}, Pair{Role::Receptionist, Role::LabManager, true},
          Pair{Role::Receptionist, Role::SystemSupport, true}, Pair{Role::SystemSupport, Role::Chemist, false},
          Pair{Role::Unknown, Role::Chemist, true}, Pair{Role::Chemist, Role::Unknown, true},
          Pair{Role::AssistantLabManager, Role::Unknown, false}}) {
        EXPECT_EQ(rights().grantsNothingBeyond(p.role, p.holder), p.within)
            << p.role.storedCode().toStdString() << " within " << p.holder.storedCode().toStdString();
    }
}
