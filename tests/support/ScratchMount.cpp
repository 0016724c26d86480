/*
 * Mounts in the constructor and unmounts in the destructor, recording a reason instead of failing
 * when the mount is not possible.
 */
#include "support/ScratchMount.h"

#include "support/LoopDeviceTurn.h"

#include <QProcess>
#include <optional>
#include <unistd.h>

namespace pelmora::test {

ScratchMount::ScratchMount(const QStringList& arguments, QString folder)
    : m_folder(std::move(folder)), m_throughLoopDevice(mountsThroughLoopDevice(arguments))
{
    if (::geteuid() != 0) {
        m_whyNot = QStringLiteral("only the superuser mounts a file system for the test");
        return;
    }
    // The optional holds the turn until the constructor returns, not for the object's life, so
    // other tests can use loop devices in between.
    std::optional<LoopDeviceTurn> turn;
    if (m_throughLoopDevice)
        turn.emplace();
    QProcess mount;
    mount.start(QStringLiteral("mount"), arguments + QStringList{m_folder});
    const bool ran = mount.waitForFinished(60000) && mount.exitStatus() == QProcess::NormalExit;
    m_mounted = ran && mount.exitCode() == 0;
    // A mount that ran and failed explains itself on standard error; one that did not start or
    // finish has just the QProcess error.
    if (!m_mounted)
        m_whyNot = QStringLiteral("mount %1 was refused here: %2")
                       .arg(arguments.join(QLatin1Char(' ')),
                            ran ? QString::fromLocal8Bit(mount.readAllStandardError()).trimmed() : mount.errorString());
}

ScratchMount::~ScratchMount()
{
    if (!m_mounted)
        return;
    std::optional<LoopDeviceTurn> turn;
    if (m_throughLoopDevice)
        turn.emplace();
    // With --quiet, umount does not complain when the test has already unmounted the folder.
    QProcess::execute(QStringLiteral("umount"), {QStringLiteral("--quiet"), m_folder});
}

} // namespace pelmora::test
