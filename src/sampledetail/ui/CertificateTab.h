#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::sampledetail::ui {

class JobDetailList;

// The tab "Certificate" of the sample detail window: the sample's status, expiry date and
// revision, the certificate rows (Draft, Print, counter), the receipt and job-summary prints, the
// two Update buttons, "Print by do not update status", "e-Signature", the job-detail list and the
// note. The window sets what is shown and enabled; CertificatePrints handles the buttons.
class CertificateTab : public QWidget {
    Q_OBJECT
public:
    explicit CertificateTab(QWidget* parent = nullptr);

    QLabel* Label14;       // the sample's status word
    QLabel* Label13;       // "Expired Date :"
    QLabel* Label15;       // the expiry date
    QLabel* Label19;       // the sample ID
    QLineEdit* txt_revise; // the sample's revision text

    // One row per certificate kind, in print-type order: Normal, MDL, With LOQ, With U Value.
    std::array<QPushButton*, 4> draftButtons; // cmdcerI_draft, cmdcerII_draft, cmdcerIII_draft, cmdcerVI_draft
    std::array<QPushButton*, 4> printButtons; // cmd_cer1 .. cmd_cer4
    std::array<QLabel*, 4> counters;          // lbl_c1 .. lbl_c4
    std::array<QLabel*, 4> timesLabels;       // lbltimes1 .. lbltimes4

    QPushButton* cmd_ros;         // receipt of sample
    QLabel* Label6;               // "Job Summary"
    QPushButton* lbl_job_summary; // job summary print
    QLabel* lblstatusJBI;
    QPushButton* cmd_udpate_JBI;
    QLabel* Label10;
    QPushButton* cmd_printFSI;
    QCheckBox* Check3;   // "Print by do not update status"
    QCheckBox* chk_eSig; // "e-Signature": final prints and receipts without export

    JobDetailList* LVJobDetail;
    QPlainTextEdit* txt_sample_note;
    QPushButton* cmd_sam_note; // "Save": the note and the revision text of the sample

private:
    QGroupBox* certificateFrame();
    QGroupBox* reportFrame();
    QGroupBox* updateFrame();
};

} // namespace pelmora::sampledetail::ui
