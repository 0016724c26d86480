#pragma once

#include "approval/ApprovalButtons.h"
#include "approval/ApprovalLine.h"
#include "approval/ApprovalLookups.h"
#include "approval/ItemSearch.h"
#include "widgets/ListViewSorter.h"

#include <QDateTime>
#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
}

namespace pelmora::approval::ui {

class ApprovalLinesModel;
class ResultFilterPanel;

// The lists of the approval screen's combos, read once when the screen opens.
struct ApprovalComboLists {
    QList<MethodChoice> methods;
    QStringList teamLeaders;
    QStringList staff;
};

// The team-leader or section-manager tab of the approval screen: filters, status tabs, the list of
// lines with its count, the LOD/LOQ/U boxes of the chosen line, "Check All" and the action
// buttons.
//
// search() is the tab's search (the Search button, Enter in a filter box, a section or team
// option, a status tab, a saved remark): it reads the filters, lists the lines of the status that
// the status tab stands for within the user's scope, and sets the tab's buttons by the button rule.
// The approve and rework handlers read the checked lines (lines()->checkedLines()), ask the states
// (buttons()) again before they write, and end with the refresh of the whole screen.
class ResultTab : public QWidget {
    Q_OBJECT
public:
    ResultTab(ApprovalTab tab, common::AppState& state, shell::WindowRegistry& windows, ApprovalButtonStates& buttons,
              QWidget* parent = nullptr);

    // Presets the filters and the list, and shows the status tab that the tab starts on.
    void load(const QDateTime& serverNow, const ApprovalComboLists& lists);

    void search();

    ApprovalTab tab() const { return m_tab; }
    int statusTab() const { return m_statusTab; }
    // Shows a status tab without searching (the screen's load).
    void setStatusTab(int statusTab);
    // Gives the tab's buttons the states of the button rule.
    void showButtonStates();

    ApprovalLinesModel* lines() const { return m_model; }
    const ApprovalButtonStates& buttons() const { return m_buttons; }

    ResultFilterPanel* filters;
    QTabBar* statusTabs;
    QTreeView* list;
    QLineEdit* txtmdl;
    QLineEdit* txtloq;
    QLineEdit* txtuvalue;
    QLabel* countLabel;
    QCheckBox* checkAll;
    QPushButton* cmd_approve;
    QPushButton* cmd_rework;
    QPushButton* cmd_view;
    QPushButton* cmd_viewPDF;
    QPushButton* cmd_mrl = nullptr; // section-manager tab only

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void statusTab_Click(int statusTab);
    void list_Click();
    void list_DblClick();
    void cmd_mrl_Click();
    void cmd_view_Click();
    void cmd_viewPDF_Click();
    // The highlighted line, or the first one when none is highlighted; nullptr for an empty list.
    const ApprovalLine* selectedLine() const;
    void updateTeamOptions();
    ItemScope scope() const;
    void showCount();

    ApprovalTab m_tab;
    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    ApprovalButtonStates& m_buttons;
    ApprovalLinesModel* m_model;
    widgets::ListViewSorter m_sorter;
    int m_statusTab = 0;
};

} // namespace pelmora::approval::ui
