#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace pelmora::reporting {

// How a value is shown on a report. Every function returns plain text unless it says HTML.
namespace ValueFormat {

// Number patterns of the old reports: "#,##0.00", "#,###", "0.####", "0". A ',' in the integer
// part groups thousands; '0' digits are always shown, '#' digits only when needed (so 0 with
// "#,###" is empty). The point is always ".".
QString number(double value, const QString& pattern);

// Date patterns in the old style: "dd-mm-yyyy", "mmmm dd, yyyy" ("January 05, 2015"),
// "dd-mm-yyyy hh:nn". Month names are English whatever the machine's locale.
QString date(const QDate& value, const QString& pattern = QStringLiteral("dd-mm-yyyy"));
QString dateTime(const QDateTime& value, const QString& pattern = QStringLiteral("dd-mm-yyyy hh:nn"));

// 'Y'/'N' flags: true for "Y" (trimmed, any case), a true Boolean or a non-zero number.
bool isYes(const QVariant& value);
QString flag(bool yes);

// Text escaped for HTML, with the line marker "#NS#" and CR/LF, LF or CR turned into line breaks.
QString linesHtml(const QString& text);
// Text escaped for HTML.
QString html(const QString& text);

} // namespace ValueFormat

} // namespace pelmora::reporting
