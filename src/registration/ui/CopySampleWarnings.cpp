#include "registration/ui/CopySampleWarnings.h"

#include "widgets/MessageBoxes.h"

namespace pelmora::registration::ui {

void ShowCopySampleWarnings(const CopySampleOutcome& outcome)
{
    const QString separator = QStringLiteral(", ");
    switch (outcome.status) {
    case CopySampleOutcome::Status::NoSelection:
        widgets::WarnPleaseSelect(QStringLiteral("sample"));
        return;
    case CopySampleOutcome::Status::Refused:
        widgets::ShowWarning(QStringLiteral("The sample was not copied: no price in the catalogue for ")
                           + outcome.refresh.unpriced.join(separator));
        return;
    case CopySampleOutcome::Status::Copied:
        if (!outcome.refresh.leftOut.isEmpty())
            widgets::ShowWarning(QStringLiteral("No longer in the catalogue, left out of the copy: ")
                               + outcome.refresh.leftOut.join(separator));
        return;
    }
}

} // namespace pelmora::registration::ui
