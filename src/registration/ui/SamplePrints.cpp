#include "registration/ui/SamplePrints.h"

#include "registration/ui/ReceiptListModel.h"
#include "registration/ui/ReceiptListPanel.h"
#include "registration/ui/SampleEntryPanel.h"
#include "registration/ui/TermsPanel.h"
#include "registration/ui/frmSample_regisJBL.h"
#include "common/AppState.h"
#include "shell/ReceiptPrint.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QToolButton>

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("warning");

void warn(const QString& text)
{
    widgets::tell({QStringLiteral("warning"), text, widgets::MessageKind::Warning});
}

} // namespace

SamplePrints::SamplePrints(common::AppState& state, frmSample_regisJBL& window)
    : QObject(&window), m_state(state), m_window(window)
{
    connect(window.sampleEntry->cmd_jbi_label, &QToolButton::clicked, this, &SamplePrints::cmd_jbi_label_Click);
    connect(window.sampleEntry->cmd_jbi_rep, &QToolButton::clicked, this, &SamplePrints::cmd_jbi_rep_Click);
    connect(window.sampleEntry->Command5, &QToolButton::clicked, this, &SamplePrints::Command5_Click);
}

std::optional<QString> SamplePrints::chosenSampleNo() const
{
    const JobModel& job = m_window.job();
    const std::optional<int> index = job.CurrentSampleIndex;
    if (m_window.receipt->model()->rowCount() == 0 || !index || *index < 0 || *index >= job.JobSampleCount())
        return std::nullopt;
    const SampleRecord& sample = job.JobSamples.at(*index);
    return sample.SampleNo && sample.SampleNo->isEmpty() ? QString() : sample.SampleNoShown();
}

void SamplePrints::cmd_jbi_label_Click()
{
    const std::optional<QString> sampleNo = chosenSampleNo();
    if (!sampleNo)
        return;
    if (sampleNo->isEmpty()) {
        warn(QStringLiteral("Sample ID is null    "));
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        const reporting::BatchDocument label{QStringLiteral("label.rpt"),
                                             reporting::Selection::field(QStringLiteral("view_label.sample_no")).eq(*sampleNo), {}};
        shell::ShowReport(m_state, label, shell::ReportDestination::Viewer);
    });
}

void SamplePrints::cmd_jbi_rep_Click()
{
    const std::optional<QString> sampleNo = chosenSampleNo();
    if (sampleNo && sampleNo->isEmpty())
        warn(QStringLiteral("Please save and generate Sample ID"));
    else if (sampleNo)
        widgets::RunAction(kErrorTitle, [&] {
            shell::ReceiptPrint::ShowReceipt(m_state, *sampleNo, m_window.terms->db_reg_currency->currentText(),
                                             m_window.sampleEntry->chk_eSig->isChecked(), shell::ReportDestination::Viewer);
        });
    m_state.PrintWithESignature = false;
}

void SamplePrints::Command5_Click()
{
    const std::optional<QString> sampleNo = chosenSampleNo();
    if (!sampleNo)
        return;
    if (sampleNo->isEmpty()) {
        warn(QStringLiteral("Please save and generate Sample ID"));
        return;
    }
    widgets::RunAction(kErrorTitle, [&] { shell::ReceiptPrint::ShowPhysicalCheck(m_state, *sampleNo, shell::ReportDestination::Viewer); });
}

} // namespace pelmora::registration::ui
