// W1, W8, W16, W32: that many desktop clients, each a process of its own with its own connection,
// save 20 jobs of 5 samples x 10 item lines each at once on one database through the job save,
// waiting for their turns among the writers as the desktop client does (without a Cancel). The
// counters: saves_per_second (the saves stored over the time from the start until the last client
// has ended), slowest_ms (the longest save a user waited for, the wait for the turn included) and
// failures (saves that were refused or failed).

#include "Benchmarks.h"
#include "LaboratoryParts.h"

#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "db/SiteSettings.h"
#include "registration/JobStore.h"

#include <QCoreApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>
#include <thread>

namespace pelmora::bench {

namespace {

constexpr int kClients[] = {1, 8, 16, 32};
constexpr int kJobsEach = 20;
constexpr int kSamples = 5;
constexpr int kLines = 10;
// How long a client may take to start, and all of them to save.
constexpr int kStartMs = 60000;
constexpr int kSavesMs = 600000;

// Waits for the turn as long as it takes, as the desktop client's progress dialog does until its
// Cancel is pressed.
class PatientWait : public db::StatementWait {
public:
    void wait(const std::function<bool()>& finished, const std::function<void()>&) override
    {
        while (!finished())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

// A new job of the newest receive date, with an empty batch box (the save hands out the next
// number) and unnumbered samples.
registration::JobSaveRequest clientJob(const LaboratoryParts& parts)
{
    registration::JobSaveRequest request = newJobRequest(parts);
    for (int s = 0; s < kSamples; ++s)
        request.samples << sampleWithItemLines(parts, QStringLiteral("Client sample %1").arg(s + 1));
    return request;
}

// What the clients of one run printed: one line per save, its milliseconds or "failed <reason>".
struct ClientSaves {
    int saved = 0;
    qint64 slowestMs = 0;
    QStringList failures;

    void read(const QString& output)
    {
        for (const QString& line : output.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
            bool number = false;
            const qint64 ms = line.toLongLong(&number);
            if (number) {
                ++saved;
                slowestMs = std::max(slowestMs, ms);
            } else if (line != QLatin1String("ready")) {
                failures << line;
            }
        }
    }
};

void manyWriters(benchmark::State& state, BenchEngine& engine, int clients)
{
    QTemporaryDir folder;
    const QString settingsFile = folder.filePath(QStringLiteral("database.ini"));
    db::SiteSettings site;
    site.connection = engine.db->settings();
    site.hasDatabase = true;
    site.save(settingsFile);
    ClientSaves saves;
    for (auto _ : state) {
        std::vector<std::unique_ptr<QProcess>> processes;
        for (int c = 0; c < clients; ++c) {
            auto& process = processes.emplace_back(std::make_unique<QProcess>());
            process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
            process->start(QCoreApplication::applicationFilePath(),
                           {QString::fromLatin1(kManyWritersClient), settingsFile, QString::number(kJobsEach)});
        }
        // Every client has connected and built its job before any saves.
        for (auto& process : processes) {
            while (!process->canReadLine() && process->waitForReadyRead(kStartMs)) {}
            if (process->readLine().trimmed() != "ready") {
                state.SkipWithError("a client did not start");
                return;
            }
        }
        QElapsedTimer all;
        all.start();
        for (auto& process : processes) {
            process->write("go\n");
            process->waitForBytesWritten();
        }
        for (auto& process : processes) {
            process->waitForFinished(kSavesMs);
            saves.read(QString::fromUtf8(process->readAllStandardOutput()));
        }
        state.SetIterationTime(double(all.nsecsElapsed()) / 1e9);
        const double seconds = double(all.elapsed()) / 1000;
        state.counters["saves_per_second"] = seconds > 0 ? saves.saved / seconds : 0;
    }
    if (!saves.failures.isEmpty())
        qWarning().noquote() << QStringLiteral("W%1 writers/%2 first failure:").arg(clients).arg(engine.name)
                             << saves.failures.first();
    state.counters["slowest_ms"] = double(saves.slowestMs);
    // A client that ended early failed the saves it did not report.
    state.counters["failures"] = double(clients * kJobsEach - saves.saved);
}

} // namespace

int runManyWritersClient(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 4) {
        out << "failed usage: " << kManyWritersClient << " SETTINGS-FILE JOBS\n";
        return 2;
    }
    QString problem;
    const std::optional<db::ConnectionSettings> settings = db::ConnectionSettings::fromSettings(arguments[2], &problem);
    if (!settings) {
        out << "failed " << problem << "\n";
        return 1;
    }
    try {
        db::Database db(*settings);
        db.open();
        PatientWait patient;
        db.setWriterWait(&patient);
        const registration::JobSaveRequest request = clientJob(readLaboratoryParts(db, kLines, 0));
        registration::JobStore store(db);
        out << "ready" << Qt::endl;
        QTextStream(stdin).readLine();
        for (int job = arguments[3].toInt(); job > 0; --job) {
            QElapsedTimer took;
            took.start();
            try {
                const registration::JobSaveOutcome outcome = store.save(request);
                if (outcome.result == registration::JobSaveResult::Saved)
                    out << took.elapsed() << "\n";
                else
                    out << "failed the save was refused (" << int(outcome.result) << ")\n";
            } catch (const db::DbError& error) {
                out << "failed " << error.logText().simplified() << "\n";
            }
        }
    } catch (const db::DbError& error) {
        out << "failed " << error.logText().simplified() << "\n";
        return 1;
    }
    return 0;
}

void registerManyWritersBenchmarks(BenchEngine& engine)
{
    BenchEngine* e = &engine;
    for (const int clients : kClients) {
        benchmark::RegisterBenchmark(
            QStringLiteral("W%1 writers/%2").arg(clients).arg(engine.name).toStdString().c_str(),
            [e, clients](benchmark::State& s) { manyWriters(s, *e, clients); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
    }
}

} // namespace pelmora::bench
