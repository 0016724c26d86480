#pragma once

#include "commerce/PriceCatalogue.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace pelmora::widgets {
class GroupCheckTree;
}

namespace pelmora::commerce::ui {

// The catalogue side of the price-list screen: the group tree ("Grouping": categories, groups,
// members) and the item tree ("Analysis Items ": item types and items) with their check marks, and
// the search frame that refills one of them. Add reads the ticked nodes through ticked().
class PriceCatalogueTrees : public QWidget {
    Q_OBJECT
public:
    PriceCatalogueTrees(PriceCatalogue& catalogue, QWidget* parent = nullptr);

    // Both trees with the whole catalogue (the group tree searching groups); the item tree shown.
    void fillAll();
    // The ticked items and groups under ticked categories, in tree order.
    TickedCatalogue ticked() const;
    void clearTicks();

    void cmd_item_search_Click();
    void cmd_item_clear_Click();

private:
    void SSTab2_Click(int tab);
    void fill(widgets::GroupCheckTree* tree, const QList<PriceTreeCategory>& categories);

    PriceCatalogue& m_catalogue;
    QTabWidget* SSTab2;
    widgets::GroupCheckTree* TreeView1;
    widgets::GroupCheckTree* TreeView2;
    QRadioButton* Option1; // Group
    QRadioButton* Option2; // Item
    QRadioButton* Option3; // Item In Group
    QLineEdit* txt_item_code;
    QLineEdit* txt_item_name;
    QPushButton* cmd_item_search;
    QPushButton* cmd_item_clear;
};

} // namespace pelmora::commerce::ui
