/*
 * Builds an unshare command line that mounts and then becomes the program appended to it, and
 * tries it once with true.
 */
#include "support/MountNamespace.h"

#include <QProcess>

namespace pelmora::test {

MountNamespace::MountNamespace(const QString& mounting, const QStringList& paths)
    : m_launcher{QStringLiteral("unshare"),
                 QStringLiteral("--mount"),
                 QStringLiteral("--propagation"),
                 QStringLiteral("private"),
                 QStringLiteral("sh"),
                 QStringLiteral("-c"),
                 mounting + QStringLiteral(" && shift %1 && exec \"$@\"").arg(paths.size()),
                 QStringLiteral("sh")}
{
    // With two paths the script runs "shift 2" after mounting, which leaves just the program and
    // its arguments for exec.
    m_launcher << paths;
    if (QProcess::execute(m_launcher.constFirst(), m_launcher.mid(1) + QStringList{QStringLiteral("true")}) != 0)
        m_whyNot = QStringLiteral("no mount namespace of its own for the test here (the superuser's right to mount)");
}

} // namespace pelmora::test
