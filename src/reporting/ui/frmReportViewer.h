#pragma once

#include "reporting/RenderedReport.h"
#include "reporting/ui/OutputProgress.h"

#include <QWidget>
#include <functional>

class QAction;
class QCloseEvent;
class QPrinter;
class QComboBox;
class QLabel;
class QProgressBar;
class QScrollArea;

namespace pelmora::reporting {
class ReportLayout;
}

namespace pelmora::reporting::ui {

// The report viewer window: page previews with page navigation, zoom, print and export to PDF.
// Every preview opens its own viewer with the document just laid out. Opens maximised at 100 %;
// the page view fills the window. Export is offered only when the caller allows it (not while a
// certificate is printed with the e-signature option). Problems with printing or export are
// reported through outputFailed, for the caller to show. A document that records its print (a
// final certificate) is given a step that runs once, at its first print or export (when every
// page is painted: before the job goes to the printer, before the exported file is put in place):
// a preview closed without printing, or an output cancelled, writes nothing.
//
// A long report is shown from its first page while the rest is laid out: the viewer follows the
// layout, with its progress and a Cancel that stops it (closing the viewer stops it too). The page
// count and the pages' own total fill in when the last page is made. Only a whole report is
// printed or exported: until then, or when the layout was stopped, Print and Export say why not
// (through outputFailed).
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    // A report laid out whole.
    frmReportViewer(RenderedReport report, bool exportAllowed, QWidget* parent = nullptr);
    // A report still being laid out; the viewer takes the layout.
    frmReportViewer(ReportLayout* layout, bool exportAllowed, QWidget* parent = nullptr);

    // The pages laid out so far; the whole report once isWhole().
    const RenderedReport& report() const { return m_report; }
    // Every page is laid out.
    bool isWhole() const;
    int currentPage() const { return m_page; } // 0-based
    int zoomPercent() const { return m_zoom; }
    bool exportEnabled() const;

    void showPage(int index);
    void setZoomPercent(int percent);

    // The step run before the first print or export; when it returns false nothing is output and
    // it runs again at the next try.
    void setBeforeFirstOutput(std::function<bool()> step) { m_beforeFirstOutput = std::move(step); }

    // What Print and Export do once the printer or the file is chosen. False when nothing was
    // output (the step refused, the user cancelled a long output, or the output failed:
    // outputFailed says why). A long print or export shows its progress with a Cancel; the step
    // runs when every page is painted: before a print goes to the printer, before an exported file
    // is put in place.
    bool printOn(QPrinter& printer);
    bool exportTo(const QString& path);
    // How long a print or export runs before its progress shows: a second, unless set otherwise
    // (0: at its first page).
    void setOutputProgressAfter(int milliseconds) { m_outputProgressAfterMs = milliseconds; }

signals:
    void outputFailed(const QString& message);
    // The layout stopped on an error (the pages made so far stay shown).
    void layoutFailed(const QString& message);
    // The last page is laid out.
    void laidOut();

protected:
    // A viewer that closes stops its layout and waits for it (no layout outlives the program's
    // windows).
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow(bool exportAllowed);
    void follow(ReportLayout* layout);
    void exportToPdf();
    void printReport();
    void refresh();
    void showControls();
    // False, with outputFailed saying why, while the report is not whole.
    bool wholeForOutput();
    bool readyForOutput();

    RenderedReport m_report;
    ReportLayout* m_layout = nullptr;
    std::function<bool()> m_beforeFirstOutput;
    int m_page = 0;
    int m_zoom = 100;
    int m_outputProgressAfterMs = OutputProgress::kShowAfterMs;
    QAction* actFirst;
    QAction* actPrevious;
    QAction* actNext;
    QAction* actLast;
    QAction* actPrint;
    QAction* actExport;
    QAction* actCancelLayout;
    QAction* actLayoutProgress; // holds prgLayout
    QProgressBar* prgLayout;
    QLabel* lblPage;
    QComboBox* cboZoom;
    QScrollArea* CRViewer91;
    QLabel* m_pageImage;
};

} // namespace pelmora::reporting::ui
