/*
 * Supplies a report's pictures from the database or the template's folder. A request looks in the
 * cache first, then reads by the scheme of its address and keeps the result. Requests and the
 * release of the connection take the same mutex, so the connection is not dropped in the middle of
 * a read.
 */
#include "reporting/ReportImages.h"

#include "db/Query.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

namespace pelmora::reporting {

namespace {

struct ImageSource {
    const char* name;
    const char* sql;
};

// The database pictures a template may name; nothing else reaches SQL.
constexpr ImageSource kImageSources[] = {
    {"staff_signature", "SELECT signature FROM staff_signature WHERE staff_id = :key"},
    {"iso_master", "SELECT picture FROM iso_master WHERE id = :key"},
};

} // namespace

ReportImages::ReportImages(db::Database& db, QString folder)
    : m_db(&db), m_connectionThread(QThread::currentThread()), m_folder(std::move(folder))
{
}

void ReportImages::releaseConnection()
{
    const QMutexLocker lock(&m_mutex);
    m_db = nullptr;
    m_beforeReading = nullptr;
}

QImage ReportImages::image(const QUrl& address)
{
    const QMutexLocker lock(&m_mutex);
    const QString key = address.toString();
    const auto cached = m_cache.constFind(key);
    if (cached != m_cache.constEnd())
        return *cached;
    // A refusal here returns before the cache is written, so the connection's thread can still
    // read the picture later.
    const bool fromDb = address.scheme() == QLatin1String("db");
    // Only the thread of the connection may use it, while the layout goes on.
    if (fromDb && (!m_db || QThread::currentThread() != m_connectionThread))
        return {};
    // Runs with the mutex held, and the mutex is not recursive: a callback that asked for a
    // picture would deadlock.
    if (fromDb && m_beforeReading)
        m_beforeReading();
    const QImage img = fromDb ? fromDatabase(address.path()) : fromFolder(address.path());
    // An empty result is kept too, so a missing picture is not looked for twice.
    m_cache.insert(key, img);
    return img;
}

QImage ReportImages::fromDatabase(const QString& path)
{
    const QString table = path.section(QLatin1Char('/'), 0, 0);
    bool ok = false;
    // Takes all that follows the first slash: "iso_master/3" gives 3, while "iso_master/3/4" is no
    // number and gives an empty image.
    const qint64 id = path.section(QLatin1Char('/'), 1).toLongLong(&ok);
    if (!ok)
        return {};
    for (const ImageSource& source : kImageSources) {
        if (table != QLatin1String(source.name))
            continue;
        db::Query q(*m_db, QString::fromLatin1(source.sql));
        q.bind(QStringLiteral(":key"), id);
        const auto bytes = q.scalar();
        return bytes ? QImage::fromData(bytes->toByteArray()) : QImage();
    }
    return {};
}

QImage ReportImages::fromFolder(const QString& path) const
{
    if (m_folder.isEmpty() || path.isEmpty() || QDir::isAbsolutePath(path))
        return {};
    // Canonical paths have ".." and symbolic links resolved, and are empty for a missing file. The
    // slash added to the folder keeps "/reports-old/a.png" from passing as inside "/reports".
    const QString folder = QDir(m_folder).canonicalPath();
    const QString file = QFileInfo(QDir(m_folder).filePath(path)).canonicalFilePath();
    if (file.isEmpty() || !file.startsWith(folder + QLatin1Char('/')))
        return {};
    return QImage(file);
}

} // namespace pelmora::reporting
