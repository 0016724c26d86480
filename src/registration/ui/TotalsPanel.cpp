/*
 * Lets the user type a job's discount and VAT rates and shows the four amounts that follow from
 * them. The line total is pushed in by showJobTotal and kept in m_lineTotal, while the rates live
 * only in the two edit boxes. Both meet in the member ComputeJobTotals, which showJobTotal,
 * setDiscount and checkRate call and which leaves the arithmetic to the free function of that
 * name. During typing, checkRate tests just that the text is a number; the range is tested in
 * readRates, when the rates go into the job header.
 */
#include "registration/ui/TotalsPanel.h"

#include "common/MoneyText.h"
#include "registration/JobTotals.h"
#include "registration/ui/PanelWiring.h"
#include "widgets/FieldCheck.h"
#include "widgets/FormParts.h"
#include "widgets/KeyFilter.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

namespace pelmora::registration::ui {

using widgets::named;

namespace {

QLabel* amount(QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setMinimumWidth(110);
    return label;
}

} // namespace

TotalsPanel::TotalsPanel(QWidget* parent) : QFrame(parent)
{
    setObjectName(QStringLiteral("Picture2"));
    setFrameShape(QFrame::StyledPanel);
    txt_reg_DIS = named(new QLineEdit(this), "txt_reg_DIS");
    txt_reg_VAT = named(new QLineEdit(this), "txt_reg_VAT");
    // Three characters are enough for 100, the highest rate readRates accepts. 999 fits as well,
    // so the length does not replace the range test there.
    txt_reg_VAT->setMaxLength(3);
    for (QLineEdit* rate : {txt_reg_DIS, txt_reg_VAT})
        rate->setAlignment(Qt::AlignRight);
    lbl_reg_total = amount(this, "lbl_reg_total");
    lbl_reg_net_total = amount(this, "lbl_reg_net_total");
    txt_reg_VATX = amount(this, "txt_reg_VATX");
    lbl_reg_grand = amount(this, "lbl_reg_grand");

    // The VAT rate and its amount share a row.
    txt_reg_VAT->setFixedWidth(txt_reg_VAT->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 12);
    auto* vat = new QHBoxLayout;
    vat->addWidget(txt_reg_VAT);
    vat->addWidget(txt_reg_VATX, 1);
    auto* form = new QFormLayout(this);
    form->setVerticalSpacing(widgets::kCloseRowSpacing);
    form->setContentsMargins(widgets::kCloseMargins);
    form->addRow(QStringLiteral("Discount (%) :"), txt_reg_DIS);
    form->addRow(QStringLiteral("Total :"), lbl_reg_total);
    form->addRow(QStringLiteral("Net Total :"), lbl_reg_net_total);
    form->addRow(QStringLiteral("Vat"), vat);
    form->addRow(QStringLiteral("Grand Total :"), lbl_reg_grand);

    new widgets::KeyFilter(txt_reg_DIS, QStringLiteral("0123456789."), widgets::KeyFilter::KeepTab);
    new widgets::KeyFilter(txt_reg_VAT, QStringLiteral("0123456789"), widgets::KeyFilter::KeepTab);
    // textEdited comes from the user's typing and not from setText, so code that fills the boxes
    // has to see to the recomputing itself.
    connect(txt_reg_DIS, &QLineEdit::textEdited, this, [this] { checkRate(txt_reg_DIS, QStringLiteral("Discount")); });
    connect(txt_reg_VAT, &QLineEdit::textEdited, this, [this] { checkRate(txt_reg_VAT, QStringLiteral("Vat")); });
    WatchEdits(this, {}, [this] { emit edited(); });
}

void TotalsPanel::clear()
{
    txt_reg_VAT->setText(QStringLiteral("7"));
    txt_reg_DIS->setText(QStringLiteral("0.000000"));
}

void TotalsPanel::showJobTotal(std::optional<double> lineTotal)
{
    m_lineTotal = lineTotal;
    ComputeJobTotals();
}

void TotalsPanel::showRates(double vat, double discount)
{
    // VAT goes in first because setDiscount recomputes from both boxes; the other way round the
    // amounts would be worked out with the previous VAT.
    txt_reg_VAT->setText(QString::number(vat));
    setDiscount(common::PercentText(discount));
}

void TotalsPanel::setDiscount(const QString& discountText)
{
    txt_reg_DIS->setText(discountText);
    ComputeJobTotals();
}

void TotalsPanel::ComputeJobTotals()
{
    // The namespace is spelled out because the member of the same name hides the free function
    // here.
    const JobTotals totals = registration::ComputeJobTotals(m_lineTotal, txt_reg_DIS->text(), txt_reg_VAT->text());
    lbl_reg_total->setText(totals.total);
    lbl_reg_net_total->setText(totals.netTotal);
    txt_reg_VATX->setText(totals.vat);
    lbl_reg_grand->setText(totals.grand);
}

void TotalsPanel::checkRate(QLineEdit* box, const QString& word)
{
    if (box->text().isEmpty() || common::ShownNumber(box->text())) {
        ComputeJobTotals();
        return;
    }
    // The refused text is removed and the focus put back on the box. clear() does not emit
    // textEdited, so this check is not entered again for the emptied box.
    widgets::WarnInvalidNumber(word);
    box->clear();
    box->setFocus();
}

void TotalsPanel::mousePressEvent(QMouseEvent* event)
{
    // Only the panel's own background; a click on a box or an amount is theirs.
    if (event->button() == Qt::LeftButton && !childAt(event->position().toPoint()))
        emit closeRequested();
    QFrame::mousePressEvent(event);
}

void TotalsPanel::readRates(widgets::FieldCheck& check, JobHeader& header)
{
    const auto percentage = [&check](QLineEdit* box, const QString& word) {
        const std::optional<double> rate = check.numberOrEmpty(box, word);
        // 0 and 100 pass, 100.5 is refused. A refused number is still returned and lands in the
        // header, so the caller has to consult the check before using the header.
        if (rate && (*rate < 0 || *rate > 100)) {
            widgets::WarnInvalidNumber(word);
            check.fail(box);
        }
        return rate.value_or(0);
    };
    header.Discount = percentage(txt_reg_DIS, QStringLiteral("Discount"));
    header.Vat = percentage(txt_reg_VAT, QStringLiteral("VAT"));
}

} // namespace pelmora::registration::ui
