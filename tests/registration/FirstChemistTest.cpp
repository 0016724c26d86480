/*
 * Tests which analysts a sample offers as its first chemist and how the first line's analyst is
 * taken over. BuildAnalystLists goes through the lines of each sample and leaves staff ids in
 * AnalystListSql, from which FirstChemistChoices makes the names that offered() collects.
 * SetFirstChemistFromFirstLine works on the sample alone, without these lists.
 */
#include "CatalogueFixture.h"

#include "registration/FirstChemist.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::registration;

namespace {

// Analysts: Anan the group's own, Boon of a member the job ordered, Chai of a member it did not
// order, Dao (inactive) of a single item, Anan again of another item.
class FirstChemistTest : public pelmora::test::DbTest {
protected:
    // Members are initialised before the constructor body runs, so the catalogue is ready here and
    // the ids can be assigned.
    FirstChemistTest()
    {
        anan = catalogue.addStaff("ANAN", "Anan");
        boon = catalogue.addStaff("BOON", "Boon");
        chai = catalogue.addStaff("CHAI", "Chai");
        dao = catalogue.addStaff("DAO", "Dao", "I");
        const qint64 method = catalogue.addMethod("M1", "Method one", std::nullopt);
        lead = catalogue.addItem({.name = "Lead", .price = 10, .methodId = method, .staffId = boon});
        tin = catalogue.addItem({.name = "Tin", .price = 10, .methodId = method, .staffId = chai});
        ash = catalogue.addItem({.name = "Ash", .price = 10, .methodId = method, .staffId = dao});
        fat = catalogue.addItem({.name = "Fat", .price = 10, .methodId = method, .staffId = anan});
        metals = catalogue.addGroup("Metals", 15, method, anan, {lead, tin});
    }

    // The flag decides what itemId refers to: a group for "g", a single item for "i".
    static workflow::TestLineRecord line(const char* flag, qint64 itemId, const char* analyst = "",
                                         std::optional<qint64> staff = {})
    {
        workflow::TestLineRecord l;
        l.Flag = QString::fromLatin1(flag);
        l.ItemId = itemId;
        l.AnalystName = QString::fromLatin1(analyst);
        l.AnalystsStaff = staff;
        return l;
    }
    QStringList offered(const SampleRecord& sample)
    {
        QStringList names;
        for (const ListChoice& choice : FirstChemistChoices(db(), sample.AnalystListSql))
            names << choice.text;
        return names;
    }

    registration::test::CatalogueFixture catalogue{db()};
    qint64 anan = 0, boon = 0, chai = 0, dao = 0, lead = 0, tin = 0, ash = 0, fat = 0, metals = 0;
};

TEST_F(FirstChemistTest, AGroupOffersItsOwnAndAllItsMembersAnalystsOnceAndNoInactiveOne)
{
    workflow::TestLineRecord group = line("g", metals);
    workflow::TestDetailRecord ordered;
    // Only Lead was ordered from the group. Chai can therefore come only from Tin, read from the
    // catalogue and not from the ordered details.
    ordered.ItemMaintanceId = lead;
    group.Details = {ordered};
    SampleRecord first;
    first.Lines = {group, line("I", fat), line("i", ash)};
    SampleRecord second;
    second.Lines = {line("i", fat)};
    QList<SampleRecord> samples{first, second};

    BuildAnalystLists(db(), samples);

    // Anan is reached twice, through the group and through Fat, but must appear once. Dao, the
    // analyst of Ash, is inactive and left out.
    EXPECT_EQ(offered(samples[0]), QStringList({"Anan", "Boon", "Chai"}));
    EXPECT_EQ(offered(samples[1]), QStringList({"Anan"}));
}

TEST_F(FirstChemistTest, ASampleWithoutCatalogueAnalystsOffersNothing)
{
    SampleRecord sample;
    sample.Lines = {line("i", 999999)};
    // The list is filled beforehand to show that building replaces an old list, even when no
    // analyst is found. The id 999999 in the line belongs to no item added here.
    sample.AnalystListSql = {anan};
    QList<SampleRecord> samples{sample, SampleRecord{}};

    BuildAnalystLists(db(), samples);

    EXPECT_TRUE(samples[0].AnalystListSql.isEmpty());
    EXPECT_TRUE(offered(samples[0]).isEmpty());
    EXPECT_TRUE(offered(samples[1]).isEmpty());
}

TEST_F(FirstChemistTest, TheFirstLinesAnalystReplacesAnEarlierChoiceEvenWhenInactive)
{
    SampleRecord sample;
    sample.FirstChemist = "Boon";
    sample.FirstChemistId = boon;
    sample.Lines = {line("i", ash, "Dao", dao), line("i", fat, "Anan", anan)};

    // The returned text is the chosen name in capitals, while the sample keeps it as the line has
    // it. Dao is taken although inactive, so the filter of the offered list does not apply here.
    EXPECT_EQ(SetFirstChemistFromFirstLine(sample), "DAO");
    EXPECT_EQ(sample.FirstChemist, "Dao");
    EXPECT_EQ(sample.FirstChemistId, dao);
}

} // namespace
