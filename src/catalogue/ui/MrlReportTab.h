#pragma once

#include <QWidget>

class QComboBox;

namespace pelmora::common {
struct AppState;
}

namespace pelmora::catalogue::ui {

// The "     Report       " tab: the MRL values listed by analysis item (`db_print_item`, active
// items as name --> code, the item's name taken) and by matrix (`db_print_matrix`, the matrix
// names), each shown in a viewer of its own. An empty box lists every value row.
class MrlReportTab : public QWidget {
    Q_OBJECT
public:
    explicit MrlReportTab(common::AppState& state, QWidget* parent = nullptr);

    // Reads the item list and the matrix names (the names emptied).
    void load();
    // Reads the matrix names again (the box emptied).
    void LoadPrintMatrixNames();

private:
    void cmd_print_item_Click();
    void cmd_print_matrix_Click();

    common::AppState& m_state;
    QComboBox* db_print_item = nullptr;
    QComboBox* db_print_matrix = nullptr;
};

} // namespace pelmora::catalogue::ui
