/*
 * Checks which bookings withdraw() deletes and which outcome it gives for the ones it keeps. Each
 * case reads a row into a BookedNumber, as a user's list would hold it, and passes it on with the
 * acting user and a flag that lets him withdraw bookings of others. The row may have changed since
 * it was read, so the tests also compare what is left in the booking table.
 */
#include "BookingFixture.h"

#include "db/Query.h"

#include <gtest/gtest.h>

using namespace pelmora;
using booking::BookedNumber;
using booking::WithdrawOutcome;

namespace {

class WithdrawalTest : public booking::test::BookingTest {
protected:
    // Reads the first row that meets the condition, which goes into the SQL as it stands and so
    // must pick out one booking. NULL numbers stay nullopt, which keeps a batch without a sample
    // ID apart from one with an empty text. The status is not carried along, so withdraw() has to
    // look it up.
    BookedNumber listed(const QString& where)
    {
        db::Query q(db(), QStringLiteral("SELECT id, type, batch_no, sample_no, staff_id FROM booking WHERE ") + where);
        q.exec();
        EXPECT_TRUE(q.next()) << where.toStdString();
        BookedNumber number{q.int64(0), q.text(1), std::nullopt, std::nullopt, q.int64(4)};
        if (!q.isNull(2))
            number.batchNo = q.text(2);
        if (!q.isNull(3))
            number.sampleNo = q.text(3);
        return number;
    }
};

TEST_F(WithdrawalTest, OnlyTheRulesOfTheSeriesLetABookingGo)
{
    addJob("L", "62/00010", {"62-00005"});
    addBooking("L", "62/00011", {}, me);         // a JBL batch below the highest
    addBooking("L", "62/00012", "62-00006", me); // sample IDs for a JBL batch
    addBooking("I", "62/00002", {}, me);         // a JBI batch with pending sample IDs
    addBooking("I", "62/00002", "62-00003", me);
    addBooking("L", "62/00013", {}, other); // the highest JBL batch number at all
    addBooking("I", "62/00013", {}, me);    // the same number in the JBI series
    addBooking("I", "62/00001", {}, me);    // a low JBI number
    addBooking("I", {}, "62-00007", other, QDateTime({2016, 1, 28}, {9, 0}), "P", 1);
    addBooking("L", {}, "62-00008", me, QDateTime({2016, 1, 28}, {9, 0}), "F", 1); // used: the highest sample ID

    const struct {
        const char* name;
        const char* row;
        bool anyBooker;
        WithdrawOutcome outcome;
    } cases[] = {
        {"another user's row", "type = 'L' AND batch_no = '62/00013'", false, WithdrawOutcome::ChangedByOthers},
        {"a JBL batch below the highest", "batch_no = '62/00011'", false, WithdrawOutcome::NotHighest},
        {"a batch with pending sample IDs", "batch_no = '62/00002' AND sample_no IS NULL", false,
         WithdrawOutcome::HasPendingSampleIds},
        {"a sample ID below the highest", "sample_no = '62-00006'", false, WithdrawOutcome::NotHighest},
        {"the highest sample ID, used meanwhile", "sample_no = '62-00008'", false, WithdrawOutcome::ChangedByOthers},
        {"a JBI batch of any number", "type = 'I' AND batch_no = '62/00001'", false, WithdrawOutcome::Withdrawn},
        {"the JBI twin of a JBL number", "type = 'I' AND batch_no = '62/00013'", false, WithdrawOutcome::Withdrawn},
        {"another user's highest JBL batch, by SSD", "type = 'L' AND batch_no = '62/00013'", true,
         WithdrawOutcome::Withdrawn},
    };
    // The order counts: each row is read just before its withdrawal, and the last case deletes L
    // 62/00013, which the first case needs as its refused row and the second as the number above
    // 62/00011.
    for (const auto& c : cases)
        EXPECT_EQ(store.withdraw(listed(c.row), me, c.anyBooker), c.outcome) << c.name;

    // Of the nine bookings, the three with the outcome Withdrawn are gone: L 62/00013, I 62/00013
    // and I 62/00001.
    EXPECT_EQ(bookings(), QStringList({"L 62/00011 - P - me", "L 62/00012 62-00006 P - me", "I 62/00002 - P - me",
                                       "I 62/00002 62-00003 P - me", "I - 62-00007 P 1 other", "L - 62-00008 F 1 me"}));
}

TEST_F(WithdrawalTest, AListedBookingThatChangedMeanwhileIsNotWithdrawn)
{
    addBooking("L", "62/00012", {}, me);
    addBooking("L", "62/00012", "62-00006", me);
    // This copy keeps batch 62/00012, while the update below moves the row to group 4, so the copy
    // no longer matches and is refused. Read again, the same booking can go.
    const BookedNumber seen = listed("sample_no = '62-00006'");
    db::execute(db(), "UPDATE booking SET batch_no = NULL, group_no = 4 WHERE sample_no = '62-00006'");
    EXPECT_EQ(store.withdraw(seen, me, false), WithdrawOutcome::ChangedByOthers);

    const BookedNumber moved = listed("sample_no = '62-00006'");
    EXPECT_EQ(store.withdraw(moved, me, false), WithdrawOutcome::Withdrawn);
    EXPECT_EQ(store.withdraw(listed("sample_no IS NULL"), me, false), WithdrawOutcome::Withdrawn)
        << "the batch has no pending sample IDs left";
    EXPECT_TRUE(bookings().isEmpty());
}

} // namespace
