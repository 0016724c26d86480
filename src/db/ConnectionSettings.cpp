#include "db/ConnectionSettings.h"

#include "db/IniGroup.h"
#include "db/LosslessText.h"
#include "db/UrlPassword.h"

#include <QFile>
#include <QHash>
#include <QStringList>
#include <algorithm>

namespace pelmora::db {

namespace {

// The keys of the [database] group that are the program's own; the other keys are libpq's.
const QStringList kProgramKeys = {QStringLiteral("engine"),  QStringLiteral("path"), QStringLiteral("host"),
                                  QStringLiteral("port"),    QStringLiteral("name"), QStringLiteral("user"),
                                  QStringLiteral("password")};

// A port as a site writes it: a number from 1 to 65535, in digits only.
bool isPortNumber(QStringView text)
{
    const bool digits = !text.isEmpty() && text.size() <= 5
                        && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    const int port = digits ? text.toInt() : 0;
    return port >= 1 && port <= 65535;
}

// The port of a host, or the ports of several (5432,5433) as libpq takes them: each a number, or
// left out (empty) for libpq's default, at least one given.
bool isPortList(const QString& text)
{
    const QList<QStringView> ports = QStringView(text).split(u',');
    return std::any_of(ports.begin(), ports.end(), [](QStringView port) { return !port.isEmpty(); })
           && std::all_of(ports.begin(), ports.end(),
                          [](QStringView port) { return port.isEmpty() || isPortNumber(port); });
}

// The libpq options of a session, which bear neither on where a connection goes nor on how it
// connects there (ConnectionSettings::connectsAs).
const QStringList kSessionOptions = {QStringLiteral("dbname"),           QStringLiteral("password"),
                                     QStringLiteral("application_name"), QStringLiteral("fallback_application_name"),
                                     QStringLiteral("client_encoding"),  QStringLiteral("options"),
                                     QStringLiteral("connect_timeout"),  QStringLiteral("keepalives"),
                                     QStringLiteral("keepalives_idle"),  QStringLiteral("keepalives_interval"),
                                     QStringLiteral("keepalives_count"), QStringLiteral("tcp_user_timeout")};

// The value that a connection takes for an option: the one given, else libpq's.
QString takenValue(const QString& given, const QString& keyword)
{
    return given.isEmpty() ? libpqDefault(keyword) : given;
}

// The first of the options that Qt's driver cannot pass to libpq, or nothing.
std::optional<QString> optionNotPassed(const LibpqOptions& options)
{
    for (auto option = options.begin(); option != options.end(); ++option) {
        if (!driverPassesOption(option.value()))
            return option.key();
    }
    return std::nullopt;
}

// A value of [database] as its refusal names it: key=value, or where the value holds a blank or an
// '=' (quoted, as readIniGroup refuses it unquoted), which may be another key's value written
// into it, a password, the key alone.
QString namedSetting(const QString& key, const QString& value)
{
    const bool mayHoldAnother =
        std::any_of(value.begin(), value.end(), [](QChar c) { return c.isSpace() || c == u'='; });
    return mayHoldAnother ? notShown(QStringLiteral("a value of %1").arg(key)) : key + QLatin1Char('=') + value;
}

// The reason quotes keys and values of the file or the URL, or libpq's words on them: it is shown
// as a message shows a name.
std::optional<ConnectionSettings> refuse(QString* problem, const QString& reason)
{
    if (problem)
        *problem = escapedName(reason);
    return std::nullopt;
}

// SQLite reads a name that begins with "file:" as a URI of its own, which may name another file
// than the path that the program checks (the folders, the files beside it, another program's
// database) and makes: such a name is refused as the user gives it, and a file whose name begins
// so is named by a path that begins otherwise (./file:...).
bool isSqliteUri(const QString& path)
{
    return path.startsWith(QLatin1String("file:"));
}

} // namespace

std::optional<ConnectionSettings> ConnectionSettings::fromUrl(const QString& url, QString* problem)
{
    ConnectionSettings s;
    if (url.startsWith(QLatin1String("sqlite:"))) {
        s.engine = Engine::Sqlite;
        s.sqlitePath = url.mid(7);
        if (s.sqlitePath.startsWith(QLatin1String("//")))
            s.sqlitePath = s.sqlitePath.mid(2);
        if (s.sqlitePath.isEmpty())
            return refuse(problem, QStringLiteral("names no database file (sqlite:PATH)"));
        if (isSqliteUri(s.sqlitePath))
            return refuse(problem, QStringLiteral("names the database by an SQLite URI, which the program does not "
                                                  "take: name the file by its path (sqlite:/srv/pelmora/pelmora.db, "
                                                  "sqlite:./file:x.db for a file whose name begins with file:)"));
        return s;
    }
    if (!isPostgresUrl(url))
        return refuse(problem,
                      QStringLiteral("is not a database URL (sqlite:PATH or postgresql://user@host:port/name)"));
    if (const QString unclear = unclearPassword(url); !unclear.isEmpty())
        return refuse(problem, unclear);
    QString reason;
    std::optional<LibpqOptions> given = readLibpqUrl(url, &reason);
    if (!given)
        return refuse(problem, QStringLiteral("cannot be read: ") + messageWithoutPassword(reason, url));

    // What the URL leaves out stays empty, for libpq to take as psql does.
    s.engine = Engine::Postgres;
    s.host = given->take(QStringLiteral("host"));
    const bool namesPort = given->contains(QStringLiteral("port"));
    s.port = given->take(QStringLiteral("port"));
    if (namesPort && !isPortList(s.port))
        return refuse(problem, QStringLiteral("names a port that is not a number from 1 to 65535"));
    s.databaseName = given->take(QStringLiteral("dbname"));
    s.user = given->take(QStringLiteral("user"));
    s.password = given->take(QStringLiteral("password"));
    if (const std::optional<QString> option = optionNotPassed(*given))
        return refuse(problem, QStringLiteral("gives %1 a value with ';', which Qt's PostgreSQL driver cannot pass to "
                                              "libpq")
                                   .arg(*option));
    s.options = *given;
    return s;
}

std::optional<ConnectionSettings> ConnectionSettings::fromSettings(const QString& file, QString* problem)
{
    QFile text(file);
    if (!text.open(QIODevice::ReadOnly))
        return refuse(problem, QStringLiteral("cannot be read"));
    return fromSettingsText(text.readAll(), problem);
}

std::optional<ConnectionSettings> ConnectionSettings::fromSettingsText(const QByteArray& text, QString* problem)
{
    const std::optional<QList<IniEntry>> entries = readIniGroup(text, QStringLiteral("database"), problem);
    if (!entries)
        return std::nullopt;
    QHash<QString, QString> values;
    LibpqOptions options;
    QStringList keys;
    for (const IniEntry& entry : *entries) {
        if (keys.contains(entry.key))
            return refuse(problem, QStringLiteral("names %1 twice in [database]: give each key once").arg(entry.key));
        keys.append(entry.key);
        if (kProgramKeys.contains(entry.key))
            values.insert(entry.key, entry.value);
        else if (entry.key == QLatin1String("dbname"))
            return refuse(problem, QStringLiteral("names dbname in [database]: the database is named by name="));
        else if (isLibpqKeyword(entry.key))
            options.insert(entry.key, entry.value);
        else
            return refuse(problem, QStringLiteral("names %1 in [database], which is neither a key of the program (%2) "
                                                  "nor a libpq connection option")
                                       .arg(entry.key, kProgramKeys.join(QStringLiteral(", "))));
    }

    ConnectionSettings s;
    const QString engine = values.value(QStringLiteral("engine"), QStringLiteral("sqlite"));
    const bool postgres = engine.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                          || engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
    if (!postgres && engine.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0)
        return refuse(problem, QStringLiteral("names %1 in [database], which is neither sqlite nor postgresql")
                                   .arg(namedSetting(QStringLiteral("engine"), engine)));
    s.engine = postgres ? Engine::Postgres : Engine::Sqlite;
    s.password = values.value(QStringLiteral("password"));
    if (s.engine == Engine::Sqlite) {
        if (!options.isEmpty())
            return refuse(
                problem,
                QStringLiteral("names %1 in [database], which only engine=postgresql takes").arg(options.firstKey()));
        s.sqlitePath = values.value(QStringLiteral("path"));
        if (s.sqlitePath.isEmpty())
            return refuse(problem,
                          QStringLiteral("names no database file in [database] (path=FILE for engine=sqlite)"));
        if (isSqliteUri(s.sqlitePath))
            return refuse(problem, QStringLiteral("names the database by an SQLite URI in [database], which the "
                                                  "program does not take: write the file's path "
                                                  "(path=/srv/pelmora/pelmora.db, path=./file:x.db for a file whose "
                                                  "name begins with file:)"));
        return s;
    }
    s.host = values.value(QStringLiteral("host"), s.host);
    if (s.host.trimmed().isEmpty())
        return refuse(problem, QStringLiteral("names an empty host in [database] (leave host= out for localhost)"));
    s.port = values.value(QStringLiteral("port"), s.port);
    if (!isPortList(s.port))
        return refuse(problem, QStringLiteral("names %1 in [database], which is not a number from 1 to 65535")
                                   .arg(namedSetting(QStringLiteral("port"), s.port)));
    // libpq would take an empty name or user for none: the database named after the user, the login
    // of the operating system.
    const std::pair<QString, QString*> names[] = {{QStringLiteral("name"), &s.databaseName},
                                                  {QStringLiteral("user"), &s.user}};
    for (const auto& [key, value] : names) {
        *value = values.value(key, *value);
        if (value->trimmed().isEmpty())
            return refuse(problem,
                          QStringLiteral("names an empty %1 in [database] (leave %1= out for pelmora)").arg(key));
    }
    if (const std::optional<QString> option = optionNotPassed(options))
        return refuse(problem, QStringLiteral("gives %1 in [database] a value with ';', which Qt's PostgreSQL driver "
                                              "cannot pass to libpq")
                                   .arg(*option));
    s.options = options;
    return s;
}

QList<IniEntry> ConnectionSettings::iniEntries() const
{
    if (engine == Engine::Sqlite)
        return {{QStringLiteral("engine"), QStringLiteral("sqlite")}, {QStringLiteral("path"), sqlitePath}};
    QList<IniEntry> entries = {{QStringLiteral("engine"), QStringLiteral("postgresql")},
                               {QStringLiteral("host"), host},
                               {QStringLiteral("port"), port},
                               {QStringLiteral("name"), databaseName},
                               {QStringLiteral("user"), user}};
    // Like the password, an option that holds one is not written.
    for (auto option = options.begin(); option != options.end(); ++option) {
        if (!isSecretLibpqKeyword(option.key()))
            entries.append({option.key(), option.value()});
    }
    return entries;
}

bool ConnectionSettings::connectsAs(const ConnectionSettings& other) const
{
    if (engine != Engine::Postgres || other.engine != Engine::Postgres || host != other.host
        || takenValue(port, QStringLiteral("port")) != takenValue(other.port, QStringLiteral("port"))
        || takenValue(user, QStringLiteral("user")) != takenValue(other.user, QStringLiteral("user")))
        return false;
    const QStringList keywords = options.keys() + other.options.keys();
    return std::all_of(keywords.begin(), keywords.end(), [&](const QString& keyword) {
        return kSessionOptions.contains(keyword)
               || takenValue(options.value(keyword), keyword) == takenValue(other.options.value(keyword), keyword);
    });
}

bool ConnectionSettings::holdsPassword() const
{
    return !password.isEmpty() || std::any_of(options.keyValueBegin(), options.keyValueEnd(), [](const auto& option) {
        return isSecretLibpqKeyword(option.first) && !option.second.isEmpty();
    });
}

QString ConnectionSettings::withoutPasswords(QString message) const
{
    QStringList passwords = {password, qEnvironmentVariable("PGPASSWORD")};
    for (auto option = options.begin(); option != options.end(); ++option) {
        if (isSecretLibpqKeyword(option.key()))
            passwords.append(option.value());
    }
    // The longest first, so that none is left in part where another is a piece of it.
    std::sort(passwords.begin(), passwords.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    for (const QString& secret : std::as_const(passwords)) {
        if (!secret.isEmpty())
            message.replace(secret, QStringLiteral("***"));
    }
    return message;
}

QString ConnectionSettings::displayName() const
{
    if (engine == Engine::Sqlite)
        return escapedName(sqlitePath);
    // Without a host of its own or PGHOST, libpq connects to the local server's socket. A host
    // written with the password in it ("localhost password=..." in quotes) names no host.
    const QString taken = takenValue(host, QStringLiteral("host"));
    return taken.isEmpty() ? QStringLiteral("localhost") : escapedName(withoutPasswords(taken));
}

} // namespace pelmora::db
