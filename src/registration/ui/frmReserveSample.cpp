/*
 * Lists sample IDs booked by the current staff member and puts the chosen one in the shared
 * AppState. The constructor keeps the hand-off's batch text, and each search passes it on together
 * with the staff id and the typed text. The list has a single text column, so takeRow() has to cut
 * the ID out of what the row displays.
 */
#include "registration/ui/frmReserveSample.h"

#include "common/AppState.h"
#include "common/StoredFlags.h"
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

frmReserveSample::frmReserveSample(shell::WindowContext& context)
    : PickerDialog({{.field = QStringLiteral("pick_text"),
                     .header = QStringLiteral("Sample ID."),
                     .width = 233,
                     .alignment = Qt::AlignCenter}},
                   {.pickOnEnter = false, .closeWhenNothingToPick = true}),
      m_state(context.state), m_batchText(context.handOff.RegistrationBatchText)
{
    // Used for the title alone. A flag other than Jbl shows as JBI, so the batch text 620015 then
    // gives "Sample ID for < JBI620015 >".
    const QString series =
        context.handOff.BookingRegisFlag == common::regisFlag::Jbl ? QStringLiteral("JBL") : QStringLiteral("JBI");
    setWindowTitle(QStringLiteral("Sample ID for < ") + series + m_batchText + QStringLiteral(" >"));
    widgets::named(list(), "lsvSearch");
    list()->setMinimumSize(240, 300);

    auto* lblSearch = widgets::named(new QLabel(QStringLiteral("Sample ID. :"), this), "lblSearch");
    txtSearch = widgets::named(new QLineEdit(this), "txtSearch");
    QPushButton* cmdSearch = makeButton("cmdSearch", QStringLiteral("Search"));

    auto* layout = new QGridLayout(this);
    layout->addWidget(lblSearch, 0, 0);
    layout->addWidget(txtSearch, 0, 1);
    layout->addWidget(cmdSearch, 0, 2);
    layout->addWidget(list(), 1, 0, 1, 3);
    layout->addWidget(makeCancelButton("cmdCancel"), 2, 2);
    layout->setRowStretch(1, 1);

    connect(cmdSearch, &QPushButton::clicked, this, &frmReserveSample::cmdSearch_Click);
    // The box is still empty here, so the list opens without any narrowing by text.
    cmdSearch_Click();
}

void frmReserveSample::cmdSearch_Click()
{
    widgets::RunAction(windowTitle(), [&] {
        db::Query rows = listBookedSampleIds(m_state.db(), m_batchText, m_state.CurrentStaffId, txtSearch->text());
        fill(rows);
    });
}

void frmReserveSample::clearResult()
{
    m_state.PickedReservedSampleId.reset();
}

bool frmReserveSample::takeRow(int row)
{
    const QString text = model()->valueAt(row, QStringLiteral("pick_text")).toString();
    if (text.isEmpty())
        return false;
    // Drops whatever stands before the ID: "ALL-A-62001234" gives "62001234". A text of 8
    // characters or fewer is taken whole.
    m_state.PickedReservedSampleId = text.right(8);
    return true;
}

} // namespace pelmora::registration::ui
