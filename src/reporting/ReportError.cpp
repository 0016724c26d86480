#include "reporting/ReportError.h"

namespace pelmora::reporting {

ReportError::ReportError(const QString& reportName, const QString& problem)
    : std::runtime_error(QStringLiteral("Report %1: %2").arg(reportName, problem).toStdString()),
      m_reportName(reportName), m_problem(problem)
{
}

QString ReportError::text() const
{
    return QStringLiteral("Report %1: %2").arg(m_reportName, m_problem);
}

} // namespace pelmora::reporting
