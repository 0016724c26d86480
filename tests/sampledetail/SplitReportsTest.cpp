/*
 * Checks how the lines of a sample are divided into numbered split reports and kept there. The
 * tests take the unsplit lines from SplitReports, save a choice of them under a report number, and
 * read back both the report and what is left to offer. A report exists only through its stored
 * lines, so removing the last one frees its number and renumbering closes the gap. Further tests
 * cover numbers already in use, the limit of 99, and two connections saving the same line.
 */
#include "support/CertificateJobs.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "sampledetail/SplitReports.h"
#include "support/TestDatabase.h"

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

const QString kSample = QStringLiteral("62-00005");

// The run number is padded to two digits: report(3) is 62-00005/03.
QString report(int run)
{
    return kSample + QStringLiteral("/%1").arg(run, 2, 10, QLatin1Char('0'));
}

QStringList itemsOf(const QList<SplitLine>& lines)
{
    QStringList items;
    for (const SplitLine& line : lines)
        items << line.item;
    return items;
}

} // namespace

// A sample of four item lines (Moisture, Ash, Protein, Fat) and a group line with two items
// (Lead, Cadmium), all with an analyst; the lines are offered in this order.
class SplitReportsTest : public DbTest {
protected:
    SplitReportsTest()
    {
        // Set on every line below because a line without an analyst is not offered for splitting.
        analyst = jobs.addStaff(QStringLiteral("AN1"), QStringLiteral("SOMCHAI Analyst"), QStringLiteral("Analyst"));
        job = jobs.addJob(QStringLiteral("62/00005"));
        LineValues values;
        values.analyst = analyst;
        values.amount = 350.5;
        // Item lines take order numbers 1 to 4, and the detail lines go on with 5 and 6, which
        // gives the order of offering that the tests compare.
        int order = 0;
        for (const char* name : {"Moisture", "Ash", "Protein", "Fat"})
            jobs.addItemLine(job, kSample, jobs.addItem(QString::fromLatin1(name)), ++order, values);
        const qint64 group = jobs.addGroupLine(job, kSample, jobs.addGroup(QStringLiteral("Heavy metals")), {}, values);
        jobs.addDetailLine(group, jobs.addItem(QStringLiteral("Lead")), 5, values);
        jobs.addDetailLine(group, jobs.addItem(QStringLiteral("Cadmium")), 6, values);
    }

    // Reads the database again at each call, so it reflects the saves made before it.
    QList<SplitLine> unsplit() { return reports.unsplitLines(job, kSample); }
    // The unsplit lines whose items are named.
    QList<SplitLine> lines(const QStringList& items)
    {
        // Keeps the order of offering, not that of the names passed. A name already split or
        // misspelt is skipped silently, so the result can be shorter than the request.
        QList<SplitLine> chosen;
        for (const SplitLine& line : unsplit()) {
            if (items.contains(line.item))
                chosen << line;
        }
        return chosen;
    }
    QStringList revisions(const QString& reportNo)
    {
        // One text for each stored line of the report, as the revision is kept on the line. A NULL
        // is read as the word NULL to tell it from an empty revision.
        db::Query q(db(), "SELECT coalesce(revise, 'NULL') FROM splitsample WHERE report_no = :r ORDER BY id");
        q.bind(":r", reportNo).exec();
        QStringList texts;
        while (q.next())
            texts << q.text(0);
        return texts;
    }

    CertificateJobs jobs{db()};
    SplitReports reports{db()};
    qint64 analyst = 0;
    qint64 job = 0;
};

TEST_F(SplitReportsTest, LinesAreOfferedUntilTheyAreSplitWithTheirColumns)
{
    // Made with N, so its line comes back with visible false, yet it is still offered. Its
    // cancelled status does not hold it back either.
    const qint64 hidden = jobs.addItem(QStringLiteral("Colour"), QStringLiteral("N"));
    LineValues cancelled;
    cancelled.status = QStringLiteral("C");
    cancelled.analyst = analyst;
    jobs.addItemLine(job, kSample, hidden, 9, cancelled);
    jobs.addItemLine(job, kSample, jobs.addItem(QStringLiteral("No analyst")), 10);
    // The same sample number under another job: its line must stay out, as lines are listed by job
    // and sample.
    const qint64 otherJob = jobs.addJob(QStringLiteral("62/00006"));
    LineValues values;
    values.analyst = analyst;
    jobs.addItemLine(otherJob, kSample, jobs.addItem(QStringLiteral("Other job")), 1, values);

    // Order number 1 is Moisture, so its method shows the code in brackets, while Ash, at 2, has
    // no code and shows an empty method.
    db::execute(db(),
                "UPDATE sample_regis_group SET method_code = 'AOAC-1' WHERE sample_regis_id = :job AND order_no = 1",
                {{":job", job}});

    const QList<SplitLine> offered = unsplit();
    EXPECT_EQ(itemsOf(offered), (QStringList{"Moisture", "Ash", "Protein", "Fat", "Lead", "Cadmium", "Colour"}));
    const SplitLine& moisture = offered.front();
    EXPECT_FALSE(moisture.isDetail());
    EXPECT_EQ(moisture.flag(), "g");
    EXPECT_EQ(moisture.method, "AOAC 2007.01[AOAC-1]");
    EXPECT_EQ(offered.at(1).method, ""); // no method code
    // Stored as "SOMCHAI Analyst": the name is shown with one leading capital and the rest in
    // small letters.
    EXPECT_EQ(moisture.analyst, "Somchai analyst");
    EXPECT_EQ(moisture.price, "350.5");
    EXPECT_TRUE(moisture.visible);
    const SplitLine& lead = offered.at(4);
    EXPECT_TRUE(lead.isDetail());
    EXPECT_EQ(lead.flag(), "d");
    // Lead and Cadmium share one group line, so the group line id alone does not identify a detail
    // line.
    EXPECT_EQ(lead.groupLineId, offered.at(5).groupLineId);
    EXPECT_FALSE(offered.last().visible);

    // One item line and one detail line of a group go into the same report; Cadmium stays on offer
    // though Lead of its group is taken.
    ASSERT_EQ(reports.save(kSample, report(1), true, lines({"Ash", "Lead"}), {}).result,
              SplitSaveOutcome::Result::Saved);
    EXPECT_EQ(itemsOf(unsplit()), (QStringList{"Moisture", "Protein", "Fat", "Cadmium", "Colour"}));
    EXPECT_EQ(itemsOf(reports.report(report(1)).lines), (QStringList{"Ash", "Lead"}));
}

TEST_F(SplitReportsTest, NumbersRevisionsAndRenumbering)
{
    using Result = SplitSaveOutcome::Result;
    EXPECT_TRUE(reports.reportNumbers(kSample).isEmpty());
    EXPECT_EQ(SplitReports::nextNumber(kSample, {}), report(1));

    // New twice, then a Save under the second number only: the first is gone and ".." closes the gap.
    EXPECT_EQ(SplitReports::nextNumber(kSample, {report(1)}), report(2));
    EXPECT_EQ(reports.save(kSample, report(2), true, lines({"Moisture"}), QStringLiteral("R1")).reportNo, report(2));
    EXPECT_EQ(reports.reportNumbers(kSample), QStringList{report(2)});
    // The result is the number of reports given a new number: only 02 moves, to 01.
    EXPECT_EQ(reports.renumber(kSample), 1);
    EXPECT_EQ(reports.reportNumbers(kSample), QStringList{report(1)});
    EXPECT_EQ(itemsOf(reports.report(report(1)).lines), QStringList{"Moisture"});

    // 01, 02 and 03; 02 emptied, then renumbered: each keeps its lines and revision.
    reports.save(kSample, report(2), true, lines({"Ash"}), QStringLiteral("Rev 'B'"));
    reports.save(kSample, report(3), true, lines({"Protein", "Lead"}), QStringLiteral("  C  "));
    // The result counts the lines removed; Ash was the only one, so report 02 disappears with it.
    EXPECT_EQ(reports.remove(report(2), reports.report(report(2)).lines), 1);
    EXPECT_EQ(reports.reportNumbers(kSample), (QStringList{report(1), report(3)}));
    reports.renumber(kSample);
    EXPECT_EQ(reports.reportNumbers(kSample), (QStringList{report(1), report(2)}));
    EXPECT_EQ(itemsOf(reports.report(report(2)).lines), (QStringList{"Protein", "Lead"}));
    // Saved with blanks around it, the revision is stored trimmed, and it moves along when 03
    // becomes 02.
    EXPECT_EQ(reports.report(report(2)).revise, "C");

    // A revision with no line ticked reaches every line of the report and adds none; an empty one
    // is stored as the empty text; an apostrophe is kept.
    EXPECT_EQ(reports.save(kSample, report(2), false, {}, QStringLiteral("O'Neil")).result, Result::Saved);
    EXPECT_EQ(revisions(report(2)), (QStringList{"O'Neil", "O'Neil"}));
    // Fat joins Protein and Lead, and the null text passed as revision is stored as empty text on
    // all three lines, old and new.
    reports.save(kSample, report(2), false, lines({"Fat"}), QString());
    EXPECT_EQ(revisions(report(2)), (QStringList{"", "", ""}));

    // A new number without lines stores nothing.
    EXPECT_EQ(reports.save(kSample, report(3), true, {}, QStringLiteral("x")).result, Result::Saved);
    EXPECT_EQ(reports.reportNumbers(kSample).size(), 2);
}

TEST_F(SplitReportsTest, AReportNumberIsNeverHandedOutTwiceAndNotPastNinetyNine)
{
    using Result = SplitSaveOutcome::Result;
    // Another user stored the number shown meanwhile: the lines get the next free number.
    ASSERT_EQ(reports.save(kSample, report(1), true, lines({"Moisture"}), {}).reportNo, report(1));
    // The true flag marks the number as new. As 01 is taken, the save moves on to 02, and callers
    // must go on with the returned number, not the one they passed.
    const SplitSaveOutcome second = reports.save(kSample, report(1), true, lines({"Ash"}), {});
    EXPECT_EQ(second.result, Result::Saved);
    EXPECT_EQ(second.reportNo, report(2));
    EXPECT_EQ(itemsOf(reports.report(report(1)).lines), QStringList{"Moisture"});

    // Numbers sort by their run number, and New stops at 99.
    jobs.addLineToSplit(report(99), lines({"Protein"}).front().groupLineId);
    EXPECT_EQ(reports.reportNumbers(kSample), (QStringList{report(1), report(2), report(99)}));
    // The next number follows the highest one in the list, whatever its order. With 99 and 07
    // there is none, although 08 is free.
    EXPECT_EQ(SplitReports::nextNumber(kSample, {report(99), report(7)}), std::nullopt);
    // With 99 taken there is no later number to move to, so the save throws and Fat stays unsplit.
    EXPECT_THROW(reports.save(kSample, report(99), true, lines({"Fat"}), {}), db::DbError);
    EXPECT_EQ(itemsOf(unsplit()), (QStringList{"Fat", "Lead", "Cadmium"}));

    // A report emptied by another user is gone for a Save that still shows it.
    EXPECT_EQ(reports.save(kSample, report(5), false, lines({"Fat"}), {}).result, Result::Gone);
}

TEST_F(SplitReportsTest, TwoUsersPuttingOneLineIntoTwoReportsOneIsRefusedWholly)
{
    // Both users listed the same unsplit lines.
    const QList<SplitLine> seen = unsplit();
    // The name must be one of the listed items, as the search result is dereferenced without a
    // check for the end.
    const auto line = [&](const QString& item) {
        return *std::find_if(seen.begin(), seen.end(), [&](const SplitLine& l) { return l.item == item; });
    };
    // Declared before otherUser, which works on this connection, so that it is destroyed after it.
    std::unique_ptr<db::Database> other = database().openAnotherConnection();
    SplitReports otherUser(*other);
    ASSERT_EQ(reports.save(kSample, report(1), true, {line("Ash"), line("Cadmium")}, {}).result,
              SplitSaveOutcome::Result::Saved);

    // Fat is free and comes first, but Ash was split meanwhile. The whole save is refused and the
    // outcome names Ash; Fat is still unsplit at the end and no report 02 exists.
    const SplitSaveOutcome refusedItem = otherUser.save(kSample, report(2), true, {line("Fat"), line("Ash")}, {});
    EXPECT_EQ(refusedItem.result, SplitSaveOutcome::Result::AlreadySplit);
    EXPECT_EQ(refusedItem.line, "Ash");
    // The same rule for detail lines added to an existing report: Cadmium is taken, so Lead is not
    // added to 01 either.
    const SplitSaveOutcome refusedDetail =
        otherUser.save(kSample, report(1), false, {line("Lead"), line("Cadmium")}, {});
    EXPECT_EQ(refusedDetail.result, SplitSaveOutcome::Result::AlreadySplit);
    EXPECT_EQ(refusedDetail.line, "Cadmium");

    EXPECT_EQ(reports.reportNumbers(kSample), QStringList{report(1)});
    EXPECT_EQ(itemsOf(reports.report(report(1)).lines), (QStringList{"Ash", "Cadmium"}));
    EXPECT_EQ(itemsOf(unsplit()), (QStringList{"Moisture", "Protein", "Fat", "Lead"}));
}

} // namespace pelmora::test
