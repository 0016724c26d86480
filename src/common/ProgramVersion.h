#pragma once

#include <QString>

namespace pelmora::common {

// The version date of this build. The database's version gate (company_version row 1) accepts it
// or stops the program; the main window shows it in its caption.
inline QString programVersionDate()
{
    return QStringLiteral("20150617");
}

} // namespace pelmora::common
