#pragma once

#include "catalogue/ItemBulkUpdate.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;
class QToolButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::widgets {
class MarkedGridEditing;
class MarkedGridModel;
}

namespace pelmora::catalogue::ui {

class ItemGridDelegate;

// "Multiple Update Item": finds items or groups, lets the user mark rows and change their method,
// analyst, limits (and for items the type and units) in the grid or with FILL, and writes the
// changed cells of the marked rows with SAVE (one transaction; a row changed by another user
// meanwhile is skipped and named), then searches again.
class frmEditItem : public QWidget {
    Q_OBJECT
public:
    explicit frmEditItem(shell::WindowContext& context);

    widgets::MarkedGridModel* model() const { return m_model; }

private:
    void build();
    void Form_Load();
    void cmd_search_Click();
    void cmd_fill_Click();
    void cmd_clear_Click();
    void cmd_save_Click();
    void chk_all_Toggled(bool on);
    void actOnCell(const QModelIndex& index, bool byClick);
    void setFillEnabled(bool enabled);

    common::AppState& m_state;
    ItemBulkUpdate m_store;
    bool m_searchedGroups = false;

    QLineEdit* txt_item_code = nullptr;
    QLineEdit* txt_item_name = nullptr;
    QComboBox* db_type = nullptr;
    QComboBox* db_method = nullptr;
    QComboBox* db_staff = nullptr;
    QRadioButton* opt_group = nullptr;
    QRadioButton* opt_item = nullptr;
    QToolButton* cmd_search = nullptr;
    QTableView* fg = nullptr;
    QCheckBox* chk_all = nullptr;
    QComboBox* db_fill_type = nullptr;
    QComboBox* db_fill_method = nullptr;
    QComboBox* db_fill_staff = nullptr;
    QLineEdit* txt_fill_lod = nullptr;
    QComboBox* db_fill_lod_unit = nullptr;
    QLineEdit* txt_fill_loq = nullptr;
    QComboBox* db_fill_loq_unit = nullptr;
    QLineEdit* txt_fill_uvalue = nullptr;
    QComboBox* db_fill_uvalue_unit = nullptr;
    QToolButton* cmd_fill = nullptr;
    QToolButton* cmd_clear = nullptr;
    QToolButton* cmd_save = nullptr;

    widgets::MarkedGridModel* m_model = nullptr;
    ItemGridDelegate* m_delegate = nullptr;
    widgets::MarkedGridEditing* m_editing = nullptr;
};

} // namespace pelmora::catalogue::ui
