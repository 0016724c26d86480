#pragma once

#include "db/ConnectionSettings.h"

#include <QString>

namespace pelmora::test {

// The migrated database that every database test of a program starts from. The first test of a
// program (and engine) to ask migrates it; tests of the same program running side by side wait for
// that one under a lock, and later runs find it ready. A template belongs to one build of one test
// program: a changed migration or a rebuilt program makes a new one, and the older ones go.
class TemplateDatabase {
public:
    // SQLite: the template file, to copy into each test's database.
    static QString sqliteFile();
    // PostgreSQL: the name of the template database on the test server.
    static QString postgresName();

    // The PostgreSQL test server (PELMORA_TEST_PG), connected to its maintenance database.
    static db::ConnectionSettings postgresServer();
};

} // namespace pelmora::test
