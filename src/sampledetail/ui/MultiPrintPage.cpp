/*
 * Prints certificates and receipts for whole ranges of sample IDs in one batch. A click checks or
 * reads the three ranges, has RangePrints turn them into samples, builds the documents and hands
 * them to printBatch, which sends them to the output last given to setOutput. Final certificates
 * take one more step: the samples whose documents were really printed are logged one by one.
 * Between these steps SampleDocuments carries each sample with the descriptions of its documents,
 * which is how a print result is traced back to a sample.
 */
#include "sampledetail/ui/MultiPrintPage.h"

#include "common/AppState.h"
#include "sampledetail/CertificateDocuments.h"
#include "sampledetail/CertificateRequest.h"
#include "sampledetail/PrintLog.h"
#include "sampledetail/SampleDetailRights.h"
#include "shell/ReceiptPrint.h"
#include "shell/ReportBatchPrinting.h"
#include "shell/WindowRegistry.h"
#include "widgets/MaskedEdit.h"
#include "widgets/MessageBoxes.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace pelmora::sampledetail::ui {

using widgets::named;

namespace {

const QString kErrorTitle = QStringLiteral("Information");
const QString kNoData = QStringLiteral("No data found   ");
// The range receipt heads its fee column in the laboratory's own currency.
const QString kRangeReceiptCurrency = QStringLiteral("THB");

QString bulleted(const char* text)
{
    return QStringLiteral("\u2022 ") + QString::fromLatin1(text);
}

QPushButton* button(const QString& caption, QWidget* parent, const char* name)
{
    auto* b = named(new QPushButton(caption, parent), name);
    // Keeps Enter in a range field from triggering one of the print buttons when the page sits in
    // a dialog.
    b->setAutoDefault(false);
    return b;
}

// Holds the session's PrintWithESignature while a batch is laid out and printed; it is false
// after the batch, whatever happened.
class ESignatureForBatch {
public:
    ESignatureForBatch(common::AppState& state, bool eSignature) : m_state(state)
    {
        m_state.PrintWithESignature = eSignature;
    }
    // Resets to false, not to the earlier value, so two holders must not overlap: the inner one
    // would clear the flag while the outer batch is still printing.
    ~ESignatureForBatch() { m_state.PrintWithESignature = false; }
    // A copy would reset the flag when it is destroyed, possibly before the batch has ended.
    ESignatureForBatch(const ESignatureForBatch&) = delete;
    ESignatureForBatch& operator=(const ESignatureForBatch&) = delete;

private:
    common::AppState& m_state;
};

// Why a printed sample was not logged; empty when it was.
QString refusalOf(FinishResult result)
{
    // A value without a case of its own falls through to the empty text and would read as logged,
    // so a new FinishResult needs a case here.
    switch (result) {
    case FinishResult::Finished:
        return {};
    case FinishResult::NotAllowed:
        return QStringLiteral("your role may not log certificate prints");
    case FinishResult::WorkOpen:
        return QStringLiteral("a line went back into work");
    case FinishResult::Gone:
        return QStringLiteral("the job is no longer there");
    }
    return {};
}

} // namespace

MultiPrintPage::MultiPrintPage(shell::WindowContext& context, QWidget* parent) : QWidget(parent), m_state(context.state)
{
    auto* layout = new QVBoxLayout(this);
    // The three builders create the widgets that the connections below use, so they have to run
    // first.
    layout->addWidget(buildCriteria());
    layout->addWidget(buildCertificates());
    layout->addWidget(buildReports());
    layout->addStretch(1);

    // Roles that make drafts only see no Print button.
    const bool finalPrints = SampleDetailRights().allows(m_state.CurrentRoleCode, SampleDetailAction::FinalPrint);
    for (const CertificateKindInfo& info : certificateKinds()) {
        // Print types count from one and the button arrays from zero: type 4 belongs to row 3.
        const int row = info.printType - 1;
        // Hiding is only the visible half of the rule; printCertificates asks for the right again
        // before it prints.
        printButtons[row]->setVisible(finalPrints);
        connect(draftButtons[row], &QPushButton::clicked, this, [this, kind = info.kind] { draftCertificates(kind); });
        connect(printButtons[row], &QPushButton::clicked, this, [this, kind = info.kind] { printCertificates(kind); });
    }
    connect(Btn_receive_sample, &QPushButton::clicked, this, &MultiPrintPage::Btn_receive_sample_Click);
    connect(Btn_Physical_check, &QPushButton::clicked, this, &MultiPrintPage::Btn_Physical_check_Click);
    // Only typing runs the rule of the two lists, not a choice from the list.
    connect(Combo1->lineEdit(), &QLineEdit::textEdited, this, &MultiPrintPage::Combo1_Change);
}

QWidget* MultiPrintPage::buildCriteria()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Criteria"), this), "Frame2");
    auto* grid = new QGridLayout(frame);
    static const char* const kFrom[] = {"txt_from1", "txt_from2", "txt_from3"};
    static const char* const kTo[] = {"txt_to1", "txt_to2", "txt_to3"};
    for (int row = 0; row < 3; ++row) {
        txt_from[row] = named(new QLineEdit(frame), kFrom[row]);
        txt_to[row] = named(new QLineEdit(frame), kTo[row]);
        // All six fields share the sample ID mask; ranges reads them back through MaskedText, the
        // counterpart of this set-up.
        widgets::SetUpMaskedBox(txt_from[row], widgets::kSampleIdMask);
        widgets::SetUpMaskedBox(txt_to[row], widgets::kSampleIdMask);
        grid->addWidget(new QLabel(QStringLiteral("From Sample ID :"), frame), row, 0);
        grid->addWidget(txt_from[row], row, 1);
        grid->addWidget(new QLabel(QStringLiteral("To :"), frame), row, 2);
        grid->addWidget(txt_to[row], row, 3);
    }
    Combo1 = named(new QComboBox(frame), "Combo1");
    // Must come before setCompleter and before the constructor connects to lineEdit(), because a
    // combo box has a line edit only while it is editable.
    Combo1->setEditable(true);
    Combo1->setCompleter(nullptr); // the text is what the user typed
    Combo1->addItems({QStringLiteral("Yes"), QStringLiteral("No")});
    // Filling an empty combo box selects its first entry, "Yes"; this puts the text back so that
    // the page starts with whole samples.
    Combo1->setCurrentText(QStringLiteral("No"));
    chk_eSig = named(new QCheckBox(QStringLiteral("e-Signature"), frame), "chk_eSig");
    chk_eSig->setChecked(true);
    Label45 =
        named(new QLabel(QStringLiteral(
                             "* Only \"Approved\", \"Final Approved\" and \"Finished\" status to print Certificate"),
                         frame),
              "Label45");
    grid->addWidget(new QLabel(QStringLiteral("Split :"), frame), 3, 0);
    grid->addWidget(Combo1, 3, 1);
    grid->addWidget(chk_eSig, 4, 1, 1, 3);
    grid->addWidget(Label45, 5, 0, 1, 4);
    grid->setColumnStretch(4, 1);
    return frame;
}

QWidget* MultiPrintPage::buildCertificates()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Certificate"), this), "Frame3");
    auto* grid = new QGridLayout(frame);
    // The three tables and both button arrays share the row index, which is the print type less
    // one; reordering one of them would put a caption beside the wrong certificate.
    static const char* const kRows[] = {"Cert Normal", "Cert MDL", "Cert With LOQ", "Cert With U Value"};
    static const char* const kDrafts[] = {"cmdcerI_draft", "cmdcerII_draft", "cmdcerIII_draft", "cmdcerVI_draft"};
    static const char* const kPrints[] = {"cmd_cer1", "cmd_cer2", "cmd_cer3", "cmd_cer4"};
    for (int row = 0; row < 4; ++row) {
        draftButtons[row] = button(QStringLiteral("Draft"), frame, kDrafts[row]);
        printButtons[row] = button(QStringLiteral("Print *"), frame, kPrints[row]);
        grid->addWidget(new QLabel(bulleted(kRows[row]), frame), row, 0);
        grid->addWidget(draftButtons[row], row, 1);
        grid->addWidget(printButtons[row], row, 2);
    }
    grid->setColumnStretch(3, 1);
    return frame;
}

QWidget* MultiPrintPage::buildReports()
{
    auto* frame = named(new QGroupBox(QStringLiteral("Report"), this), "Frame_Report");
    auto* grid = new QGridLayout(frame);
    Btn_receive_sample = button(QStringLiteral("Print"), frame, "Btn_receive_sample");
    Btn_Physical_check = button(QStringLiteral("Print"), frame, "Btn_Physical_check");
    grid->addWidget(new QLabel(bulleted("Receipt Of Sample"), frame), 0, 0);
    grid->addWidget(Btn_receive_sample, 0, 1);
    grid->addWidget(new QLabel(bulleted("Physical Check"), frame), 1, 0);
    grid->addWidget(Btn_Physical_check, 1, 1);
    grid->setColumnStretch(2, 1);
    return frame;
}

// The choice stays in force for each later batch until the next call; printBatch reads it when a
// batch starts.
void MultiPrintPage::setOutput(reporting::BatchTarget target, const QString& pdfPath)
{
    m_target = target;
    m_pdfPath = pdfPath;
}

// Returns three rows in screen order, including those the user left blank, so the receivers have
// to cope with empty rows.
QList<SampleIdRange> MultiPrintPage::ranges() const
{
    QList<SampleIdRange> rows;
    for (int row = 0; row < 3; ++row)
        rows.append({widgets::MaskedText(txt_from[row]), widgets::MaskedText(txt_to[row])});
    return rows;
}

bool MultiPrintPage::splitReports() const
{
    // Only "no", in any mix of upper and lower case, means whole samples. Other text counts as
    // split, so "Yes", "N" and an empty field all ask for split reports.
    return Combo1->currentText().toUpper() != QLatin1String("NO");
}

bool MultiPrintPage::rangesPass() const
{
    // An empty text means that the ranges are accepted; otherwise it is the message for the user,
    // and the caller has to stop.
    const QString refusal = CheckSampleRanges(ranges());
    if (!refusal.isEmpty())
        widgets::ShowWarning(refusal);
    return refusal.isEmpty();
}

void MultiPrintPage::Combo1_Change(const QString& typed)
{
    const bool wholeSamples = typed == QLatin1String("NO");
    Btn_receive_sample->setEnabled(wholeSamples);
    Btn_Physical_check->setEnabled(wholeSamples);
}

// Builds the documents of all samples in sample order. It also changes its argument: each entry of
// samples receives the descriptions of its own documents, which logPrinted needs later.
QList<reporting::BatchDocument> MultiPrintPage::certificateDocuments(CertificateKind kind, CertificatePrint print,
                                                                     QList<SampleDocuments>& samples) const
{
    QList<CertificateRequest> requests;
    for (const SampleDocuments& entry : samples) {
        CertificateRequest request;
        request.kind = kind;
        request.scope = splitReports() ? CertificateScope::SplitReportsOfSample : CertificateScope::WholeSample;
        request.subject = entry.sample.sampleNo;
        request.jobKind = jobKindFromFlag(entry.sample.regisFlag);
        request.print = print;
        request.origin = CertificateOrigin::InformationWindow;
        // The checkbox counts for final prints only; a draft is requested without a signature even
        // when it is ticked.
        request.eSignature = print == CertificatePrint::Final && chk_eSig->isChecked();
        requests << request;
    }
    // All requests go out in one call, and the result is read by position: list i must belong to
    // request i and so to sample i. Skipping a sample in the loop above would shift the documents
    // to the wrong samples.
    const QList<QList<reporting::BatchDocument>> ofEach = CertificateDocuments(m_state.db()).documentsOfEach(requests);
    QList<reporting::BatchDocument> documents;
    for (qsizetype i = 0; i < samples.size(); ++i) {
        for (const reporting::BatchDocument& document : ofEach.at(i)) {
            // The description serves as the key between a document and its sample, so it has to
            // differ between samples. A sample with two split reports gets two keys; one without
            // documents keeps an empty list and is not logged.
            samples[i].documents << document.description();
            documents << document;
        }
    }
    return documents;
}

reporting::BatchResult MultiPrintPage::printBatch(const QList<reporting::BatchDocument>& documents,
                                                  const QList<reporting::SkippedDocument>& leftOut)
{
    // Passes this page as the parent and leftOut as the samples to report as skipped, each with
    // its reason.
    return shell::PrintReportBatch(m_state, documents, m_target, m_pdfPath, this, leftOut);
}

void MultiPrintPage::draftCertificates(CertificateKind kind)
{
    if (!rangesPass())
        return;
    widgets::RunAction(kErrorTitle, [&] {
        QList<SampleDocuments> samples;
        // The document lists start empty and are filled by certificateDocuments.
        for (const RangeSample& sample : RangePrints(m_state.db(), ranges()).samples(splitReports()))
            samples.append({sample, {}});
        const QList<reporting::BatchDocument> documents = certificateDocuments(kind, CertificatePrint::Draft, samples);
        if (documents.isEmpty()) {
            widgets::ShowInformation(kNoData);
            return;
        }
        // The result is dropped, because drafts are not logged.
        printBatch(documents);
    });
}

void MultiPrintPage::printCertificates(CertificateKind kind)
{
    // The right is tested first, so a role without it gets no range warning and nothing is read
    // from the database.
    if (SampleDetailRights().denies(m_state.CurrentRoleCode, SampleDetailAction::FinalPrint) || !rangesPass())
        return;
    widgets::RunAction(kErrorTitle, [&] {
        // The samples come back in two groups: the printable ones go on to the layout, the others
        // are only carried along with their reasons.
        const CertificateBatchSamples batch = RangePrints(m_state.db(), ranges()).certificateSamples(splitReports());
        QList<SampleDocuments> samples;
        for (const RangeSample& sample : batch.printable)
            samples.append({sample, {}});
        const QList<reporting::BatchDocument> documents = certificateDocuments(kind, CertificatePrint::Final, samples);
        if (documents.isEmpty()) {
            widgets::ShowInformation(kNoData);
            return;
        }
        QList<reporting::SkippedDocument> leftOut;
        for (const LeftOutSample& sample : batch.leftOut)
            leftOut.append({sample.sample.sampleNo, sample.reason});
        // Must be a named object: a temporary would be destroyed at the end of this statement and
        // the flag would be false again before printing. A rule that sets no value counts as no
        // signature.
        const ESignatureForBatch eSignature(
            m_state,
            eSignatureRule(CertificatePrint::Final, chk_eSig->isChecked()).printWithESignature.value_or(false));
        const reporting::BatchResult result = printBatch(documents, leftOut);
        // Logging follows the output, so a batch that wrote nothing leaves the log untouched.
        if (result.written())
            logPrinted(kind, samples, result);
    });
}

// Logs each printed sample separately, so that one refusal does not hold back the samples after
// it, and gathers the refusals for a single warning.
void MultiPrintPage::logPrinted(CertificateKind kind, const QList<SampleDocuments>& samples,
                                const reporting::BatchResult& result)
{
    PrintLog log(m_state.db(), {m_state.CurrentStaffId, m_state.CurrentRoleCode});
    QStringList notLogged;
    for (const SampleDocuments& entry : samples) {
        // One printed document is enough, and the sample is logged once however many there were:
        // with three split reports of which two were printed, there is one log call.
        const bool printed = std::any_of(entry.documents.begin(), entry.documents.end(),
                                         [&](const QString& document) { return result.printed.contains(document); });
        if (!printed)
            continue;
        // Starts as the failure text and is overwritten only when the log call returns. If the
        // call ends in an error, this text remains and the sample appears in the warning.
        QString refusal = QStringLiteral("the log could not be written");
        widgets::RunAction(kErrorTitle, [&] {
            refusal =
                refusalOf(log.logCertificatePrint(static_cast<int>(kind), entry.sample.jobId, entry.sample.sampleNo));
        });
        if (!refusal.isEmpty())
            notLogged << QStringLiteral("%1: %2").arg(entry.sample.sampleNo, refusal);
    }
    // The pages are already out at this point, so the warning names the samples whose print has no
    // log entry.
    if (!notLogged.isEmpty())
        widgets::ShowWarning(QStringLiteral("Printed but not logged:\n") + notLogged.join(QLatin1Char('\n')));
}

// Common path of the two range reports: one document for each sample, built by the function passed
// in, then one batch without logging.
void MultiPrintPage::printReports(const std::function<reporting::BatchDocument(const RangeSample&)>& report,
                                  bool eSignature)
{
    widgets::RunAction(kErrorTitle, [&] {
        QList<reporting::BatchDocument> documents;
        for (const RangeSample& sample : RangePrints(m_state.db(), ranges()).samples())
            documents << report(sample);
        if (documents.isEmpty()) {
            widgets::ShowInformation(kNoData);
            return;
        }
        // Set only after the documents are built, so the report function cannot rely on the
        // session flag and must get the signature choice by its own means. The flag holds until
        // the batch returns.
        const ESignatureForBatch hold(m_state, eSignature);
        printBatch(documents);
    });
}

void MultiPrintPage::Btn_receive_sample_Click()
{
    // Read once, so the receipts and the session flag held during printing use the same choice.
    const bool eSignature = chk_eSig->isChecked();
    printReports(
        [eSignature](const RangeSample& sample) {
            return shell::ReceiptPrint::Receipt(sample.sampleNo, kRangeReceiptCurrency, eSignature);
        },
        eSignature);
}

void MultiPrintPage::Btn_Physical_check_Click()
{
    // The physical check is printed without a signature, whatever the checkbox says.
    printReports([](const RangeSample& sample) { return shell::ReceiptPrint::PhysicalCheck(sample.sampleNo); }, false);
}

} // namespace pelmora::sampledetail::ui
