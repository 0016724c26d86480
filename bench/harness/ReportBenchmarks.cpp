// A long listing rendered to PDF by the report engine, against the same rows as one HTML table
// printed by a bare QTextDocument, in the same run. The report reads its rows from SQLite in
// memory, whatever the engines of the other benchmarks.

#include "Benchmarks.h"

#include "db/Database.h"
#include "db/Query.h"
#include "db/Transaction.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTextDocument>
#include <benchmark/benchmark.h>

namespace pelmora::bench {

namespace {

constexpr int kRows = 2600; // about 50 A4 pages

// The names in double braces match the columns of bench_unit, apart from page and pages in the
// footer. The widths are those of the bare table's header, so both PDFs lay out the same columns.
const char* kTemplate = R"(<!--report
source: bench_unit
sort: code
-->
<!--page-header-->
<p><b>Pelmora Testing Laboratory</b> - unit listing</p>
<!--table-header-->
<tr><th width="20%" align="left">Code</th><th width="60%" align="left">Name</th><th width="20%" align="left">Remarks</th></tr>
<!--row-->
<tr><td width="20%">{{code}}</td><td width="60%">{{name}}</td><td width="20%">{{remarks}}</td></tr>
<!--page-footer-->
<p align="right">Page {{page}} of {{pages}}</p>
)";

// Holds the same rows twice, as a table for the report engine and as finished HTML for the bare
// document. One loop fills both, so the two cannot drift apart.
struct Fixture {
    QTemporaryDir folder;
    std::unique_ptr<db::Database> database;
    QString html;

    Fixture()
    {
        db::ConnectionSettings settings;
        // SQLite keeps a shared in-memory database only while a connection to it is open, so this
        // one must stay open as long as the table is needed.
        settings.sqlitePath = QStringLiteral("file:bench_report?mode=memory&cache=shared");
        database = std::make_unique<db::Database>(settings);
        database->open();
        db::Query(
            *database,
            QStringLiteral(
                "CREATE TABLE bench_unit (id integer PRIMARY KEY, code varchar(10), name varchar(50), remarks varchar(50))"))
            .exec();
        html = QStringLiteral(
            "<p><b>Pelmora Testing Laboratory</b> - unit listing</p><table width=\"100%\" cellspacing=\"0\" cellpadding=\"2\">"
            "<thead><tr><th width=\"20%\" align=\"left\">Code</th><th width=\"60%\" align=\"left\">Name</th>"
            "<th width=\"20%\" align=\"left\">Remarks</th></tr></thead>");
        // One transaction for all 2,600 inserts, instead of a commit for each.
        db::Transaction tx(*database);
        for (int i = 0; i < kRows; ++i) {
            // Padded with zeros to five digits, 7 giving U00007, so that the report's sort by code
            // as text yields the order in which the HTML rows are added.
            const QString code = QStringLiteral("U%1").arg(i, 5, 10, QLatin1Char('0'));
            const QString name = QStringLiteral("Unit number %1 of the listing").arg(i);
            db::Query(*database, QStringLiteral("INSERT INTO bench_unit (code, name, remarks) VALUES (:c, :n, 'note')"))
                .bind(QStringLiteral(":c"), code)
                .bind(QStringLiteral(":n"), name)
                .exec();
            html += QStringLiteral("<tr><td>%1</td><td>%2</td><td>note</td></tr>").arg(code, name);
        }
        tx.commit();
        html += QStringLiteral("</table>");
        // The file is closed when the constructor ends, which writes out what is still buffered
        // before a benchmark can open the template.
        QFile file(folder.filePath(QStringLiteral("listing.html")));
        file.open(QIODevice::WriteOnly);
        file.write(kTemplate);
    }
};

// Built at the first call, which both benchmarks make ahead of their timed loop.
Fixture& fixture()
{
    static Fixture f;
    return f;
}

void engineToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    const reporting::ReportApplication application(*f.database, f.folder.path());
    const QString pdf = f.folder.filePath(QStringLiteral("engine.pdf"));
    int pages = 0;
    // A pass covers the whole way from opening the template to the written PDF, and overwrites the
    // file of the pass before.
    for (auto _ : state) {
        auto report = application.open(QStringLiteral("listing.rpt"));
        const reporting::RenderedReport rendered = report->render();
        pages = rendered.pageCount();
        reporting::PdfExport::write(pdf, rendered);
    }
    state.counters["pages"] = pages;
}

void bareTextDocumentToPdf(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString pdf = f.folder.filePath(QStringLiteral("bare.pdf"));
    // Parsing the HTML is part of each pass, just as the engine opens and renders its report anew
    // each time.
    for (auto _ : state) {
        QTextDocument doc;
        doc.setHtml(f.html);
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        doc.print(&writer);
    }
}

} // namespace

void registerReportBenchmarks()
{
    // A fixed count of three passes, the same for the report and its floor, replaces the library's
    // own search for a suitable number, which would repeat these long runs.
    benchmark::RegisterBenchmark("PDF report/SQLite", engineToPdf)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    benchmark::RegisterBenchmark("PDF floor/SQLite", bareTextDocumentToPdf)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
}

} // namespace pelmora::bench
