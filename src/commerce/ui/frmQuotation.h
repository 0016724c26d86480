#pragma once

#include "commerce/QuotationRecord.h"
#include "commerce/QuotationRights.h"
#include "commerce/QuotationStore.h"
#include "commerce/ui/QuotationErrorTitle.h"

#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::commerce::ui {

class QuotationCustomerFrame;
class QuotationDetailsPanel;
class QuotationGroupPrice;
class QuotationLinesPanel;
class QuotationMoneyPanel;

// The quotation window: a header (customer, samples, staff), the lines chosen from the catalogue
// with their prices, and the money. NEW starts a quotation, Enter in the reference box loads a
// stored one (the reference button picks one), SAVE stores it (a new one numbered yy/nnnnn in its
// date's fiscal year), COPY turns it into a new one at today's catalogue prices, DELET deletes it and
// PRINT prints the stored one. The lines come from the item and group picker. The window keeps the
// quotation's lines and talks to the store and the pickers; its panels show the customer, the
// details, the lines, the price of a group and the money, and hand back what the user typed.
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
    void connectPanels();
    void ResetQuotationScreen();
    void FillQuotationGrid();
    void showStored(const StoredQuotation& quotation);
    void lookUpCustomerCode(const QString& code);
    void MfgQuotation_SelChange(int row);
    void openItemPicker();
    bool allows(QuotationAction action) const;
    QuotationDraft readDraft() const;
    void showRefusal(const QuotationRefusal& refusal);
    void markChanged() { m_changed = true; }

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    QuotationStore m_store;

    // The quotation on screen.
    QList<workflow::TestLineRecord> m_lines; // QuotationLines
    std::optional<qint64> m_quotationId;     // the loaded quotation; empty for a new one
    QString LoadedQuotationRef;              // its number as loaded or saved
    std::optional<int> m_row;                // the grid row last selected (1 = first line)
    std::optional<int> m_lineIndex;          // the line that row belongs to (0-based)
    bool m_changed = false;                  // typed or chosen since the last NEW, load or save

    QLineEdit* msk_quo_ref;
    QPushButton* Command7;
    QLineEdit* msk_quo_date;
    QPushButton* cmd_quo_new;
    QPushButton* Cmd_quo_save;
    QPushButton* cmd_quo_del;
    QPushButton* cmd_copy_job;
    QPushButton* Command1;
    QuotationCustomerFrame* m_customer;
    QuotationDetailsPanel* m_details;
    QuotationLinesPanel* m_linesPanel;
    QLabel* lbl_total_item;
    QuotationGroupPrice* m_groupPrice;
    QuotationMoneyPanel* m_money;
};

} // namespace pelmora::commerce::ui
