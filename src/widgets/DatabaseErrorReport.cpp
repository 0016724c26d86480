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

// The widest line that the box of a database not opened keeps whole: on a screen of 1366 pixels a
// message box grows to about 880, its icon and margins taken off. A longer line wraps.
constexpr int kWidestWholeLine = 720;

// The line cut at its blanks into pieces that fit the box: the whole line where it fits, else as
// many of its words as fit on each piece. A word wider than the box is a piece of its own.
QStringList piecesThatFit(const QString& line, const QFontMetrics& metrics)
{
    QStringList pieces;
    QString current;
    for (const QString& word : line.split(QLatin1Char(' '))) {
        const QString longer = current.isEmpty() ? word : current + QLatin1Char(' ') + word;
        if (!current.isEmpty() && metrics.horizontalAdvance(longer) > kWidestWholeLine) {
            pieces << current;
            current = word;
        } else {
            current = longer;
        }
    }
    return pieces << current;
}

// A paragraph that is never broken, with the space below it.
QString unbrokenParagraph(const QString& text, int spaceBelow)
{
    return QStringLiteral("<p style=\"margin:0 0 %1px 0; white-space:pre\">%2</p>")
        .arg(QString::number(spaceBelow), text.toHtmlEscaped());
}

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
    // What could not be done, then each line of the reason, every one wrapped at its blanks only:
    // a path or a command broken at its slashes and hyphens is hard to read.
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    constexpr int kBelowHeading = 12;
    QString text;
    const QStringList heading = piecesThatFit(QStringLiteral("Pelmora could not %1.").arg(error.operation()), metrics);
    for (qsizetype i = 0; i < heading.size(); ++i)
        text += unbrokenParagraph(heading[i], i + 1 == heading.size() ? kBelowHeading : 0);
    QStringList lines = error.driverLines();
    if (!lines.isEmpty())
        lines.first()[0] = lines.first()[0].toUpper();
    for (const QString& line : std::as_const(lines)) {
        for (const QString& piece : piecesThatFit(line, metrics))
            text += unbrokenParagraph(piece, 0);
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
