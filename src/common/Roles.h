#pragma once

#include <QString>
#include <QStringList>

namespace pelmora::common {

// The description of a role code ("LM" -> "Lab Manager"); empty text for a code outside the list.
// Codes are compared exactly.
QString RoleDescription(const QString& roleCode);

// The twelve role codes of the system, in the order of their descriptions.
const QStringList& knownRoleCodes();

// True for the roles of the certificate department and for system support.
bool IsCertificateRoleCode(const QString& roleCode);

} // namespace pelmora::common
