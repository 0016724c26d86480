#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::booking {

// A pending sample-ID booking as the booking edit dialog loaded it.
struct BookedSampleId {
    qint64 id = 0;
    QString sampleNo;
    std::optional<QString> batchNo;
    std::optional<qint64> groupNo;
};

// A booked sample ID given another batch number, or none.
struct SampleIdMove {
    BookedSampleId loaded;
    std::optional<QString> newBatchNo;

    bool changes() const { return newBatchNo != loaded.batchNo; }
};

struct SampleIdMoveResult {
    enum class Outcome {
        Saved,
        // A new batch number is not in use in the series; nothing was written.
        BatchNotExisted,
    };
    Outcome outcome = Outcome::Saved;
    QString refusedBatchNo;
    QStringList moved;           // the sample IDs written
    QStringList changedByOthers; // used, withdrawn or moved by another user since they were loaded
};

} // namespace pelmora::booking
