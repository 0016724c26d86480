#include "reporting/ui/frmReportViewer.h"

#include "reporting/PdfExport.h"
#include "reporting/ReportTextDocument.h"
#include "reporting/ui/PrinterOutput.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QStandardPaths>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace pelmora::reporting::ui {

namespace {

const int kZoomSteps[] = {25, 50, 75, 100, 125, 150, 200, 300};
const QString kExportFolderKey = QStringLiteral("frmReportViewer/exportFolder");

// The folder of the last export, else the user's documents folder (else the home folder).
QString exportFolder()
{
    for (const QString& folder : {QSettings().value(kExportFolderKey).toString(),
                                  QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)}) {
        if (!folder.isEmpty() && QFileInfo(folder).isDir())
            return folder;
    }
    return QDir::homePath();
}

// Asks where the PDF goes, in the folder last used, in a dialog wide enough for its columns.
// Empty when the user cancels.
QString askExportPath(QWidget* parent, const QString& fileName)
{
    QFileDialog dialog(parent, QStringLiteral("Export"), QDir(exportFolder()).filePath(fileName), QStringLiteral("PDF (*.pdf)"));
    dialog.setObjectName(QStringLiteral("dlgExport"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    dialog.setViewMode(QFileDialog::Detail);
    // Qt sizes the columns of the file list by sample texts, narrower than their own headers.
    for (QTreeView* list : dialog.findChildren<QTreeView*>()) {
        QHeaderView* header = list->header();
        for (int column = 0; column < header->count(); ++column)
            header->resizeSection(column, std::max(header->sectionSize(column), header->sectionSizeHint(column)));
    }
    QSize size(900, 540);
    if (const QScreen* screen = parent->screen())
        size = size.boundedTo(screen->availableSize());
    dialog.resize(size.expandedTo(dialog.minimumSizeHint()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    QString path = dialog.selectedFiles().constFirst();
    if (!path.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        path += QStringLiteral(".pdf");
    QSettings().setValue(kExportFolderKey, QFileInfo(path).absolutePath());
    return path;
}

} // namespace

frmReportViewer::frmReportViewer(RenderedReport report, bool exportAllowed, QWidget* parent)
    : QWidget(parent, Qt::Window), m_report(std::move(report))
{
    setObjectName(QStringLiteral("frmReportViewer"));
    setWindowTitle(QStringLiteral("Report"));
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
    actFirst->setObjectName(QStringLiteral("actFirst"));
    actPrevious->setObjectName(QStringLiteral("actPrevious"));
    actNext->setObjectName(QStringLiteral("actNext"));
    actLast->setObjectName(QStringLiteral("actLast"));
    actPrint->setObjectName(QStringLiteral("actPrint"));
    actExport->setObjectName(QStringLiteral("actExport"));
    actPrevious->setShortcut(QKeySequence::MoveToPreviousPage);
    actNext->setShortcut(QKeySequence::MoveToNextPage);
    actPrint->setShortcut(QKeySequence::Print);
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
    CRViewer91->setWidget(m_pageImage);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(toolbar);
    layout->addWidget(CRViewer91, 1);

    connect(cboZoom, &QComboBox::currentIndexChanged, this, [this](int index) { setZoomPercent(cboZoom->itemData(index).toInt()); });
    cboZoom->setCurrentIndex(cboZoom->findData(100));
    setWindowState(Qt::WindowMaximized);
    refresh();
}

bool frmReportViewer::exportEnabled() const
{
    return actExport->isEnabled();
}

void frmReportViewer::showPage(int index)
{
    m_page = std::clamp(index, 0, std::max(0, m_report.pageCount() - 1));
    refresh();
}

void frmReportViewer::setZoomPercent(int percent)
{
    m_zoom = std::clamp(percent, 10, 400);
    const int index = cboZoom->findData(m_zoom);
    if (index >= 0 && index != cboZoom->currentIndex())
        cboZoom->setCurrentIndex(index);
    refresh();
}

void frmReportViewer::refresh()
{
    const int pages = m_report.pageCount();
    lblPage->setText(QStringLiteral(" %1 of %2 ").arg(pages == 0 ? 0 : m_page + 1).arg(pages));
    actFirst->setEnabled(m_page > 0);
    actPrevious->setEnabled(m_page > 0);
    actNext->setEnabled(m_page + 1 < pages);
    actLast->setEnabled(m_page + 1 < pages);
    if (pages == 0)
        return;
    // 100 % shows the page at its real size on this screen.
    const qreal ratio = devicePixelRatioF();
    const qreal scale = m_zoom / 100.0 * logicalDpiX() / ReportTextDocument::layoutDpi;
    const QSize size = (m_report.pageSize() * scale).toSize();
    QPixmap pixmap(size * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::white);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    m_report.paintPage(m_page, painter, scale);
    painter.end();
    m_pageImage->setPixmap(pixmap);
    m_pageImage->resize(size);
}

bool frmReportViewer::readyForOutput()
{
    if (!m_beforeFirstOutput)
        return true;
    if (!m_beforeFirstOutput())
        return false;
    m_beforeFirstOutput = nullptr;
    return true;
}

void frmReportViewer::exportToPdf()
{
    if (!actExport->isEnabled())
        return;
    const QString fileName = m_report.exportFileName();
    const QString path = askExportPath(this, fileName);
    if (!path.isEmpty())
        exportTo(path);
}

bool frmReportViewer::exportTo(const QString& path)
{
    // The file is written aside first: the caller's step runs only for a complete export, and a
    // cancelled one leaves no file and runs no step.
    QProgressDialog progress(QStringLiteral("Exporting..."), QStringLiteral("Cancel"), 0, m_report.pageCount(), this);
    progress.setObjectName(QStringLiteral("dlgExportProgress"));
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(1000);
    progress.setAutoReset(false);
    progress.setValue(0);
    int pagesWritten = 0;
    bool refused = false;
    const bool written = PdfExport::write(
        path, {&m_report},
        [&] {
            progress.setValue(++pagesWritten);
            return !progress.wasCanceled();
        },
        [&] {
            refused = !readyForOutput();
            return !refused;
        });
    if (!written && !refused && !progress.wasCanceled())
        emit outputFailed(QStringLiteral("The report could not be written to %1").arg(QDir::toNativeSeparators(path)));
    return written;
}

void frmReportViewer::printReport()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() == QDialog::Accepted)
        printOn(printer);
}

bool frmReportViewer::printOn(QPrinter& printer)
{
    if (!readyForOutput())
        return false;
    const QString problem = PrinterOutput::print(printer, {&m_report});
    if (!problem.isEmpty())
        emit outputFailed(problem);
    return problem.isEmpty();
}

} // namespace pelmora::reporting::ui
