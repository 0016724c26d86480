#pragma once

#include "changes/ChangeCriteria.h"
#include "widgets/ListViewSorter.h"

#include <QHash>
#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QStackedWidget;
class QTabBar;
class QToolButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::widgets {
class ListPager;
}

namespace pelmora::changes::ui {

class ChangeFillPanel;
class ChangeGrid;
class ChangeListModel;
class ChangeSearchPanel;

// The change-request window ("LOQ "): approved and finished lines are found and put up for change
// in the grid of the first tab; the lines whose request waits and the denied requests are listed on
// the second and third tabs, by request kind (result or method).
//
// For the dialogs that it opens: cmd_st_search_Click() searches again with the criteria as they
// stand and refills the tab shown.
class FrmChang : public QWidget {
    Q_OBJECT
public:
    explicit FrmChang(shell::WindowContext& context);

    void cmd_st_search_Click();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    QWidget* buildButtons();
    void Form_Load();
    ChangeTab currentTab() const;
    RequestKind currentKind() const;
    void LoadChangeRequestRows(const ChangeCriteria& criteria);
    // The number of rows found, beside "Total Items :".
    void showFound(qint64 found);
    void setSendButtons(bool enabled);
    void tbsApp_Click();
    void requestKindClicked();
    void chk_all_Click();
    // The Check All box shows whether every line of the grid's search is ticked.
    void showEveryLineTicked();
    void cmd_clear_Click();
    void cmd_fill_Click();
    void cmd_save_Click();
    void lst_App_DblClick();
    bool eventFilter(QObject* watched, QEvent* event) override;

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    widgets::ListViewSorter m_sorter;
    bool m_hasSearched = false;
    bool m_searching = false;
    QHash<QString, qint64> m_methodIds; // the grid's method entries (code --> name)

    ChangeSearchPanel* m_panel;
    QTabBar* tbsApp;
    QGroupBox* Frame1;
    QRadioButton* Option3;
    QRadioButton* Option4;
    QStackedWidget* m_lists;
    ChangeGrid* m_grid;
    widgets::ListPager* m_pager; // reads the grid's lines a page at a time, counts them
    QTreeView* lst_App;
    ChangeListModel* m_listModel;
    ChangeFillPanel* m_fill;
    QCheckBox* chk_all;
    QLabel* Label6;
    QLabel* lblNoitem;
    QToolButton* cmd_fill;
    QToolButton* cmd_clear;
    QToolButton* cmd_save;
};

} // namespace pelmora::changes::ui
