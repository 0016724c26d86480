#pragma once

#include "registration/AnalysisAdd.h"
#include "registration/CatalogueBrowser.h"
#include "widgets/ListViewSorter.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeView;

namespace pelmora::widgets {
class GroupCheckTree;
class QueryTableModel;
}

namespace pelmora::registration::ui {

// The catalogue side of the analysis selection: the tab "Grouping" with the tree of active groups
// and their members, the tab "Analysis Items " with the list of active single items and the MRL
// values of the sample's matrix, and the search frame that refills either view. The user checks
// groups, members and items here; Add takes what is checked.
class CataloguePanel : public QWidget {
    Q_OBJECT
public:
    CataloguePanel(db::Database& db, std::optional<qint64> matrixMrlId, QWidget* parent = nullptr);

    // Fills both views with the whole catalogue, the list's tab chosen.
    void fillAll();
    // The control that Enter in the item list moves to.
    void setAddButton(QWidget* add) { m_add = add; }

    // What is checked: items in the list's order, groups in tree order.
    AnalysisSelection checkedSelection() const;
    void clearChecks();

    // Refills the tree (the groups or the groups of matching items), or the list, from the search.
    void fillGroupTree(const CatalogueSearch& search, GroupSearchBy by);
    void fillItemList(const CatalogueSearch& search);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildTabs();
    void buildSearch();
    void SSTab1_Click(int tab);
    void Command1_Click();
    void Command4_Click();

    QTabWidget* SSTab1;
    widgets::GroupCheckTree* TreeView1;
    QLabel* Label2;
    QTreeView* ListView1;
    QGroupBox* Frame2;
    QRadioButton* Option2; // "Item"
    QRadioButton* Option1; // "Group"
    QRadioButton* Option3; // "Item In Group"
    QLineEdit* txt_item_code;
    QLineEdit* txt_item_name;
    QPushButton* Command1; // "Search"
    QPushButton* Command4; // "Clear"

    CatalogueBrowser m_browser;
    std::optional<qint64> m_matrixMrlId;
    widgets::QueryTableModel* m_items = nullptr;
    widgets::ListViewSorter m_itemSorter;
    QWidget* m_add = nullptr;
};

} // namespace pelmora::registration::ui
