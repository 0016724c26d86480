// pelmora-bench: the job save, the job load, a 50,000-row list, a PDF report and the screens' own
// services (monitoring list, MRL matrices and values, change-request approval, a batch of
// certificates), each measured next to its bare floor in the same process on every engine given
// (see BenchEngines.h), and printed as a table of ratios. A ratio over its goal is reported, never a failure.

#include "Benchmarks.h"

#include "common/LocalTimeZone.h"

#include <QApplication>
#include <QTextStream>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <map>
#include <optional>
#include <vector>

using namespace pelmora;

namespace {

struct Goal {
    QString key;
    QString operation;
    double limit; // the most that the operation may take of its floor's time
};

// The monitoring list's steps on one laboratory size, with their goals: a step with a floor may take
// at most `ratio` of its time, every step at most `milliseconds`, and its time per row shown may
// grow at most `growth` times on the larger laboratory.
struct MonitoringStep {
    const char* key;
    const char* operation;
    double ratio; // 0: the step has no floor, its time is the figure
    double milliseconds;
    double growth;
};
const MonitoringStep kMonitoringSteps[] = {{"P3", "page", 2.0, 300, 1.2},
                                           {"P3", "selective", 0, 300, 1.5},
                                           {"P3c", "count", 1.5, 1000, 1.2},
                                           {"P3s", "sort", 2.0, 500, 1.2}};

QList<Goal> ratioGoals(const QStringList& sizes)
{
    QList<Goal> goals = {{"P1", "save", 2.0},   {"P2", "load", 2.0},   {"P4", "list", 1.5}, {"T1", "page", 1.5},
                         {"T1c", "count", 1.5}, {"T1s", "sort", 1.5},  {"T2", "grid", 1.5}, {"E1", "page", 1.5},
                         {"E1c", "count", 1.5}, {"PDF", "report", 1.0}};
    for (const QString& size : sizes) {
        for (const MonitoringStep& step : kMonitoringSteps) {
            if (step.ratio > 0)
                goals.append({QString::fromLatin1(step.key) + QLatin1Char(' ') + size,
                              QString::fromLatin1(step.operation), step.ratio});
        }
    }
    goals += QList<Goal>{{"M1", "load", 1.5}, {"M1s", "save", 2.0},  {"M2", "search", 3.0},  {"M3", "save", 2.0},
                         {"C1", "fill", 1.5}, {"C2", "decide", 2.0}, {"C3", "waiting", 1.5}, {"CB", "batch", 1.5}};
    return goals;
}

// Screens timed against a time of their own (milliseconds): the first screen, the count and a
// header click of a list that can hold years of history, the waiting-request lists, and the first
// page of the whole laboratory's summary report in its viewer.
struct TimeGoal {
    const char* name; // "<key> <operation>"
    double milliseconds;
};
const TimeGoal kTimeGoals[] = {{"CW page", 300}, {"CW count", 1000}, {"CW sort", 500},   {"RS page", 300},
                               {"RS sort", 500}, {"E1s sort", 500},  {"C3 waiting", 50}, {"R3 first page", 2000}};

// Keeps every run's time per iteration ("P1 save/SQLite": one run, or one for each repetition or
// turn against its floor) and the last run's counters, while the console shows them as usual.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred)
                continue;
            Kept& kept = m_runs[run.run_name.function_name];
            kept.last = run;
            kept.times.push_back(run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    const Run* find(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? nullptr : &it->second.last;
    }

    // The median of the runs' times.
    std::optional<double> time(const std::string& name) const
    {
        const auto it = m_runs.find(name);
        return it == m_runs.end() ? std::nullopt : median(it->second.times);
    }

    // The ratio of one name's time to another's. Names that ran in turns (as many runs each) are
    // compared turn by turn, each run with the other's run next to it under the same load of the
    // machine, and the median of those ratios is taken; otherwise the ratio of their medians.
    std::optional<double> ratio(const std::string& numerator, const std::string& denominator) const
    {
        const auto top = m_runs.find(numerator);
        const auto bottom = m_runs.find(denominator);
        if (top == m_runs.end() || bottom == m_runs.end())
            return std::nullopt;
        const std::vector<double>& tops = top->second.times;
        const std::vector<double>& bottoms = bottom->second.times;
        if (tops.size() != bottoms.size()) {
            const auto a = median(tops);
            const auto b = median(bottoms);
            return a && b ? std::optional(*a / *b) : std::nullopt;
        }
        std::vector<double> ratios;
        for (std::size_t turn = 0; turn < tops.size(); ++turn) {
            if (bottoms[turn] <= 0)
                return std::nullopt;
            ratios.push_back(tops[turn] / bottoms[turn]);
        }
        return median(ratios);
    }

private:
    static std::optional<double> median(std::vector<double> values)
    {
        if (values.empty())
            return std::nullopt;
        std::sort(values.begin(), values.end());
        const std::size_t middle = values.size() / 2;
        const double median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
        return median > 0 ? std::optional(median) : std::nullopt;
    }

    struct Kept {
        Run last;
        std::vector<double> times;
    };
    std::map<std::string, Kept> m_runs;
};

QString fixed(double value, int decimals)
{
    return QString::number(value, 'f', decimals);
}

std::optional<double> timeOf(const RatioReporter& reporter, const QString& name)
{
    return reporter.time(name.toStdString());
}

void printHeading(QTextStream& out, const QString& title, const QStringList& engines)
{
    out << "\n" << title.leftJustified(24);
    for (const QString& engine : engines)
        out << engine.leftJustified(12);
    out << "goal\n";
}

// The monitoring list's times on every laboratory size (the benchmarks' unit is the millisecond)
// and, with a larger laboratory, how much each grew on it.
void printMonitoring(const RatioReporter& reporter, const QStringList& engines, const QStringList& sizes)
{
    QTextStream out(stdout);
    const auto name = [](const MonitoringStep& step, const QString& size, const QString& engine) {
        return QStringLiteral("%1 %2 %3/%4").arg(QLatin1String(step.key), size, QLatin1String(step.operation), engine);
    };
    const bool anyMeasured =
        std::any_of(std::begin(kMonitoringSteps), std::end(kMonitoringSteps), [&](const MonitoringStep& step) {
            return std::any_of(sizes.begin(), sizes.end(), [&](const QString& size) {
                return std::any_of(engines.begin(), engines.end(), [&](const QString& engine) {
                    return timeOf(reporter, name(step, size, engine)).has_value();
                });
            });
        });
    if (!anyMeasured)
        return;
    printHeading(out, QStringLiteral("monitoring list, ms"), engines);
    for (const MonitoringStep& step : kMonitoringSteps) {
        for (const QString& size : sizes) {
            QString line = QStringLiteral("%1 %2 %3")
                               .arg(QLatin1String(step.key), size, QLatin1String(step.operation))
                               .leftJustified(24);
            bool any = false;
            bool over = false;
            for (const QString& engine : engines) {
                const auto time = timeOf(reporter, name(step, size, engine));
                line += (time ? fixed(*time, 1) : QStringLiteral("-")).leftJustified(12);
                any = any || time.has_value();
                over = over || (time && *time > step.milliseconds);
            }
            if (!any)
                continue;
            line += QStringLiteral("< ") + fixed(step.milliseconds, 0);
            out << line << (over ? "   over the goal\n" : "\n");
        }
    }
    if (sizes.size() < 2)
        return;
    // The newest jobs of two laboratories hold different numbers of samples: what may not grow with
    // the laboratory's age is the time per row shown (a step with no "rows" counter shows one page,
    // one sample or one number on both). The sizes' runs are compared turn by turn.
    const auto rowsShown = [&](const QString& benchmark) -> std::optional<double> {
        const auto* run = reporter.find(benchmark.toStdString());
        if (!run)
            return std::nullopt;
        const auto rows = run->counters.find("rows");
        return rows == run->counters.end() ? 1.0 : double(rows->second);
    };
    const auto grownPerRow = [&](const QString& base, const QString& grown) -> std::optional<double> {
        const auto ratio = reporter.ratio(grown.toStdString(), base.toStdString());
        const auto baseRows = rowsShown(base);
        const auto grownRows = rowsShown(grown);
        if (!ratio || !baseRows || !grownRows || *grownRows <= 0)
            return std::nullopt;
        return *ratio * *baseRows / *grownRows;
    };
    printHeading(out, QStringLiteral("grown %1 / %2, per row").arg(sizes.last(), sizes.first()), engines);
    for (const MonitoringStep& step : kMonitoringSteps) {
        QString line =
            QStringLiteral("%1 %2").arg(QLatin1String(step.key), QLatin1String(step.operation)).leftJustified(24);
        bool any = false;
        bool over = false;
        for (const QString& engine : engines) {
            const auto growth = grownPerRow(name(step, sizes.first(), engine), name(step, sizes.last(), engine));
            line += (growth ? fixed(*growth, 2) : QStringLiteral("-")).leftJustified(12);
            any = any || growth.has_value();
            over = over || (growth && *growth > step.growth);
        }
        if (!any)
            continue;
        line += QStringLiteral("<= ") + fixed(step.growth, 1);
        out << line << (over ? "   over the goal\n" : "\n");
    }
}

// A row of figures read from the benchmarks' counters, with its goal.
struct CounterRow {
    QString benchmark; // "<key> <operation>/", the engine follows
    const char* counter;
    QString caption;
    double goal;
    enum Bound { AtLeast, Below, Equal } bound;
};

// The rows measured on any engine, under a heading, each with its goal.
void printCounters(const RatioReporter& reporter, const QStringList& engines, const QString& heading,
                   const QList<CounterRow>& rows)
{
    QTextStream out(stdout);
    bool headed = false;
    for (const CounterRow& row : rows) {
        QString line = row.caption.leftJustified(24);
        bool any = false;
        bool over = false;
        for (const QString& engine : engines) {
            const auto* run = reporter.find((row.benchmark + engine).toStdString());
            const bool measured = run && run->counters.count(row.counter);
            const double value = measured ? double(run->counters.at(row.counter)) : 0;
            line += (measured ? fixed(value, 0) : QStringLiteral("-")).leftJustified(12);
            any = any || measured;
            const bool met = row.bound == CounterRow::AtLeast ? value >= row.goal
                             : row.bound == CounterRow::Below ? value < row.goal
                                                              : value == row.goal;
            over = over || (measured && !met);
        }
        if (!any)
            continue;
        if (!headed)
            printHeading(out, heading, engines);
        headed = true;
        line += (row.bound == CounterRow::AtLeast ? QStringLiteral(">= ")
                 : row.bound == CounterRow::Below ? QStringLiteral("< ")
                                                  : QStringLiteral("= "))
                + fixed(row.goal, 0);
        out << line << (over ? "   over the goal\n" : "\n");
    }
}

// The long reports' pages per second and peak memory, from their counters.
void printLongReport(const RatioReporter& reporter, const QStringList& engines)
{
    const QList<CounterRow> rows = {{"R1 month report/", "pages_per_second", "R1 pages/s", 100, CounterRow::AtLeast},
                                    {"R1 month report/", "peak_mb", "R1 peak memory MB", 400, CounterRow::Below},
                                    {"R2 whole report/", "pages_per_second", "R2 pages/s", 100, CounterRow::AtLeast},
                                    {"R2 whole report/", "peak_mb", "R2 peak memory MB", 400, CounterRow::Below}};
    printCounters(reporter, engines, QStringLiteral("summary report to PDF"), rows);
}

// Clients saving jobs at once: saves per second, the slowest save and the failures of each number
// of clients. Goals: no save fails; the slowest save ends within kSlowestSaveMs; the saves per
// second at least kSavesPerSecond.
void printManyWriters(const RatioReporter& reporter, const QStringList& engines)
{
    constexpr double kSlowestSaveMs = 2000;
    constexpr double kSavesPerSecond = 10;
    QList<CounterRow> rows;
    for (const int clients : {1, 8, 16, 32}) {
        const QString benchmark = QStringLiteral("W%1 writers/").arg(clients);
        rows.append({benchmark, "saves_per_second", QStringLiteral("W%1 saves/s").arg(clients), kSavesPerSecond,
                     CounterRow::AtLeast});
        rows.append({benchmark, "slowest_ms", QStringLiteral("W%1 slowest save ms").arg(clients), kSlowestSaveMs,
                     CounterRow::Below});
        rows.append({benchmark, "failures", QStringLiteral("W%1 failed saves").arg(clients), 0, CounterRow::Equal});
    }
    printCounters(reporter, engines, QStringLiteral("clients saving at once"), rows);
}

void printTimes(const RatioReporter& reporter, const QStringList& engines)
{
    QTextStream out(stdout);
    bool headed = false;
    for (const TimeGoal& goal : kTimeGoals) {
        QString line = QString::fromLatin1(goal.name).leftJustified(24);
        bool any = false;
        bool over = false;
        for (const QString& engine : engines) {
            const auto time = timeOf(reporter, QString::fromLatin1(goal.name) + QLatin1Char('/') + engine);
            line += (time ? fixed(*time, 1) : QStringLiteral("-")).leftJustified(12);
            any = any || time.has_value();
            over = over || (time && *time > goal.milliseconds);
        }
        if (!any)
            continue;
        if (!headed)
            printHeading(out, QStringLiteral("screens, ms"), engines);
        headed = true;
        line += QStringLiteral("< ") + fixed(goal.milliseconds, 0);
        out << line << (over ? "   over the goal\n" : "\n");
    }
}

// One line per measured operation: its ratio to its floor on every engine, and the goal.
void printRatios(const RatioReporter& reporter, const QStringList& engines, const QStringList& sizes)
{
    QTextStream out(stdout);
    printHeading(out, QStringLiteral("ratio to the floor"), engines);
    for (const Goal& goal : ratioGoals(sizes)) {
        QString line = (goal.key + QLatin1Char(' ') + goal.operation + QStringLiteral("/floor")).leftJustified(24);
        bool any = false;
        bool over = false;
        for (const QString& engine : engines) {
            const auto ratio =
                reporter.ratio((goal.key + QLatin1Char(' ') + goal.operation + QLatin1Char('/') + engine).toStdString(),
                               (goal.key + QStringLiteral(" floor/") + engine).toStdString());
            QString cell = QStringLiteral("-");
            if (ratio) {
                cell = fixed(*ratio, 2);
                over = over || *ratio > goal.limit;
                any = true;
            }
            line += cell.leftJustified(12);
        }
        if (!any)
            continue;
        line += QStringLiteral("<= ") + fixed(goal.limit, 1);
        if (over)
            line += QStringLiteral("   over the goal");
        out << line << "\n";
    }
    out.flush();
    printMonitoring(reporter, engines, sizes);
    printTimes(reporter, engines);
    printLongReport(reporter, engines);
    printManyWriters(reporter, engines);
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
    // As the program does, so that the lists are timed as its users meet them.
    common::ReadLocalTimeZoneOnce();
    if (argc > 1 && qstrcmp(argv[1], bench::kManyWritersClient) == 0)
        return bench::runManyWritersClient(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QStringList sizes;
    for (const bench::BenchLaboratory& laboratory : bench::benchLaboratories())
        sizes << laboratory.size();
    // First, while every laboratory is as generated: the jobs that the job save adds would be the
    // first laboratory's newest, and its first page would no longer compare with the larger one's.
    bench::registerMonitoringBenchmarks(bench::benchLaboratories());
    QStringList engines;
    for (bench::BenchEngine& engine : bench::benchEngines()) {
        engines << engine.name;
        bench::registerJobBenchmarks(engine);
        bench::registerListBenchmarks(engine);
        bench::registerTaskListBenchmarks(engine);
        bench::registerExpiredListBenchmarks(engine);
        bench::registerMrlBenchmarks(engine);
        bench::registerChangeRequestBenchmarks(engine);
        bench::registerScreenListBenchmarks(engine);
        bench::registerCertificateBatchBenchmarks(engine);
        bench::registerLongReportBenchmarks(engine);
        bench::registerManyWritersBenchmarks(engine);
    }
    bench::registerReportBenchmarks();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printRatios(reporter, engines, sizes);
    benchmark::Shutdown();
    // The benchmarks may hold windows of their own (a list kept between runs): they go while the
    // application still lives.
    benchmark::ClearRegisteredBenchmarks();
    return 0;
}
