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
    bool cancelled = false; // the user cancelled a statement: nothing to show
};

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

void reportOther(const QString& title, const QString& what)
{
    tell({title, otherFailure(what).sentence, MessageKind::Warning});
}

} // namespace

bool RunAction(const QString& errorTitle, const std::function<void()>& action)
{
    const std::optional<Failure> failure = runLogged(action);
    if (failure && !failure->cancelled)
        tell({errorTitle, failure->sentence, MessageKind::Warning});
    return !failure;
}

bool RunAction(const FailureBox& failureBox, const std::function<void()>& action)
{
    const std::optional<Failure> failure = runLogged(action);
    if (failure && !failure->cancelled)
        tell({failureBox.title, failure->description + failureBox.suffix, failureBox.kind});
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
