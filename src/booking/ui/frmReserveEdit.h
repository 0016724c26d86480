#pragma once

#include "booking/BookingStore.h"
#include "booking/ui/ReserveEditRequest.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
class WindowRegistry;
struct WindowContext;
}

namespace pelmora::booking::ui {

// "Edit Batch No <batch>": moves the pending sample IDs booked for one batch (or one group) of a
// series to another batch number of the series, or takes their batch away. "Change All Batch No"
// gives every listed sample ID the number of the top box (none when it is empty); "Edit Batch No"
// edits each row's cell. Nothing is written before Save, which writes the rows whose batch
// changed in one transaction; Cancel writes nothing.
class frmReserveEdit : public QDialog {
    Q_OBJECT
public:
    explicit frmReserveEdit(shell::WindowContext& context);

    void optChgAll_Click();
    void optChgRow_Click();
    void mskBatchEdit_Enter();
    void cmd_lov_batch_Click();
    void mfg_Click(const QModelIndex& index);
    void cmdSave_Click();

private:
    void buildControls();
    void FillBookingEditGrid();
    // True when the series knows the batch number (a job or a booking of it).
    bool isInSeries(const QString& batchNo);
    void tellNotExisted(const QString& batchNo);
    // The moves that Save writes, or nothing after a refusal of the top box.
    std::optional<QList<SampleIdMove>> movesToSave();
    void moveToNextRow(const QModelIndex& index);

    common::AppState& m_state;
    shell::WindowRegistry& m_windows;
    const ReserveEditRequest m_request;
    BookingStore m_store;
    QList<BookedSampleId> m_rows;

    QRadioButton* optChgAll;
    QRadioButton* optChgRow;
    QLineEdit* mskBatchEdit;
    QPushButton* cmd_lov_batch;
    QTableWidget* mfg;
    QPushButton* cmdSave;
    QPushButton* cmdClose;
};

} // namespace pelmora::booking::ui
