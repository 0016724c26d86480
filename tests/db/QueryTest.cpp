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
