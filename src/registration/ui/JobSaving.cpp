/*
 * Takes SAVE through a row of gates, each of which ends the attempt with nothing returned when it
 * refuses: the permission, the header read from the panels, the samples, and last the database.
 * What passes is gathered in one JobSaveRequest, which JobStore stores or refuses. A refusal comes
 * back as a result for tellSaveRefused, while a failure is shown by RunAction.
 */
#include "registration/ui/JobSaving.h"

#include "common/AppState.h"
#include "registration/JobSaveChecks.h"
#include "registration/JobStore.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/JobSaveForm.h"
#include "registration/ui/RegistrationDesk.h"
#include "registration/ui/SampleAnalyses.h"
#include "registration/ui/SampleEditing.h"
#include "registration/ui/SampleEntryPanel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

namespace pelmora::registration::ui {

namespace {

// A failed save shows the error's description followed by three blanks.
const widgets::FailureBox kSaveFailure{QStringLiteral("Description Error"), widgets::MessageKind::Critical,
                                       QStringLiteral("   ")};

} // namespace

// Keeps references only, so the desk and both sample helpers have to outlive this object.
JobSaving::JobSaving(RegistrationDesk& desk, SampleEditing& samples, SampleAnalyses& analyses, QObject* parent)
    : QObject(parent), m_desk(desk), m_samples(samples), m_analyses(analyses)
{
}

std::optional<JobSaveOutcome> JobSaving::save()
{
    if (m_desk.denied(RegistrationAction::SaveJob))
        return std::nullopt;
    const RegistrationState& registration = m_desk.registration;
    const QList<SampleRecord>& samples = m_desk.job.JobSamples;
    const std::optional<JobHeader> read =
        ReadJobHeaderForSave({m_desk.header, m_desk.information, m_desk.customer, m_desk.terms, m_desk.totals},
                             registration.CurrentRegisFlag);
    if (!read)
        return std::nullopt;
    if (samples.isEmpty()) {
        widgets::WarnSelectSample();
        // The sample entry is where a sample is made: its items button, or its sample-type picker.
        if (m_desk.sampleEntry->fields().typeId.trimmed().isEmpty())
            m_samples.pickSampleType();
        else
            m_analyses.chooseItems();
        return std::nullopt;
    }
    if (HasDuplicateSample(samples)) {
        widgets::WarnAlreadyExisted(QStringLiteral("Sample"));
        return std::nullopt;
    }
    if (const std::optional<MissingLineId> missing = FindMissingLineId(samples)) {
        widgets::ShowWarning(MissingLineIdText(*missing));
        return std::nullopt;
    }

    JobSaveRequest request{*read, registration.LoadedBatchNo, samples, registration.JobIsoScope,
                           m_desk.state.CurrentStaffId};
    // An id from the header bar makes this the save of a job already stored; without one the
    // header goes on as the form gave it.
    if (const std::optional<qint64> storedId = m_desk.header->storedJobId())
        request.header.Id = storedId;

    // The scope question comes before the transaction; its answer is applied inside.
    std::optional<QString> currentScope;
    if (!widgets::RunAction(kSaveFailure,
                            [&] { currentScope = ScopeQuestionDue(m_desk.db(), request.header.Id, request.isoScope); }))
        return std::nullopt;
    // An empty currentScope means there is nothing to ask. On yes the request takes the current
    // scope, otherwise it keeps the one from JobIsoScope.
    if (currentScope
        && widgets::ask({QStringLiteral("Warning"),
                         QStringLiteral("Master in-out scope had changed, do you want to effect this batch?"),
                         widgets::MessageKind::WarningQuestion}))
        request.isoScope = *currentScope;

    std::optional<JobSaveOutcome> outcome;
    if (!widgets::RunAction(kSaveFailure, [&] { outcome = JobStore(m_desk.db()).save(request); }))
        return std::nullopt;
    // RunAction returned true, so the action ran to its end and outcome holds a value. A refusal
    // is a regular result here, not an error.
    if (outcome->result != JobSaveResult::Saved) {
        tellSaveRefused(*outcome);
        return std::nullopt;
    }
    return outcome;
}

void JobSaving::tellSaveRefused(const JobSaveOutcome& outcome)
{
    JobHeaderBar& header = *m_desk.header;
    // Puts the user back at an emptied batch box with the pick button enabled, so that another
    // number can be chosen. For a taken batch 12/34567 the text reads: Batch No. '12/34567'
    // already existed.
    const auto refuseBatchNo = [&](const QString& ending) {
        widgets::tell({QStringLiteral("Warning"), QStringLiteral("Batch No. '") + outcome.batchNo + ending,
                       widgets::MessageKind::Information});
        header.focusBatchNo();
        header.showBatchNo(QString());
        header.enableBatchPick(true);
    };
    // There is no default case, so a compiler can warn when JobSaveResult gains a value that is
    // not handled. Saved stands here only for that; save() never passes it.
    switch (outcome.result) {
    case JobSaveResult::BatchNotBooked:
        refuseBatchNo(QStringLiteral("' data not existed."));
        return;
    case JobSaveResult::BatchTaken:
        refuseBatchNo(QStringLiteral("' already existed."));
        return;
    case JobSaveResult::BatchExists:
        widgets::WarnAlreadyExisted(QStringLiteral("Batch no"));
        return;
    case JobSaveResult::JobGone:
        widgets::WarnChangedByOthers({QStringLiteral("JB") + m_desk.registration.CurrentRegisFlag + outcome.batchNo});
        return;
    case JobSaveResult::Saved:
        return;
    }
}

} // namespace pelmora::registration::ui
