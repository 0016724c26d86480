#pragma once

#include "commerce/ItemPickerCatalogue.h"
#include "commerce/QuotationItemPicker.h"
#include "widgets/ListViewSorter.h"

#include <QDialog>
#include <any>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableWidget;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}
namespace pelmora::widgets {
class GroupCheckTree;
class QueryTableModel;
}

namespace pelmora::commerce::ui {

// The item and group picker of a quotation: the catalogue's active groups with their members and
// its active single items, searched by code and name; Add turns the marked entries into lines of
// a working copy of the quotation's lines, Delete removes the marked rows of that copy, OK hands
// the copy back and Cancel or the close box hands back nothing.
class frmItemList : public QDialog {
    Q_OBJECT
public:
    explicit frmItemList(shell::WindowContext& context);

    void Command3_Click();
    void Command2_Click();
    void CommandButton1_Click();
    void cmd_del_Click();
    void cmd_OK_Click();

private:
    void FillItemList(const ItemPickerSearch& search);
    void FillGroupTree(GroupSearchKind kind, const ItemPickerSearch& search);
    void RefillChosenGrid();
    void SSTab1_Click(int tab);
    QList<qint64> tickedItemIds() const;

    common::AppState& m_state;
    std::any* m_reply;
    QList<workflow::TestLineRecord> m_lines; // ItemPickerLines: the working copy
    widgets::ListViewSorter m_sorter;

    QTabWidget* SSTab1;
    widgets::GroupCheckTree* TreeView1;
    QTreeView* ListView1;
    widgets::QueryTableModel* m_items;
    QRadioButton* Option1;
    QRadioButton* Option2;
    QRadioButton* Option3;
    QLineEdit* txt_item_code;
    QLineEdit* txt_item_name;
    QPushButton* Command3;
    QPushButton* Command2;
    QPushButton* cmd_del;
    QPushButton* CommandButton1;
    QTableWidget* FlexGridItems;
    QPushButton* cmd_OK;
    QPushButton* cmd_cancel;
};

} // namespace pelmora::commerce::ui
