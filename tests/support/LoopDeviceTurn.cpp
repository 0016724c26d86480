/*
 * Gives loop device work one holder at a time across processes, by a lock file held until the
 * QLockFile member is destroyed.
 */
#include "support/LoopDeviceTurn.h"

#include <QDir>
#include <stdexcept>

namespace pelmora::test {

LoopDeviceTurn::LoopDeviceTurn()
    : m_lock(QDir(QStringLiteral(PELMORA_TEST_LOCK_DIR)).filePath(QStringLiteral("loop-devices.lock")))
{
    // The folder must exist before lock() can create its file there; mkpath also succeeds when it
    // already does.
    if (!QDir().mkpath(QStringLiteral(PELMORA_TEST_LOCK_DIR)))
        throw std::runtime_error("the folder of the tests' locks cannot be made");
    m_lock.setStaleLockTime(0); // stale only when its owner is gone, however long its case takes
    if (!m_lock.lock())
        throw std::runtime_error("the loop devices' turn cannot be taken");
}

bool mountsThroughLoopDevice(const QStringList& mountArguments)
{
    // The bound skips a trailing -o without a value. For "-o ro,loop=/dev/loop0" the second option
    // matches.
    for (qsizetype i = 0; i + 1 < mountArguments.size(); ++i) {
        if (mountArguments.at(i) != QLatin1String("-o"))
            continue;
        for (const QString& option : mountArguments.at(i + 1).split(QLatin1Char(',')))
            if (option == QLatin1String("loop") || option.startsWith(QLatin1String("loop=")))
                return true;
    }
    return false;
}

} // namespace pelmora::test
