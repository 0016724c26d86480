#include "widgets/DatabaseErrorReport.h"

#include "db/DbError.h"
#include "widgets/MessageBoxes.h"
#include "widgets/PathWrapping.h"
#include "widgets/Prompter.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QStringList>
#include <QtGlobal>
#include <utility>

namespace pelmora::widgets {

namespace {

// The width of the text of the box of a database not opened: on a screen of 1366 pixels a message
// box grows to about 880, its icon and margins taken off. Each line wraps within it.
constexpr int kTextWidth = 720;

// A line of the box as a paragraph of its own, wrapped at its blanks and after a '/' only (a part
// wider than the box anywhere), with the space below it.
QString paragraph(const QString& line, int spaceBelow)
{
    const QFontMetricsF font(QApplication::font("QMessageBoxLabel"));
    return QStringLiteral("<p style=\"margin:0 0 %1px 0\">%2</p>")
        .arg(QString::number(spaceBelow), wrappingAtBlanksAndSlashesOnly(line, font, kTextWidth).toHtmlEscaped());
}

} // namespace

void ReportDatabaseError(const db::DbError& error)
{
    qWarning("%s", qPrintable(error.logText()));
    // The driver's reason tells the administrator what happened (a lost connection, a refused
    // log-on); the details with the statement go to the log.
    QString text =
        QStringLiteral("The database could not be reached or refused the request. Please contact administrator");
    const QString reason = error.driverLines().value(0);
    if (!reason.isEmpty())
        text += QStringLiteral("\n\n") + reason;
    ShowWarning(text);
}

void ShowDatabaseNotOpened(const db::DbError& error)
{
    // What could not be done, then each line of the reason. A line wraps within the box, so that
    // what is copied of it (a command) is one line: a break in the text would come with it.
    constexpr int kBelowHeading = 12;
    QString text = paragraph(QStringLiteral("Pelmora could not %1.").arg(error.operation()), kBelowHeading);
    QStringList lines = error.driverLines();
    if (!lines.isEmpty())
        lines.first()[0] = lines.first()[0].toUpper();
    for (const QString& line : std::as_const(lines))
        text += paragraph(line, 0);
    // A table of the text's width holds the lines: the box takes that width, not the narrower one
    // that it gives wrapped text.
    const CopiedWithoutJoiners copying;
    tell({QStringLiteral("Warning"),
          QStringLiteral("<table width=\"%1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>%2</td></tr></table>")
              .arg(QString::number(kTextWidth), text),
          MessageKind::Warning});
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
    const QString reason = error.driverLines().value(0);
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + reason;
    return text;
}

QString DatabaseErrorReason(const db::DbError& error)
{
    const QString reason = error.driverLines().value(0);
    return reason.isEmpty() ? QStringLiteral("The database could not %1.").arg(error.operation()) : reason;
}

} // namespace pelmora::widgets
