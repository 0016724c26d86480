#pragma once

#include <QString>
#include <optional>

class QSettings;

namespace pelmora::db {

enum class Engine { Sqlite, Postgres };

// Where the one connection of the program goes. Nothing here is compiled in: it comes from the
// settings file or the command line (--db URL).
struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath; // a file path, or ":memory:"
    QString host = QStringLiteral("localhost");
    int port = 5432;
    QString databaseName = QStringLiteral("pelmora");
    QString user = QStringLiteral("pelmora");
    QString password;   // empty: libpq reads PostgreSQL's own password file
    QString searchPath; // PostgreSQL schema to work in; empty: the server's default

    // "sqlite:PATH" or "postgresql://user@host:port/name" (also "postgres://").
    // Returns nothing when the text is not such a URL.
    static std::optional<ConnectionSettings> fromUrl(const QString& url);

    // The [database] group of the settings file: engine (sqlite, the default, or postgresql),
    // path, host, port, name, user, password. Nothing, with the reason in problem, when the group
    // cannot name a database (an unknown engine, SQLite without a path).
    static std::optional<ConnectionSettings> fromSettings(QSettings& settings, QString* problem);
    void saveTo(QSettings& settings) const;

    // A short description for captions and logs; never includes the password.
    QString displayName() const;
};

} // namespace pelmora::db
