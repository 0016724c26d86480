#pragma once

#include "ReportCommand.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// What the user asked of the pelmora program on its command line.
struct CommandLine {
    QString databaseUrl;    // --db
    QString configFile;     // --config
    bool initDb = false;    // --init-db
    bool demo = false;      // --demo
    bool check = false;     // --check
    bool version = false;   // --version
    bool help = false;      // --help, -h
    QString setPasswordFor; // --set-password CODE
    ReportRequest report;   // --report, --where, --field, --pdf, --text

    // True when no task was asked for: the desktop client runs.
    bool isDesktop() const;
    // The command that runs a task ("--init-db") on the database that this command line names, as
    // the user named it: "pelmora --db sqlite:/srv/lab.db --init-db", "pelmora --config
    // /etc/lab.ini --init-db", each value as the shell reads it back. Where a message would not
    // show a value as it is (a name shown escaped, what may be a password), the command says "the
    // same" option in its place: "pelmora --init-db with the same --db".
    QString taskOnSameDatabase(const QString& task) const;

    // Parses the arguments as the system gives them, the program's name first; on a bad option
    // (also two tasks at once, an option given an empty value, or an argument that is not UTF-8
    // text) returns nothing and sets error to one line.
    static std::optional<CommandLine> parse(const QList<QByteArray>& arguments, QString* error);
    // The usage text that --help prints.
    static QString helpText();

    // An argument as a message may show it (option: the option whose value it is, or empty): a
    // database URL, the value of --db or one given elsewhere, as urlForMessage shows it; any other
    // value of an option without what may be a password in it (textWithoutPassword); either as a
    // message shows a name (escapedName). Nothing where
    // a password in it cannot be told apart, nor for any other text outside the options, which may
    // be a password itself.
    static std::optional<QString> shownArgument(const QString& option, const QString& text);
    // The option with its value as a message names them: "--db postgresql://lab:***@db/lims", or
    // "--db's value (not shown, as it may hold a password)"; separator stands between them.
    static QString namedValue(const QString& option, const QString& text, QChar separator = u' ');
};
