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
    ScratchDatabase();
    ~ScratchDatabase();
    ScratchDatabase(const ScratchDatabase&) = delete;
    ScratchDatabase& operator=(const ScratchDatabase&) = delete;

    const QString& url() const { return m_url; }
    const db::ConnectionSettings& settings() const { return m_settings; }
    QString configFile() const { return m_dir.filePath(QStringLiteral("pelmora.ini")); }

private:
    QTemporaryDir m_dir;
    db::ConnectionSettings m_settings;
    QString m_url;
};

} // namespace pelmora::test
