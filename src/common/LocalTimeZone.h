#pragma once

namespace pelmora::common {

// Names the local time zone to the C library once, before the program starts any thread. With no
// TZ set, the GNU C library looks at /etc/localtime again at every local date and time it makes,
// and a list of some thousand dates spent a third of its time there. The zone stays the system's;
// a change of it is seen at the next start. Does nothing where TZ is set or on other C libraries.
void ReadLocalTimeZoneOnce();

} // namespace pelmora::common
