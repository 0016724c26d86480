/*
 * Shows a searchable list of batch numbers and leaves the chosen one in the shared AppState for
 * the opener to read. The constructor copies the series and the receipt flag out of the hand-off,
 * puts a start pattern in the search box and runs the first search, so the list is filled before
 * the window appears. clearResult() empties PickedReservedBatchNo and takeRow() sets it, so an
 * empty optional means that no batch was picked.
 */
#include "registration/ui/frmReserveBatchno.h"

#include "common/AppState.h"
#include "db/Database.h"
#include "registration/BookedNumberPickLists.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>

namespace pelmora::registration::ui {

frmReserveBatchno::frmReserveBatchno(shell::WindowContext& context)
    : PickerDialog({{.field = QStringLiteral("batch_no"),
                     .header = QStringLiteral("Batch No."),
                     .width = 233,
                     .alignment = Qt::AlignCenter}},
                   {.closeWhenNothingToPick = true}),
      m_state(context.state), m_kind(context.handOff.BookingRegisFlag), m_receiptMode(context.handOff.ReceiptMode)
{
    setWindowTitle(QStringLiteral("BATCH NO"));
    widgets::named(list(), "lsvSearch");
    list()->setMinimumSize(240, 300);

    auto* lblSearch = widgets::named(new QLabel(QStringLiteral("Batch No. :"), this), "lblSearch");
    txtSearch = widgets::named(new QLineEdit(this), "txtSearch");
    QPushButton* cmdSearch = makeButton("cmdSearch", QStringLiteral("Search"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSearch, 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(list(), 1, 0, 1, 3);
    layout->addWidget(makeCancelButton("cmdCancel"), 2, 2);
    layout->setRowStretch(1, 1);

    connect(cmdSearch, &QPushButton::clicked, this, &frmReserveBatchno::cmdSearch_Click);
    connect(txtSearch, &QLineEdit::returnPressed, this, &frmReserveBatchno::cmdSearch_Click);

    // Must come before the first search below, which reads this box. The date is the database
    // server's, so a wrong workstation clock can't open the list at the wrong year.
    widgets::RunAction(windowTitle(), [&] { txtSearch->setText(currentYearPattern(m_state.db().serverNow().date())); });
    cmdSearch_Click();
}

void frmReserveBatchno::cmdSearch_Click()
{
    widgets::RunAction(windowTitle(), [&] {
        db::Query rows =
            listBatchNumbers(m_state.db(), m_kind, m_receiptMode, m_state.CurrentStaffId, txtSearch->text());
        fill(rows);
        // In receipt mode a search leaves the focus where it was.
        if (!m_receiptMode)
            list()->setFocus();
    });
}

void frmReserveBatchno::clearResult()
{
    m_state.PickedReservedBatchNo.reset();
}

bool frmReserveBatchno::takeRow(int row)
{
    const QString batchNo = model()->valueAt(row, QStringLiteral("batch_no")).toString();
    // A row without a batch number is refused, and the shared result stays as it was.
    if (batchNo.isEmpty())
        return false;
    m_state.PickedReservedBatchNo = batchNo;
    return true;
}

} // namespace pelmora::registration::ui
