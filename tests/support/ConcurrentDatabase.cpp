/*
 * Gives SQLite tests a migrated file that several connections can share; other engines keep the
 * test's own settings.
 */
#include "support/ConcurrentDatabase.h"

#include "db/Migrations.h"

namespace pelmora::test {

ConcurrentDatabase::ConcurrentDatabase(TestDatabase& test) : m_test(test), m_settings(test.settings())
{
    if (m_settings.engine != db::Engine::Sqlite)
        return;
    m_settings.sqlitePath = m_folder.filePath(QStringLiteral("shared.db"));
    // Declared after m_folder, this connection closes before the folder is removed.
    m_file = connect();
    db::Migrations::apply(*m_file);
}

std::unique_ptr<db::Database> ConcurrentDatabase::connect() const
{
    auto connection = std::make_unique<db::Database>(m_settings);
    connection->open();
    return connection;
}

} // namespace pelmora::test
