#pragma once

#include "ReportCommand.h"

#include <QString>
#include <QStringList>
#include <optional>

// What the user asked of the pelmora program on its command line.
struct CommandLine {
    QString databaseUrl;   // --db
    QString configFile;    // --config
    bool initDb = false;   // --init-db
    bool demo = false;     // --demo
    bool check = false;    // --check
    bool version = false;  // --version
    ReportRequest report;  // --report, --where, --field, --pdf, --text

    // Parses the arguments; on a bad option returns nothing and sets error to one line.
    static std::optional<CommandLine> parse(const QStringList& arguments, QString* error);
};
