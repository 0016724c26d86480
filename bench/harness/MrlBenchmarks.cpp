// The MRL screens, each next to its bare floor:
//   M1 load   the members of a 500-member matrix vs reading its member rows with the item names;
//   M1s save  SAVE of that matrix with 50 members swapped vs deleting and inserting its member rows
//             in one transaction;
//   M2 search the values search over every member of every matrix (at least 50,000 rows, matrices
//             copied until there are) vs reading the member rows with their value rows;
//   M3 save   SAVE of 2,000 changed MRL values vs one prepared update per value row in one
//             transaction.
// The matrices are set up once per engine, outside the timings.

#include "AgainstFloor.h"
#include "Benchmarks.h"
#include "ReadRows.h"

#include "catalogue/MrlMatrixStore.h"
#include "catalogue/MrlValueStore.h"
#include "db/Query.h"
#include "db/Transaction.h"

#include <benchmark/benchmark.h>
#include <map>

namespace pelmora::bench {

namespace {

using namespace catalogue;

// Together with the group members below this makes the 500-member matrix, 400 + 100. The two
// shapes need 400 + 50 = 450 active items between them; with fewer, the shapes come out smaller.
constexpr int kMatrixItems = 400;
constexpr int kMatrixGroupMembers = 100;
// Shape 1 starts this many items further on than shape 0, so going from one to the other takes 50
// items out and puts 50 others in.
constexpr int kSwapped = 50;
constexpr int kSearchRows = 50000;
constexpr int kChangedValues = 2000;

// Collects the first column of every row. No rows give an empty list, which the callers that want
// a single id turn into 0 with value(0).
QList<qint64> ids(db::Database& db, const QString& sql)
{
    db::Query q(db, sql);
    q.exec();
    QList<qint64> found;
    while (q.next())
        found.append(q.int64(0));
    return found;
}

// A 500-member matrix saved in two shapes that differ in 50 items, and enough copies of it for
// the values search; the 2,000 value changes in both directions, so that every SAVE changes them.
struct MrlFixture {
    workflow::MasterSession session;
    qint64 matrixId = 0;
    // Once the constructor has put the id in, every save of the matrix passes this same record, so
    // only the members change from save to save.
    MrlMatrixRecord record;
    MatrixAssignment shapes[2];
    // changes[0] goes from 0.01 to 0.02 and changes[1] goes back. They have to be applied in turn,
    // beginning with changes[0], because the loaded values of each are what the other one wrote.
    QList<MrlValueChange> changes[2];

    // The steps build on each other: the matrix is saved before it is copied, the copies are there
    // before the values are searched, and the value rows are written before the changes that refer
    // to them are put together.
    explicit MrlFixture(db::Database& db)
    {
        session.role = common::Role::SystemSupport;
        session.staffId = ids(db, QStringLiteral("SELECT id FROM staff ORDER BY id LIMIT 1")).value(0);
        // Ordered by id, so that the same data gives the same two shapes each time.
        const QList<qint64> items =
            ids(db, QStringLiteral("SELECT id FROM item_maintance WHERE active = 'A' ORDER BY id"));
        db::Query groups(
            db, QStringLiteral("SELECT group_item_id, item_id FROM grouping ORDER BY group_item_id, item_id LIMIT %1")
                    .arg(kMatrixGroupMembers));
        groups.exec();
        // A pair of group and item that is read twice counts once here, so the set can hold fewer
        // than 100 members.
        QSet<std::pair<qint64, qint64>> members;
        while (groups.next())
            members.insert({groups.int64(0), groups.int64(1)});
        // Both shapes share the group members; their items are two overlapping stretches of the
        // list. Shape 0 takes positions 0 to 399 and shape 1 takes 50 to 449. With only 420 active
        // items, the size test ends shape 1 at position 419, after 370 items.
        for (int shape = 0; shape < 2; ++shape) {
            shapes[shape].members = members;
            for (int i = 0; i < kMatrixItems && shape * kSwapped + i < items.size(); ++i)
                shapes[shape].items.insert(items[shape * kSwapped + i]);
        }
        record.name = QStringLiteral("Benchmark matrix");
        record.currencyId = ids(db, QStringLiteral("SELECT id FROM currency ORDER BY id LIMIT 1")).value(0);
        MrlMatrixStore store(db, session);
        matrixId = store.save(record, shapes[0]).id;
        // The later saves in saveMatrix and writeMatrixRows name the matrix by this id.
        record.id = matrixId;
        MrlValueStore values(db, session.staffId);
        // Counted from the sets instead of assumed to be 500, since a small database gives a
        // smaller shape.
        const qsizetype perCopy = shapes[0].items.size() + shapes[0].members.size();
        // Searches once and then adds up the rows each copy brings, which spares a long search
        // after every copy. From 500 rows at 500 per copy, 99 copies reach 50,000.
        for (qsizetype rows = values.search({}).size(); rows < kSearchRows; rows += perCopy)
            store.copy(matrixId);
        // Every changed member gets its value row first, so that both directions update rows.
        QList<MrlValueChange> first;
        // mid() stops at the end of the list, so a shorter search result gives fewer changes and
        // no error.
        for (const MrlValueRow& row : values.search({}).mid(0, kChangedValues)) {
            MrlValueTexts edited = row.values;
            edited.mrl = QStringLiteral("0.01");
            first.append({row, edited, row.item});
        }
        values.save(first);
        // Searched again, because rows read before the save cannot carry the ids of value rows
        // that the save has just added, and writeValuesBare updates by those ids.
        for (const MrlValueRow& row : values.search({}).mid(0, kChangedValues)) {
            for (int direction = 0; direction < 2; ++direction) {
                MrlValueRow loaded = row;
                // The loaded value is set by hand: the database holds 0.01 at this point, but
                // changes[1] will be applied when changes[0] has already written 0.02.
                loaded.values.mrl = direction == 0 ? QStringLiteral("0.01") : QStringLiteral("0.02");
                MrlValueTexts edited = loaded.values;
                edited.mrl = direction == 0 ? QStringLiteral("0.02") : QStringLiteral("0.01");
                changes[direction].append({loaded, edited, row.item});
            }
        }
    }

    // Builds the fixture at an engine's first call and hands out the same one afterwards, however
    // often the library calls a benchmark function again. The benchmarks call it ahead of their
    // timed loop, which keeps the setup out of the figures. The key is the engine's address, so an
    // engine must not move between calls.
    static MrlFixture& of(BenchEngine& engine)
    {
        static std::map<BenchEngine*, std::unique_ptr<MrlFixture>> fixtures;
        // A reference to the map's own slot, which is empty for a new engine; filling it below is
        // what stores the fixture.
        auto& fixture = fixtures[&engine];
        if (!fixture)
            fixture = std::make_unique<MrlFixture>(*engine.db);
        return *fixture;
    }
};

void loadMatrix(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    MrlMatrixStore store(*engine.db, f.session);
    qsizetype members = 0;
    for (auto _ : state) {
        const MatrixContent content = store.members(f.matrixId);
        members = content.items.size();
        for (const MatrixGroup& group : content.groups)
            members += group.members.size();
    }
    // Taken from the last pass: individual items plus the members of every group, 400 + 100 = 500
    // for a full matrix.
    state.counters["members"] = double(members);
}

void readMatrix(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    // Both statements are created once, ahead of the loop, so a pass only binds the matrix, runs
    // them and reads their rows.
    db::Query singles(*engine.db,
                      QStringLiteral("SELECT mi.*, i.name, i.description FROM matrix_mrl_item_individual mi"
                                     " JOIN item_maintance i ON i.id = mi.item_id WHERE mi.matrix_mrl_id = :matrix"));
    db::Query grouped(*engine.db,
                      QStringLiteral("SELECT mg.*, g.name, i.name, i.description FROM matrix_mrl_item_group mg"
                                     " JOIN group_item_maintance g ON g.id = mg.group_item_id"
                                     " JOIN item_maintance i ON i.id = mg.item_id WHERE mg.matrix_mrl_id = :matrix"));
    for (auto _ : state) {
        for (db::Query* q : {&singles, &grouped}) {
            q->bind(QStringLiteral(":matrix"), f.matrixId).exec();
            benchmark::DoNotOptimize(readAll(*q));
        }
    }
}

void saveMatrix(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    MrlMatrixStore store(*engine.db, f.session);
    int shape = 0;
    for (auto _ : state) {
        // The fixture saved shapes[0], so the first pass saves shapes[1], the next shapes[0] and
        // so on. Saving one shape repeatedly would leave no members to swap.
        shape = 1 - shape;
        store.save(f.record, f.shapes[shape]);
    }
}

void writeMatrixRows(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    db::Database& db = *engine.db;
    int shape = 0;
    for (auto _ : state) {
        shape = 1 - shape;
        // Begun and committed within the pass, so that the cost of the commit counts in the floor.
        db::Transaction transaction(db);
        db::execute(db, QStringLiteral("DELETE FROM matrix_mrl_item_individual WHERE matrix_mrl_id = :matrix"),
                    {{":matrix", f.matrixId}});
        db::execute(db, QStringLiteral("DELETE FROM matrix_mrl_item_group WHERE matrix_mrl_id = :matrix"),
                    {{":matrix", f.matrixId}});
        // The two inserts are created anew in each pass, so their setup is timed as well.
        db::Query addItem(
            db,
            QStringLiteral("INSERT INTO matrix_mrl_item_individual (system_date, system_staff, matrix_mrl_id, item_id)"
                           " VALUES (:now, :staff, :matrix, :item)"));
        db::Query addMember(
            db,
            QStringLiteral(
                "INSERT INTO matrix_mrl_item_group (system_date, system_staff, matrix_mrl_id, group_item_id, item_id)"
                " VALUES (:now, :staff, :matrix, :group, :item)"));
        // One time stamp serves all rows of a pass. It is bound once with the staff and the
        // matrix, and the batches below supply just the ids that differ from row to row.
        const QDateTime now = QDateTime::currentDateTime();
        for (db::Query* q : {&addItem, &addMember})
            q->bind(QStringLiteral(":now"), now)
                .bind(QStringLiteral(":staff"), f.session.staffId)
                .bind(QStringLiteral(":matrix"), f.matrixId);
        QList<db::Query::Values> items, members;
        for (const qint64 item : f.shapes[shape].items)
            items.append({{QStringLiteral(":item"), item}});
        for (const auto& [group, item] : f.shapes[shape].members)
            members.append({{QStringLiteral(":group"), group}, {QStringLiteral(":item"), item}});
        addItem.execBatch(items);
        addMember.execBatch(members);
        transaction.commit();
    }
    // Leave the matrix as SAVE last wrote it.
    MrlMatrixStore(db, f.session).save(f.record, f.shapes[0]);
}

void searchValues(benchmark::State& state, BenchEngine& engine)
{
    // Called for its effect alone: it makes sure that the matrix and its copies exist before the
    // search is timed.
    MrlFixture::of(engine);
    MrlValueStore store(*engine.db, 0);
    qsizetype rows = 0;
    for (auto _ : state)
        rows = store.search({}).size();
    state.counters["rows"] = double(rows);
}

void readValues(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture::of(engine);
    // The LEFT JOIN keeps members that have no value row, so the floor reads every member and not
    // just those with values.
    db::Query singles(
        *engine.db,
        QStringLiteral(
            "SELECT mi.*, i.name, i.description, m.name, m.country, v.* FROM matrix_mrl_item_individual mi"
            " JOIN matrix_mrl m ON m.id = mi.matrix_mrl_id JOIN item_maintance i ON i.id = mi.item_id"
            " LEFT JOIN matrix_mrl_item_individual_values v ON v.matrix_mrl_id = mi.matrix_mrl_id AND v.item_id = mi.item_id"));
    // The values are joined on the group too, since one item can be a member of several groups and
    // would otherwise pick up the values of each.
    db::Query grouped(
        *engine.db,
        QStringLiteral("SELECT mg.*, i.name, i.description, m.name, m.country, v.* FROM matrix_mrl_item_group mg"
                       " JOIN matrix_mrl m ON m.id = mg.matrix_mrl_id JOIN item_maintance i ON i.id = mg.item_id"
                       " LEFT JOIN matrix_mrl_item_group_values v ON v.matrix_mrl_id = mg.matrix_mrl_id"
                       " AND v.group_item_id = mg.group_item_id AND v.item_id = mg.item_id"));
    for (auto _ : state) {
        for (db::Query* q : {&singles, &grouped}) {
            q->exec();
            benchmark::DoNotOptimize(readAll(*q));
        }
    }
}

void saveValues(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    MrlValueStore store(*engine.db, f.session.staffId);
    // Starting at 1 makes the first pass apply changes[0], whose loaded value 0.01 is what the
    // fixture left in the database.
    int direction = 1;
    int saved = 0;
    for (auto _ : state) {
        direction = 1 - direction;
        saved = store.save(f.changes[direction]).saved;
    }
    // An odd number of passes ends on 0.02: three passes apply changes[0], changes[1], changes[0].
    // Applying changes[1] once more, outside the timing, brings back the 0.01 that the next run
    // starts from.
    if (direction == 0)
        store.save(f.changes[1]);
    state.counters["saved"] = saved;
}

// The edited MRL values written by one prepared UPDATE per value row, in one transaction.
void writeValuesBare(db::Database& db, const QList<MrlValueChange>& changes)
{
    db::Transaction transaction(db);
    db::Query single(db, QStringLiteral("UPDATE matrix_mrl_item_individual_values SET mrl = :mrl WHERE id = :id"));
    db::Query grouped(db, QStringLiteral("UPDATE matrix_mrl_item_group_values SET mrl = :mrl WHERE id = :id"));
    QList<db::Query::Values> singles, groups;
    // Individual and group values lie in separate tables, so each change goes to the batch of the
    // table that its valueId belongs to; a groupId marks a group member.
    for (const MrlValueChange& change : changes) {
        // The edited value is a text, as typed on the screen, and is written as a number: "0.02"
        // becomes 0.02.
        const db::Query::Values row{{QStringLiteral(":mrl"), change.edited.mrl.toDouble()},
                                    {QStringLiteral(":id"), change.member.valueId.value_or(0)}};
        (change.member.groupId ? groups : singles).append(row);
    }
    single.execBatch(singles);
    grouped.execBatch(groups);
    transaction.commit();
}

void updateValues(benchmark::State& state, BenchEngine& engine)
{
    MrlFixture& f = MrlFixture::of(engine);
    // Takes the same turns as saveValues, so the floor writes the same values to the same rows as
    // the SAVE it is compared with.
    int direction = 1;
    for (auto _ : state) {
        direction = 1 - direction;
        writeValuesBare(*engine.db, f.changes[direction]);
    }
    // Leave the values as SAVE expects them.
    if (direction == 0)
        writeValuesBare(*engine.db, f.changes[1]);
}

} // namespace

// Only registers the benchmarks; nothing is read or written until the library runs them.
void registerMrlBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    // The lambdas copy this pointer and run after this function has returned, so the engine must
    // stay alive and in place until the benchmarks are done.
    BenchEngine* e = &engine;
    const auto add = [&](const std::string& label, auto&& run) {
        // Wall-clock time, because work done by a database server does not show in this process's
        // CPU time.
        benchmark::RegisterBenchmark((label + "/" + name).c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
    };
    // The reads run in turns with their floors; a save changes what the next run finds, and runs once.
    registerAgainstFloor(
        name, "M1 load", [e](benchmark::State& s) { loadMatrix(s, *e); }, "M1 floor",
        [e](benchmark::State& s) { readMatrix(s, *e); });
    add("M1s save", [e](benchmark::State& s) { saveMatrix(s, *e); });
    add("M1s floor", [e](benchmark::State& s) { writeMatrixRows(s, *e); });
    registerAgainstFloor(
        name, "M2 search", [e](benchmark::State& s) { searchValues(s, *e); }, "M2 floor",
        [e](benchmark::State& s) { readValues(s, *e); });
    add("M3 save", [e](benchmark::State& s) { saveValues(s, *e); });
    add("M3 floor", [e](benchmark::State& s) { updateValues(s, *e); });
}

} // namespace pelmora::bench
