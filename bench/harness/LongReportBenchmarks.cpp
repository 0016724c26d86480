// The summary of analysis items as the information window prints it, laid out and written to PDF:
// over the laboratory's last 30 days of receipts (R1) and over its whole history, without a
// criterion (R2). Each gives its pages per second and the program's peak memory while it runs (the
// report engine keeps its rows and pages in spools, so the peak does not grow with the length of
// the report). R3 times the whole history's summary from the print's start to its first page,
// laid out and painted as the viewer shows it while the rest is laid out.

#include "Benchmarks.h"

#include "db/Query.h"
#include "information/InternalReports.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportDocument.h"
#include "reporting/ReportLayout.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>
#include <thread>

namespace pelmora::bench {

namespace {

const QString kReportFolder = QStringLiteral(PELMORA_REPORTS);

// The process's peak resident memory (VmHWM) in megabytes, and its reset to the present size.
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression peak(QStringLiteral("VmHWM:\\s*(\\d+) kB"));
    const auto match = peak.match(QString::fromLatin1(status.readAll()));
    return match.hasMatch() ? match.captured(1).toDouble() / 1024 : 0;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

information::ItemSummaryCriteria lastThirtyDays(db::Database& db)
{
    db::Query newest(db, QStringLiteral("SELECT max(receive_date) FROM sample_regis"));
    newest.exec();
    const QDate last = newest.next() ? newest.date(0) : QDate::currentDate();
    information::ItemSummaryCriteria criteria;
    criteria.received.from = last.addDays(-29);
    criteria.received.to = last;
    return criteria;
}

void summaryToPdf(benchmark::State& state, BenchEngine& engine, const information::ItemSummaryCriteria& criteria)
{
    db::Database& db = *engine.db;
    const reporting::ReportApplication application(db, kReportFolder);
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("summary.pdf"));
    int pages = 0;
    double seconds = 0;
    double peak = 0;
    for (auto _ : state) {
        resetPeak();
        QElapsedTimer timer;
        timer.start();
        const reporting::BatchDocument document = information::ItemSummaryPrint(criteria);
        const reporting::RenderedReport rendered = document.open(application)->render();
        pages = rendered.pageCount();
        if (!reporting::PdfExport::write(pdf, rendered))
            state.SkipWithError("the PDF could not be written");
        seconds = timer.elapsed() / 1000.0;
        peak = peakMegabytes();
    }
    state.counters["pages"] = pages;
    state.counters["pages_per_second"] = seconds > 0 ? pages / seconds : 0;
    state.counters["peak_mb"] = peak;
}

// The request made, the report opened and its layout started on a connection of its own (as a
// print from the information window does), until its first page is painted.
void firstPage(benchmark::State& state, BenchEngine& engine)
{
    db::Database& db = *engine.db;
    const reporting::ReportApplication application(db, kReportFolder);
    for (auto _ : state) {
        std::optional<reporting::ReportLayout> layout;
        layout.emplace(*information::ItemSummaryPrint({}).open(application), db.settings());
        while (layout->isRunning() && layout->report().pageCount() == 0) {
            QCoreApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (layout->report().pageCount() == 0) {
            state.SkipWithError("no page was laid out");
            break;
        }
        const reporting::RenderedReport& report = layout->report();
        QImage page(report.pageSize().toSize(), QImage::Format_RGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        report.paintPage(0, painter, 1.0);
        painter.end();
        state.PauseTiming();
        layout.reset(); // stops the rest of the layout
        state.ResumeTiming();
    }
}

} // namespace

void registerLongReportBenchmarks(BenchEngine& engine)
{
    benchmark::RegisterBenchmark(
        ("R1 month report/" + engine.name.toStdString()).c_str(),
        [&engine](benchmark::State& state) { summaryToPdf(state, engine, lastThirtyDays(*engine.db)); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark(
        ("R2 whole report/" + engine.name.toStdString()).c_str(),
        [&engine](benchmark::State& state) { summaryToPdf(state, engine, information::ItemSummaryCriteria()); })
        ->Unit(benchmark::kSecond)
        ->Iterations(1)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("R3 first page/" + engine.name.toStdString()).c_str(),
                                 [&engine](benchmark::State& state) { firstPage(state, engine); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
}

} // namespace pelmora::bench
