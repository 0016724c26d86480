/*
 * Checks what copying a sample within a job does, against a small catalogue in the test database.
 * SetUp fills the catalogue, registeredSample builds a source whose data has gone stale, and copy
 * appends to the job model through a new CatalogueReader. The copy is expected to take names,
 * prices, methods and the first chemist from the catalogue, to keep results and the customer's
 * reference, and to lose ids, statuses and the sample number. Other tests cover the commodity
 * lookup, the number of queries and the warnings for missing analyses or prices. The source and
 * earlier copies must come out unchanged.
 */
#include "registration/SampleCopy.h"
#include "CatalogueFixture.h"
#include "JobModelFixtures.h"
#include "registration/CatalogueRefresh.h"
#include "registration/ui/CopySampleWarnings.h"
#include "support/RecordingPrompter.h"
#include "support/TestDatabase.h"

using namespace pelmora::registration;
using namespace pelmora::workflow;
using namespace pelmora::registration::test;
using pelmora::test::DbTest;
using pelmora::test::RecordingPrompter;

namespace {

class SampleCopyTest : public DbTest {
protected:
    void SetUp() override
    {
        // The order follows the references: methods need the instrument's id, items need methods
        // and staff, groups need items, and the sample type needs the commodity.
        CatalogueFixture& c = catalogue;
        malee = c.addStaff("MALEE", "Malee");
        somchai = c.addStaff("SOMCHAI", "Somchai");
        gc = c.addInstrument("GC");
        icp = c.addMethod("ICP-01", "ICP-OES", gc);
        oven = c.addMethod("OV-01", "Oven drying", std::nullopt);
        lead = c.addItem(
            {.name = "Lead", .price = 300, .methodId = icp, .staffId = malee, .loq = 0.05, .mrl = QString("0.2")});
        cadmium = c.addItem({.name = "Cadmium",
                             .price = 400,
                             .methodId = icp,
                             .staffId = somchai,
                             .mdl = 0.01,
                             .uValue = 0.002,
                             .loq = 0.03});
        // The two half prices, 12.5 and 13.5, show how member amounts are rounded. Ash is inactive
        // but still belongs to a group.
        moisture = c.addItem({.name = "Moisture", .price = 12.5, .methodId = oven, .staffId = somchai});
        ash = c.addItem({.name = "Ash", .price = 13.5, .methodId = oven, .staffId = somchai, .active = "N"});
        iron = c.addItem({.name = "Iron", .price = 600, .methodId = icp, .staffId = malee});
        zinc = c.addItem({.name = "Zinc", .price = 700, .methodId = icp, .staffId = malee});
        mercury = c.addItem({.name = "Mercury", .price = 50, .methodId = icp, .staffId = malee});
        proximate = c.addGroup("Proximate", 30, oven, somchai, {moisture, ash});
        // The last argument is the group's visibility: left out it ends up as Y, here it is N, and
        // the empty text of emptyGroup comes out as a single blank.
        heavyMetals = c.addGroup("Heavy metals", 1000, icp, malee, {lead, cadmium, mercury}, "N");
        // Iron and zinc together cost 1300, more than the group's 1000, whereas lead and cadmium
        // in the group above cost 700, less than its 1000.
        minerals = c.addGroup("Minerals", 1000, icp, somchai, {iron, zinc, mercury});
        emptyGroup = c.addGroup("Empty", 500, oven, malee, {}, "");
        rice = c.addCommodity("RC01", "Rice", "A");
        riceType = c.addSampleType("RICE", rice);
    }

    // A registered, approved sample whose lines carry stale catalogue data.
    SampleRecord registeredSample()
    {
        // Heavy metals and Minerals both lack mercury, so neither line holds its full group.
        // emptyGroup appears twice, without and with an item, to cover both ends of the pricing
        // rule.
        SampleRecord s =
            sample("white rice",
                   {
                       itemLine(lead, "Lead (old name)", 1),
                       groupLine(proximate, "Proximate", {member(moisture, "Moisture", 2), member(ash, "Ash", 3)}),
                       groupLine(heavyMetals, "Heavy metals", {member(lead, "Lead", 4), member(cadmium, "Cadmium", 5)}),
                       groupLine(minerals, "Minerals", {member(iron, "Iron", 6), member(zinc, "Zinc", 7)}),
                       groupLine(emptyGroup, "Empty", {}),
                       groupLine(emptyGroup, "Empty", {member(moisture, "Moisture", 8)}),
                   });
        s.SampleId = riceType;
        s.CommodityId = 0;
        // The commodity is wrong while the sample type above is right, so the correct commodity in
        // the copy has to come through the type.
        s.CommodityName = "N/A N/A";
        s.SampleNo = "58-00012";
        s.LabIden = "LAB-7";
        s.FirstChemist = "Someone else";
        s.FirstChemistId = 999;
        s.AnalystListSql = {malee, somchai};
        s.CustomerReference = " ref  ";
        TestLineRecord& first = s.Lines[0];
        // Id, status, amount and method must be replaced in the copy, while the result, its date,
        // the MRL value and the ISO ids must come through.
        first.Id = 11;
        first.Status = "A";
        first.Amount = 1;
        first.Result = "0.1";
        first.ResultDate = QDateTime(QDate(2015, 6, 3), QTime(14, 5));
        first.MrlValue = 0.5;
        first.Iso = "ISO17025";
        first.IdIso = {3};
        first.MethodDetail = "stale method";
        s.Lines[1].Status = "C";
        s.Lines[1].Details[0].Id = 21;
        s.Lines[1].Details[0].Status = "C";
        s.Lines[2].Flag = "I";
        return s;
    }

    CopySampleOutcome copy(JobModel& model, int source)
    {
        // A new reader per copy, so a catalogue change between two copies cannot be hidden by rows
        // read earlier.
        CatalogueReader reader(db());
        return AppendSampleCopy(model, source, reader);
    }

    CatalogueFixture catalogue{db()};
    qint64 malee = 0, somchai = 0, gc = 0, icp = 0, oven = 0;
    qint64 lead = 0, cadmium = 0, moisture = 0, ash = 0, iron = 0, zinc = 0, mercury = 0;
    qint64 proximate = 0, heavyMetals = 0, minerals = 0, emptyGroup = 0;
    qint64 rice = 0, riceType = 0;
};

} // namespace

TEST_F(SampleCopyTest, CopyIsAFreshUnsavedSampleWithTodaysCatalogue)
{
    JobModel model;
    model.JobSamples << registeredSample();
    // A copy by value: the append may move the list's storage, and the source has to be compared
    // with its earlier state.
    const SampleRecord source = model.JobSamples.at(0);

    const CopySampleOutcome outcome = copy(model, 0);
    ASSERT_EQ(outcome.status, CopySampleOutcome::Status::Copied);
    EXPECT_TRUE(outcome.refresh.leftOut.isEmpty());
    ASSERT_EQ(outcome.newIndex, 1);
    ASSERT_EQ(model.JobSampleCount(), 2);
    EXPECT_EQ(model.JobSamples.at(0), source);

    const SampleRecord& s = model.JobSamples.at(1);
    EXPECT_EQ(s.SampleNoShown(), "N/A");
    EXPECT_EQ(s.LabIden, "");
    EXPECT_EQ(s.CommodityId, rice);
    EXPECT_EQ(s.CommodityName, "RC01 Rice");
    EXPECT_EQ(s.FirstChemistId, malee);
    EXPECT_EQ(s.FirstChemist, "Malee");
    EXPECT_EQ(s.SampleDescription, "white rice");
    EXPECT_EQ(s.CustomerReference, " ref  ");
    EXPECT_EQ(s.AnalystListSql, QList<qint64>({malee, somchai}));

    const TestLineRecord& item = s.Lines.at(0);
    EXPECT_EQ(item.Name, "Lead");
    EXPECT_EQ(item.Amount, 300);
    EXPECT_EQ(item.MethodDetail, "ICP-OES");
    EXPECT_EQ(item.MethodCode, "ICP-01");
    EXPECT_EQ(item.MethodId, icp);
    EXPECT_EQ(item.InstrumentId, gc);
    EXPECT_EQ(item.AnalystsStaff, malee);
    EXPECT_EQ(item.Active, "A");
    // Lead has neither mdl nor uValue in the catalogue; a missing value stays missing and does not
    // turn into 0.
    EXPECT_EQ(item.MdlDefault, std::nullopt);
    EXPECT_EQ(item.UValueDefault, std::nullopt);
    EXPECT_EQ(item.LoqDefault, 0.05);
    EXPECT_EQ(item.Mrl, "0.2");
    // The copy is the second sample in the job, hence 2 on its first line.
    EXPECT_EQ(item.PositionLabel, "2");
    EXPECT_EQ(item.Flag, "i");
    // Results, dates, MRL values and ISO marks of the source stay with the copy.
    EXPECT_EQ(item.Result, "0.1");
    EXPECT_EQ(item.ResultDate, source.Lines.at(0).ResultDate);
    EXPECT_EQ(item.MrlValue, 0.5);
    EXPECT_EQ(item.IdIso, QList<qint64>({3}));
    EXPECT_EQ(item.OrderNo, 1);

    // The source has the ids 11 and 21 and the statuses A and C; a copy that kept them would pass
    // for rows already stored and worked on.
    for (const TestLineRecord& line : s.Lines) {
        EXPECT_FALSE(line.Id.has_value());
        EXPECT_EQ(line.Status, "SE");
        for (const TestDetailRecord& detail : line.Details) {
            EXPECT_FALSE(detail.Id.has_value());
            EXPECT_EQ(detail.Status, "SE");
        }
    }

    const TestLineRecord& proximateLine = s.Lines.at(1);
    EXPECT_EQ(proximateLine.InstrumentId, std::nullopt);
    EXPECT_EQ(proximateLine.MdlDefault, std::nullopt);
    EXPECT_EQ(proximateLine.GroupVisible, "Y");
    // Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14, where rounding halves up
    // would give 13 for the first.
    EXPECT_EQ(proximateLine.Details.at(0).Amount, 12);
    EXPECT_EQ(proximateLine.Details.at(1).Amount, 14);
    EXPECT_EQ(proximateLine.Details.at(1).Active, "N");
    EXPECT_EQ(proximateLine.Details.at(1).PositionLabel, "2.2");
    EXPECT_EQ(s.Lines.at(2).Flag, "g");
    EXPECT_EQ(s.Lines.at(2).GroupVisible, "N");
    EXPECT_EQ(s.Lines.at(2).Details.at(1).MdlDefault, 0.01);
    EXPECT_EQ(s.Lines.at(2).Details.at(1).UValueDefault, 0.002);
    EXPECT_EQ(s.Lines.at(2).Details.at(1).Mrl, "");
    EXPECT_EQ(s.Lines.at(4).GroupVisible, " ");
}

TEST_F(SampleCopyTest, GroupPriceFollowsTheCatalogueMembers)
{
    JobModel model;
    model.JobSamples << registeredSample();
    ASSERT_EQ(copy(model, 0).status, CopySampleOutcome::Status::Copied);
    const SampleRecord& s = model.JobSamples.at(1);

    struct Case {
        const char* name;
        int line;
        double amount;
        const char* type;
        qint64 countGroup;
    };
    // A line that holds as many items as the group has members costs the group price, even when
    // the items are cheaper: Proximate costs 30 against 12 + 14. Otherwise the lower of item sum
    // and group price counts: 300 + 400 = 700 beats 1000, while 600 + 700 = 1300 loses to it. A
    // group without members counts as one, so a line with no items falls short and sums to 0, and
    // one item is enough for the full 500.
    const Case cases[] = {
        {"holds every member: group price", 1, 30, "Y", 2},
        {"a member missing, items cheaper: their sum", 2, 700, "N", 3},
        {"a member missing, items dearer: group price", 3, 1000, "N", 3},
        {"group without members counts one, line without items: nothing", 4, 0, "N", 1},
        {"group without members counts one, line with one item: group price", 5, 500, "Y", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TestLineRecord& line = s.Lines.at(c.line);
        EXPECT_DOUBLE_EQ(line.Amount, c.amount);
        EXPECT_EQ(line.PirceGroupType, c.type);
        // The count is the catalogue's number of members, not the line's: 3 for Heavy metals,
        // though its line has two items.
        EXPECT_EQ(line.CountGroup, c.countGroup);
    }
}

TEST_F(SampleCopyTest, CopyTakesChangedCatalogueAndLeavesEarlierCopies)
{
    JobModel model;
    model.JobSamples << registeredSample();
    ASSERT_EQ(copy(model, 0).status, CopySampleOutcome::Status::Copied);
    const SampleRecord firstCopy = model.JobSamples.at(1);

    const qint64 aas = catalogue.addMethod("AAS-02", "Atomic absorption", std::nullopt);
    // Lead is both the first line and a member of Heavy metals, so this one update has to show in
    // two places of the next copy.
    catalogue.run(
        "UPDATE item_maintance SET name = 'Lead (Pb)', price = 350, method_id = :method, staff_id = :staff WHERE id = :id",
        {{":method", aas}, {":staff", somchai}, {":id", lead}});
    catalogue.run("UPDATE group_item_maintance SET price = 25 WHERE id = :id", {{":id", proximate}});
    catalogue.run("UPDATE commodity SET active = 'N' WHERE id = :id", {{":id", rice}});

    const CopySampleOutcome second = copy(model, 0);
    ASSERT_EQ(second.status, CopySampleOutcome::Status::Copied);
    ASSERT_EQ(second.newIndex, 2);
    EXPECT_EQ(model.JobSampleCount(), 3);
    EXPECT_EQ(model.JobSamples.at(1), firstCopy);

    const SampleRecord& s = model.JobSamples.at(2);
    // An inactive commodity is still used, with ##- in front of its name.
    EXPECT_EQ(s.CommodityName, "##-RC01 Rice");
    EXPECT_EQ(s.Lines.at(0).Name, "Lead (Pb)");
    EXPECT_EQ(s.Lines.at(0).Amount, 350);
    EXPECT_EQ(s.Lines.at(0).MethodDetail, "Atomic absorption");
    // The new method has no instrument, so the one that belonged to the old method must not
    // linger.
    EXPECT_EQ(s.Lines.at(0).InstrumentId, std::nullopt);
    EXPECT_EQ(s.Lines.at(2).Details.at(0).ItemName, "Lead (Pb)");
    EXPECT_EQ(s.Lines.at(2).Details.at(0).Amount, 350);
    EXPECT_DOUBLE_EQ(s.Lines.at(1).Amount, 25);
    EXPECT_EQ(s.FirstChemist, "Somchai");
    EXPECT_EQ(s.FirstChemistId, somchai);
    EXPECT_EQ(s.Lines.at(0).PositionLabel, "3");
}

TEST_F(SampleCopyTest, CatalogueIsReadInAFixedNumberOfQueries)
{
    SampleRecord large = sample("many lines", {});
    large.SampleId = riceType;
    for (int i = 0; i < 20; ++i) {
        large.Lines << itemLine(i % 2 ? lead : cadmium, "item");
        large.Lines << groupLine(heavyMetals, "group",
                                 {member(lead, "Lead"), member(cadmium, "Cadmium"), member(mercury, "Mercury")});
    }
    struct Case {
        const char* name;
        SampleRecord sample;
        int queries;
    };
    // One query runs even without lines, one more comes with items and another with groups. The
    // forty lines need the same three as the small sample, so the count does not grow with the
    // lines.
    const Case cases[] = {
        {"one line", sample("one", {itemLine(lead, "Lead")}), 2},
        {"items and groups", registeredSample(), 3},
        {"forty lines", large, 3},
        {"no lines", sample("none", {}), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobModel model;
        model.JobSamples << c.sample;
        CatalogueReader reader(db());
        ASSERT_EQ(AppendSampleCopy(model, 0, reader).status, CopySampleOutcome::Status::Copied);
        EXPECT_EQ(reader.queriesRun(), c.queries);
    }
}

TEST_F(SampleCopyTest, CommodityOfTheSampleType)
{
    const qint64 wheat = catalogue.addCommodity("WH02", "Wheat", "N");
    const qint64 wheatType = catalogue.addSampleType("WHEAT", wheat);
    const qint64 typeWithoutCommodity = catalogue.addSampleType("NONE", std::nullopt);
    struct Case {
        const char* name;
        qint64 sampleType;
        bool found;
        qint64 commodityId;
        QString commodityName;
    };
    // An unknown type and a type without a commodity both return false and must leave 42 and its
    // name in place; an inactive commodity still counts as found.
    const Case cases[] = {
        {"active commodity", riceType, true, rice, "RC01 Rice"},
        {"inactive commodity", wheatType, true, wheat, "##-WH02 Wheat"},
        {"type without commodity keeps the values", typeWithoutCommodity, false, 42, "XX Kept"},
        {"unknown type keeps the values", 987654, false, 42, "XX Kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JobModel model;
        model.JobSamples << sample("first", {}) << sample("second", {});
        model.JobSamples[0].CommodityId = 42;
        model.JobSamples[0].CommodityName = "XX Kept";
        const SampleRecord untouched = model.JobSamples.at(1);
        CatalogueReader reader(db());
        EXPECT_EQ(LoadSampleCommodity(model, 0, c.sampleType, reader), c.found);
        EXPECT_EQ(model.JobSamples.at(0).CommodityId, c.commodityId);
        EXPECT_EQ(model.JobSamples.at(0).CommodityName, c.commodityName);
        EXPECT_EQ(model.JobSamples.at(1), untouched);
    }
}

TEST_F(SampleCopyTest, AnalysesGoneFromTheCatalogueAreLeftOutAndNamed)
{
    JobModel model;
    model.JobSamples << registeredSample();
    // The catalogue has no rows for the three retired ids. The source now has eight lines, of
    // which the retired item and the retired group drop out, leaving six; Heavy metals goes from
    // three members to two.
    model.JobSamples[0].Lines << itemLine(123456, "Retired item");
    model.JobSamples[0].Lines[2].Details << member(654321, "Retired member");
    model.JobSamples[0].Lines << groupLine(777777, "Retired group", {member(lead, "Lead")});

    RecordingPrompter prompter;
    const CopySampleOutcome outcome = copy(model, 0);
    ui::ShowCopySampleWarnings(outcome);

    ASSERT_EQ(outcome.status, CopySampleOutcome::Status::Copied);
    // The names follow the lines: the member sits in the third line, ahead of the item and the
    // group at the end.
    EXPECT_EQ(outcome.refresh.leftOut, QStringList({"Retired member", "Retired item", "Retired group"}));
    const SampleRecord& s = model.JobSamples.at(1);
    EXPECT_EQ(s.LineCount(), 6);
    EXPECT_EQ(s.Lines.at(2).DetailCount(), 2);
    ASSERT_EQ(prompter.boxes().size(), 1);
    EXPECT_EQ(prompter.lastText(),
              "No longer in the catalogue, left out of the copy: Retired member, Retired item, Retired group");
}

TEST_F(SampleCopyTest, RefusedCopiesLeaveTheJobAsItWas)
{
    // A missing price refuses the whole copy, unlike an item missing from the catalogue, which is
    // merely left out. Ash is reached as a member of Proximate.
    catalogue.run("UPDATE item_maintance SET price = NULL WHERE id = :id", {{":id", ash}});
    JobModel model;
    model.JobSamples << registeredSample();
    const QList<SampleRecord> before = model.JobSamples;

    struct Case {
        const char* name;
        std::optional<int> source;
        CopySampleOutcome::Status status;
        QString message;
    };
    // The job has one sample, so index 4 lies outside it and is treated like no selection.
    const Case cases[] = {
        {"no selection", std::nullopt, CopySampleOutcome::Status::NoSelection, "Please select sample"},
        {"selection outside the job", 4, CopySampleOutcome::Status::NoSelection, "Please select sample"},
        {"item without price", 0, CopySampleOutcome::Status::Refused,
         "The sample was not copied: no price in the catalogue for Ash"},
    };
    // The cases share one model, which works because none of them may change it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPrompter prompter;
        CatalogueReader reader(db());
        const CopySampleOutcome outcome = AppendSampleCopy(model, c.source, reader);
        ui::ShowCopySampleWarnings(outcome);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(model.JobSamples, before);
        ASSERT_EQ(prompter.boxes().size(), 1);
        EXPECT_EQ(prompter.lastText(), c.message);
    }
}
