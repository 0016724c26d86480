#pragma once

#include "registration/GroupItemListExchange.h"

#include <QDialog>
#include <any>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::registration::ui {

class CataloguePanel;
class LineOrderPanel;
struct LineChange;
class WorkLinesPanel;

// "Items": the modal window in which the receptionist chooses the analyses of one sample. It opens
// with a GroupItemListRequest (the job's samples, the sample, its MRL matrix, the job), edits a
// working copy of the sample's lines, and hands back a GroupItemListResult when it closes: the
// edited lines after OK or the close box, none after Cancel. Esc does nothing. Everything stays in
// memory: the registration window stores the lines when it saves the job.
//
// Parts, each in its own file: the catalogue side (CataloguePanel), the work-lines grid with the
// ISO marks (WorkLinesPanel, WorkLinesModel), the order and price controls (LineOrderPanel), and
// Add (the service AddAnalyses). Open it with ChooseSampleAnalyses().
class frmGroupitemList : public QDialog {
    Q_OBJECT
public:
    explicit frmGroupitemList(shell::WindowContext& context);

    // What the window handed back when it closed (also left for the opener in the context's reply).
    const GroupItemListResult& handedBack() const { return m_result; }

    void cmd_selItems_Click();   // "Add"
    void Command2_Click();       // "OK"
    void Command3_Click();       // "Cancel"
    void Command5_Click();       // "Remove"
    void cmd_group_edit_Click(); // "Change"
    void cmd_mrl_save_Click();   // "SAVE MRL"
    void cmd_iso_save_Click();   // "SAVE ISO"

protected:
    // The close box acts as OK.
    void reject() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void Form_Load();
    // Numbers and labels the lines, then rebuilds the grid and clears every tick.
    void fillWorkLinesGrid();
    void finish(bool cancelled);
    // Applies what Change asks; false when the list is as it was.
    bool applyChange(const LineChange& change);

    common::AppState& m_state;
    const GroupItemListRequest m_request;
    std::any* m_reply;
    QList<workflow::TestLineRecord> m_lines; // the working list (WorkTestLines)
    std::optional<QString> m_jobStatusText;  // the job's status word, once the window set one
    GroupItemListResult m_result;
    bool m_finished = false;

    CataloguePanel* m_catalogue;
    QPushButton* cmd_selItems;
    QPushButton* Command5;
    WorkLinesPanel* m_grid;
    QGroupBox* Frame4;
    QCheckBox* chk_apply_detection;
    QCheckBox* chk_apply_mrl;
    QPushButton* cmd_mrl_save;
    LineOrderPanel* m_order;
    QPushButton* Command2;
    QPushButton* Command3;
};

} // namespace pelmora::registration::ui
