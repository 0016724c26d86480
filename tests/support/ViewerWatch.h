#pragma once

#include "common/AppState.h"
#include "reporting/ui/frmReportViewer.h"

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QObject>
#include <QPrinter>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace pelmora::test {

// Waits until the viewer's report is laid out to its last page (the viewer shows the first pages
// while the rest are laid out).
inline void WaitUntilWhole(reporting::ui::frmReportViewer& viewer)
{
    EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isWhole(); }, 60000)) << "the report is not laid out whole";
}

// What a report viewer showed as it opened.
struct ShownViewer {
    QString caption;
    bool modal = false;
    bool exportEnabled = false;
    bool eSignatureWhileShown = false;
    QString text;
    QString reportName;
    bool hourglass = false; // the hourglass showed as it opened
};

// Keeps every report viewer that opens, and closes it again once its last page is laid out (as the
// user would), so that a modal preview returns to its handler. Before it closes a viewer it does
// what whileShown asks (print or export, as the user would from the preview).
class ViewerWatch : public QObject {
public:
    explicit ViewerWatch(const common::AppState& state) : m_state(state) { qApp->installEventFilter(this); }
    ~ViewerWatch() override { qApp->removeEventFilter(this); }

    QList<ShownViewer> shown;
    std::function<void(reporting::ui::frmReportViewer&)> whileShown;

    // Waits until count viewers are kept: a preview that is not modal returns before its last page
    // is laid out. True when they are.
    bool waitForShown(qsizetype count)
    {
        return QTest::qWaitFor([&] { return shown.size() >= count; }, 60000);
    }

    // From now on every preview is printed (twice, to a PDF file at path) before it closes.
    void printEachPreviewTwice(const QString& path)
    {
        whileShown = [path](reporting::ui::frmReportViewer& viewer) {
            for (int i = 0; i < 2; ++i) {
                QPrinter printer;
                printer.setOutputFormat(QPrinter::PdfFormat);
                printer.setOutputFileName(path);
                viewer.printOn(printer);
            }
        };
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* viewer = qobject_cast<reporting::ui::frmReportViewer*>(watched);
        if (viewer && event->type() == QEvent::Show) {
            // Kept once its last page is laid out, with what it showed as it opened.
            ShownViewer seen{viewer->windowTitle(),
                             viewer->windowModality() == Qt::ApplicationModal,
                             viewer->exportEnabled(),
                             m_state.PrintWithESignature,
                             {},
                             viewer->report().name(),
                             QApplication::overrideCursor() != nullptr};
            QMetaObject::invokeMethod(
                viewer,
                [this, viewer, seen]() mutable {
                    WaitUntilWhole(*viewer);
                    seen.text = viewer->report().text();
                    shown.append(seen);
                    if (whileShown)
                        whileShown(*viewer);
                    viewer->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    const common::AppState& m_state;
};

} // namespace pelmora::test
