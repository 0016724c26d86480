#pragma once

#include "approval/LineRemarks.h"

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::approval::ui {

// "Remark (Reworked)": shows and stores the rework remark of one line. The opener sets the line in
// the hand-off (SelectedLineId, SelectedLineIsGroup, RemarksIsoText; "no show label" hides the ISO
// line) and opens it modally by its form name; showModal() is true when the remark was saved:
//
//     state.handOff.SelectedLineId = line.lineId;
//     state.handOff.SelectedLineIsGroup = line.isGroupLine;
//     state.handOff.RemarksIsoText = line.iso;
//     if (windows.showModal(shell::forms::frmremarks)) search();
//
// Save stores the box exactly as typed; Cancel, the close box and a click on the label
// "Remark (Reworked) :" store nothing. A line deleted meanwhile is reported and nothing is accepted.
class frmremarks : public QDialog {
    Q_OBJECT
public:
    explicit frmremarks(shell::WindowContext& context);

    void CommandButton1_Click(); // "Save"
    void CommandButton2_Click(); // "Cancel"

    QLabel* lbl_iso_label;
    QLabel* lbl_iso;
    QLabel* Label1;
    QPlainTextEdit* txt_remark;
    QPushButton* CommandButton1;
    QPushButton* CommandButton2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();

    common::AppState& m_state;
    const LineRef m_line;
    QString m_sampleNo;
};

} // namespace pelmora::approval::ui
