#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace pelmora::db {
class Database;
}

namespace pelmora::sampledetail {

// What the certificate staff search by before they correct certificate texts of many jobs.
struct ReplaceCriteria {
    std::optional<QDate> receivedFrom = {}; // first day received
    std::optional<QDate> receivedTo = {};   // last day received, included
    QString sampleFrom = {};                // sample IDs, compared as text; empty: no bound
    QString sampleTo = {};
    std::optional<qint64> itemId = {};  // the analysis item of the line
    std::optional<qint64> groupId = {}; // the item group that owns the detail line

    bool isEmpty() const;
};

// A row that the search found (ReplaceSearch).
struct FoundLine {
    qint64 jobId = 0;
    qint64 lineId = 0;                   // gid
    std::optional<qint64> detailId = {}; // did
};

// The fields to write; a field left empty is not written.
struct ReplaceValues {
    std::optional<qint64> customerId = {}; // its name and address become the certificate customer
    std::optional<qint64> methodId = {};
    bool methodOnGroupLines = false; // the method also goes to the group lines of the detail lines found
    std::optional<QString> description = {};
    std::optional<QString> note = {};
    std::optional<QString> packaging = {};
};

enum class ReplaceResult {
    Done,
    MethodGone, // the method chosen no longer exists: nothing was written
};

// Writes the chosen fields onto exactly the rows found, in one transaction that locks their jobs
// before it writes (workflow::LockJobs): the customer and the packaging onto their jobs, the method
// onto the lines found, the description and the note onto every group-table row of each numbered
// sample found (its job and sample ID) and onto the found rows of unnumbered samples. Texts are
// trimmed; an empty text clears the field. No status, stamp or milestone changes. Throws DbError
// with nothing written.
ReplaceResult ReplaceCertificateFields(db::Database& db, const QList<FoundLine>& found, const ReplaceValues& values);

} // namespace pelmora::sampledetail
