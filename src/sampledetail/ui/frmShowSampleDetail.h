#pragma once

#include "common/AppState.h"
#include "sampledetail/JobDetail.h"
#include "sampledetail/PrintButtonStates.h"
#include "sampledetail/SampleHeader.h"

#include <QDialog>
#include <optional>

class QLabel;
class QPushButton;
class QTabWidget;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::sampledetail::ui {

class CertificatePrints;
class CertificateTab;
class SplitReportsPanel;
class ReplacePanel;
class ReplaceTab;
class SplitSampleTab;

// The sample detail window: one sample of a job with its report number, status, expiry date and
// lines, and the certificate, split-report and replacement work on it. Its subject is the copy of
// SelectedSampleRegisId, SelectedSampleNo and SelectedJobNo taken when it opened; it never acts
// on another sample. Every print, draft, update and split action stays disabled until the
// sample's header is found.
//
// The tabs live in their own classes: CertificateTab (0), SplitSampleTab (1) and the page of the
// tab "Replace" (2) in ReplaceTab; the prints and updates in CertificatePrints, the split reports of
// tab 1 in SplitReportsPanel, the corrections of tab 2 in ReplacePanel.
class frmShowSampleDetail : public QDialog {
    Q_OBJECT
public:
    explicit frmShowSampleDetail(shell::WindowContext& context);

    // Sets the print and update buttons from the job kind and the statuses of the sample's counted
    // lines (never an Update button for a role that may not update statuses), then reloads the
    // job-detail list and the note. The prints and updates call it after they have written; it
    // does nothing while no sample is shown.
    void RefreshPrintOptions();

    // "Print by do not update status": the four Print buttons and the four sub-certificate buttons
    // on or off, whatever the last refresh decided, until the next refresh.
    void setCertificatePrintsEnabled(bool enabled);

    // A print or update changed statuses: the window then closes as accepted, so that a modal
    // opener refreshes its lists.
    void noteStatusesChanged() { m_statusesChanged = true; }
    void reject() override;

    // The title of the window's error messages.
    static QString errorTitle();

    // What the window acts on: the hand-off as it was at opening, and the header found for it.
    const common::WindowHandOff& subject() const { return m_subject; }
    const std::optional<SampleHeader>& header() const { return m_header; }
    const std::optional<JobDetailSample>& DetailSamples() const { return m_detailSamples; }

    QLabel* lblSampleID;
    QLabel* lbl_batch_no;
    QLabel* lblreport_no;
    QPushButton* Command1; // "Cancel"
    QTabWidget* SSTab1;
    CertificateTab* certificateTab;
    SplitSampleTab* splitSampleTab;
    ReplaceTab* replaceTab;
    SplitReportsPanel* splitReports;
    CertificatePrints* certificatePrints;
    ReplacePanel* replacePanel;

private:
    void Form_Load();
    void cmd_sam_note_Click();
    void load();
    void showHeader();
    void ApplyPrintRoleRights();
    void applyTabAndPrintRights();
    void LoadJobDetail();
    void setSampleActionsEnabled(bool enabled);
    void applyPrintButtons();
    bool mayUpdateStatus() const;

    common::AppState& m_state;
    const common::WindowHandOff m_subject;
    std::optional<SampleHeader> m_header;
    std::optional<JobDetailSample> m_detailSamples;
    PrintButtonStates m_printButtons;
    bool m_statusesChanged = false;
};

} // namespace pelmora::sampledetail::ui
