#pragma once

#include "catalogue/MrlValueStore.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableView;
class QToolButton;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::widgets {
class MarkedGridEditing;
class MarkedGridModel;
}

namespace pelmora::catalogue::ui {

class MrlValueDelegate;

// The "   Assign MRL  " tab: the MRL values of the members of every matrix that the four criteria
// select, edited in place or filled into the ticked rows, and saved with SAVE: only the changed
// values of changed rows, on condition that nobody changed them meanwhile (those rows are named
// and skipped), in one transaction; then the search runs again.
class MrlValuesTab : public QWidget {
    Q_OBJECT
public:
    explicit MrlValuesTab(common::AppState& state, QWidget* parent = nullptr);

    // The lists of the criteria and the fill bar; the grid holds its header only.
    void load();
    // The tab was chosen: the matrix names are read again and the grid emptied (edits dropped).
    void tabChosen();
    // Edits that SAVE has not written.
    bool hasUnsavedChanges() const;

private:
    void build();
    void LoadSearchMatrixNames();
    void cmd_search_Click();
    void cmd_fill_Click();
    void cmd_clear_Click();
    void cmd_save_Click();
    void chk_all_Toggled(bool on);
    void actOnCell(const QModelIndex& index, bool byClick);
    void setFillEnabled(bool enabled);

    common::AppState& m_state;
    MrlValueStore m_store;
    widgets::MarkedGridModel* m_model = nullptr;
    MrlValueDelegate* m_delegate = nullptr;
    widgets::MarkedGridEditing* m_editing = nullptr;

    QComboBox* db_Item = nullptr;
    QComboBox* db_Method = nullptr;
    QComboBox* db_Country2 = nullptr;
    QComboBox* db_Matrix = nullptr;
    QToolButton* cmd_search = nullptr;
    QTableView* fg = nullptr;
    QCheckBox* chk_all = nullptr;
    QLineEdit* txt_mrl = nullptr;
    QComboBox* db_unit = nullptr;
    QLineEdit* txt_hqloq = nullptr;
    QLineEdit* txt_detected = nullptr;
    QCheckBox* chk_detection = nullptr;
    QCheckBox* chk_mrl = nullptr;
    QCheckBox* chk_half_mrl_item = nullptr;
    QToolButton* cmd_fill = nullptr;
    QToolButton* cmd_clear = nullptr;
    QToolButton* cmd_save = nullptr;
};

} // namespace pelmora::catalogue::ui
