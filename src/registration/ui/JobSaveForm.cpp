#include "registration/ui/JobSaveForm.h"

#include "common/DateTexts.h"
#include "common/MoneyText.h"
#include "common/ValueChecks.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/CustomerPanel.h"
#include "registration/ui/InformationPanel.h"
#include "registration/ui/JobHeaderBar.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/TotalsPanel.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

// The typed date of a date box, when it holds a real one.
std::optional<QDate> typedDate(const QLineEdit* box)
{
    const QDate date = common::DateLiteral(widgets::MaskedText(box));
    return common::IsValidDate(date) ? std::optional(date) : std::nullopt;
}

// A refused check: the focus goes to the control that mends it; a date box gets its mask back
// and its whole text selected.
std::nullopt_t refuse(QWidget* focus)
{
    if (focus)
        focus->setFocus();
    return std::nullopt;
}

std::nullopt_t refuseDate(QLineEdit* box, bool moveFocus)
{
    if (moveFocus)
        box->setFocus();
    widgets::SelectMaskedBox(box, widgets::kDateMask);
    return std::nullopt;
}

std::nullopt_t refuseNumber(QLineEdit* box, const QString& word)
{
    widgets::WarnInvalidNumber(word);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

} // namespace

std::optional<JobHeader> ReadJobHeaderForSave(const JobHeaderPanels& panels, const QString& regisFlag)
{
    InformationPanel& information = *panels.information;
    TermsPanel& terms = *panels.terms;
    CustomerPanel& customer = *panels.customer;
    QLineEdit* batchBox = panels.header->msk_reg_batch_no;

    JobHeader h;
    h.RegisFlag = regisFlag;
    const bool noBatchNo = widgets::IsMaskedEmpty(batchBox);
    if (regisFlag == QLatin1String("I") && noBatchNo) {
        widgets::WarnPleaseEnter(QStringLiteral("Batch No."));
        return refuse(batchBox);
    }
    h.BatchNo = noBatchNo ? QString() : widgets::MaskedText(batchBox).trimmed();

    if (widgets::IsMaskedEmpty(information.msk_reg_rec_date)) {
        widgets::WarnPleaseEnter(QStringLiteral("receive date"));
        return refuseDate(information.msk_reg_rec_date, false);
    }
    const std::optional<QDate> received = typedDate(information.msk_reg_rec_date);
    if (!received) {
        widgets::WarnInvalidDate(QStringLiteral("Receive date "));
        return refuseDate(information.msk_reg_rec_date, false);
    }
    if (widgets::IsMaskedEmpty(information.msk_reg_due_date)) {
        widgets::WarnPleaseEnter(QStringLiteral("Due date "));
        return refuseDate(information.msk_reg_due_date, true);
    }
    const std::optional<QDate> due = typedDate(information.msk_reg_due_date);
    if (!due) {
        widgets::WarnInvalidDate(QStringLiteral("Due date "));
        return refuseDate(information.msk_reg_due_date, true);
    }
    if (*due < *received) {
        widgets::ShowWarning(QStringLiteral("Due date is less than Receive date"));
        return refuseDate(information.msk_reg_due_date, true);
    }
    h.ReceiveDate = *received;
    h.DueDate = due;

    h.ReceiveBy = ChosenId(information.db_reg_staff);
    if (!h.ReceiveBy) {
        widgets::WarnPleaseSelect(QStringLiteral("receive by "));
        return refuse(information.db_reg_staff);
    }
    h.CurrencyId = ChosenId(terms.db_reg_currency);
    if (!h.CurrencyId) {
        widgets::WarnPleaseSelect(QStringLiteral("currency"));
        return refuse(terms.db_reg_currency);
    }
    const QString rateText = terms.txt_reg_ex_rate->text().trimmed();
    if (rateText.isEmpty()) {
        widgets::WarnPleaseEnter(QStringLiteral("exchange rate"));
        return refuse(terms.txt_reg_ex_rate);
    }
    h.FlagUrgent = terms.cbo_reg_urgent->currentText().left(1);
    if (h.FlagUrgent.isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("flag urgent"));
        return refuse(terms.cbo_reg_urgent);
    }
    h.CustomerCert = customer.txt_reg_cer_name->text().trimmed();
    if (h.CustomerCert.isEmpty()) {
        widgets::WarnPleaseEnter(QStringLiteral("customer name"));
        return refuse(customer.cmd_inv_add);
    }
    // A rate of 0 or less would divide every price by nothing.
    h.ExRate = common::ParseNumber(rateText);
    if (!h.ExRate || *h.ExRate <= 0)
        return refuseNumber(terms.txt_reg_ex_rate, QStringLiteral("Exchange rate"));
    const std::optional<double> discount = common::ShownNumber(panels.totals->txt_reg_DIS->text());
    if (!panels.totals->txt_reg_DIS->text().trimmed().isEmpty() && (!discount || *discount < 0 || *discount > 100))
        return refuseNumber(panels.totals->txt_reg_DIS, QStringLiteral("Discount"));
    const std::optional<double> vat = common::ShownNumber(panels.totals->txt_reg_VAT->text());
    if (!panels.totals->txt_reg_VAT->text().trimmed().isEmpty() && (!vat || *vat < 0 || *vat > 100))
        return refuseNumber(panels.totals->txt_reg_VAT, QStringLiteral("VAT"));
    h.Discount = discount.value_or(0);
    h.Vat = vat.value_or(0);

    if (!widgets::IsMaskedEmpty(information.msk_reg_invDate)) {
        h.InvDate = typedDate(information.msk_reg_invDate);
        if (!h.InvDate) {
            widgets::WarnInvalidDate(QStringLiteral("Invoice date "));
            return refuse(information.msk_reg_invDate);
        }
    }
    h.CustomerId = customer.customerId();
    if (!h.CustomerId) {
        widgets::WarnPleaseSelect(QStringLiteral("customer"));
        return refuse(customer.cmd_jbl_cusid);
    }
    h.CustomerIdCer = customer.certificateCustomerId();
    if (!h.CustomerIdCer) {
        widgets::WarnPleaseSelect(QStringLiteral("customer name"));
        return refuse(customer.cmd_inv_add);
    }
    h.PhysicalCheckBy = ChosenId(terms.db_reg_check);
    if (!h.PhysicalCheckBy && !terms.db_reg_check->currentText().trimmed().isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("physical check by "));
        return refuse(terms.db_reg_check);
    }

    h.InvNo = information.txt_reg_inv->text().trimmed();
    h.TermOfPayment = terms.lbl_reg_ToP->currentText().trimmed();
    h.Remarks = terms.txt_reg_remarks->toPlainText().trimmed();
    h.PackagingDetail = terms.db_jbl_con->currentText();
    h.CusInvoiceAddress = customer.txt_reg_inv_add->text().trimmed();
    h.CustomerAddress = customer.txt_reg_cer_add->text().trimmed();
    h.MaSbs = terms.cbo_reg_ma_sbs->currentText();
    h.ReceptionNote = terms.txt_reg_note->toPlainText().trimmed();
    return h;
}

} // namespace pelmora::registration::ui
