/*
 * Opens the label, receipt and physical-check reports of one sample in a viewer. Each handler asks
 * m_subject() at the moment of the click and acts on three states of the sample ID: nothing ends
 * quietly, an empty text brings a warning, and other text, "N/A" included, goes to the report.
 */
#include "registration/ui/SamplePrints.h"

#include "common/AppState.h"
#include "shell/ReceiptPrint.h"
#include "widgets/Prompter.h"
#include "widgets/RunAction.h"

namespace pelmora::registration::ui {

namespace {

const QString kErrorTitle = QStringLiteral("warning");

void warn(const QString& text)
{
    widgets::tell({QStringLiteral("warning"), text, widgets::MessageKind::Warning});
}

} // namespace

// The state is held by reference and must outlive this object; the subject must hold a callable,
// since the handlers call it without a test.
SamplePrints::SamplePrints(common::AppState& state, std::function<SamplePrintSubject()> subject, QObject* parent)
    : QObject(parent), m_state(state), m_subject(std::move(subject))
{
}

void SamplePrints::cmd_jbi_label_Click()
{
    const std::optional<QString> sampleNo = m_subject().sampleNo;
    if (!sampleNo)
        return;
    if (sampleNo->isEmpty()) {
        warn(QStringLiteral("Sample ID is null    "));
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        const reporting::BatchDocument label{
            QStringLiteral("label.rpt"),
            reporting::Selection::field(QStringLiteral("view_label.sample_no")).eq(*sampleNo),
            {}};
        shell::ShowReport(m_state, label, shell::ReportDestination::Viewer);
    });
}

void SamplePrints::cmd_jbi_rep_Click()
{
    // Asked once, so that the ID, the currency and the e-signature choice belong together.
    const SamplePrintSubject subject = m_subject();
    const std::optional<QString>& sampleNo = subject.sampleNo;
    if (sampleNo && sampleNo->isEmpty())
        warn(QStringLiteral("Please save and generate Sample ID"));
    else if (sampleNo)
        widgets::RunAction(kErrorTitle, [&] {
            shell::ReceiptPrint::ShowReceipt(m_state, *sampleNo, subject.currency, subject.withESignature,
                                             shell::ReportDestination::Viewer);
        });
    // Reached with no sample and after a warning too, so the shared flag is not left set for a
    // later report.
    m_state.PrintWithESignature = false;
}

void SamplePrints::Command5_Click()
{
    const std::optional<QString> sampleNo = m_subject().sampleNo;
    if (!sampleNo)
        return;
    if (sampleNo->isEmpty()) {
        warn(QStringLiteral("Please save and generate Sample ID"));
        return;
    }
    widgets::RunAction(kErrorTitle, [&] {
        shell::ReceiptPrint::ShowPhysicalCheck(m_state, *sampleNo, shell::ReportDestination::Viewer);
    });
}

} // namespace pelmora::registration::ui
