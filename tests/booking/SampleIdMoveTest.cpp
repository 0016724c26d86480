/*
 * Checks how moveSampleIds() puts booked sample IDs under another batch number or takes them out
 * of their batch. The tests read pending IDs through pendingSampleIdsOf(), pair each with the
 * wanted batch number, hand the list to the store and compare its result as well as the bookings
 * left in the database. The constructor sets up batch 16/00012 with sample IDs of two users, group
 * 2 with one sample ID and no batch, and 16/00020 as the number of a job.
 */
#include "BookingFixture.h"

#include "booking/BookingLists.h"
#include "db/Query.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::booking;

namespace {

class SampleIdMoveTest : public booking::test::BookingTest {
protected:
    SampleIdMoveTest()
    {
        addJob("L", "16/00020");
        addBooking("I", "16/00030", {}, other);
        addBooking("L", "16/00012", "16-00124", me);
        addBooking("L", "16/00012", "16-00125", other);
        addBooking("L", {}, "16-00126", me, QDateTime({2016, 1, 28}, {9, 0}), "P", 2);
    }

    // Every listed sample ID of the batch (or group) given the new batch number.
    QList<SampleIdMove> allTo(const std::optional<QString>& batchNo, const std::optional<QString>& newBatchNo,
                              const std::optional<qint64>& groupNo = std::nullopt)
    {
        QList<SampleIdMove> moves;
        for (const BookedSampleId& row : pendingSampleIdsOf(db(), "L", batchNo, groupNo))
            moves.append({row, newBatchNo});
        return moves;
    }
};

TEST_F(SampleIdMoveTest, ChangeAllGivesEveryListedSampleIdTheAcceptedNumber)
{
    const SampleIdMoveResult result = store.moveSampleIds("L", allTo(QString("16/00012"), QString("16/00020")));
    EXPECT_EQ(result.outcome, SampleIdMoveResult::Outcome::Saved);
    // The result names the higher sample ID first, whereas bookings() shows these rows in the
    // order they were added.
    EXPECT_EQ(result.moved, QStringList({"16-00125", "16-00124"}));
    EXPECT_TRUE(result.changedByOthers.isEmpty());
    EXPECT_EQ(bookings(), QStringList({"I 16/00030 - P - other", "L 16/00020 16-00124 P - me",
                                       "L 16/00020 16-00125 P - other", "L - 16-00126 P 2 me"}));

    const SampleIdMoveResult group = store.moveSampleIds("L", allTo(std::nullopt, QString("16/00020"), 2));
    EXPECT_EQ(group.moved, QStringList({"16-00126"}));
    EXPECT_EQ(bookings().last(), "L 16/00020 16-00126 P 2 me") << "a sample ID keeps its group";
}

TEST_F(SampleIdMoveTest, ANumberOutsideTheSeriesIsRefusedAndNothingIsWritten)
{
    const QStringList before = bookings();
    // The first number is booked in the other series, the second is found in neither, and the
    // third holds underscores, which SQL's LIKE would take as wildcards.
    for (const char* refused : {"16/00030", "16/00099", "16/123__"}) {
        const SampleIdMoveResult result = store.moveSampleIds("L", allTo(QString("16/00012"), QString(refused)));
        EXPECT_EQ(result.outcome, SampleIdMoveResult::Outcome::BatchNotExisted) << refused;
        EXPECT_EQ(result.refusedBatchNo, refused);
    }
    EXPECT_EQ(bookings(), before);
}

TEST_F(SampleIdMoveTest, EmptiedCellsWriteNullAndGetOneNewGroupUnchangedRowsAreNotWritten)
{
    // No new batch number means NULL in batch_no. Both emptied rows then share group 3, as group 2
    // is taken by 16-00126.
    QList<SampleIdMove> moves = allTo(QString("16/00012"), std::nullopt);
    moves.append(allTo(std::nullopt, std::nullopt, 2)); // unchanged
    const SampleIdMoveResult result = store.moveSampleIds("L", moves);
    EXPECT_EQ(result.moved, QStringList({"16-00125", "16-00124"}));
    EXPECT_EQ(bookings(), QStringList({"I 16/00030 - P - other", "L - 16-00124 P 3 me", "L - 16-00125 P 3 other",
                                       "L - 16-00126 P 2 me"}));

    EXPECT_TRUE(store.moveSampleIds("L", allTo(std::nullopt, std::nullopt, 3)).moved.isEmpty()) << "nothing to write";
}

TEST_F(SampleIdMoveTest, ABookingUsedOrMovedMeanwhileIsNotChangedAndIsReported)
{
    // The list is read before the two updates, so it still shows both rows as pending in 16/00012.
    // The store has to notice the difference itself, for the changed status as well as for the
    // changed batch.
    const QList<SampleIdMove> moves = allTo(QString("16/00012"), QString("16/00020"));
    db::execute(db(), "UPDATE booking SET status = 'F' WHERE sample_no = '16-00124'");
    db::execute(db(), "UPDATE booking SET batch_no = NULL, group_no = 5 WHERE sample_no = '16-00125'");

    const SampleIdMoveResult result = store.moveSampleIds("L", moves);
    EXPECT_TRUE(result.moved.isEmpty());
    EXPECT_EQ(result.changedByOthers, QStringList({"16-00125", "16-00124"}));
    EXPECT_EQ(bookings(), QStringList({"I 16/00030 - P - other", "L 16/00012 16-00124 F - me", "L - 16-00125 P 5 other",
                                       "L - 16-00126 P 2 me"}));
}

} // namespace
