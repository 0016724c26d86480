#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
class NumberSeries;
}

namespace pelmora::sampledetail {

// A line that can belong to a split report: an item line, or one item (detail line) of a group
// line. Group lines themselves never belong to one.
struct SplitLine {
    qint64 groupLineId = 0;             // the item line, or the group line of a detail line
    std::optional<qint64> detailLineId; // the detail line; nothing for an item line
    QString item;                       // the item's name
    QString code;                       // the item's code
    QString description;                // the item's description
    QString method;                     // method text + "[" + method code + "]"; "" when either is missing
    QString analyst;                    // first character as stored, the rest in lower case
    QString price;                      // the line's amount without trailing zeros
    bool visible = true;                // the item is shown on certificates (item_visible 'Y')

    bool isDetail() const { return detailLineId.has_value(); }
    QString flag() const { return isDetail() ? QStringLiteral("d") : QStringLiteral("g"); }
};

// A stored split report: its number, its revision text and its lines.
struct SplitReport {
    QString number;
    QString revise;
    QList<SplitLine> lines;
};

// What a Save of a split report did.
struct SplitSaveOutcome {
    enum class Result {
        Saved,        // lines stored (or only the revision), under reportNo
        AlreadySplit, // a line is already in a split report (line names it): nothing written
        Gone,         // the stored report is no longer there (renumbered or emptied by another user)
    };
    Result result = Result::Saved;
    QString reportNo; // the number the lines were stored under
    QString line;     // the item of the line that was already split
};

// The split reports of a sample: subsets of its lines printed as certificates of their own, each
// under the sample ID, "/" and a two-digit run number ("62-00015/01"). A split report has no row of
// its own: it exists while a member row (splitsample) carries its number. Every line is a member of
// at most one split report; the unique indexes of splitsample hold that.
class SplitReports {
public:
    explicit SplitReports(db::Database& db) : m_db(db) {}

    // The series of the split report numbers of one sample.
    static const db::NumberSeries& numbers();

    // The number that New offers after the numbers listed (stored and not yet saved alike): the
    // sample's first, "/01", or the highest run number listed + 1. Nothing past "/99".
    static std::optional<QString> nextNumber(const QString& sampleNo, const QStringList& listed);
    // The run number of a split report number (the digits after the last "/"); -1 when unreadable.
    static int runNumber(const QString& reportNo);

    // The lines of the sample of the job that are in no split report, in line order. A line whose
    // item or analyst is missing is not offered; cancelled lines are. Throws DbError.
    QList<SplitLine> unsplitLines(qint64 jobId, const QString& sampleNo) const;
    // The stored split report numbers of the sample, in run-number order. Throws DbError.
    QStringList reportNumbers(const QString& sampleNo) const;
    // The lines and revision text of a split report (empty for a number not stored). Throws DbError.
    SplitReport report(const QString& reportNo) const;

    // Puts the lines into the split report and sets its revision text (trimmed) on every line of
    // it, in one transaction. A new report (isNew: offered by New, not stored yet) takes its number
    // under the lock of the sample's series: the number shown while it is still free, otherwise the
    // next free one. Without lines a new report stores nothing. Throws DbError (nothing written).
    SplitSaveOutcome save(const QString& sampleNo, const QString& reportNo, bool isNew, const QList<SplitLine>& lines,
                          const QString& revise);
    // Takes the lines out of the split report, in one transaction; returns the member rows removed.
    qint64 remove(const QString& reportNo, const QList<SplitLine>& lines);
    // Numbers the sample's split reports 01, 02, ... in their run-number order, in one transaction
    // under the series lock; lines and revision texts go with their report. Returns the count of
    // split reports; 0 writes nothing. Throws DbError.
    int renumber(const QString& sampleNo);

private:
    db::Database& m_db;
};

} // namespace pelmora::sampledetail
