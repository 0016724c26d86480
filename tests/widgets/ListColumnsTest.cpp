/*
 * Runs SQL on the test database and checks which value each cell reads back as, and that repeated
 * texts share their storage. The fixture's read() empties the store before it appends a result; a
 * direct append adds a further page after the rows already held.
 */
#include "widgets/ListColumns.h"
#include "db/Query.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::widgets;

namespace {

// One type for each selected column, by position, so every statement here has to select id, code
// and received in this order.
const QList<ListSortType> kTypes = {ListSortType::WholeNumber, ListSortType::Plain, ListSortType::Date};

class ListColumnsTest : public test::DbTest {
protected:
    void read(const QString& sql)
    {
        db::Query q(db(), sql);
        q.exec();
        rows.reset(kTypes.size());
        rows.append(q, kTypes);
    }

    ListColumns rows;
};

} // namespace

TEST_F(ListColumnsTest, ValuesReadAsTheirColumnReadsThemAndRepeatedTextsShareOneCopy)
{
    read("SELECT 1 AS id, 'Lead' AS code, '2015-03-04' AS received"
         " UNION ALL SELECT 2, 'Zinc', CAST(NULL AS varchar(10))"
         " UNION ALL SELECT 3, CAST(NULL AS varchar(10)), '2015-03-04'"
         " UNION ALL SELECT 4, 'Lead', 'not a date'"
         " ORDER BY 1");
    ASSERT_EQ(rows.rows(), 4);
    EXPECT_EQ(rows.at(1, 0).toLongLong(), 2);
    EXPECT_EQ(rows.at(0, 2), QVariant(QDate(2015, 3, 4)));
    EXPECT_EQ(rows.at(2, 2), QVariant(QDate(2015, 3, 4)));
    // Text that does not parse as a date is kept as it is, not turned into a NULL.
    EXPECT_EQ(rows.at(3, 2), QVariant(QStringLiteral("not a date")));
    for (const auto& [row, column] : {std::pair(1, 2), std::pair(2, 1)})
        EXPECT_FALSE(rows.at(row, column).isValid()) << "a NULL is an invalid value: row " << row;
    EXPECT_EQ(rows.at(3, 1), QVariant(QStringLiteral("Lead")));
    // Comparing the data pointers, not the texts, proves that both strings use one buffer.
    EXPECT_EQ(rows.at(0, 1).toString().constData(), rows.at(3, 1).toString().constData())
        << "a text met before in its column is the copy read first";
}

TEST_F(ListColumnsTest, TextsBeyondThoseRememberedAndFurtherRowsReadRight)
{
    // 6,000 distinct codes, each again 6,000 rows later: more than a column remembers.
    const QString sql = QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 12000)"
        " SELECT i AS id, 'T' || (i % 6000) AS code, CAST(NULL AS varchar(10)) AS received FROM n ORDER BY i");
    read(sql);
    db::Query more(db(), sql);
    rows.append(more.exec(), kTypes); // a further page of the same rows
    ASSERT_EQ(rows.rows(), 24000);
    for (int row = 0; row < rows.rows(); row += 7) {
        // The second page starts at id 1 again: row 12005 gives 5 + 1 = 6, so its code is T6.
        const int id = row % 12000 + 1;
        ASSERT_EQ(rows.at(row, 0).toInt(), id) << row;
        ASSERT_EQ(rows.at(row, 1).toString(), QStringLiteral("T%1").arg(id % 6000)) << row;
    }
}
