#pragma once

#include <QHash>
#include <QImage>
#include <QString>
#include <QUrl>

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

// The pictures a report shows, by the address in its <img src="...">:
//   "logo.png"                a fixed image from the template's folder (never outside it);
//   "db:staff_signature/12"   a staff member's signature by staff id;
//   "db:iso_master/3"         an accreditation body's logo by id.
// Each picture is read once per report. A missing picture is an empty image.
class ReportImages {
public:
    ReportImages(db::Database& db, QString folder) : m_db(db), m_folder(std::move(folder)) {}

    QImage image(const QUrl& address);

private:
    QImage fromDatabase(const QString& path);
    QImage fromFolder(const QString& path) const;

    db::Database& m_db;
    QString m_folder;
    QHash<QString, QImage> m_cache;
};

} // namespace pelmora::reporting
