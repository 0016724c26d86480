#pragma once

#include "datagen/JobHistory.h"

#include <QDate>
#include <QList>
#include <QString>

namespace pelmora::db {
class Database;
}

// A synthetic laboratory for benchmarks, demonstrations and tests: master data at the scale of a
// busy laboratory and years of jobs at every point of the workflow, the same rows for the same
// options on either engine.
namespace pelmora::datagen {

struct LaboratoryOptions {
    int years = 1;
    int days = 0; // when above 0, this many days of work up to `until` instead of years
    quint64 seed = 1;
    QDate until; // the last day of work; nothing else reads a clock
    int jobsPerDay = 40;
};

struct LaboratoryReport {
    QDate from;
    QDate until;
    QList<std::pair<QString, qint64>> rows; // per table, in the order written
    qint64 totalRows = 0;
    double seconds = 0;
    LastNumbers last;
};

// Creates or upgrades the schema through the migrations, then fills the database and gathers its
// planner statistics. Throws DbError when the database already holds a laboratory of its own
// (staff besides the built-in ones), or when a write fails (the month being written is rolled
// back).
LaboratoryReport GenerateLaboratory(db::Database& db, const LaboratoryOptions& options);

// Adds the jobs of options.days (or years) up to options.until on top of the database's own master
// data (ReadStoredCatalogue), numbered after the numbers that it already holds: the demo database's
// work in every screen. Opens its own transactions; throws DbError as GenerateLaboratory does.
LaboratoryReport AddJobHistory(db::Database& db, const LaboratoryOptions& options);

// The generated work of the demo database: a month of jobs up to today, two a working day, so that
// jobs stand at every point of the workflow for the demo users.
LaboratoryOptions DemoWorkOptions(const QDate& today);

// A hash of the content of every table that the generator writes, read back in key order with
// values in one form for both engines (dates as text, numbers by value): equal databases give
// equal checksums on SQLite and PostgreSQL.
QString ContentChecksum(db::Database& db);

} // namespace pelmora::datagen
