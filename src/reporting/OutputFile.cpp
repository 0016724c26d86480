#include "reporting/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <unistd.h>

namespace pelmora::reporting {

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
    // QFileInfo follows symbolic links: a link to a regular file is written aside like the file.
    const QFileInfo target(m_path);
    bool opened = false;
    if (target.exists() && !target.isFile()) {
        m_straight = std::make_unique<QFile>(m_path);
        opened = m_straight->open(QIODevice::WriteOnly);
        m_checked = std::make_unique<CheckedWrites>(*m_straight);
    } else {
        m_aside = std::make_unique<QSaveFile>(m_path);
        opened = m_aside->open(QIODevice::WriteOnly);
        m_checked = std::make_unique<CheckedWrites>(*m_aside);
    }
    return opened && m_checked->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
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
    // refuse it only when the system stores it: the aside file replaces the old one only when
    // every write was whole, the flush succeeded, the file holds all of it and it is stored.
    const bool whole = !m_checked->failed() && m_aside->flush() && m_aside->error() == QFileDevice::NoError
                       && m_aside->size() == m_checked->written() && ::fsync(m_aside->handle()) == 0;
    return whole && m_aside->commit();
}

void OutputFile::cancel()
{
    if (m_aside)
        m_aside->cancelWriting();
    m_checked.reset();
    m_aside.reset();
    m_straight.reset();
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
