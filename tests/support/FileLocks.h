#pragma once

#include <QString>

namespace pelmora::test {

// How many locks the kernel lists on the file in /proc/locks (every process's), or -1 when it
// cannot tell.
int locksOn(const QString& path);

// How many descriptors of this process refer to the file.
int descriptorsOf(const QString& path);

} // namespace pelmora::test
