/*
 * Runs one booking window for either series and turns its inputs into calls on the booking store.
 * The constructor builds the controls, enters batch mode and fills the list, in that order,
 * because the later steps write into the controls. SAVE and Enter share one entry point, which
 * picks a save path by the checked mode and, in batch mode, by typedBatchNumbers.
 * ResetBookingInputs fetches the booking date that the generated bookings use later. Of
 * txtTotalBatchNo and mskBatchNoJBI exactly one exists and the other stays null, so shared code
 * has to test them. Successful bookings and withdrawals end in FillBookingList.
 */
#include "booking/ui/frmReserveNumbers.h"

#include "booking/BookingCount.h"
#include "booking/BookingLists.h"
#include "booking/BookingRights.h"
#include "booking/ui/BatchNumberPick.h"
#include "booking/ui/BookingLinesModel.h"
#include "booking/ui/BookingMessages.h"
#include "common/AppState.h"
#include "common/StoredFlags.h"
#include "common/ValueChecks.h"
#include "db/Database.h"
#include "reporting/ValueFormat.h"
#include "shell/WindowRegistry.h"
#include "widgets/EnterAction.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/SelectAllOnFocus.h"
#include "widgets/TabOrder.h"
#include "widgets/Twips.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::booking::ui {

namespace {

QLabel* framedLabel(QWidget* parent, const char* name)
{
    auto* label = widgets::named(new QLabel(parent), name);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    return label;
}

// Sets no validator, so letters can be typed; readCount checks the text on saving and eventFilter
// when the focus leaves the box.
QLineEdit* totalBox(QWidget* parent, const char* name)
{
    auto* box = widgets::named(new QLineEdit(parent), name);
    box->setAlignment(Qt::AlignRight);
    box->setMaximumWidth(widgets::widthOfTwips(1200, parent));
    return box;
}

// The pattern groups thousands, as in 12,345. The cast to double is exact for whole numbers up to
// 2^53.
QString totalText(qint64 total)
{
    return reporting::ValueFormat::number(double(total), QStringLiteral("###,##0"));
}

} // namespace

frmReserveNumbers::frmReserveNumbers(shell::WindowContext& context, BookingSeries series)
    : m_state(context.state), m_windows(context.windows), m_series(std::move(series)), m_store(context.state.db())
{
    buildControls();
    optBatchNo->setChecked(true);
    // setChecked emits toggled but not clicked, and only clicked is connected, so the handler has
    // to be called by hand to set the date, the default count and the enabled boxes. cmdNew_Click
    // does the same.
    optBatchNo_Click();
    FillBookingList();
}

QSize frmReserveNumbers::sizeHint() const
{
    return widgets::sizeOfTwips(9555, 8205, this);
}

void frmReserveNumbers::buildControls()
{
    optBatchNo = widgets::named(new QRadioButton(QStringLiteral("BATCH NO."), this), "optBatchNo");
    optSampleNo = widgets::named(new QRadioButton(QStringLiteral("SAMPLE ID"), this), "optSampleNo");
    txtTotalSample = totalBox(this, "txtTotalSample");
    mskBatchNo = widgets::named(new QLineEdit(this), "mskBatchNo");
    widgets::SetUpMaskedBox(mskBatchNo, widgets::kBatchNoMask);
    cmd_lov_batch_no = widgets::named(new QPushButton(QStringLiteral("..."), this), "cmd_lov_batch_no");
    cmd_lov_batch_no->setAutoDefault(false);
    cmd_lov_batch_no->setFixedWidth(widgets::widthOfTwips(375, this));
    txtBookingDate = framedLabel(this, "txtBookingDate");
    txtBookBy = framedLabel(this, "txtBookBy");

    auto* inputs = new QGridLayout;
    inputs->addWidget(optBatchNo, 0, 0);
    // Both branches fill the same grid cell, row 0 column 2, with the batch input of the series.
    // The pointer of the branch not taken keeps its null from the header.
    if (m_series.typedBatchNumbers) {
        mskBatchNoJBI = widgets::named(new QLineEdit(this), "mskBatchNoJBI");
        widgets::SetUpMaskedBox(mskBatchNoJBI, widgets::kBatchNoMask);
        inputs->addWidget(new QLabel(QStringLiteral("Number(s)"), this), 0, 1);
        inputs->addWidget(mskBatchNoJBI, 0, 2);
    } else {
        txtTotalBatchNo = totalBox(this, "txtTotalBatchNo");
        inputs->addWidget(new QLabel(QStringLiteral("Total :"), this), 0, 1);
        inputs->addWidget(txtTotalBatchNo, 0, 2);
        inputs->addWidget(new QLabel(QStringLiteral("Number(s)"), this), 0, 3);
    }
    inputs->addWidget(optSampleNo, 1, 0);
    inputs->addWidget(new QLabel(QStringLiteral("Total :"), this), 1, 1);
    inputs->addWidget(txtTotalSample, 1, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Sample(s)"), this), 1, 3);
    inputs->addWidget(new QLabel(QStringLiteral("FOR BATCH NO. :"), this), 1, 4, Qt::AlignRight);
    inputs->addWidget(mskBatchNo, 1, 5);
    inputs->addWidget(cmd_lov_batch_no, 1, 6);
    inputs->addWidget(new QLabel(QStringLiteral("Booking Date :"), this), 2, 1);
    inputs->addWidget(txtBookingDate, 2, 2, 1, 2);
    inputs->addWidget(new QLabel(QStringLiteral("Booked By :"), this), 2, 4, Qt::AlignRight);
    inputs->addWidget(txtBookBy, 2, 5, 1, 2);
    inputs->setColumnStretch(5, 1);

    lsvBookings = new QTreeView(this);
    // The list is named by kind, while typedBatchNumbers chooses the batch input. These are
    // separate fields of BookingSeries and nothing here derives one from the other, so whoever
    // opens the window must pass a matching pair.
    lsvBookings->setObjectName(m_series.kind == common::regisFlag::Jbi ? QStringLiteral("lsvJBI")
                                                                       : QStringLiteral("lsvJBL"));
    m_model = new BookingLinesModel({{QStringLiteral("Reserve Date"), 1800},
                                     {QStringLiteral("Batch No."), 1800},
                                     {QStringLiteral("Sample ID"), 1800},
                                     {QStringLiteral("Staff Name"), 3400}},
                                    this);
    m_model->showIn(lsvBookings);

    lblListBatchTotal = framedLabel(this, "lblListBatchTotal");
    lblListSampleTotal = framedLabel(this, "lblListSampleTotal");
    for (QLabel* total : {lblListBatchTotal, lblListSampleTotal}) {
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        total->setFixedWidth(widgets::widthOfTwips(1800, this));
    }
    auto* totals = new QGridLayout;
    totals->addWidget(new QLabel(QStringLiteral("Batch No."), this), 0, 1, Qt::AlignHCenter);
    totals->addWidget(new QLabel(QStringLiteral("Sample ID"), this), 0, 2, Qt::AlignHCenter);
    totals->addWidget(new QLabel(QStringLiteral("Total :"), this), 1, 0, Qt::AlignRight);
    totals->addWidget(lblListBatchTotal, 1, 1);
    totals->addWidget(lblListSampleTotal, 1, 2);
    totals->setColumnStretch(0, 1);

    cmdNew = widgets::named(new QPushButton(QStringLiteral("NEW"), this), "cmdNew");
    cmdSave = widgets::named(new QPushButton(QStringLiteral("SAVE"), this), "cmdSave");
    cmdDel = widgets::named(new QPushButton(QStringLiteral("DELETE"), this), "cmdDel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdNew, cmdSave, cmdDel}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(inputs);
    layout->addWidget(lsvBookings, 1);
    layout->addLayout(totals);
    layout->addLayout(buttons);

    // Picks the batch input that exists, so that neither the tab order nor the Enter handling
    // below receives the null one.
    QWidget* batchInput = m_series.typedBatchNumbers ? mskBatchNoJBI : txtTotalBatchNo;
    widgets::SetTabOrder({optBatchNo, batchInput, optSampleNo, txtTotalSample, mskBatchNo, cmd_lov_batch_no,
                          lsvBookings, cmdNew, cmdSave, cmdDel});

    // A click on the mode that is already checked also emits clicked, so it clears the inputs and
    // fetches the date again just as a switch does.
    connect(optBatchNo, &QRadioButton::clicked, this, &frmReserveNumbers::optBatchNo_Click);
    connect(optSampleNo, &QRadioButton::clicked, this, &frmReserveNumbers::optSampleNo_Click);
    connect(cmdNew, &QPushButton::clicked, this, &frmReserveNumbers::cmdNew_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmReserveNumbers::cmdSave_Click);
    connect(cmdDel, &QPushButton::clicked, this, &frmReserveNumbers::cmdDel_Click);
    connect(cmd_lov_batch_no, &QPushButton::clicked, this, &frmReserveNumbers::cmd_lov_batch_no_Click);

    // The batch input and the sample count can share one action because cmdSave_Click goes by the
    // checked mode and not by the box that Enter was pressed in.
    auto* enterSaves = new widgets::EnterAction([this] { cmdSave_Click(); }, this);
    enterSaves->watch(batchInput);
    enterSaves->watch(txtTotalSample);
    auto* enterChecksBatch = new widgets::EnterAction([this] { mskBatchNo_Enter(); }, this);
    enterChecksBatch->watch(mskBatchNo);
    auto* selectAll = new widgets::SelectAllOnFocus(this);
    // Only the total boxes get the focus check of eventFilter; the masked boxes do not. A JBI
    // window has no txtTotalBatchNo, hence the null test.
    for (QLineEdit* total : {txtTotalBatchNo, txtTotalSample}) {
        if (!total)
            continue;
        selectAll->watch(total);
        total->installEventFilter(this);
    }
}

// Clears the inputs of both modes and renews date and booker. The date then stays fixed until the
// next reset: a window opened on the 14th and left alone still books sample IDs for the 14th when
// SAVE is pressed after midnight.
void frmReserveNumbers::ResetBookingInputs()
{
    for (QLineEdit* total : {txtTotalBatchNo, txtTotalSample}) {
        if (total)
            total->clear();
    }
    widgets::ClearMaskedBox(mskBatchNo, widgets::kBatchNoMask);
    if (mskBatchNoJBI)
        widgets::ClearMaskedBox(mskBatchNoJBI, widgets::kBatchNoMask);
    // The server's clock decides the date, not the workstation's. If the call throws, neither the
    // field nor the label is reached, so the two keep showing the same earlier date.
    widgets::RunAction(windowTitle(), [&] {
        m_bookingDate = m_state.db().serverNow().date();
        txtBookingDate->setText(m_bookingDate.toString(QStringLiteral("dd-MM-yyyy")));
    });
    txtBookBy->setText(m_state.CurrentStaffName);
}

// The reset has to come first because it empties the total boxes; after it, the default count of 1
// would be lost.
void frmReserveNumbers::optBatchNo_Click()
{
    ResetBookingInputs();
    if (txtTotalBatchNo) {
        txtTotalBatchNo->setEnabled(true);
        txtTotalBatchNo->setText(QStringLiteral("1"));
    } else {
        mskBatchNoJBI->setEnabled(true);
    }
    txtTotalSample->setEnabled(false);
    mskBatchNo->setEnabled(false);
    cmd_lov_batch_no->setEnabled(false);
}

// Mirror of optBatchNo_Click. mskBatchNo must be enabled before it is given the focus, since a
// disabled widget does not take it.
void frmReserveNumbers::optSampleNo_Click()
{
    ResetBookingInputs();
    if (txtTotalBatchNo)
        txtTotalBatchNo->setEnabled(false);
    else
        mskBatchNoJBI->setEnabled(false);
    txtTotalSample->setEnabled(true);
    txtTotalSample->setText(QStringLiteral("1"));
    mskBatchNo->setEnabled(true);
    cmd_lov_batch_no->setEnabled(true);
    mskBatchNo->setFocus();
}

void frmReserveNumbers::cmdNew_Click()
{
    optBatchNo->setChecked(true);
    optBatchNo_Click();
}

// Sample mode is tested first because it works alike in both series; only batch mode splits into
// typed and generated numbers.
void frmReserveNumbers::cmdSave_Click()
{
    if (optSampleNo->isChecked())
        saveSampleIds();
    else if (m_series.typedBatchNumbers)
        saveTypedBatchNumber();
    else
        saveBatchNumbers();
}

// An empty box or exactly "0" gets the caller's message about the missing total; other text that
// bookingCount turns down gets the number message and is selected for overtyping. The user has
// been told in both cases, so callers just return on an empty result.
std::optional<int> frmReserveNumbers::readCount(QLineEdit* box, const QString& missing)
{
    const QString total = box->text();
    if (total.isEmpty() || total == QLatin1String("0")) {
        tellValidData(missing);
        box->setFocus();
        return std::nullopt;
    }
    const std::optional<int> count = bookingCount(total);
    if (!count) {
        tellNumberOnly();
        box->setFocus();
        box->selectAll();
    }
    return count;
}

// Books as many generated numbers as the box says, on the date of the last reset. The box is not
// cleared afterwards, so with 3 in it a second Enter asks the store for another 3.
void frmReserveNumbers::saveBatchNumbers()
{
    const std::optional<int> count = readCount(txtTotalBatchNo, QStringLiteral("Please enter Total for Batch No."));
    if (!count)
        return;
    widgets::RunAction(windowTitle(), [&] {
        const Reservation reservation =
            m_store.reserveBatchNumbers(m_series.kind, m_bookingDate, *count, m_state.CurrentStaffId);
        // Too few numbers left is treated as a fault of the count: the user goes back to the box
        // to enter a smaller one.
        if (reservation.outcome == ReservationOutcome::NotEnoughNumbers) {
            tellNumberOnly();
            txtTotalBatchNo->setFocus();
            return;
        }
        // Catches whatever else is not Booked, so an outcome added to ReservationOutcome later
        // would be reported here as an existing number until it gets its own branch.
        if (reservation.outcome != ReservationOutcome::Booked) {
            widgets::WarnAlreadyExisted(QStringLiteral("Batch No."));
            return;
        }
        tellSaved(QStringLiteral("Generate and save Batch No. complete."));
        // Runs a RunAction of its own inside this one. It comes last, after the user has been told
        // that the booking was made.
        FillBookingList();
    });
}

// Books the single typed number for the current staff member. Unlike the two generating paths it
// passes neither a count nor m_bookingDate to the store.
void frmReserveNumbers::saveTypedBatchNumber()
{
    // Every digit of the number is needed: a part-typed number is no number.
    if (!mskBatchNoJBI->hasAcceptableInput()) {
        tellValidData(QStringLiteral("Please enter Batch No."));
        mskBatchNoJBI->setFocus();
        return;
    }
    const QString batchNo = widgets::MaskedText(mskBatchNoJBI);
    widgets::RunAction(windowTitle(), [&] {
        if (m_store.reserveBatchNumber(m_series.kind, batchNo, m_state.CurrentStaffId).outcome
            == ReservationOutcome::AlreadyExisted) {
            tellRefused(QStringLiteral("Batch No. '%1' aleady existed.").arg(batchNo));
            return;
        }
        tellSaved(QStringLiteral("Save Batch No.'%1' complete.").arg(batchNo));
        FillBookingList();
    });
}

// Books a run of sample IDs, with or without a batch number. The batch box is not checked again
// here even if the user never pressed Enter in it; the store answers BatchNotExisted for a number
// it does not accept.
void frmReserveNumbers::saveSampleIds()
{
    const std::optional<int> count = readCount(txtTotalSample, QStringLiteral("Please enter Total for Sample ID."));
    if (!count)
        return;
    // An empty mask becomes no value rather than an empty string, which is how the store tells
    // sample IDs without a batch number from those for a given one.
    const std::optional<QString> batchNo =
        widgets::IsMaskedEmpty(mskBatchNo) ? std::nullopt : std::optional(widgets::MaskedText(mskBatchNo));
    widgets::RunAction(windowTitle(), [&] {
        const Reservation reservation =
            m_store.reserveSampleIds(m_series.kind, m_bookingDate, *count, batchNo, m_state.CurrentStaffId);
        // There is no default, and leaving the switch leads to the success message. A new refusal
        // therefore needs its own case that returns.
        switch (reservation.outcome) {
        case ReservationOutcome::BatchNotExisted:
            tellRefused(QStringLiteral("Batch No. ''%1'' Not existed.").arg(batchNo.value_or(QString())));
            mskBatchNo->setFocus();
            return;
        case ReservationOutcome::NotEnoughNumbers:
            tellNumberOnly();
            txtTotalSample->setFocus();
            return;
        case ReservationOutcome::AlreadyExisted:
            widgets::WarnAlreadyExisted(QStringLiteral("Sample ID"));
            return;
        case ReservationOutcome::Booked:
            break;
        }
        tellSaved(QStringLiteral("Generate and save Sample ID. complete."));
        FillBookingList();
    });
}

// Withdraws the booking of the current row after three hurdles: a row must be chosen, the booking
// must be the user's own unless the role may withdraw others', and the store must consider it
// withdrawable.
void frmReserveNumbers::cmdDel_Click()
{
    const BookingLine* line = m_model->lineAt(lsvBookings->currentIndex());
    if (!line) {
        tellRefused(QStringLiteral("You not select items in list."));
        lsvBookings->setFocus();
        return;
    }
    // Copied along with the label below, so that nothing after the confirmation depends on line,
    // whose row FillBookingList replaces.
    const BookedNumber number = line->booking.number;
    const bool anyBooker = bookingRights().allows(m_state.CurrentRoleCode, BookingAction::WithdrawOthersBooking);
    if (number.staffId != m_state.CurrentStaffId && !anyBooker) {
        tellRefused(QStringLiteral("You can delete only your own booked ID."));
        lsvBookings->setFocus();
        return;
    }
    const bool sampleId = number.isSampleId();
    const QString shown = sampleId ? *number.sampleNo : line->booking.batchLabel();
    widgets::RunAction(windowTitle(), [&] {
        // Asked before the confirmation, so that the user is not made to confirm a deletion that
        // is bound to be refused. It does not replace the outcome of withdraw, because the
        // bookings can change while the question is open.
        if (!m_store.isWithdrawable(number)) {
            tellCannotDelete(sampleId, shown);
            return;
        }
        if (!confirmDelete(sampleId, shown))
            return;
        switch (m_store.withdraw(number, m_state.CurrentStaffId, anyBooker)) {
        case WithdrawOutcome::Withdrawn:
            break;
        case WithdrawOutcome::NotHighest:
        case WithdrawOutcome::HasPendingSampleIds:
            tellCannotDelete(sampleId, shown);
            return;
        // Leaves the switch instead of returning: the row shown is out of date, so the list is
        // refilled as after a withdrawal.
        case WithdrawOutcome::ChangedByOthers:
            widgets::WarnChangedByOthers({shown});
            break;
        }
        FillBookingList();
        lsvBookings->setFocus();
    });
}

// No pick, or an empty one, leaves box and focus alone. A picked number is put in without the
// check of mskBatchNo_Enter, and the focus moves to the count, where Enter saves.
void frmReserveNumbers::cmd_lov_batch_no_Click()
{
    const std::optional<QString> picked = pickBatchNumber(m_state, m_windows, m_series.kind);
    if (!picked || picked->isEmpty())
        return;
    widgets::SelectMaskedBox(mskBatchNo, widgets::kBatchNoMask);
    mskBatchNo->setText(*picked);
    txtTotalSample->setFocus();
}

// An empty box is allowed and moves on to the count, as does a number with a pending booking in
// this series. Any other number opens the pick list.
void frmReserveNumbers::mskBatchNo_Enter()
{
    if (widgets::IsMaskedEmpty(mskBatchNo)) {
        txtTotalSample->setFocus();
        return;
    }
    bool pending = false;
    // The result must be tested: after a failed query pending is still false, and going on would
    // open the pick list as if the number had been looked up and not found.
    if (!widgets::RunAction(windowTitle(), [&] {
            pending = m_store.hasPendingBooking(m_series.kind, widgets::MaskedText(mskBatchNo));
        }))
        return;
    if (pending)
        txtTotalSample->setFocus();
    else
        cmd_lov_batch_no_Click();
}

// Rows and totals come from separate reads of the same series. This is also the only place that
// switches DELETE on or off, so each change to the bookings has to end here.
void frmReserveNumbers::FillBookingList()
{
    widgets::RunAction(windowTitle(), [&] {
        m_model->setLines(seriesBookingLines(m_state.db(), m_series.kind));
        const BookingTotals totals = seriesBookingTotals(m_state.db(), m_series.kind);
        lblListBatchTotal->setText(totalText(totals.batchNumbers));
        lblListSampleTotal->setText(totalText(totals.sampleIds));
        cmdDel->setEnabled(!m_model->lines().isEmpty());
    });
}

// The focus change is still under way when eventFilter calls this, and a setFocus made at once
// could be overridden by it. The zero timer waits for the event loop, and with box as its context
// it does not fire once the box is destroyed.
void frmReserveNumbers::focusBack(QLineEdit* box)
{
    QTimer::singleShot(0, box, [box] {
        box->setFocus();
        box->selectAll();
    });
}

// Handles the total boxes registered in buildControls. Events are passed on to the base class even
// after a complaint, so the line edit still processes its own loss of focus.
bool frmReserveNumbers::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::FocusOut)
        return QWidget::eventFilter(watched, event);
    auto* box = qobject_cast<QLineEdit*>(watched);
    // Only a move of the focus inside the window checks the box: not a message box, the pick list
    // or another window taking the focus, nor the window closing.
    QWidget* next = QApplication::focusWidget();
    // Tabbing from a count of "abc" to the list brings the message and then the focus back. A
    // disabled box is exempt, because its mode is not in use and the user could not correct it.
    if (box && box->isEnabled() && next && isAncestorOf(next) && !common::IsNumber(box->text())) {
        tellNumberOnly();
        focusBack(box);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace pelmora::booking::ui
