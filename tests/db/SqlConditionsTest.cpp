/*
 * Runs the condition builder against a real database: the text it makes, the rows that text
 * selects once its values are bound, and the names it refuses. Before each test the fixture makes
 * a table of four units and keeps their ids by code. The same conditions then drive the existence
 * check, and the insert helper is tried with a duplicate code and beside a second connection.
 */
#include "db/SqlConditions.h"
#include "db/DbError.h"
#include "db/InsertReturningId.h"
#include "db/Query.h"
#include "db/RowChecks.h"
#include "support/TestDatabase.h"

#include <QMap>
#include <functional>
#include <stdexcept>
#include <tuple>

using namespace pelmora::db;
using pelmora::test::DbTest;

namespace {

class SqlConditionsTest : public DbTest {
protected:
    void SetUp() override
    {
        // The dialect fills in {{identity}}, since the engines declare a generated key
        // differently.
        Query(db(), db().dialect().expandDdl("CREATE TABLE probe_unit (id {{identity}}, code varchar(20) NOT NULL, "
                                             "name varchar(40), active char(1))"))
            .exec();
        Query(db(), "CREATE UNIQUE INDEX ux_probe_unit_code ON probe_unit (code)").exec();
        // O'Neil and X' carry a quote into a name and a code, and PPM is the only inactive unit;
        // the expected lists below rest on these traits.
        for (const auto& [code, name, active] : std::initializer_list<std::tuple<QString, QString, QString>>{
                 {"MG", "O'Neil units", "A"},
                 {"KG", "Kilogram", "A"},
                 {"PPM", "parts per million", "N"},
                 {"X'", "quote code", "A"},
             }) {
            ids[code] = insertReturningId(db(), "probe_unit", {{"code", code}, {"name", name}, {"active", active}});
        }
    }

    QStringList codesWhere(const SqlConditions& where)
    {
        // 1=1 gives andText() a condition to follow, so that empty conditions still make a valid
        // statement and select every row. The values must be bound before exec().
        Query q(db(), "SELECT code FROM probe_unit WHERE 1=1" + where.andText() + " ORDER BY id");
        where.bindTo(q);
        q.exec();
        QStringList codes;
        while (q.next())
            codes << q.text(0);
        return codes;
    }

    QMap<QString, qint64> ids;
};

} // namespace

TEST_F(SqlConditionsTest, ConditionsAreBoundAndEmptyValuesAddNothing)
{
    struct Case {
        const char* name;
        std::function<void(SqlConditions&)> build;
        QStringList codes;
    };
    // Empty text or an empty optional drops its condition, while an empty list or addNothing()
    // selects no row. In "two conditions", active = A leaves MG, KG and X', and %o% keeps MG only
    // because LIKE ignores case: its one o is the capital in O'Neil.
    const std::vector<Case> cases = {
        {"no condition", [](SqlConditions&) {}, {"MG", "KG", "PPM", "X'"}},
        {"empty text adds nothing",
         [](SqlConditions& w) { w.add("code", Compare::Equal, QString()).add("name", Compare::Like, ""); },
         {"MG", "KG", "PPM", "X'"}},
        {"empty optional adds nothing",
         [](SqlConditions& w) { w.add("id", Compare::NotEqual, std::optional<qint64>()); },
         {"MG", "KG", "PPM", "X'"}},
        {"value with a quote", [](SqlConditions& w) { w.add("code", Compare::Equal, "X'"); }, {"X'"}},
        {"quote in a LIKE pattern", [](SqlConditions& w) { w.add("name", Compare::Like, "O'%"); }, {"MG"}},
        {"LIKE ignores case", [](SqlConditions& w) { w.add("name", Compare::Like, "%MILLION"); }, {"PPM"}},
        {"injection stays a value", [](SqlConditions& w) { w.add("code", Compare::Equal, "MG' OR '1'='1"); }, {}},
        {"two conditions",
         [](SqlConditions& w) { w.add("active", Compare::Equal, "A").add("name", Compare::Like, "%o%"); },
         {"MG", "KG", "X'"}},
        {"expression of the code",
         [](SqlConditions& w) { w.addExpression("code || ' ' || active", Compare::Equal, "KG A"); },
         {"KG"}},
        {"empty value on an expression",
         [](SqlConditions& w) { w.addExpression("code || active", Compare::Like, ""); },
         {"MG", "KG", "PPM", "X'"}},
        {"criterion that cannot match",
         [](SqlConditions& w) { w.add("active", Compare::Equal, "A").addNothing(); },
         {}},
        {"one of several values",
         [](SqlConditions& w) {
             // The codes come back by id, not in the order of this list, and "none" matches no
             // unit.
             w.addIn("code", {"PPM", "MG", "none"});
         },
         {"MG", "PPM"}},
        {"an empty code in a list matches nothing", [](SqlConditions& w) { w.addIn("code", {QString()}); }, {}},
        {"an empty list matches nothing", [](SqlConditions& w) { w.addIn("code", {}); }, {}},
    };
    for (const Case& c : cases) {
        // Conditions add up in one object, so each case needs its own.
        SqlConditions where(db());
        c.build(where);
        EXPECT_EQ(codesWhere(where), c.codes) << c.name;
    }
}

TEST_F(SqlConditionsTest, TextOfConditions)
{
    SqlConditions where(db());
    EXPECT_TRUE(where.isEmpty());
    EXPECT_EQ(where.andText(), "");
    EXPECT_EQ(where.whereText(), "");

    where.add("st1.section_id", Compare::Less, -1).add("code", Compare::Equal, "MG");
    // Placeholders are numbered in the order of adding, and the values, -1 and MG, stay out of the
    // text.
    EXPECT_EQ(where.andText(), " AND st1.section_id < :p1 AND code = :p2");
    EXPECT_EQ(where.whereText(), " WHERE st1.section_id < :p1 AND code = :p2");
}

TEST_F(SqlConditionsTest, OnlyPlainNamesBecomeSql)
{
    SqlConditions where(db());
    // A name goes into the text itself and cannot be bound, so it is checked instead. One
    // qualifier passes, as in st1.section_id above, but a.b.c has two.
    for (const char* column : {"code = 'x' OR 1=1 --", "code;", "", "1code", "a.b.c"})
        EXPECT_THROW(where.add(column, Compare::Equal, "x"), std::invalid_argument) << column;
    EXPECT_THROW(rowExists(db(), "probe_unit; DROP TABLE probe_unit", where), std::invalid_argument);
    EXPECT_THROW(insertReturningId(db(), "probe_unit", {{"code) VALUES ('a'); --", "x"}}), std::invalid_argument);
    // A refused add leaves no half-made condition behind.
    EXPECT_TRUE(where.isEmpty());
}

TEST_F(SqlConditionsTest, ExistenceLeavesTheEditedRowOut)
{
    SqlConditions sameCode(db());
    sameCode.add("code", Compare::Equal, "MG");
    EXPECT_TRUE(rowExists(db(), "probe_unit", sameCode));

    // This joins the condition on the code: a row with code MG but another id than MG's own is
    // sought, and there is none.
    sameCode.add("id", Compare::NotEqual, std::optional<qint64>(ids["MG"]));
    EXPECT_FALSE(rowExists(db(), "probe_unit", sameCode));

    // Without conditions the question is whether the table has a row at all.
    EXPECT_TRUE(rowExists(db(), "probe_unit", SqlConditions(db())));
}

TEST_F(SqlConditionsTest, UniqueIndexBacksTheDuplicateCheck)
{
    // Another user may save the same code between a screen's check and its insert.
    try {
        insertReturningId(db(), "probe_unit", {{"code", "KG"}});
        FAIL() << "expected a unique violation";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.isUniqueViolation()) << e.logText().toStdString();
    }
}

TEST_F(SqlConditionsTest, InsertGivesBackTheNewRowsOwnId)
{
    // The second connection inserts before the row is read back, so an id taken as the table's
    // highest would find ML instead of L.
    auto other = database().openAnotherConnection();
    const qint64 mine = insertReturningId(db(), "probe_unit", {{"code", "L"}, {"name", QVariant()}});
    const qint64 theirs = insertReturningId(*other, "probe_unit", {{"code", "ML"}});
    EXPECT_NE(mine, theirs);

    Query q(db(), "SELECT code, name FROM probe_unit WHERE id = :id");
    q.bind(":id", mine).exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.text(0), "L");
    EXPECT_TRUE(q.isNull(1));
}
