#include "db/PasswordHash.h"

#include <QScopeGuard>
#include <gtest/gtest.h>

using pelmora::db::PasswordHash;

// The program hashes at libsodium's interactive limits (two passes over 64 MiB); the test programs
// lower the cost for their fixtures. A stored hash records its own cost, so a hash made at either
// cost verifies whatever the current one is.
TEST(PasswordHash, TheProgramHashesAtTheInteractiveCostAndEveryHashVerifiesAtItsOwnCost)
{
    const PasswordHash::Cost cheap = PasswordHash::cost();
    const auto restore = qScopeGuard([&] { PasswordHash::setCost(cheap); });
    const QString cheapHash = PasswordHash::hash(QStringLiteral("s3cret"));

    PasswordHash::setCost(PasswordHash::productionCost());
    const QString productionHash = PasswordHash::hash(QStringLiteral("s3cret"));
    EXPECT_TRUE(productionHash.startsWith(QLatin1String("$argon2id$v=19$m=65536,t=2,p=1$")))
        << productionHash.toStdString();
    EXPECT_TRUE(PasswordHash::verify(cheapHash, QStringLiteral("s3cret")));

    PasswordHash::setCost(cheap);
    EXPECT_FALSE(cheapHash.contains(QLatin1String("m=65536,t=2")));
    EXPECT_TRUE(PasswordHash::verify(productionHash, QStringLiteral("s3cret")));
    EXPECT_FALSE(PasswordHash::verify(productionHash, QStringLiteral("S3cret")));
}
