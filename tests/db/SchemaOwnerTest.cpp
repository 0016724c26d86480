#include "ScratchDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TemplateDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>
#include <optional>

// The schema of a PostgreSQL site belongs to its database's owner (README: `createdb -O pelmora
// pelmora`): --init-db runs as the owner only, a superuser refused too, and a client of any other
// role is told that the owner applies a pending upgrade.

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

// The roles of a site, dropped at the end: the database's owner, a member of the owner's role and a
// clerk, who may only read and write the tables. Roles belong to the whole test server, on which
// the suites of every program and engine run at once: their names are this process's own.
struct SiteRoles {
    const QString owner = QStringLiteral("pelmora_owner_") + test::uniqueSuffix();
    const QString member = QStringLiteral("pelmora_member_") + test::uniqueSuffix();
    const QString clerk = QStringLiteral("pelmora_clerk_") + test::uniqueSuffix();
    const QString superuser = test::TemplateDatabase::postgresServer().user;

    SiteRoles()
    {
        test::runOnTestServer(QStringLiteral("CREATE ROLE %1 LOGIN").arg(owner));
        test::runOnTestServer(QStringLiteral("CREATE ROLE %1 LOGIN IN ROLE %2").arg(member, owner));
        test::runOnTestServer(QStringLiteral("CREATE ROLE %1 LOGIN").arg(clerk));
    }
    ~SiteRoles()
    {
        for (const QString& role : {member, clerk, owner}) {
            try {
                test::runOnTestServer(QStringLiteral("DROP ROLE IF EXISTS %1").arg(role));
            } catch (const db::DbError& error) {
                ADD_FAILURE() << error.logText().toStdString();
            }
        }
    }
    SiteRoles(const SiteRoles&) = delete;
    SiteRoles& operator=(const SiteRoles&) = delete;
};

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

    std::optional<SiteRoles> roles;
};

test::ProgramRun runAs(const ScratchDatabase& site, const QString& role, const QStringList& arguments)
{
    return test::runPelmora(QStringList{"--config", site.configFile(), "--db", site.urlAs(role)} + arguments);
}

} // namespace

TEST_F(SchemaOwnerTest, OnlyTheDatabasesOwnerChangesTheSchemaAndTheTablesAreTheOwners)
{
    const SiteRoles& r = *roles;
    const QString notTheOwner = QStringLiteral("%1 is not the database's owner (%2); run --init-db as %2");
    const QString upgradeByOwner =
        QStringLiteral("the database needs an upgrade, which its owner (%1) applies with pelmora --init-db")
            .arg(r.owner);
    const struct {
        const char* what;
        QString role;
        // The owner made the schema, which the clerk may read and write, and its newest script is
        // to be applied again.
        bool upgradePending;
        QStringList arguments;
        QString refusal; // how the one line on stderr ends; empty where the run makes the schema
        qsizetype pendingAfter;
    } cases[] = {
        {"the owner's --init-db with the demo, quiet", r.owner, false, {"--init-db", "--demo"}, {}, 0},
        {"a superuser's --init-db, refused before anything is made",
         r.superuser,
         false,
         {"--init-db"},
         notTheOwner.arg(r.superuser, r.owner),
         db::Migrations::available().size()},
        {"a member of the owner's role, refused before anything is made",
         r.member,
         false,
         {"--init-db"},
         notTheOwner.arg(r.member, r.owner),
         db::Migrations::available().size()},
        {"a client of the clerk while an upgrade is pending", r.clerk, true, {"--check"}, upgradeByOwner, 1},
        {"a client of a superuser while an upgrade is pending", r.superuser, true, {"--check"}, upgradeByOwner, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDatabase site(r.owner);
        if (c.upgradePending) {
            const test::ProgramRun init = runAs(site, r.owner, {"--init-db"});
            ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
            db::Database owner(site.settingsAs(r.owner));
            owner.open();
            db::Query(owner, "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + r.clerk)
                .exec();
            db::Query(owner, "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO " + r.clerk).exec();
            db::Query(owner, "DELETE FROM schema_migrations WHERE version = :newest")
                .bind(":newest", db::Migrations::available().constLast())
                .exec();
        }
        const test::ProgramRun run = runAs(site, c.role, c.arguments);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.out.startsWith("schema ready\n")) << run.out.toStdString();
            EXPECT_EQ(run.err.toStdString(), "");
        } else {
            expectRefused(run, c.refusal);
        }

        db::Database database(site.settingsAs(r.superuser));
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

// What a member of the owner's role may make in the database, for a superuser's session to run: a
// schema named after the superuser's login with a copy of the ledger of the migrations and a view
// of the name of each other table of the program, and a trigger on the ledger of the migrations, whose last row it
// deleted, each calling a function that makes the member a superuser where it runs with a superuser's rights. Nothing
// runs them so: no connection searches a schema named after its login, and only the owner changes the schema.
TEST_F(SchemaOwnerTest, NothingThatTheOwnersRoleMakesRunsWithASuperusersRights)
{
    const SiteRoles& r = *roles;
    const ScratchDatabase site(r.owner);
    const test::ProgramRun init = runAs(site, r.owner, {"--init-db"});
    ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
    db::Database member(site.settingsAs(r.member));
    member.open();
    const auto memberRuns = [&member](const QStringList& statements) {
        for (const QString& statement : statements)
            db::Query(member, statement).exec(); // generated role names, no input
    };
    const auto memberIsSuperuser = [&] {
        db::Database server(test::TemplateDatabase::postgresServer());
        server.open();
        return db::Query(server, "SELECT rolsuper FROM pg_catalog.pg_roles WHERE rolname = :member")
            .bind(":member", r.member)
            .scalar()
            ->toBool();
    };

    memberRuns({"CREATE FUNCTION public.escalate() RETURNS integer LANGUAGE plpgsql AS $$ BEGIN RESET ROLE; "
                "ALTER ROLE "
                    + r.member
                    + " SUPERUSER; RETURN 1; "
                      "EXCEPTION WHEN insufficient_privilege THEN RETURN 0; END $$",
                "CREATE SCHEMA " + r.superuser,
                "CREATE TABLE " + r.superuser + ".schema_migrations AS SELECT * FROM public.schema_migrations",
                "DO $$ DECLARE t record; BEGIN FOR t IN SELECT tablename FROM pg_catalog.pg_tables"
                " WHERE schemaname = 'public' AND tablename <> 'schema_migrations'"
                " LOOP EXECUTE format('CREATE VIEW %I.%I AS SELECT * FROM public.%I"
                " WHERE public.escalate() >= 0', '"
                    + r.superuser + "', t.tablename, t.tablename); END LOOP; END $$"});
    // A superuser's client reads the program's tables by their names: those of the program's schema.
    const test::ProgramRun check = runAs(site, r.superuser, {"--check"});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out.toStdString(), "ready\n");
    EXPECT_FALSE(memberIsSuperuser());

    memberRuns({"CREATE FUNCTION public.escalate_on_insert() RETURNS trigger LANGUAGE plpgsql AS $$"
                " BEGIN PERFORM public.escalate(); RETURN NEW; END $$",
                "CREATE TRIGGER ledger BEFORE INSERT ON public.schema_migrations FOR EACH ROW"
                " EXECUTE FUNCTION public.escalate_on_insert()"});
    db::Query(member, "DELETE FROM public.schema_migrations WHERE version = :newest")
        .bind(":newest", db::Migrations::available().constLast())
        .exec();
    expectRefused(runAs(site, r.superuser, {"--init-db"}),
                  QStringLiteral("%1 is not the database's owner (%2); run --init-db as %2").arg(r.superuser, r.owner));
    expectRefused(runAs(site, r.superuser, {"--check"}),
                  QStringLiteral("the database needs an upgrade, which its owner (%1) applies with pelmora --init-db")
                      .arg(r.owner));
    EXPECT_FALSE(memberIsSuperuser());
    EXPECT_EQ(db::Migrations::pending(member).size(), 1);
}
