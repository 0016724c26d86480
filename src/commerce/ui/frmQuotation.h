#pragma once

#include "commerce/QuotationRecord.h"
#include "commerce/QuotationRights.h"
#include "commerce/QuotationStore.h"
#include "commerce/ui/QuotationErrorTitle.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::commerce::ui {

class QuotationCustomerFrame;
class QuotationMoneyPanel;

// The quotation window: a header (customer, samples, staff), the lines chosen from the catalogue
// with their prices, and the money. NEW starts a quotation, Enter in the reference box loads a
// stored one (the reference button picks one), SAVE stores it (a new one numbered yy/nnnnn in its
// date's fiscal year), COPY turns it into a new one at today's catalogue prices, DELET deletes it and
// PRINT prints the stored one. The lines come from the item and group picker.
class frmQuotation : public QWidget {
    Q_OBJECT
public:
    explicit frmQuotation(shell::WindowContext& context);

    void cmd_quo_new_Click();
    void Cmd_quo_save_Click();
    void cmd_copy_job_Click();
    void cmd_quo_del_Click();
    void Command2_Click();
    void cmd_update_price_Click();
    void Command1_Click();
    void cmd_quo_group_Click();
    void Command7_Click();
    void Command3_Click();
    void LoadQuotation();
    const QList<workflow::TestLineRecord>& QuotationLines() const { return m_lines; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLayout();
    void ResetQuotationScreen();
    void SetQuotationGridHeader();
    void FillQuotationGrid();
    void showStored(const StoredQuotation& quotation);
    void showApprovers(const QList<ApproverChoice>& approvers, std::optional<qint64> chosen);
    std::optional<qint64> chosenApprover() const;
    void lookUpCustomerCode();
    void MfgQuotation_SelChange(int row);
    void EnablePriceOfGroup(bool enabled);
    void Optgroup_Click();
    void Optitem_Click();
    void openItemPicker();
    bool allows(QuotationAction action) const;
    QuotationDraft readDraft() const;
    void showRefusal(const QuotationRefusal& refusal);
    void markChanged() { m_changed = true; }

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    QuotationStore m_store;

    // The quotation on screen.
    QList<workflow::TestLineRecord> m_lines;              // QuotationLines
    std::optional<qint64> m_quotationId;        // the loaded quotation; empty for a new one
    QString LoadedQuotationRef;                 // its number as loaded or saved
    std::optional<int> m_row;                   // the grid row last selected (1 = first line)
    std::optional<int> m_lineIndex;             // the line that row belongs to (0-based)
    bool m_changed = false;                     // typed or chosen since the last NEW, load or save

    QLineEdit* msk_quo_ref;
    QPushButton* Command7;
    QLineEdit* msk_quo_date;
    QuotationCustomerFrame* m_customer;
    QLabel* txt_quo_staff;
    QComboBox* db_quo_labstaff;
    QLabel* txt_quo_sec;
    QLineEdit* txt_quo_detail;
    QLineEdit* txt_quo_qty;
    QLineEdit* txt_quo_period;
    QLineEdit* txt_quo_vad;
    QLineEdit* txt_quo_mark;
    QCheckBox* Chk_show_mdl;
    QTableWidget* MfgQuotation;
    QLabel* lbl_total_item;
    QuotationMoneyPanel* m_money;
    QGroupBox* Frame3;
    QLabel* lblpricegroup;
    QRadioButton* Optgroup;
    QRadioButton* Optitem;
    QLineEdit* txt_price;
    QPushButton* cmd_update_price;
    QPushButton* cmd_quo_new;
    QPushButton* Cmd_quo_save;
    QPushButton* cmd_quo_del;
    QPushButton* cmd_copy_job;
    QPushButton* Command1;
    QPushButton* Command2;
    QPushButton* cmd_quo_group;
};

} // namespace pelmora::commerce::ui
