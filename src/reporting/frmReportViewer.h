#pragma once

#include "reporting/RenderedReport.h"

#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QScrollArea;

namespace pelmora::reporting {

// The report viewer window: page previews with page navigation, zoom, print and export to PDF.
// Every preview opens its own viewer with the document just laid out. Opens maximised at 100 %;
// the page view fills the window. Export is offered only when the caller allows it (not while a
// certificate is printed with the e-signature option). Problems with printing or export are
// reported through outputFailed, for the caller to show.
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

signals:
    void outputFailed(const QString& message);

private:
    void exportToPdf();
    void printReport();
    void refresh();

    RenderedReport m_report;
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

} // namespace pelmora::reporting
