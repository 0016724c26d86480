#pragma once

#include <QString>
#include <optional>

namespace pelmora::booking::ui {

// What the booking edit dialog works on: the series and the batch of a listed sample-ID booking,
// or its booking group when it has no batch.
struct ReserveEditRequest {
    QString kind;                   // the booking's own series, "L" or "I"
    std::optional<QString> batchNo; // the batch the sample IDs are booked for
    std::optional<qint64> groupNo;  // without a batch: the group booked together
    QString batchLabel;             // as the list shows it: the batch number or "ALL-" and the group
};

} // namespace pelmora::booking::ui
