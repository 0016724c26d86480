/*
 * Tests how RefreshMrlValues copies the MRL values of a stored matrix into a sample held in
 * memory. The fixture stores the matrix first, because the lines of the sample carry its id, and
 * each test then refreshes that sample and reads the result code and the lines.
 */
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/MrlRefresh.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

// A matrix with values for Lead alone (0.2), for Lead in Heavy metals (0.3) and for Lead in a
// second group, Tin metals (0.9); a sample of the matrix with a Lead line, a Heavy metals line and a
// Lead line from the catalogue (no matrix).
class MrlRefreshTest : public pelmora::test::DbTest {
protected:
    MrlRefreshTest()
    {
        matrix = jobs.catalogue.addMatrix("Rice EU");
        const qint64 tinMetals = jobs.catalogue.addGroup("Tin metals", 500, jobs.icp, jobs.malee, {jobs.lead});
        jobs.catalogue.addItemValues(matrix, jobs.lead, {.mrl = 0.2, .unit = "mg/kg"});
        jobs.catalogue.addGroupValues(matrix, jobs.heavyMetals, jobs.lead, {.mrl = 0.3});
        // Another group holds the same item with 0.9 and "Y". A lookup by item alone could pick
        // these up, and the group's member would then show 0.9 instead of 0.3, or "Y" instead of
        // "N".
        jobs.catalogue.addGroupValues(matrix, tinMetals, jobs.lead, {.mrl = 0.9, .applyMrl = "Y"});

        workflow::TestLineRecord single = jobs.item(jobs.lead, 1, 300);
        workflow::TestLineRecord group = jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 3, 300)}, 300);
        workflow::TestLineRecord catalogueLine = jobs.item(jobs.lead, 4, 300);
        single.MatrixMrlId = matrix;
        group.Details[0].MatrixMrlId = matrix;
        // This line gets no MatrixMrlId, unlike the other two. Its 5 differs from every value in
        // the matrix, so an overwrite would show.
        catalogueLine.MrlValue = 5;
        sample = jobs.sample(std::nullopt, jobs.riceType, "Lot 1", {single, group, catalogueLine});
    }

    StoredJobs jobs{db()};
    qint64 matrix = 0;
    SampleRecord sample;
};

TEST_F(MrlRefreshTest, ItemLinesAndMembersTakeTheirOwnValuesOfTheMatrix)
{
    EXPECT_EQ(RefreshMrlValues(db(), sample, matrix), MrlRefreshResult::Refreshed);
    EXPECT_EQ(sample.Lines[0].MrlValue, 0.2);
    EXPECT_EQ(sample.Lines[0].UnitValue, "mg/kg");
    EXPECT_EQ(sample.Lines[1].Details[0].MrlValue, 0.3) << "the values of its own group";
    EXPECT_TRUE(sample.Lines[1].Details[0].UnitValue.isEmpty());
    EXPECT_EQ(sample.Lines[1].Details[0].ApplyMrl, "N");
    EXPECT_EQ(sample.Lines[2].MrlValue, 5) << "a catalogue line keeps its values";

    // The lines already hold the matrix's values, so a second run finds nothing to change.
    EXPECT_EQ(RefreshMrlValues(db(), sample, matrix), MrlRefreshResult::NothingChanged);
}

TEST_F(MrlRefreshTest, AnApprovedMemberOfTheNumberOrNoMatrixChangesNothing)
{
    EXPECT_EQ(RefreshMrlValues(db(), sample, std::nullopt), MrlRefreshResult::NoMatrix);

    // The approval is in the database only: the stored Lead member has status AR. The sample in
    // memory is tied to it by nothing but the number it is given below.
    QList<SampleRecord> stored{jobs.sample(
        "62-00001", jobs.riceType, "Lot 1",
        {jobs.item(jobs.moisture, 1, 100), jobs.heavyMetalsLine({jobs.groupItem(jobs.lead, 2, 300, "AR")}, 300)})};
    JobHeader header = jobs.header("62/00001");
    jobs.store(header, stored);
    const SampleRecord before = sample;
    sample.SampleNo = "62-00001";
    EXPECT_EQ(RefreshMrlValues(db(), sample, matrix), MrlRefreshResult::Approved);
    EXPECT_EQ(sample.Lines, before.Lines);
}

} // namespace
