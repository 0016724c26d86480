/*
 * Checks how the line statuses of a sample, counted in the database, decide which print and update
 * buttons are on. The fixture stores a job with its lines, SamplePrintability counts them for one
 * job and sample number, and RefreshedPrintButtons combines that result with the previous button
 * states. The previous states matter because a button that no rule touches keeps its value, so the
 * tests start from all on as well as from all off. The states at the opening of the window are
 * checked on their own, without a database.
 */
#include "support/CertificateJobs.h"

#include "db/Query.h"
#include "sampledetail/PrintButtonStates.h"
#include "sampledetail/SamplePrintability.h"
#include "support/TestDatabase.h"

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// One counted (or not counted) line of a case: an item line, or a detail line under a group line.
struct LineSpec {
    const char* status;
    // A detail line gets a group line of its own, so two detail specs in one case make two groups.
    bool detail = false;
    // Order number 0 takes a line out of the count: a P line with 0 beside an A line prints as if
    // the A line stood alone.
    int orderNo = 1;
    // Read only when detail is true.
    const char* groupStatus = "A";
};

struct PrintCase {
    const char* name;
    const char* regisFlag;
    std::optional<const char*> maSbs; // nothing: NULL
    QList<LineSpec> lines;
    PrintButtonStates expected; // after a refresh from every button on
};

// The other values keep their defaults, so the lines of a case differ by status and not by analyst
// or amount.
LineValues withStatus(const char* status)
{
    LineValues values;
    values.status = QString::fromLatin1(status);
    return values;
}

} // namespace

class SamplePrintabilityTest : public DbTest {
protected:
    // Returns the job id, because a sample is looked up by job and sample number together; the
    // same number may occur in several jobs.
    qint64 addSample(const char* regisFlag, std::optional<const char*> maSbs, const QList<LineSpec>& lines,
                     const QString& sampleNo)
    {
        // Static, so the job numbers go on rising from one test to the next in a run: the third
        // call makes 60/00003.
        static int batch = 0;
        const qint64 job = jobs.addJob(QStringLiteral("60/%1").arg(++batch, 5, 10, QLatin1Char('0')),
                                       QString::fromLatin1(regisFlag), QString::fromLatin1(maSbs.value_or("N/A")));
        // addJob takes a text, so the NULL has to be written afterwards. Without this update the
        // row would keep N/A and the case would check the wrong kind of job.
        if (!maSbs)
            db::execute(db(), QStringLiteral("UPDATE sample_regis SET ma_sbs = NULL WHERE id = :id"), {{":id", job}});
        for (const LineSpec& line : lines) {
            if (!line.detail) {
                jobs.addItemLine(job, sampleNo, item, line.orderNo, withStatus(line.status));
                continue;
            }
            const qint64 group = jobs.addGroupLine(job, sampleNo, groupId, {}, withStatus(line.groupStatus));
            jobs.addDetailLine(group, item, line.orderNo, withStatus(line.status));
        }
        return job;
    }

    // Must stay above the two ids: members are initialised in the order of declaration, and both
    // ids are made through jobs.
    CertificateJobs jobs{db()};
    qint64 item = jobs.addItem(QStringLiteral("Moisture"));
    qint64 groupId = jobs.addGroup(QStringLiteral("Heavy metals"));
};

TEST_F(SamplePrintabilityTest, TheJobKindAndTheCountedLinesDecideThePrintAndUpdateButtons)
{
    const PrintButtonStates allOn{true, true, true};
    const QList<PrintCase> cases{
        {"N/A job with A, A, E", "L", "N/A", {{"A"}, {"A"}, {"E"}}, {true, true, true}},
        {"N/A job with FA and A", "L", "N/A", {{"FA"}, {"A"}}, {true, true, true}},
        {"N/A job with F and A", "L", "N/A", {{"F"}, {"A"}}, {true, true, true}},
        {"shipment with A and FA", "L", "MA RICE SHIPMENT", {{"A"}, {"FA"}}, {false, true, false}},
        {"shipment with FA and E", "L", "MA RICE SHIPMENT", {{"FA"}, {"E"}}, {true, true, true}},
        {"NULL ma_sbs is a shipment", "L", std::nullopt, {{"A"}}, {false, true, false}},
        {"all expired", "L", "N/A", {{"E"}, {"E"}}, {false, true, false}},
        {"a line in work", "L", "N/A", {{"A"}, {"RE"}}, {false, true, false}},
        {"none counted: all cancelled", "L", "N/A", {{"C"}, {"C"}}, {false, true, false}},
        {"order_no 0 is not counted", "L", "N/A", {{"P", false, 0}, {"A"}}, {true, true, true}},
        {"a detail line counts whatever its group line",
         "L",
         "N/A",
         {{"RE", true, 1, "C"}, {"A"}},
         {false, true, false}},
        {"a detail line under a cancelled group line", "L", "N/A", {{"A", true, 1, "C"}}, {true, true, true}},
        {"a cancelled detail line is not counted", "L", "N/A", {{"C", true}, {"A"}}, {true, true, true}},
        {"kind I with A and F", "I", "N/A", {{"A"}, {"F"}}, {false, false, true}},
        {"kind I all A", "I", "N/A", {{"A"}, {"A", true}}, {false, true, true}},
        {"kind I without counted lines", "I", "N/A", {{"C"}}, {false, false, true}},
    };
    int n = 0;
    for (const PrintCase& c : cases) {
        // The cases share one database, so each gets its own sample number (60-00001, 60-00002 and
        // so on) besides its own job.
        const QString sampleNo = QStringLiteral("60-%1").arg(++n, 5, 10, QLatin1Char('0'));
        const qint64 job = addSample(c.regisFlag, c.maSbs, c.lines, sampleNo);
        const std::optional<Printability> printability = SamplePrintability(db()).of(job, sampleNo);
        // An ASSERT, since the value is dereferenced just below; a missing one ends the whole
        // test, not just this case.
        ASSERT_TRUE(printability.has_value()) << c.name;
        const PrintButtonStates after = RefreshedPrintButtons(allOn, *printability, true);
        EXPECT_EQ(after.certificatePrints, c.expected.certificatePrints) << c.name;
        EXPECT_EQ(after.jbiUpdate, c.expected.jbiUpdate) << c.name;
        EXPECT_EQ(after.fsiUpdate, c.expected.fsiUpdate) << c.name;

        // A role that may not update statuses never gets an Update button from a refresh.
        const PrintButtonStates denied = RefreshedPrintButtons(allOn, *printability, false);
        EXPECT_EQ(denied, (PrintButtonStates{c.expected.certificatePrints, false, false})) << c.name;
    }
}

TEST_F(SamplePrintabilityTest, AnN_AJobLeavesTheFsiUpdateAsItWasAndAShipmentTurnsItOn)
{
    const qint64 plain = addSample("L", "N/A", {{"A"}}, QStringLiteral("60-00101"));
    const qint64 shipment = addSample("L", "SBS RICE SHIPMENT", {{"FA"}}, QStringLiteral("60-00102"));
    // Starting from off separates "left alone" from "turned on": both samples may print, but only
    // the shipment's FSI update comes on, and the JBI update stays off for either L job.
    const PrintButtonStates allOff;
    EXPECT_EQ(RefreshedPrintButtons(allOff, *SamplePrintability(db()).of(plain, QStringLiteral("60-00101")), true),
              (PrintButtonStates{true, false, false}));
    EXPECT_EQ(RefreshedPrintButtons(allOff, *SamplePrintability(db()).of(shipment, QStringLiteral("60-00102")), true),
              (PrintButtonStates{true, false, true}));
}

TEST_F(SamplePrintabilityTest, LinesBelowTheRecentDataBoundAndOtherJobsAreNotCounted)
{
    const qint64 old = addSample("L", "N/A", {{"A"}}, QStringLiteral("60-00201"));
    // The same sample ID in another job, still in work, is not this sample.
    addSample("L", "N/A", {{"RE"}}, QStringLiteral("60-00202"));
    const qint64 job = addSample("L", "N/A", {{"A"}}, QStringLiteral("60-00202"));
    const qint64 firstRecent = jobs.addItemLine(job, QStringLiteral("60-00202"), item, 2, withStatus("F"));
    // The bound lies one below the id of the F line. The expected count of 2 also takes in the A
    // line stored just before it, so with ids rising by one a line exactly on the bound still
    // counts.
    jobs.setRecentDataBound(firstRecent - 1);

    const Printability oldSample = *SamplePrintability(db()).of(old, QStringLiteral("60-00201"));
    // A known sample with no recent line gives a result with a count of 0, not a missing result.
    EXPECT_EQ(oldSample.counted, 0);
    EXPECT_FALSE(oldSample.certificatesPrint());
    const Printability recent = *SamplePrintability(db()).of(job, QStringLiteral("60-00202"));
    EXPECT_EQ(recent.counted, 2);
    EXPECT_TRUE(recent.certificatesPrint());
    // An unknown job id or an empty sample number gives no result, so callers must check before
    // dereferencing.
    EXPECT_FALSE(SamplePrintability(db()).of(job + 1000, QStringLiteral("60-00202")).has_value());
    EXPECT_FALSE(SamplePrintability(db()).of(job, QString()).has_value());
}

TEST(OpeningPrintButtonsTest, TheUpdateButtonsFollowTheRoleTheJobKindAndTheStatusWord)
{
    struct Case {
        bool mayUpdate;
        JobKind kind;
        const char* statusText;
        bool jbi;
        bool fsi;
    };
    const Case cases[] = {
        {true, JobKind::I, "Approved", true, false}, // whatever the lines: a kind I job offers the JBI update
        {true, JobKind::L, "Final Approved", false, true},
        {true, JobKind::L, "Finished", false, false},
        {false, JobKind::I, "Final Approved", false, false},
    };
    for (const Case& c : cases) {
        // The update flags go in as the opposite of what is expected, so the test fails if the
        // opening merely passes them through. The first case goes in as {true, false, true} and
        // must come out as {true, true, false}; the print flag is kept.
        const PrintButtonStates refreshed{true, !c.jbi, !c.fsi};
        const PrintButtonStates opening =
            OpeningPrintButtons(refreshed, c.kind, c.mayUpdate, QString::fromLatin1(c.statusText));
        EXPECT_EQ(opening, (PrintButtonStates{true, c.jbi, c.fsi})) << c.statusText << " " << c.mayUpdate;
    }
}

} // namespace pelmora::test
