/*
 * Builds the exception's message from report name and problem, passed through db::escapedName(),
 * and lets text() decode that UTF-8 message into a QString.
 */
#include "reporting/ReportError.h"

#include "db/LosslessText.h"

namespace pelmora::reporting {

ReportError::ReportError(const QString& reportName, const QString& problem)
    : std::runtime_error(db::escapedName(QStringLiteral("Report %1: %2").arg(reportName, problem)).toStdString()),
      m_reportName(reportName), m_problem(problem)
{
}

QString ReportError::text() const
{
    return QString::fromUtf8(what());
}

} // namespace pelmora::reporting
