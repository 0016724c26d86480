#pragma once

#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// One row of sample IDs as its two masked boxes read ("26-00001"; an untouched box reads
// "__-_____"), prompt characters kept.
struct SampleIdRange {
    QString from;
    QString to;
};

// The most sample IDs that one certificate batch may span (the sum of To minus From of its rows).
inline constexpr int kRangePrintLimit = 30;

// The check of the ranges before a certificate batch: empty when they may be printed, else the
// message. Each row by itself: an untouched row passes; a row with a box that is not typed whole
// (one box typed, or prompt characters left) or whose two ends lie in different fiscal years is
// refused with "Cannot print across fiscal year". Then the rows' spans (To minus From, a reversed
// row counting nothing) may add up to kRangePrintLimit.
QString CheckSampleRanges(const QList<SampleIdRange>& ranges);

// A sample that has a line in the ranges: its sample ID and its job.
struct RangeSample {
    QString sampleNo;
    QString regisFlag;
    qint64 jobId = 0;

    bool operator==(const RangeSample&) const = default;
};

// A sample that a certificate batch leaves out, with why.
struct LeftOutSample {
    RangeSample sample;
    QString reason;
};

struct CertificateBatchSamples {
    QList<RangeSample> printable;
    QList<LeftOutSample> leftOut;
};

// The samples of the range prints of the information window: every sample ID that lies between
// the From and the To of a row (compared as text, both ends included; an untouched or reversed row
// selects nothing), each once, in sample ID order.
class RangePrints {
public:
    RangePrints(db::Database& db, QList<SampleIdRange> ranges) : m_db(db), m_ranges(std::move(ranges)) {}

    // Every sample with a line in the ranges (drafts, receipts, physical checks); with
    // splitReports, those that have split reports. Throws DbError.
    QList<RangeSample> samples(bool splitReports = false) const;

    // The samples of a certificate batch: those that may be certified now (every counted line
    // approved as its job needs, or finished, none expired; at least one counted line), and the
    // others with the reason. Throws DbError.
    CertificateBatchSamples certificateSamples(bool splitReports) const;

private:
    db::Database& m_db;
    QList<SampleIdRange> m_ranges;
};

} // namespace pelmora::sampledetail
