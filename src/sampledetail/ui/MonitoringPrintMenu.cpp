/*
 * Adds seven entries to a menu it is given and previews a report when one is chosen. The actions
 * capture references to the application state and the window registry, not the sample, so the
 * selection is read at the moment of the click. Both objects must therefore outlive the menu's
 * actions. Each preview does its work inside RunAction with the same error title.
 */
#include "sampledetail/ui/MonitoringPrintMenu.h"

#include "common/AppState.h"
#include "sampledetail/CertificateDocuments.h"
#include "sampledetail/CertificateRequest.h"
#include "sampledetail/FsiReports.h"
#include "sampledetail/JobCurrencyCode.h"
#include "sampledetail/ui/frmSamSplit.h"
#include "shell/FormNames.h"
#include "shell/ReceiptPrint.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "widgets/RunAction.h"

#include <QAction>
#include <QMenu>

namespace pelmora::sampledetail::ui {

namespace {

const QString kErrorTitle = QStringLiteral("Information");

QString bulleted(const char* text)
{
    return QStringLiteral("\u2022 ") + QString::fromLatin1(text);
}

// Chooses between two ways to preview. A sample with split reports gets the split-report draft
// window; for a sample without them the certificate is laid out here and shown in a viewer.
void previewDraft(common::AppState& state, shell::WindowRegistry& windows, CertificateKind kind)
{
    const QString sampleNo = state.handOff.SelectedSampleNo;
    // The hand-off value counts from zero while the kinds count from one, so a kind with value 3
    // is handed over as 2. It is stored before the window is opened, so that the window can find
    // it there.
    const int draftKind = static_cast<int>(kind) - 1;
    state.handOff.DraftCertificateKind = draftKind;
    widgets::RunAction(kErrorTitle, [&] {
        const CertificateDocuments certificates(state.db());
        if (!certificates.splitReportsOf(sampleNo).isEmpty()) {
            // The split-report draft window works on the sample it was opened for.
            windows.close(shell::forms::frmSamSplit);
            windows.show(shell::forms::frmSamSplit);
            return;
        }
        CertificateRequest request;
        request.kind = kind;
        request.subject = sampleNo;
        // The flag is the third character of the job number: "AB7001" gives "7". A number shorter
        // than three characters gives an empty flag.
        request.jobKind = jobKindFromFlag(state.handOff.SelectedJobNo.mid(2, 1));
        request.print = CertificatePrint::Draft;
        request.origin = CertificateOrigin::InformationWindow;
        const QList<reporting::BatchDocument> documents = certificates.documents(request);
        // Only the first document is shown, as a whole sample is asked for. When there is none, no
        // viewer opens and no message appears.
        if (!documents.isEmpty())
            shell::ShowReport(state, documents.front(), shell::ReportDestination::Viewer, DraftKindCaption(draftKind));
    });
}

void previewReceipt(common::AppState& state)
{
    widgets::RunAction(kErrorTitle, [&] {
        // The registration ID is optional and is read only when present; without it the receipt
        // gets an empty currency and no lookup is made.
        const QString currency = state.handOff.SelectedSampleRegisId
                                     ? JobCurrencyCode(state.db(), *state.handOff.SelectedSampleRegisId)
                                     : QString();
        // Export stays offered: the session's e-signature flag is left alone.
        shell::ShowReport(state, shell::ReceiptPrint::Receipt(state.handOff.SelectedSampleNo, currency, true),
                          shell::ReportDestination::Viewer);
    });
}

void previewFsiReport(common::AppState& state, FsiReport report)
{
    widgets::RunAction(kErrorTitle, [&] {
        shell::ShowReport(state, FsiReportDocument(state.db(), report, state.handOff.SelectedSampleNo),
                          shell::ReportDestination::Viewer, FsiReportCaption(report));
    });
}

} // namespace

void AddMonitoringPrintEntries(shell::WindowContext& context, QMenu& menu)
{
    common::AppState& state = context.state;
    shell::WindowRegistry& windows = context.windows;
    // Both tables are indexed by print type less one, so print type 1 takes "mnudcer1" and "Draft
    // Cert Normal". A fifth certificate kind would need an entry in each.
    static const char* const kNames[] = {"mnudcer1", "mnudcer2", "mnudcer3", "mnudcer4"};
    static const char* const kCaptions[] = {"Draft Cert Normal", "Draft Cert MDL", "Draft Cert With LOQ",
                                            "Draft Cert With U value"};
    for (const CertificateKindInfo& info : certificateKinds()) {
        const int row = info.printType - 1;
        QAction* draft = menu.addAction(bulleted(kCaptions[row]));
        draft->setObjectName(QString::fromLatin1(kNames[row]));
        // The menu is the context object, so the connection ends with it. The kind is captured by
        // value because the loop variable is gone when the action fires.
        QObject::connect(draft, &QAction::triggered, &menu,
                         [&state, &windows, kind = info.kind] { previewDraft(state, windows, kind); });
    }
    QAction* receipt = menu.addAction(bulleted("Receipt Of Sample"));
    receipt->setObjectName(QStringLiteral("mnuROS"));
    QObject::connect(receipt, &QAction::triggered, &menu, [&state] { previewReceipt(state); });
    QAction* detected = menu.addAction(bulleted("Sample of FSI Analysis Report (Non-ND)"));
    detected->setObjectName(QStringLiteral("mnuFSIND"));
    QObject::connect(detected, &QAction::triggered, &menu,
                     [&state] { previewFsiReport(state, FsiReport::DetectedOnly); });
    QAction* all = menu.addAction(bulleted("Sample of FSI Analysis Report"));
    all->setObjectName(QStringLiteral("mnuFSI"));
    QObject::connect(all, &QAction::triggered, &menu, [&state] { previewFsiReport(state, FsiReport::AllLines); });
}

} // namespace pelmora::sampledetail::ui
