#include "StoredJobs.h"

#include "approval/JobApproval.h"
#include "db/Query.h"
#include "registration/AnalysisAdd.h"
#include "registration/JobSave.h"
#include "registration/JobStore.h"
#include "support/TestDatabase.h"

using namespace pelmora;
using namespace pelmora::registration;
using namespace pelmora::registration::test;

namespace {

constexpr qint64 kApprovedOnEntryType = 23;

// Lines of an item that needs no analysis (a preparation fee), entered as the Items window enters
// them, saved with the job, then approved with the job's assignment on the lab tab.
class ApprovedOnEntryLineTest : public pelmora::test::DbTest {
protected:
    void SetUp() override
    {
        fee = jobs.catalogue.addItem({.name = "Sample preparation fee",
                                      .price = 50,
                                      .methodId = jobs.icp,
                                      .staffId = jobs.malee,
                                      .itemTypeId = kApprovedOnEntryType});
        milling = jobs.catalogue.addItem({.name = "Milling fee",
                                          .price = 20,
                                          .methodId = jobs.icp,
                                          .staffId = jobs.malee,
                                          .itemTypeId = kApprovedOnEntryType});
        preparation = jobs.catalogue.addGroup("Preparation", 300, jobs.icp, jobs.malee, {milling, jobs.lead});
        manager = jobs.catalogue.addStaff("PRANEE", "Pranee");
    }

    // A sample whose lines the Items window's Add built: the fee, Moisture and the Preparation group.
    SampleRecord enteredSample(const QString& sampleNo, const QString& reference)
    {
        QList<workflow::TestLineRecord> lines;
        CatalogueReader catalogue(db());
        const AnalysisSelection selection{
            {{fee, "fee"}, {jobs.moisture, "Moisture"}},
            {{{preparation, "Preparation"}, {{milling, "Milling fee"}, {jobs.lead, "Lead"}}}}};
        const AddAnalysesOutcome added = AddAnalyses(lines, selection, std::nullopt, {}, catalogue);
        EXPECT_EQ(added.status, AddAnalysesOutcome::Status::Added);
        return jobs.sample(sampleNo, jobs.riceType, reference, lines);
    }

    qint64 saveJob(const QList<SampleRecord>& samples)
    {
        JobSaveRequest request;
        request.header = jobs.header(QString());
        request.header.SystemStaff.reset();
        request.header.SystemDate.reset();
        request.samples = samples;
        request.isoScope = "In Scope";
        request.staffId = jobs.somchai;
        const JobSaveOutcome saved = JobStore(db()).save(request);
        EXPECT_EQ(saved.result, JobSaveResult::Saved);
        return saved.jobId.value_or(0);
    }

    approval::JobRun approveAssignment(qint64 jobId)
    {
        approval::ApprovalActor labManager;
        labManager.staffId = manager;
        labManager.role = common::Role::LabManager;
        labManager.labManager = true;
        return approval::JobApproval(db(), labManager).approveAssignment({jobId, "JBL", "SE"});
    }

    // "status result unit", whether the result date is set and whether every approval stamp is the
    // manager's, of the leaf line of the item in the sample.
    QString leafOf(const QString& sampleNo, qint64 itemId)
    {
        const QString columns = QStringLiteral(
            "%1.status || ' ' || coalesce(%1.result, '') || ' ' || coalesce(%1.unit, '') || ' '"
            " || CASE WHEN %1.result_date IS NOT NULL THEN 'dated' ELSE 'undated' END || ' '"
            " || CASE WHEN %1.approve_assignment_by = :manager AND %1.approve_result_by = :manager"
            "          AND %1.section_manager_approve_by = :manager AND %1.lab_manager_approve_by = :manager"
            "          AND %1.approve_assignment_date IS NOT NULL AND %1.approve_result_date IS NOT NULL"
            "          AND %1.section_manager_approve_date IS NOT NULL AND %1.lab_manager_approve_date IS NOT NULL"
            "     THEN 'stamped' ELSE 'unstamped' END");
        db::Query q(
            db(),
            QStringLiteral(
                "SELECT %1 FROM sample_regis_group g WHERE g.sample_no = :sample AND g.item_maintance_id = :item"
                " UNION ALL SELECT %2 FROM sample_regis_detail d JOIN sample_regis_group g ON g.id = d.sample_regis_group_id"
                " WHERE g.sample_no = :sample AND d.item_maintance_id = :item")
                .arg(columns.arg("g"), columns.arg("d")));
        q.bind(":sample", sampleNo).bind(":item", itemId).bind(":manager", manager).exec();
        return q.next() ? q.text(0) : QStringLiteral("<none>");
    }

    StoredJobs jobs{db()};
    qint64 fee = 0;
    qint64 milling = 0;
    qint64 preparation = 0;
    qint64 manager = 0;
};

} // namespace

TEST_F(ApprovedOnEntryLineTest, TheJobsAssignmentApprovalCompletesTheLinesEnteredApproved)
{
    const qint64 jobId = saveJob({enteredSample("62-00001", "Lot 1"), enteredSample("62-00002", "Lot 2")});
    // The Items window enters them approved, and the save stores them so, without a result.
    EXPECT_EQ(leafOf("62-00001", fee), "A   undated unstamped");
    EXPECT_EQ(leafOf("62-00001", milling), "A   undated unstamped");
    // A fee whose result was given meanwhile is no longer waiting.
    db::execute(
        db(),
        "UPDATE sample_regis_group SET result = 'Waived' WHERE sample_no = '62-00002' AND item_maintance_id = :fee",
        {{":fee", fee}});

    ASSERT_EQ(approveAssignment(jobId).outcome, approval::JobOutcome::Done);
    EXPECT_EQ(leafOf("62-00001", fee), "A - - dated stamped");
    EXPECT_EQ(leafOf("62-00001", milling), "A - - dated stamped");
    EXPECT_EQ(leafOf("62-00001", jobs.moisture), "P   undated unstamped");
    EXPECT_EQ(leafOf("62-00001", jobs.lead), "P   undated unstamped");
    EXPECT_EQ(leafOf("62-00002", fee), "A Waived  undated unstamped");

    // The certificate shows the fees with their "-" and the lab manager who approved them.
    db::Query certificate(
        db(),
        "SELECT item_name || ': ' || coalesce(result, '') || ' ' || coalesce(unit, '') || ' by ' || coalesce(lab_manager_name, '')"
        " FROM view_report_cer WHERE sample_no = '62-00001' AND result IS NOT NULL ORDER BY item_name");
    certificate.exec();
    QStringList rows;
    while (certificate.next())
        rows << certificate.text(0);
    EXPECT_EQ(rows, (QStringList{"Milling fee: - - by Pranee", "Sample preparation fee: - - by Pranee"}));
}
