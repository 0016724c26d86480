// SAVE of the quotation window, and the pickers that SAVE sends the user to.
#include "commerce/ui/frmQuotation.h"

#include "commerce/QuotationItemPicker.h"
#include "commerce/ui/QuotationCustomerFrame.h"
#include "commerce/ui/QuotationMoneyPanel.h"
#include "common/AppState.h"
#include "common/ValueText.h"
#include "shell/ModalExchange.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace pelmora::commerce::ui {

// Collects the screen into one value without changing anything, so that the check and the store
// judge the same data. Texts are trimmed, so a box holding only blanks counts as empty; discount,
// VAT and samples stay texts here. An empty Id marks a new quotation.
QuotationDraft frmQuotation::readDraft() const
{
    QuotationDraft draft;
    draft.Id = m_quotationId;
    draft.DateText = widgets::MaskedText(msk_quo_date);
    draft.CustomerId = m_customer->customerId();
    draft.Name = m_customer->txt_quo_to->text().trimmed();
    draft.Address = m_customer->txt_quo_add->text().trimmed();
    draft.Attn = m_customer->txt_quo_attn->text().trimmed();
    draft.Tel = m_customer->txt_quo_tel->text().trimmed();
    draft.Fax = m_customer->txt_quo_fax->text().trimmed();
    draft.Mobile = m_customer->txt_quo_mobile->text().trimmed();
    draft.SampleDetail = txt_quo_detail->text().trimmed();
    draft.SampleQty = txt_quo_qty->text().trimmed();
    draft.PeriodAnalysis = txt_quo_period->text().trimmed();
    draft.Validity = txt_quo_vad->text().trimmed();
    draft.Remarks = txt_quo_mark->text().trimmed();
    draft.LabStaff = chosenApprover();
    draft.DiscountText = m_money->txt_quo_DIS->text().trimmed();
    draft.VatText = m_money->txt_quo_VAT->text().trimmed();
    draft.SamplesText = m_money->txt_sample_qty->text().trimmed();
    draft.PrintMdl = Chk_show_mdl->isChecked();
    draft.Lines = m_lines;
    return draft;
}

// Serves both the check before saving and a refusal from the store. The message comes first, then
// the user is taken to the cause: a missing customer or missing lines open their picker, the other
// fields get the focus.
void frmQuotation::showRefusal(const QuotationRefusal& refusal)
{
    switch (refusal.warning) {
    case QuotationWarning::PleaseEnter: widgets::WarnPleaseEnter(refusal.word); break;
    case QuotationWarning::PleaseSelect: widgets::WarnPleaseSelect(refusal.word); break;
    case QuotationWarning::InvalidDate: widgets::WarnInvalidDate(refusal.word); break;
    case QuotationWarning::InvalidNumber: widgets::WarnInvalidNumber(refusal.word); break;
    }
    // Selects the old number so that typing replaces it.
    const auto focusAll = [](QLineEdit* box) {
        box->setFocus();
        box->selectAll();
    };
    switch (refusal.field) {
    case QuotationField::Date: msk_quo_date->setFocus(); break;
    case QuotationField::Customer: Command3_Click(); break;
    case QuotationField::Address: m_customer->txt_quo_add->setFocus(); break;
    case QuotationField::SampleDetail: txt_quo_detail->setFocus(); break;
    case QuotationField::Approver: db_quo_labstaff->setFocus(); break;
    case QuotationField::Lines: cmd_quo_group_Click(); break;
    case QuotationField::Discount: focusAll(m_money->txt_quo_DIS); break;
    case QuotationField::Vat: focusAll(m_money->txt_quo_VAT); break;
    case QuotationField::Samples: focusAll(m_money->txt_sample_qty); break;
    }
}

void frmQuotation::Cmd_quo_save_Click()
{
    if (!allows(QuotationAction::Save))
        return;
    const QuotationDraft draft = readDraft();
    // Checked before the store is called; the store can still refuse the same draft below.
    if (const std::optional<QuotationRefusal> refusal = CheckQuotationDraft(draft)) {
        showRefusal(*refusal);
        return;
    }
    const QString shownRef = widgets::MaskedText(msk_quo_ref).trimmed();
    // A stored quotation keeps its number: if 24/00012 was loaded and the box now reads 24/00013,
    // the old number is put back and nothing is saved. A new quotation skips this test, since its
    // number comes back from the store.
    if (m_quotationId && shownRef != LoadedQuotationRef) {
        widgets::ShowWarning(QStringLiteral("You can not Change Ref no. from ") + LoadedQuotationRef + QStringLiteral("  to ") + shownRef);
        msk_quo_ref->setText(LoadedQuotationRef);
        return;
    }
    widgets::RunAction(kQuotationErrorTitle, [&] {
        const QuotationSaveOutcome outcome = m_store.save(draft, m_state.CurrentStaffId, m_state.CurrentRoleCode);
        switch (outcome.result) {
        case QuotationSaveOutcome::Result::Refused:
            // The refusal is read without a test, so the store must fill it whenever the result is
            // Refused.
            showRefusal(*outcome.refusal);
            return;
        case QuotationSaveOutcome::Result::NotAllowed:
            return;
        // The screen and its change mark stay as they are, so the typed work is not lost.
        case QuotationSaveOutcome::Result::Gone:
            widgets::WarnChangedByOthers({LoadedQuotationRef});
            return;
        case QuotationSaveOutcome::Result::Saved:
            break;
        }
        // The number must be in the box before LoadQuotation, which takes no argument. The reload
        // is also needed after a first save, because m_quotationId is not set here.
        LoadedQuotationRef = outcome.qtNo;
        widgets::ClearMaskedBox(msk_quo_ref, widgets::kBatchNoMask);
        msk_quo_ref->setText(outcome.qtNo);
        widgets::ShowWarning(QStringLiteral("Quotation Ref. No. ") + outcome.qtNo + QStringLiteral("  Saved Completely "));
        LoadQuotation();
        txt_price->clear();
        EnablePriceOfGroup(false);
    });
}

void frmQuotation::cmd_quo_group_Click()
{
    if (!allows(QuotationAction::PickItems))
        return;
    openItemPicker();
    // Takes the current cell away, after a cancelled pick as well, so that no grid row stays
    // current.
    MfgQuotation->setCurrentCell(-1, -1);
}

void frmQuotation::openItemPicker()
{
    // The picker starts from the present lines and hands back the complete list, which replaces
    // the old one; a cancel leaves lines, selection and change mark alone.
    const std::optional<ItemPickerResult> result =
        shell::askModal<ItemPickerResult>(m_windows, QStringLiteral("frmItemList"), ItemPickerRequest{m_lines});
    if (!result)
        return;
    m_lines = result->QuotationLines;
    m_row.reset();
    m_lineIndex.reset();
    FillQuotationGrid();
    markChanged();
}

void frmQuotation::Command3_Click()
{
    // Empties the search text left by an earlier window, which would otherwise make the picker
    // open searching for that name.
    m_state.handOff.CustomerSearchText.clear();
    if (!m_windows.showModal(QStringLiteral("frmCustomerList")) || !m_state.PickedCustomerId)
        return;
    // Read only after the id has shown a pick, because the plain values beside it still hold the
    // previous customer after a cancel.
    QuotationCustomer customer;
    customer.Id = m_state.PickedCustomerId;
    customer.Code = m_state.PickedCustomerCode;
    customer.Name = m_state.PickedCustomerName;
    customer.Name2 = m_state.PickedCustomerName2;
    customer.ContactName = m_state.PickedCustomerContactName;
    customer.ContactName2 = m_state.PickedCustomerContactName2;
    customer.Address = m_state.PickedCustomerAddress;
    customer.Address2 = m_state.PickedCustomerAddress2;
    customer.Tel = m_state.PickedCustomerTel;
    customer.Fax = m_state.PickedCustomerFax;
    customer.Mobile = m_state.PickedCustomerMobile;
    m_customer->showCustomer(customer);
    const std::optional<double> discount = m_state.PickedCustomerSpecialDiscount;
    // A discount of 7.5 is written as 7.50 before the trim. A customer without one empties the
    // box, so the previous customer's discount does not carry over; the totals are computed
    // afterwards because they depend on it.
    m_money->txt_quo_DIS->setText(discount ? common::FormatTrimZeros(QString::number(*discount, 'f', 2)) : QString());
    m_money->ComputeQuotationTotals();
    markChanged();
}

} // namespace pelmora::commerce::ui
