#include "widgets/DatabaseErrorReport.h"

#include "db/DbError.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"

#include <QtGlobal>

namespace pelmora::widgets {

namespace {

QString firstLine(const QString& text)
{
    const QString trimmed = text.trimmed();
    return trimmed.left(trimmed.indexOf(QLatin1Char('\n'))).trimmed();
}

} // namespace

void ReportDatabaseError(const db::DbError& error)
{
    qWarning("%s", qPrintable(error.logText()));
    // The driver's reason tells the administrator what happened (a lost connection, a refused
    // log-on); the details with the statement go to the log.
    QString text =
        QStringLiteral("The database could not be reached or refused the request. Please contact administrator");
    const QString reason = firstLine(error.driverText());
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    ShowWarning(text);
}

void ReportDatabaseError(const db::DbError& error, const QString& title)
{
    qWarning("%s", qPrintable(error.logText()));
    tell({title, DatabaseErrorText(error), MessageKind::Warning});
}

QString DatabaseErrorText(const db::DbError& error)
{
    QString text = QStringLiteral("The database could not %1.").arg(error.operation());
    const QString reason = firstLine(error.driverText());
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

QString DatabaseErrorReason(const db::DbError& error)
{
    const QString reason = firstLine(error.driverText());
    return reason.isEmpty() ? QStringLiteral("The database could not %1.").arg(error.operation()) : reason;
}

} // namespace pelmora::widgets
