#include "workflow/RuleTable.h"

#include <gtest/gtest.h>

using pelmora::workflow::RuleTable;

namespace {

enum class Action { Save, Delete, Print };

const RuleTable<Action>& rights()
{
    static const RuleTable<Action> table{
        RuleTable<Action>::deny(Action::Save, {"CS", "Chm"}),
        RuleTable<Action>::allowOnly(Action::Delete, {"RC", "LM"}),
    };
    return table;
}

struct Case {
    const char* role;
    bool save;
    bool remove;
    bool print;
};

} // namespace

TEST(RuleTable, RolesAreTrimmedComparedExactlyAndUnknownCodesLoseWhatAnyRoleLoses)
{
    const Case cases[] = {
        {"RC", true, true, true},
        {" RC", true, true, true},
        {"RC ", true, true, true},
        {"CS", false, false, true},
        {"LM", true, true, true},
        {"Chm", false, false, true},
        {"SSD", true, true, true},
        {" SSD ", true, true, true},
        {"rc", false, false, true},   // case counts: not the receptionist
        {"XYZ", false, false, true},
        {"", false, false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rights().allows(c.role, Action::Save), c.save) << '"' << c.role << '"';
        EXPECT_EQ(rights().allows(c.role, Action::Delete), c.remove) << '"' << c.role << '"';
        EXPECT_EQ(rights().allows(c.role, Action::Print), c.print) << '"' << c.role << '"';
        EXPECT_EQ(rights().denies(c.role, Action::Save), !c.save) << '"' << c.role << '"';
    }
}

TEST(RuleTable, ARuleThatAllowsEveryKnownRoleLeavesUnknownCodesTheAction)
{
    const QStringList everyoneButSsd = {"RC", "CS", "LM", "AstLM", "SM", "TL", "Chm", "Q&C", "AsstGM", "Cert", "CertM"};
    const RuleTable<QString> table{RuleTable<QString>::allowOnly("open", everyoneButSsd), RuleTable<QString>::deny("close", {})};
    EXPECT_TRUE(table.allows("XYZ", "open"));
    EXPECT_TRUE(table.allows("XYZ", "close"));
}

TEST(RuleTable, ARoleGrantsNothingBeyondAHolderOfEveryActionItMayTake)
{
    struct Pair {
        const char* role;
        const char* holder;
        bool within;
    };
    for (const Pair p : {Pair{"Chm", "CS", true},  // Print only; CS also Print only
                         Pair{"AstLM", "RC", true}, // Save and Print; RC also deletes
                         Pair{"RC", "AstLM", false}, Pair{"RC", "LM", true}, Pair{"RC", "SSD", true}, Pair{"SSD", "Chm", false},
                         Pair{"Boss", "Chm", true}, Pair{"Chm", "Boss", true}, Pair{"AstLM", "Boss", false}}) {
        EXPECT_EQ(rights().grantsNothingBeyond(p.role, p.holder), p.within) << p.role << " within " << p.holder;
    }
}
