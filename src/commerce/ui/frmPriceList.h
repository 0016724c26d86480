#pragma once

#include "commerce/PriceCatalogue.h"
#include "commerce/PriceTemplateRights.h"
#include "commerce/PriceTemplateStore.h"
#include "widgets/MouseWheelReceiver.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;
class QTreeView;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}
namespace pelmora::widgets {
class QueryTableModel;
}

namespace pelmora::commerce::ui {

class PriceCatalogueTrees;
class PriceListPrintTab;
class PriceRowModel;

// The price-list screen: the templates (named selections of catalogue items and groups, each row
// with a note) with NEW, COPY, SAVE and DELETE, the catalogue trees that rows are added from, the
// rows of the template shown, and the tab that prints price lists. A template is kept by its creator
// and by system support; others copy it into temporary templates of their own.
class frmPriceList : public QWidget, public widgets::MouseWheelReceiver {
    Q_OBJECT
public:
    explicit frmPriceList(shell::WindowContext& context);
    ~frmPriceList() override;

    void MouseWheel(int MouseKeys, int Rotation, int Xpos, int Ypos) override;

    void cmd_template_new_Click();
    void cmd_template_copy_Click();
    void cmd_template_save_Click();
    void cmd_template_delete_Click();
    void cmd_item_add_Click();
    void cmd_item_remove_Click();
    void cmd_note_add_Click();
    void chk_all_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* buildTemplateTab();
    QWidget* buildTemplateFrame(QWidget* parent);
    QWidget* buildRowArea(QWidget* parent);
    void FillTemplateList();
    void ClearTemplateFields();
    void dg_template_RowColChange();
    void LoadTemplateRows(qint64 templateId);
    void FlexGridItems_Click(const QModelIndex& index);
    void SSTab1_Click(int tab);
    void applyControls(const TemplateControls& controls);
    void showRowCount();
    int currentTemplateRow() const;
    PriceListUser user() const;
    PriceTemplateDraft readDraft() const;
    void showSaveRefusal(TemplateRefusal refusal);
    void reloadAfterSave(int formerRow);

    common::AppState& m_state;
    PriceTemplateStore m_store;
    PriceCatalogue m_catalogue;

    std::optional<qint64> m_templateId; // txt_template_id: the stored template shown
    std::optional<qint64> BaseTemplateId;
    QString BaseTemplateCode;
    bool TemplateListRefreshing = false;
    bool m_changed = false; // rows or fields changed since the last clear, load or save

    QTabWidget* SSTab1;
    QRadioButton* opt_default1;
    QRadioButton* opt_default2;
    QRadioButton* opt_status1;
    QRadioButton* opt_status2;
    QPlainTextEdit* txt_template_note;
    QPushButton* cmd_template_new;
    QPushButton* cmd_template_copy;
    QPushButton* cmd_template_save;
    QPushButton* cmd_template_delete;
    QTreeView* dg_template;
    widgets::QueryTableModel* m_templates;
    PriceCatalogueTrees* m_trees;
    QPushButton* cmd_item_add;
    QPushButton* cmd_item_remove;
    QCheckBox* chk_all;
    QTableView* FlexGridItems;
    PriceRowModel* m_rows;
    QLabel* lbl_item_total;
    QLineEdit* txt_item_note;
    QPushButton* cmd_note_add;
    PriceListPrintTab* m_print;
};

} // namespace pelmora::commerce::ui
