#include "db/ConnectionSettings.h"
#include "db/SiteSettings.h"
#include "db/UrlPassword.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using pelmora::db::ConnectionSettings;
using pelmora::db::Engine;
using pelmora::db::LibpqOptions;

namespace {

// What a reading gives: the connection, or a piece of the line that refuses it.
struct Expected {
    const char* refusal = nullptr;
    Engine engine = Engine::Postgres;
    QString host = QStringLiteral("localhost");
    QString port = QStringLiteral("5432");
    QString name = QStringLiteral("pelmora");
    QString user = QStringLiteral("pelmora");
    QString password{};
    LibpqOptions options{};
};

struct Case {
    const char* name;
    QByteArray given; // the settings file, or the URL
    Expected expected;
};

// The password of the refused cases: no refusal shows it, nor a piece of it.
constexpr const char* kSecret = "Sekr3t";

void expectReading(const Case& c, const std::optional<ConnectionSettings>& read, const QString& problem)
{
    SCOPED_TRACE(c.name);
    const Expected& e = c.expected;
    if (e.refusal) {
        EXPECT_FALSE(read.has_value());
        EXPECT_TRUE(problem.contains(QString::fromUtf8(e.refusal))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1String(kSecret))) << problem.toStdString();
        EXPECT_FALSE(problem.contains(QLatin1String("r3t"))) << problem.toStdString();
        return;
    }
    ASSERT_TRUE(read.has_value()) << problem.toStdString();
    EXPECT_EQ(read->engine, e.engine);
    if (e.engine == Engine::Sqlite)
        return;
    EXPECT_EQ(read->host, e.host);
    EXPECT_EQ(read->port, e.port);
    EXPECT_EQ(read->databaseName, e.name);
    EXPECT_EQ(read->user, e.user);
    EXPECT_EQ(read->password, e.password);
    EXPECT_EQ(read->options, e.options);
}

} // namespace

// The [database] group: every value as written, libpq's options beside the program's keys, and
// what the file cannot hold as written, or the program cannot use, refused in one line.
TEST(ConnectionSettings, TheSettingsFileIsReadAsWrittenOrRefused)
{
    const LibpqOptions verifyFull = {{"sslmode", "verify-full"}, {"sslrootcert", "/etc/pelmora/root.crt"}};
    const Case cases[] = {
        {"README's example, with its comments",
         "[database]\n"
         "engine=postgresql      ; or sqlite\n"
         "path=/srv/pelmora.db   ; sqlite only\n"
         "host=db.example.lab\n"
         "port=5432\n"
         "name=pelmora\n"
         "user=pelmora\n"
         "password=              ; optional: else PostgreSQL's own ~/.pgpass is used\n"
         "sslmode=verify-full    ; libpq's connection options, PostgreSQL only\n"
         "sslrootcert=/etc/pelmora/root.crt\n"
         "[paths]\n"
         "reports=/opt/pelmora/reports\n",
         {.host = "db.example.lab", .options = verifyFull}},
        {"a quoted value keeps its ',', ';', quotes, backslashes and blanks",
         R"([database]
engine=postgresql
password=" a,b;c\"d\\e " ; the comment after it
application_name="lims, lab"
)",
         {.password = R"( a,b;c"d\e )", .options = {{"application_name", "lims, lab"}}}},
        {"an unquoted value keeps '=', '#', '@', '%' and letters of any script",
         "[database]\nengine=postgresql\nport=6543\nname=lims\nuser=lab\npassword=p=w#@%\xc3\xa9 ;a comment\n",
         {.port = "6543", .name = "lims", .user = "lab", .password = QString::fromUtf8("p=w#@%\xc3\xa9")}},
        {"lines ended by CR LF, after a byte order mark",
         "\xEF\xBB\xBF[database]\r\nengine=postgresql\r\nhost=db\r\npassword=pw\r\n",
         {.host = "db", .password = "pw"}},
        {"SQLite with a password",
         "[database]\nengine=sqlite\npath=/srv/lab.db\npassword=pw\n",
         {.engine = Engine::Sqlite}},
        {"several hosts, each with its port",
         "[database]\nengine=postgresql\nhost=\"h1,h2\"\nport=\"54721,54722\"\n",
         {.host = "h1,h2", .port = "54721,54722"}},
        {"a key given twice",
         "[database]\nengine=postgresql\nsslmode=verify-full\nsslmode=disable\n",
         {.refusal = "names sslmode twice in [database]: give each key once"}},
        {"a password given in two [database] groups",
         "[database]\nengine=postgresql\npassword=Sekr3t\n[paths]\n[database]\npassword=Sekr3t2\n",
         {.refusal = "names password twice in [database]"}},
        {"an empty name",
         "[database]\nengine=postgresql\nname=\n",
         {.refusal = "names an empty name in [database] (leave name= out for pelmora)"}},
        {"an empty user",
         "[database]\nengine=postgresql\nuser=\n",
         {.refusal = "names an empty user in [database] (leave user= out for pelmora)"}},
        {"a host of blanks",
         "[database]\nengine=postgresql\nhost=\"  \"\n",
         {.refusal = "names an empty host in [database]"}},
        {"a misspelt key",
         "[database]\nengine=postgresql\nhostname=db\n",
         {.refusal = "names hostname in [database], which is neither a key of the program (engine, path, host, "
                     "port, name, user, password) nor a libpq connection option"}},
        {"a misspelt user key",
         "[database]\nengine=postgresql\nusername=lab\n",
         {.refusal = "names username in [database]"}},
        {"a key in capitals", "[database]\nengine=postgresql\nHost=db\n", {.refusal = "names Host in [database]"}},
        {"libpq's name of a key of the program",
         "[database]\nengine=postgresql\ndbname=lims\n",
         {.refusal = "names dbname in [database]: the database is named by name="}},
        {"a libpq option under SQLite",
         "[database]\nengine=sqlite\npath=/srv/lab.db\nsslmode=require\n",
         {.refusal = "names sslmode in [database], which only engine=postgresql takes"}},
        {"a port in letters",
         "[database]\nengine=postgresql\nport=abc\n",
         {.refusal = "names port=abc in [database], which is not a number from 1 to 65535"}},
        {"an empty port", "[database]\nengine=postgresql\nport=\n", {.refusal = "names port= in [database]"}},
        {"a negative port", "[database]\nengine=postgresql\nport=-1\n", {.refusal = "names port=-1 in [database]"}},
        {"port 0", "[database]\nengine=postgresql\nport=0\n", {.refusal = "names port=0 in [database]"}},
        {"a port too high",
         "[database]\nengine=postgresql\nport=65536\n",
         {.refusal = "names port=65536 in [database]"}},
        {"an empty host",
         "[database]\nengine=postgresql\nhost=\n",
         {.refusal = "names an empty host in [database] (leave host= out for localhost)"}},
        {"an unquoted ','",
         "[database]\nengine=postgresql\npassword=Sekr3t,x\n",
         {.refusal = "cannot hold the value of password in [database] as written (an unquoted ',', which would "
                     "make it a list): write it in quotes (\"...\"), with \\\\ for a backslash and \\\" for a "
                     "quote inside"}},
        {"a ';' that would cut the value",
         "[database]\nengine=postgresql\npassword=Sekr3t;x\n",
         {.refusal = "(a ';', which would cut it)"}},
        {"a ';' right after '='",
         "[database]\nengine=postgresql\npassword=;Sekr3t\n",
         {.refusal = "(a ';', which would cut it)"}},
        {"an unquoted backslash",
         "[database]\nengine=postgresql\npassword=Sekr3t\\x\n",
         {.refusal = "(an unquoted backslash)"}},
        {"a quote inside an unquoted value",
         "[database]\nengine=postgresql\npassword=Sekr3t\"x\"\n",
         {.refusal = "(a quote inside it)"}},
        {"a lone backslash inside quotes",
         "[database]\nengine=postgresql\npassword=\"Sekr3t\\x\"\n",
         {.refusal = "(a backslash inside the quotes that begins neither \\\\ nor \\\")"}},
        {"no closing quote",
         "[database]\nengine=postgresql\npassword=\"Sekr3t\n",
         {.refusal = "(no closing quote on its line)"}},
        {"text after the closing quote",
         "[database]\nengine=postgresql\npassword=\"Sekr3t\"x\n",
         {.refusal = "(text after the closing quote)"}},
        {"an option that Qt's driver cannot pass",
         "[database]\nengine=postgresql\napplication_name=\"a;b\"\n",
         {.refusal = "gives application_name in [database] a value with ';', which Qt's PostgreSQL driver cannot "
                     "pass to libpq"}},
        {"a byte that is not UTF-8",
         "[database]\nengine=postgresql\npassword=Sekr3t\xe9\n",
         {.refusal = "cannot hold the value of password in [database] as written (bytes that are not UTF-8, line "
                     "3): write it in UTF-8"}},
        {"a line without '='",
         "[database]\nengine=postgresql\nsslmode require\n",
         {.refusal = "has a line in [database] that is not key=value (line 3)"}},
        {"two keys on the port's line",
         "[database]\nengine=postgresql\nport=54321 password=Sekr3t\n",
         {.refusal = "cannot hold the value of port in [database] as written (a blank and then name=, as if a second "
                     "key stood on its line): write each key on a line of its own, and a value that holds such "
                     "text in quotes"}},
        {"two keys on the host's line, blanks around the second '='",
         "[database]\nengine=postgresql\nhost=localhost password = Sekr3t ; a comment\n",
         {.refusal = "cannot hold the value of host in [database] as written (a blank and then name="}},
        {"two keys on the line of a libpq option",
         "[database]\nengine=postgresql\nsslmode=require password=Sekr3t\n",
         {.refusal = "cannot hold the value of sslmode in [database] as written (a blank and then name="}},
        {"a quoted password that holds a blank and then name=",
         "[database]\nengine=postgresql\npassword=\"Sek r3t=x\"\n",
         {.password = "Sek r3t=x"}},
        {"a quoted port that holds another key",
         "[database]\nengine=postgresql\nport=\"54321 password=Sekr3t\"\n",
         {.refusal = "names a value of port (not shown, as it may hold a password) in [database], which is not a "
                     "number from 1 to 65535"}},
        {"a quoted engine that holds another key",
         "[database]\nengine=\"postgresql password=Sekr3t\"\n",
         {.refusal = "names a value of engine (not shown, as it may hold a password) in [database], which is "
                     "neither sqlite nor postgresql"}},
    };
    QTemporaryDir folder;
    const QString file = folder.filePath("pelmora.ini");
    for (const Case& c : cases) {
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::WriteOnly | QIODevice::Truncate));
        written.write(c.given);
        written.close();
        QString problem;
        expectReading(c, ConnectionSettings::fromSettings(file, &problem), problem);
    }
}

// A URL is read as libpq and psql read it, its query options libpq's; the program's own rules on
// top, and no refusal shows the password.
TEST(ConnectionSettings, AUrlIsReadAsLibpqReadsItOrRefused)
{
    const Case cases[] = {
        {"options after '?'",
         "postgresql://lab@dbhost:5432/lims?sslmode=verify-full&sslrootcert=/r.crt&application_name=lims%20lab",
         {.host = "dbhost",
          .name = "lims",
          .user = "lab",
          .options = {{"sslmode", "verify-full"}, {"sslrootcert", "/r.crt"}, {"application_name", "lims lab"}}}},
        {"a percent-encoded password",
         "postgresql://lab:p%40ss%2Fw@dbhost/lims",
         {.host = "dbhost", .port = {}, .name = "lims", .user = "lab", .password = "p@ss/w"}},
        {"what it leaves out left to libpq",
         "postgres://dbhost",
         {.host = "dbhost", .port = {}, .name = {}, .user = {}}},
        {"an IPv6 address",
         "postgresql://[::1]:6543/lims",
         {.host = "::1", .port = "6543", .name = "lims", .user = {}}},
        {"several hosts with their ports",
         "postgresql://h1:54721,h2:54721/lims",
         {.host = "h1,h2", .port = "54721,54721", .name = "lims", .user = {}}},
        {"several hosts, the port of one left out",
         "postgresql://h1:5432,h2/lims",
         {.host = "h1,h2", .port = "5432,", .name = "lims", .user = {}}},
        {"a socket folder named in the query",
         "postgresql:///lims?host=/run/postgresql",
         {.host = "/run/postgresql", .port = {}, .name = "lims", .user = {}}},
        {"a password option",
         "postgresql://dbhost/lims?password=pw",
         {.host = "dbhost", .port = {}, .name = "lims", .user = {}, .password = "pw"}},
        {"an '@' in the query",
         "postgresql://postgres@127.0.0.1:5432/postgres?application_name=me@lab",
         {.host = "127.0.0.1", .name = "postgres", .user = "postgres", .options = {{"application_name", "me@lab"}}}},
        {"a '?' in the password, as libpq reads it",
         "postgresql://lab:pa?ss@dbhost/lims",
         {.host = "dbhost", .port = {}, .name = "lims", .user = "lab", .password = "pa?ss"}},
        {"an SQLite file", "sqlite:/srv/lab.db", {.engine = Engine::Sqlite}},
        {"no host, left to libpq",
         "postgresql://pelmora:Sekr3t@/pelmora",
         {.host = {}, .port = {}, .name = "pelmora", .user = "pelmora", .password = "Sekr3t"}},
        {"a port in letters",
         "postgresql://pelmora:Sekr3t@dbhost:abc/pelmora",
         {.refusal = "names a port that is not a number from 1 to 65535"}},
        {"port 0", "postgresql://pelmora:Sekr3t@dbhost:0/pelmora", {.refusal = "names a port that is not a number"}},
        {"a port too high",
         "postgresql://pelmora:Sekr3t@dbhost:65536/pelmora",
         {.refusal = "names a port that is not a number"}},
        {"an unencoded '@' in the password",
         "postgresql://pelmora:Sek@r3t@dbhost/pelmora",
         {.refusal = "holds an '@' or '/' that is not percent-encoded before the '@' of its host: write them as %40 "
                     "and %2F"}},
        {"an unencoded '/' in the password",
         "postgresql://pelmora:Sek/r3t@dbhost/pelmora",
         {.refusal = "holds an '@' or '/' that is not percent-encoded"}},
        {"an unencoded '@' in the database", "postgresql://dbhost/lims@lab", {.refusal = "holds an '@' or '/'"}},
        {"an unencoded '&' in a password option",
         "postgresql://dbhost/pelmora?password=Sek&r3t",
         {.refusal = "holds a piece of its query that is not name=value: write an '&' inside a value as %26"}},
        {"one of several ports out of range",
         "postgresql://h1:5432,h2:65536/pelmora",
         {.refusal = "names a port that is not a number"}},
        {"an option libpq does not know",
         "postgresql://pelmora:Sekr3t@dbhost/pelmora?sslmod=require",
         {.refusal = "cannot be read: invalid URI query parameter: \"sslmod\""}},
        {"a bad percent-encoding in the password",
         "postgresql://pelmora:Sekr3t%zz@dbhost/pelmora",
         {.refusal = "cannot be read: invalid percent-encoded token: \"***\""}},
        {"a bad percent-encoding in a password option",
         "postgresql://dbhost/pelmora?password=Sekr3t%zz",
         {.refusal = "cannot be read: invalid percent-encoded token: \"***\""}},
        {"an option that Qt's driver cannot pass",
         "postgresql://pelmora:Sekr3t@dbhost/pelmora?application_name=a%3Bb",
         {.refusal = "gives application_name a value with ';'"}},
        {"another scheme",
         "mysql://pelmora:Sekr3t@dbhost/pelmora",
         {.refusal = "is not a database URL (sqlite:PATH or postgresql://user@host:port/name)"}},
        {"SQLite without a file", "sqlite:", {.refusal = "names no database file (sqlite:PATH)"}},
        {"SQLite's URI", "sqlite:file:/srv/other.db", {.refusal = "names the database by an SQLite URI"}},
    };
    for (const Case& c : cases) {
        QString problem;
        expectReading(c, ConnectionSettings::fromUrl(QString::fromUtf8(c.given), &problem), problem);
    }
}

// A message shows a URL with *** for its password, and nothing of a text whose password cannot be
// told apart; any other text without what may be a password in it.
TEST(ConnectionSettings, NoMessageShowsAPassword)
{
    const std::pair<const char*, std::optional<QString>> urls[] = {
        {"postgresql://pelmora:Sekr3t@/pelmora", "postgresql://pelmora:***@/pelmora"},
        {"postgresql://lab:pa?ss@dbhost/lims", "postgresql://lab:***@dbhost/lims"},
        {"postgresql://dbhost/pelmora?sslmode=require&password=Sekr3t&sslpassword=Sekr3t",
         "postgresql://dbhost/pelmora?sslmode=require&password=***&sslpassword=***"},
        {"postgresql://dbhost/lims?pass%77ord=Sek r3t&port=x", "postgresql://dbhost/lims?pass%77ord=***&port=x"},
        {"postgresql://lab@dbhost/lims?PASSWORD=Sekr3t&Password=Sekr3t&passwd=Sekr3t&pasword=Sekr3t&sslmode=require",
         "postgresql://lab@dbhost/lims?PASSWORD=***&Password=***&passwd=***&pasword=***&sslmode=require"},
        {"postgresql://postgres@127.0.0.1:5432/postgres?application_name=me@lab",
         "postgresql://postgres@127.0.0.1:5432/postgres?application_name=me@lab"},
        {"sqlite:/srv/lab.db", "sqlite:/srv/lab.db"},
        {"postgresql://pelmora:Sek@r3t@dbhost/pelmora", std::nullopt},
        {"postgresql:/pelmora:Sekr3t@dbhost/lims", std::nullopt},
        {"host=dbhost password='Sek r3t' user=lab", std::nullopt},
    };
    for (const auto& [url, shown] : urls)
        EXPECT_EQ(pelmora::db::urlForMessage(QString::fromUtf8(url)), shown) << url;
    const std::pair<const char*, const char*> texts[] = {
        {"postgresql://pelmora:Sek/r3t@dbhost/pelmora", "postgresql://pelmora:***@dbhost/pelmora"},
        {"host=dbhost password = 'Sek r3t' user=lab", "host=dbhost password = ***"},
        {"host=dbhost pass%77ord=Sekr3t", "host=dbhost pass%77ord=***"},
        {"host=dbhost passwd=Sekr3t user=lab", "host=dbhost passwd=***"},
        {"postgresql:/pelmora:Sekr3t@dbhost/lims", "postgresql:***@dbhost/lims"},
        {"postgresql//pelmora:Sekr3t@dbhost/lims", "postgresql//pelmora:***@dbhost/lims"},
        {"/etc/pelmora/site.ini", "/etc/pelmora/site.ini"},
    };
    for (const auto& [text, shown] : texts)
        EXPECT_EQ(pelmora::db::textWithoutPassword(QString::fromUtf8(text)), QString::fromUtf8(shown)) << text;
}

// libpq's reason for refusing a connection may quote a value that holds a password: none that the
// connection gives libpq is shown.
TEST(ConnectionSettings, AMessageAtConnectingShowsNoPasswordThatTheConnectionGives)
{
    const bool environmentSet = qEnvironmentVariableIsSet("PGPASSWORD");
    const QByteArray environment = qgetenv("PGPASSWORD");
    qputenv("PGPASSWORD", "Env-Sekr3t");
    ConnectionSettings s;
    s.password = QStringLiteral("Sekr3t");
    s.options = {{QStringLiteral("sslpassword"), QStringLiteral("Key-Sekr3t")},
                 {QStringLiteral("sslmode"), QStringLiteral("require password=Sekr3t")}};
    EXPECT_EQ(s.withoutPasswords(QStringLiteral("invalid sslmode value: \"require password=Sekr3t\"; Key-Sekr3t, "
                                                "Env-Sekr3t")),
              QStringLiteral("invalid sslmode value: \"require password=***\"; ***, ***"));
    if (environmentSet)
        qputenv("PGPASSWORD", environment);
    else
        qunsetenv("PGPASSWORD");
}

// The settings file that the program writes (the first start's, naming the embedded database) is
// read back value for value by the next start, whatever a path holds.
TEST(ConnectionSettings, TheSettingsFileThatTheProgramWritesIsReadBackAsWritten)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("pelmora.ini");
    const QStringList awkward = {"/home/ann/lab", "/home/a\\b", "/home/a\"b",  "/home/a,b",  "/home/a;b",
                                 "/home/a ;b",    " /home/ab ", "/home/Åsa é", "/home/a b=c"};
    for (const QString& path : awkward) {
        SCOPED_TRACE(path.toStdString());
        pelmora::db::SiteSettings sqlite;
        sqlite.connection.sqlitePath = path + "/pelmora.db";
        sqlite.hasDatabase = true;
        sqlite.documentFolder = path + "/documents";
        sqlite.save(file);
        const pelmora::db::SiteSettings read = pelmora::db::SiteSettings::load(file);
        ASSERT_TRUE(read.hasDatabase) << read.databaseProblem.toStdString();
        EXPECT_EQ(read.connection.sqlitePath, sqlite.connection.sqlitePath);
        EXPECT_EQ(read.documentFolder, sqlite.documentFolder);

        // An option cannot hold a ';' (Qt's driver cannot pass it on): refused on reading whatever
        // its quotes, it is never in a connection to save.
        const QString optionPath = QString(path).remove(';');
        pelmora::db::SiteSettings postgres;
        postgres.connection.engine = Engine::Postgres;
        postgres.connection.host = "db.example.lab";
        postgres.connection.options = {{"application_name", "lab, " + optionPath},
                                       {"sslrootcert", optionPath + "/root.crt"}};
        postgres.hasDatabase = true;
        postgres.save(file);
        const pelmora::db::SiteSettings readPostgres = pelmora::db::SiteSettings::load(file);
        ASSERT_TRUE(readPostgres.hasDatabase) << readPostgres.databaseProblem.toStdString();
        EXPECT_EQ(readPostgres.connection.options, postgres.connection.options);
    }
}
