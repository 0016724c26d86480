#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::registration::ui {

// What the prints of the registration window print: the sample last chosen in the receipt list
// and the options of the window.
struct SamplePrintSubject {
    // The sample ID to print ("N/A" for a sample without one), the empty text for a sample whose ID
    // is blank, or nothing when no sample of the list is chosen.
    std::optional<QString> sampleNo;
    QString currency;
    bool withESignature = false;
};

// The three prints of the sample last chosen in the receipt list: its label (cmd_jbi_label), its
// receipt (cmd_jbi_rep) and its physical-check sheet (Command5), each in a viewer of its own. The
// list's pop-up menu runs the same handlers. No right or status is asked: every role prints. The
// window answers what to print when a print is asked for.
class SamplePrints : public QObject {
    Q_OBJECT
public:
    SamplePrints(common::AppState& state, std::function<SamplePrintSubject()> subject, QObject* parent);

    void cmd_jbi_label_Click();
    // With "e-Signature" ticked the viewer offers no export; PrintWithESignature is false afterwards.
    void cmd_jbi_rep_Click();
    void Command5_Click();

private:
    common::AppState& m_state;
    std::function<SamplePrintSubject()> m_subject;
};

} // namespace pelmora::registration::ui
