#pragma once

#include "registration/JobModel.h"
#include "registration/RegistrationRights.h"
#include "registration/RegistrationState.h"
#include "registration/ui/SamplePrints.h"

#include <QString>
#include <optional>

class QMenu;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::db {
class Database;
}
namespace pelmora::shell {
class WindowRegistry;
}

namespace pelmora::registration::ui {

class CustomerPanel;
class InformationPanel;
class JobHeaderBar;
class ReceiptListPanel;
class SampleEntryPanel;
class TermsPanel;
class TotalsPanel;

// What the parts of the registration window work on together: the job in memory, the window's
// state, its panels and the steps that every part takes (the list refresh, the rights, the
// record of unsaved work). The window owns it and coordinates; the parts that act on samples
// share it, so that none of them holds the window.
class RegistrationDesk {
public:
    RegistrationDesk(common::AppState& appState, shell::WindowRegistry& registry);

    db::Database& db();
    bool denied(RegistrationAction action) const;
    // The sample that the entry edits, when it is a sample of the job.
    SampleRecord* currentSample();

    // Records that the job on the window differs from what was cleared, loaded or saved; every
    // step that changes the job in memory calls it. Nothing is recorded while the window fills
    // its own fields (WindowFilling on filling).
    void markChanged();
    // Rebuilds the receipt list from the job and the totals from it, then selects the row of that
    // number. An empty exchange rate first chooses "THB" and its rate.
    void refreshReceiptList(std::optional<int> selectRowNumber = {});
    // Empties the entry for a new sample (the MRL matrix choice stays).
    void clearSampleEntry();
    // Reads the first-chemist choices of every sample again.
    void buildAnalystLists();
    // Disables the editing buttons and menu entries that the user's role may not use; enables
    // nothing.
    void applyRights();
    // False, after telling the user, while a sample of the job carries a sample ID that no stored
    // line has.
    bool checkStoredSampleIds();
    // The sample of the list last chosen, with the print options of the window.
    SamplePrintSubject printSubject() const;

    common::AppState& state;
    shell::WindowRegistry& windows;
    JobModel job;
    RegistrationState registration;
    int filling = 0; // above 0 while the window fills its own fields

    JobHeaderBar* header = nullptr;
    CustomerPanel* customer = nullptr;
    InformationPanel* information = nullptr;
    SampleEntryPanel* sampleEntry = nullptr;
    ReceiptListPanel* receipt = nullptr;
    TermsPanel* terms = nullptr;
    TotalsPanel* totals = nullptr;
    QMenu* receiptMenu = nullptr;
};

} // namespace pelmora::registration::ui
