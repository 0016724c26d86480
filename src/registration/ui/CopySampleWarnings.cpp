/*
 * Turns the outcome of a copy into at most one warning. A missing selection is reported first;
 * otherwise the catalogue refresh decides, and one that neither refused nor left anything out
 * shows nothing.
 */
#include "registration/ui/CopySampleWarnings.h"

#include "widgets/MessageBoxes.h"

namespace pelmora::registration::ui {

void ShowCopySampleWarnings(const CopySampleOutcome& outcome)
{
    if (outcome.status == CopySampleOutcome::Status::NoSelection)
        widgets::WarnPleaseSelect(QStringLiteral("sample"));
    else
        ShowCatalogueRefreshWarnings(outcome.refresh, QStringLiteral("sample"));
}

void ShowCatalogueRefreshWarnings(const CatalogueRefreshOutcome& refresh, const QString& subject)
{
    const QString separator = QStringLiteral(", ");
    // A refusal outranks analyses left out. For a job with A and B unpriced the text ends "no
    // price in the catalogue for A, B".
    if (refresh.refused())
        widgets::ShowWarning(QStringLiteral("The %1 was not copied: no price in the catalogue for ").arg(subject)
                             + refresh.unpriced.join(separator));
    else if (!refresh.leftOut.isEmpty())
        widgets::ShowWarning(QStringLiteral("No longer in the catalogue, left out of the copy: ")
                             + refresh.leftOut.join(separator));
}

} // namespace pelmora::registration::ui
