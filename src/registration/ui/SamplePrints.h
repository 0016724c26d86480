#pragma once

#include <QObject>
#include <QString>
#include <optional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::registration::ui {

class frmSample_regisJBL;

// The three prints of the sample last chosen in the receipt list: its label (cmd_jbi_label), its
// receipt (cmd_jbi_rep) and its physical-check sheet (Command5), each in a viewer of its own. The
// list's pop-up menu runs the same handlers. No right or status is asked: every role prints.
class SamplePrints : public QObject {
    Q_OBJECT
public:
    SamplePrints(common::AppState& state, frmSample_regisJBL& window);

    void cmd_jbi_label_Click();
    // With "e-Signature" ticked the viewer offers no export; PrintWithESignature is false afterwards.
    void cmd_jbi_rep_Click();
    void Command5_Click();

private:
    // The sample ID to print ("N/A" for a sample without one), the empty text for a sample whose ID
    // is blank, or nothing when no sample of the list is chosen.
    std::optional<QString> chosenSampleNo() const;

    common::AppState& m_state;
    frmSample_regisJBL& m_window;
};

} // namespace pelmora::registration::ui
