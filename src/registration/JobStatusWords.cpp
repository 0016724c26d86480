/*
 * Turns the statuses of a job's lines into the one word shown for the job, along two separate
 * paths. The confirm path runs a fixed series of checks over the lines of every sample, and each
 * check that passes replaces the word carried over from the one before. The other path ranks each
 * line's status and turns the code with the lowest rank number into text. Both trim the line
 * statuses before comparing them, and neither changes the samples.
 */
#include "registration/JobStatusWords.h"

#include "workflow/StatusCodes.h"
#include "workflow/StatusVocabulary.h"

namespace pelmora::registration {

namespace {

// Acceptance runs one way: a line in "F" passes the check for "A", but a line in "A" fails the
// check for "F".
bool lineQualifies(const QString& status, const QString& statusCode)
{
    if (status == statusCode || status == workflow::status::Canceled)
        return true;
    if (statusCode == workflow::status::Approved)
        return status == workflow::status::FinalApproved || status == workflow::status::Finished;
    if (statusCode == workflow::status::FinalApproved)
        return status == workflow::status::Finished;
    return false;
}

QString wordOf(const QString& wordCode)
{
    if (wordCode == workflow::status::Finished)
        return QStringLiteral("Finished");
    if (wordCode == workflow::status::Approved)
        return QStringLiteral("Approved");
    if (wordCode == workflow::status::FinalApproved)
        return QStringLiteral("Final Approved");
    return QStringLiteral("Processing");
}

// The rank of a line status (1 is the most urgent) and the code it stands for; 0 when it has none.
std::pair<int, QString> rankOf(const QString& status)
{
    static const QList<std::pair<QStringList, QString>> kRanks{
        {{QStringLiteral("SE")}, QStringLiteral("SE")},
        {{QStringLiteral("RE"), QStringLiteral("P"), QStringLiteral("RR"), QStringLiteral("RM"), QStringLiteral("RJ"),
          QStringLiteral("AR")},
         QStringLiteral("P")},
        {{QStringLiteral("A")}, QStringLiteral("A")},
        {{QStringLiteral("FA")}, QStringLiteral("FA")},
        {{QStringLiteral("F")}, QStringLiteral("F")},
        {{QStringLiteral("CA")}, QStringLiteral("CA")},
        {{QStringLiteral("C")}, QStringLiteral("C")},
        {{QStringLiteral("E")}, QStringLiteral("E")},
    };
    for (int rank = 0; rank < kRanks.size(); ++rank) {
        if (kRanks[rank].first.contains(status))
            return {rank + 1, kRanks[rank].second};
    }
    return {0, QString()};
}

QString highestRankWord(const QList<SampleRecord>& samples)
{
    int best = 0;
    QString code;
    for (const SampleRecord& sample : samples) {
        for (const workflow::TestLineRecord& line : sample.Lines) {
            const auto [rank, lineCode] = rankOf(line.Status.trimmed());
            // A best of 0 means that no ranked line was met yet, so the first one is taken
            // whatever its rank. Lines in "F", "RR" and "A" have the ranks 5, 2 and 3, so best
            // ends at 2 and code at "P".
            if (rank != 0 && (best == 0 || rank < best)) {
                best = rank;
                code = lineCode;
            }
        }
    }
    return workflow::StatusCodeToText(code);
}

} // namespace

QString SetJobMessageIfAll(const QList<SampleRecord>& samples, const QString& statusCode, const QString& wordCode,
                           const QString& current)
{
    for (const SampleRecord& sample : samples) {
        for (const workflow::TestLineRecord& line : sample.Lines) {
            if (!lineQualifies(line.Status.trimmed(), statusCode))
                return current;
        }
    }
    return wordOf(wordCode);
}

QString JobStatusWordAfterConfirm(const QList<SampleRecord>& samples, const QString& current)
{
    static const QList<std::pair<QString, QString>> kChecks{
        {QStringLiteral("RE"), QStringLiteral("P")}, {QStringLiteral("P"), QStringLiteral("P")},
        {QStringLiteral("RR"), QStringLiteral("P")}, {QStringLiteral("RM"), QStringLiteral("P")},
        {QStringLiteral("RJ"), QStringLiteral("P")}, {QStringLiteral("AR"), QStringLiteral("P")},
        {QStringLiteral("A"), QStringLiteral("A")},  {QStringLiteral("FA"), QStringLiteral("FA")},
        {QStringLiteral("F"), QStringLiteral("F")},
    };
    QString word = current;
    // The last match wins, so the order of the checks decides the word. With all lines in "F" the
    // checks for "A", "FA" and "F" pass in turn and the word ends as "Finished"; with lines in "A"
    // and "F" only the check for "A" passes. Lines in "RE" and "P" together pass no check and
    // leave current. A job without lines, or with canceled lines only, passes every check and ends
    // as "Finished".
    for (const auto& [statusCode, wordCode] : kChecks)
        word = SetJobMessageIfAll(samples, statusCode, wordCode, word);
    return word;
}

QString RecomputeJobStatusText(const QList<SampleRecord>& samples)
{
    return highestRankWord(samples);
}

} // namespace pelmora::registration
