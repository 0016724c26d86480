#pragma once

#include <QString>
#include <optional>

namespace pelmora::booking {

// One pending booking as a list showed it: the row, its series and its number.
struct BookedNumber {
    qint64 id = 0;
    QString kind;                    // "L" or "I"
    std::optional<QString> batchNo;  // the batch number, or the batch of a sample ID
    std::optional<QString> sampleNo; // set on a sample-ID booking
    qint64 staffId = 0;              // the booker

    bool isSampleId() const { return sampleNo.has_value(); }
};

enum class WithdrawOutcome {
    Withdrawn,
    // Only the highest number of its kind may go (sample IDs; JBL batch numbers), so that the
    // next booking hands the same number out again.
    NotHighest,
    // Sample IDs booked for the batch number are still pending.
    HasPendingSampleIds,
    // The booking is gone, used, or not the user's: another user changed it since it was listed.
    ChangedByOthers,
};

} // namespace pelmora::booking
