/*
 * Turns the edited rows of the grid into result and method requests, then writes them through the
 * store one at a time. The first step touches no database: it fills a plan whose flags tell what
 * is wrong and whose request lists run parallel to lists of sample IDs. The flags have to be
 * looked at between the two steps, because sending writes whatever the lists hold without reading
 * them.
 */
#include "changes/ChangeRequestSend.h"

#include "common/DateTexts.h"
#include "common/ValueChecks.h"
#include "db/DbError.h"

namespace pelmora::changes {

namespace {

const QString kChangedByOthers = QStringLiteral(" already changed by another user, please search again");

} // namespace

QString SendPlan::refusal() const
{
    QStringList parts;
    if (missingNote)
        parts << QStringLiteral("Note require");
    if (badLod)
        parts << QStringLiteral("LOD format is not correct");
    if (badLoq)
        parts << QStringLiteral("LOQ format is not correct");
    return parts.join(QStringLiteral(", "));
}

SendPlan ChangeRequestSend::plan(const QList<EditedRow>& rows, const QHash<QString, qint64>& methodIds)
{
    SendPlan plan;
    for (const EditedRow& row : rows) {
        const QString note = row.note.trimmed();
        const bool asksResult = !row.newResult.trimmed().isEmpty() || !row.newUnit.trimmed().isEmpty()
                                || !row.newLod.trimmed().isEmpty() || !row.newLoq.trimmed().isEmpty()
                                || !row.newCommenceDate.trimmed().isEmpty();
        const QString method = row.newMethod.trimmed();
        const bool asksMethod = !method.isEmpty();
        // Tested before the note, so an unknown method is flagged even on a row that is then
        // dropped for having no note.
        if (asksMethod && !methodIds.contains(method))
            plan.unknownMethod = true;
        if (!asksResult && !asksMethod)
            continue;
        ++plan.requestedRows;
        if (note.isEmpty()) {
            plan.missingNote = true;
            continue;
        }
        if (asksResult) {
            const QString lod = row.newLod.trimmed();
            const QString loq = row.newLoq.trimmed();
            const std::optional<double> newLod = common::ParseNumber(lod);
            const std::optional<double> newLoq = common::ParseNumber(loq);
            // An empty field and a text that is no number both give an empty optional, so the text
            // itself is tested too. The continue also drops the row's method request, and a bad
            // LOD keeps the row's LOQ from being checked.
            if (!lod.isEmpty() && !newLod) {
                plan.badLod = true;
                continue;
            }
            if (!loq.isEmpty() && !newLoq) {
                plan.badLoq = true;
                continue;
            }
            const QString dateText = row.newCommenceDate.trimmed();
            const QDate date = common::DateLiteral(dateText);
            if (!dateText.isEmpty() && !common::IsValidDate(date)) {
                plan.badDate = true;
                continue;
            }
            ResultRequest request;
            request.line = row.line;
            request.oldValues = row.old;
            // Starts from the listed values and lays the typed ones over them: with 5 mg/l listed
            // and only 7 typed, the request holds 7 mg/l. An empty field therefore never clears a
            // value.
            request.newValues = row.old;
            if (!row.newResult.trimmed().isEmpty())
                request.newValues.result = row.newResult.trimmed();
            if (!row.newUnit.trimmed().isEmpty())
                request.newValues.unit = row.newUnit.trimmed();
            if (newLod)
                request.newValues.lod = newLod;
            if (newLoq)
                request.newValues.loq = newLoq;
            if (!dateText.isEmpty())
                request.newValues.commenceDate = date;
            request.note = row.note;
            plan.results.append(request);
            plan.resultSamples.append(row.sampleNo);
        }
        if (asksMethod && methodIds.contains(method)) {
            plan.methods.append({row.line, methodIds.value(method), row.oldMethodId, row.note});
            plan.methodSamples.append(row.sampleNo);
        }
    }
    return plan;
}

SendReport ChangeRequestSend::send(ChangeRequestStore& store, const SendPlan& plan, qint64 staffId)
{
    SendReport report;
    // The lines whose result request was written now hold 'CR'.
    QList<ChangeLineRef> changedResults;
    std::optional<QString> failure;
    // Runs one write unless an earlier one threw. With three requests and a DbError in the second,
    // the first is sent, the second is reported with the error and the third is reported without
    // calling the store. A line changed by others leaves failure empty, so the run goes on.
    const auto run = [&](const QString& sampleNo, const std::function<RequestOutcome()>& write) {
        if (failure) {
            report.notSent << sampleNo + QStringLiteral(" not sent after the error: ") + *failure;
            return false;
        }
        try {
            if (write() == RequestOutcome::Written) {
                report.sent << sampleNo;
                return true;
            }
            report.notSent << sampleNo + kChangedByOthers;
        } catch (const db::DbError& error) {
            failure = error.driverText();
            report.notSent << sampleNo + QStringLiteral(": ") + *failure;
        }
        return false;
    };
    for (qsizetype i = 0; i < plan.results.size(); ++i) {
        const ResultRequest& request = plan.results[i];
        if (run(plan.resultSamples[i], [&] { return store.requestResult(request, staffId); }))
            changedResults.append(request.line.line);
    }
    for (qsizetype i = 0; i < plan.methods.size(); ++i) {
        MethodRequest request = plan.methods[i];
        // The result request moved the line from, say, 'A' to 'CR', so the store must now look for
        // 'CR' or it would refuse the method request. seenStatus stays 'A' and is what gets stored
        // as old_status.
        if (changedResults.contains(request.line.line))
            request.line.expectedStatus = QStringLiteral("CR");
        run(plan.methodSamples[i], [&] { return store.requestMethod(request, staffId); });
    }
    return report;
}

} // namespace pelmora::changes
