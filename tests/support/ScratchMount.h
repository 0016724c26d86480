#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::test {

// A file system mounted at a folder while the object lives, where the test may mount (as the
// superuser): mount(8) is given the arguments and then the folder. Unmounted at its end, unless
// the test unmounted it itself. A mount through a loop device is made and ended in the loop
// devices' turn.
class ScratchMount {
public:
    ScratchMount(const QStringList& arguments, QString folder);
    ~ScratchMount();
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    bool mounted() const { return m_mounted; }
    // Why it is not mounted, for a skipped test's reason.
    QString whyNot() const { return m_whyNot; }

private:
    QString m_folder;
    bool m_throughLoopDevice = false;
    bool m_mounted = false;
    QString m_whyNot;
};

} // namespace pelmora::test
