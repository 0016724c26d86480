#include "reporting/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora::reporting {

namespace {

// How many temporary names are tried before the folder is taken as one that cannot be written.
constexpr int kAsideNameTries = 16;

// A name beside the file's own that no file is likely to hold: the file's name, hidden, with six
// random letters or digits.
QByteArray asideNameOf(const QString& path)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    const QFileInfo file(path);
    QByteArray name = QFile::encodeName(file.path()) + "/." + QFile::encodeName(file.fileName()) + ".";
    for (int i = 0; i < 6; ++i)
        name += kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters - 1))];
    return name;
}

} // namespace

OutputFile::OutputFile(QString path) : m_path(std::move(path)) {}

OutputFile::~OutputFile()
{
    cancel();
}

qint64 OutputFile::CheckedWrites::writeData(const char* data, qint64 length)
{
    const qint64 done = m_failed ? -1 : m_target.write(data, length);
    if (done != length)
        m_failed = true;
    else
        m_written += length;
    return done;
}

bool OutputFile::open()
{
    // What stands at the name itself: a symbolic link is not followed.
    const QByteArray name = QFile::encodeName(m_path);
    struct stat status = {};
    const bool exists = ::lstat(name.constData(), &status) == 0;
    bool opened = false;
    if (exists && !S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
        // Never through a link that took the name since it was looked at.
        const int file = ::open(name.constData(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
        m_straight = std::make_unique<QFile>();
        opened = file >= 0 && m_straight->open(file, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle);
        if (file >= 0 && !opened)
            ::close(file);
        m_checked = std::make_unique<CheckedWrites>(*m_straight);
    } else if (exists && S_ISREG(status.st_mode)) {
        // A file that the user may not write is not replaced either.
        opened = ::faccessat(AT_FDCWD, name.constData(), W_OK, AT_EACCESS) == 0 && openAside(status.st_mode & 0777);
    } else {
        opened = openAside(std::nullopt);
    }
    if (m_aside)
        m_checked = std::make_unique<CheckedWrites>(*m_aside);
    return opened && m_checked->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool OutputFile::openAside(std::optional<mode_t> replacedMode)
{
    int file = -1;
    for (int tries = 0; file < 0 && tries < kAsideNameTries; ++tries) {
        m_asideName = asideNameOf(m_path);
        file = ::open(m_asideName.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (file < 0 && errno != EEXIST)
            break;
    }
    if (file < 0) {
        m_asideName.clear();
        return false;
    }
    if (replacedMode)
        fchmod(file, *replacedMode);
    m_aside = std::make_unique<QFile>();
    if (!m_aside->open(file, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(file);
        cancel();
        return false;
    }
    return true;
}

QIODevice& OutputFile::device()
{
    return *m_checked;
}

bool OutputFile::commit()
{
    if (m_straight) {
        // Written data may wait in the buffer: only a flush that succeeds means it arrived.
        const bool written = !m_checked->failed() && m_straight->flush() && m_straight->error() == QFileDevice::NoError;
        m_straight->close();
        cancel();
        return written;
    }
    if (!m_aside)
        return false;
    const bool committed = commitAside();
    cancel();
    return committed;
}

bool OutputFile::commitAside()
{
    // The last of the data waits in the buffer, and a full disk may take part of a write or
    // refuse it only when the system stores it: the new file takes the name only when every write
    // was whole, the flush succeeded, the file holds all of it and it is stored. The rename puts
    // it in place of whatever the name held, a symbolic link too, without following it.
    const bool whole = !m_checked->failed() && m_aside->flush() && m_aside->error() == QFileDevice::NoError
                       && m_aside->size() == m_checked->written() && ::fsync(m_aside->handle()) == 0;
    m_aside->close();
    if (!whole || ::rename(m_asideName.constData(), QFile::encodeName(m_path).constData()) != 0)
        return false;
    m_asideName.clear();
    return true;
}

void OutputFile::cancel()
{
    m_checked.reset();
    m_aside.reset();
    m_straight.reset();
    if (!m_asideName.isEmpty())
        ::unlink(std::exchange(m_asideName, {}).constData());
}

bool OutputFile::write(const QString& path, const QByteArray& bytes)
{
    OutputFile file(path);
    if (!file.open() || file.device().write(bytes) != bytes.size()) {
        file.cancel();
        return false;
    }
    return file.commit();
}

} // namespace pelmora::reporting
