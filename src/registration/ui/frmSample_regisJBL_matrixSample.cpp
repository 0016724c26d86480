// The matrix button of the registration window: a new sample built in one step from an MRL matrix.
#include "registration/ui/frmSample_regisJBL.h"

#include "common/AppState.h"
#include "registration/CatalogueReader.h"
#include "registration/FirstChemist.h"
#include "registration/MatrixSample.h"
#include "registration/SampleEntry.h"
#include "registration/ui/ChoiceCombo.h"
#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "widgets/MessageBoxes.h"
#include "widgets/RunAction.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Warning ");

} // namespace

// Builds the sample in four stages: look up the matrix, check the form, read the test lines, then
// confirm and show the new row. Nothing is added to m_job before ConfirmSample, so an early return
// leaves the job's samples as they were.
void frmSample_regisJBL::cmd_add_matrix_Click()
{
    SampleEntryPanel& form = *sampleEntry;
    const QString country = form.db_country->currentText();
    const QString matrixName = form.db_mrl_matrix->currentText();
    std::optional<qint64> matrix;
    if (!widgets::RunAction(kErrorTitle, [&] { matrix = FindMrlMatrix(m_state.db(), country, matrixName); }))
        return;
    // An unknown country and matrix pair leaves the earlier CurrentMrlMatrixId in place, while a
    // found one is kept even if a later check stops the click.
    if (matrix)
        m_registration.CurrentMrlMatrixId = matrix;

    if (country.isEmpty() || matrixName.isEmpty()) {
        widgets::WarnPleaseSelect(QStringLiteral("country and MRL matrix"));
        return;
    }
    if (!matrix) {
        widgets::ShowInformation(QStringLiteral("This MRL matrix with country does not exist "));
        return;
    }
    // This path only adds samples. With a current sample set, the values on the form belong to an
    // existing entry.
    if (m_job.CurrentSampleIndex) {
        widgets::ShowInformation(QStringLiteral("Sample already selected, please new sample id "));
        return;
    }
    if (form.txt_reg_sam_id->text().trimmed().isEmpty()) {
        widgets::ShowInformation(QStringLiteral("Please select sample code "));
        return;
    }

    QList<workflow::TestLineRecord> lines;
    if (!widgets::RunAction(kErrorTitle, [&] {
            CatalogueReader catalogue(m_state.db());
            lines = MatrixSampleLines(catalogue, *matrix);
        }))
        return;
    // A sample without analyses could not be saved: nothing is added.
    if (lines.isEmpty()) {
        widgets::ShowInformation(QStringLiteral("This MRL matrix lists no items."));
        return;
    }

    SampleEntryValues entry;
    entry.sampleTypeId = form.txt_reg_sam_id->text().trimmed().toLongLong();
    entry.sampleCode = form.txt_reg_sam_code->text().trimmed();
    entry.description = form.txt_reg_sam_name->text();
    entry.customerReference = form.txt_reg_sam_des->text();
    // The new sample starts without an ID. mskSampleID_Check looks for this same text when it
    // hands a typed ID to a listed sample.
    entry.sampleNo = QStringLiteral("N/A");
    // Unlike cmd_reg_add_Click, a missing commodity does not stop the entry here; it is passed as
    // id 0.
    entry.commodityId = ChosenId(form.db_reg_commodity).value_or(0);
    entry.commodityName = form.db_reg_commodity->currentText().trimmed();
    entry.labIden = form.txt_group_lab_iden->text().trimmed();
    entry.matrixMrlId = matrix;
    // The nullopt stands where cmd_reg_add_Click passes the current index, so no existing sample
    // is named. The returned index is needed below to find the new sample's first row.
    const int index = ConfirmSample(m_job, std::nullopt, entry, lines);
    markChanged();

    RefreshReceiptList();
    widgets::RunAction(kErrorTitle, [&] { BuildAnalystLists(m_state.db(), m_job.JobSamples); });
    // The row must exist before it can be selected, hence after RefreshReceiptList.
    // LVreceipt_Click is then called directly to load the selected row into the form.
    receipt->selectRowNumber(receipt->model()->firstRowNumberOfSample(index));
    LVreceipt_Click();
}

} // namespace pelmora::registration::ui
