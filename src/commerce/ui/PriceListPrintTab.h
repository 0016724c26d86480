#pragma once

#include <QWidget>
#include <optional>

class QPushButton;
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

// The tab "Report Matrix Filter" of the price-list screen: the active templates, the report kind,
// the matrices to print for and REPORT.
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

private:
    void dg_template2_RowColChange();

    common::AppState& m_state;
    PriceTemplateStore& m_store;
    std::optional<qint64> m_templateId; // txt_template_id2
    widgets::QueryTableModel* m_templates;
    QTreeView* dg_template2;
    QPushButton* cmd_mtx_print;
};

} // namespace pelmora::commerce::ui
