/*
 * Turns the raw bytes of the program's arguments into a checked CommandLine, or into an error
 * text. parse() takes them from bytes to lossless text, through Qt's parser, and then through the
 * rules on blank values, competing tasks and options that need each other; the first rule broken
 * ends it. shownArgument() and namedValue() decide how much of a value a message may quote.
 * taskOnSameDatabase() goes the other way and builds a command from the parsed settings.
 */
#include "CommandLine.h"

#include "db/LosslessText.h"
#include "db/ShellWord.h"
#include "db/UrlPassword.h"

#include <QCommandLineParser>
#include <QFile>
#include <algorithm>

namespace {

const QString kUsage = QStringLiteral(
    "Usage: pelmora [--db URL] [--config FILE] [--init-db [--demo]] [--check] [--version]\n"
    "       pelmora [--db URL] [--config FILE] --set-password CODE\n"
    "       pelmora [--db URL] [--config FILE] --report NAME [--where COND]... [--field NAME=VALUE]... [--pdf FILE] [--text FILE]\n"
    "Without a task the desktop client starts.");

// The parser, the help text and the checks in parse() all draw on these declarations. A new option
// must also go into addTo(), and into withValues() or tasks() where it belongs, or the checks pass
// it by.
struct Options {
    QCommandLineOption db{
        QStringLiteral("db"),
        QStringLiteral("Database: sqlite:PATH or postgresql://user@host:port/name (libpq's options after ?)."),
        QStringLiteral("url")};
    QCommandLineOption config{QStringLiteral("config"), QStringLiteral("Settings file (INI)."), QStringLiteral("file")};
    QCommandLineOption initDb{QStringLiteral("init-db"), QStringLiteral("Create or upgrade the schema, then exit.")};
    QCommandLineOption demo{QStringLiteral("demo"), QStringLiteral("With --init-db: also load the demo data.")};
    QCommandLineOption check{
        QStringLiteral("check"),
        QStringLiteral(
            "Open the database, apply migrations, check the file and the version gate, print \"ready\" and exit.")};
    QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Print the program version and exit.")};
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Print this help and exit.")};
    QCommandLineOption setPassword{
        QStringLiteral("set-password"),
        QStringLiteral(
            "Set the password of the staff member with this code (asked twice on a terminal, else one line of standard input)."),
        QStringLiteral("code")};
    QCommandLineOption report{QStringLiteral("report"),
                              QStringLiteral("Print a report without a window, e.g. \"Master\\unit.rpt\"."),
                              QStringLiteral("name")};
    QCommandLineOption where{QStringLiteral("where"),
                             QStringLiteral("With --report: a condition \"field op value\" (repeatable)."),
                             QStringLiteral("condition")};
    QCommandLineOption field{QStringLiteral("field"),
                             QStringLiteral("With --report: a formula field \"name=value\" (repeatable)."),
                             QStringLiteral("assignment")};
    QCommandLineOption pdf{QStringLiteral("pdf"), QStringLiteral("With --report: write the report to this PDF file."),
                           QStringLiteral("file")};
    QCommandLineOption text{QStringLiteral("text"),
                            QStringLiteral("With --report: write the laid-out pages as text (- for standard output)."),
                            QStringLiteral("file")};

    void addTo(QCommandLineParser& parser) const
    {
        parser.addOptions(
            {db, config, initDb, demo, check, version, help, setPassword, report, where, field, pdf, text});
    }
    // parse() refuses blank values for these, and namedArgument() uses them to tell an option's
    // value from a stray argument. The pointers lead into this object and are valid only while it
    // lives.
    QList<const QCommandLineOption*> withValues() const
    {
        return {&db, &config, &setPassword, &report, &where, &field, &pdf, &text};
    }
    // At most one of these may be given. --demo is absent because it accompanies --init-db, and
    // --help because parse() returns for it before counting tasks.
    QList<const QCommandLineOption*> tasks() const { return {&initDb, &check, &version, &setPassword, &report}; }
};

QString optionName(const QCommandLineOption& option)
{
    // Names keep the order of their declaration, so the pair "h", "help" gives "--help".
    return QStringLiteral("--") + option.names().last();
}

// The argument at index for a message, after the option whose value it is: "--db sqlite:lat\xe9/x.db".
QString namedArgument(const Options& o, const QList<QByteArray>& arguments, qsizetype index)
{
    const QString text = pelmora::db::escapedText(arguments[index]);
    const QList<const QCommandLineOption*> withValues = o.withValues();
    const auto takesValue = [&withValues](const QString& name) {
        return std::any_of(withValues.begin(), withValues.end(),
                           [&name](const QCommandLineOption* option) { return optionName(*option) == name; });
    };
    // Before index 1 stands the program's own name, which is no option; the empty string matches
    // none.
    const QString previous = index > 1 ? QFile::decodeName(arguments[index - 1]) : QString();
    if (takesValue(previous))
        return CommandLine::namedValue(previous, text);
    // The joined form: in "--db=sqlite:x" the sign is at 4, which leaves "--db" and "sqlite:x".
    // Only the first sign splits, so "--where=a=b" keeps "a=b" whole.
    const qsizetype equals = text.indexOf(QLatin1Char('='));
    if (equals > 0 && takesValue(text.left(equals)))
        return CommandLine::namedValue(text.left(equals), text.mid(equals + 1), u'=');
    // With no option known, only a PostgreSQL URL can be quoted; other text might be a secret in
    // the wrong place.
    return CommandLine::shownArgument({}, text).value_or(pelmora::db::notShown(QStringLiteral("an argument")));
}

// The arguments as text; nothing, with error set, where one holds bytes that the text would not
// give back, which would name another file than the one given. The program's own name, which
// names no file of its work, is taken as it reads.
std::optional<QStringList> argumentsAsText(const Options& o, const QList<QByteArray>& arguments, QString* error)
{
    QStringList texts;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const std::optional<QString> text =
            i == 0 ? QFile::decodeName(arguments[i]) : pelmora::db::losslessText(arguments[i]);
        if (!text) {
            *error = QStringLiteral("%1 holds bytes that are not UTF-8 (shown as \\xNN): the program cannot hold it "
                                    "as given, and takes no other name for it")
                         .arg(namedArgument(o, arguments, i));
            return std::nullopt;
        }
        texts << *text;
    }
    return texts;
}

} // namespace

bool CommandLine::isDesktop() const
{
    // --demo and the report's own options need no test here, since parse() refuses them without
    // the task they belong to.
    return !initDb && !check && !version && !help && setPasswordFor.isEmpty() && !report.isSet();
}

QString CommandLine::helpText()
{
    QCommandLineParser parser;
    Options().addTo(parser);
    // Qt's own first line names no program before an application object exists.
    const QString options = parser.helpText();
    // Keeps the line break itself, because kUsage ends without one.
    return kUsage + options.mid(options.indexOf(QLatin1Char('\n')));
}

// Returns nothing, with error set, when the arguments are refused. The error pointer is written
// without a test, so it must not be null. The first raw argument must be the program's name, which
// Qt's parser skips.
std::optional<CommandLine> CommandLine::parse(const QList<QByteArray>& rawArguments, QString* error)
{
    QCommandLineParser parser;
    const Options o;
    o.addTo(parser);
    auto refuse = [error](const QString& text) {
        *error = text;
        return std::nullopt;
    };

    const std::optional<QStringList> arguments = argumentsAsText(o, rawArguments, error);
    if (!arguments)
        return std::nullopt;
    // parse() only reports a failure, whereas Qt's process() would print its own message and end
    // the program.
    if (!parser.parse(*arguments)) {
        // Qt names each letter of an unknown "-abc" on its own, which would spell out a password
        // given so.
        const QStringList unknown = parser.unknownOptionNames();
        if (std::any_of(unknown.begin(), unknown.end(), [](const QString& name) { return name.size() == 1; }))
            return refuse(pelmora::db::notShown(QStringLiteral("Unknown option after a single '-'"))
                          + QStringLiteral("; the program's options begin with --"));
        // Qt's text quotes the option as given.
        return refuse(pelmora::db::escapedName(parser.errorText()));
    }
    // The program takes no positional arguments, so an unquoted condition ends here: in --where a
    // = b the option gets "a" and "=" is left over.
    if (!parser.positionalArguments().isEmpty()) {
        const std::optional<QString> shown = shownArgument({}, parser.positionalArguments().first());
        return refuse(shown ? QStringLiteral("Unexpected argument: ") + *shown
                            : pelmora::db::notShown(QStringLiteral("Unexpected argument")));
    }
    CommandLine line;
    // Help wins over the checks below, so "--help --init-db --check" still gives help, with the
    // other fields left at their defaults. Unknown options and stray arguments have been refused
    // by now.
    line.help = parser.isSet(o.help);
    if (line.help)
        return line;
    // value() returns an empty string both for an absent option and for an empty value, so blanks
    // must be caught here. Otherwise --set-password "" would leave setPasswordFor empty and
    // isDesktop() true.
    for (const QCommandLineOption* option : o.withValues()) {
        for (const QString& value : parser.values(*option)) {
            if (value.trimmed().isEmpty())
                return refuse(QStringLiteral("%1 needs a value").arg(optionName(*option)));
        }
    }
    QStringList tasks;
    for (const QCommandLineOption* option : o.tasks()) {
        if (parser.isSet(*option))
            tasks << optionName(*option);
    }
    // The message follows the order of tasks(), not of typing: "--check --init-db" gives
    // "--init-db and --check cannot go together".
    if (tasks.size() > 1)
        return refuse(
            QStringLiteral("%1 cannot go together; give one of them").arg(tasks.join(QStringLiteral(" and "))));

    // For a repeated option value() takes the last one, so a second --db replaces the first, while
    // values() keeps every --where and --field.
    line.databaseUrl = parser.value(o.db);
    line.configFile = parser.value(o.config);
    line.initDb = parser.isSet(o.initDb);
    line.demo = parser.isSet(o.demo);
    line.check = parser.isSet(o.check);
    line.version = parser.isSet(o.version);
    line.setPasswordFor = parser.value(o.setPassword).trimmed();
    line.report = {parser.value(o.report), parser.values(o.where), parser.values(o.field), parser.value(o.pdf),
                   parser.value(o.text)};
    const bool reportOptions = !line.report.conditions.isEmpty() || !line.report.fields.isEmpty()
                               || !line.report.pdfPath.isEmpty() || !line.report.textPath.isEmpty();
    // The first test catches --report alone and --pdf without --report. The second catches
    // --report with only --where or --field, which would produce no output.
    if (line.report.isSet() != reportOptions
        || (line.report.isSet() && line.report.pdfPath.isEmpty() && line.report.textPath.isEmpty()))
        return refuse(
            QStringLiteral("--report needs --pdf or --text; --where, --field, --pdf and --text go with --report"));
    // --demo is no task, so alone it would otherwise count as a desktop start.
    if (line.demo && !line.initDb)
        return refuse(QStringLiteral("--demo is used together with --init-db"));
    return line;
}

// Builds a command for a message, leaving out options that were not given: with neither set, the
// task "--init-db" gives "pelmora --init-db". The task is appended as it stands, so the caller
// must quote it where needed.
QString CommandLine::taskOnSameDatabase(const QString& task) const
{
    QString command = QStringLiteral("pelmora");
    QStringList unshown;
    for (const auto& [option, value] :
         {std::pair(QStringLiteral("--config"), configFile), std::pair(QStringLiteral("--db"), databaseUrl)}) {
        if (value.isEmpty())
            continue;
        // A value goes in only if its shown form equals it. An altered or withheld one would make
        // a command that names something else, so just its option is mentioned.
        if (shownArgument(option, value) == value)
            command += QLatin1Char(' ') + option + QLatin1Char(' ') + pelmora::db::shellWord(value);
        else
            unshown << option;
    }
    command += QLatin1Char(' ') + task;
    // These are words for the reader, not arguments: with both withheld, the text ends in "with
    // the same --config and --db".
    if (!unshown.isEmpty())
        command += QStringLiteral(" with the same ") + unshown.join(QStringLiteral(" and "));
    return command;
}

// Gives the form of a value that a message may quote, or nothing where it must be held back. The
// option selects the treatment, and an empty option means that it is unknown; callers must handle
// the empty result.
std::optional<QString> CommandLine::shownArgument(const QString& option, const QString& text)
{
    std::optional<QString> shown;
    if (option == QLatin1String("--db") || (option.isEmpty() && pelmora::db::isPostgresUrl(text)))
        shown = pelmora::db::urlForMessage(text);
    else if (!option.isEmpty())
        shown = pelmora::db::textWithoutPassword(text);
    // Escaping comes last, so that the password is looked for in the text as given.
    return shown ? std::optional(pelmora::db::escapedName(*shown)) : std::nullopt;
}

QString CommandLine::namedValue(const QString& option, const QString& text, QChar separator)
{
    // The option is named even when its value is withheld, so the user still learns which one is
    // meant.
    const std::optional<QString> shown = shownArgument(option, text);
    return shown ? option + separator + *shown : pelmora::db::notShown(option + QStringLiteral("'s value"));
}
