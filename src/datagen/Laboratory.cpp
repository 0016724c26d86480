#include "datagen/Laboratory.h"

#include "datagen/MasterData.h"
#include "datagen/Random.h"
#include "datagen/StoredCatalogue.h"
#include "datagen/Tally.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/DemoData.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QSqlRecord>

namespace pelmora::datagen {

namespace {

// The tables of a laboratory with the columns that order their rows.
const std::pair<const char*, const char*> kContentTables[] = {
    {"section", "id"},
    {"staff", "id"},
    {"country", "id"},
    {"city", "id"},
    {"currency", "id"},
    {"customer", "id"},
    {"holiday", "id"},
    {"unit", "id"},
    {"commodity", "id"},
    {"sample", "id"},
    {"container", "id"},
    {"instrument", "id"},
    {"method", "id"},
    {"item_type", "id"},
    {"item_maintance", "id"},
    {"group_item_maintance", "id"},
    {"grouping", "group_item_id, item_id"},
    {"team_leader", "id"},
    {"team_method", "id"},
    {"matrix_mrl", "id"},
    {"matrix_mrl_item_individual", "matrix_mrl_id, item_id"},
    {"matrix_mrl_item_individual_values", "id"},
    {"matrix_mrl_item_group", "matrix_mrl_id, group_item_id, item_id"},
    {"matrix_mrl_item_group_values", "id"},
    {"iso_master", "id"},
    {"iso_item", "id"},
    {"sample_regis", "id"},
    {"sample_regis_group", "id"},
    {"sample_regis_detail", "id"},
    {"iso_sample", "id"},
    {"booking", "id"},
    {"sample_print_cer", "id"},
    {"date_entry", "id"},
    {"t_rull", "id"},
    {"t_method", "id"},
    {"company_version", "id"},
};

QByteArray canonical(const QVariant& value)
{
    if (value.isNull())
        return QByteArrayLiteral("\x01");
    switch (value.typeId()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toUtf8();
    case QMetaType::QDate:
        return value.toDate().toString(Qt::ISODate).toUtf8();
    default:
        break;
    }
    const QString text = value.toString();
    bool isNumber = false;
    const double number = text.toDouble(&isNumber);
    return isNumber ? QByteArray::number(number, 'g', 15) : text.toUtf8();
}

} // namespace

namespace {

void checkOptions(const LaboratoryOptions& options)
{
    if (!options.until.isValid() || options.jobsPerDay < 1 || (options.years < 1 && options.days < 1))
        throw db::DbError(QStringLiteral("generate a laboratory"),
                          QStringLiteral("the period or the jobs per day are not valid"));
}

QDate firstDay(const LaboratoryOptions& options)
{
    return options.days > 0 ? options.until.addDays(1 - options.days)
                            : options.until.addYears(-options.years).addDays(1);
}

// Writes the jobs over the catalogue and completes the report.
LaboratoryReport finish(db::Database& db, const LaboratoryOptions& options, const Catalogue& catalogue, Random& random,
                        Tally& tally, const QElapsedTimer& clock)
{
    LaboratoryReport report;
    report.from = firstDay(options);
    report.until = options.until;
    report.last = WriteJobHistory(db, random, catalogue, report.from, report.until, options.jobsPerDay, tally);
    db::Migrations::alignIdentities(db);
    // A site's database has planner statistics; bulk writes leave none until they are gathered.
    db::execute(db, db.dialect().analyzeOwnTablesStatement());
    report.rows = tally.tables();
    report.totalRows = tally.total();
    report.seconds = clock.elapsed() / 1000.0;
    return report;
}

} // namespace

LaboratoryReport GenerateLaboratory(db::Database& db, const LaboratoryOptions& options)
{
    checkOptions(options);
    db::Migrations::apply(db);
    if (db::DemoData::isLoaded(db))
        throw db::DbError(
            QStringLiteral("generate a laboratory"),
            QStringLiteral("the database already holds staff of its own; the generator fills a new database"));
    QElapsedTimer clock;
    clock.start();
    Random random(options.seed);
    Random masterRandom = random.fork(1);
    Random jobRandom = random.fork(2);
    Tally tally;
    Catalogue catalogue;
    {
        db::Transaction transaction(db);
        catalogue = WriteMasterData(db, masterRandom, firstDay(options), options.until, tally);
        transaction.commit();
    }
    return finish(db, options, catalogue, jobRandom, tally, clock);
}

LaboratoryReport AddJobHistory(db::Database& db, const LaboratoryOptions& options)
{
    checkOptions(options);
    QElapsedTimer clock;
    clock.start();
    Random random(options.seed);
    Random jobRandom = random.fork(2);
    Tally tally;
    return finish(db, options, ReadStoredCatalogue(db), jobRandom, tally, clock);
}

LaboratoryOptions DemoWorkOptions(const QDate& today)
{
    LaboratoryOptions options;
    options.days = 30;
    options.jobsPerDay = 2;
    options.until = today;
    return options;
}

QString ContentChecksum(db::Database& db)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const auto& [table, order] : kContentTables) {
        // Table and column names are the generator's own.
        db::Query q(
            db,
            QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(QString::fromLatin1(table), QString::fromLatin1(order)));
        q.exec();
        hash.addData(table);
        const int columns = q.raw().record().count();
        while (q.next()) {
            for (int c = 0; c < columns; ++c) {
                hash.addData(canonical(q.value(c)));
                hash.addData(QByteArrayView("\x1f", 1));
            }
            hash.addData(QByteArrayView("\x1e", 1));
        }
    }
    return QString::fromLatin1(hash.result().toHex().left(16));
}

} // namespace pelmora::datagen
