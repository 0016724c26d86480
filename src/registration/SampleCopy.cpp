#include "registration/SampleCopy.h"

#include "registration/CatalogueRefresh.h"
#include "shell/MessageBoxes.h"

namespace pelmora::registration {

CopySampleOutcome AppendSampleCopy(JobModel& model, std::optional<int> sourceIndex, CatalogueReader& catalogue)
{
    CopySampleOutcome outcome;
    if (!sourceIndex || *sourceIndex < 0 || *sourceIndex >= model.JobSampleCount())
        return outcome;

    model.JobSamples.append(model.JobSamples.at(*sourceIndex));
    const int newIndex = int(model.JobSampleCount()) - 1;
    outcome.refresh = RefreshSampleFromCatalogue(model, newIndex, catalogue);
    if (outcome.refresh.refused()) {
        model.JobSamples.removeLast();
        outcome.status = CopySampleOutcome::Status::Refused;
        return outcome;
    }
    outcome.status = CopySampleOutcome::Status::Copied;
    outcome.newIndex = newIndex;
    return outcome;
}

void ShowCopySampleWarnings(const CopySampleOutcome& outcome)
{
    const QString separator = QStringLiteral(", ");
    switch (outcome.status) {
    case CopySampleOutcome::Status::NoSelection:
        shell::WarnPleaseSelect(QStringLiteral("sample"));
        return;
    case CopySampleOutcome::Status::Refused:
        shell::ShowWarning(QStringLiteral("The sample was not copied: no price in the catalogue for ")
                           + outcome.refresh.unpriced.join(separator));
        return;
    case CopySampleOutcome::Status::Copied:
        if (!outcome.refresh.leftOut.isEmpty())
            shell::ShowWarning(QStringLiteral("No longer in the catalogue, left out of the copy: ")
                               + outcome.refresh.leftOut.join(separator));
        return;
    }
}

} // namespace pelmora::registration
