#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QTemporaryFile;

namespace pelmora::reporting {

// Records written one after another and read back by the place each was written at: kept in
// memory up to a limit, and beyond it in a temporary file that goes with the spool. A long report
// keeps its rows and its pages here, so that what it holds in memory does not grow with its
// length.
class SpoolFile {
public:
    static constexpr qint64 kMemoryLimit = 8 << 20;

    // reportName names the report in the errors.
    explicit SpoolFile(QString reportName, qint64 memoryLimit = kMemoryLimit);
    ~SpoolFile();
    SpoolFile(const SpoolFile&) = delete;
    SpoolFile& operator=(const SpoolFile&) = delete;
    SpoolFile(SpoolFile&&) noexcept;
    SpoolFile& operator=(SpoolFile&&) noexcept;

    // Adds a record; returns where it stands. Throws ReportError when the temporary file cannot be
    // written.
    qint64 append(const QByteArray& record);
    // The record at a place that append() returned, and (when next is given) where the record
    // after it stands.
    QByteArray read(qint64 at, qint64* next = nullptr) const;
    // Where the next record will stand (the end).
    qint64 end() const { return m_size; }

private:
    void spill();
    [[noreturn]] void fail() const;

    QString m_reportName;
    qint64 m_memoryLimit;
    qint64 m_size = 0;
    QByteArray m_memory;
    std::unique_ptr<QTemporaryFile> m_file;
};

} // namespace pelmora::reporting
