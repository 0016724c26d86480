#pragma once

#include <QString>

namespace pelmora::common {

// The description of a role code ("LM" -> "Lab Manager"); empty text for a code outside the list.
// Codes are compared exactly.
QString RoleDescription(const QString& roleCode);

// True for the roles of the certificate department and for system support.
bool IsCertificateRoleCode(const QString& roleCode);

} // namespace pelmora::common
