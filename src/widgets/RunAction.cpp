#include "widgets/RunAction.h"

#include "db/DbError.h"
#include "reporting/ReportError.h"
#include "widgets/DatabaseErrorReport.h"
#include "widgets/Prompter.h"

#include <QtGlobal>
#include <exception>

namespace pelmora::widgets {

namespace {

void reportOther(const QString& title, const QString& what)
{
    qWarning("Unexpected error: %s", qPrintable(what));
    tell({title, QStringLiteral("The action could not be completed: %1").arg(what), MessageKind::Warning});
}

} // namespace

bool RunAction(const QString& errorTitle, const std::function<void()>& action)
{
    try {
        action();
        return true;
    } catch (const db::DbError& error) {
        ReportDatabaseError(error, errorTitle);
    } catch (const reporting::ReportError& error) {
        qWarning("%s", qPrintable(error.text()));
        tell({errorTitle, error.text(), MessageKind::Warning});
    } catch (const std::exception& error) {
        reportOther(errorTitle, QString::fromUtf8(error.what()));
    } catch (...) {
        reportOther(errorTitle, QStringLiteral("unknown error"));
    }
    return false;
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
        reportOther(QStringLiteral("Error"), QStringLiteral("%1 (%2)").arg(QString::fromUtf8(error.what()), QString::fromLatin1(where)));
    } catch (...) {
        reportOther(QStringLiteral("Error"), QStringLiteral("unknown error (%1)").arg(QString::fromLatin1(where)));
    }
}

} // namespace pelmora::widgets
