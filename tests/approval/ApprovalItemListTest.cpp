/*
 * Checks which lines ReadApprovalLines returns for a search, in what order and with what values,
 * by inserting rows through ApprovalData and reading them back. Each test starts from everyLine(),
 * changes the fields it is about and compares sample numbers, ids or counts. Derived fixtures add
 * a fixed set of lines in SetUp, and their expected lists name these lines, so a line added there
 * can change several expectations. The last test needs no database: it checks the functions that
 * turn a user's flags and choices into a search scope.
 */
#include "approval/ApprovalItemList.h"
#include "ApprovalData.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <functional>
#include <gtest/gtest.h>

namespace pelmora::approval {
namespace {

using test::ApprovalData;
using test::LineSpec;

// The widest search the tests start from: any job type, no filter filled in. The status still
// narrows it, so lines in another status need a search of their own.
ItemSearch everyLine(const QString& status = QStringLiteral("RE"))
{
    ItemSearch search;
    search.statusCode = status;
    search.jobType = QStringLiteral("ALL");
    return search;
}

// GoogleTest makes a new fixture object for each test, so the basic rows are inserted anew each
// time. The exact counts below rely on the database holding no other matching lines.
class ApprovalItemListTest : public pelmora::test::DbTest {
protected:
    ApprovalLines read(const ItemSearch& search) { return ReadApprovalLines(db(), search); }
    // Gives the sample numbers in sorted order, so comparisons do not depend on the order of the
    // list. Duplicates are kept, so a line that a join returned twice would make the comparison
    // fail.
    QStringList samples(const ItemSearch& search)
    {
        QStringList found;
        for (const ApprovalLine& line : read(search))
            found << line.sampleNo;
        found.sort();
        return found;
    }

    // Built after the DbTest base and before SetUp runs. Its constructor inserts rows at once, so
    // db() must be usable by then, and derived SetUp methods can rely on the basic rows.
    ApprovalData data{db()};
};

// The older job is inserted first, so insertion order alone would fail here. Within the newer job
// the item line, at order_no 1, comes before the detail line at order_no 2, although the detail
// was inserted first.
TEST_F(ApprovalItemListTest, ListsItemAndDetailLinesNewestJobFirstWithTheirIds)
{
    const qint64 older = data.job(QStringLiteral("73/00001"));
    const qint64 olderLine = data.itemLine(older, QStringLiteral("73-00001"));
    data.itemLine(older, QStringLiteral("")); // not numbered yet: never listed
    const qint64 newer = data.job(QStringLiteral("73/00002"));
    const qint64 group = data.groupLine(newer, QStringLiteral("73-00002"));
    const qint64 detail = data.detailLine(group);
    const qint64 newerLine = data.itemLine(newer, QStringLiteral("73-00002"));

    const ApprovalLines lines = read(everyLine());
    // Five line rows exist, but the one without a sample number and the group heading are left
    // out, which leaves three. This is an ASSERT because the lines are indexed next.
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].lineId, newerLine);
    // The flag tells which table the id belongs to, not whether the line is part of a group: a
    // plain item line is true with groupLineId 0, and a detail line is false with the id of its
    // heading.
    EXPECT_TRUE(lines[0].isGroupLine);
    EXPECT_EQ(lines[0].groupLineId, 0);
    EXPECT_EQ(lines[1].lineId, detail);
    EXPECT_FALSE(lines[1].isGroupLine);
    EXPECT_EQ(lines[1].flag, QStringLiteral("d"));
    EXPECT_EQ(lines[1].groupLineId, group);
    EXPECT_EQ(lines[1].jobId, newer);
    // The job number shown is "JBL" put before the stored batch number 73/00002, for a job of kind
    // L.
    EXPECT_EQ(lines[1].jobNo, QStringLiteral("JBL73/00002"));
    EXPECT_EQ(lines[2].lineId, olderLine);
    EXPECT_EQ(lines[2].jobId, older);
}

// Fills in as much as possible around one line, so that each value of the returned line can be
// traced to a row inserted here.
TEST_F(ApprovalItemListTest, ReadsWhatTheListShowsAndTheActionsNeed)
{
    const qint64 leader =
        data.staff(QStringLiteral("TL1"), QStringLiteral("Wichai Boonmee"), QStringLiteral("TL"), data.chemistry());
    data.team(leader, QStringLiteral("N"), {data.defaultMethod()});
    const qint64 job =
        data.job(QStringLiteral("73/00010"), QStringLiteral("L"), {}, QStringLiteral("MA RICE SHIPMENT"));
    const qint64 matrix = data.matrixWithDetections(2);
    LineSpec spec;
    spec.result = QStringLiteral("<0.02");
    spec.loq = 0.01;
    spec.applyDetection = QStringLiteral("Y");
    spec.matrixMrlId = matrix;
    spec.mdl = 0.005;
    const qint64 line = data.itemLine(job, QStringLiteral("73-00010"), spec);
    data.fileDocument(QStringLiteral("73-00010"), data.defaultMethod());
    // LineSpec has no fields for the last approver and the remarks, so they are set afterwards.
    // The spaces around "repeat" must be gone when the line is read.
    db::execute(db(),
                QStringLiteral(
                    "UPDATE sample_regis_group SET last_approve_by = :leader, remarks = '  repeat  ' WHERE id = :id"),
                {{":leader", leader}, {":id", line}});
    // The body with order_no 2 is inserted and attached to the line first, so the expected
    // "BLAC,FTAC" cannot come from the order of insertion.
    const qint64 second =
        db::Query(db(), QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no)"
                                       " VALUES ('Second body', 'FTAC', '#', 'Active', 2) RETURNING id"))
            .scalar()
            ->toLongLong();
    const qint64 first =
        db::Query(db(), QStringLiteral("INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no)"
                                       " VALUES ('First body', 'BLAC', '*', 'Active', 1) RETURNING id"))
            .scalar()
            ->toLongLong();
    for (qint64 mark : {second, first})
        db::execute(
            db(), QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:mark, :line)"),
            {{":mark", mark}, {":line", line}});

    const ApprovalLines lines = read(everyLine());
    ASSERT_EQ(lines.size(), 1u);
    // From here on this name hides the fixture's read() method, so the search has to be done
    // before it.
    const ApprovalLine& read = lines.front();
    EXPECT_EQ(read.iso, QStringLiteral("BLAC,FTAC"));
    EXPECT_EQ(read.documentCount, 1);
    // The same person is expected twice but by different routes: as leader of the team that has
    // the line's method, and as last approver through the id set by the UPDATE.
    EXPECT_EQ(read.teamLeader, QStringLiteral("Wichai Boonmee"));
    EXPECT_EQ(read.leaderId, leader);
    EXPECT_EQ(read.lastApprover, QStringLiteral("Wichai Boonmee"));
    EXPECT_EQ(read.analyst, QStringLiteral("Malee Suksawat"));
    EXPECT_EQ(read.section, QStringLiteral("CHEM section"));
    EXPECT_EQ(read.remarks, QStringLiteral("repeat"));
    EXPECT_EQ(read.maSbs, QStringLiteral("MA RICE SHIPMENT"));
    EXPECT_EQ(read.methodId, data.defaultMethod());
    EXPECT_EQ(read.matrixMrlId, matrix);
    EXPECT_EQ(read.tmpDetectedValue, 2);
    EXPECT_EQ(read.mdl, 0.005);
    EXPECT_FALSE(read.mdlDefault);
    EXPECT_EQ(read.receiveDate, db().serverNow().date());
    // The job was received now and is due 30 days later, so it cannot be overdue yet.
    EXPECT_FALSE(read.dueOver);
    // The result "<0.02" against a loq of 0.01 is marked as a detection. As the matrix row already
    // counts 2, it is not a first detection, and the number shown is that stored count.
    EXPECT_TRUE(read.marks.detection);
    EXPECT_FALSE(read.marks.firstDetection);
    EXPECT_EQ(read.marks.detectionNumber, QStringLiteral("2"));
}

// Both lines belong to one job that was due 30 days ago, so the status alone explains the
// different outcome. Each search finds a single line, which makes front() the intended one.
TEST_F(ApprovalItemListTest, OverdueLinesAreMarkedUntilApproved)
{
    const QDateTime longAgo = db().serverNow().addDays(-60);
    const qint64 job = data.job(QStringLiteral("73/00011"), QStringLiteral("L"), longAgo);
    data.itemLine(job, QStringLiteral("73-00011"));
    LineSpec approved;
    approved.status = QStringLiteral("A");
    data.itemLine(job, QStringLiteral("73-00012"), approved);
    EXPECT_TRUE(read(everyLine()).front().dueOver);
    EXPECT_FALSE(read(everyLine(QStringLiteral("A"))).front().dueOver);
}

// The section-manager list divides the lines of status RE between "File Waiting" and "Result
// Entered" by the team's document rule and the documents on file.
struct SplitCase {
    // Becomes the suffix of the generated test name, so it may hold letters, digits and
    // underscores but no spaces.
    const char* name;
    const char* teamDocuments; // the team's sdms flag; nullptr: the method has no team
    bool documentFiled;
    // Says which tab must show the line; the other tab must then be empty, so one flag covers both
    // expectations.
    bool fileWaiting;
};

// Joins the database fixture with the parameter, so each case gets its own fixture and its own
// single line.
class FileSplitCases : public ApprovalItemListTest, public ::testing::WithParamInterface<SplitCase> {};

TEST_P(FileSplitCases, PutsEachLineOnOneTab)
{
    const SplitCase& c = GetParam();
    // With nullptr no team row is made at all, which is a different case from a team whose flag is
    // "N".
    if (c.teamDocuments) {
        const qint64 leader =
            data.staff(QStringLiteral("TL1"), QStringLiteral("Team Leader"), QStringLiteral("TL"), data.chemistry());
        data.team(leader, QString::fromLatin1(c.teamDocuments), {data.defaultMethod()});
    }
    data.itemLine(data.job(QStringLiteral("73/00020")), QStringLiteral("73-00020"));
    if (c.documentFiled)
        data.fileDocument(QStringLiteral("73-00020"), data.defaultMethod());

    // One line is searched under three splits. For flag "Y" with nothing filed the counts are 1, 0
    // and 1: shown as waiting, absent from the entered results, and found without a split. A line
    // on both tabs or on neither would fail.
    ItemSearch search = everyLine();
    search.split = FileSplit::FileWaiting;
    EXPECT_EQ(read(search).size(), c.fileWaiting ? 1u : 0u);
    search.split = FileSplit::ResultEntered;
    EXPECT_EQ(read(search).size(), c.fileWaiting ? 0u : 1u);
    search.split = FileSplit::None;
    EXPECT_EQ(read(search).size(), 1u);
}

// Of these cases, just the one with flag "Y" and no document waits for a file. Flag "N", an
// unknown flag and a method without a team all go straight to the entered results.
INSTANTIATE_TEST_SUITE_P(Lines, FileSplitCases,
                         ::testing::Values(SplitCase{"DocumentsRequiredNoneFiled", "Y", false, true},
                                           SplitCase{"DocumentsRequiredAndFiled", "Y", true, false},
                                           SplitCase{"NoDocumentsRequired", "N", false, false},
                                           SplitCase{"AnyOtherFlagCountsAsNo", "X", false, false},
                                           SplitCase{"MethodWithoutTeam", nullptr, false, false}),
                         [](const ::testing::TestParamInfo<SplitCase>& info) { return std::string(info.param.name); });

// Uses one line for each outcome: a caution about the limit, no mark, and a first detection.
TEST_F(ApprovalItemListTest, MarkFilterKeepsOnlyMarkedLines)
{
    const qint64 job = data.job(QStringLiteral("73/00030"));
    LineSpec cautioned;
    // 0.06 is below the limit of 0.1 but above half of it, 0.05, so the line is marked because
    // halfMrl is switched on.
    cautioned.result = QStringLiteral("0.06");
    cautioned.mrlValue = 0.1;
    cautioned.applyMrl = QStringLiteral("Y");
    cautioned.halfMrl = QStringLiteral("Y");
    data.itemLine(job, QStringLiteral("73-00030"), cautioned);
    // The defaults have applyMrl and applyDetection at "N", so this line must appear only when no
    // mark filter is set.
    data.itemLine(job, QStringLiteral("73-00031"));
    LineSpec notCounted; // a detection whose MRL row has no count: a first detection
    notCounted.result = QStringLiteral("0.3");
    notCounted.loq = 0.01;
    notCounted.applyDetection = QStringLiteral("Y");
    notCounted.matrixMrlId = data.matrixWithDetections(std::nullopt);
    data.itemLine(job, QStringLiteral("73-00032"), notCounted);

    ItemSearch search = everyLine();
    // Assigning a whole new value resets the other mark filters, so "either" is not carried over
    // into the firstDetection search below. Empty marks at the end mean no filtering, and the
    // three lines come back.
    search.marks = {.either = true};
    EXPECT_EQ(samples(search), (QStringList{"73-00030", "73-00032"}));
    search.marks = {.firstDetection = true};
    EXPECT_EQ(samples(search), QStringList{"73-00032"});
    search.marks = {};
    EXPECT_EQ(samples(search).size(), 3);
}

// The filters of the search, each bound: the line received 10 days ago (JBL 73/00101, no job type,
// method M1, analyst Malee Suksawat, no team), the one received 40 days ago (JBL 73/01101, an MA
// shipment, method M2 of the team of O'Neil Tom, analyst O'Brien Kate), a JBI line, a line in AR
// and a line whose unit differs from its MRL unit.
class SearchConditionTest : public ApprovalItemListTest {
protected:
    // Runs after the fixture's basic rows exist. Two of the five lines, the JBI one and the one in
    // AR, stay out of the default search and appear when a case asks for them.
    void SetUp() override
    {
        const QDateTime now = db().serverNow();
        tenDaysAgo = now.addDays(-10);
        // Half past eleven at night puts the line near the end of its day. A "to" date that
        // stopped at the start of the day would lose it, and the case for the whole day would
        // fail.
        fortyDaysAgo = QDateTime(now.date().addDays(-40), QTime(23, 30));
        const qint64 m2 = data.method(QStringLiteral("M2"));
        const qint64 oneil =
            data.staff(QStringLiteral("TL2"), QStringLiteral("O'Neil Tom"), QStringLiteral("TL"), data.chemistry());
        data.team(oneil, QStringLiteral("N"), {m2});
        const qint64 obrien =
            data.staff(QStringLiteral("CHM2"), QStringLiteral("O'Brien Kate"), QStringLiteral("Chm"), data.chemistry());

        data.itemLine(data.job(QStringLiteral("73/00101"), QStringLiteral("L"), tenDaysAgo),
                      QStringLiteral("73-00101"));
        LineSpec shipment;
        shipment.methodId = m2;
        shipment.analystId = obrien;
        data.itemLine(
            data.job(QStringLiteral("73/01101"), QStringLiteral("L"), fortyDaysAgo, QStringLiteral("MA RICE SHIPMENT")),
            QStringLiteral("73-01102"), shipment);
        data.itemLine(data.job(QStringLiteral("73/00105"), QStringLiteral("I"), tenDaysAgo),
                      QStringLiteral("73-00105"));
        LineSpec approvedResult;
        approvedResult.status = QStringLiteral("AR");
        data.itemLine(data.job(QStringLiteral("73/00106"), QStringLiteral("L"), tenDaysAgo), QStringLiteral("73-00106"),
                      approvedResult);
        // The unit stays at its default mg/kg while the MRL unit is µg/kg, and applyMrl is on; the
        // "unit errors" case looks for this line.
        LineSpec unitError;
        unitError.unitValue = QStringLiteral("µg/kg");
        unitError.applyMrl = QStringLiteral("Y");
        data.itemLine(data.job(QStringLiteral("74/00200"), QStringLiteral("L"), tenDaysAgo), QStringLiteral("74-00200"),
                      unitError);
    }

    // Kept as members so that the date cases use the very days the jobs were stored with.
    QDateTime tenDaysAgo;
    QDateTime fortyDaysAgo;
};

TEST_F(SearchConditionTest, EachFilterNarrowsTheLines)
{
    // What the search gives with nothing filled in. The JBI line is missing although jobType is
    // "ALL", so regisFlag already narrows the list by its default value.
    const QStringList all = {"73-00101", "73-01102", "74-00200"};
    struct Case {
        const char* name;
        std::function<void(ItemSearch&)> adjust;
        QStringList expected;
    };
    const QDate tenDays = tenDaysAgo.date();
    const QDate fortyDays = fortyDaysAgo.date();
    // Text filters behave as patterns: an underscore stands for one character and % for any run,
    // so "73/00___" fits 73/00101 but not 73/01101. Without a wildcard the whole value must match,
    // which is why "M" finds nothing and "M%" finds both methods. The names with an apostrophe
    // would break a statement that pasted them into its text. A cleared status must list nothing,
    // not everything.
    const std::vector<Case> cases = {
        {"nothing filled", [](ItemSearch&) {}, all},
        {"batch prefix with unfilled places", [](ItemSearch& s) { s.batchPrefix = "73/00___"; }, {"73-00101"}},
        {"batch prefix of a year", [](ItemSearch& s) { s.batchPrefix = "73/_____"; }, {"73-00101", "73-01102"}},
        {"sample prefix", [](ItemSearch& s) { s.samplePrefix = "73-011__"; }, {"73-01102"}},
        {"any shipment", [](ItemSearch& s) { s.jobType = "MA/SBS"; }, {"73-01102"}},
        {"no shipment", [](ItemSearch& s) { s.jobType = "N/A"; }, {"73-00101", "74-00200"}},
        {"one shipment type", [](ItemSearch& s) { s.jobType = "MA RICE SHIPMENT"; }, {"73-01102"}},
        {"method code as typed", [](ItemSearch& s) { s.methodCode = "M2"; }, {"73-01102"}},
        {"method code in any case", [](ItemSearch& s) { s.methodCode = "m2"; }, {"73-01102"}},
        {"method code is no prefix", [](ItemSearch& s) { s.methodCode = "M"; }, {}},
        {"method code with a wildcard", [](ItemSearch& s) { s.methodCode = "M%"; }, all},
        {"team leader with an apostrophe", [](ItemSearch& s) { s.leaderName = "O'Neil Tom"; }, {"73-01102"}},
        {"analyst with an apostrophe", [](ItemSearch& s) { s.analystName = "O'Brien Kate"; }, {"73-01102"}},
        {"analyst as a pattern", [](ItemSearch& s) { s.analystName = "Malee%"; }, {"73-00101", "74-00200"}},
        {"from date", [&](ItemSearch& s) { s.receivedFrom = tenDays; }, {"73-00101", "74-00200"}},
        {"to date keeps its whole day", [&](ItemSearch& s) { s.receivedTo = fortyDays; }, {"73-01102"}},
        {"one day", [&](ItemSearch& s) { s.receivedFrom = s.receivedTo = fortyDays; }, {"73-01102"}},
        {"day before", [&](ItemSearch& s) { s.receivedTo = fortyDays.addDays(-1); }, {}},
        {"JBI", [](ItemSearch& s) { s.regisFlag = "I"; }, {"73-00105"}},
        {"status", [](ItemSearch& s) { s.statusCode = "AR"; }, {"73-00106"}},
        {"unknown status lists nothing", [](ItemSearch& s) { s.statusCode.clear(); }, {}},
        {"unit errors", [](ItemSearch& s) { s.unitErrorsOnly = true; }, {"74-00200"}},
    };
    // Each case adjusts a fresh search, so no filter leaks into the next one. EXPECT lets the loop
    // go on after a mismatch, and the name in the message tells which case it was.
    for (const Case& c : cases) {
        ItemSearch search = everyLine();
        c.adjust(search);
        EXPECT_EQ(samples(search), c.expected) << c.name;
    }
}

// Whose lines a search lists: lines of the sections CHEM (the user's own), PES (backed up) and MIC
// (backed up once, no more), by methods M1 (a team's), M2 (a team's, inactive) and M3 (no team).
class ScopeTest : public ApprovalItemListTest {
protected:
    // A line's section is that of its analyst, and its leader comes from its method, so the five
    // lines are combinations of chemist and method.
    void SetUp() override
    {
        const qint64 pes = data.section(QStringLiteral("PES"));
        const qint64 mic = data.section(QStringLiteral("MIC"));
        leader =
            data.staff(QStringLiteral("TL1"), QStringLiteral("Wichai Boonmee"), QStringLiteral("TL"), data.chemistry());
        manager =
            data.staff(QStringLiteral("SM1"), QStringLiteral("Somsak Prasert"), QStringLiteral("SM"), data.chemistry());
        const qint64 m2 = data.method(QStringLiteral("M2"), QStringLiteral("N"));
        const qint64 m3 = data.method(QStringLiteral("M3"));
        data.team(leader, QStringLiteral("N"), {data.defaultMethod(), m2});
        data.backupSection(manager, pes);
        // The manager's own section is backed up too, which gives excludedSection something to
        // take out of the backup list.
        data.backupSection(manager, data.chemistry());
        data.backupSection(manager, mic, QStringLiteral("N"));
        const qint64 pesChemist =
            data.staff(QStringLiteral("CHM2"), QStringLiteral("Pes Chemist"), QStringLiteral("Chm"), pes);
        const qint64 micChemist =
            data.staff(QStringLiteral("CHM3"), QStringLiteral("Mic Chemist"), QStringLiteral("Chm"), mic);

        const qint64 job = data.job(QStringLiteral("73/00300"));
        // Method and analyst are the only things that vary; the lines share a job, a status and
        // the default result.
        const auto line = [&](const char* sample, std::optional<qint64> method, qint64 analyst) {
            LineSpec spec;
            spec.methodId = method;
            spec.analystId = analyst;
            data.itemLine(job, QString::fromLatin1(sample), spec);
        };
        line("73-00301", data.defaultMethod(), data.chemist());
        line("73-00302", m3, data.chemist());
        line("73-00303", m2, data.chemist());
        // This line belongs to the leader by its method but to another section by its analyst, so
        // it tells a scope by methods from a scope by section.
        line("73-00304", data.defaultMethod(), pesChemist);
        line("73-00305", m3, micChemist);
    }

    QStringList inScope(const ItemScope& scope)
    {
        ItemSearch search = everyLine();
        search.scope = scope;
        return samples(search);
    }

    qint64 leader = 0;
    qint64 manager = 0;
};

TEST_F(ScopeTest, ListsTheLinesOfTheScope)
{
    // An empty scope puts no limit on the list, so the five lines appear.
    EXPECT_EQ(inScope({}).size(), 5);
    // The leader's list crosses sections: 73-00304 comes from PES. 73-00303 is missing because its
    // method M2 is inactive, although it is in the team.
    EXPECT_EQ(inScope({.kind = ScopeKind::LeaderMethods, .staffId = leader}), (QStringList{"73-00301", "73-00304"}));
    // The manager leads no team, and that must give an empty list, not an unlimited one.
    EXPECT_EQ(inScope({.kind = ScopeKind::LeaderMethods, .staffId = manager}), QStringList{});
    EXPECT_EQ(inScope({.kind = ScopeKind::OwnSection, .sectionId = data.chemistry()}),
              (QStringList{"73-00301", "73-00302", "73-00303"}));
    // CHEM and PES have active backup rows. The row for MIC has "N", so 73-00305 stays out.
    EXPECT_EQ(inScope({.kind = ScopeKind::BackupSections, .staffId = manager}),
              (QStringList{"73-00301", "73-00302", "73-00303", "73-00304"}));
    EXPECT_EQ(inScope({.kind = ScopeKind::BackupSections, .staffId = manager, .excludedSection = data.chemistry()}),
              QStringList{"73-00304"});
    // This expectation and the next split the own section's three lines without overlap. 73-00303
    // counts as a non-team line, since an inactive method is treated as having no team.
    EXPECT_EQ(inScope({.kind = ScopeKind::OwnSection, .sectionId = data.chemistry(), .team = TeamScope::TeamMethods}),
              QStringList{"73-00301"});
    EXPECT_EQ(
        inScope({.kind = ScopeKind::OwnSection, .sectionId = data.chemistry(), .team = TeamScope::NonTeamMethods}),
        (QStringList{"73-00302", "73-00303"}));
}

// Plain TEST without a fixture, because these functions work from their arguments alone.
TEST(ScopeRuleTest, FollowsTheUsersFlagsAndChoices)
{
    const ApprovalUser labManager{.staffId = 5, .sectionId = 2, .labManager = true, .sectionManager = true};
    const ApprovalUser sectionManager{.staffId = 6, .sectionId = 3, .sectionManager = true};
    const ApprovalUser withoutFlags{.staffId = 7, .sectionId = 4};

    // The lab manager flag wins over the section manager flag, and the section and team choices
    // are ignored: the scope stays empty, which means no limit.
    EXPECT_EQ(TeamLeaderTabScope(labManager, SectionChoice::Backup, TeamChoice::Team, 3), ItemScope{});
    // Without a manager flag the tab is tied to the methods the user leads, by staff id 7,
    // whatever the choices say.
    EXPECT_EQ(TeamLeaderTabScope(withoutFlags, SectionChoice::Own, TeamChoice::NonTeam, 3),
              (ItemScope{.kind = ScopeKind::LeaderMethods, .staffId = 7}));
    // The fourth argument decides whether the team choice counts: it is kept for 3 here and for 2
    // below, but dropped for 4, where the whole own section is listed.
    EXPECT_EQ(TeamLeaderTabScope(sectionManager, SectionChoice::Own, TeamChoice::NonTeam, 3),
              (ItemScope{.kind = ScopeKind::OwnSection, .sectionId = 3, .team = TeamScope::NonTeamMethods}));
    EXPECT_EQ(TeamLeaderTabScope(sectionManager, SectionChoice::Own, TeamChoice::Team, 2),
              (ItemScope{.kind = ScopeKind::OwnSection, .sectionId = 3, .team = TeamScope::TeamMethods}));
    EXPECT_EQ(TeamLeaderTabScope(sectionManager, SectionChoice::Own, TeamChoice::Team, 4),
              (ItemScope{.kind = ScopeKind::OwnSection, .sectionId = 3}));
    // Backup leaves out the manager's own section 3, and the team choice has no effect in this
    // call.
    EXPECT_EQ(TeamLeaderTabScope(sectionManager, SectionChoice::Backup, TeamChoice::NonTeam, 0),
              (ItemScope{.kind = ScopeKind::BackupSections, .staffId = 6, .excludedSection = 3}));
    // Unlike the team leader tab, this one sets no excludedSection, so a backup row for the
    // manager's own section would still bring in its lines.
    EXPECT_EQ(SectionTabScope(sectionManager, SectionChoice::Backup),
              (ItemScope{.kind = ScopeKind::BackupSections, .staffId = 6}));
    EXPECT_EQ(SectionTabScope(sectionManager, SectionChoice::Own),
              (ItemScope{.kind = ScopeKind::OwnSection, .sectionId = 3}));
    EXPECT_EQ(SectionTabScope(withoutFlags, SectionChoice::Own), ItemScope{});
}

} // namespace
} // namespace pelmora::approval
