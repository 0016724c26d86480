#pragma once

#include "widgets/Prompter.h"

#include <QString>
#include <functional>

namespace pelmora::widgets {

// The one error boundary of every handler that does work: runs the action and returns whether it
// ended without an exception. A database error is logged whole and shown as one plain message
// under the screen's error title; a report error is shown as its text; any other exception is
// logged and shown; a statement that the user cancelled shows nothing, but a save whose wait for its
// turn to write the user cancelled says that nothing was saved. A transaction that the
// action opened has been rolled back by then, so the window stays usable and nothing was written
// half.
//
//     void frmX::cmdSave_Click()
//     {
//         RunAction(QStringLiteral("Description Error"), [&] {
//             m_store.save(readFields());
//             ShowInformation(QStringLiteral("Saved Completely"));
//         });
//     }
bool RunAction(const QString& errorTitle, const std::function<void()>& action);

// A box of the handler's own for a failure: the failure's description (the database's reason,
// never the SQL; the text of any other error) followed by suffix, under title, with kind's icon.
struct FailureBox {
    QString title;
    MessageKind kind = MessageKind::Warning;
    QString suffix;
};

// The same boundary, showing a failure in the handler's own box (the registration SAVE: "Description
// Error", the critical icon, the description followed by three blanks).
bool RunAction(const FailureBox& failureBox, const std::function<void()>& action);

// Reports an exception that escaped every handler (last resort of the event loop): logged, shown
// under "Error", and the program goes on.
void ReportUnexpectedException(const char* where);

} // namespace pelmora::widgets
