#include "db/BoundIdList.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QSet>

using namespace pelmora::db;
using pelmora::test::DbTest;

namespace {

// More ids than SQLite takes bound values in one statement (PostgreSQL takes them).
constexpr qint64 kManyIds = 40000;
// A key with a quote, a backslash, double quotes and a letter outside ASCII.
const QString kOddCode = QStringLiteral("O'Neil \\ \"\u00e9\"");

class BoundIdListTest : public DbTest {
protected:
    void SetUp() override
    {
        Query(db(), "CREATE TABLE probe_key (id bigint NOT NULL PRIMARY KEY, code varchar(20) NOT NULL)").exec();
        Query(db(), "INSERT INTO probe_key (id, code) VALUES (1, '1'), (2, '2'), (3, '3'), (4, '4'), (5, :code)")
            .bind(":code", kOddCode)
            .exec();
    }

    template <typename List>
    QSet<qint64> idsWhere(const QString& condition, const List& list)
    {
        Query q(db(), "SELECT id FROM probe_key WHERE " + condition.arg(list.placeholders()));
        list.bindTo(q);
        q.exec();
        QSet<qint64> found;
        while (q.next())
            found.insert(q.int64(0));
        return found;
    }
};

} // namespace

TEST_F(BoundIdListTest, IdsSelectRowsForInAndNotIn)
{
    QList<qint64> many;
    for (qint64 id = kManyIds; id >= 2; --id)
        many << id;
    struct Case {
        const char* name;
        QList<qint64> ids;
        QSet<qint64> in;
        QSet<qint64> notIn;
    };
    const std::vector<Case> cases = {
        {"some, repeated", {4, 2, 4, 99}, {2, 4}, {1, 3, 5}},
        {"none matches no row either way", {}, {}, {}},
        {"more ids than SQLite takes bound values", many, {2, 3, 4, 5}, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BoundIdList list(db().dialect(), QStringLiteral("ids"), c.ids);
        EXPECT_EQ(idsWhere("id IN %1", list), c.in);
        EXPECT_EQ(idsWhere("id NOT IN %1", list), c.notIn);
    }
    EXPECT_EQ(BoundIdList(db().dialect(), QStringLiteral("ids"), {4, 2, 4, 99}).values(), (QList<qint64>{4, 2, 99}));
}

TEST_F(BoundIdListTest, TextKeysMatchExactlyWhateverTheyHold)
{
    const BoundTextList keys(db().dialect(), QStringLiteral("codes"), {"3", kOddCode, "3", "O'Neil", "1,2"});
    EXPECT_EQ(keys.values(), (QStringList{"3", kOddCode, "O'Neil", "1,2"}));
    EXPECT_EQ(idsWhere("code IN %1", keys), (QSet<qint64>{3, 5}));
    EXPECT_EQ(idsWhere("code IN %1", BoundTextList(db().dialect(), QStringLiteral("codes"), {})), QSet<qint64>{});
}

TEST_F(BoundIdListTest, TwoListsAndOtherValuesShareAStatement)
{
    const BoundIdList low(db().dialect(), QStringLiteral("low"), {1, 2, 3});
    const BoundIdList high(db().dialect(), QStringLiteral("high"), {3, 4, 5});
    Query q(db(), "SELECT id FROM probe_key WHERE id IN " + low.placeholders() + " AND id IN " + high.placeholders()
                      + " AND code <> :skip");
    low.bindTo(q);
    high.bindTo(q);
    q.bind(":skip", "9").exec();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.int64(0), 3);
    EXPECT_FALSE(q.next());
}
