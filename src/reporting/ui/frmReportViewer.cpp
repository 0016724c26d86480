/*
 * Draws one report page at a time into a pixmap inside a scroll area, and prints or exports the
 * report behind it. Both constructors build the widgets first and end in refresh; navigation and
 * zoom change m_page or m_zoom and come back to refresh, which renews the controls and then
 * paints. With a layout, its signals replace m_report as pages arrive. Print and export run alike:
 * wholeForOutput turns away an incomplete report, OutputProgress counts pages and carries Cancel,
 * and readyForOutput is asked through a callback that can still stop the output.
 */
#include "reporting/ui/frmReportViewer.h"

#include "reporting/PdfExport.h"
#include "reporting/ReportLayout.h"
#include "reporting/ReportTextDocument.h"
#include "reporting/ui/OutputProgress.h"
#include "reporting/ui/PrinterOutput.h"

#include <QAction>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <climits>

namespace pelmora::reporting::ui {

namespace {

// Must contain 100, the entry buildWindow looks up for the starting zoom. Without it the lookup
// gives -1, whose item data reads as 0, and the viewer would open at the lower limit of 10 %.
const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300};
const QString kExportFolderKey = QStringLiteral("frmReportViewer/exportFolder");

// The folder of the last export, else the user's documents folder (else the home folder).
QString exportFolder()
{
    for (const QString& folder : {QSettings().value(kExportFolderKey).toString(),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        // A remembered folder that has since been removed is passed over here.
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// Asks where the PDF goes, in the folder last used, in a dialog wide enough for its columns.
// Empty when the user cancels.
QString askExportPath(QWidget* parent, const QString& fileName)
{
    QFileDialog dialog(parent, QStringLiteral("Export"), QDir(exportFolder()).filePath(fileName),
                       QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setViewMode(QFileDialog::Detail);
    // Qt sizes the columns of the file list by sample texts, narrower than their own headers.
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = list->header();
        // Columns only grow: one already wider than its header needs keeps its width.
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    }
    // The screen limits the size first and the dialog's own minimum has the last word: with 1024 x
    // 500 available, 900 x 540 becomes 900 x 500 unless the minimum is larger.
    QSize size(900, 540);
    if (const QScreen* screen = parent->screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    // The dialog adds its default suffix only to a name that has none, so "report.v2" arrives
    // unchanged and becomes "report.v2.pdf" here.
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    // Stored once the path is chosen, so the folder is remembered even if the export is then
    // cancelled or fails.
    QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    return path;
}

} // namespace

frmReportViewer::frmReportViewer(RenderedReport report, bool exportAllowed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report))
{
    buildWindow(exportAllowed);
    refresh();
}

// Starts with the pages the layout already has; later ones come through the signals connected in
// follow. buildWindow has to run before follow, which connects the Cancel action created there.
frmReportViewer::frmReportViewer(ReportLayout* layout, bool exportAllowed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(layout->report())
{
    buildWindow(exportAllowed);
    follow(layout);
    refresh();
}

void frmReportViewer::buildWindow(bool exportAllowed)
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Report"));
    // The viewer deletes itself when closed, so it must be created with new, and a plain pointer
    // to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* toolbar = new QToolBar(this);
    actFirst = toolbar->addAction(QStringLiteral("|<"), this, [this] { showPage(0); });
    actPrevious = toolbar->addAction(QStringLiteral("<"), this, [this] { showPage(m_page - 1); });
    lblPage = new QLabel(toolbar);
    lblPage->setObjectName(QStringLiteral("lblPage"));
    toolbar->addWidget(lblPage);
    actNext = toolbar->addAction(QStringLiteral(">"), this, [this] { showPage(m_page + 1); });
    actLast = toolbar->addAction(QStringLiteral(">|"), this, [this] { showPage(m_report.pageCount() - 1); });
    toolbar->addSeparator();
    cboZoom = new QComboBox(toolbar);
    cboZoom->setObjectName(QStringLiteral("cboZoom"));
    for (const int step : kZoomSteps)
        cboZoom->addItem(QStringLiteral("%1 %").arg(step), step);
    toolbar->addWidget(cboZoom);
    toolbar->addSeparator();
    actPrint = toolbar->addAction(QStringLiteral("Print..."), this, &frmReportViewer::printReport);
    actExport = toolbar->addAction(QStringLiteral("Export..."), this, &frmReportViewer::exportToPdf);
    toolbar->addSeparator();
    prgLayout = new QProgressBar(toolbar);
    prgLayout->setObjectName(QStringLiteral("prgLayout"));
    prgLayout->setFormat(QStringLiteral("Preparing pages... %p%"));
    prgLayout->setMaximumWidth(260);
    // An empty range shows a busy bar until the first progressed signal brings a total.
    prgLayout->setRange(0, 0);
    actLayoutProgress = toolbar->addWidget(prgLayout);
    actLayoutProgress->setObjectName(QStringLiteral("actLayoutProgress"));
    // A widget in a toolbar is shown and hidden through its action; calling setVisible on the bar
    // itself would not work.
    actLayoutProgress->setVisible(false);
    actCancelLayout = toolbar->addAction(QStringLiteral("Cancel"));
    actCancelLayout->setToolTip(QStringLiteral("Stop preparing the pages that follow"));
    actCancelLayout->setVisible(false);
    actFirst->setObjectName(QStringLiteral("actFirst"));
    actPrevious->setObjectName(QStringLiteral("actPrevious"));
    actNext->setObjectName(QStringLiteral("actNext"));
    actLast->setObjectName(QStringLiteral("actLast"));
    actPrint->setObjectName(QStringLiteral("actPrint"));
    actExport->setObjectName(QStringLiteral("actExport"));
    actCancelLayout->setObjectName(QStringLiteral("actCancelLayout"));
    actPrevious->setShortcut(QKeySequence::MoveToPreviousPage);
    actNext->setShortcut(QKeySequence::MoveToNextPage);
    actPrint->setShortcut(QKeySequence::Print);
    // The enabled state is the only record of exportAllowed: exportEnabled and exportToPdf read it
    // back, so showControls leaves this action alone.
    actExport->setEnabled(exportAllowed);
    // Escape closes the viewer, as its close box does.
    auto* actClose = new QAction(this);
    actClose->setObjectName(QStringLiteral("actClose"));
    actClose->setShortcut(Qt::Key_Escape);
    addAction(actClose);
    connect(actClose, &QAction::triggered, this, &QWidget::close);

    CRViewer91 = new QScrollArea(this);
    CRViewer91->setObjectName(QStringLiteral("CRViewer91"));
    CRViewer91->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    CRViewer91->setBackgroundRole(QPalette::Dark);
    m_pageImage = new QLabel;
    m_pageImage->setObjectName(QStringLiteral("pageImage"));
    // The scroll area takes ownership of the label but does not size it; refresh does that for
    // each page drawn.
    CRViewer91->setWidget(m_pageImage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(CRViewer91, 1);

    connect(cboZoom, &QComboBox::currentIndexChanged, this,
            [this](int index) { setZoomPercent(cboZoom->itemData(index).toInt()); });
    // The box stands at its first entry, so selecting 100 (index 3) fires the handler above, which
    // runs through setZoomPercent into refresh. Every action, the page label and the page image
    // must therefore exist by now.
    cboZoom->setCurrentIndex(cboZoom->findData(100));
    setWindowState(Qt::WindowMaximized);
}

void frmReportViewer::follow(ReportLayout* layout)
{
    m_layout = layout;
    // The layout goes with the viewer: closing it stops the layout.
    layout->setParent(this);
    connect(actCancelLayout, &QAction::triggered, layout, &ReportLayout::cancel);
    connect(layout, &ReportLayout::pagesMade, this, [this] {
        // Read before m_report is replaced. Only the first pages need drawing; later ones just
        // raise the count and enable Next and Last, while the page on screen stays as it is.
        const bool firstPages = m_report.pageCount() == 0;
        m_report = m_layout->report();
        if (firstPages)
            refresh();
        else
            showControls();
    });
    connect(layout, &ReportLayout::progressed, this, [this](qint64 done, qint64 total) {
        // QProgressBar counts in int, so a larger total is capped at INT_MAX instead of
        // overflowing.
        prgLayout->setRange(0, int(qMin<qint64>(total, INT_MAX)));
        prgLayout->setValue(int(qMin<qint64>(done, INT_MAX)));
        showControls();
    });
    connect(layout, &ReportLayout::finished, this, [this] {
        // The pages now show their total.
        m_report = m_layout->report();
        refresh();
        emit laidOut();
    });
    connect(layout, &ReportLayout::failed, this, [this](const QString& problem) {
        refresh();
        emit layoutFailed(problem);
    });
    connect(layout, &ReportLayout::canceled, this, &frmReportViewer::refresh);
}

void frmReportViewer::closeEvent(QCloseEvent* event)
{
    // Done before the close goes through, because closing deletes the viewer and with it the
    // layout, its child. A viewer given a finished report has no layout to stop.
    if (m_layout) {
        m_layout->cancel();
        m_layout->wait();
    }
    QWidget::closeEvent(event);
}

bool frmReportViewer::exportEnabled() const
{
    return actExport->isEnabled();
}

void frmReportViewer::showPage(int index)
{
    // Callers may pass any index: with 5 pages, -1 becomes 0 and 7 becomes 4. The inner max keeps
    // the upper bound at 0 while there are no pages, as std::clamp needs bounds in order.
    m_page = std::clamp(index, 0, std::max(0, m_report.pageCount() - 1));
    refresh();
}

void frmReportViewer::setZoomPercent(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    const int index = cboZoom->findData(m_zoom);
    // Changing the box calls this method again with the same percentage; the index then matches,
    // which ends the recursion. A zoom without an entry, such as 110, is applied while the box
    // keeps its old text.
    if (index >= 0 && index != cboZoom->currentIndex())
        cboZoom->setCurrentIndex(index);
    refresh();
}

bool frmReportViewer::isWhole() const
{
    return !m_layout || m_layout->state() == ReportLayout::State::Finished;
}

void frmReportViewer::showControls()
{
    const int pages = m_report.pageCount();
    const bool running = m_layout && m_layout->isRunning();
    // On the third of 12 pages the label reads "3 of 12+" while the layout runs, "3 of 12
    // (stopped)" after it ended early and "3 of 12" for a whole report.
    QString count = QString::number(pages);
    if (running)
        count += QLatin1Char('+');
    else if (!isWhole())
        count += QStringLiteral(" (stopped)");
    lblPage->setText(QStringLiteral(" %1 of %2 ").arg(pages == 0 ? 0 : m_page + 1).arg(count));
    actFirst->setEnabled(m_page > 0);
    actPrevious->setEnabled(m_page > 0);
    actNext->setEnabled(m_page + 1 < pages);
    actLast->setEnabled(m_page + 1 < pages);
    actLayoutProgress->setVisible(running);
    actCancelLayout->setVisible(running);
}

void frmReportViewer::refresh()
{
    showControls();
    const int pages = m_report.pageCount();
    // Before the first page there is nothing to paint, but the controls above already show the
    // progress.
    if (pages == 0)
        return;
    // 100 % shows the page at its real size on this screen.
    const qreal ratio = devicePixelRatioF();
    // Converts layout units to screen units: at 150 % on a screen whose logical DPI equals
    // layoutDpi the scale is 1.5.
    const qreal scale = m_zoom / 100.0 * logicalDpiX() / ReportTextDocument::layoutDpi;
    const QSize size = (m_report.pageSize() * scale).toSize();
    // The pixmap is made in device pixels: at a ratio of 2, a page of 800 x 1000 gets 1600 x 2000.
    // Setting the ratio on it lets the painting below keep to logical sizes.
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_report.paintPage(m_page, painter, scale);
    // Ended by hand, as the painter would otherwise still be active on the pixmap when the label
    // takes it.
    painter.end();
    m_pageImage->setPixmap(pixmap);
    m_pageImage->resize(size);
}

bool frmReportViewer::wholeForOutput()
{
    if (isWhole())
        return true;
    // m_layout is not null here, since isWhole returns true without a layout.
    if (m_layout->isRunning())
        emit outputFailed(
            QStringLiteral("The report is still being prepared (%1 pages so far). It can be printed or exported "
                           "when its last page is ready.")
                .arg(m_report.pageCount()));
    else
        emit outputFailed(
            QStringLiteral("The report was stopped before its last page. Only a whole report can be printed or "
                           "exported: open it again to print it."));
    return false;
}

bool frmReportViewer::readyForOutput()
{
    if (!m_beforeFirstOutput)
        return true;
    if (!m_beforeFirstOutput())
        return false;
    // Print and export share this one step: whichever gets it to succeed first uses it up for
    // both.
    m_beforeFirstOutput = nullptr;
    return true;
}

void frmReportViewer::exportToPdf()
{
    // Checked before the dialog, so that nobody picks a file for nothing; exportTo checks again
    // because it can be called directly.
    if (!actExport->isEnabled() || !wholeForOutput())
        return;
    const QString fileName = m_report.exportFileName();
    const QString path = askExportPath(this, fileName);
    if (!path.isEmpty())
        exportTo(path);
}

bool frmReportViewer::exportTo(const QString& path)
{
    if (!wholeForOutput())
        return false;
    // The file is written aside first: the caller's step runs only for a complete export, and a
    // cancelled one leaves no file and runs no step.
    OutputProgress progress(QStringLiteral("Exporting..."), QStringLiteral("dlgExportProgress"), m_report.pageCount(),
                            this, m_outputProgressAfterMs);
    bool refused = false;
    const bool written = PdfExport::write(path, {&m_report}, progress.pageDone(), [&] {
        refused = !readyForOutput();
        return !refused;
    });
    // A refusal by the step or a Cancel also ends with written false, but is the caller's or the
    // user's own doing and gets no message.
    if (!written && !refused && !progress.canceled())
        emit outputFailed(QStringLiteral("The report could not be written to %1").arg(QDir::toNativeSeparators(path)));
    return written;
}

void frmReportViewer::printReport()
{
    if (!wholeForOutput())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog puts the chosen printer and its settings into printer, which printOn then paints
    // on.
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

bool frmReportViewer::printOn(QPrinter& printer)
{
    if (!wholeForOutput())
        return false;
    // The caller's step runs when every page is painted, before the job goes to the printer: a
    // cancelled print runs no step.
    OutputProgress progress(QStringLiteral("Printing..."), QStringLiteral("dlgPrintProgress"), m_report.pageCount(),
                            this, m_outputProgressAfterMs);
    bool refused = false;
    const QString problem = PrinterOutput::print(printer, {&m_report}, progress.pageDone(), [&] {
        refused = !readyForOutput();
        return !refused;
    });
    // print returns a text for a refusal and for Cancel too, so both are ruled out before anything
    // is reported. The result is still false for them.
    if (!problem.isEmpty() && !refused && !progress.canceled())
        emit outputFailed(problem);
    return problem.isEmpty();
}

} // namespace pelmora::reporting::ui
