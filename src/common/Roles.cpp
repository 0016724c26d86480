#include "common/Roles.h"

#include <QHash>

namespace pelmora::common {

QString RoleDescription(const QString& roleCode)
{
    static const QHash<QString, QString> descriptions = {
        {QStringLiteral("RC"), QStringLiteral("Receptionist")},
        {QStringLiteral("CS"), QStringLiteral("Customer service")},
        {QStringLiteral("LM"), QStringLiteral("Lab Manager")},
        {QStringLiteral("AstLM"), QStringLiteral("Assistant Lab Manager")},
        {QStringLiteral("SM"), QStringLiteral("Section Manager")},
        {QStringLiteral("TL"), QStringLiteral("Team Leader")},
        {QStringLiteral("Chm"), QStringLiteral("Chemist")},
        {QStringLiteral("Q&C"), QStringLiteral("Lab Quality Manager & Senior clerk")},
        {QStringLiteral("AsstGM"), QStringLiteral("Assistant General Manager")},
        {QStringLiteral("Cert"), QStringLiteral("Certificate Department")},
        {QStringLiteral("CertM"), QStringLiteral("Certificate Department Manager")},
        {QStringLiteral("SSD"), QStringLiteral("System Support Division")},
    };
    return descriptions.value(roleCode);
}

bool IsCertificateRoleCode(const QString& roleCode)
{
    return roleCode == QLatin1String("CertM") || roleCode == QLatin1String("Cert") || roleCode == QLatin1String("SSD");
}

} // namespace pelmora::common
