#include "common/LocalTimeZone.h"

#include <QByteArray>
#include <QtGlobal>

namespace pelmora::common {

void ReadLocalTimeZoneOnce()
{
#if defined(__GLIBC__)
    // ":" names a zone file: the one the C library reads when TZ is unset, now read once.
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
#endif
}

} // namespace pelmora::common
