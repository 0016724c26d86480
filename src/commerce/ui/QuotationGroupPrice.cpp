/*
 * Shows and edits the price of one test line, either as a price for the whole group or as the sum
 * of its members. showLine keeps a copy of the line, and showChoice fills the price box from that
 * copy when the user switches between the two. chargesGroupPrice and amount report what is on
 * screen; nothing here writes to the copied line.
 */
#include "commerce/ui/QuotationGroupPrice.h"

#include "common/MoneyText.h"
#include "widgets/NamedControl.h"
#include "workflow/GroupLinePricing.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora::commerce::ui {

using widgets::named;

QuotationGroupPrice::QuotationGroupPrice(QWidget* parent) : QGroupBox(parent)
{
    setObjectName(QStringLiteral("Frame3"));
    lblpricegroup = named(new QLabel(QStringLiteral("Price of Group"), this), "lblpricegroup");
    // The two radio buttons share this frame as parent, so checking one unchecks the other.
    Optgroup = named(new QRadioButton(QStringLiteral("Group"), this), "Optgroup");
    Optitem = named(new QRadioButton(QStringLiteral("Item"), this), "Optitem");
    Optgroup->setChecked(true);
    txt_price = named(new QLineEdit(this), "txt_price");
    txt_price->setAlignment(Qt::AlignRight);
    cmd_update_price = named(new QPushButton(QStringLiteral("Update"), this), "cmd_update_price");
    auto* grid = new QGridLayout(this);
    grid->addWidget(lblpricegroup, 0, 0, 1, 2);
    grid->addWidget(Optgroup, 1, 0);
    grid->addWidget(Optitem, 1, 1);
    grid->addWidget(txt_price, 2, 0);
    grid->addWidget(cmd_update_price, 2, 1);

    // clicked does not fire for setChecked, which is why showLine calls showChoice itself.
    connect(Optgroup, &QRadioButton::clicked, this, &QuotationGroupPrice::showChoice);
    connect(Optitem, &QRadioButton::clicked, this, &QuotationGroupPrice::showChoice);
    connect(cmd_update_price, &QPushButton::clicked, this, &QuotationGroupPrice::updateClicked);
    connect(txt_price, &QLineEdit::textEdited, this, &QuotationGroupPrice::edited);
}

void QuotationGroupPrice::showLine(const TestLineRecord& line)
{
    m_line = line;
    setEnabled(true);
    (line.PirceGroupType == QLatin1String("Y") ? Optgroup : Optitem)->setChecked(true);
    showChoice();
    // Has to follow showChoice, which puts the group price or member sum into the box; the line's
    // own Amount replaces it here.
    txt_price->setText(common::PriceText(line.Amount));
}

void QuotationGroupPrice::showNoLine()
{
    // With no line kept, showChoice leaves the price text alone.
    m_line.reset();
    txt_price->clear();
    setEnabled(false);
}

// Switching refills the box from the kept line, so a typed price is lost: with a PriceGroup of
// 500, typing 450 and going to Item and back shows 500 again.
void QuotationGroupPrice::showChoice()
{
    // The group's own price is typed; the sum of its members is only shown.
    if (m_line)
        txt_price->setText(
            common::PriceText(Optgroup->isChecked() ? m_line->PriceGroup : workflow::MemberAmountSum(*m_line)));
    txt_price->setEnabled(Optgroup->isChecked());
}

bool QuotationGroupPrice::chargesGroupPrice() const
{
    return Optgroup->isChecked();
}

// Reads the number back from the box, so it follows typing and also covers the sum shown for Item.
std::optional<double> QuotationGroupPrice::amount() const
{
    return common::ShownNumber(txt_price->text());
}

} // namespace pelmora::commerce::ui
