/*
 * Makes writes fail for want of space: through a small tmpfs filled to the end where root can
 * mount one, otherwise through a file size limit on the process.
 */
#include "support/FullFileSystem.h"

#include <QDir>
#include <QFile>
#include <csignal>
#include <sys/mount.h>
#include <unistd.h>

namespace pelmora::test {

FullFileSystem::FullFileSystem(QString path) : m_path(std::move(path))
{
    QDir().mkpath(m_path);
    m_mounted =
        ::geteuid() == 0 && ::mount("tmpfs", QFile::encodeName(m_path).constData(), "tmpfs", 0, "size=64k") == 0;
}

FullFileSystem::~FullFileSystem()
{
    if (m_mounted)
        ::umount(QFile::encodeName(m_path).constData());
}

void FullFileSystem::fill() const
{
    if (!m_mounted)
        return;
    QFile filler(QDir(m_path).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return;
    const QByteArray block(512, 'x');
    while (filler.write(block) == block.size()) {}
}

FileSizeLimit::FileSizeLimit(const FullFileSystem& disk)
{
    if (disk.mounted() || ::getrlimit(RLIMIT_FSIZE, &m_previous) != 0)
        return;
    rlimit limit = m_previous;
    // Lowers just the soft limit, so the destructor can raise it again without privileges.
    limit.rlim_cur = 512;
    // By default SIGXFSZ ends the process; ignored, the write fails with an error instead.
    m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    m_set = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_set)
        return;
    ::setrlimit(RLIMIT_FSIZE, &m_previous);
    std::signal(SIGXFSZ, m_previousHandler);
}

} // namespace pelmora::test
