/*
 * Shows the split report numbers of one sample and previews draft certificates for the whole
 * sample or for the number chosen. Form_Load fills the list and selects its first row, which
 * copies that number into lblsamplesplit through List1_Click. PreviewDraftCertificate then reads
 * the label, builds a CertificateRequest from it and the subject taken at opening, and sends the
 * first resulting document to the viewer. The draft kind comes from the subject as well, and both
 * the window's caption and the request depend on it being 0 to 3.
 */
#include "sampledetail/ui/frmSamSplit.h"

#include "sampledetail/CertificateDocuments.h"
#include "sampledetail/SplitReports.h"
#include "shell/ReportOpening.h"
#include "shell/WindowRegistry.h"
#include "widgets/NamedControl.h"
#include "widgets/RunAction.h"
#include "widgets/Twips.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace pelmora::sampledetail::ui {

namespace {

using widgets::named;

const QColor kBlue(14, 106, 190);

// Sets a geometry given in twips. The position counts from the widget's parent, so the controls
// inside Frame1 are placed relative to the frame and not to the window.
void place(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(widgets::widthOfTwips(left, widget), widgets::heightOfTwips(top, widget),
                        widgets::widthOfTwips(width, widget), widgets::heightOfTwips(height, widget));
}

QFont arialBold(double points)
{
    QFont font(QStringLiteral("Arial"));
    // The size is set as a fraction because 8.25 points could not be given as an integer.
    font.setPointSizeF(points);
    font.setBold(true);
    return font;
}

QLabel* boxedLabel(QWidget* parent, const char* name)
{
    auto* label = named(new QLabel(parent), name);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(arialBold(9));
    label->setFrameShape(QFrame::Box);
    // A label does not paint its own background by default; without this the white set below would
    // not show.
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Qt::white);
    label->setPalette(palette);
    return label;
}

// Checks the range before the cast, and so guards both the request and the caption table. Kind 0
// becomes the CertificateKind of value 1 and kind 3 that of value 4, so those enum values must
// keep the order of the captions; -1 or 4 gives nothing.
std::optional<CertificateKind> draftKind(int kind)
{
    if (kind < 0 || kind > 3)
        return std::nullopt;
    return static_cast<CertificateKind>(kind + 1);
}

} // namespace

QString DraftKindCaption(int kind)
{
    static const char* const kCaptions[] = {"Draft Certificate Normal", "Draft Certificate MDL",
                                            "Draft Certificate With LOQ", "Draft Certificate With U value"};
    // The index is used only after draftKind has accepted it, so a kind out of range gives an
    // empty caption and no read past the table.
    return draftKind(kind) ? QString::fromLatin1(kCaptions[kind]) : QString();
}

// m_subject is a copy of the hand-off, so a later change to the shared state does not switch this
// window to another sample.
frmSamSplit::frmSamSplit(shell::WindowContext& context)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      m_state(context.state), m_subject(context.handOff)
{
    setWindowTitle(QStringLiteral("Sample"));
    setFixedSize(widgets::sizeOfTwips(3645, 2880, this));

    List1 = named(new QListWidget(this), "List1");
    List1->setFont(arialBold(9));
    QPalette listPalette = List1->palette();
    listPalette.setColor(QPalette::Text, kBlue);
    List1->setPalette(listPalette);
    place(List1, 45, 60, 1875, 2760);

    Frame1 = named(new QGroupBox(QStringLiteral("Report"), this), "Frame1");
    Frame1->setFont(arialBold(8.25));
    QPalette framePalette = Frame1->palette();
    framePalette.setColor(QPalette::WindowText, kBlue);
    Frame1->setPalette(framePalette);
    place(Frame1, 2025, 0, 1590, 2280);
    Label1 = boxedLabel(Frame1, "Label1");
    place(Label1, 90, 330, 1395, 345);
    Command3 = named(new QPushButton(QStringLiteral("Preview"), Frame1), "Command3");
    place(Command3, 105, 700, 1380, 465);
    lblsamplesplit = boxedLabel(Frame1, "lblsamplesplit");
    place(lblsamplesplit, 75, 1335, 1395, 345);
    Command1 = named(new QPushButton(QStringLiteral("Preview"), Frame1), "Command1");
    place(Command1, 105, 1710, 1380, 465);
    Command2 = named(new QPushButton(QStringLiteral("Close"), this), "Command2");
    Command2->setFont(arialBold(8.25));
    place(Command2, 2125, 2355, 1380, 465);
    for (QPushButton* button : {Command3, Command1, Command2})
        button->setAutoDefault(false);

    connect(List1, &QListWidget::itemSelectionChanged, this, &frmSamSplit::List1_Click);
    connect(Command3, &QPushButton::clicked, this, [this] { PreviewDraftCertificate(1); });
    connect(Command1, &QPushButton::clicked, this, [this] { PreviewDraftCertificate(2); });
    connect(Command2, &QPushButton::clicked, this, &QDialog::close);

    // Comes after the connections, because selecting the first row has to reach List1_Click for
    // lblsamplesplit to be filled.
    Form_Load();
}

void frmSamSplit::Form_Load()
{
    List1->clear();
    // If the read fails, the list stays empty, but the sample ID and caption are still set and the
    // whole sample can still be previewed.
    widgets::RunAction(QStringLiteral("Sample"),
                       [&] { List1->addItems(SplitReports(m_state.db()).reportNumbers(m_subject.SelectedSampleNo)); });
    Label1->setText(m_subject.SelectedSampleNo);
    setWindowTitle(DraftKindCaption(m_subject.DraftCertificateKind));
    if (List1->count() > 0)
        List1->setCurrentRow(0);
}

void frmSamSplit::List1_Click()
{
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    // With nothing selected the label becomes empty, which later stops the preview of a split
    // report.
    lblsamplesplit->setText(selected.isEmpty() ? QString() : selected.front()->text());
}

void frmSamSplit::PreviewDraftCertificate(int mode)
{
    const std::optional<CertificateKind> kind = draftKind(m_subject.DraftCertificateKind);
    if (!kind)
        return;
    CertificateRequest request;
    request.kind = *kind;
    request.scope = mode == 1 ? CertificateScope::WholeSample : CertificateScope::SplitReport;
    request.subject = mode == 1 ? m_subject.SelectedSampleNo : lblsamplesplit->text();
    // The job kind is taken from the third character of the job number: "abcd" would pass "c". A
    // number of fewer than three characters passes an empty string.
    request.jobKind = jobKindFromFlag(m_subject.SelectedJobNo.mid(2, 1));
    request.print = CertificatePrint::Draft;
    request.origin = CertificateOrigin::SplitDraftWindow;
    // Reached with an empty subject when no split report is chosen, or when the window was opened
    // without a sample ID.
    if (request.subject.isEmpty())
        return;
    widgets::RunAction(DraftKindCaption(m_subject.DraftCertificateKind), [&] {
        const QList<reporting::BatchDocument> documents = CertificateDocuments(m_state.db()).documents(request);
        // An empty result opens no viewer. When there are several documents, the first alone is
        // shown.
        if (!documents.isEmpty())
            shell::ShowReport(m_state, documents.front(), shell::ReportDestination::Viewer,
                              DraftKindCaption(m_subject.DraftCertificateKind));
    });
}

} // namespace pelmora::sampledetail::ui
