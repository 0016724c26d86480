#pragma once

#include "db/IniGroup.h"
#include "db/LibpqOptions.h"

#include <QString>
#include <optional>

namespace pelmora::db {

enum class Engine { Sqlite, Postgres };

// Where the one connection of the program goes. Nothing here is compiled in: it comes from the
// settings file or the command line (--db URL).
struct ConnectionSettings {
    Engine engine = Engine::Sqlite;
    QString sqlitePath; // a file path, or ":memory:"
    // PostgreSQL: where and as whom the connection goes, libpq's host, port, dbname and user. The
    // settings file's defaults stand for a key that it leaves out; empty where a URL leaves one out,
    // which libpq then takes from its environment (PGHOST, PGPORT, PGUSER, PGDATABASE) or its own defaults,
    // as psql does. Several hosts are a list (h1,h2), with a list of ports (5432,5433) or one port.
    QString host = QStringLiteral("localhost");
    QString port = QStringLiteral("5432");
    QString databaseName = QStringLiteral("pelmora");
    QString user = QStringLiteral("pelmora");
    QString password;     // empty: libpq reads PostgreSQL's own password file
    LibpqOptions options; // the site's other libpq options (sslmode, sslrootcert, application_name, ...)
    // PostgreSQL: the schema of the program's tables, the only one that a connection searches
    // beside the system catalogue (PostgresSession).
    QString schema = QStringLiteral("public");
    // PostgreSQL: how long the server lets one statement run (its statement_timeout, lock waits
    // included); the client gives up a statement that the server has not ended well after it
    // (ServerWatch).
    int statementLimitMs = 600000;

    // "sqlite:PATH", or "postgresql://user:password@host:port/name?option=value&..." (also
    // "postgres://") read as libpq and psql read it: percent-decoded, its query options libpq's
    // connection options, what it leaves out (its host too) left to libpq. The program's own rules on
    // top: each port is a number from 1 to 65535, and the password can be told apart
    // (unclearPassword: else libpq would take a piece of it for the host or the database). Nothing,
    // with the reason in problem (never the password), when the text is not such a URL.
    static std::optional<ConnectionSettings> fromUrl(const QString& url, QString* problem = nullptr);

    // The [database] group of the settings file, each value as written (readIniGroup): engine
    // (sqlite, the default, or postgresql), path, host, port, name, user, password, and for
    // PostgreSQL libpq's other connection options. Nothing, with the reason in problem, when the
    // group cannot name a database: an unknown engine, SQLite without a path, a key given twice, a
    // key that is neither the program's nor libpq's (or libpq's dbname, which name stands for), a
    // libpq option under SQLite, a port that is not a number from 1 to 65535, an empty or blank
    // host, name or user, a value that the file cannot hold as written. The reason shows a refused
    // value only where it holds no blank and no '=' (else another key's value, a password, may
    // stand in it).
    static std::optional<ConnectionSettings> fromSettings(const QString& file, QString* problem);
    // The same of the settings file's text, as read from the file that was checked (SiteSettings).
    static std::optional<ConnectionSettings> fromSettingsText(const QByteArray& text, QString* problem);
    // The keys of the [database] group that name this database, as fromSettings reads them: never
    // a password, nor an option that holds one.
    QList<IniEntry> iniEntries() const;

    // Whether a connection with these settings goes where the other goes, and as it goes: to the
    // same host and port as the same user, with the same value of every libpq option that bears on
    // where or how it connects (hostaddr, service, sslmode and TLS's other options, requirepeer,
    // gssencmode, channel_binding, ...: all but those of the session, such as application_name or
    // connect_timeout). What either leaves out counts as what libpq takes for it (libpqDefault).
    bool connectsAs(const ConnectionSettings& other) const;

    // Whether a password is given: the program's, or a libpq option that holds one (sslpassword).
    bool holdsPassword() const;
    // The message (libpq's at connecting, which may quote what it was given) with each password
    // that the connection gives libpq replaced by ***: the program's, a libpq option's that holds
    // one, and PGPASSWORD's.
    QString withoutPasswords(QString message) const;

    // A short description for captions, messages and logs: the file, or the host (libpq's where the
    // settings leave it out), as a message shows a name (escapedName); never includes a password
    // (withoutPasswords).
    QString displayName() const;
};

} // namespace pelmora::db
