#pragma once

#include "db/Query.h"

#include <QDate>
#include <QString>

namespace pelmora::registration {

// The search text that the batch-number pick list opens with: the fiscal-year code of the date
// followed by "%", so that it lists the batch numbers of the current fiscal year ("62%").
QString currentYearPattern(const QDate& serverToday);

// The batch numbers of the kind that the batch-number pick list offers, highest first. With
// receiptMode (the registration opened from RECEIPT), the staff member's own batch bookings of the
// kind that are still pending; otherwise every batch number of the kind in use, booked or
// registered, whoever booked it. pattern is a LIKE pattern as typed, not trimmed; the empty text
// narrows nothing. Executed, for a QueryTableModel: batch_no.
db::Query listBatchNumbers(db::Database& db, const QString& kind, bool receiptMode, qint64 staffId,
                           const QString& pattern);

// The sample IDs that the sample-ID pick list offers: the staff member's pending sample IDs
// booked for the batch number, narrowed by the pattern (a LIKE pattern on the sample ID as typed;
// the empty text narrows nothing), then all the staff member's pending sample IDs booked without a
// batch, whatever the pattern; each part by sample ID. The booking's job kind is not looked at.
// Executed, for a QueryTableModel: pick_text ("62/00007#62-00016", or "ALL-3#62-00015" with the
// booking group; empty when a booking without a batch has no group), sample_no.
db::Query listBookedSampleIds(db::Database& db, const QString& batchNo, qint64 staffId, const QString& pattern);

} // namespace pelmora::registration
