#pragma once

#include <QIODevice>
#include <QString>
#include <memory>
#include <optional>
#include <sys/types.h>

class QFile;

namespace pelmora::reporting {

// A file that is written whole or not at all. A regular file, a symbolic link, or a name that
// does not exist yet, is written as a new file beside, under a temporary name, and renamed into
// place only when complete: a failed write (a full disk, a cancelled export) leaves what was there
// and no half file, and a symbolic link at the name (another user's, say, leading to a file of the
// user's own) is replaced by the file, never written through. Anything else at the name (a device,
// a named pipe) is written straight into and never replaced, so that /dev/full fails as it should
// and stays a device. Writers such as the PDF writer do not look at what a write returns: every
// write is checked here, and before a file is put in place its flushed size must be all that was
// written and the system must have stored it.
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
    // Flushes what was written and puts the file in place; false (and the old file kept) when any
    // of it was not written.
    bool commit();
    // Drops what was written; a regular file keeps what it held.
    void cancel();

    // Writes bytes as a whole file; false when any of them were not written.
    static bool write(const QString& path, const QByteArray& bytes);

private:
    // Passes writes on to the file and remembers whether any of them fell short, and how much was
    // written in all.
    class CheckedWrites : public QIODevice {
    public:
        explicit CheckedWrites(QIODevice& target) : m_target(target) {}
        bool isSequential() const override { return true; }
        bool failed() const { return m_failed; }
        qint64 written() const { return m_written; }

    protected:
        qint64 readData(char*, qint64) override { return -1; }
        qint64 writeData(const char* data, qint64 length) override;

    private:
        QIODevice& m_target;
        bool m_failed = false;
        qint64 m_written = 0;
    };

    // Opens the new file beside the name, with the mode of the regular file that it replaces
    // (else the one that the umask leaves of 0666).
    bool openAside(std::optional<mode_t> replacedMode);
    bool commitAside();

    QString m_path;
    QByteArray m_asideName;
    std::unique_ptr<QFile> m_aside;
    std::unique_ptr<QFile> m_straight;
    std::unique_ptr<CheckedWrites> m_checked;
};

} // namespace pelmora::reporting
