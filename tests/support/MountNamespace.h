#pragma once

#include "support/LoopDeviceTurn.h"

#include <QString>
#include <QStringList>

namespace pelmora::test {

// A mount namespace of a program's own, where a shell's commands have first mounted what the test
// needs (only the program sees those mounts, and they end with it): the launcher to start the
// program through (see runPelmoraThrough). A namespace copies every mount of the moment it is made
// and keeps each file system that it copied, and its loop device, until it ends, so another test's
// image could not be unmounted and mounted again at once in the meantime: the launcher is tried and
// used in the loop devices' turn, which this object holds while it lives.
class MountNamespace {
public:
    // The commands are given the paths as $1 and on.
    MountNamespace(const QString& mounting, const QStringList& paths);
    MountNamespace(const MountNamespace&) = delete;
    MountNamespace& operator=(const MountNamespace&) = delete;

    const QStringList& launcher() const { return m_launcher; }
    // Why a program cannot be started so here, for a skipped test's reason; empty where it can.
    const QString& whyNot() const { return m_whyNot; }

private:
    LoopDeviceTurn m_turn;
    QStringList m_launcher;
    QString m_whyNot;
};

} // namespace pelmora::test
