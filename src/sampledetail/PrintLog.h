#pragma once

#include "sampledetail/CertificateKind.h"
#include "sampledetail/SampleDetailRights.h"

#include <QString>
#include <array>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// The print type of the log that finishes a sample without a certificate (the FSI update); the
// types 1 to 4 are the certificate kinds.
inline constexpr int kFinishWithoutCertificate = 5;

// How often each certificate kind of a sample was printed; finishings without a certificate are
// counted nowhere.
struct PrintCounts {
    std::array<qint64, 4> byKind{}; // print types 1 to 4

    qint64 of(CertificateKind kind) const { return byKind[static_cast<int>(kind) - 1]; }
    bool operator==(const PrintCounts&) const = default;
};

enum class FinishResult {
    Finished,   // logged, print date stamped, lines finished, sample and job rolled up
    NotAllowed, // the user's role may not make this print or update
    WorkOpen,   // a counted line of the sample is still in work
    Gone,       // the job (or the sample ID) is gone
};

// The log of final certificate prints (sample_print_cer) and the finishing that a logged print
// does, for the sample detail window and the information window's range prints alike.
class PrintLog {
public:
    PrintLog(db::Database& db, SampleDetailUser user) : m_db(db), m_user(std::move(user)) {}

    // The prints of a sample of a job by certificate kind. Throws DbError.
    PrintCounts counts(qint64 jobId, const QString& sampleNo) const;

    // Logs a print of the sample of the job and finishes the sample, in one transaction: the job's
    // row is locked; the sample's lines and detail lines in 'A', 'FA' or 'E' become 'F' (cancelled
    // lines and lines in work are never touched); the sample's printability is read again, and
    // when a counted line is still in work nothing is written; then the log row (the server's
    // time, the user), the print date of the sample's milestones, the sample's status and the
    // job's. A reprint logs and stamps again. Print types 1 to 4 need the right of final prints,
    // type 5 (kFinishWithoutCertificate) that of status updates. Throws DbError (nothing written).
    FinishResult logCertificatePrint(int printType, qint64 jobId, const QString& sampleNo);

    // Why logCertificatePrint would refuse the print now, read without writing (the right, the
    // job, a counted line in work); nothing when it would log it. A preview asks this before it
    // is shown, and the log asks again when the print is made. Throws DbError.
    std::optional<FinishResult> refusal(int printType, qint64 jobId, const QString& sampleNo) const;

private:
    bool mayLog(int printType) const;

    db::Database& m_db;
    SampleDetailUser m_user;
};

} // namespace pelmora::sampledetail
