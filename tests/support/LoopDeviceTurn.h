#pragma once

#include <QLockFile>
#include <QStringList>

namespace pelmora::test {

// One test of ours at a time sets up, looks up or frees a loop device, or has a mount namespace of
// its own, while it holds this turn. mount(8) and losetup(8) open every bound loop device while they
// look for one, and a device that some program has open when its file system is unmounted is freed
// only once that program closes it; a mount namespace keeps every file system that it copied, and
// its device, until it ends. An image mounted again at once (umount && mount -o loop, as an
// administrator is told to) would then find its old device still bound, or busy with the old file
// system. Taking the turn waits for the test that holds it.
class LoopDeviceTurn {
public:
    LoopDeviceTurn();
    LoopDeviceTurn(const LoopDeviceTurn&) = delete;
    LoopDeviceTurn& operator=(const LoopDeviceTurn&) = delete;

private:
    QLockFile m_lock;
};

// Whether mount(8), given these arguments, sets up a loop device (-o loop).
bool mountsThroughLoopDevice(const QStringList& mountArguments);

} // namespace pelmora::test
