/*
 * Fills the booking table with rows of mixed series, dates, bookers and statuses and checks what
 * the list queries make of them. shown() flattens the lines to text, so one comparison covers
 * order, blanked repeats and the red mark as well as the content. The first test reads the lists
 * of the booking windows, the second the search with its filters, the third the sample IDs behind
 * a batch or group. Totals are compared apart because they also count a booking that the lines
 * leave out.
 */
#include "BookingFixture.h"

#include "booking/BookingLists.h"

#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::booking;

namespace {

QDateTime at(int year, int month, int day, int hour = 9, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

class BookingListsTest : public booking::test::BookingTest {
protected:
    // Each line as "date|batch|sample|booker", with "!" after a red batch text.
    static QStringList shown(const QList<BookingLine>& lines)
    {
        QStringList texts;
        for (const BookingLine& line : lines) {
            texts << QStringLiteral("%1|%2%3|%4|%5")
                         .arg(line.dateShown, line.batchShown, line.batchInRed ? QStringLiteral("!") : QString(),
                              line.booking.number.sampleNo.value_or(QString()), line.booking.staffName);
        }
        return texts;
    }
};

TEST_F(BookingListsTest, TheBookingWindowsListEachDaysGroupsOfBatchAndBooker)
{
    // A job of series L exists under 62/00006, so that number is expected in red; the other batch
    // numbers have none.
    addJob("L", "62/00006");
    addBooking("L", "62/00005", {}, me, at(2016, 1, 28));
    addBooking("L", "62/00006", "62-00010", me, at(2016, 1, 28));
    addBooking("L", "62/00006", "62-00011", me, at(2016, 1, 28, 10));
    addBooking("L", "62/00006", "62-00012", other, at(2016, 1, 28, 11));
    addBooking("L", "62/00007", {}, me, at(2016, 1, 28)); // shows only through its sample ID
    addBooking("L", "62/00007", "62-00014", me, at(2016, 1, 28));
    // Without a batch number the group stands in its place, as ALL-2, and follows the batches of
    // the day.
    addBooking("L", {}, "62-00013", me, at(2016, 1, 28), "P", 2);
    addBooking("L", "62/00001", {}, other, at(2016, 2, 28, 23, 59));
    addBooking("L", "61/00009", {}, me, at(2015, 12, 30));
    addBooking("L", "62/00004", {}, me, at(2016, 1, 31), "F");    // used
    addBooking("I", "62/00006", "62-00015", me, at(2016, 1, 28)); // the other series

    // Days run from the newest down, and the date appears on the first line of a day and is blank
    // on the rest. The batch number is repeated on each line here, unlike in the search below.
    const QStringList lines = shown(seriesBookingLines(db(), "L"));
    EXPECT_EQ(lines, QStringList({
                         "28-02-2016|62/00001||Anna O'Neill",
                         "28-01-2016|62/00007|62-00014|Receptionist One",
                         "|62/00006!|62-00012|Anna O'Neill",
                         "|62/00006!|62-00011|Receptionist One",
                         "|62/00006!|62-00010|Receptionist One",
                         "|62/00005||Receptionist One",
                         "|ALL-2|62-00013|Receptionist One",
                         "30-12-2015|61/00009||Receptionist One",
                     }))
        << lines.join(" / ").toStdString();
    const BookingTotals totals = seriesBookingTotals(db(), "L");
    // Matches the pending bookings that carry a batch number alone: 62/00005, 62/00007, 62/00001
    // and 61/00009. 62/00007 counts although its own line is left out.
    EXPECT_EQ(totals.batchNumbers, 4);
    EXPECT_EQ(totals.sampleIds, 5);
    EXPECT_TRUE(seriesBookingLines(db(), "X").isEmpty());
}

TEST_F(BookingListsTest, TheBookingListSearchesWithItsFilters)
{
    addJob("L", "15/00002");
    addJob("I", "15/00003");
    addBooking("L", "15/00001", {}, me, at(2015, 2, 1));
    addBooking("L", "15/00002", "15-00010", me, at(2015, 2, 28, 23, 59));
    addBooking("L", "15/00002", "15-00011", other, at(2015, 2, 28, 8));
    addBooking("L", "15/00003", "15-00012", other, at(2015, 2, 10));
    addBooking("L", "15/00004", {}, me, at(2015, 2, 10)); // its number carries sample IDs: left out
    // This sample ID is used and so not listed, yet it still keeps the line of 15/00004 alone off
    // the list.
    addBooking("L", "15/00004", "15-00013", me, at(2015, 2, 10), "F");
    addBooking("L", {}, "15-00014", other, at(2015, 3, 1), "P", 3);
    addBooking("L", "14/00001", {}, other, at(2014, 6, 15));
    addBooking("I", "15/00003", "15-00015", me, at(2015, 2, 10));

    const auto search = [](std::function<void(BookingSearch&)> adjust) {
        BookingSearch s;
        adjust(s);
        return s;
    };
    // Expected lines are in display order: 01-03-2015 comes before 28-02-2015, which a sort of the
    // shown text in the same direction would reverse.
    const struct {
        const char* name;
        BookingSearch search;
        QStringList lines;
        // Pending bookings with a batch number and no sample ID, counted even when their line is
        // left out: the first case lists 15/00001 and 14/00001 but counts 15/00004 too, which
        // makes 3.
        qint64 batchTotal;
        // Pending bookings with a sample ID, with or without a batch: the first case has 15-00010,
        // 15-00011, 15-00012 and the grouped 15-00014.
        qint64 sampleTotal;
    } cases[] = {
        {"every pending JBL booking, by date value",
         {},
         {"01-03-2015|ALL-3|15-00014|Anna O'Neill", "28-02-2015|15/00002!|15-00011|Anna O'Neill",
          "||15-00010|Receptionist One", "10-02-2015|15/00003|15-00012|Anna O'Neill",
          "01-02-2015|15/00001||Receptionist One", "15-06-2014|14/00001||Anna O'Neill"},
         3,
         4},
        {"a year pattern",
         search([](BookingSearch& s) { s.batchPattern = "15/_____"; }),
         {"28-02-2015|15/00002!|15-00011|Anna O'Neill", "||15-00010|Receptionist One",
          "10-02-2015|15/00003|15-00012|Anna O'Neill", "01-02-2015|15/00001||Receptionist One"},
         2,
         3},
        {"a sample pattern",
         search([](BookingSearch& s) { s.samplePattern = "15-0001_"; }),
         {"01-03-2015|ALL-3|15-00014|Anna O'Neill", "28-02-2015|15/00002!|15-00011|Anna O'Neill",
          "||15-00010|Receptionist One", "10-02-2015|15/00003|15-00012|Anna O'Neill"},
         0,
         4},
        {"a booker chosen",
         search([&](BookingSearch& s) { s.bookerId = me; }),
         {"28-02-2015|15/00002!|15-00010|Receptionist One", "01-02-2015|15/00001||Receptionist One"},
         2,
         1},
        {"a booker typed with an apostrophe",
         search([](BookingSearch& s) { s.bookerText = "anna o'"; }),
         {"01-03-2015|ALL-3|15-00014|Anna O'Neill", "28-02-2015|15/00002!|15-00011|Anna O'Neill",
          "10-02-2015|15/00003|15-00012|Anna O'Neill", "15-06-2014|14/00001||Anna O'Neill"},
         1,
         3},
        {"a booker typed that begins no name", search([](BookingSearch& s) { s.bookerText = "Zed"; }), {}, 0, 0},
        {"a range of days",
         search([](BookingSearch& s) {
             // Both ends are whole days: the booking at 23:59 on 28 February still belongs to the
             // range.
             s.from = QDate(2015, 2, 10);
             s.to = QDate(2015, 2, 28);
         }),
         {"28-02-2015|15/00002!|15-00011|Anna O'Neill", "||15-00010|Receptionist One",
          "10-02-2015|15/00003|15-00012|Anna O'Neill"},
         1,
         3},
        {"from a day",
         search([](BookingSearch& s) { s.from = QDate(2015, 3, 1); }),
         {"01-03-2015|ALL-3|15-00014|Anna O'Neill"},
         0,
         1},
        {"up to a day",
         search([](BookingSearch& s) { s.to = QDate(2015, 1, 31); }),
         {"15-06-2014|14/00001||Anna O'Neill"},
         1,
         0},
        {"the JBI series",
         search([](BookingSearch& s) { s.kind = "I"; }),
         {"10-02-2015|15/00003!|15-00015|Receptionist One"},
         0,
         1},
    };
    for (const auto& c : cases) {
        const BookingSearchResult result = searchBookings(db(), c.search);
        EXPECT_EQ(shown(result.lines), c.lines) << c.name << ": " << shown(result.lines).join(" / ").toStdString();
        EXPECT_EQ(result.totals.batchNumbers, c.batchTotal) << c.name;
        EXPECT_EQ(result.totals.sampleIds, c.sampleTotal) << c.name;
    }
}

TEST_F(BookingListsTest, TheEditDialogListsTheSampleIdsOfABatchOrOfAGroup)
{
    addBooking("L", "16/00012", "16-00124", me);
    addBooking("L", "16/00012", "16-00125", other);
    addBooking("L", "16/00012", "16-00126", me, at(2016, 1, 28), "F");
    addBooking("I", "16/00012", "16-00127", me);
    addBooking("L", {}, "16-00128", me, at(2016, 1, 28), "P", 3);
    addBooking("L", {}, "16-00129", me, at(2016, 1, 28), "P", 4);

    const auto samples = [](const QList<BookedSampleId>& rows) {
        QStringList texts;
        for (const BookedSampleId& row : rows)
            texts << row.sampleNo;
        return texts;
    };
    EXPECT_EQ(samples(pendingSampleIdsOf(db(), "L", QString("16/00012"), std::nullopt)),
              QStringList({"16-00125", "16-00124"}));
    EXPECT_EQ(samples(pendingSampleIdsOf(db(), "L", std::nullopt, 3)), QStringList({"16-00128"}));
    EXPECT_TRUE(pendingSampleIdsOf(db(), "I", std::nullopt, 3).isEmpty());
}

} // namespace
