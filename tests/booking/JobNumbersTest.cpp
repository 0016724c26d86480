/*
 * Checks how the next batch numbers and sample IDs follow from what the database already holds,
 * and how a date becomes the two-digit year code they start with. The two helpers open a
 * transaction, ask JobNumbers inside it and return without committing, so they reserve nothing.
 * The scope rules are a table of cases: one function fills a fresh database, a second asks for a
 * number. Further tests cover runs of numbers, the open transaction that is required and the end
 * of a series at 99999.
 */
#include "booking/JobNumbers.h"
#include "booking/BookingStore.h"
#include "db/DbError.h"
#include "db/FiscalYear.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"
#include "support/WorkflowJobs.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using booking::JobNumbers;

namespace {

// The fiscal year turns on 1 April, so these neighbouring days fall under the codes 62 and 63.
const QDate kLastDayOf62(2016, 3, 31);
const QDate kFirstDayOf63(2016, 4, 1);

// Inserts the row by plain SQL, past the booking store, so that a test can set up states such as a
// used number (F) or a grouped sample ID without a batch.
void book(db::Database& db, const QString& kind, const QVariant& batchNo, const QVariant& sampleNo,
          const QString& status = QStringLiteral("P"), const QVariant& groupNo = {})
{
    db::execute(
        db,
        QStringLiteral("INSERT INTO booking (system_date, staff_id, batch_no, sample_no, type, status, group_no)"
                       " VALUES (%1, 1, :batch, :sample, :kind, :status, :group)")
            .arg(db.dialect().nowExpression()),
        {{":batch", batchNo}, {":sample", sampleNo}, {":kind", kind}, {":status", status}, {":group", groupNo}});
}

// Nothing is written, so asking again counts from the same highest number.
QStringList nextBatchNumbers(db::Database& db, const QString& kind, const QDate& date, int count = 1)
{
    db::Transaction tx(db);
    return JobNumbers::nextBatchNumbers(tx, kind, date, count);
}

QStringList nextSampleIds(db::Database& db, const QDate& date, int count = 1)
{
    db::Transaction tx(db);
    return JobNumbers::nextSampleIds(tx, date, count);
}

// From April on the code is the calendar year minus 1953, before April one less: April 2005 gives
// 52, January 2016 gives 62.
TEST(FiscalYearTest, CodeOfADate)
{
    const struct {
        QDate date;
        int code;
    } cases[] = {
        {{2005, 4, 1}, 52}, {{2016, 1, 28}, 62}, {{2016, 3, 31}, 62}, {{2016, 4, 1}, 63}, {{2053, 3, 31}, 99},
    };
    for (const auto& c : cases)
        EXPECT_EQ(db::fiscalYearCode(c.date), c.code) << c.date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(db::fiscalYearPart({2016, 3, 31}, "batch number"), "62");
    // By the same count the first two days would give 9 and 100, which are not two digits; an
    // invalid date is refused too.
    for (const QDate outside : {QDate(1963, 3, 31), QDate(2053, 4, 1), QDate()})
        EXPECT_THROW(db::fiscalYearPart(outside, "batch number"), db::DbError)
            << outside.toString(Qt::ISODate).toStdString();
}

// Each case: the numbers already taken, then the next number of a series.
struct NextNumberCase {
    const char* name;
    std::function<void(db::Database&, test::WorkflowJobs&)> taken;
    std::function<QString(db::Database&)> next;
    const char* expected;
};

// Gaps are not filled: after 417, 419 and 420 the next is 421, not 418. Batch numbers count within
// one kind and year, sample IDs within the year alone.
TEST(JobNumbersTest, NextNumberIsTheHighestTakenOfItsScopePlusOne)
{
    // Returns a function, because the number may be asked for only after the case has filled its
    // database.
    const auto batchL = [](const QDate& date) {
        return [date](db::Database& db) { return nextBatchNumbers(db, "L", date).first(); };
    };
    const auto batchI = [](db::Database& db) { return nextBatchNumbers(db, "I", kLastDayOf62).first(); };
    const auto sample = [](const QDate& date) {
        return [date](db::Database& db) { return nextSampleIds(db, date).first(); };
    };
    const auto nothing = [](db::Database&, test::WorkflowJobs&) {};
    const NextNumberCase cases[] = {
        {"first batch number of a year", nothing, batchL(kLastDayOf62), "62/00001"},
        {"first sample ID of a year", nothing, sample(kLastDayOf62), "62-00001"},
        {"1 April begins the next year", nothing, batchL(kFirstDayOf63), "63/00001"},
        {"registered job", [](db::Database&, test::WorkflowJobs& jobs) { jobs.addJob("62/10000"); },
         batchL(kLastDayOf62), "62/10001"},
        {"JBI numbers never move the JBL series",
         [](db::Database&, test::WorkflowJobs& jobs) {
             jobs.addJob("62/00417", "SE", "L");
             jobs.addJob("62/00900", "SE", "I");
         },
         batchL(kLastDayOf62), "62/00418"},
        {"the JBI series has its own count",
         [](db::Database& db, test::WorkflowJobs& jobs) {
             jobs.addJob("62/00900", "SE", "L");
             book(db, "I", "62/00012", {});
         },
         batchI, "62/00013"},
        {"booked batch numbers are skipped, used or not",
         [](db::Database& db, test::WorkflowJobs& jobs) {
             jobs.addJob("62/00417");
             book(db, "L", "62/00419", {}, "F");
             book(db, "L", "62/00420", {});
         },
         batchL(kLastDayOf62), "62/00421"},
        {"the batch of booked sample IDs is taken",
         [](db::Database& db, test::WorkflowJobs&) { book(db, "L", "62/00031", "62-00001"); }, batchL(kLastDayOf62),
         "62/00032"},
        {"other years do not count",
         [](db::Database& db, test::WorkflowJobs& jobs) {
             jobs.addJob("61/00999");
             book(db, "L", "63/00005", {});
         },
         batchL(kLastDayOf62), "62/00001"},
        {"sample IDs are one series: lines and bookings of both kinds",
         [](db::Database& db, test::WorkflowJobs& jobs) {
             // A job line holds 16, a used booking 20 and a JBI booking 18, so the next is 21.
             jobs.addItemLine(jobs.addJob("62/00001", "SE", "I"), "62-00016", "SE");
             book(db, "L", {}, "62-00020", "F", 3);
             book(db, "I", "62/00001", "62-00018");
         },
         sample(kLastDayOf62), "62-00021"},
    };
    // Sharing one database would let 62/10000 of the registered job raise the later JBL answers.
    for (const NextNumberCase& c : cases) {
        test::TestDatabase database;
        test::WorkflowJobs jobs(database.db());
        c.taken(database.db(), jobs);
        EXPECT_EQ(c.next(database.db()), c.expected) << c.name;
    }
}

class JobNumbersDbTest : public test::DbTest {};

TEST_F(JobNumbersDbTest, ManyNumbersAreConsecutiveFromOneRead)
{
    test::WorkflowJobs(db()).addJob("62/00417");
    EXPECT_EQ(nextBatchNumbers(db(), "L", kLastDayOf62, 3), QStringList({"62/00418", "62/00419", "62/00420"}));
    EXPECT_EQ(nextSampleIds(db(), kLastDayOf62, 2), QStringList({"62-00001", "62-00002"}));
    EXPECT_TRUE(nextSampleIds(db(), kLastDayOf62, 0).isEmpty());
}

TEST_F(JobNumbersDbTest, NumbersAreHandedOutOnlyInsideAnOpenTransaction)
{
    // The object outlives its commit, so the call below receives a transaction that is no longer
    // open.
    db::Transaction tx(db());
    tx.commit();
    try {
        JobNumbers::nextBatchNumbers(tx, "L", kLastDayOf62);
        FAIL() << "a number was handed out outside a transaction";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.driverText().contains("inside the transaction")) << error.logText().toStdString();
    }
    // The helper opens its own transaction, so this refusal is due to the unknown kind.
    EXPECT_THROW(nextBatchNumbers(db(), "X", kLastDayOf62), db::DbError);
}

// A request is met whole or not at all: with 99998 taken one number is left, so a count of 1
// succeeds and a count of 2 throws.
TEST_F(JobNumbersDbTest, TheLastNumberOfAYearEndsItsSeriesWithAnErrorNamingIt)
{
    test::WorkflowJobs(db()).addJob("62/99998");
    EXPECT_EQ(nextBatchNumbers(db(), "L", kLastDayOf62), QStringList({"62/99999"}));
    try {
        nextBatchNumbers(db(), "L", kLastDayOf62, 2);
        FAIL() << "the series went past 99999";
    } catch (const db::DbError& error) {
        EXPECT_TRUE(error.operation().contains("batch number (L 62)")) << error.logText().toStdString();
        EXPECT_TRUE(error.driverText().contains("1 number(s) left after 99998")) << error.logText().toStdString();
    }
    // The other kind and the next year are not affected.
    EXPECT_EQ(nextBatchNumbers(db(), "I", kLastDayOf62), QStringList({"62/00001"}));
    EXPECT_EQ(nextBatchNumbers(db(), "L", kFirstDayOf63), QStringList({"63/00001"}));
}

} // namespace
