#pragma once

#include "reporting/ReportBatch.h"
#include "sampledetail/CertificateKind.h"
#include "sampledetail/CertificateRules.h"
#include "sampledetail/RangePrints.h"

#include <QList>
#include <QStringList>
#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace pelmora::common {
struct AppState;
}
namespace pelmora::shell {
struct WindowContext;
}

namespace pelmora::sampledetail::ui {

// The tab " &Print Multiple Certificate" that this module lends to the information window: up to
// three ranges of sample IDs, and for every sample in them draft or final certificates of one kind
// (whole samples or their split reports), receipts and physical-check lists, each press printing
// one batch on the default printer (progress, Cancel, the list of what was left out).
//
// A final batch certifies only the samples that may be certified now, logs each printed sample
// once under its kind after the batch went to the printer (one transaction per sample) and lists
// the samples it left out with their reason. Drafts and the two lists print every sample of the
// ranges and write nothing. The tab keeps what the user typed while the window is open.
class MultiPrintPage : public QWidget {
    Q_OBJECT
public:
    explicit MultiPrintPage(shell::WindowContext& context, QWidget* parent = nullptr);

    // Where the batches go: the default printer, or one PDF file (the file's path).
    void setOutput(reporting::BatchTarget target, const QString& pdfPath = {});

    void draftCertificates(CertificateKind kind); // cmdcerI_draft .. cmdcerVI_draft
    void printCertificates(CertificateKind kind); // cmd_cer1 .. cmd_cer4
    void Btn_receive_sample_Click();
    void Btn_Physical_check_Click();
    void Combo1_Change(const QString& typed);

    std::array<QLineEdit*, 3> txt_from;
    std::array<QLineEdit*, 3> txt_to;
    QComboBox* Combo1;
    QCheckBox* chk_eSig;
    QLabel* Label45;
    std::array<QPushButton*, 4> draftButtons; // by kind, in print-type order
    std::array<QPushButton*, 4> printButtons;
    QPushButton* Btn_receive_sample;
    QPushButton* Btn_Physical_check;

private:
    QWidget* buildCriteria();
    QWidget* buildCertificates();
    QWidget* buildReports();
    QList<SampleIdRange> ranges() const;
    // The Split choice: whole samples when the text reads "NO" in any case.
    bool splitReports() const;
    // The ranges may be printed; otherwise the check's message has been shown.
    bool rangesPass() const;
    // A sample of a batch with the descriptions of its documents.
    struct SampleDocuments {
        RangeSample sample;
        QStringList documents;
    };
    // The documents of the samples' certificates; samples without a document are left out.
    QList<reporting::BatchDocument> certificateDocuments(CertificateKind kind, CertificatePrint print,
                                                         QList<SampleDocuments>& samples) const;
    reporting::BatchResult printBatch(const QList<reporting::BatchDocument>& documents,
                                      const QList<reporting::SkippedDocument>& leftOut = {});
    // Logs each sample that had a document printed under the kind; names those whose log was
    // refused.
    void logPrinted(CertificateKind kind, const QList<SampleDocuments>& samples, const reporting::BatchResult& result);
    void printReports(const std::function<reporting::BatchDocument(const RangeSample&)>& report, bool eSignature);

    common::AppState& m_state;
    reporting::BatchTarget m_target = reporting::BatchTarget::DefaultPrinter;
    QString m_pdfPath;
};

} // namespace pelmora::sampledetail::ui
