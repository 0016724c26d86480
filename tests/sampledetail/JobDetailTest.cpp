/*
 * Checks how the stored lines of one sample become the text rows of the job detail lists. The
 * fixture's constructor stores a sample with many kinds of line, plus two lines that share only
 * its sample id or only its job. The tests load the sample with JobDetailLoader and pass the
 * result to JobDetailRows, once for each of two column layouts. The last test compares the two
 * name-casing functions without a database.
 */
#include "support/CertificateJobs.h"

#include "common/ValueText.h"
#include "db/Query.h"
#include "sampledetail/JobDetailLoader.h"
#include "sampledetail/JobDetailRows.h"
#include "support/TestDatabase.h"

using namespace pelmora::sampledetail;

namespace pelmora::test {

// One sample of every kind of line the detail lists show:
//   Microbiology   group line without detail lines (listed first)
//   1 Moisture     approved by team leader, section manager and lab manager; ANNA MARIA; 1234.5
//   2 Ash          approved by the team leader only; no analyst; 0
//   3 Protein      no approval; method and analyst "N/A"; no amount
//   Heavy metals   group line: 4 Lead (method and analyst "N/A"), 5 Cadmium cancelled, 6 Arsenic
//   Pesticides     group line whose detail lines 7 and 8 are cancelled
//   9 Salmonella   cancelled item line
class JobDetailTest : public DbTest {
protected:
    // The same sample id is also stored under a second job, so a lookup by sample id alone would
    // return too much.
    static constexpr const char* kSample = "61-00001";

    JobDetailTest()
    {
        const QString sample = QString::fromLatin1(kSample);
        const qint64 lm = jobs.addStaff(QStringLiteral("LM"), QStringLiteral("Anan Chaiyaporn"), {});
        const qint64 sm = jobs.addStaff(QStringLiteral("SM"), QStringLiteral("Somchai Rattana"), {});
        const qint64 tl = jobs.addStaff(QStringLiteral("TL"), QStringLiteral("Kanya Boonmee"), {});
        const qint64 anna = jobs.addStaff(QStringLiteral("AM"), QStringLiteral("ANNA MARIA"), {});
        const qint64 somsak = jobs.addStaff(QStringLiteral("SD"), QStringLiteral("somsak dee"), {});
        const qint64 notApplicable = 0; // the placeholder staff row "N/A"
        job = jobs.addJob(QStringLiteral("61/00001"));

        // Builds the values for one line. An empty analyst or amount is kept apart from staff id 0
        // and from the amount 0.0, because the lists show these cases differently.
        auto line = [](const char* status, std::optional<qint64> analyst, std::optional<double> amount,
                       const char* method = "AOAC 2007.01") {
            LineValues v;
            v.status = QString::fromLatin1(status);
            v.analyst = analyst;
            v.amount = amount;
            v.method = QString::fromLatin1(method);
            return v;
        };
        // With all three approvals set, the expected row names the lab manager, so that approval
        // wins over the section manager's and the team leader's.
        LineValues moisture = line("A", anna, 1234.5);
        moisture.teamLeader = tl;
        moisture.sectionManager = sm;
        moisture.labManager = lm;
        // A stored zero must appear as ".00", whereas a line with no amount shows no figure at
        // all.
        LineValues ash = line("AR", std::nullopt, 0.0);
        ash.teamLeader = tl;
        // The placeholder analyst and method remain visible on this detail line, as "N/a" and
        // "N/A". On the item line Protein the same values are shown as blanks.
        LineValues lead = line("A", notApplicable, std::nullopt, "N/A");
        lead.labManager = lm;
        LineValues arsenic = line("AR", somsak, std::nullopt, "ICP-OES");
        arsenic.teamLeader = tl;

        jobs.addItemLine(job, sample, jobs.addItem(QStringLiteral("Moisture")), 1, moisture);
        jobs.addItemLine(job, sample, jobs.addItem(QStringLiteral("Ash")), 2, ash);
        jobs.addItemLine(job, sample, jobs.addItem(QStringLiteral("Protein")), 3,
                         line("RE", notApplicable, std::nullopt, "N/A"));
        // The returned id ties the detail lines below to this group line. The group's own status
        // "A" is not expected in its row, since it has detail lines that are listed.
        const qint64 metals = jobs.addGroupLine(job, sample, jobs.addGroup(QStringLiteral("Heavy metals")),
                                                QStringLiteral("ICP-OES"), line("A", anna, 2000.0));
        jobs.addDetailLine(metals, jobs.addItem(QStringLiteral("Lead")), 4, lead);
        jobs.addDetailLine(metals, jobs.addItem(QStringLiteral("Cadmium")), 5, line("C", anna, std::nullopt));
        jobs.addDetailLine(metals, jobs.addItem(QStringLiteral("Arsenic")), 6, arsenic);
        // Both detail lines of this group are cancelled and drop out, and the group line then
        // shows its own status, "Processing". The empty method gives a blank cell.
        const qint64 pesticides = jobs.addGroupLine(job, sample, jobs.addGroup(QStringLiteral("Pesticides")), {},
                                                    line("P", std::nullopt, std::nullopt));
        jobs.addDetailLine(pesticides, jobs.addItem(QStringLiteral("Chlorpyrifos")), 7, line("C", anna, std::nullopt));
        jobs.addDetailLine(pesticides, jobs.addItem(QStringLiteral("Malathion")), 8, line("C", anna, std::nullopt));
        jobs.addGroupLine(job, sample, jobs.addGroup(QStringLiteral("Microbiology")), QStringLiteral("ISO 6579"),
                          line("RE", std::nullopt, 500.0));
        jobs.addItemLine(job, sample, jobs.addItem(QStringLiteral("Salmonella")), 9, line("C", anna, 800.0));
        // The note goes on order number 2, which Ash was given, and not on the line listed first.
        // The sample's Note must be found there all the same.
        db::execute(
            db(),
            QStringLiteral("UPDATE sample_regis_group SET note = 'Keep dry' WHERE sample_no = :s AND order_no = 2"),
            {{":s", sample}});

        // Another job's sample and another sample of this job stay out of the list.
        jobs.addItemLine(jobs.addJob(QStringLiteral("61/00002")), sample, jobs.addItem(QStringLiteral("Other job")), 1);
        jobs.addItemLine(job, QStringLiteral("61-00002"), jobs.addItem(QStringLiteral("Other sample")), 1);
    }

    // Members are initialised before the constructor body runs, so the body can already add rows
    // through this helper.
    CertificateJobs jobs{db()};
    qint64 job = 0;
};

TEST_F(JobDetailTest, EveryLineIsListedInOrderWithItsDetailLinesUnderIt)
{
    const std::optional<JobDetailSample> sample = JobDetailLoader(db()).load(job, QString::fromLatin1(kSample));
    ASSERT_TRUE(sample.has_value());
    EXPECT_EQ(sample->Note, "Keep dry");

    // Detail lines carry this indent and bullet before the item name, which sets them apart from
    // the group line above them.
    const QString bullet = QStringLiteral("       \u2022      ");
    // Twelve lines are stored and nine rows expected, because the three cancelled detail lines are
    // left out while the cancelled item line Salmonella stays. The first row alone carries the
    // description, the reference and the sample id. A missing amount is a single space on a detail
    // line but an empty string on an item or group line.
    const QList<QStringList> expected{
        {"Thai Hom Mali rice, crop 2014", "PO 4471/2015", "61-00001", "Microbiology", "ISO 6579", "", "500.00",
         "Result Entered", ""},
        {"", "", "", "Moisture", "AOAC 2007.01", "Anna maria", "1,234.50", "Approved", "Anan Chaiyaporn"},
        {"", "", "", "Ash", "AOAC 2007.01", "", ".00", "Approved Result", "Kanya Boonmee"},
        {"", "", "", "Protein", "", "", "", "Result Entered", ""},
        {"", "", "", "Heavy metals", "ICP-OES", "Anna maria", "2,000.00", "", ""},
        {"", "", "", bullet + "Lead", "N/A", "N/a", " ", "Approved", "Anan Chaiyaporn"},
        {"", "", "", bullet + "Arsenic", "ICP-OES", "Somsak dee", " ", "Approved Result", "Kanya Boonmee"},
        {"", "", "", "Pesticides", "", "", "", "Processing", ""},
        {"", "", "", "Salmonella", "AOAC 2007.01", "Anna maria", "800.00", "Canceled", ""},
    };
    const QList<QStringList> rows = JobDetailRows(*sample, JobDetailColumns::SampleDetail);
    // The loop below indexes both lists by the same row number, so a difference in size has to
    // stop the test here.
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i], expected[i]) << "row " << i;

    // The older list: no "Approved By", and analysts keep their first character as stored.
    const QList<QStringList> older = JobDetailRows(*sample, JobDetailColumns::OlderList);
    ASSERT_EQ(older.size(), expected.size());
    for (int i = 0; i < older.size(); ++i) {
        // The first eight columns are the same in both layouts, and cutting there drops the
        // approver. Row 6 is Arsenic, whose analyst is stored in lower case, so column 5 is the
        // one cell that differs.
        QStringList row = expected[i].mid(0, 8);
        if (i == 6)
            row[5] = QStringLiteral("somsak dee");
        EXPECT_EQ(older[i], row) << "row " << i;
    }
}

TEST_F(JobDetailTest, ASampleIdThatNamesNoLineOfTheJobGivesNoSample)
{
    // Three ways to miss: a word that is no sample id, a null string, and the right sample id
    // under a job id far above the two jobs stored here. Each has to give an empty optional and
    // not a sample without lines.
    EXPECT_FALSE(JobDetailLoader(db()).load(job, QStringLiteral("All")).has_value());
    EXPECT_FALSE(JobDetailLoader(db()).load(job, QString()).has_value());
    EXPECT_FALSE(JobDetailLoader(db()).load(job + 1000, QString::fromLatin1(kSample)).has_value());
}

TEST(JobDetailRowsTest, NamesArePutInProperCaseByTheirFirstCharacter)
{
    // Both functions put everything after the first character in lower case, but only
    // ProperCaseName also raises that first character. A name in capitals therefore comes out the
    // same from both, and "analyst one" tells them apart. An empty name has no first character and
    // must stay empty.
    const struct {
        const char* stored;
        const char* name;  // the sample detail window
        const char* older; // the older list
    } cases[] = {
        {"ANNA MARIA", "Anna maria", "Anna maria"},
        {"analyst one", "Analyst one", "analyst one"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProperCaseName(QString::fromUtf8(c.stored)), QString::fromUtf8(c.name)) << c.stored;
        EXPECT_EQ(common::ProperCase(QString::fromUtf8(c.stored)), QString::fromUtf8(c.older)) << c.stored;
    }
}

} // namespace pelmora::test
