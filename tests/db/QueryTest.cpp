#include "db/DbError.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using namespace pelmora;
using pelmora::db::Query;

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
    EXPECT_EQ(update.execBatch({{{":code", "B1"}}, {{":code", "B2"}}, {{":code", "none"}}}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE remarks = 'checked'"), 2);

    db::Transaction tx(db());
    try {
        insert.execBatch({{{":code", "B3"}, {":name", "three"}}, {{":code", "B3"}, {":name", "again"}}});
        FAIL() << "a duplicate code must fail";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.operation(), "run statement for row 2 of 2");
        EXPECT_TRUE(error.isUniqueViolation());
    }
    tx.rollback();
    EXPECT_EQ(count("SELECT count(*) FROM unit WHERE code = 'B3'"), 0);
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
        const std::optional<QDateTime> read = Query::storedDateTime(QString::fromLatin1(c.text));
        EXPECT_EQ(read.value_or(QDateTime()), c.expected) << c.text;
    }
    // Other texts still go the long way.
    EXPECT_EQ(Query::toDateTime(QStringLiteral(" 2015-05-31 14:05 ")), QDateTime(QDate(2015, 5, 31), QTime(14, 5)));
}
