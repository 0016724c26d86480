#pragma once

#include "db/ConnectionSettings.h"

#include <QString>
#include <QTemporaryDir>

namespace pelmora::test {

// An empty database of its own for runs of the program: the name of an SQLite file in a temporary
// folder (not created), or a new database on the PostgreSQL test server, dropped afterwards. It
// comes with an empty settings file of its own.
class ScratchDatabase {
public:
    // PostgreSQL: the database belongs to the owner given (a role of the test server), as
    // `createdb -O` makes it, else to the test server's user.
    explicit ScratchDatabase(const QString& owner = {});
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    QString url() const { return urlAs(m_settings.user); }
    const db::ConnectionSettings& settings() const { return m_settings; }
    // PostgreSQL: the connection as the role given.
    QString urlAs(const QString& role) const;
    db::ConnectionSettings settingsAs(const QString& role) const;
    QString configFile() const { return m_dir.filePath(QStringLiteral("pelmora.ini")); }

private:
    QTemporaryDir m_dir;
    db::ConnectionSettings m_settings;
};

} // namespace pelmora::test
