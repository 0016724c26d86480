#pragma once

#include "booking/Reservation.h"
#include "booking/SampleIdMove.h"
#include "booking/Withdrawal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace pelmora::db {
class Database;
class Transaction;
}

namespace pelmora::booking {

// The statements of the booking table through the life of a booked number: reserved ('P'),
// withdrawn (deleted), used by a saved job or sample ('F'), and given back ('P') when that job or
// sample is deleted. A booking row is one of three kinds: a batch number (sample_no NULL), a
// sample ID booked for a batch, or a sample ID booked without a batch (batch_no NULL, group_no of
// its SAVE).
//
// Batch numbers of the two job kinds overlap, so every statement that names a batch booking names
// its kind too. A sample ID is one series for both kinds and is booked once (its unique index), so
// statements on a sample ID are keyed by the ID alone; an empty sample number matches nothing.
//
// Writes run inside the caller's transaction when one is open (the registration's save), else in
// their own: one SAVE of a booking window is one transaction, whatever the count.
class BookingStore {
public:
    explicit BookingStore(db::Database& db);

    // Reserve: the next count batch numbers of the kind in the fiscal year of the booking date
    // (the date the window shows), booked by the staff member. NotEnoughNumbers when the year has
    // fewer numbers left.
    Reservation reserveBatchNumbers(const QString& kind, const QDate& bookingDate, int count, qint64 staffId);
    // Reserve a batch number that the user typed (the JBI window): AlreadyExisted when the series
    // knows the number, registered or booked, by anyone and in any status.
    Reservation reserveBatchNumber(const QString& kind, const QString& batchNo, qint64 staffId);
    // Reserve the next count sample IDs, for a batch number in use in the series (else
    // BatchNotExisted), or without a batch: then all of them share one new booking group of the
    // kind. NotEnoughNumbers when the year has fewer sample IDs left.
    Reservation reserveSampleIds(const QString& kind, const QDate& bookingDate, int count,
                                 const std::optional<QString>& batchNo, qint64 staffId);

    // Withdraw a pending booking that a list showed, in one transaction: a sample ID only while it
    // is the highest of the series (all years, registered or booked), a batch number of the JBL
    // series only while it is the highest of that series, and no batch number while sample IDs
    // booked for it are pending. The delete carries the row's series and pending status, and the
    // staff member as its booker unless anyBooker; a row that no longer matches is ChangedByOthers.
    WithdrawOutcome withdraw(const BookedNumber& booking, qint64 staffId, bool anyBooker);
    // The same rules read without withdrawing: true when the booking may go (asked before the
    // question whether to withdraw it).
    bool isWithdrawable(const BookedNumber& booking);

    // Gives booked sample IDs of the series their new batch numbers in one transaction: only the
    // moves that change a batch are written, each while the booking is still pending and carries
    // the batch it was loaded with (the others are reported as changed by others). Every new batch
    // number must be in use in the series, else nothing is written. Sample IDs left without a
    // batch and without a group share one new booking group, so that they stay pickable.
    SampleIdMoveResult moveSampleIds(const QString& kind, const QList<SampleIdMove>& moves);

    // A new job of the kind was saved under a booked batch number: its batch booking is used.
    void markBatchUsed(const QString& kind, const QString& batchNo);
    // Lines were saved with these sample IDs, or sample IDs were handed out to saved lines: their
    // bookings are used, whichever series booked them (a job of one kind may take a sample ID
    // booked in the other kind's window).
    void markSampleIdsUsed(const QStringList& sampleNos);

    // A job was deleted: its batch booking of the kind and the bookings of its sample IDs for its
    // batch are pending again, the sample IDs by their number whichever series booked them (as
    // markSampleIdsUsed took them). Sample IDs booked without a batch stay used.
    void releaseJob(const QString& kind, const QString& batchNo, const QStringList& sampleNos);
    // A sample was deleted: the booking of its sample ID is pending again.
    void releaseSampleId(const QString& sampleNo);

    // True when the series knows the batch number: a registered job or any booking (view_batch_no).
    bool isBatchNumberInUse(const QString& kind, const QString& batchNo);
    // True when a booking of the series with this batch number is pending: a batch booking or
    // sample IDs booked for it, by anyone.
    bool hasPendingBooking(const QString& kind, const QString& batchNo);

    // True when the batch number is a pending batch booking of the kind by the staff member (a
    // batch number typed for a new job).
    bool isOwnPendingBatch(const QString& kind, const QString& batchNo, qint64 staffId);
    // True when the sample ID is a pending booking of the staff member, for the batch or without
    // a batch (a sample ID typed for a sample).
    bool isOwnPendingSampleId(const QString& batchNo, const QString& sampleNo, qint64 staffId);

private:
    struct NewRow {
        std::optional<QString> batchNo;
        std::optional<QString> sampleNo;
    };
    // Runs one reservation in a transaction of its own (a savepoint inside the caller's): book()
    // hands out the numbers and inserts their rows; only a reservation that booked is committed. A
    // number that a unique index refuses rolls the whole reservation back and gives
    // AlreadyExisted, a year without enough numbers left NotEnoughNumbers.
    Reservation reserve(const std::function<Reservation(db::Transaction&)>& book);
    // Why the rules of the series keep the booking, if they do.
    std::optional<WithdrawOutcome> withdrawalRefusal(const BookedNumber& booking);
    bool hasPendingSampleIds(const QString& kind, const QString& batchNo);
    void insertRows(const QString& kind, qint64 staffId, std::optional<qint64> groupNo, const QList<NewRow>& rows);

    db::Database& m_db;
};

} // namespace pelmora::booking
