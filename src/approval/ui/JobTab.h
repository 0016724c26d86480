#pragma once

#include "approval/ApprovalButtons.h"
#include "widgets/ListViewSorter.h"

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::approval::ui {

// The lab-manager or final tab of the approval screen: received period, sample ID, status tabs,
// the list of jobs ("Batch No", "Received Date", "Received  By", "Due  Date", "Customer", "Term of
// Payment" (hidden), "Packaging", "Physical Check", "Priority", "Status", "id" (hidden) and the job
// reference again (hidden)), "Check All" and the action buttons.
//
// The job list is a QueryTableModel over the rows of JobListQuery (sample_regis.id is the row's id).
class JobTab : public QWidget {
    Q_OBJECT
public:
    JobTab(ApprovalTab tab, common::AppState& state, ApprovalButtonStates& buttons, QWidget* parent = nullptr);

    // Presets the received period (one month back to today by the server's clock) and the sample
    // box, and shows the status tab that the tab starts on.
    void load(const QDateTime& serverNow);

    // The lab search or the final search: checks the received period (a date that does not read
    // stops the search at its box), lists the jobs of the period, sample ID and status, sets the
    // tab's buttons for the status; the lab search also unticks "Check All".
    void search();

    ApprovalTab tab() const { return m_tab; }
    int statusTab() const { return m_statusTab; }
    // Shows a status tab without searching (the screen's load).
    void setStatusTab(int statusTab);
    // Lists the status of a status tab from the next search on, the status tabs staying where they are.
    void listStatusTab(int statusTab) { m_statusTab = statusTab; }
    void showButtonStates();
    const ApprovalButtonStates& buttons() const { return m_buttons; }

    widgets::QueryTableModel* jobs() const { return m_model; }

    QLineEdit* msk_FRec;
    QLineEdit* msk_TRec;
    QLineEdit* msk_sample;
    QPushButton* cmd_search;
    QTabBar* statusTabs;
    QTreeView* list;
    QCheckBox* checkAll;
    QPushButton* cmd_approve;
    QPushButton* cmd_cancel;
    QPushButton* cmd_detail;
    QPushButton* cmd_view; // hidden

private:
    void buildLayout();
    void statusTab_Click(int statusTab);

    ApprovalTab m_tab;
    common::AppState& m_state;
    ApprovalButtonStates& m_buttons;
    widgets::QueryTableModel* m_model;
    widgets::ListViewSorter m_sorter;
    int m_statusTab = 0;
};

} // namespace pelmora::approval::ui
