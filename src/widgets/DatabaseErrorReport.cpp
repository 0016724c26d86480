#include "widgets/DatabaseErrorReport.h"

#include "db/DbError.h"
#include "widgets/MessageBoxes.h"
#include "widgets/Prompter.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>
#include <QtGlobal>
#include <utility>

namespace pelmora::widgets {

namespace {

// The widest line of a reason that the box of a database not opened keeps whole: on a screen of
// 1366 pixels a message box grows to about 880, its icon and margins taken off. A longer line wraps.
constexpr int kWidestWholeLine = 720;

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

void ShowDatabaseNotOpened(const db::DbError& error)
{
    // A paragraph for each line of the reason, kept whole where it fits: a path or a command broken
    // at its slashes and hyphens is hard to read.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    QString text = QStringLiteral("<p>Pelmora could not %1.</p>").arg(error.operation().toHtmlEscaped());
    QStringList lines = error.driverLines();
    if (!lines.isEmpty())
        lines.first()[0] = lines.first()[0].toUpper();
    for (const QString& line : std::as_const(lines)) {
        const bool whole = metrics.horizontalAdvance(line) <= kWidestWholeLine;
        text += QStringLiteral("<p style=\"margin:0; white-space:%1\">%2</p>")
                    .arg(whole ? QStringLiteral("pre") : QStringLiteral("normal"), line.toHtmlEscaped());
    }
    tell({QStringLiteral("Warning"), text, MessageKind::Warning});
}

void ReportDatabaseNotOpened(const db::DbError& error)
{
    qWarning("%s", qPrintable(error.logText()));
    ShowDatabaseNotOpened(error);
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
