#pragma once

#include "db/NumberSeries.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace pelmora::db {
class Database;
class Transaction;
}

namespace pelmora::booking {

// The number series of jobs, drawn by the registration (new jobs, sample IDs for saved lines) and
// by the booking windows (numbers reserved ahead):
// - batch numbers yy/nnnnn, one series per job kind ('L' JBL, 'I' JBI): a JBI number never moves
//   the JBL series, and the two series may hold the same yy/nnnnn;
// - sample IDs yy-nnnnn, one series for both kinds;
// - booking groups, one count per kind, for the sample IDs booked together without a batch.
// yy is the fiscal-year code of the date given (the job's receive date, the booking date that a
// booking window shows). Registered and booked numbers count as taken, booked ones whatever the
// booking's status, so that no number is handed out twice.
//
// Every function hands out numbers inside the writing transaction, after the series lock; the
// caller inserts them before it commits. A transaction that needs several series takes them in
// this order: batch numbers, booking groups, sample IDs.
class JobNumbers {
public:
    static const db::NumberSeries& batchNumbers();
    static const db::NumberSeries& sampleIds();
    static const db::NumberSeries& bookingGroups();

    // The next count batch numbers of the kind ("L" or "I") in the fiscal year of the date.
    static QStringList nextBatchNumbers(db::Transaction& writing, const QString& kind, const QDate& date,
                                        int count = 1);
    // The next count sample IDs in the fiscal year of the date.
    static QStringList nextSampleIds(db::Transaction& writing, const QDate& date, int count = 1);
    // The next booking group of the kind.
    static qint64 nextBookingGroup(db::Transaction& writing, const QString& kind);

    // Take the lock of the year that a number belongs to (its first two characters), without
    // handing out a number: a batch number that the user typed is checked and booked, or the
    // highest number of a series is checked and withdrawn, while nobody draws from that year.
    static void lockBatchNumbers(db::Transaction& writing, const QString& kind, const QString& batchNo);
    static void lockSampleIds(db::Transaction& writing, const QString& sampleNo);

    // The highest number in use, of every year: the batch numbers of the kind, the sample IDs of
    // both kinds. Nothing when none is in use.
    static std::optional<QString> highestBatchNumber(db::Database& db, const QString& kind);
    static std::optional<QString> highestSampleId(db::Database& db);

    // Throws DbError unless the kind is "L" or "I".
    static void checkKind(const QString& kind, const QString& operation);
};

} // namespace pelmora::booking
