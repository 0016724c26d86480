/*
 * Lets the user move or price the line selected in the grid, without changing the list itself.
 * showSelection remembers the row and loads the controls for a line or a member; readChange later
 * turns the controls into a LineChange, and carrying it out is left to whoever asked. The lines
 * are read through a reference, so the selection can outlast the line it points to and has to be
 * renewed after the list changes.
 */
#include "registration/ui/LineOrderPanel.h"

#include "common/MoneyText.h"
#include "widgets/EnterToTab.h"
#include "widgets/MessageBoxes.h"
#include "workflow/GroupLinePricing.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace pelmora::registration::ui {

namespace {

// The member number j of a label "L.j", counted from 0; empty for anything else.
std::optional<int> memberOfLabel(const QString& label)
{
    bool ok = false;
    // "2.3" gives the second section "3" and so member 2. "2" has no second section and "2.0" is
    // below 1, so both give nothing. The line part is not looked at.
    const int number = label.trimmed().section(QLatin1Char('.'), 1, 1).toInt(&ok);
    return ok && number >= 1 ? std::optional<int>(number - 1) : std::nullopt;
}

QStringList numbersUpTo(qsizetype count, const QString& prefix = {})
{
    QStringList numbers;
    for (qsizetype n = 1; n <= count; ++n)
        numbers << prefix + QString::number(n);
    return numbers;
}

} // namespace

LineOrderPanel::LineOrderPanel(const QList<workflow::TestLineRecord>& lines, QWidget* parent)
    : QWidget(parent), m_lines(lines)
{
    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Optgroup = new QRadioButton(QStringLiteral("Group"), Frame3);
    Optgroup->setObjectName(QStringLiteral("Optgroup"));
    Optgroup->setChecked(true);
    Optitem = new QRadioButton(QStringLiteral("Item"), Frame3);
    Optitem->setObjectName(QStringLiteral("Optitem"));
    lblpricegroup = new QLabel(QStringLiteral("Price of Group"), Frame3);
    lblpricegroup->setObjectName(QStringLiteral("lblpricegroup"));
    txt_price = new QLineEdit(Frame3);
    txt_price->setObjectName(QStringLiteral("txt_price"));
    lblpricegroup->setBuddy(txt_price);
    auto* price = new QHBoxLayout(Frame3);
    price->addWidget(Optgroup);
    price->addWidget(Optitem);
    price->addWidget(lblpricegroup);
    price->addWidget(txt_price);

    Label1 = new QLabel(QStringLiteral("Order Item"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    cbo_group_ONGroup = new QComboBox(this);
    cbo_group_ONGroup->setObjectName(QStringLiteral("cbo_group_ONGroup"));
    cbo_group_ONGroup->setEditable(true);
    // Typed text is not taken into the list, whose entries stay the valid positions; readChange
    // checks what was typed.
    cbo_group_ONGroup->setInsertPolicy(QComboBox::NoInsert);
    cbo_group_ONItem = new QComboBox(this);
    cbo_group_ONItem->setObjectName(QStringLiteral("cbo_group_ONItem"));
    cbo_group_ONItem->hide();
    cmd_group_edit = new QPushButton(QStringLiteral("Change"), this);
    cmd_group_edit->setObjectName(QStringLiteral("cmd_group_edit"));
    cmd_group_edit->setAutoDefault(false);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Frame3);
    layout->addWidget(Label1);
    layout->addWidget(cbo_group_ONGroup);
    layout->addWidget(cbo_group_ONItem);
    layout->addWidget(cmd_group_edit);
    layout->addStretch(1);

    auto* enterToTab = new widgets::EnterToTab(this);
    enterToTab->watch(txt_price);
    // An editable combo box takes its keys in an inner line edit, which exists only after
    // setEditable(true).
    enterToTab->watch(cbo_group_ONGroup->lineEdit());
    connect(Optgroup, &QRadioButton::clicked, this, &LineOrderPanel::Optgroup_Click);
    connect(Optitem, &QRadioButton::clicked, this, &LineOrderPanel::Optitem_Click);
    connect(cmd_group_edit, &QPushButton::clicked, this, &LineOrderPanel::changeClicked);
}

void LineOrderPanel::showSelection(int row, const WorkLineRow& at)
{
    m_selection.row = row;
    m_selection.line = at.line;
    if (at.member)
        showMember(at.line, *at.member);
    else
        showLine(at.line);
}

void LineOrderPanel::showLine(int line)
{
    const workflow::TestLineRecord& record = m_lines.at(line);
    cbo_group_ONGroup->show();
    cbo_group_ONItem->hide();
    cbo_group_ONItem->setCurrentIndex(-1);
    cbo_group_ONItem->setEnabled(false);
    m_selection.memberLabel.clear();
    cbo_group_ONGroup->clear();
    cbo_group_ONGroup->addItems(numbersUpTo(m_lines.size()));

    if (record.Details.isEmpty()) {
        disablePrice();
    } else {
        (record.PirceGroupType == QLatin1String("Y") ? Optgroup : Optitem)->setChecked(true);
        Frame3->setEnabled(true);
        txt_price->setText(common::PriceText(record.Amount));
    }
    // Filling an empty combo box selects its first entry, so the line's own position is written
    // over it; otherwise Change would read a move to position 1.
    if (!record.PositionLabel.isEmpty())
        cbo_group_ONGroup->setEditText(record.PositionLabel);
}

void LineOrderPanel::showMember(int line, int member)
{
    const workflow::TestLineRecord& record = m_lines.at(line);
    disablePrice();
    cbo_group_ONGroup->hide();
    cbo_group_ONItem->show();
    cbo_group_ONItem->clear();
    cbo_group_ONItem->addItems(numbersUpTo(record.Details.size(), QString::number(line + 1) + QLatin1Char('.')));
    cbo_group_ONItem->setEnabled(true);
    const QString label = record.Details.at(member).PositionLabel;
    cbo_group_ONItem->setCurrentIndex(cbo_group_ONItem->findText(label));
    m_selection.memberLabel = label;
}

void LineOrderPanel::disablePrice()
{
    Frame3->setEnabled(false);
    // readChange takes an empty price as nothing to change, so a price left from another line must
    // not stay.
    txt_price->clear();
}

void LineOrderPanel::resetAfterAdd()
{
    cbo_group_ONItem->clear();
    cbo_group_ONGroup->clear();
    if (m_lines.size() >= 2) {
        cbo_group_ONItem->addItems(numbersUpTo(m_lines.size()));
        cmd_group_edit->setEnabled(true);
    } else if (m_lines.size() == 1) {
        // A single line has no other to change places with, but two or more members can change
        // places within it.
        cmd_group_edit->setEnabled(m_lines.first().Details.size() > 1);
    } else {
        cmd_group_edit->setEnabled(false);
    }
}

// Three outcomes have to be kept apart: an empty optional means a warning was shown, Kind::Nothing
// means there is nothing to do, and any other kind is a change to carry out. A new position wins
// over a price, so one click never yields both.
std::optional<LineChange> LineOrderPanel::readChange() const
{
    LineChange change;
    if (!m_selection.line)
        return change;
    change.line = *m_selection.line;
    if (!m_selection.memberLabel.isEmpty()) {
        const std::optional<int> member = memberOfLabel(m_selection.memberLabel);
        const std::optional<int> place = memberOfLabel(cbo_group_ONItem->currentText());
        if (member && place) {
            change.kind = LineChange::Kind::Members;
            change.member = *member;
            change.other = *place;
        }
        return change;
    }
    const QString position = cbo_group_ONGroup->currentText().trimmed();
    if (position.isEmpty())
        return change;
    bool ok = false;
    const int place = position.toInt(&ok);
    if (!ok || place < 1 || place > m_lines.size()) {
        widgets::WarnInvalidNumber(QStringLiteral("Order Item"));
        return std::nullopt;
    }
    if (place - 1 != change.line) {
        change.kind = LineChange::Kind::Lines;
        change.other = place - 1;
        return change;
    }
    if (txt_price->text().trimmed().isEmpty())
        return change;
    const std::optional<double> amount = common::ShownNumber(txt_price->text());
    // A price of 0 is accepted; a negative one or a text that is no number is refused.
    if (!amount || *amount < 0) {
        widgets::WarnInvalidNumber(QStringLiteral("Price of Group"));
        return std::nullopt;
    }
    change.kind = LineChange::Kind::Price;
    change.atGroupPrice = Optgroup->isChecked();
    change.amount = *amount;
    return change;
}

void LineOrderPanel::clearSelection()
{
    m_selection = {};
    cbo_group_ONGroup->clear();
    cbo_group_ONItem->clear();
}

const workflow::TestLineRecord* LineOrderPanel::selectedLine() const
{
    const std::optional<int> line = m_selection.line;
    // Lines may have been removed since the selection, and at() needs an index inside the list.
    // The pointer holds only until the list next changes.
    return line && *line < m_lines.size() ? &m_lines.at(*line) : nullptr;
}

void LineOrderPanel::Optgroup_Click()
{
    // Only proposes: the line keeps its amount until Change reads the box.
    if (const workflow::TestLineRecord* line = selectedLine())
        txt_price->setText(common::PriceText(line->PriceGroup));
}

void LineOrderPanel::Optitem_Click()
{
    if (const workflow::TestLineRecord* line = selectedLine())
        txt_price->setText(common::PriceText(workflow::MemberAmountSum(*line)));
}

} // namespace pelmora::registration::ui
