/*
 * These tests load the demo data and then query the database for what it must contain. The
 * DemoDataTest cases call DemoData::load on the fixture's own connection and check staff, logins,
 * master data, bookings and text. The DemoDatabase cases run the program, or a forked child,
 * against a ScratchDatabase and then inspect the result over a separate connection. Their order of
 * steps matters: a second start must follow a first one that either finished or was killed,
 * because what the first left behind is the thing under test.
 */
#include "db/DemoData.h"
#include "ScratchDatabase.h"
#include "db/FiscalYear.h"
#include "db/Migrations.h"
#include "db/PasswordHash.h"
#include "db/Query.h"
#include "support/ProgramRun.h"
#include "support/TestDatabase.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <csignal>

using namespace pelmora::db;
using pelmora::test::DbTest;
using pelmora::test::ScratchDatabase;

namespace {

// Tail of a SELECT, appended to a column list that must end in a space. It leaves out the row with
// id 0 and the ADMIN login.
const QString kDemoStaff = QStringLiteral("FROM staff WHERE id <> 0 AND code <> 'ADMIN'");

class DemoDataTest : public DbTest {};

// Runs `pelmora --db <url> --init-db --demo` with a settings file of its own; returns its exit code.
int initDemoDatabase(const QString& url, const QString& configFile)
{
    const pelmora::test::ProgramRun run =
        pelmora::test::runPelmora({QStringLiteral("--config"), configFile, QStringLiteral("--db"), url,
                                   QStringLiteral("--init-db"), QStringLiteral("--demo")});
    // A non-fatal check, so unexpected error output is reported and the caller still gets the exit
    // code to judge.
    EXPECT_EQ(run.err, "");
    return run.exitCode;
}

} // namespace

TEST_F(DemoDataTest, LoadsOnceIntoAFreshDatabase)
{
    EXPECT_FALSE(DemoData::isLoaded(db()));
    DemoData::load(db());
    EXPECT_TRUE(DemoData::isLoaded(db()));
    // A depth of 0 shows that load closed every transaction it opened on this connection.
    EXPECT_EQ(db().transactionDepth(), 0);
}

TEST_F(DemoDataTest, EveryRoleHasAnActiveMember)
{
    DemoData::load(db());
    for (const char* role : {"RC", "CS", "LM", "AstLM", "SM", "TL", "Chm", "Q&C", "AsstGM", "Cert", "CertM", "SSD"}) {
        SCOPED_TRACE(role);
        Query q(
            db(),
            "SELECT count(*) FROM staff WHERE group_staff = :role AND active = 'A' AND id <> 0 AND code <> 'ADMIN'");
        q.bind(":role", role);
        // count(*) without GROUP BY yields one row even when nothing matches, so the scalar can be
        // dereferenced and a missing role shows up as 0.
        EXPECT_GE(q.scalar()->toLongLong(), 1);
    }
    // These three counts are exact, unlike the minimum above: a second flagged member in the same
    // group fails the test. The active column plays no part here.
    EXPECT_EQ(count("SELECT count(*) FROM staff WHERE team_leader = 'Y' AND group_staff = 'TL'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM staff WHERE section_manager = 'Y' AND group_staff = 'SM'"), 1);
    EXPECT_EQ(count("SELECT count(*) FROM staff WHERE lab_manager = 'Y' AND group_staff = 'LM'"), 1);
}

TEST_F(DemoDataTest, EveryDemoLoginHasAHashOfItsOwnForTheDemoPassword)
{
    DemoData::load(db());
    Query q(db(), "SELECT passwd " + kDemoStaff);
    q.exec();
    QStringList stored;
    while (q.next())
        stored << q.text(0);
    // Fatal on purpose: first() and last() below need a non-empty list, and comparing salts needs
    // at least two hashes.
    ASSERT_GT(stored.size(), 1);
    for (const QString& hash : std::as_const(stored))
        EXPECT_TRUE(PasswordHash::isHash(hash));
    // Verifying is as slow as hashing: the first login and the last stand for the others.
    EXPECT_TRUE(PasswordHash::verify(stored.first(), DemoData::demoPassword()));
    EXPECT_TRUE(PasswordHash::verify(stored.last(), DemoData::demoPassword()));
    // The set drops duplicates, so if two of 12 stored hashes were equal it would hold 11 and the
    // sizes would differ.
    EXPECT_EQ(QSet<QString>(stored.begin(), stored.end()).size(), stored.size())
        << "one salt for all would show that they share a password";
    EXPECT_EQ(count("SELECT count(*) FROM staff WHERE code = 'ADMIN' AND passwd IS NULL"), 1)
        << "the administrator is the site's own";
}

TEST_F(DemoDataTest, HoldsTheMasterDataOfAJob)
{
    DemoData::load(db());
    // Each case gives a lower bound, so demo data can grow without touching this table. The text
    // in what serves only to name the case in a failure message.
    const struct {
        const char* what;
        const char* sql;
        qint64 atLeast;
    } cases[] = {
        {"units", "SELECT count(*) FROM unit", 6},
        {"active customers with an address",
         "SELECT count(*) FROM customer WHERE active = 'A' AND address <> '' AND city_id IS NOT NULL", 3},
        {"an inactive commodity", "SELECT count(*) FROM commodity WHERE active = 'N'", 1},
        {"a commodity past its expiry", "SELECT count(*) FROM commodity WHERE expiration_date < '2021-01-01'", 1},
        {"an automatically approved item",
         "SELECT count(*) FROM item_maintance WHERE item_type_id = 23 AND active = 'A'", 1},
        {"item groups with members", "SELECT count(DISTINCT group_item_id) FROM grouping", 3},
        {"MRL values of single items", "SELECT count(*) FROM matrix_mrl_item_individual_values WHERE mrl IS NOT NULL",
         1},
        {"MRL values of group members", "SELECT count(*) FROM matrix_mrl_item_group_values WHERE mrl IS NOT NULL", 1},
        {"active accreditation marks on items",
         "SELECT count(*) FROM iso_item ii JOIN iso_master m ON m.id = ii.iso_master_id WHERE m.status = 'Active'", 1},
        {"a team with methods", "SELECT count(*) FROM team_method", 1},
        {"holidays", "SELECT count(*) FROM holiday", 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_GE(count(c.sql), c.atLeast);
    }
}

TEST_F(DemoDataTest, BookedNumbersBelongToTheCurrentFiscalYear)
{
    DemoData::load(db());
    // The date comes from the database server rather than the test machine, so the expected prefix
    // follows the server's clock around a change of fiscal year.
    const QString yy = QString::number(fiscalYearCode(db().serverNow().date()));
    // The number is sample_no, or batch_no where sample_no is null. With a year code of 68 the
    // pattern would be "68%". A booking with neither number gives null, which matches no pattern
    // and is left out of the count.
    Query q(db(), "SELECT count(*) FROM booking WHERE status = 'P' AND coalesce(sample_no, batch_no) LIKE :year");
    q.bind(":year", yy + "%");
    // Equality with the unfiltered count means that no booking has another status or another
    // year's prefix.
    EXPECT_EQ(q.scalar()->toInt(), count("SELECT count(*) FROM booking"));
    // Without this minimum an empty booking table would pass the comparison above as 0 = 0.
    EXPECT_GE(count("SELECT count(*) FROM booking"), 4);
}

TEST_F(DemoDataTest, ThaiNamesSurviveTheRoundTrip)
{
    DemoData::load(db());
    Query q(db(), "SELECT name FROM customer WHERE code = 'KHM'");
    EXPECT_EQ(q.scalar()->toString(), QStringLiteral("ห้างหุ้นส่วนจำกัด ข้าวหอมมะลิทุ่งกุลา"));
}

// The program itself: the first --init-db --demo creates the schema and loads the demo (with the
// signature pictures of its signatories), a second run finds it and loads nothing.
TEST(DemoDatabase, SecondInitDoesNotLoadTwice)
{
    ScratchDatabase scratch;
    EXPECT_EQ(initDemoDatabase(scratch.url(), scratch.configFile()), 0);
    EXPECT_EQ(initDemoDatabase(scratch.url(), scratch.configFile()), 0);

    Database demo(scratch.settings());
    demo.open();
    // One login stands for the whole load: a second load that added its rows again would make this
    // count 2.
    Query staff(demo, "SELECT count(*) FROM staff WHERE code = 'rc'");
    EXPECT_EQ(staff.scalar()->toLongLong(), 1);

    // The signatories of the demo's certificates sign with pictures, each of its own.
    Query signatures(
        demo, "SELECT s.code, g.signature FROM staff_signature g JOIN staff s ON s.id = g.staff_id ORDER BY s.code");
    signatures.exec();
    QHash<QString, QByteArray> pictures;
    while (signatures.next())
        pictures.insert(signatures.text(0), signatures.value(1).toByteArray());
    for (const char* signatory : {"lm", "asstgm"}) {
        SCOPED_TRACE(signatory);
        // A signatory without a row yields an empty byte array, hence a null image of width and
        // height 0, and both size checks below fail.
        const QImage picture = QImage::fromData(pictures.value(QString::fromLatin1(signatory)), "PNG");
        EXPECT_GT(picture.width(), picture.height());
        EXPECT_GT(picture.height(), 0);
    }
    EXPECT_NE(pictures.value("lm"), pictures.value("asstgm"));

    const pelmora::test::ProgramRun check =
        pelmora::test::runPelmora({"--config", scratch.configFile(), "--db", scratch.url(), "--check"});
    EXPECT_EQ(check.exitCode, 0) << check.err.toStdString();
    EXPECT_EQ(check.out, "ready\n");
}

namespace {

// The rows of the demo's work: the demo's own jobs and the generated month, with their lines.
qint64 demoWorkRows(const pelmora::db::ConnectionSettings& settings)
{
    Database db(settings);
    db.open();
    qint64 rows = 0;
    // A table name cannot be a bound parameter, so it is put into the text from this fixed list.
    for (const char* table : {"staff", "sample_regis", "sample_regis_group", "sample_regis_detail", "sdms"})
        rows += Query(db, QStringLiteral("SELECT count(*) FROM %1").arg(QLatin1String(table))).scalar()->toLongLong();
    return rows;
}

} // namespace

// A start killed after the demo rows, before the demo's further work (the generated month and the
// document files), leaves no demo behind, and the next start loads the whole of it.
TEST(DemoDatabase, AStartKilledBetweenTheDemoRowsAndTheirWorkIsCompletedByTheNextStart)
{
    // The fast style forks the running test, so the child works on the same scratch database as
    // the parent. The threadsafe style would run the test again in a new process and construct
    // another ScratchDatabase there.
    GTEST_FLAG_SET(death_test_style, "fast");
    ScratchDatabase killed;
    // The child opens its own connection and applies the schema before loading. SIGKILL cannot be
    // caught, so no destructor or rollback code runs in the child, and whatever was not committed
    // is left to the database server to discard.
    EXPECT_EXIT(
        {
            Database db(killed.settings());
            db.open();
            Migrations::apply(db);
            DemoData::loadIfMissing(db, [](Database&) { std::raise(SIGKILL); });
        },
        testing::KilledBySignal(SIGKILL), "");
    {
        // The inner scope destroys this Database object before the program starts on the same
        // database.
        Database db(killed.settings());
        db.open();
        EXPECT_FALSE(DemoData::isLoaded(db)) << "nothing of the killed start stays";
    }
    EXPECT_EQ(initDemoDatabase(killed.url(), killed.configFile()), 0);

    // A database initialised without interruption supplies the expected row total, so no fixed
    // number has to be kept in step with the demo.
    ScratchDatabase whole;
    EXPECT_EQ(initDemoDatabase(whole.url(), whole.configFile()), 0);
    EXPECT_EQ(demoWorkRows(killed.settings()), demoWorkRows(whole.settings()));
    // Rules out that the two totals agree merely because both are 0.
    EXPECT_GT(demoWorkRows(whole.settings()), 0);
}
