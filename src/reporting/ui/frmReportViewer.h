#pragma once

#include "reporting/RenderedReport.h"

#include <QWidget>
#include <functional>

class QAction;
class QPrinter;
class QComboBox;
class QLabel;
class QScrollArea;

namespace pelmora::reporting::ui {

// The report viewer window: page previews with page navigation, zoom, print and export to PDF.
// Every preview opens its own viewer with the document just laid out. Opens maximised at 100 %;
// the page view fills the window. Export is offered only when the caller allows it (not while a
// certificate is printed with the e-signature option). Problems with printing or export are
// reported through outputFailed, for the caller to show. A document that records its print (a
// final certificate) is given a step that runs once, at its first print or export (before the
// print; when the exported file is complete, before it is put in place): a preview closed without
// printing writes nothing.
class frmReportViewer : public QWidget {
    Q_OBJECT
public:
    frmReportViewer(RenderedReport report, bool exportAllowed, QWidget* parent = nullptr);

    const RenderedReport& report() const { return m_report; }
    int currentPage() const { return m_page; }           // 0-based
    int zoomPercent() const { return m_zoom; }
    bool exportEnabled() const;

    void showPage(int index);
    void setZoomPercent(int percent);

    // The step run before the first print or export; when it returns false nothing is output and
    // it runs again at the next try.
    void setBeforeFirstOutput(std::function<bool()> step) { m_beforeFirstOutput = std::move(step); }

    // What Print and Export do once the printer or the file is chosen. False when nothing was
    // output (the step refused, the user cancelled a long export, or the output failed:
    // outputFailed says why). A long export shows its progress with a Cancel; the step of an
    // export runs when the file is complete, before it is put in place.
    bool printOn(QPrinter& printer);
    bool exportTo(const QString& path);

signals:
    void outputFailed(const QString& message);

private:
    void exportToPdf();
    void printReport();
    void refresh();
    bool readyForOutput();

    RenderedReport m_report;
    std::function<bool()> m_beforeFirstOutput;
    int m_page = 0;
    int m_zoom = 100;
    QAction* actFirst;
    QAction* actPrevious;
    QAction* actNext;
    QAction* actLast;
    QAction* actPrint;
    QAction* actExport;
    QLabel* lblPage;
    QComboBox* cboZoom;
    QScrollArea* CRViewer91;
    QLabel* m_pageImage;
};

} // namespace pelmora::reporting::ui
