/*
 * Checks what the booking store writes and returns when numbers are reserved. Each test seeds jobs
 * and bookings, calls the store for the user me, then compares the outcome and the rows left in
 * the database. Batch numbers come as a run or as one typed number; sample IDs come for a batch in
 * use or, without one, as a new group.
 */
#include "BookingFixture.h"

#include <gtest/gtest.h>

using namespace pelmora;
using booking::Reservation;
using booking::ReservationOutcome;

namespace {

const QDate kBookingDay(2016, 1, 28);

class ReservationTest : public booking::test::BookingTest {};

// The job 62/00418 sets the start at 419; the JBI job and the booking of year 61 lie outside the
// series.
TEST_F(ReservationTest, ABatchTotalBooksTheNextNumbersOfTheSeriesAfterTheHighestInUse)
{
    addJob("L", "62/00418");
    addJob("I", "62/00900");
    addBooking("L", "61/00999", {}, other);

    const Reservation booked = store.reserveBatchNumbers("L", kBookingDay, 3, me);
    EXPECT_EQ(booked.outcome, ReservationOutcome::Booked);
    EXPECT_EQ(booked.numbers, QStringList({"62/00419", "62/00420", "62/00421"}));
    EXPECT_EQ(bookings(), QStringList({"L 61/00999 - P - other", "L 62/00419 - P - me", "L 62/00420 - P - me",
                                       "L 62/00421 - P - me"}));
}

// With 99998 taken in both series one number is left, so a request for 2 is refused whole and a
// request for 1 still gets 99999.
TEST_F(ReservationTest, AskingForMoreNumbersThanTheYearHasLeftBooksNothing)
{
    addJob("L", "62/99998", {"62-99998"});

    EXPECT_EQ(store.reserveBatchNumbers("L", kBookingDay, 2, me).outcome, ReservationOutcome::NotEnoughNumbers);
    EXPECT_EQ(store.reserveSampleIds("L", kBookingDay, 2, std::nullopt, me).outcome,
              ReservationOutcome::NotEnoughNumbers);
    EXPECT_TRUE(bookings().isEmpty());

    EXPECT_EQ(store.reserveBatchNumbers("L", kBookingDay, 1, me).numbers, QStringList({"62/99999"}));
    const Reservation sampleIds = store.reserveSampleIds("L", kBookingDay, 1, std::nullopt, me);
    EXPECT_EQ(sampleIds.numbers, QStringList({"62-99999"}));
    EXPECT_EQ(sampleIds.groupNo, 1) << "the refused reservation drew no group";
}

// A typed number need not follow the highest: it is refused when a job or booking of the JBI
// series holds it, whatever the booking's status.
TEST_F(ReservationTest, ATypedBatchNumberIsBookedOnlyWhenItsSeriesDoesNotKnowIt)
{
    addJob("I", "62/00010");
    addBooking("I", "62/00011", {}, other, QDateTime({2016, 1, 2}, {8, 0}), "F");
    addBooking("I", "62/00012", "62-00001", other);
    addJob("L", "62/00020");
    addBooking("L", "62/00021", {}, other);

    const struct {
        const char* number;
        ReservationOutcome outcome;
    } cases[] = {
        {"62/00010", ReservationOutcome::AlreadyExisted}, // a registered JBI job
        {"62/00011", ReservationOutcome::AlreadyExisted}, // a used JBI booking
        {"62/00012", ReservationOutcome::AlreadyExisted}, // the batch of booked JBI sample IDs
        {"62/00020", ReservationOutcome::Booked},         // known only as a JBL job
        {"62/00021", ReservationOutcome::Booked},         // known only as a JBL booking
        {"55/00001", ReservationOutcome::Booked},         // any year code
    };
    for (const auto& c : cases)
        EXPECT_EQ(store.reserveBatchNumber("I", c.number, me).outcome, c.outcome) << c.number;
    // The three accepted cases, and no refused one, left a row.
    EXPECT_EQ(bookings().filter(" me").size(), 3);
}

TEST_F(ReservationTest, SampleIdsAreBookedForABatchNumberInUseInTheirSeriesOnly)
{
    addJob("L", "62/00020");
    addJob("I", "62/00030");

    const Reservation forJob = store.reserveSampleIds("L", kBookingDay, 2, QString("62/00020"), me);
    EXPECT_EQ(forJob.numbers, QStringList({"62-00001", "62-00002"}));
    // In turn: in use in the other series only, incomplete, and unknown.
    for (const char* batch : {"62/00030", "62/12___", "62/00099"})
        EXPECT_EQ(store.reserveSampleIds("L", kBookingDay, 1, QString(batch), me).outcome,
                  ReservationOutcome::BatchNotExisted)
            << batch;
    EXPECT_EQ(bookings(), QStringList({"L 62/00020 62-00001 P - me", "L 62/00020 62-00002 P - me"}));
}

} // namespace
