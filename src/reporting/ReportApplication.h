#pragma once

#include "reporting/ReportDocument.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

// Opens report templates by the names the screens give ("CertificateVI_1.rpt",
// "Master\commodity.rpt") from the report folder, on the program's own connection.
// Given several folders, a template comes from the first folder that holds it (a demo folder
// before the report folder); its partial files come from the same folder. A template's SQL runs
// with the login's rights, so a template or partial file is read only where no user but its owner
// and root may change it, its report folder and the folders between them included, sticky or not
// (db::othersMayWrite); and a folder looked in before the one that holds the template only where
// nobody else could add the template there.
class ReportApplication {
public:
    ReportApplication(db::Database& db, QString reportFolder)
        : ReportApplication(db, QStringList{std::move(reportFolder)})
    {
    }
    ReportApplication(db::Database& db, QStringList reportFolders) : m_db(db), m_folders(std::move(reportFolders)) {}

    // Opens the report with its subreports; throws ReportError when a template is missing or
    // does not fit its source.
    std::unique_ptr<ReportDocument> open(const QString& reportName) const;

private:
    // The template file of a report name: "\" separates folders and ".rpt" becomes ".html". The
    // file of the first folder that holds it, else the one of the last folder; the path is empty
    // when the name would lead outside the folder. Throws ReportError where another user could add
    // the template to a folder looked in before.
    struct TemplateFile {
        QString folder; // the report folder it was found in; its partial files come from there
        QString path;
    };
    TemplateFile templateFile(const QString& reportName) const;
    std::unique_ptr<ReportDocument> open(const QString& reportName, int depth) const;
    // A file of a report folder by its relative name; empty when it would lie outside.
    static QString folderPath(const QString& folder, QString relative);
    static QString readPartial(const QString& folder, const QString& reportName, const QString& fileName);

    db::Database& m_db;
    QStringList m_folders;
};

} // namespace pelmora::reporting
