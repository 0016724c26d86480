// The catalogue trees of the price-list screen over a large catalogue (5,000 items of 20 item
// types, 800 groups of six members each, half of them shown with their members on price lists):
// the group tree and the item tree as the screen fills them at its opening. Runs on SQLite in
// memory, or on PostgreSQL when PELMORA_BENCH_PG names a server (postgresql://user@host:port/name;
// the benchmark works in a schema of its own and drops it).

#include "commerce/PriceCatalogue.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// Items and groups are dealt out over the types by remainder, so each type gets 250 of the 5,000
// items. Changing one of these constants shifts the shares worked out below.
constexpr int kTypes = 20;
constexpr int kItems = 5000;
constexpr int kGroups = 800;
constexpr int kMembers = 6;

struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_price_trees")};

    Fixture() { build(database.db()); }

    static void build(db::Database& db)
    {
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        const qint64 method = bench::insert(
            db, QStringLiteral("INSERT INTO method (code, name, active) VALUES ('M1', 'AOAC 999.10', 'A')"));
        QList<qint64> types;
        for (int t = 0; t < kTypes; ++t) {
            db::Query type(db, QStringLiteral("INSERT INTO item_type (code, name) VALUES (:code, :name) RETURNING id"));
            // The two-digit number in the name makes text order agree with creation order:
            // Category 02 sorts before Category 10. The code is not padded, so B10 sorts before
            // B2.
            types << type.bind(":code", QStringLiteral("B%1").arg(t))
                         .bind(":name", QStringLiteral("Category %1").arg(t, 2, 10, QLatin1Char('0')))
                         .scalar()
                         ->toLongLong();
        }
        db::Query item(
            db,
            QStringLiteral(
                "INSERT INTO item_maintance (code, name, description, price, method_id, staff_id, item_type_id, active, system_staff, system_date)"
                " VALUES (:code, :name, :description, 1200.5, :method, 1, :type, 'A', 1, %1) RETURNING id")
                .arg(now));
        item.bind(":method", method);
        QList<qint64> items;
        for (int i = 0; i < kItems; ++i) {
            // Every third item, starting with the first, has a NULL description, 1,667 in all, so
            // the catalogue holds items both with and without one.
            item.bind(":code", QStringLiteral("IT-%1").arg(i, 5, 10, QLatin1Char('0')))
                .bind(":name", QStringLiteral("Analyte %1").arg(i, 5, 10, QLatin1Char('0')))
                .bind(":description", i % 3 == 0 ? QVariant() : QVariant(QStringLiteral("Residue by LC-MS/MS")))
                .bind(":type", types.at(i % kTypes))
                .exec();
            // The new id arrives as a result row: next() steps onto it, and finish() ends the
            // result before the following round binds and runs the same statement again. The ids
            // are kept in creation order for the memberships below.
            item.next();
            items << item.int64(0);
            item.finish();
        }
        db::Query group(
            db,
            QStringLiteral(
                "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, group_category_id, active,"
                " price_visible, system_staff, system_date)"
                " VALUES (:code, :name, 4800, :method, 1, 1, :category, 'A', :visible, 1, %1) RETURNING id")
                .arg(now));
        group.bind(":method", method);
        db::Query member(db, QStringLiteral("INSERT INTO grouping (group_item_id, item_id) VALUES (:group, :item)"));
        for (int g = 0; g < kGroups; ++g) {
            // Groups 0, 50, 100 and so on up to 750 get no category, 16 in all. Even numbers are
            // visible, which makes 400 groups, and those 16 are among them because multiples of 50
            // are even.
            group.bind(":code", QStringLiteral("LT-GRP%1").arg(g, 4, 10, QLatin1Char('0')))
                .bind(":name", QStringLiteral("Screen %1").arg(g, 4, 10, QLatin1Char('0')))
                .bind(":category", g % 50 == 0 ? QVariant() : QVariant(types.at(g % kTypes)))
                .bind(":visible", g % 2 == 0 ? QStringLiteral("Y") : QStringLiteral("N"))
                .exec();
            group.next();
            const qint64 groupId = group.int64(0);
            group.finish();
            QList<db::Query::Values> rows;
            // Group 0 takes items 0 to 5, group 1 takes 6 to 11. The 800 groups use 4,800 items,
            // so the remainder never wraps, no item sits in two groups, and the last 200 items
            // belong to none.
            for (int m = 0; m < kMembers; ++m)
                rows.append({{":group", groupId}, {":item", items.at((g * kMembers + m) % kItems)}});
            member.execBatch(rows);
        }
        tx.commit();
    }
};

Fixture& fixture()
{
    static Fixture shared;
    return shared;
}

void groupTree(benchmark::State& state)
{
    commerce::PriceCatalogue catalogue(fixture().database.db());
    qsizetype nodes = 0;
    for (auto _ : state) {
        // The tree is built and destroyed within the round, so the time includes freeing it and
        // the short walk that counts it.
        const QList<commerce::PriceTreeCategory> tree = catalogue.groupTree(commerce::GroupTreeMode::Group);
        nodes = 0;
        // A group counts as itself plus its members, so one with six members adds 7. Categories
        // are not counted, which keeps the figure comparable with the item tree's.
        for (const commerce::PriceTreeCategory& category : tree)
            for (const commerce::PriceTreeNode& node : category.nodes)
                nodes += 1 + node.members.size();
    }
    state.counters["nodes"] = double(nodes);
}

void itemTree(benchmark::State& state)
{
    commerce::PriceCatalogue catalogue(fixture().database.db());
    qsizetype nodes = 0;
    for (auto _ : state) {
        const QList<commerce::PriceTreeCategory> tree = catalogue.itemTree();
        // Only the direct nodes of the categories are added up here; members are not looked at.
        // The count restarts in each round, so the counter shows a single tree.
        nodes = 0;
        for (const commerce::PriceTreeCategory& category : tree)
            nodes += category.nodes.size();
    }
    state.counters["nodes"] = double(nodes);
}

} // namespace

BENCHMARK(groupTree)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(itemTree)->Unit(benchmark::kMillisecond)->Iterations(5);

int main(int argc, char** argv)
{
    return bench::runBenchmarks(argc, argv);
}
