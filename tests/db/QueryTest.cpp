/*
 * Runs the statement layer against the test database: single and batched binding, multi-row
 * inserts, lists read while other statements share their connection, cancelling, and the
 * statements and settings PostgreSQL keeps per session. A case makes a Query on db(), binds by
 * name, executes and reads with next() or scalar(), then often checks the table with count(). The
 * cases that fill unit use their own code prefixes, so that each count or list selects just the
 * rows it is about. The date-time case is a plain TEST and needs no database.
 */
#include "db/Query.h"
#include "SlowStatement.h"
#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/MultiRowValues.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <chrono>
#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using pelmora::db::Query;
using pelmora::test::CancelAtOnce;
using pelmora::test::createSlowRows;
using pelmora::test::slowCount;

namespace {

class QueryTest : public test::DbTest {};

} // namespace

TEST_F(QueryTest, OneStatementRunsManyTimesWithNewValues)
{
    Query insert(db(), "INSERT INTO unit (code, name) VALUES (:code, :name)");
    for (const char* code : {"A1", "A2", "A3"})
        insert.bind(":code", code).bind(":name", QString("unit ") + code).exec();
    Query read(db(), "SELECT name FROM unit WHERE code = :code");
    read.bind(":code", "A2").exec();
    ASSERT_TRUE(read.next());
    EXPECT_EQ(read.text(0), "unit A2");
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code LIKE 'A%'"), 3);
}

TEST_F(QueryTest, ABatchRunsEveryRowAndAFailingRowIsNamed)
{
    Query insert(db(), "INSERT INTO unit (code, name) VALUES (:code, :name)");
    EXPECT_EQ(insert.execBatch({{{":code", "B1"}, {":name", "one"}}, {{":code", "B2"}, {":name", "two"}}}), 2);

    Query update(db(), "UPDATE unit SET remarks = :remarks WHERE code = :code");
    update.bind(":remarks", "checked"); // stays for every row
    // The result adds up the rows changed, not the statements run: B1 and B2 change one each and
    // "none" matches nothing, so 1 + 1 + 0 = 2.
    EXPECT_EQ(update.execBatch({{{":code", "B1"}}, {{":code", "B2"}}, {{":code", "none"}}}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE remarks = 'checked'"), 2);

    // The first B3 row goes in before the second breaks the unique code, so the batch runs in a
    // transaction that can take the first one back.
    db::Transaction tx(db());
    try {
        insert.execBatch({{{":code", "B3"}, {":name", "three"}}, {{":code", "B3"}, {":name", "again"}}});
        FAIL() << "a duplicate code must fail";
    } catch (const db::DbError& error) {
        // Rows are numbered from 1 in the error: the failing entry has index 1 and is named row 2.
        EXPECT_EQ(error.operation(), "run statement for row 2 of 2");
        EXPECT_TRUE(error.isUniqueViolation());
    }
    // PostgreSQL refuses further statements in a failed transaction, so the rollback has to come
    // before the count.
    tx.rollback();
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code = 'B3'"), 0);
}

TEST_F(QueryTest, OneStatementWritesManyRowsEachValueUnderAName)
{
    // Each placeholder gets the number of its row as a suffix and the group is repeated, so
    // text(2) holds :code_0 and :code_1.
    const db::MultiRowValues values(QStringLiteral("(:code, :name || CAST(:n AS varchar(5)))"));
    EXPECT_EQ(values.text(2),
              "(:code_0, :name_0 || CAST(:n_0 AS varchar(5))), (:code_1, :name_1 || CAST(:n_1 AS varchar(5)))");
    // The double colon of a PostgreSQL cast is no placeholder: x::text stays as it is while :a
    // becomes :a_0.
    EXPECT_EQ(db::MultiRowValues(QStringLiteral("(x::text, :a)")).text(1), "(x::text, :a_0)");
    // Statements of at least 50 rows (a job's lines of 42 values each too), within the engine's
    // bound values.
    for (const int valuesPerRow : {2, 3, 29, 42}) {
        const int rows = db::MultiRowValues::rowsPerStatement(db().dialect(), valuesPerRow);
        EXPECT_GE(rows, 50) << valuesPerRow;
        // The bound is on values, so rows shrink as values per row grow: with 42 values, 65535
        // leaves room for at most 1560 rows (65520 values) and 32766 for 780 (32760).
        EXPECT_LE(rows * valuesPerRow, db().dialect().isPostgres() ? 65535 : 32766) << valuesPerRow;
    }

    // 6,000 rows in a few statements: a statement of many values binds each by its name at once.
    constexpr int kRows = 6000;
    const int perStatement = db::MultiRowValues::rowsPerStatement(db().dialect(), 3);
    // Without this the loop could end after one statement and the split would go untested.
    ASSERT_LT(perStatement, kRows);
    for (int start = 0; start < kRows; start += perStatement) {
        // The last statement takes only the rest, and its text is built for that number of rows,
        // as a placeholder beyond them would get no value.
        const int rows = std::min(perStatement, kRows - start);
        Query insert(db(), "INSERT INTO unit (code, name) VALUES " + values.text(rows) + " RETURNING id");
        // Row numbers within a statement start again at 0, as the suffixes do, while start + row
        // runs on through all statements and keeps the codes distinct.
        for (int row = 0; row < rows; ++row)
            db::MultiRowValues::row(insert, row)
                .bind(":code", QStringLiteral("MR%1").arg(start + row))
                .bind(":name", QStringLiteral("unit "))
                .bind(":n", start + row);
        insert.exec();
        int returned = 0;
        while (insert.next())
            ++returned;
        EXPECT_EQ(returned, rows);
    }
    // The name must repeat the number in its own code (MR17 goes with "unit 17"), so a value bound
    // to another row's placeholder lowers the count.
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code LIKE 'MR%' AND name = 'unit ' || substr(code, 3)"), kRows);
}

TEST(StoredDateTime, ReadsTheStoredFormsByPositionAndNothingElse)
{
    const struct {
        const char* text;
        QDateTime expected; // invalid: not a stored form
    } cases[] = {
        {"2015-05-31", QDateTime(QDate(2015, 5, 31), QTime(0, 0))},
        {"2015-05-31 14:05", QDateTime(QDate(2015, 5, 31), QTime(14, 5))},
        {"2015-05-31 14:05:09", QDateTime(QDate(2015, 5, 31), QTime(14, 5, 9))},
        {"2015-05-31T14:05:09.007", QDateTime(QDate(2015, 5, 31), QTime(14, 5, 9, 7))},
        {"2015-05-31 14:05:09.1234", QDateTime(QDate(2015, 5, 31), QTime(14, 5, 9, 123))},
        {"2015-02-29", {}},
        {"2015-05-31 25:00", {}},
        {"31-05-2015", {}},
        {"2015-05-31 14", {}},
        {"2015-05-31 14:05:09+07", {}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // An empty result becomes an invalid QDateTime, the same as the {} of the cases that are
        // no stored form.
        const std::optional<QDateTime> read = Query::storedDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(read.value_or(QDateTime()), c.expected) << c.text;
    }
    // Other texts still go the long way.
    EXPECT_EQ(Query::toDateTime(QStringLiteral(" 2015-05-31 14:05 ")), QDateTime(QDate(2015, 5, 31), QTime(14, 5)));
}

// A list read row by row while other statements run on the same connection, before its first row,
// after a few rows or after every row (a lookup per row): every row arrives, in order.
TEST_F(QueryTest, AListKeepsEveryRowWhileOtherStatementsRunBetweenItsRows)
{
    constexpr int kRows = 50;
    QStringList expected;
    Query insert(db(), "INSERT INTO unit (code, name) VALUES (:code, :name)");
    for (int i = 1; i <= kRows; ++i) {
        // Two digits with a leading zero make the text order of ORDER BY code the order of
        // insertion; unpadded, L10 would sort before L2.
        expected << QStringLiteral("L%1").arg(i, 2, 10, QLatin1Char('0'));
        insert.bind(":code", expected.last()).bind(":name", QStringLiteral("list unit %1").arg(i)).exec();
    }

    // Numbers the codes N1, N2 and so on, since the insert runs many times and a code must be
    // unique; the N keeps the new rows out of the lists of L codes.
    int added = 0;
    std::optional<Query> held; // a prepared statement, run before the list and released during it
    const struct {
        const char* name;
        std::function<void()> run;
    } actions[] = {
        {"a prepared lookup",
         [&] {
             // The lookup is prepared and released within each call, so both happen between two
             // rows of the list. A failed ASSERT leaves only the lambda, not the test.
             Query lookup(db(), "SELECT name FROM unit WHERE code = :code");
             lookup.bind(":code", "L07").exec();
             ASSERT_TRUE(lookup.next());
             EXPECT_EQ(lookup.text(0), "list unit 7");
         }},
        {"a scalar",
         [&] { EXPECT_EQ(Query(db(), "SELECT count(*) FROM unit WHERE code LIKE 'L%'").scalar()->toInt(), kRows); }},
        {"an update",
         [&] {
             EXPECT_EQ(db::execute(db(), "UPDATE unit SET remarks = :r WHERE code = :code",
                                   {{":r", "seen"}, {":code", "L07"}}),
                       1);
         }},
        {"an insert returning its id",
         [&] {
             ++added;
             EXPECT_GT(db::insertReturningId(
                           db(), "unit",
                           {{"code", QStringLiteral("N%1").arg(added)}, {"name", QStringLiteral("new %1").arg(added)}}),
                       0);
         }},
        {"a list dropped half read",
         [&] {
             // Only the first of at least eleven rows is read (L40 to L50); the rest are dropped
             // as the Query goes out of scope.
             Query other(db(), "SELECT code FROM unit WHERE code >= :from ORDER BY code");
             other.bind(":from", "L40").exec();
             ASSERT_TRUE(other.next());
             EXPECT_EQ(other.text(0), "L40");
         }},
        {"a prepared statement released", [&] { held.reset(); }},
        {"a transaction",
         [&] {
             // The commit comes while the outer list may still have rows to deliver, and the list
             // must outlast it.
             db::Transaction tx(db());
             db::execute(db(), "UPDATE unit SET remarks = 'in transaction' WHERE code = 'L08'");
             tx.commit();
         }},
    };
    const char* lists[] = {
        "SELECT code, NULL AS absent FROM unit WHERE code LIKE :prefix ORDER BY code", // prepared, with a value
        "SELECT code, NULL AS absent FROM unit WHERE code LIKE 'L%' ORDER BY code",    // run as it stands
    };
    for (const char* listSql : lists) {
        for (const auto& action : actions) {
            for (const int runAfter : {0, 3, -1}) { // before the first row, after three, after every row
                // Made anew for each round, because the action that releases it leaves it empty.
                // Its row is never read, so its result is still open when the list starts.
                held.emplace(db(), "SELECT name FROM unit WHERE code = :code");
                held->bind(":code", "L01").exec();
                Query list(db(), listSql);
                if (QString(listSql).contains(":prefix"))
                    list.bind(":prefix", "L%");
                list.exec();
                if (runAfter == 0)
                    action.run();
                QStringList codes;
                while (list.next()) {
                    codes << list.text("code");
                    EXPECT_TRUE(list.isNull(1));
                    // The size is at least 1 here, so a runAfter of 0 never matches; 3 matches
                    // once, and -1 runs the action after every row, the last one included.
                    if (runAfter < 0 || codes.size() == runAfter)
                        action.run();
                }
                EXPECT_EQ(codes.join(' ').toStdString(), expected.join(' ').toStdString())
                    << action.name << ", run after row " << runAfter << " of " << listSql;
            }
        }
    }
}

// An error that ends a list part way fails the read at that row, also when another statement ran
// before the list was read to its end.
TEST_F(QueryTest, AnErrorPartWayThroughAListFailsTheReadWhereItStands)
{
    // Row 25 cannot be computed (the absolute value of the smallest integer).
    const char* sql = "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 30) "
                      "SELECT i, abs(CASE WHEN i = 25 THEN -9223372036854775807 - 1 ELSE i END) FROM n";
    for (const bool otherStatementBetween : {false, true}) {
        Query list(db(), sql);
        // Stands outside the try block: the error has to come from reading the rows, and one
        // thrown here would fail the test.
        list.exec();
        int read = 0;
        try {
            while (list.next()) {
                // The first column is the row's own number, so comparing it with the raised
                // counter shows a lost or repeated row at once.
                EXPECT_EQ(list.int64(0), ++read);
                if (otherStatementBetween && read == 2) {
                    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code = 'none'"), 0);
                }
            }
            // Records the failure and goes on, where FAIL would return and skip the round with the
            // other statement.
            ADD_FAILURE() << "the list must fail at its 25th row";
        } catch (const db::DbError& error) {
            EXPECT_EQ(error.operation(), "read rows");
        }
        // next() throws at row 25 before the counter is raised, so 24 rows were delivered, also
        // when the other statement ran after row 2.
        EXPECT_EQ(read, 24) << "another statement between: " << otherStatementBetween;
    }
}

TEST_F(QueryTest, ACancelledStatementThrowsAndTheConnectionGoesOn)
{
    createSlowRows(db());
    CancelAtOnce wait;
    {
        // Statements wait through this object for as long as it lives; the end of the block puts
        // the connection back to running them directly.
        const db::CancellableStatements cancellable(wait);
        Query slow(db(), slowCount(db()));
        const auto started = std::chrono::steady_clock::now();
        // The limit below, 20 seconds, lies well under the 60 bound here, which tells a cancelled
        // statement from one that ran its course and leaves room for a slow machine.
        EXPECT_THROW(slow.bind(":seconds", 60).exec(), db::StatementCancelled);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(20))
            << "the cancel ended the statement";
        Query quick(db(), "SELECT count(*) FROM slow_rows");
        EXPECT_THROW(quick.exec(), db::StatementCancelled) << "every statement of the scope waits and can be cancelled";
    }
    // One wait for the slow statement and one for the quick one.
    EXPECT_EQ(wait.waited, 2);
    Query after(db(), "SELECT count(*) FROM slow_rows");
    EXPECT_EQ(after.exec().scalar().value_or(0).toInt(), 3000) << "outside the scope statements run as before";

    // Inside a transaction a statement runs where it is: a cancel would leave the transaction half done.
    const db::CancellableStatements cancellable(wait);
    db::Transaction transaction(db());
    db::execute(db(), "INSERT INTO slow_rows (n) VALUES (0)");
    transaction.commit();
    // Still 2: the insert did not go through the wait, which would have cancelled it.
    EXPECT_EQ(wait.waited, 2);
}

// A Query of a text that ran before takes up its prepared statement (PostgreSQL keeps it on the
// server), with none of the earlier Query's values.
TEST_F(QueryTest, AStatementRunAgainStartsWithoutTheValuesOfTheQueryBefore)
{
    const QString sql = QStringLiteral("SELECT CAST(:a AS varchar(5)) || coalesce(CAST(:b AS varchar(5)), '-')");
    EXPECT_EQ(Query(db(), sql).bind(":a", 1).bind(":b", 2).scalar()->toString(), "12");
    // The unbound :b reads as null and coalesce turns it into "-"; a value left from the Query
    // before would give "32".
    EXPECT_EQ(Query(db(), sql).bind(":a", 3).scalar()->toString(), "3-");
    if (isPostgres()) {
        EXPECT_EQ(count("SELECT count(*) FROM pg_prepared_statements WHERE statement LIKE '%coalesce(CAST($2%'"), 1);
    }
}

TEST_F(QueryTest, AStatementReadsTheTableAsItIsAfterItsColumnsChanged)
{
    db::execute(db(), "CREATE TABLE probe_columns (id integer, name varchar(10))");
    db::execute(db(), "INSERT INTO probe_columns (id, name) VALUES (1, 'one')");
    const QString sql = QStringLiteral("SELECT * FROM probe_columns WHERE id = :id");
    const auto columns = [&] {
        Query q(db(), sql);
        q.bind(":id", 1).exec();
        EXPECT_TRUE(q.next());
        return q.raw().record().count();
    };
    EXPECT_EQ(columns(), 2);
    // PostgreSQL refuses to run a prepared statement whose result columns have changed, so the
    // same text has to be prepared again to return the third column.
    db::execute(db(), "ALTER TABLE probe_columns ADD COLUMN remark varchar(10)");
    EXPECT_EQ(columns(), 3);
}

TEST_F(QueryTest, TheStatementsKeptForLaterAreBounded)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite prepares within the process and keeps nothing";
    // The number is part of the text, which makes 200 different statements, far more than the 64
    // that may stay.
    for (int i = 0; i < 200; ++i)
        Query(db(), QStringLiteral("SELECT :n + %1").arg(i)).bind(":n", i).exec();
    const qint64 kept = count("SELECT count(*) FROM pg_prepared_statements");
    EXPECT_GT(kept, 0);
    EXPECT_LE(kept, 64);
}

TEST_F(QueryTest, AStatementIsPlannedWithTheJoinOrderItAsksForAlsoAfterARollback)
{
    if (!isPostgres())
        GTEST_SKIP() << "SQLite plans every statement's joins alike";
    // Asks the server for the setting in the very statement that requests it, so the answer is
    // what that statement runs under.
    const auto joinLimit = [&](bool asWritten) {
        Query q(db(), QStringLiteral("SHOW join_collapse_limit"));
        if (asWritten)
            q.planJoinsAsWritten();
        return q.exec().scalar().value_or(QVariant()).toString();
    };
    const QString searched = joinLimit(false);
    // With a server default of 1 the two ways of planning could not be told apart.
    ASSERT_NE(searched, QStringLiteral("1"));
    EXPECT_EQ(joinLimit(true), QStringLiteral("1"));
    EXPECT_EQ(joinLimit(false), searched);
    // A rollback undoes a change made within the transaction: the next statement sets it again.
    {
        // Never committed, so the end of the block rolls back and the server returns to the
        // searched value; the next call must notice that its 1 is gone.
        db::Transaction transaction(db());
        EXPECT_EQ(joinLimit(true), QStringLiteral("1"));
    }
    EXPECT_EQ(joinLimit(true), QStringLiteral("1"));
    {
        // The reverse case: the setting is 1 before the block, is put back inside it, and is 1
        // again after the rollback, so the last call has to restore it once more.
        db::Transaction transaction(db());
        EXPECT_EQ(joinLimit(false), searched);
    }
    EXPECT_EQ(joinLimit(false), searched);
}
