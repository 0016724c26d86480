/*
 * Checks how AddAnalyses turns ticked catalogue entries into a job's test lines: amounts,
 * statuses, copied catalogue fields, matrix values, and the entries it refuses or leaves out.
 * SetUp fills a small catalogue in the test database, and the tests pass ids from it through
 * entry() and group() as a selection. add() runs that selection against a list of lines, which is
 * changed in place, so a second call on the same list exercises merging. The results are read back
 * as compact text from summary() or field by field. Prices in the catalogue are chosen so that
 * each pricing rule gives a recognisable amount.
 */
#include "registration/AnalysisAdd.h"
#include "CatalogueFixture.h"
#include "JobModelFixtures.h"
#include "support/TestDatabase.h"

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;
using pelmora::test::DbTest;

namespace {

// Lines of items with this type start in status A, where the other items here start in SE. The
// number has to agree with the one the code under test recognises.
constexpr qint64 kApprovedOnEntryType = 23;

class AnalysisAddTest : public DbTest {
protected:
    // Order matters: staff, instrument and method come first because the items take their ids, and
    // items come before the groups that list them.
    void SetUp() override
    {
        CatalogueFixture& c = catalogue;
        malee = c.addStaff("MALEE", "Malee");
        gc = c.addInstrument("GC");
        icp = c.addMethod("ICP-01", "ICP-OES", gc);
        // Only A has detection limits and an MRL, so a test that reads catalogue defaults from a
        // line has to use A.
        a = c.addItem({.name = "A",
                       .price = 100,
                       .methodId = icp,
                       .staffId = malee,
                       .mdl = 0.01,
                       .loq = 0.05,
                       .mrl = QString("0.2")});
        b = c.addItem({.name = "B", .price = 200, .methodId = icp, .staffId = malee});
        cc = c.addItem({.name = "C", .price = 300, .methodId = icp, .staffId = malee});
        d = c.addItem({.name = "D", .price = 400, .methodId = icp, .staffId = malee});
        // The members cost 1000 together and the group 500, so subsets can fall below, exactly on
        // or above the group price.
        four = c.addGroup("Four", 500, icp, malee, {a, b, cc, d});
        // Prices ending in .5 on either side of an even number show the rounding: 10.5 goes down
        // to 10 and 11.5 goes up to 12.
        half1 = c.addItem({.name = "Half one", .price = 10.5, .methodId = icp, .staffId = malee});
        half2 = c.addItem({.name = "Half two", .price = 11.5, .methodId = icp, .staffId = malee});
        halves = c.addGroup("Halves", 100, icp, malee, {half1, half2, a});
        service1 = c.addItem(
            {.name = "Service one", .price = 5, .methodId = icp, .staffId = malee, .itemTypeId = kApprovedOnEntryType});
        service2 = c.addItem(
            {.name = "Service two", .price = 5, .methodId = icp, .staffId = malee, .itemTypeId = kApprovedOnEntryType});
        services = c.addGroup("Services", 8, icp, malee, {service1, service2});
        // One member enters in A and the other in SE, which shows what status a group takes when
        // its members differ.
        mixed = c.addGroup("Mixed", 50, icp, malee, {service1, b});
    }

    // Each call gets a new reader, so queries afterwards holds the count of this call alone. The
    // lines are edited in place, and the caller keeps the list between calls to test merging.
    AddAnalysesOutcome add(QList<TestLineRecord>& lines, const AnalysisSelection& selection,
                           std::optional<qint64> matrix = std::nullopt, const QList<SampleRecord>& samples = {})
    {
        CatalogueReader reader(db());
        const AddAnalysesOutcome outcome = AddAnalyses(lines, selection, matrix, samples, reader);
        queries = reader.queriesRun();
        return outcome;
    }

    // The label is just the id as text. A test that expects a left-out entry by name therefore
    // looks for the number, unless it builds the entry with a name of its own.
    static CheckedAnalysis entry(qint64 id) { return {id, QString::number(id)}; }
    static CheckedGroup group(qint64 id, const QList<qint64>& members)
    {
        CheckedGroup checked{entry(id), {}};
        for (qint64 member : members)
            checked.members << entry(member);
        return checked;
    }

    // "Name(members) amount type status" for every line.
    static QStringList summary(const QList<TestLineRecord>& lines)
    {
        QStringList texts;
        for (const TestLineRecord& line : lines) {
            QStringList members;
            for (const TestDetailRecord& detail : line.Details)
                members << detail.ItemName + ":" + QString::number(detail.Amount);
            const QString name = line.Details.isEmpty() ? line.Name : line.Name + "(" + members.join(',') + ")";
            texts << QStringLiteral("%1 %2 %3 %4").arg(name).arg(line.Amount).arg(line.PirceGroupType, line.Status);
        }
        return texts;
    }

    // Built when the fixture object is constructed, before SetUp runs. The DbTest base is
    // constructed earlier still, so db() can be called here.
    CatalogueFixture catalogue{db()};
    qint64 malee = 0, gc = 0, icp = 0;
    qint64 a = 0, b = 0, cc = 0, d = 0, four = 0, half1 = 0, half2 = 0, halves = 0;
    qint64 service1 = 0, service2 = 0, services = 0, mixed = 0;
    int queries = 0;
};

TEST_F(AnalysisAddTest, PricesAndStatusesOfNewLines)
{
    struct Case {
        const char* name;
        QList<TestLineRecord> before;
        AnalysisSelection selection;
        QStringList after;
    };
    // A group line already in the job that holds two of the four members. The amounts are filled
    // in by hand to match the catalogue, since the expected text lists A:100 and C:300 beside the
    // members that join.
    TestLineRecord ac = groupLine(four, "Four", {member(a, "A"), member(cc, "C")});
    ac.CountGroup = 4;
    ac.Details[0].Amount = 100;
    ac.Details[1].Amount = 300;
    // A complete group costs its group price and is marked Y. A partial one is marked N and costs
    // the sum of its members, capped at the group price: A and B give 300, while B, C and D give
    // 900 and are charged 500. B and C make exactly 500 and still count as partial. A line already
    // present keeps its own amount, which is why A stays at 0 when it is ticked again.
    const QList<Case> cases{
        {"complete group at the group price",
         {},
         {{}, {group(four, {a, b, cc, d})}},
         {"Four(A:100,B:200,C:300,D:400) 500 Y SE"}},
        {"partial group below its price", {}, {{}, {group(four, {a, b})}}, {"Four(A:100,B:200) 300 N SE"}},
        {"partial group above its price", {}, {{}, {group(four, {b, cc, d})}}, {"Four(B:200,C:300,D:400) 500 N SE"}},
        {"partial group at its price", {}, {{}, {group(four, {b, cc})}}, {"Four(B:200,C:300) 500 N SE"}},
        {"halves to even, the sum unrounded",
         {},
         {{}, {group(halves, {half1, half2})}},
         {"Halves(Half one:10,Half two:12) 22 N SE"}},
        {"items of type 23 enter approved",
         {},
         {{entry(service1)}, {group(services, {service1, service2})}},
         {"Service one 5 Y A", "Services(Service one:5,Service two:5) 8 Y A"}},
        {"a group with one member in SE is SE",
         {},
         {{}, {group(mixed, {service1, b})}},
         {"Mixed(Service one:5,B:200) 50 Y SE"}},
        {"missing members join in name order",
         {ac},
         {{}, {group(four, {b, d})}},
         {"Four(A:100,B:200,C:300,D:400) 500 Y SE"}},
        {"an item line is not added twice", {itemLine(a, "A")}, {{entry(a), entry(b)}, {}}, {"A 0 Y SE", "B 200 Y SE"}},
        {"items before groups, members are not compared with items",
         {},
         {{entry(a)}, {group(four, {a})}},
         {"A 100 Y SE", "Four(A:100) 100 N SE"}},
    };
    for (const Case& c : cases) {
        // The case is const and AddAnalyses edits its list, so each round works on a copy. The
        // checks are EXPECT, not ASSERT, so one failing case does not stop the others.
        QList<TestLineRecord> lines = c.before;
        const AddAnalysesOutcome outcome = add(lines, c.selection);
        EXPECT_EQ(outcome.status, AddAnalysesOutcome::Status::Added) << c.name;
        EXPECT_EQ(summary(lines), c.after) << c.name;
        EXPECT_TRUE(outcome.leftOut.isEmpty() && outcome.unpriced.isEmpty()) << c.name;
    }
}

TEST_F(AnalysisAddTest, NewLinesCarryTheCatalogueAndOnlySampleEnteredSetsTheJobWord)
{
    // The marks are created and linked in reverse, so the expected ISO1,ISO2 cannot come from
    // insertion order.
    const qint64 iso2 = catalogue.addIsoMark("ISO2", "b", 2);
    const qint64 iso1 = catalogue.addIsoMark("ISO1", "a", 1);
    catalogue.markItem(iso2, a);
    catalogue.markItem(iso1, a);
    QList<TestLineRecord> lines;
    AddAnalysesOutcome outcome = add(lines, {{entry(a)}, {group(four, {a, b})}});
    // Covers one item and one group without a matrix. An extra round trip to the database for this
    // selection fails here.
    EXPECT_EQ(queries, 4);
    EXPECT_EQ(outcome.jobStatusText, "Sample Entered");
    ASSERT_EQ(lines.size(), 2);

    const TestLineRecord& item = lines[0];
    EXPECT_EQ(item.Id, std::nullopt);
    EXPECT_EQ(item.ItemId, a);
    EXPECT_EQ(item.Flag, "i");
    EXPECT_EQ(item.MethodDetail, "ICP-OES");
    EXPECT_EQ(item.MethodCode, "ICP-01");
    EXPECT_EQ(item.InstrumentId, gc);
    EXPECT_EQ(item.AnalystName, "Malee");
    EXPECT_EQ(item.Iso, "ISO1,ISO2");
    EXPECT_EQ(item.IdIso, QList<qint64>({iso1, iso2}));
    EXPECT_EQ(item.MdlDefault, 0.01);
    EXPECT_EQ(item.LoqDefault, 0.05);
    EXPECT_EQ(item.Mrl, "0.2");
    EXPECT_EQ(item.Active, "A");
    EXPECT_EQ(item.PositionLabel, "1");
    EXPECT_EQ(item.CountGroup, 0);
    EXPECT_EQ(item.MatrixMrlId, std::nullopt);

    // This local name hides the groupLine helper for the rest of the test. The marks of A show on
    // its member entry and not on the group line itself.
    const TestLineRecord& groupLine = lines[1];
    EXPECT_EQ(groupLine.Flag, "g");
    EXPECT_EQ(groupLine.Iso, "");
    EXPECT_TRUE(groupLine.IdIso.isEmpty());
    // Counts the members the catalogue gives the group, not those ticked: only A and B were
    // selected, yet the value is 4.
    EXPECT_EQ(groupLine.CountGroup, 4);
    EXPECT_EQ(groupLine.PriceGroup, 500);
    EXPECT_EQ(groupLine.GroupVisible, "Y");
    EXPECT_EQ(groupLine.PositionLabel, "2");
    EXPECT_EQ(groupLine.Details[0].Iso, "ISO1,ISO2");
    EXPECT_EQ(groupLine.Details[0].PositionLabel, "2.1");
    EXPECT_EQ(groupLine.Details[1].Active, "A");

    // A list of approved lines only keeps the job's word.
    QList<TestLineRecord> approved;
    outcome = add(approved, {{entry(service1)}, {}});
    EXPECT_EQ(outcome.jobStatusText, std::nullopt);
}

TEST_F(AnalysisAddTest, MembersTakeTheValuesOfTheirOwnGroup)
{
    const qint64 matrix = catalogue.addMatrix("Japan rice");
    // Item A gets a different MRL in each place, 0.5 alone, 1.5 in Four and 9.5 in Halves, so a
    // value taken from the wrong row is visible at once.
    catalogue.addItemValues(matrix, a, {.mrl = 0.5, .hqLoq = 0.01, .unit = "mg/kg", .detected = 3, .applyMrl = "Y"});
    catalogue.addGroupValues(matrix, four, a, {.mrl = 1.5, .unit = "ppm"});
    catalogue.addGroupValues(matrix, four, b, {.mrl = 2.5, .unit = "ppm"});
    catalogue.addGroupValues(matrix, halves, a, {.mrl = 9.5, .unit = "ppb"});

    // A group line that exists already gets its missing members with the same values as new ones.
    QList<TestLineRecord> lines;
    add(lines, {{entry(a)}, {group(four, {a}), group(halves, {a})}}, matrix);
    // A is already in the line, so only B joins. The list must stay at three lines, with B as the
    // second detail of Four.
    add(lines, {{}, {group(four, {a, b})}}, matrix);

    ASSERT_EQ(lines.size(), 3);
    const TestLineRecord& item = lines[0];
    EXPECT_EQ(item.MatrixMrlId, matrix);
    EXPECT_EQ(item.MrlValue, 0.5);
    EXPECT_EQ(item.HqLoqValue, 0.01);
    EXPECT_EQ(item.UnitValue, "mg/kg");
    EXPECT_EQ(item.DetectedValue, 3);
    EXPECT_EQ(item.ApplyDetection, "Y");
    EXPECT_EQ(item.ApplyMrl, "Y");
    EXPECT_EQ(item.HalfMrl, "N");

    const TestLineRecord& fourLine = lines[1];
    EXPECT_EQ(fourLine.MatrixMrlId, matrix);
    ASSERT_EQ(fourLine.Details.size(), 2);
    EXPECT_EQ(fourLine.Details[0].MrlValue, 1.5);
    const TestDetailRecord& added = fourLine.Details[1];
    EXPECT_EQ(added.ItemName, "B");
    EXPECT_EQ(added.MrlValue, 2.5);
    EXPECT_EQ(added.MatrixMrlId, matrix);
    EXPECT_EQ(added.Active, "A");
    EXPECT_EQ(added.Status, "SE");
    EXPECT_EQ(added.InstrumentId, gc);

    const TestLineRecord& halvesLine = lines[2];
    EXPECT_EQ(halvesLine.Details[0].MrlValue, 9.5);
    EXPECT_EQ(halvesLine.Details[0].UnitValue, "ppb");
    EXPECT_EQ(halvesLine.MatrixMrlId, matrix);

    // Without a matrix nothing of one is carried.
    QList<TestLineRecord> plain;
    // The matrix rows are still in the database; only the argument is missing. The values must
    // therefore depend on the matrix passed in.
    add(plain, {{entry(a)}, {group(four, {a})}});
    EXPECT_EQ(plain[0].MatrixMrlId, std::nullopt);
    EXPECT_EQ(plain[0].MrlValue, std::nullopt);
    EXPECT_EQ(plain[1].MatrixMrlId, std::nullopt);
    EXPECT_EQ(plain[1].Details[0].UnitValue, "");
}

TEST_F(AnalysisAddTest, MatrixRowsDoNotMakeACompleteGroupPartial)
{
    const qint64 matrix = catalogue.addMatrix("EU rice");
    // The letter Y is the telling part of the result. Counted as partial, the group would still
    // cost 8, because 5 + 5 is capped at the group price, but it would be marked N.
    for (qint64 item : {service1, service2})
        catalogue.addGroupValues(matrix, services, item, {.mrl = 1});
    QList<TestLineRecord> lines;
    add(lines, {{}, {group(services, {service1, service2})}}, matrix);
    EXPECT_EQ(summary(lines), QStringList{"Services(Service one:5,Service two:5) 8 Y A"});
}

TEST_F(AnalysisAddTest, DuplicateSamplesBlockAdd)
{
    SampleRecord first = sample("white rice", {});
    first.SampleId = 4;
    first.CustomerReference = "PO 1";
    SampleRecord second = first;
    QList<TestLineRecord> lines{itemLine(b, "B")};
    // Kept to prove that a refused add leaves the list exactly as it was, with no line half added.
    const QList<TestLineRecord> before = lines;

    EXPECT_EQ(add(lines, {{entry(a)}, {}}, std::nullopt, {first, second}).status,
              AddAnalysesOutcome::Status::DuplicateSample);
    EXPECT_EQ(lines, before);

    // A trailing space is enough to make the two samples different, so references are compared
    // without trimming.
    second.CustomerReference = "PO 1 ";
    EXPECT_EQ(add(lines, {{entry(a)}, {}}, std::nullopt, {first, second}).status, AddAnalysesOutcome::Status::Added);
    EXPECT_EQ(lines.size(), 2);
}

TEST_F(AnalysisAddTest, EntriesThatLeftTheCatalogueOrHaveNoPriceAreNamed)
{
    const qint64 unpriced = catalogue.addItem({.name = "Unpriced", .methodId = icp, .staffId = malee});
    // Removes B from the group only; B remains an item in the catalogue. The group is left with A,
    // C and D, so ticking A alone makes a partial line at 100.
    catalogue.run("DELETE FROM grouping WHERE group_item_id = :group AND item_id = :item",
                  {{":group", four}, {":item", b}});
    QList<TestLineRecord> lines;
    const AddAnalysesOutcome outcome = add(lines, {{{unpriced, "Unpriced"}, {999999, "Gone"}}, {group(four, {a, b})}});
    EXPECT_EQ(outcome.unpriced, QStringList{"Unpriced"});
    // Left-out items come before left-out group members. B appears as its id because entry()
    // labels it that way.
    EXPECT_EQ(outcome.leftOut, QStringList({"Gone", QString::number(b)}));
    EXPECT_EQ(summary(lines), QStringList{"Four(A:100) 100 N SE"});
}

} // namespace
