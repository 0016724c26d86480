/*
 * Checks what JobStore loads from rows that the StoredJobs helper wrote. A test stores one or more
 * jobs, in some cases alters columns by SQL to reach states the helper does not produce, and then
 * loads by kind and batch number. The loaded header, samples and scope are compared with the
 * records that were stored, including their order.
 */
#include "JobModelFixtures.h"
#include "StoredJobs.h"

#include "db/Query.h"
#include "registration/JobStore.h"
#include "support/TestDatabase.h"

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

class JobStoreTest : public pelmora::test::DbTest {
protected:
    // Builds a new JobStore for each call, so no store object is carried from one load to the
    // next.
    std::optional<RegisteredJob> load(const QString& flag, const QString& batchNo)
    {
        return JobStore(db()).load(flag, batchNo);
    }

    // Compares sample by sample and line by line, so that a failure names the record.
    static void expectSamples(const QList<SampleRecord>& loaded, const QList<SampleRecord>& expected)
    {
        // The indexing below relies on equal sizes. A failed assertion leaves just this helper,
        // and the calling test goes on.
        ASSERT_EQ(loaded.size(), expected.size());
        for (qsizetype s = 0; s < expected.size(); ++s) {
            // The names include the members of a group line, as in "Heavy metals(Lead,Cadmium)",
            // so a missing or misplaced line or member stops here before it is indexed.
            ASSERT_EQ(lineNames(loaded[s]).join(" | ").toStdString(), lineNames(expected[s]).join(" | ").toStdString())
                << "sample " << s;
            for (qsizetype l = 0; l < expected[s].Lines.size(); ++l) {
                const workflow::TestLineRecord& a = loaded[s].Lines[l];
                const workflow::TestLineRecord& b = expected[s].Lines[l];
                for (qsizetype d = 0; d < b.Details.size(); ++d)
                    EXPECT_TRUE(a.Details[d] == b.Details[d]) << "sample " << s << " line " << l << " item " << d;
                // Compares the shared base part on its own first. If this passes and the full
                // comparison below fails, the difference lies in what the line record adds to it.
                EXPECT_TRUE(static_cast<const workflow::AnalysisLineFields&>(a)
                            == static_cast<const workflow::AnalysisLineFields&>(b))
                    << "sample " << s << " line " << l;
                EXPECT_TRUE(a == b) << "sample " << s << " line " << l;
            }
            // The lines have been compared already, so the expected ones are put in to make this
            // check cover the sample's own fields alone.
            SampleRecord withoutLines = loaded[s];
            withoutLines.Lines = expected[s].Lines;
            EXPECT_TRUE(withoutLines == expected[s]) << "sample " << s;
        }
    }

    StoredJobs jobs{db()};
};

} // namespace

TEST_F(JobStoreTest, AStoredJobLoadsIntoTheModelItWasStoredFrom)
{
    JobHeader header = jobs.header("59/00007");
    header.InvNo = "INV-1";
    header.InvDate = QDate(2015, 7, 1);
    header.ExpireDate = QDateTime(QDate(2016, 1, 2), QTime(8, 0));

    workflow::TestLineRecord moisture = jobs.item(jobs.moisture, 1, 100, "RE");
    moisture.Result = "12.5";
    moisture.Unit = QStringLiteral("% w/w's");
    // The milliseconds must survive the round trip, because the records are compared for exact
    // equality.
    moisture.ResultDate = QDateTime(QDate(2015, 6, 20), QTime(14, 5, 30, 125));
    moisture.CommenceDate = QDateTime(QDate(2015, 6, 15), QTime(0, 0));
    // Deliberately not in alphabetical order: the marks must come back as stored, in step with the
    // text "BBBB,AAAA".
    moisture.IdIso = {jobs.markB, jobs.markA};
    moisture.Iso = "BBBB,AAAA";
    moisture.MatrixMrlId = 7;
    moisture.MrlValue = 0.2;
    moisture.HqLoqValue = 0.01;
    moisture.UnitValue = "mg/kg";
    moisture.DetectedValue = 3;
    moisture.ApplyDetection = "Y";
    moisture.ApplyMrl = "N";
    moisture.HalfMrl = "Y";
    workflow::TestDetailRecord lead = jobs.groupItem(jobs.lead, 2, 300);
    lead.IdIso = {jobs.markA};
    lead.Iso = "AAAA";
    // Stored in this order: the group line (order 0) and the unnumbered sample load first.
    QList<SampleRecord> stored{
        jobs.sample("59-00002", jobs.riceType, "Lot  A",
                    {moisture, jobs.heavyMetalsLine({lead, jobs.groupItem(jobs.cadmium, 3, 400)}, 650)}),
        jobs.sample("59-00003", jobs.riceType, "Lot A ", {jobs.item(jobs.lead, 1, 300)}),
        jobs.sample("59-00003", jobs.riceType, "Lot  A", {jobs.item(jobs.cadmium, 1, 400, "C")}),
        jobs.sample("59-00004", jobs.riceType, "Lot C", {jobs.item(jobs.lead, 1, 300)}),
        jobs.sample("59-00004", jobs.wheatType, "Lot C",
                    {jobs.item(jobs.moisture, 1, 100), jobs.item(jobs.cadmium, 2, 400)}),
        jobs.sample(std::nullopt, jobs.wheatType, " Lot B", {jobs.item(jobs.lead, 1, 300)}),
    };
    // The matrix is held by the sample as well as by its moisture line, and both have to come
    // back.
    stored[0].MatrixMrlId = 7;
    jobs.store(header, stored);
    // The same number under another kind, without samples. Loading kind "L" must not pick up this
    // job.
    JobHeader otherKind = jobs.header("59/00007", "I");
    QList<SampleRecord> none;
    jobs.store(otherKind, none);

    const std::optional<RegisteredJob> job = load("L", "59/00007");
    ASSERT_TRUE(job);
    EXPECT_TRUE(job->header == header);
    // Near duplicates must stay apart. stored[1] and stored[2] share ID and type and differ only
    // in the spaces of their reference, "Lot A " against "Lot  A". stored[3] and stored[4] share
    // ID and reference but differ in type.
    QList<SampleRecord> expected{stored[5], stored[0], stored[1], stored[2], stored[3], stored[4]};
    // expected[1] is stored[0], which was given with moisture (order 1) ahead of its group line
    // (order 0).
    std::swap(expected[1].Lines[0], expected[1].Lines[1]);
    expectSamples(job->samples, expected);
}

TEST_F(JobStoreTest, OnlyTheWholeNumberOfTheKindFindsAJob)
{
    jobs.storeSimpleJob("59/00001", "L", "59-00001");
    EXPECT_TRUE(load("L", "59/00001"));
    // The first pair has the right number under the wrong kind. The others have the right kind
    // with a number that was not stored, and the empty number must not match whatever is there.
    for (const auto& [flag, batchNo] :
         std::vector<std::pair<QString, QString>>{{"I", "59/00001"}, {"L", "59/0001_"}, {"L", "59/00002"}, {"L", ""}})
        EXPECT_FALSE(load(flag, batchNo)) << qPrintable(flag + batchNo);
}

TEST_F(JobStoreTest, ASampleWithoutFirstChemistAndALineWithoutAnalystAreLeftOut)
{
    jobs.storeSimpleJob("59/00001", "L", "59-00001");
    const qint64 job = jobs.storeSimpleJob("59/00002", "L", "59-00002");
    const qint64 other = jobs.storeSimpleJob("59/00003", "L", "59-00003");
    // The condition on item_maintance_id limits the change to item lines, so the group line keeps
    // its analyst and is the one line left in the sample.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET analysts_staff = NULL WHERE sample_regis_id = :job AND item_maintance_id IS NOT NULL",
        {{":job", job}});
    db::execute(db(), "UPDATE sample_regis_group SET first_chemist = NULL WHERE sample_regis_id = :job",
                {{":job", other}});

    const std::optional<RegisteredJob> withoutAnalyst = load("L", "59/00002");
    ASSERT_TRUE(withoutAnalyst);
    ASSERT_EQ(withoutAnalyst->samples.size(), 1);
    EXPECT_EQ(lineNames(withoutAnalyst->samples[0]).join(" | ").toStdString(), "Heavy metals(Lead,Cadmium)");

    // Losing its samples does not hide the job: load still returns it, with an empty list.
    const std::optional<RegisteredJob> withoutChemist = load("L", "59/00003");
    ASSERT_TRUE(withoutChemist);
    EXPECT_TRUE(withoutChemist->samples.isEmpty());
}

// The scope is kept on the line rows. The first job has its own, "In Scope", while a job without
// samples has no such row and falls back to the laboratory's.
TEST_F(JobStoreTest, TheScopeIsTheJobsOwnElseTheLaboratorysCurrentOne)
{
    const qint64 job = jobs.storeSimpleJob("59/00001", "L", "59-00001");
    JobHeader empty = jobs.header("59/00002");
    QList<SampleRecord> none;
    jobs.store(empty, none);
    db::execute(db(), "INSERT INTO iso_spoce (scope, create_date, staff_id) VALUES ('Out Scope', '2015-06-01', 1)");

    EXPECT_EQ(load("L", "59/00001")->isoScope, "In Scope");
    EXPECT_EQ(load("L", "59/00002")->isoScope, "Out Scope");
    // With its own scope removed, the first job falls back too, although its lines are still
    // there.
    db::execute(db(), "UPDATE sample_regis_group SET scope = NULL WHERE sample_regis_id = :job", {{":job", job}});
    EXPECT_EQ(load("L", "59/00001")->isoScope, "Out Scope");
}
