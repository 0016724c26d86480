/*
 * Exercises the list behind the detail window: the search filters, the mark for jobs that are
 * ready, and the detection mark of a line. The fixture enters three jobs with one line each into a
 * test database, and the filter cases change a DetailSearch and compare the line ids that
 * ReadDetailLines returns. Ready jobs are checked both through the list and through ReadyJobs. The
 * detection cases call DetailMarks on lines built in memory, without a query.
 */
#include "approval/DetailLineList.h"
#include "ApprovalData.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

class DetailLineListTest : public pelmora::test::DbTest {
protected:
    // The three lines share the status "AR", so one base search reaches them, and differ in
    // received time, job kind, job type or analyst. The chemistry section gets a manager of its
    // own and two backups from other sections.
    DetailLineListTest()
    {
        const qint64 manager = data.staff(QStringLiteral("SM1"), QStringLiteral("Somchai Prasert"),
                                          QStringLiteral("SM"), data.chemistry());
        backupA = data.staff(QStringLiteral("SM2"), QStringLiteral("Anong Kaew"), QStringLiteral("SM"),
                             data.section(QStringLiteral("MICRO")));
        backupB = data.staff(QStringLiteral("SM3"), QStringLiteral("Niran Thep"), QStringLiteral("SM"),
                             data.section(QStringLiteral("PHYS")));
        data.backupSection(backupA, data.chemistry());
        data.backupSection(backupB, data.chemistry());
        ownManager = manager;
        const qint64 obrien =
            data.staff(QStringLiteral("CHM2"), QStringLiteral("Sean O'Brien"), QStringLiteral("Chm"), data.chemistry());

        // Received at 16:00 on 31 May, so a search up to 31 May finds this line only if the end
        // date covers the whole day and not just midnight.
        mayJob = data.job(QStringLiteral("59/00123"), QStringLiteral("L"), QDateTime(QDate(2015, 5, 31), QTime(16, 0)));
        const qint64 june = data.job(QStringLiteral("59/00124"), QStringLiteral("L"),
                                     QDateTime(QDate(2015, 6, 1), QTime(8, 0)), QStringLiteral("MA RICE SHIPMENT"));
        const qint64 sameNumberJbi =
            data.job(QStringLiteral("59/00123"), QStringLiteral("I"), QDateTime(QDate(2015, 5, 31), QTime(9, 0)));
        test::LineSpec approved;
        approved.status = QStringLiteral("AR");
        mayLine = data.itemLine(mayJob, QStringLiteral("59-00123"), approved);
        test::LineSpec byObrien = approved;
        // The apostrophe would end an SQL string literal if the searched name were pasted into the
        // statement, so the analyst case relies on a bound value.
        byObrien.analystId = obrien;
        juneLine = data.itemLine(june, QStringLiteral("59-00124"), byObrien);
        jbiLine = data.itemLine(sameNumberJbi, QStringLiteral("59-00125"), approved);
    }

    // Keeps the order and any repeated ids, so a comparison checks sorting and duplicates as well
    // as membership.
    QList<qint64> found(const DetailSearch& search)
    {
        QList<qint64> ids;
        for (const DetailLine& row : ReadDetailLines(db(), search).lines)
            ids << row.line.lineId;
        return ids;
    }

    test::ApprovalData data{db()};
    qint64 ownManager = 0, backupA = 0, backupB = 0;
    qint64 mayJob = 0;
    qint64 mayLine = 0, juneLine = 0, jbiLine = 0;
};

TEST_F(DetailLineListTest, EveryConditionNarrowsTheListByItsBoundValue)
{
    struct Case {
        const char* name;
        std::function<void(DetailSearch&)> set;
        QList<qint64> lines;
    };
    const std::vector<Case> cases = {
        {"no filter: the JBL lines, newest first", [](DetailSearch&) {}, {juneLine, mayLine}},
        {"only from", [](DetailSearch& s) { s.receivedFrom = QDate(2015, 6, 1); }, {juneLine}},
        {"only to, the day whole", [](DetailSearch& s) { s.receivedTo = QDate(2015, 5, 31); }, {mayLine}},
        {"status", [](DetailSearch& s) { s.statusCode = QStringLiteral("A"); }, {}},
        {"a word with no code", [](DetailSearch& s) { s.statusCode = QString(); }, {}},
        {"sample", [](DetailSearch& s) { s.sampleNo = QStringLiteral("59-00124"); }, {juneLine}},
        {"batch of the kind", [](DetailSearch& s) { s.batchNo = QStringLiteral("59/00123"); }, {mayLine}},
        {"JBI", [](DetailSearch& s) { s.regisFlag = QStringLiteral("I"); }, {jbiLine}},
        {"analyst with an apostrophe, any case",
         [](DetailSearch& s) { s.analyst = QStringLiteral("SEAN O'BRIEN"); },
         {juneLine}},
        {"MA/SBS", [](DetailSearch& s) { s.jobType = QStringLiteral("MA/SBS"); }, {juneLine}},
        {"N/A", [](DetailSearch& s) { s.jobType = QStringLiteral("N/A"); }, {mayLine}},
        {"an emptied job type", [](DetailSearch& s) { s.jobType = QString(); }, {}},
        {"own section's manager", [&](DetailSearch& s) { s.sectionManagerId = ownManager; }, {juneLine, mayLine}},
        {"another manager's own section", [&](DetailSearch& s) { s.sectionManagerId = backupA; }, {}},
        {"a backup manager",
         [&](DetailSearch& s) {
             // Both backups are attached to chemistry. Naming one matches a single backup row and
             // gives two lines; with none named, as in the next case, each line comes once per
             // backup and gives four.
             s.section = SectionChoice::Backup;
             s.sectionManagerId = backupA;
         },
         {juneLine, mayLine}},
        {"backup, no manager chosen: once per backup row",
         [](DetailSearch& s) { s.section = SectionChoice::Backup; },
         {juneLine, juneLine, mayLine, mayLine}},
    };
    for (const Case& c : cases) {
        DetailSearch search;
        // Set before the case's own change, so a case can replace it: "A" then matches nothing,
        // and a null code also gives an empty list instead of lifting the filter.
        search.statusCode = QStringLiteral("AR");
        c.set(search);
        EXPECT_EQ(found(search), c.lines) << c.name;
    }
}

TEST_F(DetailLineListTest, ReadyJobsAreTellingTheKindsApart)
{
    // The JBL job 59/00123 still has a line waiting for its section manager; the JBI job of the same
    // number and the JBL job 59/00124 have every line approved by theirs.
    test::LineSpec entered;
    // The search for "AR" does not list this line, yet it must keep its job from being ready:
    // readiness depends on the lines of the whole job, not on the listed ones.
    data.itemLine(mayJob, QStringLiteral("59-00123"), entered);
    DetailSearch search;
    search.statusCode = QStringLiteral("AR");
    const DetailLines lines = ReadDetailLines(db(), search);
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_TRUE(lines.lines[0].readyJob) << "59/00124";
    EXPECT_FALSE(lines.lines[1].readyJob) << "JBL 59/00123: the JBI job of the same number is the ready one";
    // The set holds kind and number together, so 59/00123 can be ready as "I" while the "L" job of
    // that number is absent.
    EXPECT_EQ(ReadyJobs(db()), (QSet<std::pair<QString, QString>>{{"L", "59/00124"}, {"I", "59/00123"}}));
    EXPECT_EQ(lines.lines.front().sectionManager, QStringLiteral("Somchai Prasert"));
}

TEST_F(DetailLineListTest, AHalfMrlLineDetectsByItsHqLoq)
{
    struct Case {
        const char* name;
        std::optional<double> hqLoq;
        std::optional<double> loq;
        bool detection;
    };
    const std::vector<Case> cases = {
        {"no HQ LOQ: detected whatever the LOQ", std::nullopt, 0.9, true},
        {"HQ LOQ and no LOQ: not detected", 0.05, std::nullopt, false},
        {"HQ LOQ, result reaching the LOQ", 0.05, 0.2, true},
        {"HQ LOQ, result under the LOQ", 0.05, 0.6, false},
    };
    for (const Case& c : cases) {
        // The result is 0.5 in each case: it reaches a LOQ of 0.2 but not one of 0.6. Without an
        // HQ LOQ even a LOQ of 0.9 does not prevent detection, and with one a missing LOQ does.
        ApprovalLine line;
        line.status = QStringLiteral("AR");
        line.result = QStringLiteral("0.5");
        line.applyDetection = QStringLiteral("Y");
        line.halfMrl = QStringLiteral("Y");
        line.hqLoqValue = c.hqLoq;
        line.loq = c.loq;
        EXPECT_EQ(DetailMarks(line).detection, c.detection) << c.name;
    }
}

} // namespace
} // namespace pelmora::approval
