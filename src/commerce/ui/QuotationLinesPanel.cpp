/*
 * Shows quotation lines as rows of a three-column table and passes the user's actions on as
 * signals, without changing a line itself. showLines turns the records into display rows through
 * QuotationGridRows and rebuilds the table from them. The constructor creates the columns without
 * titles, and resetColumns gives them titles and widths. The owner learns of a chosen row by its
 * number counted from 1, so it must map that number back to a line or member by the same row
 * order.
 */
#include "commerce/ui/QuotationLinesPanel.h"

#include "widgets/EnterKey.h"
#include "widgets/NamedControl.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmora::commerce::ui {

using widgets::named;

QuotationLinesPanel::QuotationLinesPanel(QWidget* parent) : QWidget(parent)
{
    MfgQuotation = named(new QTableWidget(0, 3, this), "MfgQuotation");
    MfgQuotation->setSelectionBehavior(QAbstractItemView::SelectRows);
    MfgQuotation->setSelectionMode(QAbstractItemView::SingleSelection);
    MfgQuotation->setEditTriggers(QAbstractItemView::NoEditTriggers);
    MfgQuotation->verticalHeader()->hide();
    cmd_quo_group = named(new QPushButton(QStringLiteral("Items"), this), "cmd_quo_group");
    Command2 =
        named(new QPushButton(style()->standardIcon(QStyle::SP_DialogDiscardButton), QStringLiteral("Delete"), this),
              "Command2");

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmd_quo_group);
    buttons->addWidget(Command2);
    buttons->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(MfgQuotation, 1);
    layout->addLayout(buttons);

    MfgQuotation->installEventFilter(this);
    // Qt counts rows from 0 and reports -1 when the current cell is cleared. The first row goes
    // out as 1, the third as 3, and -1 sends nothing, so clearChoice is silent to the owner.
    connect(MfgQuotation, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (row >= 0)
            emit rowChosen(row + 1);
    });
    connect(cmd_quo_group, &QPushButton::clicked, this, &QuotationLinesPanel::itemsClicked);
    connect(Command2, &QPushButton::clicked, this, &QuotationLinesPanel::deleteClicked);
}

void QuotationLinesPanel::resetColumns()
{
    MfgQuotation->setHorizontalHeaderLabels(
        {QStringLiteral(" TEST ITEMS "), QStringLiteral(" METHOD "), QStringLiteral(" UNIT PRICE ")});
    // 3400, 5600 and 1100 twips.
    MfgQuotation->setColumnWidth(0, 227);
    MfgQuotation->setColumnWidth(1, 373);
    MfgQuotation->setColumnWidth(2, 90);
}

void QuotationLinesPanel::showLines(const QList<TestLineRecord>& lines)
{
    const QList<QuotationGridRow> rows = QuotationGridRows(lines);
    // Holds back the table's signals until the method returns. Otherwise rebuilding the rows and
    // resetting the current cell could emit rowChosen while the table is half filled.
    const QSignalBlocker quiet(MfgQuotation);
    MfgQuotation->clearContents();
    MfgQuotation->setRowCount(int(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        MfgQuotation->setItem(row, 0, new QTableWidgetItem(rows[row].item));
        MfgQuotation->setItem(row, 1, new QTableWidgetItem(rows[row].method));
        auto* price = new QTableWidgetItem(rows[row].price);
        price->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MfgQuotation->setItem(row, 2, price);
    }
    MfgQuotation->setCurrentCell(-1, -1);
}

void QuotationLinesPanel::clearChoice()
{
    MfgQuotation->setCurrentCell(-1, -1);
}

// Can only take rights away: the new state is combined with the current one. A button already
// disabled stays so even when its argument is true, so whoever enables the buttons must do it
// before this call.
void QuotationLinesPanel::restrictActions(bool mayDeleteLines, bool mayPickItems)
{
    Command2->setEnabled(Command2->isEnabled() && mayDeleteLines);
    cmd_quo_group->setEnabled(cmd_quo_group->isEnabled() && mayPickItems);
}

bool QuotationLinesPanel::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true ends the handling of the key here, so the table does not act on Enter as
    // well.
    if (watched == MfgQuotation && widgets::isEnterPress(event)) {
        emit enterPressed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::commerce::ui
