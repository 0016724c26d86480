#pragma once

#include "commerce/PriceListPrint.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::widgets {
class QueryTableModel;
}
namespace pelmora::commerce {
class PriceTemplateStore;
}

namespace pelmora::commerce::ui {

class MatrixListBox;

// The tab "Report Matrix Filter" of the price-list screen: the active templates, the standard price
// list or the list for chosen sample matrices, the two matrix lists that the matrices are gathered
// in (search, ">>", "<<", Check All, drag and drop) and REPORT, which opens the list in a new viewer.
class PriceListPrintTab : public QWidget {
    Q_OBJECT
public:
    PriceListPrintTab(common::AppState& state, PriceTemplateStore& store, QWidget* parent = nullptr);

    // The active templates afresh; no template chosen and REPORT off (every change of tab).
    void FillActiveTemplateList();
    // Every active matrix in the list and none selected (the opening, entering the tab).
    void resetMatrixLists();
    // Forgets the chosen template (txt_template_id2).
    void forgetTemplate();
    std::optional<qint64> chosenTemplate() const { return m_templateId; }

    void cmd_mtx_search_Click();
    void cmd_matrix_add_Click();
    void cmd_matrix_move_Click();
    void cmd_mtx_print_Click();

private:
    void dg_template2_RowColChange();
    void showMatrices(const QList<MatrixEntry>& entries);
    void showCounts(bool selectedTrailingBlank);
    void enableMatrixControls();
    void clearCheckAll();

    common::AppState& m_state;
    PriceTemplateStore& m_store;
    PriceListPrint m_print;
    std::optional<qint64> m_templateId; // txt_template_id2
    widgets::QueryTableModel* m_templates;
    QTreeView* dg_template2;
    QRadioButton* opt_std;
    QRadioButton* opt_std_matrix;
    QGroupBox* Frame7;
    QGroupBox* Frame8;
    QLineEdit* txt_matrix_code;
    QLineEdit* txt_matrix_name;
    QPushButton* cmd_mtx_search;
    MatrixListBox* LstMatrix;
    MatrixListBox* LstSelected;
    QPushButton* cmd_matrix_add;
    QPushButton* cmd_matrix_move;
    QCheckBox* chk_matrix;
    QCheckBox* chk_selected;
    QLabel* lbl_matrix;
    QLabel* lbl_selected;
    QPushButton* cmd_mtx_print;
};

} // namespace pelmora::commerce::ui
