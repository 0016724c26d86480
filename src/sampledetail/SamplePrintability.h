#pragma once

#include "sampledetail/CertificateRules.h"

#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// How far the counted lines of one sample of a job have come. Counted lines are the sample's item
// lines (order_no not 0, an item set, not cancelled) and its detail lines (not cancelled, whatever
// their group line), both in the recent-data window.
struct Printability {
    JobKind jobKind = JobKind::L; // kind I for regis_flag "I", every other flag is kind L
    bool shipment = true;         // ma_sbs other than "N/A" (NULL included): needs the final approval
    qint64 counted = 0;
    qint64 inA = 0;      // lines in 'A'
    qint64 inFA = 0;     // lines in 'FA'
    qint64 approved = 0; // lines in the approved code: 'A' or 'FA' for "N/A" jobs, 'FA' for shipments
    qint64 finished = 0; // 'F'
    qint64 expired = 0;  // 'E'

    // A certificate may print: every counted line is approved, finished or expired, at least one
    // is not expired, and there is at least one. Kind I jobs get no certificate.
    bool certificatesPrint() const;
    // Every counted line is in 'A' (the JBI update of a kind I job); false without counted lines.
    bool allLinesInA() const;
    // A counted line is still in work: in a status other than 'A', 'FA', 'F' and 'E'. Such a
    // sample is not finished by a print.
    bool workOpen() const;
};

// The one printability rule of the sample detail window, the print log and the range prints.
class SamplePrintability {
public:
    explicit SamplePrintability(db::Database& db) : m_db(db) {}

    // Nothing when the job does not exist or the sample ID is empty. Two reads: the job, and the
    // counted lines grouped by status.
    std::optional<Printability> of(qint64 jobId, const QString& sampleNo) const;

private:
    db::Database& m_db;
};

} // namespace pelmora::sampledetail
