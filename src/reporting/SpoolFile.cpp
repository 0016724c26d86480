/*
 * Keeps byte records back to back, each behind a four-byte little-endian length, first in a byte
 * array and, once a record would pass the limit, in a temporary file. append() returns the offset
 * of its record, and read() can give the offset of the following one, so a caller can walk from 0
 * to end(). Offsets stay good across the move, because the file begins with the very bytes the
 * array held.
 */
#include "reporting/SpoolFile.h"

#include "reporting/ReportError.h"

#include <QDir>
#include <QTemporaryFile>
#include <QtEndian>

namespace pelmora::reporting {

namespace {

constexpr qint64 kLengthSize = sizeof(quint32);

} // namespace

SpoolFile::SpoolFile(QString reportName, qint64 memoryLimit)
    : m_reportName(std::move(reportName)), m_memoryLimit(memoryLimit)
{
}

// Defined here because the header only forward declares QTemporaryFile, which unique_ptr needs
// complete to delete.
SpoolFile::~SpoolFile() = default;
SpoolFile::SpoolFile(SpoolFile&&) noexcept = default;
SpoolFile& SpoolFile::operator=(SpoolFile&&) noexcept = default;

void SpoolFile::fail() const
{
    throw ReportError(m_reportName, QStringLiteral("the temporary file %1 cannot be written: %2")
                                        .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString()));
}

void SpoolFile::spill()
{
    m_file = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/pelmora-report-XXXXXX"));
    if (!m_file->open() || m_file->write(m_memory) != m_memory.size())
        fail();
    m_memory = QByteArray();
}

qint64 SpoolFile::append(const QByteArray& record)
{
    const qint64 at = m_size;
    const quint32 length = qToLittleEndian(quint32(record.size()));
    // With a limit of 100 and 90 bytes held, a 6-byte record makes exactly 100 and stays in
    // memory; a 7-byte one spills.
    if (!m_file && m_size + kLengthSize + record.size() > m_memoryLimit)
        spill();
    if (m_file) {
        // read() moves the position of the same file, so each write first returns to the end.
        m_file->seek(m_size);
        if (m_file->write(reinterpret_cast<const char*>(&length), kLengthSize) != kLengthSize
            || m_file->write(record) != record.size())
            fail();
    } else {
        m_memory.append(reinterpret_cast<const char*>(&length), kLengthSize);
        m_memory.append(record);
    }
    m_size += kLengthSize + record.size();
    return at;
}

QByteArray SpoolFile::read(qint64 at, qint64* next) const
{
    Q_ASSERT(at >= 0 && at + kLengthSize <= m_size);
    quint32 length = 0;
    QByteArray record;
    if (m_file) {
        m_file->seek(at);
        m_file->read(reinterpret_cast<char*>(&length), kLengthSize);
        length = qFromLittleEndian(length);
        record = m_file->read(length);
    } else {
        // Copied bytewise because a record may start at an unaligned offset.
        memcpy(&length, m_memory.constData() + at, kLengthSize);
        length = qFromLittleEndian(length);
        record = m_memory.mid(at + kLengthSize, length);
    }
    if (next)
        *next = at + kLengthSize + length;
    return record;
}

} // namespace pelmora::reporting
