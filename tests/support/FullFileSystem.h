#pragma once

#include <QString>
#include <sys/resource.h>

namespace pelmora::test {

// A folder where files cannot grow: a 64 KB tmpfs mounted there and filled, when the test may
// mount one (as root); otherwise an ordinary folder, and a FileSizeLimit stands in for the full
// disk while the output is written.
class FullFileSystem {
public:
    explicit FullFileSystem(QString path);
    ~FullFileSystem();
    FullFileSystem(const FullFileSystem&) = delete;
    FullFileSystem& operator=(const FullFileSystem&) = delete;

    bool mounted() const { return m_mounted; }
    // Fills what room is left (nothing to do when nothing is mounted).
    void fill() const;

private:
    QString m_path;
    bool m_mounted = false;
};

// While it lives, when no full file system could be mounted: files of this process may grow to
// 512 bytes only, and a write past that fails (the signal it would raise is ignored). Does
// nothing over a mounted full file system.
class FileSizeLimit {
public:
    explicit FileSizeLimit(const FullFileSystem& disk);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    bool m_set = false;
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

} // namespace pelmora::test
