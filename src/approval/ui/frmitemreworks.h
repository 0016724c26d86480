#pragma once

#include "approval/DetailButtons.h"
#include "approval/DetailLineList.h"
#include "widgets/ListViewSorter.h"

#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::approval::ui {

class DetailLinesModel;

// "Approval": the detail window beside the approval screen, in which the lab manager, the assistant
// general manager and the support staff look through the leaf lines of many jobs at once and tick
// the ones to approve, rework or cancel. One modeless instance, opened by the approval screen's
// "Detail" and closed with it.
//
// The load presets the filters by role (status "Approved Result", or "Approved" and job type
// "MA/SBS" for AssistantGeneralManager) and searches. Every search (the default button, Enter in a filter, the end
// of an action, a saved remark) lists the lines afresh, unticked, and sets the action buttons by
// ApplyDetailButtonStates for the status it searched; the actions ask that rule again before they
// write. Esc prints the MRL caution report.
class frmitemreworks : public QDialog {
    Q_OBJECT
public:
    explicit frmitemreworks(shell::WindowContext& context);

    void cmd_print_report2_Click(); // the search
    DetailLinesModel* lines() const { return m_model; }
    // The status code of the last search that ran (empty for an empty or unknown status text).
    const QString& searchedStatus() const { return m_searchedStatus; }

signals:
    // Lines were approved, reworked or cancelled here: the lists that show them are out of date.
    void linesDecided();

public:
    QLabel* Label8;
    QComboBox* dbBatchNo;
    QComboBox* db_sampleID;
    QPushButton* Command1;
    QComboBox* DbAnalyst;
    QComboBox* cbo_task_status;
    QPushButton* cmd_print_report2;
    QPushButton* Command2;
    QLineEdit* msk_pr_FRec;
    QLineEdit* msk_pr_TRec;
    QComboBox* cbojobtype;
    QRadioButton* Option4;
    QRadioButton* Option5;
    QLineEdit* txtmdl;
    QLineEdit* txtloq;
    QLineEdit* txtuvalue;
    QRadioButton* optOwnSection;
    QRadioButton* OptBkSection;
    QComboBox* dbSection;
    QCheckBox* chk_either;
    QCheckBox* chk_caution;
    QCheckBox* chk_first_detection;
    QCheckBox* chk_unit_notice;
    QTreeView* lst_task;
    QCheckBox* Check1;
    QLabel* Label3;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QPushButton* Command3;
    QPushButton* cmd_lab_cancel;
    QPushButton* cmd_lab_rework;
    QPushButton* cmd_view_pdf;
    QPushButton* cmd_lab_mrl;
    QPushButton* cmd_lab_approve;
    QLabel* lbl_SE_Remark;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void connectEvents();
    void Form_Load();
    // The filters as a search; nothing after a refused date or section manager (shown, focused).
    std::optional<DetailSearch> readFilters();
    void showButtonStates();
    void showSelectedLimits();
    void spreadTick(int row, bool checked);
    // The highlighted line, or the first one when none is; nullptr for an empty list.
    const DetailLine* selectedLine() const;
    void db_sampleID_GotFocus();
    void cmd_lab_mrl_Click();
    void cmd_view_pdf_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    DetailLinesModel* m_model;
    widgets::ListViewSorter m_sorter;
    QString m_searchedStatus;
    DetailButtonStates m_buttons;
};

} // namespace pelmora::approval::ui
