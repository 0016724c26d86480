#include "db/UrlPassword.h"

#include <gtest/gtest.h>

TEST(ConnectionSettings, AUrlIsNamedWithoutItsPassword)
{
    const std::pair<const char*, const char*> cases[] = {
        {"postgresql://pelmora:Sekr3t@/pelmora", "postgresql://pelmora:***@/pelmora"},
        {"postgresql://pelmora:Sek@r3t@dbhost/pelmora", "postgresql://pelmora:***@dbhost/pelmora"},
        {"postgresql://pelmora:Sek/r3t@dbhost:abc/pelmora", "postgresql://pelmora:***@dbhost:abc/pelmora"},
        {"postgresql://dbhost/pelmora?sslmode=require&password=Sekr3t&sslpassword=Sekr3t",
         "postgresql://dbhost/pelmora?sslmode=require&password=***&sslpassword=***"},
        {"host=dbhost password='Sek r3t' user=lab", "host=dbhost password=*** user=lab"},
        {"postgresql://pelmora@dbhost:5432/pelmora", "postgresql://pelmora@dbhost:5432/pelmora"},
        {"postgresql://dbhost:5432/pelmora", "postgresql://dbhost:5432/pelmora"},
    };
    for (const auto& [url, shown] : cases)
        EXPECT_EQ(pelmora::db::urlWithoutPassword(QString::fromUtf8(url)), QString::fromUtf8(shown)) << url;
}
