#include "reporting/SpoolFile.h"

#include <gtest/gtest.h>

#include <QList>

using namespace pelmora::reporting;

namespace pelmora::test {

// Records stay in memory up to the limit and go on in a temporary file beyond it; each reads back
// from where it was written, in any order, on either side of the move.
TEST(SpoolFileTest, RecordsReadBackFromMemoryAndFromTheFileBeyondTheLimit)
{
    SpoolFile spool(QStringLiteral("listing.rpt"), 64);
    QList<QByteArray> records;
    QList<qint64> places;
    for (int i = 0; i < 40; ++i) {
        records << QByteArray(i % 7, char('a' + i % 26)) + QByteArray::number(i);
        places << spool.append(records.last());
    }
    for (int i = int(records.size()) - 1; i >= 0; --i)
        EXPECT_EQ(spool.read(places[i]), records[i]) << i;

    qint64 at = 0;
    for (const QByteArray& record : records) {
        ASSERT_LT(at, spool.end());
        EXPECT_EQ(spool.read(at, &at), record);
    }
    EXPECT_EQ(at, spool.end());
    EXPECT_EQ(SpoolFile(QStringLiteral("empty.rpt")).end(), 0);
}

} // namespace pelmora::test
