/*
 * Keeps three input boxes and five result labels in step with the total of the quotation's lines.
 * Input arrives by typing, by a stored quotation, by defaults or by a customer's discount, and
 * ComputeQuotationTotals turns it into the texts of the labels. The arithmetic is done by the
 * function of the same name in the commerce namespace; this class holds only the last line total
 * and the last discount amount. reset and showStored fill the boxes without recomputing, so the
 * labels follow only at the next showTotal, showDiscount or accepted typing.
 */
#include "commerce/ui/QuotationMoneyPanel.h"

#include "common/ValueText.h"
#include "widgets/KeyFilter.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace pelmora::commerce::ui {

using widgets::named;

namespace {

QLabel* amount(QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(QStringLiteral("0.00"), parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

QLineEdit* numberBox(QWidget* parent, const char* name, const QString& keys, int maxLength)
{
    auto* box = named(new QLineEdit(parent), name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(70);
    // A maxLength of 0 means no limit of its own. The sample and VAT boxes pass 3, so they take at
    // most 999, while the discount box passes 0 and also accepts a decimal point.
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    new widgets::KeyFilter(box, keys, widgets::KeyFilter::KeepTab);
    return box;
}

} // namespace

QuotationMoneyPanel::QuotationMoneyPanel(QWidget* parent) : QFrame(parent)
{
    setFrameShape(QFrame::StyledPanel);
    const QString digits = QStringLiteral("0123456789");
    txt_sample_qty = numberBox(this, "txt_sample_qty", digits, 3);
    txt_quo_DIS = numberBox(this, "txt_quo_DIS", digits + QLatin1Char('.'), 0);
    txt_quo_VAT = numberBox(this, "txt_quo_VAT", digits, 3);
    lbl_quo_total = amount(this, "lbl_quo_total");
    lbl_qty_total = amount(this, "lbl_qty_total");
    lbl_quo_net_total = amount(this, "lbl_quo_net_total");
    lbl_quo_VATX = amount(this, "lbl_quo_VATX");
    lbl_quo_grand = amount(this, "lbl_quo_grand");

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(QStringLiteral("Total :"), this), 0, 2, Qt::AlignRight);
    grid->addWidget(lbl_quo_total, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("No. of sample"), this), 1, 0, Qt::AlignRight);
    grid->addWidget(txt_sample_qty, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("qty :"), this), 1, 2, Qt::AlignRight);
    grid->addWidget(lbl_qty_total, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Discount (%) :"), this), 2, 0, Qt::AlignRight);
    grid->addWidget(txt_quo_DIS, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Net Total :"), this), 2, 2, Qt::AlignRight);
    grid->addWidget(lbl_quo_net_total, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Vat "), this), 3, 0, Qt::AlignRight);
    grid->addWidget(txt_quo_VAT, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral(" %  :"), this), 3, 2, Qt::AlignRight);
    grid->addWidget(lbl_quo_VATX, 3, 3);
    grid->addWidget(new QLabel(QStringLiteral("Grand Total :"), this), 4, 2, Qt::AlignRight);
    grid->addWidget(lbl_quo_grand, 4, 3);

    // textEdited fires only for typing, not for setText or clear, so the code can fill the boxes
    // without starting these checks.
    connect(txt_sample_qty, &QLineEdit::textEdited, this,
            [this] { checkBox(txt_sample_qty, QStringLiteral("Sample Qty")); });
    connect(txt_quo_DIS, &QLineEdit::textEdited, this, [this] { checkBox(txt_quo_DIS, QStringLiteral("Discount")); });
    connect(txt_quo_VAT, &QLineEdit::textEdited, this, [this] { checkBox(txt_quo_VAT, QStringLiteral("Vat")); });
    // Connected after the checks because Qt calls slots in the order of connection. When edited
    // goes out, the figures are already recomputed or the refused box already emptied.
    for (QLineEdit* box : {txt_sample_qty, txt_quo_DIS, txt_quo_VAT})
        connect(box, &QLineEdit::textEdited, this, &QuotationMoneyPanel::edited);
}

void QuotationMoneyPanel::reset()
{
    txt_quo_DIS->setText(QStringLiteral("0.00"));
    txt_quo_VAT->setText(QStringLiteral("7"));
    txt_sample_qty->setText(QStringLiteral("1"));
}

void QuotationMoneyPanel::showTotal(Cents total)
{
    // The total is kept because later changes to the boxes recompute from it without the lines
    // being passed again.
    m_total = total;
    ComputeQuotationTotals();
}

void QuotationMoneyPanel::ComputeQuotationTotals()
{
    // A blank discount is written back as "0.00" before the figures are computed, so the box shows
    // the value that was used. The other two boxes are passed on as they stand.
    if (txt_quo_DIS->text().trimmed().isEmpty())
        txt_quo_DIS->setText(QStringLiteral("0.00"));
    // The namespace is needed: inside the class the plain name finds the member, which takes no
    // arguments.
    const QuotationTotals totals =
        commerce::ComputeQuotationTotals(m_total, txt_sample_qty->text(), txt_quo_DIS->text(), txt_quo_VAT->text());
    lbl_quo_total->setText(totals.total);
    lbl_qty_total->setText(totals.qtyTotal);
    lbl_quo_net_total->setText(totals.netTotal);
    lbl_quo_VATX->setText(totals.vat);
    lbl_quo_grand->setText(totals.grand);
    // The discount's amount has no label of its own, so it is remembered here for shownTotals to
    // return with the rest.
    m_discountShown = totals.discount;
}

QuotationTotals QuotationMoneyPanel::shownTotals() const
{
    // The values are matched to the fields of QuotationTotals by position, so this order must
    // follow the order of declaration there. Most fields are filled from label texts, and a swap
    // would compile without complaint.
    return {lbl_quo_total->text(), lbl_qty_total->text(), lbl_quo_net_total->text(),
            lbl_quo_VATX->text(),  lbl_quo_grand->text(), m_discountShown};
}

void QuotationMoneyPanel::showStored(const StoredQuotation& quotation)
{
    const QuotationMoneyBoxes boxes = StoredMoneyBoxes(quotation);
    txt_quo_VAT->setText(boxes.vat);
    txt_quo_DIS->setText(boxes.discount);
    txt_sample_qty->setText(boxes.samples);
}

void QuotationMoneyPanel::showDiscount(const std::optional<double>& percent)
{
    // Without a percentage the box is emptied, and the recomputation that follows fills in "0.00".
    // A given percentage is first written with two decimals, so 12.345678 is cut to two places
    // before FormatTrimZeros sees it.
    txt_quo_DIS->setText(percent ? common::FormatTrimZeros(QString::number(*percent, 'f', 2)) : QString());
    ComputeQuotationTotals();
}

void QuotationMoneyPanel::writeInto(QuotationDraft& draft) const
{
    draft.DiscountText = txt_quo_DIS->text().trimmed();
    draft.VatText = txt_quo_VAT->text().trimmed();
    draft.SamplesText = txt_sample_qty->text().trimmed();
}

void QuotationMoneyPanel::focusOn(QuotationField field)
{
    // A field that has no box here gives a null pointer, and the focus stays where it was.
    QLineEdit* box = field == QuotationField::Discount  ? txt_quo_DIS
                     : field == QuotationField::Vat     ? txt_quo_VAT
                     : field == QuotationField::Samples ? txt_sample_qty
                                                        : nullptr;
    if (!box)
        return;
    box->setFocus();
    box->selectAll();
}

void QuotationMoneyPanel::checkBox(QLineEdit* box, const QString& word)
{
    if (IsQuotationNumber(box->text())) {
        ComputeQuotationTotals();
        return;
    }
    // The box is emptied after the message and without a recomputation, so the labels and
    // m_discountShown keep the figures of the last accepted input. clear does not raise
    // textEdited, so this check is not entered again.
    widgets::WarnInvalidNumber(word);
    box->clear();
    box->setFocus();
}

} // namespace pelmora::commerce::ui
