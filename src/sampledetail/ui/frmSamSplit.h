#pragma once

#include "common/AppState.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::sampledetail::ui {

// The caption of a draft kind (0 Normal, 1 MDL, 2 With LOQ, 3 With U value); "" for any other.
QString DraftKindCaption(int kind);

// The drafts of a sample with split reports, as the monitoring list offers them: the sample's
// split report numbers, and a preview of the whole sample and of the split report chosen, in the
// kind chosen in the list's menu (DraftCertificateKind). It writes nothing. It acts on the subject
// of its opening; an opener that shows it for another sample closes the open one first.
class frmSamSplit : public QDialog {
    Q_OBJECT
public:
    explicit frmSamSplit(shell::WindowContext& context);

    QListWidget* List1;
    QGroupBox* Frame1;
    QLabel* Label1;         // the sample ID
    QPushButton* Command3;  // "Preview": the whole sample
    QLabel* lblsamplesplit; // the split report chosen
    QPushButton* Command1;  // "Preview": the split report chosen
    QPushButton* Command2;  // "Close"

private:
    void Form_Load();
    void List1_Click();
    // mode 1: the whole sample; otherwise the split report shown in lblsamplesplit.
    void PreviewDraftCertificate(int mode);

    common::AppState& m_state;
    const common::WindowHandOff m_subject;
};

} // namespace pelmora::sampledetail::ui
