#pragma once

#include "sampledetail/CertificateKind.h"
#include "sampledetail/CertificateRequest.h"
#include "sampledetail/PrintLog.h"
#include "sampledetail/SampleDetailRights.h"

#include <QObject>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::sampledetail::ui {

class CertificateTab;
class frmShowSampleDetail;

// The prints and updates of the tab "Certificate" of the sample detail window: the four Print and
// four Draft buttons of the certificates, the print counters, "Print by do not update status",
// the FSI and JBI updates, the receipt and job-summary prints, and on the tab "Split Sample" the
// sub-certificates and split drafts of the split report shown. It acts on the window's sample
// only, and only while its header was found.
//
// A final print is shown in a modal viewer; unless "Print by do not update status" is ticked, a
// print that the log would refuse shows no viewer, and the print is logged and the sample finished
// (PrintLog, one transaction) when the preview is first printed or exported: a preview closed
// without either writes nothing.
class CertificatePrints : public QObject {
    Q_OBJECT
public:
    CertificatePrints(frmShowSampleDetail& window, common::AppState& state);

    // Fills the four counters with the sample's prints of each kind ("0" for a kind without
    // prints). Throws DbError.
    void ShowPrintCounts();

    void printCertificate(CertificateKind kind);    // cmd_cer1 .. cmd_cer4
    void draftCertificate(CertificateKind kind);    // cmdcerI_draft .. cmdcerVI_draft
    void printSubCertificate(CertificateKind kind); // cmd_sub_cer1 .. cmd_sub_cer4: the split report shown
    void draftSplitReport(CertificateKind kind);    // the drafts of the menu "Report" of Listno
    void Check3_Click(bool ticked);
    void cmd_printFSI_Click();
    void cmd_udpate_JBI_Click();
    void cmd_ros_Click();
    void lbl_job_summary_Click();

private:
    // A final print: checked (unless "Print by do not update status" is ticked), laid out and
    // shown, logged under the window's sample at its first print or export; the counters and the
    // status follow in every case.
    void printFinal(CertificateKind kind, CertificateScope scope, const QString& subject, bool eSignature);
    void showDraft(CertificateKind kind, CertificateScope scope, const QString& subject);
    // Logs the print and finishes the sample; tells the user why when it is refused.
    bool logPrint(int printType);
    // Whether the log would take the print now; tells the user why not.
    bool mayLogPrint(int printType);
    void explainRefusal(FinishResult result);
    // Label14 takes the sample's status word again.
    void showSampleStatus();
    bool sampleShown() const;
    SampleDetailUser user() const;

    frmShowSampleDetail& m_window;
    common::AppState& m_state;
    CertificateTab* m_tab;
};

} // namespace pelmora::sampledetail::ui
