#include "ScratchDatabase.h"
#include "db/Database.h"
#include "db/DbError.h"
#include "db/Migrations.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TemplateDatabase.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

// The schema of a PostgreSQL site belongs to its database's owner (README: `createdb -O pelmora
// pelmora`): --init-db runs as the owner or a superuser, who makes the tables as the owner, and a
// client whose role may not change the schema is told that the owner applies a pending upgrade.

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

} // namespace

TEST(SchemaOwner, OnlyTheDatabasesOwnerOrASuperuserChangesTheSchemaAndTheTablesAreTheOwners)
{
    if (test::engineUnderTest() != db::Engine::Postgres)
        GTEST_SKIP() << "roles are PostgreSQL's";
    if (!testUserIsSuperuser())
        GTEST_SKIP() << "the test server's user is no superuser: it makes the roles, and a case runs as a superuser";
    const SiteRoles roles;
    {
        const ScratchDatabase probe(roles.owner);
        db::Database owner(probe.settingsAs(roles.owner));
        try {
            owner.open();
        } catch (const db::DbError& error) {
            GTEST_SKIP() << "the test server lets no new role log in without a password: "
                         << error.driverText().toStdString();
        }
    }
    const QString superuser = test::TemplateDatabase::postgresServer().user;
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
        {"the owner's --init-db with the demo, quiet", roles.owner, false, {"--init-db", "--demo"}, {}, 0},
        {"a superuser's --init-db, the tables the owner's", superuser, false, {"--init-db"}, {}, 0},
        {"a member of the owner's role, refused before anything is made",
         roles.member,
         false,
         {"--init-db"},
         QStringLiteral("%1 is neither the database's owner (%2) nor a superuser; run --init-db as %2")
             .arg(roles.member, roles.owner),
         db::Migrations::available().size()},
        {"a client of the clerk while an upgrade is pending",
         roles.clerk,
         true,
         {"--check"},
         QStringLiteral("the database needs an upgrade, which its owner (%1) applies with pelmora --init-db")
             .arg(roles.owner),
         1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDatabase site(roles.owner);
        const auto runAs = [&](const QString& role, const QStringList& arguments) {
            return test::runPelmora(QStringList{"--config", site.configFile(), "--db", site.urlAs(role)} + arguments);
        };
        if (c.upgradePending) {
            const test::ProgramRun init = runAs(roles.owner, {"--init-db"});
            ASSERT_EQ(init.exitCode, 0) << init.err.toStdString();
            db::Database owner(site.settingsAs(roles.owner));
            owner.open();
            db::Query(owner, "GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO " + roles.clerk)
                .exec();
            db::Query(owner, "GRANT USAGE ON ALL SEQUENCES IN SCHEMA public TO " + roles.clerk).exec();
            db::Query(owner, "DELETE FROM schema_migrations WHERE version = :newest")
                .bind(":newest", db::Migrations::available().constLast())
                .exec();
        }
        const test::ProgramRun run = runAs(c.role, c.arguments);
        if (c.refusal.isEmpty()) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_TRUE(run.out.startsWith("schema ready\n")) << run.out.toStdString();
            EXPECT_EQ(run.err.toStdString(), "");
        } else {
            EXPECT_EQ(run.exitCode, 2);
            EXPECT_EQ(run.out.toStdString(), "");
            EXPECT_TRUE(run.err.startsWith("pelmora: ") && run.err.endsWith(c.refusal + '\n')
                        && run.err.count('\n') == 1)
                << run.err.toStdString();
        }

        db::Database database(site.settingsAs(superuser));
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
