#include "widgets/RunAction.h"

#include "db/CancellableStatements.h"
#include "db/DbError.h"
#include "reporting/ReportError.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/Prompter.h"

#include <QtGlobal>
#include <exception>
#include <optional>

namespace pelmora::widgets {

namespace {

// A failure of an action, already logged: its own description, and the sentence that RunAction
// shows by default.
struct Failure {
    QString description;
    QString sentence;
    bool cancelled = false; // the user cancelled a statement: nothing to show but what it left
};

// What a save that the user cancelled in its wait for the turn to write left: nothing, whatever
// the window shows of what was typed.
const QString kNothingSaved =
    QStringLiteral("The save was cancelled while it waited for other users' saves; nothing was saved.");

Failure otherFailure(const QString& what)
{
    qWarning("Unexpected error: %s", qPrintable(what));
    return {what, QStringLiteral("The action could not be completed: %1").arg(what)};
}

// Runs the action; the failure it ended with, if any.
std::optional<Failure> runLogged(const std::function<void()>& action)
{
    try {
        action();
        return std::nullopt;
    } catch (const db::WriteCancelled&) {
        return Failure{.description = kNothingSaved, .sentence = kNothingSaved, .cancelled = true};
    } catch (const db::StatementCancelled&) {
        return Failure{.description = {}, .sentence = {}, .cancelled = true};
    } catch (const db::DbError& error) {
        qWarning("%s", qPrintable(error.logText()));
        return Failure{DatabaseErrorReason(error), DatabaseErrorText(error)};
    } catch (const reporting::ReportError& error) {
        qWarning("%s", qPrintable(error.text()));
        return Failure{error.text(), error.text()};
    } catch (const std::exception& error) {
        return otherFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        return otherFailure(QStringLiteral("unknown error"));
    }
}

// Shows a failure under the handler's title: a cancel only where it left something to say (as
// information, for the user chose it), any other failure as text, with kind's icon.
void tellFailure(const QString& title, MessageKind kind, const Failure& failure, const QString& text)
{
    if (!failure.cancelled)
        tell({title, text, kind});
    else if (!failure.sentence.isEmpty())
        tell({title, failure.sentence, MessageKind::Information});
}

void reportOther(const QString& title, const QString& what)
{
    tell({title, otherFailure(what).sentence, MessageKind::Warning});
}

} // namespace

bool RunAction(const QString& errorTitle, const std::function<void()>& action)
{
    const std::optional<Failure> failure = runLogged(action);
    if (failure)
        tellFailure(errorTitle, MessageKind::Warning, *failure, failure->sentence);
    return !failure;
}

bool RunAction(const FailureBox& failureBox, const std::function<void()>& action)
{
    const std::optional<Failure> failure = runLogged(action);
    if (failure)
        tellFailure(failureBox.title, failureBox.kind, *failure, failure->description + failureBox.suffix);
    return !failure;
}

void ReportUnexpectedException(const char* where)
{
    try {
        throw;
    } catch (const db::DbError& error) {
        ReportDatabaseError(error, QStringLiteral("Error"));
    } catch (const reporting::ReportError& error) {
        qWarning("%s", qPrintable(error.text()));
        tell({QStringLiteral("Error"), error.text(), MessageKind::Warning});
    } catch (const std::exception& error) {
        reportOther(QStringLiteral("Error"),
                    QStringLiteral("%1 (%2)").arg(QString::fromUtf8(error.what()), QString::fromLatin1(where)));
    } catch (...) {
        reportOther(QStringLiteral("Error"), QStringLiteral("unknown error (%1)").arg(QString::fromLatin1(where)));
    }
}

} // namespace pelmora::widgets
