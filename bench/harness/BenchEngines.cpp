#include "BenchEngines.h"

#include "datagen/Laboratory.h"
#include "db/ConnectionSettings.h"
#include "db/Migrations.h"
#include "db/Query.h"

#include <QTemporaryDir>

namespace pelmora::bench {

namespace {

// Opens a laboratory and brings its schema up to date: a kept laboratory may predate a migration.
// A PostgreSQL laboratory is then vacuumed and analysed, as its server's autovacuum would have done
// long before a user's first search: a copy just made and migrated has no statistics of its new
// indexes, and tables whose pages are not yet marked all-visible, which every index-only scan
// then reads as well.
std::unique_ptr<db::Database> openDatabase(const db::ConnectionSettings& settings)
{
    auto database = std::make_unique<db::Database>(settings);
    database->open();
    db::Migrations::apply(*database);
    if (database->dialect().isPostgres())
        db::execute(*database, QStringLiteral("VACUUM ANALYZE"));
    return database;
}

// The laboratory named by the environment variables of the prefix (…_SQLITE, …_PG, …_YEARS).
BenchLaboratory namedLaboratory(const QString& prefix)
{
    BenchLaboratory laboratory;
    laboratory.years = qEnvironmentVariableIntValue(qPrintable(prefix + QStringLiteral("_YEARS")));
    const QString sqlite = qEnvironmentVariable(qPrintable(prefix + QStringLiteral("_SQLITE")));
    const QString postgres = qEnvironmentVariable(qPrintable(prefix + QStringLiteral("_PG")));
    if (!sqlite.isEmpty()) {
        const auto settings = db::ConnectionSettings::fromUrl(
            sqlite.startsWith(QLatin1String("sqlite:")) ? sqlite : QStringLiteral("sqlite:") + sqlite);
        laboratory.engines.push_back({QStringLiteral("SQLite"), openDatabase(*settings)});
    }
    if (const auto settings = db::ConnectionSettings::fromUrl(postgres))
        laboratory.engines.push_back({QStringLiteral("PostgreSQL"), openDatabase(*settings)});
    return laboratory;
}

BenchLaboratory temporaryLaboratory()
{
    static QTemporaryDir folder;
    db::ConnectionSettings settings;
    settings.sqlitePath = folder.filePath(QStringLiteral("laboratory.db"));
    BenchLaboratory laboratory;
    laboratory.engines.push_back({QStringLiteral("SQLite"), openDatabase(settings)});
    datagen::LaboratoryOptions options;
    options.days = 20;
    options.until = QDate::currentDate();
    datagen::GenerateLaboratory(*laboratory.engines.front().db, options);
    return laboratory;
}

} // namespace

QString BenchLaboratory::size() const
{
    return years > 0 ? QStringLiteral("%1y").arg(years) : QStringLiteral("days");
}

std::vector<BenchLaboratory>& benchLaboratories()
{
    static std::vector<BenchLaboratory> laboratories = [] {
        std::vector<BenchLaboratory> list;
        BenchLaboratory first = namedLaboratory(QStringLiteral("PELMORA_BENCH"));
        list.push_back(first.engines.empty() ? temporaryLaboratory() : std::move(first));
        BenchLaboratory grown = namedLaboratory(QStringLiteral("PELMORA_BENCH_GROWN"));
        if (!grown.engines.empty())
            list.push_back(std::move(grown));
        return list;
    }();
    return laboratories;
}

std::vector<BenchEngine>& benchEngines()
{
    return benchLaboratories().front().engines;
}

} // namespace pelmora::bench
