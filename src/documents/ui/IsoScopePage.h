#pragma once

#include "documents/IsoMarkStore.h"

#include <QWidget>

class QPushButton;
class QRadioButton;
class QTableView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::documents::ui {

// "Set In-Out Scope": the laboratory's current ISO scope and its history, newest first. SAVE adds
// the chosen scope unless it is the current one.
class IsoScopePage : public QWidget {
    Q_OBJECT
public:
    IsoScopePage(common::AppState& state, QWidget* parent = nullptr);

    // The history read again, and the current scope chosen.
    void load();
    void cmd_save_Click();

private:
    void FillScopeGrid();

    common::AppState& m_state;
    IsoScopeStore m_store;
    widgets::QueryTableModel* m_model;
    QRadioButton* ISO_inscope;
    QRadioButton* ISO_outscope;
    QPushButton* cmd_save;
    QTableView* dtg_active;
};

} // namespace pelmora::documents::ui
