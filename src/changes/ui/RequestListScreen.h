#pragma once

#include "changes/RequestSearch.h"

#include <QList>
#include <QWidget>
#include <optional>

class QLabel;
class QTabWidget;
class QTreeView;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::db {
class Query;
}

namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::widgets {
class ListViewSorter;
}

namespace pelmora::changes::ui {

class ChangeSearchPanel;
class RequestListModel;

// What the change-request screens share: the search panel over tabs of request lists, each list
// with its own sorter, and the counts "Total Items :" and "Found : n items". A search fills the
// list of the tab shown; the other tabs keep their rows until they are shown again.
//
// A screen adds its tabs (addList), lays itself out (finishLayout), runs load() once, and gives
// the query of a tab's list (listQuery). cmd_st_search_Click() is the search that the screen's
// decisions and dialogs run again when they are done.
class RequestListScreen : public QWidget {
    Q_OBJECT
public:
    void cmd_st_search_Click();

    int currentTab() const;
    RequestListModel* model(int tab) const { return m_models.value(tab); }
    QTreeView* list(int tab) const { return m_lists.value(tab); }

protected:
    explicit RequestListScreen(shell::WindowContext& context);

    void addList(const QString& caption, const char* listName, RequestListModel* model);
    // Places the panel, the tabs and the counts, with the screen's own controls under them.
    void finishLayout(QWidget* bottom);
    // Fills the panel's lists (analyst "ALL", no dates, "JBL"), clears the selection hand-off and
    // runs the first search.
    void load();

    // The executed query of a tab's list, or nothing when the screen refuses to list (it has
    // told the user why): the list and the counts stay as they are.
    virtual std::optional<db::Query> listQuery(const RequestSearch& search, int tab) = 0;
    // After every search, whether it ran or a date was refused.
    virtual void searchEnded() {}
    // A later search that found nothing.
    virtual void foundNothingAgain() {}
    // A double click or Enter on a row of a list that has rows.
    virtual void openRow(int tab, int row);
    // The tab shown changed.
    virtual void tabSwitched() { cmd_st_search_Click(); }

    void showEvent(QShowEvent* event) override;

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    ChangeSearchPanel* m_panel;
    QTabWidget* SSTab;
    QLabel* Label6;
    QLabel* lblNoitem;

private:
    void fill(const RequestSearch& search, int tab);
    void rowClicked(int tab, const QModelIndex& index);
    bool eventFilter(QObject* watched, QEvent* event) override;

    QList<RequestListModel*> m_models;
    QList<QTreeView*> m_lists;
    QList<widgets::ListViewSorter*> m_sorters;
    bool m_listFilledOnce = false;
    bool m_searching = false;
};

} // namespace pelmora::changes::ui
