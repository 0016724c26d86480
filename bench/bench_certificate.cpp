// A certificate of 60 lines with 5 accreditation marks against the unit listing of the
// configuration screen, both laid out from the templates of the report folder: time per page.

#include "db/Query.h"
#include "db/Transaction.h"
#include "fixture/BenchDatabase.h"
#include "fixture/RunBenchmarks.h"
#include "reporting/ReportApplication.h"
#include "sampledetail/CertificateDocuments.h"

#include <benchmark/benchmark.h>

using namespace pelmora;

namespace {

// Sets the length of the unit listing, which is one row per unit, and leaves the certificate
// unchanged.
constexpr int kUnits = 1500;
constexpr int kItemLines = 48;
constexpr int kGroups = 2;
constexpr int kDetailsPerGroup = 6; // 48 + 2 x 6 = 60 lines with results
// At most five, because the marks are taken by index from a literal of five characters in the
// constructor below. More bodies need more characters there.
constexpr int kBodies = 5;

using bench::insert;

// On SQLite whatever PELMORA_BENCH_PG names: it measures the layout of the pages, not the engine.
struct Fixture {
    bench::BenchDatabase database{QStringLiteral("bench_certificate"), bench::BenchDatabase::Engine::Sqlite};

    // Builds the data of both reports in one transaction: the units for the listing, then one job
    // with one sample whose lines make up the certificate.
    Fixture()
    {
        db::Database& db = database.db();
        const QString now = db.dialect().nowExpression();
        db::Transaction tx(db);
        // The codes run from U00000 to U01499. The padding to five digits makes the order by code
        // the same as the order by number.
        for (int i = 0; i < kUnits; ++i)
            db::execute(db, QStringLiteral("INSERT INTO unit (code, name, remarks) VALUES (:c, :n, 'listing row')"),
                        {{":c", QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0'))},
                         {":n", QStringLiteral("Unit number %1").arg(i)}});

        const qint64 method = insert(
            db,
            QStringLiteral(
                "INSERT INTO method (code, name, active) VALUES ('M', 'Multi-residue pesticides by LC-MS/MS', 'A')"));
        QList<qint64> bodies;
        // Each body takes its own character from the literal: body 0 gets *, body 1 gets # and
        // body 4 gets %. Order numbers start at 1, one above the index.
        for (int b = 0; b < kBodies; ++b)
            bodies << insert(
                db,
                QStringLiteral(
                    "INSERT INTO iso_master (iso_name, short_name, specify_mark, status, order_no) VALUES (:n, :s, :m, 'Active', :o)"),
                {{":n", QStringLiteral("Accreditation body %1").arg(b)},
                 {":s", QStringLiteral("AB%1").arg(b).left(4)},
                 {":m", QString(QLatin1Char("*#+$%"[b]))},
                 {":o", b + 1}});
        // The lines below name this person as the lab manager who approved them, so the row must
        // be inserted before them.
        const qint64 lm = insert(
            db,
            QStringLiteral(
                "INSERT INTO staff (code, name, positions, active) VALUES ('LM', 'Lab Manager', 'Laboratory Manager', 'A')"));
        const qint64 job = insert(
            db,
            QStringLiteral(
                "INSERT INTO sample_regis (system_staff, system_date, regis_flag, batch_no, receive_date, receive_by,"
                " currency_id, flag_urgent, status, ma_sbs, customer_cert) VALUES (1, %1, 'L', '62/00001', %1, 1, 1, 'R', 'FA', 'N/A', 'Siam Rice Export')")
                .arg(now));
        const qint64 sampleType =
            db::Query(db, QStringLiteral("SELECT id FROM sample WHERE code = 'N/A'")).scalar()->toLongLong();
        // Inserts an item and returns its id. The callers pass the running order number, which
        // never repeats, so the codes PES-0001 to PES-0060 are unique.
        auto item = [&](int n) {
            return insert(
                db,
                QStringLiteral(
                    "INSERT INTO item_maintance (code, name, method_id, staff_id, item_type_id, active, item_visible, mdlunit,"
                    " system_staff, system_date) VALUES (:c, :n, :m, 1, 1, 'A', 'Y', 'mg/kg', 1, %1)")
                    .arg(now),
                {{":c", QStringLiteral("PES-%1").arg(n, 4, 10, QLatin1Char('0'))},
                 {":n", QStringLiteral("Pesticide residue %1").arg(n)},
                 {":m", method}});
        };
        // Shared by the item lines and the group details, which are stored in different tables.
        // The names here and the values below pair up by position, 13 of each, so a change to one
        // needs the same change to the other.
        const QString lineColumns = QStringLiteral(
            "status, result, unit, mdl, loq, u_value, commence_date, result_date, lab_manager_approve_by, lab_manager_approve_date, method_detail, system_staff, system_date");
        // Carries the placeholder :lm, so each statement that splices this text in must also bind
        // :lm. The date markers are filled here, which leaves no %1 behind when the text goes into
        // the inserts.
        const QString lineValues =
            QStringLiteral(
                "'FA', '0.012', 'mg/kg', 0.005, 0.01, 0.002, %1, %1, :lm, %1, 'Multi-residue pesticides by LC-MS/MS', 1, %1")
                .arg(now);
        // Runs on through both loops: the item lines take 1 to 48, the details of the first group
        // 49 to 54 and those of the second 55 to 60.
        int order = 1;
        for (int i = 0; i < kItemLines; ++i, ++order) {
            const qint64 line = insert(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, item_maintance_id, order_no, %1)"
                    " VALUES (:job, '62-00001', :type, 0, :item, :order, %2)")
                    .arg(lineColumns, lineValues),
                {{":job", job}, {":type", sampleType}, {":item", item(order)}, {":order", order}, {":lm", lm}});
            // The bodies take turns, so line i = 7 gets body 2. Over 48 lines the first three
            // bodies mark ten lines each and the last two mark nine.
            db::execute(db,
                        QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_group_id) VALUES (:b, :l)"),
                        {{":b", bodies[i % kBodies]}, {":l", line}});
        }
        for (int g = 0; g < kGroups; ++g) {
            const qint64 group = insert(
                db,
                QStringLiteral(
                    "INSERT INTO group_item_maintance (code, name, price, method_id, staff_id, item_type_id, active,"
                    " group_visible, group_method_visible, system_staff, system_date) VALUES (:c, :n, 0, :m, 1, 1, 'A', 'Y', 'Y', 1, %1)")
                    .arg(now),
                {{":c", QStringLiteral("LT-GRP%1").arg(g)},
                 {":n", QStringLiteral("Screen %1").arg(g)},
                 {":m", method}});
            // The group's own line points to a group item instead of a single item and has no
            // result, with order number 0. It is the parent of the details and does not count
            // among the 60 lines.
            const qint64 groupLine = insert(
                db,
                QStringLiteral(
                    "INSERT INTO sample_regis_group (sample_regis_id, sample_no, sample_id, commodity_id, group_item_maintance_id,"
                    " order_no, status, system_staff, system_date) VALUES (:job, '62-00001', :type, 0, :g, 0, 'FA', 1, %1)")
                    .arg(now),
                {{":job", job}, {":type", sampleType}, {":g", group}});
            for (int d = 0; d < kDetailsPerGroup; ++d, ++order) {
                // Hangs on the group line through its id, so the group line has to be inserted
                // first. The order number advances in this loop's header, not in the outer one.
                const qint64 detail = insert(
                    db,
                    QStringLiteral(
                        "INSERT INTO sample_regis_detail (sample_regis_group_id, item_maintance_id, order_no, %1)"
                        " VALUES (:line, :item, :order, %2)")
                        .arg(lineColumns, lineValues),
                    {{":line", groupLine}, {":item", item(order)}, {":order", order}, {":lm", lm}});
                // The mark of a detail goes into sample_regis_detail_id, where that of an item
                // line goes into sample_regis_group_id. With six details and five bodies, d = 5
                // wraps round to body 0 again.
                db::execute(
                    db,
                    QStringLiteral("INSERT INTO iso_sample (iso_master_id, sample_regis_detail_id) VALUES (:b, :d)"),
                    {{":b", bodies[d % kBodies]}, {":d", detail}});
            }
        }
        tx.commit();
    }
};

// Built on the first call and shared by both reports. Each benchmark calls it before its loop,
// which keeps the fill out of the timing.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

// Call it after the timing loop, with the page count of one iteration and not the sum over all of
// them.
void reportPages(benchmark::State& state, int pages)
{
    state.counters["pages"] = pages;
    // The rate flag multiplies the pages by the iterations and divides by the time, and the invert
    // flag turns that round into time per page. For example, 5 pages over 20 iterations in 2
    // seconds are 50 pages per second, shown as 0.02 seconds per page.
    state.counters["per_page"] =
        benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void unitListing(benchmark::State& state)
{
    Fixture& f = fixture();
    // Created once ahead of the loop, so its construction is not timed. PELMORA_REPORTS must be
    // defined by the build as a string literal, since QStringLiteral accepts nothing else.
    const reporting::ReportApplication application(f.database.db(), QStringLiteral(PELMORA_REPORTS));
    int pages = 0;
    // Opening the report is timed together with rendering it, in each iteration. The page count
    // kept is that of the last one.
    for (auto _ : state)
        pages = application.open(QStringLiteral("Master\\unit.rpt"))->render().pageCount();
    reportPages(state, pages);
}

void certificate(benchmark::State& state)
{
    Fixture& f = fixture();
    const reporting::ReportApplication application(f.database.db(), QStringLiteral(PELMORA_REPORTS));
    sampledetail::CertificateRequest request;
    request.kind = sampledetail::CertificateKind::WithUValue;
    // The number of the fixture's one sample, with a dash. The job's batch number has the same
    // digits with a slash and would be a different key.
    request.subject = QStringLiteral("62-00001");
    request.print = sampledetail::CertificatePrint::Final;
    request.eSignature = true;
    int pages = 0;
    for (auto _ : state) {
        // Made anew in each iteration, so the time per page includes gathering the certificate's
        // documents and not just the layout. The request stays the same, and value(0) takes the
        // first document.
        const reporting::BatchDocument document =
            sampledetail::CertificateDocuments(f.database.db()).documents(request).value(0);
        pages = document.open(application)->render().pageCount();
    }
    reportPages(state, pages);
}

} // namespace

BENCHMARK(unitListing)->Unit(benchmark::kMillisecond)->Iterations(5);
// Twenty iterations against five for the listing. The two stay comparable through per_page, which
// takes the number of iterations into account.
BENCHMARK(certificate)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv)
{
    // Asks for the Widgets kind of application, where the default of runBenchmarks would otherwise
    // apply. The reports are opened and rendered while it runs.
    return bench::runBenchmarks(argc, argv, bench::BenchApplication::Widgets);
}
