#pragma once

#include <QString>
#include <optional>

namespace pelmora::registration {

// The form-level state of the registration window, shared by every part of it: the job kind, what
// the window holds (a new job or a stored one), the job total the money fields start from, and
// whether anything on the window has changed since the job was cleared, loaded or saved.
struct RegistrationState {
    QString CurrentRegisFlag = QStringLiteral("L"); // "L" (shown JBL) or "I" (shown JBI)
    bool IsNewJob = true;                           // the job on the window is not stored yet
    QString LoadedBatchNo;                          // batch number of the stored job; "" for a new one
    QString JobIsoScope;                            // ISO scope of the job, shown under "ISO Scope :"
    // The lines' total in the job's currency; empty while the exchange rate cannot convert them.
    std::optional<double> JobTotalAmount = 0.0;
    bool EditingListedSample = false; // the sample entry shows a sample of the list
    bool ListClickLoadsSample = true; // false right after the list's pop-up menu opened
    QString CurrentJobStatusText = QStringLiteral("Sample Entered");
    std::optional<qint64> CurrentMrlMatrixId; // MRL matrix of the sample being edited
    bool HasUnsavedChanges = false;           // something changed since clear, load or save
};

} // namespace pelmora::registration
