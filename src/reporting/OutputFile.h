#pragma once

#include <QString>
#include <memory>

class QFile;
class QIODevice;
class QSaveFile;

namespace pelmora::reporting {

// A file that is written whole or not at all. A regular file, or a name that does not exist yet,
// is written beside under a temporary name and put in place only when complete: a failed write
// (a full disk, a cancelled export) leaves what was there. Anything else at the name (a device, a
// named pipe) is written straight into and never replaced, so that /dev/full fails as it should
// and stays a device.
class OutputFile {
public:
    explicit OutputFile(QString path);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Opens the file for writing; false when it cannot be opened.
    bool open();
    // The device to write to, after open().
    QIODevice& device();
    // Flushes what was written and puts the file in place; false when any of it was not written.
    bool commit();
    // Drops what was written; a regular file keeps what it held.
    void cancel();

    // Writes bytes as a whole file; false when any of them were not written.
    static bool write(const QString& path, const QByteArray& bytes);

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_aside;
    std::unique_ptr<QFile> m_straight;
};

} // namespace pelmora::reporting
