// pelmora-datagen: fills a database of either engine with a synthetic laboratory.
//
//   pelmora-datagen --db URL --years N --seed S [--until yyyy-mm-dd] [--jobs-per-day J]

#include "datagen/Laboratory.h"
#include "db/ConnectionSettings.h"
#include "db/Database.h"
#include "db/DbError.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

using namespace pelmora;

// Returns 0 after a complete run, 1 when the database reports an error and 2 when the arguments
// cannot be used. The arguments are checked before a connection is opened, so a mistyped one
// changes nothing.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("pelmora-datagen"));
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Fills a new Pelmora database with a synthetic laboratory, the same rows for the "
                       "same arguments on SQLite and PostgreSQL."));
    parser.addHelpOption();
    const QCommandLineOption dbOption(
        QStringLiteral("db"), QStringLiteral("sqlite:PATH or postgresql://user@host:port/name"), QStringLiteral("url"));
    const QCommandLineOption yearsOption(QStringLiteral("years"), QStringLiteral("Years of work (default 1)."),
                                         QStringLiteral("n"), QStringLiteral("1"));
    const QCommandLineOption seedOption(QStringLiteral("seed"), QStringLiteral("Seed of the generator (default 1)."),
                                        QStringLiteral("s"), QStringLiteral("1"));
    const QCommandLineOption untilOption(QStringLiteral("until"), QStringLiteral("Last day of work (default today)."),
                                         QStringLiteral("yyyy-mm-dd"));
    const QCommandLineOption jobsOption(QStringLiteral("jobs-per-day"),
                                        QStringLiteral("Jobs per working day (default 40)."), QStringLiteral("j"),
                                        QStringLiteral("40"));
    parser.addOptions({dbOption, yearsOption, seedOption, untilOption, jobsOption});
    // Ends the program itself after --help or on an unknown option, so the code below sees only
    // options declared above.
    parser.process(app);

    QTextStream out(stdout);
    QTextStream err(stderr);
    const std::optional<db::ConnectionSettings> settings = db::ConnectionSettings::fromUrl(parser.value(dbOption));
    datagen::LaboratoryOptions options;
    bool yearsRead = false, seedRead = false, jobsRead = false;
    // A text that is not a number yields 0 and clears its flag. The flags are needed because 0 by
    // itself would look like a given value; they are judged together below.
    options.years = parser.value(yearsOption).toInt(&yearsRead);
    options.seed = parser.value(seedOption).toULongLong(&seedRead);
    options.jobsPerDay = parser.value(jobsOption).toInt(&jobsRead);
    // A date that does not exist, such as 2024-02-30, becomes an invalid QDate and is refused by
    // the check below. Without --until the last day is today, so repeating a run on another day
    // needs the date spelled out.
    options.until =
        parser.isSet(untilOption) ? QDate::fromString(parser.value(untilOption), Qt::ISODate) : QDate::currentDate();
    if (!settings || !yearsRead || !seedRead || !jobsRead || !options.until.isValid()) {
        err << "pelmora-datagen: give --db URL and valid --years, --seed, --until, --jobs-per-day\n";
        return 2;
    }
    // Prints the values in effect, defaults included, so that the output tells how to repeat the
    // run. Qt::endl flushes, which makes the line appear before the long generation starts.
    out << "pelmora-datagen --db " << settings->displayName() << " --years " << options.years << " --seed "
        << options.seed << " --until " << options.until.toString(Qt::ISODate) << " --jobs-per-day "
        << options.jobsPerDay << Qt::endl;

    try {
        db::Database db(*settings);
        db.open();
        db.setLockWait(db::Database::kLongLockWaitMs);
        const datagen::LaboratoryReport report = datagen::GenerateLaboratory(db, options);
        out << "days " << report.from.toString(Qt::ISODate) << " to " << report.until.toString(Qt::ISODate) << "\n";
        // The width of -36 pads the table name on the right and 10 pads the count on the left, so
        // the figures line up in a column.
        for (const auto& [table, rows] : report.rows)
            out << QStringLiteral("  %1 %2\n").arg(table, -36).arg(rows, 10);
        // The floor of 0.001 prevents a division by zero: 50,000 rows in 0 s would print as
        // 50,000,000 rows/s. The rate uses the unrounded seconds, not the one decimal shown.
        out << QStringLiteral("rows %1 in %2 s, %3 rows/s\n")
                   .arg(report.totalRows)
                   .arg(report.seconds, 0, 'f', 1)
                   .arg(qRound64(report.totalRows / qMax(0.001, report.seconds)));
        out << "last numbers: " << report.last.batchNoL << " (L), " << report.last.batchNoI << " (I), "
            << report.last.sampleId << Qt::endl;
        // Computed after the report is complete, so its time is not in the seconds above.
        // Comparing this line between two runs shows whether their contents agree.
        out << "checksum " << datagen::ContentChecksum(db) << Qt::endl;
    } catch (const db::DbError& error) {
        err << "pelmora-datagen: " << error.what() << Qt::endl;
        return 1;
    }
    return 0;
}
