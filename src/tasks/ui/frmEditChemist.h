#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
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

namespace pelmora::tasks::ui {

class ReassignGridDelegate;
class TaskFilterPanel;

// "Multiple Update Task": finds task lines by the task filters (analyst, item and method as
// patterns), lets the user mark rows and put other analysts into them (in the grid or with Fill),
// and hands the marked lines to those analysts with Save (one transaction; a line whose analyst
// changed since the search is skipped and named), then searches again. The toolbar's right for
// "UPDATE TASK" is asked again here: a role denied it can search but not change anything.
class frmEditChemist : public QWidget {
    Q_OBJECT
public:
    explicit frmEditChemist(shell::WindowContext& context);

    widgets::MarkedGridModel* model() const { return m_model; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void Form_Load();
    bool mayUpdate() const;
    void cmd_search_Click();
    void cmd_fill_Click();
    void cmd_clear_Click();
    void cmd_save_Click();
    void actOnCell(const QModelIndex& index, bool byClick);
    void setFillEnabled(bool enabled);
    bool hasEdits() const;

    common::AppState& m_state;

    TaskFilterPanel* m_panel = nullptr;
    QTableView* fg = nullptr;
    QCheckBox* chk_all = nullptr;
    QComboBox* db_fill_staff = nullptr;
    QToolButton* cmd_fill = nullptr;
    QToolButton* cmd_clear = nullptr;
    QToolButton* cmd_save = nullptr;

    widgets::MarkedGridModel* m_model = nullptr;
    ReassignGridDelegate* m_delegate = nullptr;
    widgets::MarkedGridEditing* m_editing = nullptr;
};

} // namespace pelmora::tasks::ui
