/*
 * Checks edits that change a list of lines in place and report what they did: a bool for exchanges
 * and pricing, a count of rows for MRL flags and ISO marks. The two tables run each case on a new
 * copy of the lines and compare a short text form of the whole list, made by names() or
 * mrlFlags(), so that an unwanted change in another row shows up too.
 */
#include "registration/WorkLineEdits.h"
#include "JobModelFixtures.h"

#include <gtest/gtest.h>

#include <functional>

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;

namespace {

QStringList names(const QList<TestLineRecord>& lines)
{
    QStringList shown;
    for (const TestLineRecord& line : lines) {
        QString text = line.Name;
        if (!line.Details.isEmpty()) {
            QStringList members;
            for (const TestDetailRecord& detail : line.Details)
                members << detail.ItemName;
            text += "(" + members.join(",") + ")";
        }
        shown << text;
    }
    return shown;
}

QList<TestLineRecord> fiveLines()
{
    return {itemLine(1, "1"), groupLine(9, "2", {member(2, "x"), member(3, "y"), member(4, "z")}), itemLine(5, "3"),
            itemLine(6, "4"), itemLine(7, "5")};
}

// Works on its own copy, so a new member can be passed straight in. A matrix is set unless
// std::nullopt is given, which the MRL test uses to make a member fail for lack of one.
TestDetailRecord withStatus(TestDetailRecord detail, const QString& status, std::optional<qint64> matrix = 4)
{
    detail.Status = status;
    detail.MatrixMrlId = matrix;
    return detail;
}

// Each line and member as "name:detection/mrl".
QStringList mrlFlags(const QList<TestLineRecord>& lines)
{
    // A row whose flags are unset shows as "G:/", the form the MRL test expects of rows left
    // alone.
    QStringList flags;
    for (const TestLineRecord& line : lines) {
        flags << line.Name + ":" + line.ApplyDetection + "/" + line.ApplyMrl;
        for (const TestDetailRecord& detail : line.Details)
            flags << detail.ItemName + ":" + detail.ApplyDetection + "/" + detail.ApplyMrl;
    }
    return flags;
}

} // namespace

TEST(WorkLineEdits, LinesAndMembersExchangePlaces)
{
    struct Case {
        const char* name;
        std::function<bool(QList<TestLineRecord>&)> change;
        bool changed;
        QStringList after;
    };
    const QStringList before = {"1", "2(x,y,z)", "3", "4", "5"};
    const std::vector<Case> cases = {
        {"lines 2 and 4", [](auto& l) { return ExchangeWorkLines(l, 1, 3); }, true, {"1", "4", "3", "2(x,y,z)", "5"}},
        {"first and last", [](auto& l) { return ExchangeWorkLines(l, 4, 0); }, true, {"5", "2(x,y,z)", "3", "4", "1"}},
        {"a line with itself", [](auto& l) { return ExchangeWorkLines(l, 2, 2); }, false, before},
        {"a place beyond the list", [](auto& l) { return ExchangeWorkLines(l, 2, 5); }, false, before},
        {"members 1 and 3",
         [](auto& l) { return ExchangeGroupMembers(l, 1, 0, 2); },
         true,
         {"1", "2(z,y,x)", "3", "4", "5"}},
        {"a member with itself", [](auto& l) { return ExchangeGroupMembers(l, 1, 1, 1); }, false, before},
        {"members of a line without any", [](auto& l) { return ExchangeGroupMembers(l, 0, 0, 1); }, false, before},
        {"a member beyond its group", [](auto& l) { return ExchangeGroupMembers(l, 1, 0, 3); }, false, before},
    };
    for (const Case& c : cases) {
        QList<TestLineRecord> lines = fiveLines();
        EXPECT_EQ(c.change(lines), c.changed) << c.name;
        EXPECT_EQ(names(lines), c.after) << c.name;
    }
}

TEST(WorkLineEdits, PricingByHandKeepsTheCataloguePrice)
{
    TestLineRecord line = groupLine(9, "Metals", {member(1, "Lead"), member(2, "Iron")});
    line.PriceGroup = 1000;
    line.Amount = 800;
    line.PirceGroupType = "N";

    // The first call changes amount and type, the second just the type from "Y" to "N", and the
    // third finds both as wanted and returns false. PriceGroup stays 1000 although the charge
    // becomes 1500.
    EXPECT_TRUE(PriceLineByHand(line, true, 1500));
    EXPECT_EQ(line.Amount, 1500);
    EXPECT_EQ(line.PirceGroupType, "Y");
    EXPECT_TRUE(PriceLineByHand(line, false, 1500));
    EXPECT_EQ(line.PirceGroupType, "N");
    EXPECT_FALSE(PriceLineByHand(line, false, 1500));
    EXPECT_EQ(line.PriceGroup, 1000);
}

TEST(WorkLineEdits, MrlFlagsGoToTickedRowsThatPassTheGate)
{
    TestLineRecord open = groupLine(
        9, "G",
        {withStatus(member(1, "se"), "SE"), withStatus(member(2, "a"), "A"), withStatus(member(3, "re"), "RE")});
    open.MatrixMrlId = 4;
    TestLineRecord noMatrix = groupLine(8, "H",
                                        {withStatus(member(4, "p"), "P"), withStatus(member(5, "rr"), "RR"),
                                         withStatus(member(6, "none"), "SE", std::nullopt)});
    TestLineRecord single = itemLine(7, "I");
    single.MatrixMrlId = 4;
    single.Status = "RR";
    const QList<TestLineRecord> lines = {open, noMatrix, single};

    struct Case {
        const char* name;
        QList<WorkLineRow> ticked;
        QStringList changed;
    };
    // A ticked line that passes brings those of its members that pass: "se" and "re", but not the
    // approved "a". A line that fails brings none, yet its members are judged by themselves when
    // ticked, so "rr" changes and "none", which has no matrix, does not.
    const std::vector<Case> cases = {
        {"a ticked open line brings its open members", {{0, {}}}, {"G", "se", "re"}},
        {"a line without matrix brings none", {{1, {}}}, {}},
        {"a ticked member under a failing line", {{1, {}}, {1, 1}, {1, 2}}, {"rr"}},
        {"a ticked member alone", {{0, 2}}, {"re"}},
        {"an approved member ticked itself", {{0, 1}}, {}},
        {"a single line", {{2, {}}}, {"I"}},
        {"nothing ticked", {}, {}},
    };
    for (const Case& c : cases) {
        QList<TestLineRecord> edited = lines;
        EXPECT_EQ(ApplyMrlFlags(edited, c.ticked, true, false), c.changed.size()) << c.name;
        for (const QString& flags : mrlFlags(edited)) {
            // After the call with true and false, a changed row reads "G:Y/N": section 0 is the
            // name and section 1 the flags.
            const QString name = flags.section(':', 0, 0);
            EXPECT_EQ(flags.section(':', 1), c.changed.contains(name) ? "Y/N" : "/")
                << c.name << " " << name.toStdString();
        }
    }
}

TEST(WorkLineEdits, IsoMarksReplaceThoseOfTheChosenRowsWhateverTheirStatus)
{
    TestLineRecord group = groupLine(9, "G", {withStatus(member(1, "x"), "FA"), member(2, "y")});
    group.Iso = "OLD";
    group.IdIso = {9};
    QList<TestLineRecord> lines = {group, itemLine(5, "I")};

    // Three rows change: the group line and both members, x included despite its status "FA". The
    // old mark is replaced, not added to.
    EXPECT_EQ(ApplyIsoMarks(lines, {{0, {}}}, {{"A", "B"}, {11, 12}}), 3);
    for (const AnalysisLineFields* fields :
         {static_cast<AnalysisLineFields*>(&lines[0]), static_cast<AnalysisLineFields*>(&lines[0].Details[0]),
          static_cast<AnalysisLineFields*>(&lines[0].Details[1])}) {
        EXPECT_EQ(fields->Iso, "A,B");
        EXPECT_EQ(fields->IdIso, (QList<qint64>{11, 12}));
    }
    EXPECT_EQ(lines[1].Iso, "");

    // An empty choice clears the marks of the one member named; its neighbour keeps "A,B".
    EXPECT_EQ(ApplyIsoMarks(lines, {{0, 1}}, {}), 1);
    EXPECT_EQ(lines[0].Details[1].Iso, "");
    EXPECT_TRUE(lines[0].Details[1].IdIso.isEmpty());
    EXPECT_EQ(lines[0].Details[0].Iso, "A,B");
}
