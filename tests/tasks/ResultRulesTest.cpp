/*
 * Checks with two tables how a typed result is rewritten against its detection limits and which
 * role moves a line's status when a result is entered.
 */
#include "tasks/ResultRules.h"

#include <QStringList>
#include <gtest/gtest.h>

using namespace pelmora::tasks;

// nullopt means that the typed text stays. A number below the LOD becomes "Not Detected"; from the
// LOD up to, but not including, the LOQ it becomes "<" and the LOQ text, so 0.02 with 0.01 and
// 0.03 gives "<0.03".
TEST(ResultRulesTest, AResultIsClassifiedAgainstTheLimits)
{
    struct Case {
        const char* result;
        const char* lod;
        const char* loq;
        std::optional<QString> becomes;
    };
    const std::vector<Case> cases = {
        {"0.005", "0.01", "0.03", "Not Detected"},
        {"0.01", "0.01", "0.03", "<0.03"}, // equal to the LOD is no non-detection
        {"0.02", "0.01", "0.03", "<0.03"},
        {"0.03", "0.01", "0.03", std::nullopt}, // equal to the LOQ stays
        {"0.5", "0.01", "0.03", std::nullopt},
        {"ND", "0.01", "0.03", std::nullopt},
        {"<0.03", "0.01", "0.03", std::nullopt},
        {"0.005", "", "0.03", std::nullopt},   // only an LOQ: nothing
        {"0.005", "0.01", "", "Not Detected"}, // only an LOD
        {"0.02", "0.01", "", std::nullopt},
        {" 0.02 ", "0.01", "0.030", "<0.030"},   // the LOQ as it is written
        {"0.005", "0..1", "0.03", std::nullopt}, // a limit that is no number decides nothing
        {"", "0.01", "0.03", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultFromLimits(c.result, c.lod, c.loq), c.becomes) << c.result << " / " << c.lod << " / " << c.loq;
}

// RE means the line moves on, nullopt that its status stays: on RM a Chm gives RE, a TL nothing.
// Blanks around the code or status are ignored, letter case is not, so " Chm" counts and "chm"
// does not.
TEST(ResultRulesTest, TheRoleDecidesWhetherAResultMovesTheStatus)
{
    struct Case {
        const char* role;
        const char* status;
        std::optional<QString> becomes;
    };
    const std::vector<Case> cases = {
        {"Chm", "RM", "RE"},        {"Chm", "AR", "RE"},        {"Chm", "P", "RE"},         {" Chm", "RJ", "RE"},
        {"TL", "RM", std::nullopt}, {"TL", "P", "RE"},          {"TL", "RR", "RE"},         {"TL", "RE", std::nullopt},
        {"SM", "P ", "RE"},         {"AsstGM", "RR", "RE"},     {"LM", "SE", std::nullopt}, {"SSD", "P", "RE"},
        {"RC", "P", std::nullopt},  {"chm", "P", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StatusAfterResult(pelmora::common::Role::fromStored(c.role), c.status), c.becomes)
            << c.role << " / " << c.status;
}
