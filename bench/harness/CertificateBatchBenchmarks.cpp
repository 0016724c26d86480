// CB: a batch of 30 final certificates of the generated laboratory to one PDF file, as the
// information window's multiple print makes it: the formula values of the whole batch read on the
// session's connection, then every document laid out and written by the report batch on a
// connection of its own. The floor lays out the same 30 documents one by one on the session's
// connection, their formula values read beforehand (not timed), and writes them as one PDF file,
// as the batch does. The samples are the first 30 by sample ID that a final batch may certify.

#include "Benchmarks.h"

#include "db/Query.h"
#include "reporting/PdfExport.h"
#include "reporting/ReportApplication.h"
#include "reporting/ReportBatch.h"
#include "sampledetail/CertificateDocuments.h"
#include "sampledetail/RangePrints.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <deque>
#include <map>

namespace pelmora::bench {

namespace {

constexpr int kBatchSize = 30;
// The sample IDs searched for printable samples, from the oldest.
constexpr int kSamplesSearched = 300;

const QString kReportFolder = QStringLiteral(PELMORA_REPORTS);

struct CertificateBatch {
    QList<sampledetail::CertificateRequest> requests;
    QList<reporting::BatchDocument> documents; // the requests' documents, with their values
    QString problem;                           // why there is no batch
};

QList<reporting::BatchDocument> documentsOf(db::Database& db, const QList<sampledetail::CertificateRequest>& requests)
{
    QList<reporting::BatchDocument> documents;
    for (const QList<reporting::BatchDocument>& ofRequest :
         sampledetail::CertificateDocuments(db).documentsOfEach(requests))
        documents << ofRequest;
    return documents;
}

// The requests that the page makes for a final batch of whole samples, e-signature ticked.
CertificateBatch findBatch(db::Database& db)
{
    CertificateBatch batch;
    db::Query oldest(db, QStringLiteral("SELECT sample_no FROM sample_regis_group WHERE sample_no <> ''"
                                        " GROUP BY sample_no ORDER BY sample_no LIMIT :searched"));
    oldest.bind(QStringLiteral(":searched"), kSamplesSearched).exec();
    QStringList sampleNos;
    while (oldest.next())
        sampleNos << oldest.text(0);
    if (sampleNos.isEmpty()) {
        batch.problem = QStringLiteral("no numbered sample in the laboratory");
        return batch;
    }
    const sampledetail::RangePrints range(db, {{sampleNos.first(), sampleNos.last()}});
    for (const sampledetail::RangeSample& sample : range.certificateSamples(false).printable.mid(0, kBatchSize)) {
        sampledetail::CertificateRequest request;
        request.subject = sample.sampleNo;
        request.jobKind = sampledetail::jobKindFromFlag(sample.regisFlag);
        request.print = sampledetail::CertificatePrint::Final;
        request.origin = sampledetail::CertificateOrigin::InformationWindow;
        request.eSignature = true;
        batch.requests << request;
    }
    if (batch.requests.size() < kBatchSize) {
        batch.problem = QStringLiteral("only %1 printable samples among the oldest %2")
                            .arg(batch.requests.size())
                            .arg(kSamplesSearched);
        return batch;
    }
    batch.documents = documentsOf(db, batch.requests);
    // Loads the templates and the fonts once, before either side is timed.
    const reporting::ReportApplication application(db, kReportFolder);
    batch.documents.first().open(application)->render();
    return batch;
}

void skip(benchmark::State& state, const QString& why)
{
    const std::string text = why.toStdString();
    state.SkipWithError(text.c_str());
}

const CertificateBatch& batchOf(BenchEngine& engine)
{
    static std::map<BenchEngine*, CertificateBatch> batches;
    auto it = batches.find(&engine);
    if (it == batches.end())
        it = batches.emplace(&engine, findBatch(*engine.db)).first;
    return it->second;
}

void batchToPdf(benchmark::State& state, BenchEngine& engine)
{
    const CertificateBatch& batch = batchOf(engine);
    if (!batch.problem.isEmpty()) {
        skip(state, batch.problem);
        return;
    }
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("batch.pdf"));
    const reporting::ReportBatch printer(engine.db->settings(), QStringList{kReportFolder},
                                         reporting::BatchPrinter{}); // PDF only: no printer
    const reporting::ReportBatch::Control control{[] { return false; }, [](int, int, const QString&) {}};
    int pages = 0;
    for (auto _ : state) {
        const reporting::BatchResult result =
            printer.run(documentsOf(*engine.db, batch.requests), reporting::BatchTarget::Pdf, pdf, control);
        if (!result.written() || result.printed.size() != kBatchSize) {
            skip(state, QStringLiteral("batch not written whole: ") + result.failure + QLatin1Char(' ')
                            + (result.skipped.isEmpty() ? QString() : result.skipped.first().reason));
            return;
        }
        pages = result.pages;
    }
    state.counters["pages"] = pages;
}

void oneByOneToPdf(benchmark::State& state, BenchEngine& engine)
{
    const CertificateBatch& batch = batchOf(engine);
    if (!batch.problem.isEmpty()) {
        skip(state, batch.problem);
        return;
    }
    const QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("floor.pdf"));
    const reporting::ReportApplication application(*engine.db, kReportFolder);
    for (auto _ : state) {
        std::deque<reporting::RenderedReport> rendered;
        QList<const reporting::RenderedReport*> output;
        for (const reporting::BatchDocument& document : batch.documents) {
            rendered.push_back(document.open(application)->render());
            output << &rendered.back();
        }
        reporting::PdfExport::write(pdf, output);
    }
}

} // namespace

void registerCertificateBatchBenchmarks(BenchEngine& engine)
{
    const std::string name = engine.name.toStdString();
    BenchEngine* e = &engine;
    benchmark::RegisterBenchmark(("CB batch/" + name).c_str(), [e](benchmark::State& s) { batchToPdf(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("CB floor/" + name).c_str(), [e](benchmark::State& s) { oneByOneToPdf(s, *e); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->UseRealTime();
}

} // namespace pelmora::bench
