/*
 * Resolves a path one name at a time, from the root or the working folder: while names resolve,
 * m_existing becomes the real path so far, and from the first that fails on, names only gather in
 * m_rest. With /data/link a symbolic link to /srv/lab, "/data/link/../new/db" gives /srv and the
 * rest new, db, where /srv/new does not exist.
 */
#include "db/sqlite/KernelPath.h"

#include "db/DbError.h"
#include "db/LosslessText.h"

#include <QFile>
#include <cerrno>
#include <cstdlib>

namespace pelmora::db {

namespace {

// The real path of a path that exists; nothing, with errno set, otherwise.
std::optional<QByteArray> realPathOf(const QByteArray& path)
{
    // With a null buffer realpath allocates the result, which must be freed here.
    char* real = ::realpath(path.constData(), nullptr);
    if (!real)
        return std::nullopt;
    QByteArray result(real);
    std::free(real);
    return result;
}

} // namespace

QByteArray pathBelow(const QByteArray& folder, const QByteArray& name)
{
    // Keeps a second slash out below the root: "/" and "data" give "/data".
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

KernelPath::KernelPath(const QString& path)
{
    const QByteArray bytes = QFile::encodeName(path);
    m_existing = bytes.startsWith('/') ? QByteArray("/") : realPathOf(".").value_or(QByteArray("."));
    for (const QByteArray& name : bytes.split('/')) {
        if (name.isEmpty() || name == ".")
            continue;
        if (m_rest.isEmpty()) {
            if (const std::optional<QByteArray> real = realPathOf(pathBelow(m_existing, name))) {
                m_existing = *real;
                continue;
            }
            // errno still belongs to the lookup that just failed; later names are not looked up,
            // so this first reason stays.
            m_error = errno;
        } else if (name == "..") {
            throw DbError(QStringLiteral("find the folder of %1").arg(escapedName(path)),
                          QStringLiteral("\"..\" after %1 names no folder: %2")
                              .arg(escapedText(pathBelow(m_existing, m_rest.join('/'))), systemErrorText(m_error)));
        }
        m_rest << name;
    }
    if (!losslessText(m_existing))
        throw DbError(QStringLiteral("find the folder of %1").arg(escapedName(path)),
                      QStringLiteral("its real path %1 holds bytes that are not UTF-8 (shown as \\xNN): the "
                                     "program cannot hold it as given, and takes no other name for it")
                          .arg(escapedText(m_existing)));
}

QString KernelPath::text() const
{
    return QFile::decodeName(m_rest.isEmpty() ? m_existing : pathBelow(m_existing, m_rest.join('/')));
}

} // namespace pelmora::db
