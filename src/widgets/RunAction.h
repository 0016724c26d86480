#pragma once

#include <QString>
#include <functional>

namespace pelmora::widgets {

// The one error boundary of every handler that does work: runs the action and returns whether it
// ended without an exception. A database error is logged whole and shown as one plain message
// under the screen's error title; a report error is shown as its text; any other exception is
// logged and shown. A transaction that the action opened has been rolled back by then, so the
// window stays usable and nothing was written half.
//
//     void frmX::cmdSave_Click()
//     {
//         RunAction(QStringLiteral("Description Error"), [&] {
//             m_store.save(readFields());
//             ShowInformation(QStringLiteral("Saved Completely"));
//         });
//     }
bool RunAction(const QString& errorTitle, const std::function<void()>& action);

// Reports an exception that escaped every handler (last resort of the event loop): logged, shown
// under "Error", and the program goes on.
void ReportUnexpectedException(const char* where);

} // namespace pelmora::widgets
