#include "BenchEngines.h"

#include "datagen/Laboratory.h"
#include "db/ConnectionSettings.h"

#include <QTemporaryDir>

namespace pelmora::bench {

namespace {

std::unique_ptr<db::Database> openDatabase(const db::ConnectionSettings& settings)
{
    auto database = std::make_unique<db::Database>(settings);
    database->open();
    return database;
}

} // namespace

std::vector<BenchEngine>& benchEngines()
{
    static std::vector<BenchEngine> engines = [] {
        std::vector<BenchEngine> list;
        const QString sqlite = qEnvironmentVariable("PELMORA_BENCH_SQLITE");
        const QString postgres = qEnvironmentVariable("PELMORA_BENCH_PG");
        if (!sqlite.isEmpty()) {
            const auto settings = db::ConnectionSettings::fromUrl(sqlite.startsWith(QLatin1String("sqlite:")) ? sqlite
                                                                                                           : QStringLiteral("sqlite:") + sqlite);
            list.push_back({QStringLiteral("SQLite"), openDatabase(*settings)});
        }
        if (const auto settings = db::ConnectionSettings::fromUrl(postgres))
            list.push_back({QStringLiteral("PostgreSQL"), openDatabase(*settings)});
        if (list.empty()) {
            static QTemporaryDir folder;
            db::ConnectionSettings settings;
            settings.sqlitePath = folder.filePath(QStringLiteral("laboratory.db"));
            BenchEngine engine{QStringLiteral("SQLite"), openDatabase(settings)};
            datagen::LaboratoryOptions options;
            options.days = 20;
            options.until = QDate::currentDate();
            datagen::GenerateLaboratory(*engine.db, options);
            list.push_back(std::move(engine));
        }
        return list;
    }();
    return engines;
}

} // namespace pelmora::bench
