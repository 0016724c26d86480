#include "db/ConnectionSettings.h"

#include <QSettings>
#include <QUrl>

namespace pelmora::db {

std::optional<ConnectionSettings> ConnectionSettings::fromUrl(const QString& url)
{
    ConnectionSettings s;
    if (url.startsWith(QLatin1String("sqlite:"))) {
        s.engine = Engine::Sqlite;
        s.sqlitePath = url.mid(7);
        if (s.sqlitePath.startsWith(QLatin1String("//")))
            s.sqlitePath = s.sqlitePath.mid(2);
        if (s.sqlitePath.isEmpty())
            return std::nullopt;
        return s;
    }
    if (!url.startsWith(QLatin1String("postgresql://")) && !url.startsWith(QLatin1String("postgres://")))
        return std::nullopt;

    const QUrl parsed(url, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    s.engine = Engine::Postgres;
    s.host = parsed.host();
    s.port = parsed.port(5432);
    if (!parsed.userName().isEmpty())
        s.user = parsed.userName();
    s.password = parsed.password();
    const QString name = parsed.path().mid(1);
    if (!name.isEmpty())
        s.databaseName = name;
    return s;
}

std::optional<ConnectionSettings> ConnectionSettings::fromSettings(QSettings& settings, QString* problem)
{
    ConnectionSettings s;
    settings.beginGroup(QStringLiteral("database"));
    const QString engine = settings.value(QStringLiteral("engine"), QStringLiteral("sqlite")).toString().trimmed();
    const bool postgres = engine.compare(QLatin1String("postgresql"), Qt::CaseInsensitive) == 0
                          || engine.compare(QLatin1String("postgres"), Qt::CaseInsensitive) == 0;
    if (!postgres && engine.compare(QLatin1String("sqlite"), Qt::CaseInsensitive) != 0) {
        *problem = QStringLiteral("names engine=%1 in [database], which is neither sqlite nor postgresql").arg(engine);
        settings.endGroup();
        return std::nullopt;
    }
    s.engine = postgres ? Engine::Postgres : Engine::Sqlite;
    s.sqlitePath = settings.value(QStringLiteral("path")).toString();
    s.host = settings.value(QStringLiteral("host"), s.host).toString();
    s.port = settings.value(QStringLiteral("port"), s.port).toInt();
    s.databaseName = settings.value(QStringLiteral("name"), s.databaseName).toString();
    s.user = settings.value(QStringLiteral("user"), s.user).toString();
    s.password = settings.value(QStringLiteral("password")).toString();
    settings.endGroup();
    if (s.engine == Engine::Sqlite && s.sqlitePath.trimmed().isEmpty()) {
        *problem = QStringLiteral("names no database file in [database] (path=FILE for engine=sqlite)");
        return std::nullopt;
    }
    return s;
}

void ConnectionSettings::saveTo(QSettings& settings) const
{
    settings.beginGroup(QStringLiteral("database"));
    settings.setValue(QStringLiteral("engine"),
                      engine == Engine::Postgres ? QStringLiteral("postgresql") : QStringLiteral("sqlite"));
    if (engine == Engine::Sqlite) {
        settings.setValue(QStringLiteral("path"), sqlitePath);
    } else {
        settings.setValue(QStringLiteral("host"), host);
        settings.setValue(QStringLiteral("port"), port);
        settings.setValue(QStringLiteral("name"), databaseName);
        settings.setValue(QStringLiteral("user"), user);
    }
    settings.endGroup();
}

QString ConnectionSettings::displayName() const
{
    if (engine == Engine::Sqlite)
        return sqlitePath;
    return host;
}

} // namespace pelmora::db
