/*
 * Runs the result store against a test database and checks what it leaves in sample_regis_group,
 * sample_regis_detail and date_entry. Two ways lead in: store() for one entry from the dialog and
 * storeGridResults() for rows typed in the grid. Both carry the status seen when the line was
 * loaded, and a line whose status has moved since is skipped. The writes to the line, its group
 * and the date stamp belong to one transaction, so a failing stamp undoes the others.
 */
#include "TaskRows.h"

#include "db/DbError.h"
#include "db/Query.h"
#include "support/TestDatabase.h"
#include "tasks/ResultStore.h"

#include <functional>
#include <gtest/gtest.h>

using namespace pelmora;
using namespace pelmora::tasks;

namespace {

class ResultStoreTest : public test::DbTest {
protected:
    ResultStoreTest() { db::execute(db(), "INSERT INTO unit (code, name) VALUES ('MGKG', 'mg/kg')"); }

    // A result typed by the role on the line, with the status the dialog read.
    ResultEntry entry(const TaskLine& line, const QString& role, const QString& sampleNo = "58-00001")
    {
        ResultEntry e;
        e.line = line;
        e.sampleNo = sampleNo;
        // The status is read at the moment of this call, as when the dialog opens. A test that
        // wants a conflict has to build the entry first and change the line afterwards. The line
        // must exist, since the loaded value is used without a check.
        e.statusSeen = store.load(line)->status;
        e.role = pelmora::common::Role::fromStored(role);
        e.result = " 0.12 ";
        e.unit = "mg/kg";
        e.commenceDate = QDate(2015, 5, 21);
        e.lod = 0.01;
        e.loq = 0.03;
        e.remarks = " checked ";
        return e;
    }
    // The table name goes into the SQL text, and the row has to exist: the value is taken without
    // a fallback, unlike in sampleStatus(), where an absent value reads as an empty string.
    QString status(const QString& table, qint64 id)
    {
        return db::Query(db(), QStringLiteral("SELECT status FROM %1 WHERE id = %2").arg(table).arg(id))
            .scalar()
            ->toString();
    }
    QString sampleStatus(qint64 itemLine)
    {
        return db::Query(db(),
                         QStringLiteral("SELECT sample_status FROM sample_regis_group WHERE id = %1").arg(itemLine))
            .scalar()
            .value_or(QVariant())
            .toString();
    }

    test::TaskRows rows{db()};
    qint64 chemist = rows.staff("chm", "Malee Suksawat", "Chm", "CHE");
    qint64 job = rows.addJob({"58/00001", QDateTime(QDate(2015, 5, 20), QTime(9, 0))});
    // Works on the connection of the fixture, so db().transactionDepth() tells whether store()
    // left a transaction open.
    ResultStore store{db()};
};

} // namespace

// Follows one item line from its empty state to a stored result. Quotes, apostrophes and line
// breaks in result and remarks must come back exactly as typed.
TEST_F(ResultStoreTest, AResultIsStoredAsTypedWithTheServersTime)
{
    const qint64 line = rows.addItemLine(job, {"58-00001", "P", chemist});
    const TaskLine subject{line, true};
    const StoredResult before = *store.load(subject);
    EXPECT_EQ(before.status, "P");
    EXPECT_TRUE(before.result.isEmpty());
    EXPECT_FALSE(before.resultDate);
    EXPECT_TRUE(before.hasItem);
    EXPECT_EQ(before.itemLod, "0.005");
    EXPECT_EQ(before.itemLoq, "0.01");

    ResultEntry e = entry(subject, "LM");
    e.result = "It's 'fine'\nsecond line";
    e.remarks = "O'Brien said \"ok\"\r\nthen left";
    e.lod.reset();
    e.uValue.reset();
    const QDateTime now = db().serverNow();
    ASSERT_EQ(store.store(e), StoreOutcome::Stored);

    const StoredResult after = *store.load(subject);
    EXPECT_EQ(after.status, "RE");
    EXPECT_EQ(after.result, "It's 'fine'\nsecond line");
    EXPECT_EQ(after.remarks, "O'Brien said \"ok\"\r\nthen left");
    EXPECT_EQ(after.unit, "mg/kg");
    EXPECT_EQ(after.commenceDate, QDate(2015, 5, 21));
    EXPECT_EQ(after.resultDate, now.date()) << "the server's day, whatever the screen showed";
    EXPECT_EQ(after.lod, "") << "a blank LOD is stored as NULL";
    EXPECT_EQ(after.loq, "0.03");
    // load() shows a NULL limit as an empty string, so the NULL itself is checked in SQL.
    EXPECT_EQ(count(QStringLiteral(
                        "SELECT count(*) FROM sample_regis_group WHERE mdl IS NULL AND u_value IS NULL AND id = %1")
                        .arg(line)),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM date_entry WHERE sample_no = '58-00001' AND result_date IS NOT NULL"), 1);
    EXPECT_EQ(sampleStatus(line), "P") << "the sample is in progress";
}

// Stores one detail line among siblings and reads the status of the group above it. A detail line
// that reaches RE pulls its group to RE, even beside P, C or A. A team leader's result on RJ does
// not do so: beside two C lines the group is P, beside AR and A it is AR.
TEST_F(ResultStoreTest, DetailResultsRollUpIntoTheirGroupLine)
{
    struct Case {
        const char* name;
        const char* role;
        const char* line; // the status of the detail line stored
        QStringList siblings;
        const char* group; // the group line's status afterwards
    };
    const std::vector<Case> cases = {
        {"a chemist's result", "Chm", "P", {"P", "C"}, "RE"},
        {"a team leader on RJ beside cancelled lines", "TL", "RJ", {"C", "C"}, "P"},
        {"a team leader on RJ beside AR and A", "TL", "RJ", {"AR", "A"}, "AR"},
        {"a team leader on RR", "TL", "RR", {"A"}, "RE"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A new sample number for each case, 58-00001, 58-00002 and so on, keeps the groups apart.
        const QString sample = QStringLiteral("58-%1").arg(++n, 5, 10, QLatin1Char('0'));
        const qint64 group = rows.addGroupLine(job, sample);
        const qint64 detail = rows.addDetailLine(group, {sample, c.line, chemist});
        for (const QString& sibling : c.siblings)
            rows.addDetailLine(group, {sample, sibling, chemist});
        ASSERT_EQ(store.store(entry({detail, false}, c.role, sample)), StoreOutcome::Stored) << c.name;
        EXPECT_EQ(status("sample_regis_group", group), c.group) << c.name;
    }
}

// The entry is built while the line stands on RE. After the other connection sets AR, the seen and
// the stored status differ, so store() gives ChangedByOthers and writes neither line, group nor
// stamp.
TEST_F(ResultStoreTest, ALineChangedByAnotherUserIsLeftAlone)
{
    const qint64 group = rows.addGroupLine(job, "58-00001");
    const qint64 detail = rows.addDetailLine(group, {"58-00001", "RE", chemist});
    const ResultEntry e = entry({detail, false}, "Chm");
    // A team leader approves on another connection between the opening and OK.
    const auto other = database().openAnotherConnection();
    db::execute(
        *other,
        QStringLiteral("UPDATE sample_regis_detail SET status = 'AR', result = 'approved' WHERE id = %1").arg(detail));

    EXPECT_EQ(store.store(e), StoreOutcome::ChangedByOthers);
    EXPECT_EQ(status("sample_regis_detail", detail), "AR");
    EXPECT_EQ(store.load({detail, false})->result, "approved");
    EXPECT_EQ(status("sample_regis_group", group), "P");
    EXPECT_EQ(count("SELECT count(*) FROM date_entry"), 0);
    EXPECT_EQ(db().transactionDepth(), 0);

    // A line deleted meanwhile is the same.
    db::execute(db(), QStringLiteral("DELETE FROM sample_regis_detail WHERE id = %1").arg(detail));
    EXPECT_FALSE(store.load({detail, false}));
    EXPECT_EQ(store.store(e), StoreOutcome::ChangedByOthers);
}

TEST_F(ResultStoreTest, AFailingStampLeavesEverythingAsItWas)
{
    const qint64 group = rows.addGroupLine(job, "58-00001");
    const qint64 detail = rows.addDetailLine(group, {"58-00001", "P", chemist});
    db::execute(db(), QStringLiteral("UPDATE sample_regis_group SET sample_status = 'P' WHERE id = %1").arg(group));
    const ResultEntry e = entry({detail, false}, "Chm");
    // With the table renamed, the stamp has nowhere to go and the store throws. The entry is built
    // before, and the old name returns before the counts below, which read date_entry again.
    db::execute(db(), "ALTER TABLE date_entry RENAME TO date_entry_away");

    EXPECT_THROW(store.store(e), db::DbError);
    db::execute(db(), "ALTER TABLE date_entry_away RENAME TO date_entry");
    EXPECT_EQ(db().transactionDepth(), 0);
    EXPECT_EQ(status("sample_regis_detail", detail), "P");
    EXPECT_TRUE(store.load({detail, false})->result.isEmpty());
    EXPECT_EQ(status("sample_regis_group", group), "P");
    EXPECT_EQ(sampleStatus(group), "P");
    EXPECT_EQ(count("SELECT count(*) FROM date_entry"), 0);
}

// Saves one row at a time and compares the status before and after with the role. A team leader's
// row loaded as AR keeps AR yet counts as stored, while P and RR move to RE.
TEST_F(ResultStoreTest, GridRowsAreStoredTogetherByTheRoleRule)
{
    struct Case {
        const char* role;
        const char* loaded;
        const char* stored;
    };
    const std::vector<Case> cases = {{"TL", "P", "RE"}, {"TL", "AR", "AR"}, {"Chm", "RR", "RE"}, {"SM", "RR", "RE"}};
    QList<GridResultRow> rowsToStore;
    QList<qint64> lines;
    for (const Case& c : cases) {
        const qint64 line = rows.addItemLine(job, {"58-00001", c.loaded, chemist});
        lines.append(line);
        // Order of the values: line, sample number, status when loaded, result, unit, commence
        // date, then LOD and LOQ. The empty LOD and the 0.03 are read back below as "" and "0.03".
        rowsToStore = {{{line, true}, "58-00001", c.loaded, "0.2", "mg/kg", QDate(2015, 5, 21), {}, 0.03, {}}};
        const GridSaveOutcome outcome = store.storeGridResults(rowsToStore, pelmora::common::Role::fromStored(c.role));
        EXPECT_EQ(outcome.stored, 1);
        EXPECT_EQ(status("sample_regis_group", line), c.stored) << c.role << " / " << c.loaded;
    }
    EXPECT_EQ(store.load({lines[0], true})->lod, "") << "a blank LOD is NULL";
    EXPECT_EQ(store.load({lines[0], true})->loq, "0.03");
}

// Three rows go in with the loaded status P. The second was set to RE through another connection,
// so it is reported by its sample number and left alone, while the first and third are stored. A
// conflict in one row does not stop the others.
TEST_F(ResultStoreTest, AGridSaveSkipsRowsChangedMeanwhileAndMarksGroupsOnce)
{
    const qint64 group = rows.addGroupLine(job, "58-00001");
    const qint64 first = rows.addDetailLine(group, {"58-00001", "P", chemist});
    // This sibling stays in P and is not part of the grid; the group still has to become RE.
    rows.addDetailLine(group, {"58-00001", "P", chemist});
    const qint64 taken = rows.addItemLine(job, {"58-00002", "P", chemist});
    const qint64 other = rows.addItemLine(job, {"58-00003", "P", chemist});
    db::execute(db(),
                QStringLiteral("UPDATE sample_regis_group SET remarks = 'stored by the remark dialog' WHERE id = %1")
                    .arg(other));
    const auto otherConnection = database().openAnotherConnection();
    db::execute(
        *otherConnection,
        QStringLiteral("UPDATE sample_regis_group SET status = 'RE', result = 'theirs' WHERE id = %1").arg(taken));

    const QList<GridResultRow> grid = {
        {{first, false}, "58-00001", "P", "Not Detected", "mg/kg", QDate(2015, 5, 21), {}, {}, {}},
        {{taken, true}, "58-00002", "P", "0.5", "mg/kg", QDate(2015, 5, 21), {}, {}, {}},
        {{other, true}, "58-00003", "P", "0.7", "mg/kg", QDate(2015, 5, 21), {}, {}, {}},
    };
    const GridSaveOutcome outcome = store.storeGridResults(grid, pelmora::common::Role::Chemist);
    EXPECT_EQ(outcome.stored, 2);
    EXPECT_EQ(outcome.changedByOthers, QStringList({"58-00002"}));
    EXPECT_EQ(status("sample_regis_group", group), "RE") << "one detail line in RE makes its group RE";
    EXPECT_EQ(store.load({taken, true})->result, "theirs");
    EXPECT_EQ(store.load({other, true})->result, "0.7");
    EXPECT_EQ(store.load({other, true})->remarks, "stored by the remark dialog") << "the grid never writes remarks";
    EXPECT_EQ(count("SELECT count(*) FROM date_entry WHERE sample_no IN ('58-00001', '58-00003')"), 2);
    EXPECT_EQ(count("SELECT count(*) FROM date_entry WHERE sample_no = '58-00002'"), 0);

    // An error after the rows leaves nothing behind.
    const qint64 later = rows.addItemLine(job, {"58-00004", "P", chemist});
    db::execute(db(), "ALTER TABLE date_entry RENAME TO date_entry_away");
    EXPECT_THROW(
        store.storeGridResults({{{later, true}, "58-00004", "P", "1", "mg/kg", QDate(2015, 5, 21), {}, {}, {}}},
                               pelmora::common::Role::Chemist),
        db::DbError);
    db::execute(db(), "ALTER TABLE date_entry_away RENAME TO date_entry");
    EXPECT_EQ(status("sample_regis_group", later), "P");
    EXPECT_EQ(db().transactionDepth(), 0);
}

// Feeds in values that must fail before any write and compares the text of the error. Afterwards
// the line is still P without a result and date_entry is empty.
TEST_F(ResultStoreTest, ValuesThatNoEngineKeepsAsGivenAreRefusedBeforeAnythingIsWritten)
{
    const qint64 line = rows.addItemLine(job, {"58-00001", "P", chemist});
    const TaskLine subject{line, true};
    // Gives the error text of the store, or "stored" when nothing was thrown, so that a value
    // wrongly let through fails the comparison as well.
    const auto refusal = [&](const std::function<void()>& store) -> QString {
        try {
            store();
        } catch (const db::DbError& error) {
            return error.driverText();
        }
        return "stored";
    };
    // QDate(2026, 2, 31) is an invalid date object, not a later day, since Qt does not roll over.
    // 1e10 has eleven digits before the point, one more than allowed.
    const struct {
        const char* what;
        std::function<void(ResultEntry&)> change;
        const char* reason;
    } cases[] = {
        {"a commence date of 31-02-2026", [](ResultEntry& e) { e.commenceDate = QDate(2026, 2, 31); },
         "Commence Date is invalid format date "},
        {"a LOD of 1e10", [](ResultEntry& e) { e.lod = 1e10; },
         "The LOD can have at most 10 digits before the decimal point."},
        {"a NUL in the result", [](ResultEntry& e) { e.result = QStringLiteral("0.1") + QChar(u'\0'); },
         "A text may not contain the NUL character (code 0)."},
    };
    for (const auto& c : cases) {
        ResultEntry e = entry(subject, "Chm");
        c.change(e);
        EXPECT_EQ(refusal([&] { store.store(e); }), c.reason) << c.what;
    }
    EXPECT_EQ(refusal([&] {
                  store.storeGridResults({{subject, "58-00001", "P", "1", "mg/kg", QDate(2026, 2, 31), {}, {}, {}}},
                                         pelmora::common::Role::Chemist);
              }),
              "Commenced date  is invalid format date ");
    EXPECT_EQ(status("sample_regis_group", line), "P");
    EXPECT_TRUE(store.load(subject)->result.isEmpty());
    EXPECT_EQ(count("SELECT count(*) FROM date_entry"), 0);

    // Limits beyond the ten decimals that the line keeps are rounded, the same on both engines.
    ResultEntry e = entry(subject, "Chm");
    // Rounding at the tenth decimal: 0.00000000005 goes up to 0.0000000001, and 1234.56789012345
    // becomes 1234.5678901235.
    e.lod = 0.00000000005;
    e.loq = 1234.56789012345;
    ASSERT_EQ(store.store(e), StoreOutcome::Stored);
    db::Query limits(db(), QStringLiteral("SELECT mdl, loq FROM sample_regis_group WHERE id = %1").arg(line));
    limits.exec();
    ASSERT_TRUE(limits.next());
    EXPECT_EQ(limits.real(0), 0.0000000001);
    EXPECT_EQ(limits.real(1), 1234.5678901235);
}
