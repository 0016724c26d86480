/*
 * Binds the values by name, runs the insert and reads the id from the first column of the first
 * row it returns.
 */
#include "support/InsertedId.h"

#include "db/Query.h"

#include <gtest/gtest.h>

namespace pelmora::test {

qint64 insertedId(db::Database& db, const QString& sql, std::initializer_list<std::pair<QString, QVariant>> values)
{
    db::Query q(db, sql);
    for (const auto& [name, value] : values)
        q.bind(name, value);
    q.exec();
    EXPECT_TRUE(q.next()) << "the insert returned no id: " << sql.toStdString();
    return q.int64(0);
}

} // namespace pelmora::test
