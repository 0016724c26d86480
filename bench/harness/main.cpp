// pelmora-bench: the job save, the job load, a 50,000-row list, a PDF report and the screens' own
// services (monitoring list, MRL matrices and values, change-request approval, a batch of
// certificates), each measured next to its bare floor in the same process on every engine given
// (see BenchEngines.h), and printed as a table of ratios. A ratio over its goal is reported, never a failure.

#include "Benchmarks.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <QTextStream>
#include <map>
#include <optional>

using namespace pelmora;

namespace {

struct Goal {
    const char* key;
    const char* operation;
    double limit;   // 0: no goal
};

const Goal kGoals[] = {{"P1", "save", 2.0}, {"P2", "load", 2.0}, {"P4", "list", 1.5}, {"PDF", "report", 0},
                        {"P3", "page", 0}, {"P3c", "count", 0}, {"P3s", "sort", 0},
                        {"M1", "load", 0}, {"M1s", "save", 0}, {"M2", "search", 0}, {"M3", "save", 0},
                        {"C1", "fill", 1.5}, {"C2", "decide", 2.0}, {"CB", "batch", 1.5}};

// Keeps the time per iteration and the counters of every run ("P1 save/SQLite") while the
// console shows them as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                m_runs[run.run_name.function_name] = run;
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Run* find(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, Run> m_runs;
};

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

// One line per measured operation: its ratio to its floor on every engine, and the goal.
void printRatios(const RatioReporter& reporter, const QStringList& engines)
{
    const auto timeOf = [&](const QString& name) -> std::optional<double> {
        const auto* run = reporter.find(name.toStdString());
        return run && run->GetAdjustedRealTime() > 0 ? std::optional(run->GetAdjustedRealTime()) : std::nullopt;
    };
    QTextStream out(stdout);
    out << "\n" << QStringLiteral("ratio to the floor").leftJustified(20);
    for (const QString& engine : engines)
        out << engine.leftJustified(12);
    out << "goal\n";
    for (const Goal& goal : kGoals) {
        const QString key = QString::fromLatin1(goal.key);
        QString line = (key + QLatin1Char(' ') + QString::fromLatin1(goal.operation) + QStringLiteral("/floor")).leftJustified(20);
        bool any = false;
        bool over = false;
        for (const QString& engine : engines) {
            const auto measured = timeOf(key + QLatin1Char(' ') + QString::fromLatin1(goal.operation) + QLatin1Char('/') + engine);
            const auto floor = timeOf(key + QStringLiteral(" floor/") + engine);
            QString cell = QStringLiteral("-");
            if (measured && floor) {
                const double ratio = *measured / *floor;
                cell = fixed(ratio, 2);
                over = over || (goal.limit > 0 && ratio > goal.limit);
                any = true;
            }
            line += cell.leftJustified(12);
        }
        if (!any)
            continue;
        line += goal.limit > 0 ? QStringLiteral("<= ") + fixed(goal.limit, 1) : QStringLiteral("-");
        if (over)
            line += QStringLiteral("   over the goal");
        out << line << "\n";
    }
    out << "\nstatements sent\n";
    for (const char* name : {"P1 save", "P2 load"}) {
        for (const QString& engine : engines) {
            const auto* run = reporter.find(std::string(name) + "/" + engine.toStdString());
            if (run && run->counters.count("statements"))
                out << "  " << name << " " << engine << " " << fixed(run->counters.at("statements"), 0) << "\n";
        }
    }
    out.flush();
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QStringList engines;
    for (bench::BenchEngine& engine : bench::benchEngines()) {
        engines << engine.name;
        bench::registerJobBenchmarks(engine);
        bench::registerListBenchmarks(engine);
        bench::registerMonitoringBenchmarks(engine);
        bench::registerMrlBenchmarks(engine);
        bench::registerChangeRequestBenchmarks(engine);
        bench::registerCertificateBatchBenchmarks(engine);
    }
    bench::registerReportBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, engines);
    benchmark::Shutdown();
    return 0;
}
