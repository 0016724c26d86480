#include "reporting/OutputFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace pelmora::reporting {

OutputFile::OutputFile(QString path) : m_path(std::move(path)) {}

OutputFile::~OutputFile()
{
    cancel();
}

bool OutputFile::open()
{
    // QFileInfo follows symbolic links: a link to a regular file is written aside like the file.
    const QFileInfo target(m_path);
    if (target.exists() && !target.isFile()) {
        m_straight = std::make_unique<QFile>(m_path);
        return m_straight->open(QIODevice::WriteOnly);
    }
    m_aside = std::make_unique<QSaveFile>(m_path);
    return m_aside->open(QIODevice::WriteOnly);
}

QIODevice& OutputFile::device()
{
    if (m_straight)
        return *m_straight;
    return *m_aside;
}

bool OutputFile::commit()
{
    if (m_straight) {
        // Written data may wait in the buffer: only a flush that succeeds means it arrived.
        const bool written = m_straight->flush() && m_straight->error() == QFileDevice::NoError;
        m_straight->close();
        m_straight.reset();
        return written;
    }
    if (!m_aside)
        return false;
    const bool committed = m_aside->commit();
    m_aside.reset();
    return committed;
}

void OutputFile::cancel()
{
    if (m_aside)
        m_aside->cancelWriting();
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
