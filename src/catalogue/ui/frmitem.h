#pragma once

#include "workflow/MasterTable.h"

#include <QList>
#include <QStringList>
#include <QWidget>

class QTabWidget;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
class MasterTabPage;
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::catalogue::ui {

class CatalogueTab;
class GroupTab;
class MatrixTab;

// The ANALYSIS ITEMS screen: the analysis catalogue on the six tabs of SSTab1. The tabs that keep
// a table are master-data tab pages; the screen reads the shared lists of their list boxes when it
// opens, refreshes the method lists after a method is saved or deleted and the category list of the
// items after a category is saved or a delete of one ends, and empties the first five tabs (boxes
// and remembered searches, not the lists) whenever another tab is chosen.
//
// The tabs "Grouping" and "Analysis Items" are catalogue tabs of their own (items, groups and their
// members); "Assign Matrix" keeps the items and groups of each matrix and is not emptied by a change
// of tab.
class frmitem : public QWidget {
    Q_OBJECT
public:
    explicit frmitem(shell::WindowContext& context);

protected:
    // Asks before typed work that is not saved is lost.
    void closeEvent(QCloseEvent* event) override;

private:
    void addTabs();
    shell::MasterTabPage* addPage(shell::MasterTabPage* page, const QString& caption);
    void load();
    void SSTab1_Click();
    void cmdPriceDate_Click();

    // Gives the entries to every list box of that name that a page has.
    void showList(const QStringList& boxes, const workflow::MasterChoices& entries);
    bool hasAnyBox(const QStringList& boxes) const;
    void reloadMethodLists();
    void reloadItemCategoryList();

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    QTabWidget* SSTab1 = nullptr;
    QList<shell::MasterTabPage*> m_pages;
    QList<CatalogueTab*> m_tabs;
    GroupTab* m_groups = nullptr;
    MatrixTab* m_matrix = nullptr;
};

} // namespace pelmora::catalogue::ui
