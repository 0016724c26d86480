#pragma once

#include "config/TeamStore.h"
#include "widgets/ListViewSorter.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::config::ui {

class MethodList;

// The "Team  Assign" tab: the teams listed by section and leader; a team is its leader (picked
// from the active team leaders of the section shown), its document flag and the methods moved from
// "Method List" (methods of active items that no team holds) into "Method in Team" with ">>", "<<",
// "Remove All" or by dragging the current entry. Picking a leader who leads a team, or choosing a
// team's row, loads that team; SAVE writes the team and its methods whole. A section manager keeps
// to the own section.
class TeamTab : public QWidget {
    Q_OBJECT
public:
    explicit TeamTab(common::AppState& state, QWidget* parent = nullptr);

    // The window's load: the teams, the sections, the leaders and the first method list.
    void load();
    // Empties the tab (NEW, every change of the window's tab): no team, the lists of no team.
    void clear();

private:
    void buildForm();
    void connectControls();

    void cmdNew_Click();
    void cmdSearch_Click();
    void cmdSave_Click();
    void cmdDelete_Click();
    void cmdReport_Click();
    void cmdAdd_Click();
    void cmdRemove_Click();
    void cmdRemoveAll_Click();
    void dgTeam_RowChange(const QModelIndex& current);
    void db_team_section_LostFocus();
    void db_team_leader_Change();

    void refillTeams();
    void refillLeaders();
    void showTeam(qint64 teamId, bool requiresDocuments, qint64 updateStaff);
    void showNoTeam();
    // Refills "Method List" by the section, the search boxes and the methods in the team.
    void searchMethods();
    void showCounts();
    bool sectionMatches() const;
    std::optional<qint64> chosenLeader() const;
    bool keepsOwnSection() const;
    bool eventFilter(QObject* watched, QEvent* event) override;

    common::AppState& m_state;
    TeamStore m_store;
    std::optional<qint64> m_teamId;
    QString m_sectionLike;
    QString m_leaderLike;
    bool m_reloading = false;

    widgets::QueryTableModel* m_model = nullptr;
    widgets::ListViewSorter m_sorter;
    QComboBox* db_team_section = nullptr;
    QComboBox* db_team_leader = nullptr;
    QCheckBox* chk_TL_Req = nullptr;
    QLabel* lbl_tl_lastsave = nullptr;
    QTableView* dgTeam = nullptr;
    MethodList* LstMethod1 = nullptr;
    MethodList* LstMethod2 = nullptr;
    QLabel* lbl_method1 = nullptr;
    QLabel* lbl_method2 = nullptr;
    QLineEdit* txt_team_metCode = nullptr;
    QLineEdit* txt_team_metName = nullptr;
    QPushButton* cmd_team_MetSearch = nullptr;
    QPushButton* cmd_team_add = nullptr;
    QPushButton* cmd_team_rmv = nullptr;
    QPushButton* cmd_team_rmvall = nullptr;
    QPushButton* cmd_team_new = nullptr;
    QPushButton* cmd_team_save = nullptr;
    QPushButton* cmd_team_delete = nullptr;
    QPushButton* cmd_team_search = nullptr;
    QPushButton* cmd_team_rep = nullptr;
};

} // namespace pelmora::config::ui
