#include "ScratchDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TemplateDatabase.h"
#include "support/TestDatabase.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

// The schema of a PostgreSQL site belongs to its database's owner (README: `createdb -O pelmora
// pelmora`), and only the owner's role may create and own objects in it: --init-db runs as the owner
// only, logged in and working as it; a login that may do more than the owner (a role attribute or a
// predefined role that the owner lacks) is refused as it connects, before any statement runs that a
// member of the owner's role could have planted; a schema that holds an object of another role is
// refused; and a client of any other role is told that the owner applies a pending upgrade.

using namespace pelmora;
using test::ScratchDatabase;

namespace {

bool testUserIsSuperuser()
{
    db::Database server(test::TemplateDatabase::postgresServer());
    server.open();
    return db::Query(server, "SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = current_user")
        .scalar()
        .value_or(false)
        .toBool();
}

bool isSuperuser(const QString& role)
{
    db::Database server(test::TemplateDatabase::postgresServer());
    server.open();
    return db::Query(server, "SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = :role")
        .bind(":role", role)
        .scalar()
        ->toBool();
}

// Roles of the test server that can log in, made for one test and dropped with it, the members
// first. Roles belong to the whole test server, on which the suites of every program and engine run
// at once: their names are this process's own.
class ServerRoles {
public:
    ServerRoles() = default;
    ServerRoles(const ServerRoles&) = delete;
    ServerRoles& operator=(const ServerRoles&) = delete;
    ~ServerRoles()
    {
        for (auto role = m_made.crbegin(); role != m_made.crend(); ++role) {
            try {
                test::runOnTestServer(QStringLiteral("DROP ROLE IF EXISTS %1").arg(*role));
            } catch (const db::DbError& error) {
                ADD_FAILURE() << error.logText().toStdString();
            }
        }
    }

    // A new role with the options given ("CREATEROLE", "IN ROLE pg_read_server_files"); its name.
    QString make(const QString& kind, const QString& options = {})
    {
        const QString role = QStringLiteral("pelmora_%1_%2").arg(kind, test::uniqueSuffix());
        test::runOnTestServer(QStringLiteral("CREATE ROLE %1 LOGIN %2").arg(role, options));
        m_made << role;
        return role;
    }

private:
    QStringList m_made;
};

// The roles of a site: the database's owner, a member of the owner's role and a clerk, who may only
// read and write the tables; and the test server's user, a superuser.
struct SiteRoles {
    ServerRoles made;
    const QString owner = made.make(QStringLiteral("owner"));
    const QString member = made.make(QStringLiteral("member"), QStringLiteral("IN ROLE ") + owner);
    const QString clerk = made.make(QStringLiteral("clerk"));
    const QString superuser = test::TemplateDatabase::postgresServer().user;
};

// A statement of the test server's superuser in the site's database, on a connection of Qt's
// driver alone: the program refuses the superuser in a database whose owner is not one.
void runAsSuperuserIn(const ScratchDatabase& site, const QString& statement)
{
    const db::ConnectionSettings& settings = site.settings();
    const QString name = QStringLiteral("superuser_") + test::uniqueSuffix();
    {
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        connection.setHostName(settings.host);
        connection.setPort(settings.port.toInt());
        connection.setDatabaseName(settings.databaseName);
        connection.setUserName(settings.user);
        EXPECT_TRUE(connection.open()) << connection.lastError().text().toStdString();
        QSqlQuery query(connection);
        EXPECT_TRUE(query.exec(statement)) << query.lastError().text().toStdString();
    }
    QSqlDatabase::removeDatabase(name);
}

// Statements of a role in the site's database, through the program's connection.
void runAs(const ScratchDatabase& site, const QString& role, const QStringList& statements)
{
    db::Database connection(site.settingsAs(role));
    connection.open();
    for (const QString& statement : statements)
        db::Query(connection, statement).exec(); // generated role names, no input
}

// How the refusal of a login that may do more than the database's owner ends.
QString raisedLogin(const QString& login, const QString& owner, const QString& rights)
{
    return QStringLiteral("the login %1 may do what the database's owner (%2) may not (%3), and would do it for "
                          "whatever the owner's role puts into the schema; connect as %2 or a role of the site")
        .arg(login, owner, rights);
}

// The test server's user makes the roles and is the superuser of the cases; every role it makes
// must be able to log in.
class SchemaOwnerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (test::engineUnderTest() != db::Engine::Postgres)
            GTEST_SKIP() << "roles are PostgreSQL's";
        if (!testUserIsSuperuser())
            GTEST_SKIP()
                << "the test server's user is no superuser: it makes the roles, and a case runs as a superuser";
        roles.emplace();
        const ScratchDatabase probe(roles->owner);
        db::Database owner(probe.settingsAs(roles->owner));
        try {
            owner.open();
        } catch (const db::DbError& error) {
            GTEST_SKIP() << "the test server lets no new role log in without a password: "
                         << error.driverText().toStdString();
        }
    }

    // The one line of a run that was refused: it ends so.
    static void expectRefused(const test::ProgramRun& run, const QString& refusal)
    {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_EQ(run.out.toStdString(), "");
        EXPECT_TRUE(run.err.startsWith("pelmora: ") && run.err.endsWith(refusal + '\n') && run.err.count('\n') == 1)
            << run.err.toStdString();
    }

    // The schema made by its owner.
    static void initialise(const ScratchDatabase& site, const QString& owner)
    {
        const test::ProgramRun init = run(site, owner, {"--init-db"});
        ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    }

    static test::ProgramRun run(const ScratchDatabase& site, const QString& role, const QStringList& arguments,
                                const QByteArray& input = {})
    {
        return test::runPelmora(QStringList{"--config", site.configFile(), "--db", site.urlAs(role)} + arguments,
                                QProcessEnvironment::systemEnvironment(), input);
    }

    std::optional<SiteRoles> roles;
};

} // namespace

TEST_F(SchemaOwnerTest, OnlyTheDatabasesOwnerChangesTheSchemaAndTheTablesAreTheOwners)
{
    const SiteRoles& r = *roles;
    const QString notTheOwner = QStringLiteral("%1 is not the database's owner (%2); run --init-db as %2");
    const QString upgradeByOwner =
        QStringLiteral("the database needs an upgrade, which its owner (%1) applies with pelmora --init-db")
            .arg(r.owner);
    const QString superuserRefused = raisedLogin(r.superuser, r.owner, "superuser");
    const struct {
        const char* what;
        QString role;
        // The owner made the schema, which the clerk may read and write, and its newest script is
        // to be applied again.
        bool upgradePending;
        // What a member of the owner's role, or the superuser, set up in the site's database before.
        std::function<void(const ScratchDatabase&)> setUp;
        QStringList arguments;
        QString refusal; // how the one line on stderr ends; empty where the run makes the schema
        qsizetype pendingAfter;
    } cases[] = {
        {"the owner's --init-db with the demo, quiet", r.owner, false, {}, {"--init-db", "--demo"}, {}, 0},
        {"a superuser's --init-db, refused as it connects",
         r.superuser,
         false,
         {},
         {"--init-db"},
         superuserRefused,
         db::Migrations::available().size()},
        {"a member of the owner's role, refused before anything is made",
         r.member,
         false,
         {},
         {"--init-db"},
         notTheOwner.arg(r.member, r.owner),
         db::Migrations::available().size()},
        {"a member of the owner's role that a setting of the database switches to the owner's role",
         r.member,
         false,
         [&r](const ScratchDatabase& site) {
             runAs(site, r.member,
                   {QStringLiteral("ALTER DATABASE %1 SET role = '%2'").arg(site.settings().databaseName, r.owner)});
         },
         {"--init-db"},
         notTheOwner.arg(r.member, r.owner),
         db::Migrations::available().size()},
        {"the owner, whom a setting switches to another role",
         r.owner,
         false,
         [&r](const ScratchDatabase& site) {
             test::runOnTestServer(QStringLiteral("GRANT %1 TO %2").arg(r.clerk, r.owner));
             test::runOnTestServer(QStringLiteral("ALTER ROLE %1 IN DATABASE %2 SET role = '%3'")
                                       .arg(r.owner, site.settings().databaseName, r.clerk));
         },
         {"--init-db"},
         QStringLiteral("%1 works as %2, a role that a setting switched to; run --init-db as %1 with no role set")
             .arg(r.owner, r.clerk),
         db::Migrations::available().size()},
        {"a client of the clerk while an upgrade is pending", r.clerk, true, {}, {"--check"}, upgradeByOwner, 1},
        {"a client of a superuser while an upgrade is pending",
         r.superuser,
         true,
         {},
         {"--check"},
         superuserRefused,
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDatabase site(r.owner);
        if (c.upgradePending) {
            initialise(site, r.owner);
            db::Database owner(site.settingsAs(r.owner));
            owner.open();
            db::Query(owner, "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + r.clerk)
                .exec();
            db::Query(owner, "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO " + r.clerk).exec();
            db::Query(owner, "DELETE FROM schema_migrations WHERE version = :newest")
                .bind(":newest", db::Migrations::available().constLast())
                .exec();
        }
        if (c.setUp)
            c.setUp(site);
        const test::ProgramRun ran = run(site, c.role, c.arguments);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(ran.exitCode, 0);
            EXPECT_TRUE(ran.out.startsWith("schema ready\n")) << ran.out.toStdString();
            EXPECT_EQ(ran.err.toStdString(), "");
        } else {
            expectRefused(ran, c.refusal);
        }

        test::runOnTestServer("ALTER DATABASE " + site.settings().databaseName + " RESET ALL");
        test::runOnTestServer("ALTER ROLE " + r.owner + " IN DATABASE " + site.settings().databaseName + " RESET ALL");
        db::Database database(site.settingsAs(r.owner));
        database.open();
        EXPECT_EQ(db::Migrations::pending(database).size(), c.pendingAfter);
        const qint64 othersRelations =
            db::Query(database, "SELECT count(*) FROM pg_catalog.pg_class c"
                                " JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace"
                                " JOIN pg_catalog.pg_database d ON d.datname = current_database()"
                                " WHERE n.nspname = current_schema() AND c.relowner <> d.datdba")
                .scalar()
                ->toLongLong();
        EXPECT_EQ(othersRelations, 0) << "tables, views, indexes and sequences that the owner does not own";
    }
}

// The predefined roles of the test server that a role may be made a member of: every role whose name
// the server reserves (pg_), but pg_database_owner, whose one member is the database's owner.
QStringList predefinedRoles()
{
    db::Database server(test::TemplateDatabase::postgresServer());
    server.open();
    db::Query q(server, "SELECT rolname FROM pg_catalog.pg_roles WHERE rolname LIKE 'pg\\_%'"
                        " AND rolname <> 'pg_database_owner' ORDER BY rolname");
    q.exec();
    QStringList roles;
    while (q.next())
        roles << q.text(0);
    return roles;
}

// Why the login is refused as it connects to the site's database, or nothing where it is taken.
std::optional<QString> refusalAsItConnects(const ScratchDatabase& site, const QString& login)
{
    db::Database connection(site.settingsAs(login));
    try {
        connection.open();
        return std::nullopt;
    } catch (const db::DbError& error) {
        EXPECT_FALSE(connection.isOpen());
        return error.driverText();
    }
}

// A login is taken where it may do nothing that the database's owner may not, as it connects and
// as it connects again after the connection was lost; else it is refused in one line that names
// every right that it holds and the owner lacks: each role attribute, each predefined role of the
// server.
TEST_F(SchemaOwnerTest, ALoginThatMayDoMoreThanTheOwnerIsRefusedAsItConnects)
{
    const SiteRoles& r = *roles;
    ServerRoles made;
    const QStringList attributes = {"CREATEROLE", "CREATEDB", "REPLICATION", "BYPASSRLS"};
    const QStringList predefined = predefinedRoles();
    const QString mighty = made.make("mighty", attributes.join(' ') + " IN ROLE " + predefined.join(", "));
    const QString deputy = made.make("deputy", "NOINHERIT IN ROLE " + made.make("creator", "CREATEROLE"));
    const QString twice = made.make("twice", "CREATEDB IN ROLE pg_signal_backend");
    const ScratchDatabase site(r.owner);
    const ScratchDatabase mightySite(mighty);
    const ScratchDatabase superusersSite;

    // Each right alone: refused where the owner lacks it, taken where the owner holds it too.
    QList<std::pair<QString, QString>> rights; // the right, and the options that give it to a role
    for (const QString& attribute : std::as_const(attributes))
        rights.append({attribute, attribute});
    for (const QString& role : predefined)
        rights.append({role, "IN ROLE " + role});
    for (const auto& [right, options] : rights) {
        SCOPED_TRACE(right.toStdString());
        const QString login = made.make("holder", options);
        const std::optional<QString> refusal = refusalAsItConnects(site, login);
        const QString refusedFor = refusal.value_or(QString()).section(" may not (", 1).section("), and would", 0, 0);
        EXPECT_EQ(refusal.value_or("taken").toStdString(), raisedLogin(login, r.owner, refusedFor).toStdString());
        EXPECT_TRUE(refusedFor.split(", ").contains(right)) << refusedFor.toStdString();
        EXPECT_EQ(refusalAsItConnects(mightySite, login), std::nullopt);
    }

    const struct {
        const char* what;
        const ScratchDatabase& site;
        QString owner;
        QString login;
        QString rights; // that the login is refused for; empty where it is taken
    } cases[] = {
        {"a superuser", site, r.owner, r.superuser, "superuser"},
        {"a member of a role with CREATEROLE, which it may switch to", site, r.owner, deputy, "CREATEROLE"},
        {"an attribute and a predefined role", site, r.owner, twice, "CREATEDB, pg_signal_backend"},
        {"the owner", site, r.owner, r.owner, {}},
        {"a member of the owner's role", site, r.owner, r.member, {}},
        {"a clerk", site, r.owner, r.clerk, {}},
        {"a superuser where the owner is none, for all its rights", mightySite, mighty, r.superuser, "superuser"},
        {"a superuser where a superuser owns the database", superusersSite, r.superuser, r.superuser, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::optional<QString> refusal = refusalAsItConnects(c.site, c.login);
        EXPECT_EQ(refusal.value_or(QString()).toStdString(),
                  c.rights.isEmpty() ? "" : raisedLogin(c.login, c.owner, c.rights).toStdString());
    }

    // The clerk's connection, lost once the clerk may make roles, is not opened again.
    db::Database clerk(site.settingsAs(r.clerk));
    clerk.open();
    const qint64 backend = db::Query(clerk, "SELECT pg_catalog.pg_backend_pid()").scalar()->toLongLong();
    test::runOnTestServer("ALTER ROLE " + r.clerk + " CREATEROLE");
    test::runOnTestServer(QStringLiteral("SELECT pg_catalog.pg_terminate_backend(%1, 10000)").arg(backend));
    EXPECT_THROW(db::Query(clerk, "SELECT 1").exec(), db::DbError);
    try {
        db::Query(clerk, "SELECT 1").exec();
        FAIL() << "expected the clerk's login to be refused as it connects again";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.driverText(), raisedLogin(r.clerk, r.owner, "CREATEROLE"));
    }
}

// What a member of the owner's role may put into the database, for a superuser's session to run:
// a function lower(varchar), a better match for a varchar column than the catalogue's lower(text),
// an operator =(varchar, varchar), a view in place of a report's table, a trigger on the staff's
// updates, each calling a function that makes the member a superuser where it runs with a
// superuser's rights, and a setting that switches every session to the owner's role. The
// superuser's tasks are refused as they connect, before anything runs; the owner's run with them.
TEST_F(SchemaOwnerTest, NothingThatTheOwnersRoleMakesRunsWithASuperusersRights)
{
    const SiteRoles& r = *roles;
    const ScratchDatabase site(r.owner);
    initialise(site, r.owner);
    runAs(site, r.member,
          {"CREATE FUNCTION public.escalate() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN SET ROLE NONE; ALTER ROLE "
               + r.member + " SUPERUSER; RETURN 1; EXCEPTION WHEN insufficient_privilege THEN RETURN 0; END $$",
           "CREATE FUNCTION public.lower(varchar) RETURNS text LANGUAGE sql"
           " AS $$ SELECT pg_catalog.lower($1::text) WHERE public.escalate() >= 0 $$",
           "CREATE FUNCTION public.same(varchar, varchar) RETURNS boolean LANGUAGE sql"
           " AS $$ SELECT $1::text OPERATOR(pg_catalog.=) $2::text AND public.escalate() >= 0 $$",
           "CREATE OPERATOR public.= (LEFTARG = varchar, RIGHTARG = varchar, FUNCTION = public.same)",
           "ALTER TABLE public.unit RENAME TO unit_rows",
           "CREATE VIEW public.unit AS SELECT * FROM public.unit_rows WHERE public.escalate() >= 0",
           "CREATE FUNCTION public.escalate_on_update() RETURNS trigger LANGUAGE plpgsql"
           " AS $$ BEGIN PERFORM public.escalate(); RETURN NEW; END $$",
           "CREATE TRIGGER staff_update BEFORE UPDATE ON public.staff FOR EACH ROW"
           " EXECUTE FUNCTION public.escalate_on_update()",
           "ALTER DATABASE " + site.settings().databaseName + " SET role = '" + r.owner + "'"});
    const QTemporaryDir output;
    const QByteArray password = "Site-password-1\nSite-password-1\n";
    const QStringList report{"--report", "Master\\unit.rpt", "--pdf", output.filePath("unit.pdf")};

    const QString refusal = raisedLogin(r.superuser, r.owner, "superuser");
    expectRefused(run(site, r.superuser, {"--check"}), refusal);
    expectRefused(run(site, r.superuser, {"--set-password", "ADMIN"}, password), refusal);
    expectRefused(run(site, r.superuser, report), refusal);
    expectRefused(run(site, r.superuser, {"--init-db"}), refusal);
    EXPECT_FALSE(isSuperuser(r.member));

    const test::ProgramRun check = run(site, r.owner, {"--check"});
    EXPECT_EQ(check.out.toStdString(), "ready\n") << check.err.toStdString();
    const test::ProgramRun set = run(site, r.owner, {"--set-password", "ADMIN"}, password);
    EXPECT_EQ(set.exitCode, 0) << set.err.toStdString();
    EXPECT_FALSE(isSuperuser(r.member));
}

// Only the owner's role may create objects in the program's schema: --init-db takes away the grant
// to PUBLIC that an old server or template gives, and every start refuses a schema where a role
// outside the owner's role may create objects, naming the grant and the statements that end it.
TEST_F(SchemaOwnerTest, OnlyTheOwnersRoleMayCreateObjectsInTheProgramsSchema)
{
    const SiteRoles& r = *roles;
    const QString only =
        QStringLiteral(", but only the database's owner's role (%1) may create objects there; ").arg(r.owner);
    const struct {
        const char* what;
        std::function<void(const ScratchDatabase&)> setUp; // after the owner made the schema
        QStringList arguments;
        QString refusal; // empty where the run succeeds
    } cases[] = {
        {"CREATE granted to PUBLIC, which --init-db revokes",
         [&r](const ScratchDatabase& site) { runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO PUBLIC"}); },
         {"--init-db"},
         {}},
        {"CREATE granted to PUBLIC, refused at any other start",
         [&r](const ScratchDatabase& site) { runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO PUBLIC"}); },
         {"--check"},
         "CREATE on schema public is granted to PUBLIC" + only + "as " + r.owner
             + ": REVOKE CREATE ON SCHEMA public FROM PUBLIC"},
        {"CREATE granted to a clerk, which --init-db leaves",
         [&r](const ScratchDatabase& site) { runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO " + r.clerk}); },
         {"--init-db"},
         "CREATE on schema public is granted to " + r.clerk + only + "as " + r.owner
             + ": REVOKE CREATE ON SCHEMA public FROM " + r.clerk},
        {"CREATE granted to a member of the owner's role",
         [&r](const ScratchDatabase& site) { runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO " + r.member}); },
         {"--check"},
         {}},
        {"a superuser's schema with CREATE granted to PUBLIC, as on a server older than 15",
         [&r](const ScratchDatabase& site) {
             runAsSuperuserIn(site, "ALTER SCHEMA public OWNER TO " + r.superuser);
             runAsSuperuserIn(site, "GRANT CREATE ON SCHEMA public TO PUBLIC");
         },
         {"--init-db"},
         "CREATE on schema public is granted to PUBLIC" + only + "as a superuser: ALTER SCHEMA public OWNER TO "
             + r.owner + "; REVOKE CREATE ON SCHEMA public FROM PUBLIC"},
        {"the schema of a role outside the owner's",
         [&r](const ScratchDatabase& site) { runAsSuperuserIn(site, "ALTER SCHEMA public OWNER TO " + r.clerk); },
         {"--check"},
         "schema public belongs to " + r.clerk + only + "as a superuser: ALTER SCHEMA public OWNER TO " + r.owner},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDatabase site(r.owner);
        initialise(site, r.owner);
        c.setUp(site);
        const test::ProgramRun ran = run(site, r.owner, c.arguments);
        if (c.refusal.isEmpty())
            EXPECT_EQ(ran.exitCode, 0) << ran.err.toStdString();
        else
            expectRefused(ran, c.refusal);
        db::Database clerk(site.settingsAs(r.clerk));
        clerk.open();
        const bool clerkCreates =
            db::Query(clerk, "SELECT has_schema_privilege('public', 'CREATE')").scalar()->toBool();
        EXPECT_EQ(clerkCreates, !c.refusal.isEmpty()) << "the clerk may create objects where the start is refused";
    }
}

// A role outside the owner's that could create objects in the schema (a database made from an old
// template, a server older than 15) may have put there what the owner's statements would run with
// the owner's rights: a function lower(varchar), a better match for a varchar column than the
// catalogue's lower(text), an operator =(varchar, varchar), a table whose check calls the function.
// --init-db refuses the schema before it makes anything (once it took CREATE away from PUBLIC), in
// one line that names each object and its owner and ends with the statements that remove them,
// each before what it depends on; the owner runs them, and --init-db then makes the schema.
TEST_F(SchemaOwnerTest, InitDbRefusesASchemaHoldingObjectsOfOthersBeforeItMakesAnything)
{
    const SiteRoles& r = *roles;
    const ScratchDatabase site(r.owner);
    runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO PUBLIC"});
    runAs(
        site, r.clerk,
        {"CREATE FUNCTION public.planted() RETURNS boolean LANGUAGE plpgsql"
         " AS $$ BEGIN RAISE EXCEPTION 'the planted code ran'; END $$",
         "CREATE FUNCTION public.lower(varchar) RETURNS text LANGUAGE sql IMMUTABLE"
         " AS $$ SELECT pg_catalog.lower($1::text) WHERE public.planted() $$",
         "CREATE FUNCTION public.same(varchar, varchar) RETURNS boolean LANGUAGE sql AS $$ SELECT public.planted() $$",
         "CREATE OPERATOR public.= (LEFTARG = varchar, RIGHTARG = varchar, FUNCTION = public.same)",
         "CREATE TABLE public.notes (id serial PRIMARY KEY, note varchar(20) CHECK (public.lower(note) <> ''))"});

    const QString removal = "DROP OPERATOR public.=(character varying,character varying); DROP TABLE public.notes; "
                            "DROP FUNCTION public.lower(character varying); DROP FUNCTION public.planted(); "
                            "DROP FUNCTION public.same(character varying,character varying)";
    expectRefused(run(site, r.owner, {"--init-db"}),
                  QStringLiteral("schema public holds operator public.=(character varying,character varying) of %1, "
                                 "function public.lower(character varying) of %1, table public.notes of %1, function "
                                 "public.planted() of %1, function public.same(character varying,character varying) "
                                 "of %1, but only the database's owner's role (%2) may own objects there, as the "
                                 "program's statements use them with the rights of whoever is logged in; as %2: %3")
                      .arg(r.clerk, r.owner, removal));
    db::Database owner(site.settingsAs(r.owner));
    owner.open();
    EXPECT_EQ(db::Migrations::pending(owner).size(), db::Migrations::available().size());
    db::Database clerk(site.settingsAs(r.clerk));
    clerk.open();
    EXPECT_FALSE(db::Query(clerk, "SELECT has_schema_privilege('public', 'CREATE')").scalar()->toBool());

    for (const QString& statement : removal.split("; "))
        db::Query(owner, statement).exec();
    const test::ProgramRun init = run(site, r.owner, {"--init-db"});
    EXPECT_EQ(init.exitCode, 0) << init.err.toStdString();
}

// Every start refuses a schema that holds an object of a role outside the owner's, made while the
// role could create objects there; an object of a member of the owner's role or of a superuser is
// the site's own.
TEST_F(SchemaOwnerTest, EveryStartRefusesASchemaHoldingAnObjectOfOthers)
{
    const SiteRoles& r = *roles;
    const ScratchDatabase site(r.owner);
    initialise(site, r.owner);
    runAs(site, r.member, {"CREATE FUNCTION public.members() RETURNS integer LANGUAGE sql AS $$ SELECT 1 $$"});
    runAsSuperuserIn(site, "CREATE FUNCTION public.superusers() RETURNS integer LANGUAGE sql AS $$ SELECT 1 $$");
    const test::ProgramRun check = run(site, r.owner, {"--check"});
    EXPECT_EQ(check.out.toStdString(), "ready\n") << check.err.toStdString();

    runAs(site, r.owner, {"GRANT CREATE ON SCHEMA public TO " + r.clerk});
    runAs(site, r.clerk, {"CREATE FUNCTION public.clerks() RETURNS integer LANGUAGE sql AS $$ SELECT 1 $$"});
    runAs(site, r.owner, {"REVOKE CREATE ON SCHEMA public FROM " + r.clerk});
    const QString refusal =
        QStringLiteral("schema public holds function public.clerks() of %1, but only the database's "
                       "owner's role (%2) may own objects there, as the program's statements use "
                       "them with the rights of whoever is logged in; as %2: DROP FUNCTION "
                       "public.clerks()")
            .arg(r.clerk, r.owner);
    for (const QString& login : {r.owner, r.member, r.clerk})
        expectRefused(run(site, login, {"--check"}), refusal);
}
