/*
 * Loads the pending sample IDs of one batch or group into m_rows, shows them in a grid and turns
 * the user's input into moves for the store. Until Save the changes live in the top box or in the
 * grid cells, and the radio buttons decide which of the two movesToSave reads. The top box is
 * checked with isInSeries, the cell delegate gets the same check as a callback, and the store can
 * still refuse a number while saving.
 */
#include "booking/ui/frmReserveEdit.h"

#include "booking/BookingLists.h"
#include "booking/ui/BatchCellDelegate.h"
#include "booking/ui/BatchNumberPick.h"
#include "common/AppState.h"
#include "shell/ModalExchange.h"
#include "widgets/EnterAction.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace pelmora::booking::ui {

namespace {

// These values are the grid's column indexes, so their order must match the header labels and the
// widths in buildControls.
enum GridColumn { RowNumberColumn, SampleColumn, BatchColumn };

QTableWidgetItem* readOnlyCell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

} // namespace

// The request comes first because the title, the grid query and the store calls depend on it.
// setChecked() does not emit clicked, so optChgAll_Click is called by hand to bring the top box
// into the matching state.
frmReserveEdit::frmReserveEdit(shell::WindowContext& context)
    : m_state(context.state), m_windows(context.windows), m_request(shell::requestOf<ReserveEditRequest>(context)),
      m_store(context.state.db())
{
    setWindowTitle(QStringLiteral("Edit Batch No <%1>").arg(m_request.batchLabel));
    buildControls();
    resize(widgets::sizeOfTwips(4470, 5940, this));
    optChgAll->setChecked(true);
    optChgAll_Click();
    FillBookingEditGrid();
}

void frmReserveEdit::buildControls()
{
    optChgAll = widgets::named(new QRadioButton(QStringLiteral("Change All Batch No"), this), "optChgAll");
    optChgRow = widgets::named(new QRadioButton(QStringLiteral("Edit Batch No"), this), "optChgRow");
    mskBatchEdit = widgets::named(new QLineEdit(this), "mskBatchEdit");
    widgets::SetUpMaskedBox(mskBatchEdit, widgets::kBatchNoMask);
    cmd_lov_batch = widgets::named(new QPushButton(QStringLiteral("..."), this), "cmd_lov_batch");
    cmd_lov_batch->setFixedWidth(widgets::widthOfTwips(375, this));
    QFont bold = font();
    bold.setBold(true);

    mfg = widgets::named(new QTableWidget(0, 3, this), "mfg");
    mfg->setHorizontalHeaderLabels({QString(), QStringLiteral("Sample ID"), QStringLiteral("Batch No")});
    mfg->verticalHeader()->hide();
    mfg->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers an editor opens just where code asks for it, in mfg_Click; otherwise a
    // double-click or a key could change a cell while "Change All Batch No" is chosen.
    mfg->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int widths[] = {550, 1700, 1700};
    for (int column = 0; column < 3; ++column)
        mfg->setColumnWidth(column, widgets::widthOfTwips(widths[column], this));
    // The delegate reaches the dialog through these callbacks. They capture this, which is sound
    // because the delegate is a child of the dialog and goes with it.
    auto* delegate =
        new BatchCellDelegate(BatchColumn,
                              {.isInSeries = [this](const QString& batchNo) { return isInSeries(batchNo); },
                               .pick = [this] { return pickBatchNumber(m_state, m_windows, m_request.kind); },
                               .refuse = [this](const QString& batchNo) { tellNotExisted(batchNo); }},
                              this);
    mfg->setItemDelegate(delegate);

    cmdSave = widgets::named(new QPushButton(QStringLiteral("Save"), this), "cmdSave");
    cmdClose = widgets::named(new QPushButton(QStringLiteral("Cancel"), this), "cmdClose");
    for (QAbstractButton* button :
         std::initializer_list<QAbstractButton*>{optChgAll, optChgRow, cmd_lov_batch, cmdSave, cmdClose})
        button->setFont(bold);
    // Push buttons in a QDialog are auto-default, so Enter in a field could click one of them.
    // Enter in the top box has its own action, mskBatchEdit_Enter.
    for (QPushButton* button : {cmd_lov_batch, cmdSave, cmdClose})
        button->setAutoDefault(false);

    auto* top = new QGridLayout;
    top->addWidget(optChgAll, 0, 0);
    top->addWidget(mskBatchEdit, 0, 1);
    top->addWidget(cmd_lov_batch, 0, 2);
    top->addWidget(optChgRow, 1, 0);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(mfg, 1);
    layout->addLayout(buttons);

    connect(optChgAll, &QRadioButton::clicked, this, &frmReserveEdit::optChgAll_Click);
    connect(optChgRow, &QRadioButton::clicked, this, &frmReserveEdit::optChgRow_Click);
    connect(cmd_lov_batch, &QPushButton::clicked, this, &frmReserveEdit::cmd_lov_batch_Click);
    connect(mfg, &QTableWidget::clicked, this, &frmReserveEdit::mfg_Click);
    connect(delegate, &BatchCellDelegate::enteredCell, this, &frmReserveEdit::moveToNextRow);
    connect(cmdSave, &QPushButton::clicked, this, &frmReserveEdit::cmdSave_Click);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::reject);
    (new widgets::EnterAction([this] { mskBatchEdit_Enter(); }, this))->watch(mskBatchEdit);
}

// Grid row n shows m_rows[n], and movesToSave pairs them by that index. Sorting the grid or
// changing one side alone would give a batch number to the wrong sample ID.
void frmReserveEdit::FillBookingEditGrid()
{
    // m_rows is empty before this read, so a read that assigns nothing leads to an empty grid and
    // a disabled Save.
    widgets::RunAction(windowTitle(), [&] {
        m_rows = pendingSampleIdsOf(m_state.db(), m_request.kind, m_request.batchNo, m_request.groupNo);
    });
    mfg->setRowCount(int(m_rows.size()));
    for (int row = 0; row < m_rows.size(); ++row) {
        mfg->setItem(row, RowNumberColumn, readOnlyCell(QString::number(row + 1)));
        mfg->setItem(row, SampleColumn, readOnlyCell(m_rows[row].sampleNo));
        // The batch cell stays editable, unlike its neighbours; a booking without a batch shows an
        // empty cell.
        mfg->setItem(row, BatchColumn, new QTableWidgetItem(m_rows[row].batchNo.value_or(QString())));
        for (int column : {SampleColumn, BatchColumn})
            mfg->item(row, column)->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    }
    // Nothing listed, nothing to save.
    cmdSave->setEnabled(!m_rows.isEmpty());
}

void frmReserveEdit::optChgAll_Click()
{
    mskBatchEdit->setEnabled(true);
    cmd_lov_batch->setEnabled(true);
}

void frmReserveEdit::optChgRow_Click()
{
    mskBatchEdit->setEnabled(false);
    cmd_lov_batch->setEnabled(false);
}

// The row mode is tested here because the grid itself stays enabled in both modes.
void frmReserveEdit::mfg_Click(const QModelIndex& index)
{
    if (optChgRow->isChecked() && index.column() == BatchColumn)
        mfg->edit(index);
}

void frmReserveEdit::moveToNextRow(const QModelIndex& index)
{
    // The last row is the limit: with 5 rows, leaving row index 4 gives min(5, 4) = 4, so the
    // current cell stays there.
    const int row = std::min(index.row() + 1, mfg->rowCount() - 1);
    mfg->setCurrentCell(row, BatchColumn);
}

bool frmReserveEdit::isInSeries(const QString& batchNo)
{
    // Starts as false, so a lookup that sets no answer counts as a number outside the series.
    bool inSeries = false;
    widgets::RunAction(windowTitle(), [&] { inSeries = m_store.isBatchNumberInUse(m_request.kind, batchNo); });
    return inSeries;
}

void frmReserveEdit::tellNotExisted(const QString& batchNo)
{
    widgets::tell({QStringLiteral("Warning"), QStringLiteral("Batch No '%1' not existed.").arg(batchNo),
                   widgets::MessageKind::Information});
}

// Enter saves when the box is empty, which takes the batch away from the listed sample IDs, or
// when its number is in the series. An unknown number opens the picker instead; the picked number
// is put into the box and needs another Enter or Save.
void frmReserveEdit::mskBatchEdit_Enter()
{
    if (widgets::IsMaskedEmpty(mskBatchEdit) || isInSeries(widgets::MaskedText(mskBatchEdit)))
        cmdSave_Click();
    else
        cmd_lov_batch_Click();
}

void frmReserveEdit::cmd_lov_batch_Click()
{
    const std::optional<QString> picked = pickBatchNumber(m_state, m_windows, m_request.kind);
    // A cancelled or empty pick leaves the box as it was.
    if (!picked || picked->isEmpty())
        return;
    widgets::SelectMaskedBox(mskBatchEdit, widgets::kBatchNoMask);
    mskBatchEdit->setText(*picked);
    mskBatchEdit->setFocus();
}

// An absent result means that the user has already been told of a refusal, so the caller must stop
// silently. The moves include rows whose batch is unchanged.
std::optional<QList<SampleIdMove>> frmReserveEdit::movesToSave()
{
    QList<SampleIdMove> moves;
    if (optChgAll->isChecked()) {
        // Without a value this stands for "no batch", which differs from a batch number that is an
        // empty string.
        std::optional<QString> batchNo;
        if (!widgets::IsMaskedEmpty(mskBatchEdit)) {
            batchNo = widgets::MaskedText(mskBatchEdit);
            if (!isInSeries(*batchNo)) {
                tellNotExisted(*batchNo);
                widgets::ClearMaskedBox(mskBatchEdit, widgets::kBatchNoMask);
                mskBatchEdit->setFocus();
                return std::nullopt;
            }
        }
        for (const BookedSampleId& row : std::as_const(m_rows))
            moves.append({row, batchNo});
        return moves;
    }
    for (int row = 0; row < m_rows.size(); ++row) {
        // The item exists for every row because FillBookingEditGrid sets one. A cell of blanks
        // trims to empty and becomes a move to no batch.
        const QString cell = mfg->item(row, BatchColumn)->text().trimmed();
        moves.append({m_rows[row], cell.isEmpty() ? std::nullopt : std::optional(cell)});
    }
    return moves;
}

void frmReserveEdit::cmdSave_Click()
{
    if (m_rows.isEmpty())
        return;
    const std::optional<QList<SampleIdMove>> moves = movesToSave();
    if (!moves)
        return;
    // A return in this lambda leaves just the lambda, before accept(), so the dialog stays open
    // after an unknown batch number or when nothing was moved.
    widgets::RunAction(windowTitle(), [&] {
        const SampleIdMoveResult result = m_store.moveSampleIds(m_request.kind, *moves);
        if (result.outcome == SampleIdMoveResult::Outcome::BatchNotExisted) {
            tellNotExisted(result.refusedBatchNo);
            return;
        }
        // Conflicts are looked at before successes: if some rows were moved and others had been
        // changed by someone else, the warning is shown instead of "Save successful", and the
        // dialog still closes.
        if (!result.changedByOthers.isEmpty()) {
            widgets::WarnChangedByOthers(result.changedByOthers);
        } else if (result.moved.isEmpty()) {
            widgets::tell({QStringLiteral("Save Result"), QStringLiteral("No batch number was changed."),
                           widgets::MessageKind::Information});
            return;
        } else {
            widgets::tell({QStringLiteral("Save Result"), QStringLiteral("Save successful                "),
                           widgets::MessageKind::Information});
        }
        accept();
    });
}

} // namespace pelmora::booking::ui
