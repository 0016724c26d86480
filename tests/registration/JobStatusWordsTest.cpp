/*
 * Checks the two rules that turn the status codes of a job's lines into one job word. One starts
 * from the present word and replaces it only when the lines together qualify; the other ignores
 * the present word and takes the highest ranking line. A table runs both rules over the same
 * samples, so that their differences show side by side.
 */
#include "registration/JobStatusWords.h"

#include <gtest/gtest.h>

using namespace pelmora::registration;
using namespace pelmora::workflow;

namespace {

struct Line {
    const char* status;
};

struct WordCase {
    const char* name;
    QList<QList<Line>> samples; // the lines of each sample
    const char* afterConfirm;   // from "Sample Entered"
    const char* recomputed;     // every line, highest rank
};

// Fills in nothing but the status of each line, the one input that the cases vary.
QList<SampleRecord> jobOf(const QList<QList<Line>>& lines)
{
    QList<SampleRecord> samples;
    for (const QList<Line>& sampleLines : lines) {
        SampleRecord sample;
        for (const Line& l : sampleLines) {
            TestLineRecord line;
            line.Status = QString::fromLatin1(l.status);
            sample.Lines.append(line);
        }
        samples.append(sample);
    }
    return samples;
}

class JobStatusWordsTest : public ::testing::TestWithParam<WordCase> {};

TEST_P(JobStatusWordsTest, BothRulesGiveTheirWord)
{
    const WordCase& c = GetParam();
    const QList<SampleRecord> samples = jobOf(c.samples);
    EXPECT_EQ(JobStatusWordAfterConfirm(samples, "Sample Entered"), QString::fromLatin1(c.afterConfirm));
    EXPECT_EQ(RecomputeJobStatusText(samples), QString::fromLatin1(c.recomputed));
}

// In the recomputed word the less advanced state wins: F with SE gives "Sample Entered", and A
// with FA and C gives "Approved". The confirm rule has no such ranking: RE with P fits no single
// word, so "Sample Entered" stays. Without samples no line can fail its condition, which gives
// "Finished", while the recomputed word is empty. Codes are trimmed, as " C " shows.
INSTANTIATE_TEST_SUITE_P(
    Cases, JobStatusWordsTest,
    ::testing::Values(WordCase{"AllCanceled", {{{"C"}}, {{"C"}, {" C "}}}, "Finished", "Canceled"},
                      WordCase{"ResultEnteredWithProcessing", {{{"RE"}, {"P"}}}, "Sample Entered", "Processing"},
                      WordCase{"OneCodeInProgress", {{{"RR"}, {"C"}}, {{"RR"}}}, "Processing", "Processing"},
                      WordCase{"ApprovedWithApprovedResult", {{{"A"}, {"AR"}}}, "Sample Entered", "Processing"},
                      WordCase{"ApprovedFinalAndCanceled", {{{"A"}, {"FA"}}, {{"C"}}}, "Approved", "Approved"},
                      WordCase{"FinalApprovedAndFinished", {{{"FA"}, {"F"}}}, "Final Approved", "Final Approved"},
                      WordCase{"ReworkedWithFinished", {{{"R"}, {"F"}}}, "Sample Entered", "Finished"},
                      WordCase{"FinishedWithANewLine", {{{"F"}, {"SE"}}}, "Sample Entered", "Sample Entered"},
                      WordCase{"SampleWithoutLines", {{}, {{"F"}}}, "Finished", "Finished"},
                      WordCase{"NoSamples", {}, "Finished", ""},
                      WordCase{"UnrankedOnly", {{{"CR"}, {""}}}, "Sample Entered", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// A line with F also qualifies for "Approved", but SE does not, and A does not qualify for FA. One
// such line is enough to keep the word passed in.
TEST(JobStatusWordsTest, TheAllLinesRuleKeepsTheWordWhenALineDoesNotQualify)
{
    const QList<SampleRecord> samples = jobOf({{{"A"}, {"SE"}}});
    EXPECT_EQ(SetJobMessageIfAll(samples, "A", "A", "Processing"), "Processing");
    EXPECT_EQ(SetJobMessageIfAll(jobOf({{{"A"}, {"F"}}}), "A", "A", "Processing"), "Approved");
    EXPECT_EQ(SetJobMessageIfAll(jobOf({{{"FA"}, {"A"}}}), "FA", "FA", "Processing"), "Processing");
}

} // namespace
