/*
 * Checks the texts computed for a certificate: the commenced and complete dates, and the marks and
 * legend of the bodies linked to its lines. Each test inserts lines, links and split reports
 * through the shared jobs helper, then has CertificateFormulaValues compute a subject, either a
 * sample or a split report, for one or more window variants. The variants differ in date format
 * and in which lines they count, so most tests put the same data through several of them. The
 * recent-data bound is database state, so it affects the computations made after it is set.
 */
#include "support/CertificateJobs.h"

#include "sampledetail/CertificateFormulaValues.h"
#include "support/TestDatabase.h"

using namespace pelmora::sampledetail;

namespace pelmora::test {

namespace {

// The texts one variant must give for a subject; an empty string means that nothing is printed.
struct Expected {
    FormulaVariant variant;
    const char* commenced;
    const char* complete;
    const char* marks;
};

// Names the variant in a failure message, since one call of expectTexts() checks several.
const char* variantName(FormulaVariant variant)
{
    switch (variant) {
    case FormulaVariant::SampleDetail:
        return "sample detail";
    case FormulaVariant::Information:
        return "information";
    case FormulaVariant::SplitDraft:
        return "split draft";
    }
    return "";
}

// Passing {} for a date makes an invalid QDate, which stands for a line without that date.
LineValues dated(QDate commence, QDate result, const QString& status = QStringLiteral("A"))
{
    LineValues v;
    v.commence = commence;
    v.result = result;
    v.status = status;
    return v;
}

} // namespace

class CertificateFormulaValuesTest : public DbTest {
protected:
    // Builds a new calculator for each case, so nothing read for one variant can carry over to the
    // next. The texts become std::string because the expected ones are plain char pointers, which
    // would otherwise be compared as addresses or need converting.
    void expectTexts(const CertificateSubject& subject, std::initializer_list<Expected> cases)
    {
        for (const Expected& c : cases) {
            const CertificateTexts texts = CertificateFormulaValues(db()).compute(subject, c.variant);
            EXPECT_EQ(texts.commencedDate.toStdString(), c.commenced) << variantName(c.variant);
            EXPECT_EQ(texts.completeDate.toStdString(), c.complete) << variantName(c.variant);
            EXPECT_EQ(texts.isoMarks().toStdString(), c.marks) << variantName(c.variant);
        }
    }

    // Must stay the first member: job and item are initialised in the order declared, and both
    // insert their rows through it.
    CertificateJobs jobs{db()};
    qint64 job = jobs.addJob(QStringLiteral("58/00001"));
    qint64 item = jobs.addItem(QStringLiteral("Lead (Pb)"));
};

TEST_F(CertificateFormulaValuesTest, WithoutADatedLineBothDatesAreEmpty)
{
    // Has a result date but no commence date. Such a line does not count as dated, so 20 March
    // must not appear as the complete date.
    jobs.addItemLine(job, QStringLiteral("58-00001"), item, 1, dated({}, {2015, 3, 20}));
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    jobs.addDetailLine(group, item, 2);
    jobs.addLineToSplit(QStringLiteral("58-00001/01"), group);
    // The last subject is a sample with an empty ID, which must give empty texts too.
    for (const CertificateSubject& subject :
         {CertificateSubject::sample(QStringLiteral("58-00001")),
          CertificateSubject::splitReport(QStringLiteral("58-00001/01")), CertificateSubject::sample(QString())}) {
        expectTexts(subject, {{FormulaVariant::SampleDetail, "", "", ""},
                              {FormulaVariant::Information, "", "", ""},
                              {FormulaVariant::SplitDraft, "", "", ""}});
    }
}

// The earliest commence date and the latest result date of the item lines and detail lines,
// cancelled ones included, in each window's format; a dated line without a result leaves the
// latest result date to the others.
TEST_F(CertificateFormulaValuesTest, EarliestCommenceAndLatestResultInEachWindowsFormat)
{
    // The two dates may come from different lines. Here the commence dates are 12, 3 and 14 March
    // and the result dates 20 and 25 March, so the cancelled detail line supplies both the
    // earliest and the latest.
    jobs.addItemLine(job, QStringLiteral("58-00001"), item, 1, dated({2015, 3, 12}, {2015, 3, 20}));
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    jobs.addDetailLine(group, item, 2, dated({2015, 3, 3}, {2015, 3, 25}, QStringLiteral("C")));
    jobs.addDetailLine(group, item, 3, dated({2015, 3, 14}, {}));
    // Another sample of the same job with a wider span; 1 or 31 March in the texts would mean that
    // its line was counted.
    jobs.addItemLine(job, QStringLiteral("58-00002"), item, 1, dated({2015, 3, 1}, {2015, 3, 31}));
    expectTexts(CertificateSubject::sample(QStringLiteral("58-00001")),
                {
                    {FormulaVariant::SampleDetail, "March 3 ,2015", "March 25 ,2015", ""},
                    {FormulaVariant::Information, "March 03, 2015", "March 25, 2015", ""},
                    {FormulaVariant::SplitDraft, "March 3 ,2015", "March 25 ,2015", ""},
                });

    // With no result date on any line, the commenced date is still printed and the complete date
    // stays empty.
    jobs.addItemLine(job, QStringLiteral("58-00003"), item, 1, dated({2015, 1, 5}, {}));
    expectTexts(CertificateSubject::sample(QStringLiteral("58-00003")),
                {{FormulaVariant::SampleDetail, "January 5 ,2015", "", ""}});
}

TEST_F(CertificateFormulaValuesTest, OnlyTheSampleDetailWindowLeavesOutLinesBelowTheRecentDataBound)
{
    const qint64 body = jobs.addBody(QStringLiteral("*"), QStringLiteral("Bureau"), QStringLiteral("Active"), 1);
    const qint64 line = jobs.addItemLine(job, QStringLiteral("58-00001"), item, 1, dated({2015, 3, 12}, {2015, 3, 20}));
    jobs.markLine(line, body);
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    jobs.markDetail(jobs.addDetailLine(group, item, 2, dated({2015, 3, 3}, {2015, 3, 25})), body);
    // One above the group line's id, and so above the item line inserted before it. Both lines
    // fall below the bound, and the sample detail window loses the marks along with the dates.
    jobs.setRecentDataBound(group + 1);
    expectTexts(CertificateSubject::sample(QStringLiteral("58-00001")),
                {
                    {FormulaVariant::SampleDetail, "", "", ""},
                    {FormulaVariant::Information, "March 03, 2015", "March 25, 2015", "*"},
                    {FormulaVariant::SplitDraft, "March 3 ,2015", "March 25 ,2015", "*"},
                });
}

// Each active body once, in the bodies' order (order number, then id), whatever the order of
// the links; inactive bodies never.
TEST_F(CertificateFormulaValuesTest, ActiveBodiesOnceInTheirOrder)
{
    // Inserted as #, +, *, A' with order numbers 2, 0, 1, 3, so neither the order of insertion nor
    // that of the ids gives the expected *, #, A'.
    const qint64 second = jobs.addBody(QStringLiteral("#"), QStringLiteral("Council"), QStringLiteral("Active"), 2);
    // Its order number 0 would put it first if inactive bodies were counted.
    const qint64 inactive = jobs.addBody(QStringLiteral("+"), QStringLiteral("Former"), QStringLiteral("Inactive"), 0);
    const qint64 first = jobs.addBody(QStringLiteral("*"), QStringLiteral("Bureau"), QStringLiteral("Active"), 1);
    const qint64 quoted =
        jobs.addBody(QStringLiteral("A'"), QStringLiteral("O'Neill Scheme"), QStringLiteral("Active"), 3);
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    // Three item lines and three detail lines repeat the same links, so each body is met several
    // times and must still be printed once.
    for (int i = 0; i < 3; ++i) {
        const qint64 line = jobs.addItemLine(job, QStringLiteral("58-00001"), item, i + 1);
        jobs.markLine(line, second);
        jobs.markLine(line, inactive);
        jobs.markDetail(jobs.addDetailLine(group, item, i + 4), first);
    }
    // A group line's own link counts in this window, beside those of item and detail lines.
    jobs.markLine(group, quoted);
    const CertificateTexts texts = CertificateFormulaValues(db()).compute(
        CertificateSubject::sample(QStringLiteral("58-00001")), FormulaVariant::SampleDetail);
    EXPECT_EQ(texts.isoMarks(), QStringLiteral("*,#,A'"));
    // The legend has one line for each mark, in the order of the marks.
    EXPECT_EQ(texts.legend(), QStringLiteral("* Bureau\n# Council\nA' O'Neill Scheme"));
    EXPECT_EQ(texts.bodies.value(0).id, first);
}

// The information window takes marks only from lines whose item's name is printed; group lines
// bring none there.
TEST_F(CertificateFormulaValuesTest, HiddenItemsBringMarksOnlyOutsideTheInformationWindow)
{
    // "N" keeps this item's name off the certificate; the fixture's own item is printed.
    const qint64 hidden = jobs.addItem(QStringLiteral("Cadmium"), QStringLiteral("N"));
    const qint64 ofHidden =
        jobs.addBody(QStringLiteral("H"), QStringLiteral("Hidden scheme"), QStringLiteral("Active"), 1);
    const qint64 ofGroup =
        jobs.addBody(QStringLiteral("G"), QStringLiteral("Group scheme"), QStringLiteral("Active"), 2);
    const qint64 ofVisible =
        jobs.addBody(QStringLiteral("V"), QStringLiteral("Visible scheme"), QStringLiteral("Active"), 3);
    // The hidden item is linked through an item line here and through a detail line below, so the
    // information window has to leave it out on both paths. None of these lines is dated: marks do
    // not depend on dates.
    jobs.markLine(jobs.addItemLine(job, QStringLiteral("58-00001"), hidden, 1), ofHidden);
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    jobs.markLine(group, ofGroup);
    jobs.markDetail(jobs.addDetailLine(group, hidden, 2), ofHidden);
    jobs.markDetail(jobs.addDetailLine(group, item, 3), ofVisible);
    expectTexts(CertificateSubject::sample(QStringLiteral("58-00001")),
                {
                    {FormulaVariant::SampleDetail, "", "", "H,G,V"},
                    {FormulaVariant::Information, "", "", "V"},
                    {FormulaVariant::SplitDraft, "", "", "H,G,V"},
                });
}

// A detail line counts for a split report's dates through its group line's membership, and for
// its marks through its own: the group line's other detail line, in another report, brings its
// dates but not its mark. The recent-data bound holds for the dates only.
TEST_F(CertificateFormulaValuesTest, SplitReportDatesThroughTheGroupLineAndMarksThroughTheMembers)
{
    // Report 01 holds only the first detail line, dated 10 to 15 March, yet its dates must be 1
    // and 30 March, taken from the second one under the same group line. Its marks are * from its
    // own member and G from the group line, without the second line's #.
    const qint64 ofFirst = jobs.addBody(QStringLiteral("*"), QStringLiteral("Bureau"), QStringLiteral("Active"), 1);
    const qint64 ofSecond = jobs.addBody(QStringLiteral("#"), QStringLiteral("Council"), QStringLiteral("Active"), 2);
    const qint64 ofGroup =
        jobs.addBody(QStringLiteral("G"), QStringLiteral("Group scheme"), QStringLiteral("Active"), 3);
    const qint64 group = jobs.addGroupLine(job, QStringLiteral("58-00001"), jobs.addGroup(QStringLiteral("Metals")));
    jobs.markLine(group, ofGroup);
    const qint64 inFirst = jobs.addDetailLine(group, item, 1, dated({2015, 3, 10}, {2015, 3, 15}));
    const qint64 inSecond = jobs.addDetailLine(group, item, 2, dated({2015, 3, 1}, {2015, 3, 30}));
    jobs.markDetail(inFirst, ofFirst);
    jobs.markDetail(inSecond, ofSecond);
    // Belongs to report 02 only and has the widest span, so 1 February or 1 April in report 01
    // would show that dates leak between reports.
    const qint64 line = jobs.addItemLine(job, QStringLiteral("58-00001"), item, 3, dated({2015, 2, 1}, {2015, 4, 1}));
    jobs.addDetailToSplit(QStringLiteral("58-00001/01"), inFirst);
    jobs.addDetailToSplit(QStringLiteral("58-00001/02"), inSecond);
    jobs.addLineToSplit(QStringLiteral("58-00001/02"), line);

    expectTexts(CertificateSubject::splitReport(QStringLiteral("58-00001/01")),
                {
                    {FormulaVariant::SampleDetail, "March 1 ,2015", "March 30 ,2015", "*,G"},
                    {FormulaVariant::SplitDraft, "March 1 ,2015", "March 30 ,2015", "*,G"},
                });
    // Now above every group-table line of the test. The sample detail window loses the dates, but
    // unlike for a sample it keeps the marks; the split draft is unchanged.
    jobs.setRecentDataBound(line + 1);
    expectTexts(CertificateSubject::splitReport(QStringLiteral("58-00001/01")),
                {
                    {FormulaVariant::SampleDetail, "", "", "*,G"},
                    {FormulaVariant::SplitDraft, "March 1 ,2015", "March 30 ,2015", "*,G"},
                });
}

} // namespace pelmora::test
