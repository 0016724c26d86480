#pragma once

#include "reporting/ReportDocument.h"

#include <QString>
#include <memory>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

// Opens report templates by the names the screens give ("CertificateVI_1.rpt",
// "Master\commodity.rpt") from the report folder, on the program's own connection.
class ReportApplication {
public:
    ReportApplication(db::Database& db, QString reportFolder) : m_db(db), m_folder(std::move(reportFolder)) {}

    // The template file of a report name: "\" separates folders and ".rpt" becomes ".html".
    // Empty when the name would lead outside the report folder.
    QString templatePath(const QString& reportName) const;

    // Opens the report with its subreports; throws ReportError when a template is missing or
    // does not fit its source.
    std::unique_ptr<ReportDocument> open(const QString& reportName) const;

private:
    std::unique_ptr<ReportDocument> open(const QString& reportName, int depth) const;
    // A file of the report folder by its relative name; empty when it would lie outside.
    QString folderPath(QString relative) const;
    QString readPartial(const QString& reportName, const QString& fileName) const;

    db::Database& m_db;
    QString m_folder;
};

} // namespace pelmora::reporting
