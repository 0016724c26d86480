#pragma once

#include <QHash>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QUrl>
#include <functional>

class QThread;

namespace pelmora::db {
class Database;
}

namespace pelmora::reporting {

// The pictures a report shows, by the address in its <img src="...">:
//   "logo.png"                a fixed image from the template's folder (never outside it);
//   "db:staff_signature/12"   a staff member's signature by staff id;
//   "db:iso_master/3"         an accreditation body's logo by id.
// Each picture is read once per report. A missing picture is an empty image.
//
// The pictures are read during the layout, by the thread that laid the report out (the thread of
// its connection); the pages shown later find them here, on any thread. Once the layout ends the
// connection is let go of: a picture that was not read by then stays empty.
class ReportImages {
public:
    ReportImages(db::Database& db, QString folder);

    QImage image(const QUrl& address);
    // Called before a picture is read from the database (the rows being read are read whole first).
    void setBeforeReading(std::function<void()> before) { m_beforeReading = std::move(before); }
    // The layout has ended: no picture is read from the database any more.
    void releaseConnection();

private:
    QImage fromDatabase(const QString& path);
    QImage fromFolder(const QString& path) const;

    QMutex m_mutex;
    db::Database* m_db; // null once released
    const QThread* m_connectionThread;
    std::function<void()> m_beforeReading;
    QString m_folder;
    QHash<QString, QImage> m_cache;
};

} // namespace pelmora::reporting
