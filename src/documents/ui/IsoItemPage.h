#pragma once

#include "documents/IsoMarkStore.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::documents::ui {

// "ISO Item": which bodies accredit which analysis items. The upper SEARCH lists items by the
// search lists (and the body chosen in "ISO :"); the check list of active bodies gives the marks
// that SAVE sets on the ticked items; the lower SEARCH lists the items that carry marks (of the
// bodies ticked at the last click on the check list). Clicking a marked item shows it ticked
// above and ticks exactly its bodies.
class IsoItemPage : public QWidget {
    Q_OBJECT
public:
    IsoItemPage(common::AppState& state, QWidget* parent = nullptr);

    // The check list of active bodies read again, without ticks; the ticked bodies that the lower
    // SEARCH and REPORT filter by are kept.
    void FillBodyCheckList();
    // The search lists read again.
    void BindSearchCombos();
    // The bodies the lower SEARCH and REPORT filter by (ticked at the last click on the check list).
    const QList<qint64>& tickedBodyFilter() const { return m_tickedBodies; }

    void cmd_search_Click();
    void cmd_iso_search_Click();
    void Command1_Click();
    void cmd_iso_save_Click();
    void cmd_cus_delete_Click();
    void cmd_iso_report_Click();

private:
    void buildControls();
    IsoItemFilter listFilter() const;
    void FillMarkedItemList(bool quiet);
    void ListView_item_Click(const QModelIndex& index);
    void bodyList_Click();

    common::AppState& m_state;
    IsoMarkStore m_store;
    QList<qint64> m_tickedBodies; // the old hidden box txt_id

    QComboBox* combo_method;
    QComboBox* combo_item_code;
    QComboBox* combo_item_name;
    QComboBox* combo_iso;
    QTreeView* lst_lab_manager;
    QTreeView* lst_lab_manager1;
    QTreeView* ListView_item;
    QCheckBox* chk_all;
    QCheckBox* Check1;
    QPushButton* cmd_search;
    QPushButton* Command1;
    QPushButton* cmd_iso_save;
    QPushButton* cmd_cus_delete;
    QPushButton* cmd_iso_search;
    QPushButton* cmd_iso_report;
    widgets::QueryTableModel* m_items;
    widgets::QueryTableModel* m_bodies;
    widgets::QueryTableModel* m_marked;
};

} // namespace pelmora::documents::ui
