/*
 * Holds the job in memory and the window's state, and carries out the steps that the window's
 * parts share. refreshReceiptList takes the job through BuildReceiptList to the list and the
 * total, and applyRights carries the role's refusals to panels and menu. The panel pointers start
 * out null and must be set before a step that uses them runs.
 */
#include "registration/ui/RegistrationDesk.h"

#include "common/AppState.h"
#include "registration/FirstChemist.h"
#include "registration/ReceiptListRows.h"
#include "registration/StoredSampleIds.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "registration/ui/WindowFilling.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QAction>
#include <QMenu>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");

} // namespace

// Only references are kept, so both arguments must outlive the desk.
RegistrationDesk::RegistrationDesk(common::AppState& appState, shell::WindowRegistry& registry)
    : state(appState), windows(registry)
{
}

db::Database& RegistrationDesk::db()
{
    return state.db();
}

bool RegistrationDesk::denied(RegistrationAction action) const
{
    // Looked up with the current role on every call; no answer is kept.
    return RegistrationRights::table().denies(state.CurrentRoleCode, action);
}

SampleRecord* RegistrationDesk::currentSample()
{
    // With 3 samples, indexes 0 to 2 give a sample; no index, -1 or 3 gives null.
    const std::optional<int> index = job.CurrentSampleIndex;
    if (!index || *index < 0 || *index >= job.JobSamples.size())
        return nullptr;
    // Points into the list, so it must not be kept across adding or removing samples.
    return &job.JobSamples[*index];
}

void RegistrationDesk::markChanged()
{
    // A count instead of a flag, so that one fill can run inside another.
    if (filling == 0)
        registration.HasUnsavedChanges = true;
}

void RegistrationDesk::refreshReceiptList(std::optional<int> selectRowNumber)
{
    // A job shown without a rate takes "THB"; finding its rate refreshes the list on its own.
    if (!terms->hasExchangeRate())
        terms->chooseCurrency(QStringLiteral("THB"));
    // The rate is read only now, because the choice above may have set it.
    ReceiptList list = BuildReceiptList(job, terms->exchangeRate());
    // Taken before the list is moved away.
    registration.JobTotalAmount = list.total;
    receipt->showList(std::move(list));
    totals->showJobTotal(registration.JobTotalAmount);
    // Comes last, since showList has cleared the selection.
    if (selectRowNumber)
        receipt->selectRowNumber(*selectRowNumber);
}

void RegistrationDesk::clearSampleEntry()
{
    // Keeps the field changes made by clearing from counting as the user's edits.
    const WindowFilling ownFilling(filling);
    sampleEntry->clearSample();
    // Without an index, currentSample() gives null and the entry stands for a new sample.
    job.CurrentSampleIndex.reset();
}

void RegistrationDesk::buildAnalystLists()
{
    // The result is ignored, so callers go on even when the lists could not be read.
    widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(db(), job.JobSamples); });
}

void RegistrationDesk::applyRights()
{
    const ActionDenied refused = [this](RegistrationAction action) { return denied(action); };
    header->disableDenied(refused);
    sampleEntry->disableDenied(refused);
    customer->disableDenied(refused);
    const QList<std::pair<const char*, RegistrationAction>> menuEntries{
        {"mnunew", RegistrationAction::NewSample},
        {"mnudelsam", RegistrationAction::DeleteSample},
        {"MnuCopySample", RegistrationAction::CopySample},
    };
    // Each name must be the objectName of an action below receiptMenu.
    for (const auto& [name, action] : menuEntries)
        receiptMenu->findChild<QAction*>(QLatin1String(name))->setEnabled(!denied(action));
}

bool RegistrationDesk::checkStoredSampleIds()
{
    bool stored = false;
    // A failed query counts as not stored, but skips the message below, since nothing is known
    // about the IDs.
    if (!widgets::RunAction(kErrorTitle, [&] { stored = SampleIdsAreStored(db(), job); }))
        return false;
    if (!stored)
        widgets::tell({QStringLiteral("Pelmora"),
                       QStringLiteral("Sample ID has critical changed, please save this Batch ID"),
                       widgets::MessageKind::Information});
    return stored;
}

SamplePrintSubject RegistrationDesk::printSubject() const
{
    // Without a chosen sample the subject still carries the currency and the signature option.
    SamplePrintSubject subject{std::nullopt, terms->currencyCode(), sampleEntry->withESignature()};
    const std::optional<int> index = job.CurrentSampleIndex;
    if (!receipt->hasRows() || !index || *index < 0 || *index >= job.JobSampleCount())
        return subject;
    const SampleRecord& sample = job.JobSamples.at(*index);
    // A number that is set but empty stays empty; in every other case, also when none is set,
    // SampleNoShown() decides the text.
    subject.sampleNo = sample.SampleNo && sample.SampleNo->isEmpty() ? QString() : sample.SampleNoShown();
    return subject;
}

} // namespace pelmora::registration::ui
