#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace pelmora::common {
struct AppState;
}

namespace pelmora::reporting {
struct BatchDocument;
class ReportDocument;
}

namespace pelmora::reporting::ui {
class frmReportViewer;
}

namespace pelmora::shell {

// Where a print goes.
enum class ReportDestination {
    Viewer,         // a new viewer window, modeless
    ModalViewer,    // a new viewer window; the call returns when it is closed
    DefaultPrinter, // straight to the default printer, one copy, no dialog
};

// A step of the caller's between the layout and the output: a final certificate logs itself there,
// so that a report that cannot be laid out logs nothing and a print that is refused prints nothing.
// In a viewer the step runs at the first print or export of the document, so that a preview
// closed without either writes nothing; sent to the printer, it runs before the print. Returning
// false stops that output (the step has told the user why). An exception of the step is shown
// under the caption (or "Report") and stops the output; nothing is printed. A modeless viewer
// keeps the step: it must not refer to what its caller's scope holds.
using BeforeOutput = std::function<bool()>;

// The folders that the session's report templates come from, in order: the report folder, or
// when the database is not the site's "pelmora" first its demo variant ("Report_Demo" beside it)
// and then the report folder.
QStringList ReportFoldersOf(const common::AppState& state);

// Opens a report template by the name the screen gives ("Master\unit.rpt") from the report
// folder, on the session's own connection. When it cannot be opened the error is shown and
// nothing is returned.
std::unique_ptr<reporting::ReportDocument> OpenReport(const common::AppState& state, const QString& fileName);

// Lays the opened report out and sends it where asked, running beforeOutput (when given) before
// the report is printed or exported. The layout runs off the windows' thread on a connection of
// its own (reporting::ReportLayout; the report is copied, the caller's document may go): the
// windows stay free. The hourglass shows at once and within half a second a progress with a Cancel,
// until the first page is made; a report cancelled there shows, prints and writes nothing. Both go
// before the report or a message about it is shown: a viewer, modal or not, its print dialog and
// its export answer under the arrow. A viewer then opens on the first page and follows the rest of
// the layout (its progress, a Cancel that stops it); printing and export take only the whole
// report. The default printer waits for the last page, and the hourglass stays while the pages are
// painted for it, until the step runs or the print ends.
// Export is offered in the viewer only while PrintWithESignature is false. Errors of the report are
// shown; nothing is printed half. Returns the new viewer (modeless only; it deletes itself when
// closed), or nullptr.
reporting::ui::frmReportViewer* ShowReport(const common::AppState& state, reporting::ReportDocument& report,
                                           ReportDestination destination, const QString& caption = {},
                                           const BeforeOutput& beforeOutput = {});

// The one call of a screen that prints: opens the report by name with the request's selection and
// formula fields, then lays it out and sends it where asked. Any error of the report (a missing
// template, an unknown field) is shown and nothing is shown or printed.
reporting::ui::frmReportViewer* ShowReport(const common::AppState& state, const reporting::BatchDocument& request,
                                           ReportDestination destination, const QString& caption = {},
                                           const BeforeOutput& beforeOutput = {});

// Makes the request of a print (its formula fields may need statements of their own, such as
// counts over the report's selection).
using MakeRequest = std::function<reporting::BatchDocument()>;

// As above, for a request whose statements may take long: they run under the report's progress
// (the hourglass, then the dialog) from the click, and its Cancel stops them (a cancelled statement
// shows nothing). Their errors are shown under the caption (or "Report"), once the progress is gone.
reporting::ui::frmReportViewer* ShowReport(const common::AppState& state, const MakeRequest& makeRequest,
                                           ReportDestination destination, const QString& caption = {},
                                           const BeforeOutput& beforeOutput = {});

} // namespace pelmora::shell
