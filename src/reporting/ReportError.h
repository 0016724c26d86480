#pragma once

#include <QString>
#include <stdexcept>

namespace pelmora::reporting {

// A report that cannot be produced: missing template, unknown field or column, bad declaration,
// failed query. The text names the report and is meant to be shown to the user as it stands: the
// name and the problem, which may quote a file's name or a value of the database, as a message
// shows a name (escapedName).
class ReportError : public std::runtime_error {
public:
    ReportError(const QString& reportName, const QString& problem);

    const QString& reportName() const { return m_reportName; }
    const QString& problem() const { return m_problem; }
    // "Report <name>: <problem>"
    QString text() const;

private:
    QString m_reportName;
    QString m_problem;
};

// The user stopped the layout of a report: nothing was made, and nothing is to be shown.
class ReportCanceled : public std::exception {
public:
    const char* what() const noexcept override { return "report canceled"; }
};

} // namespace pelmora::reporting
