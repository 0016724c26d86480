#include "common/Roles.h"

#include <QList>
#include <utility>

namespace pelmora::common {

namespace {

// The role codes of the system with their descriptions.
const QList<std::pair<QString, QString>>& roles()
{
    static const QList<std::pair<QString, QString>> table = {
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
    return table;
}

} // namespace

QString RoleDescription(const QString& roleCode)
{
    for (const auto& [code, description] : roles()) {
        if (code == roleCode)
            return description;
    }
    return {};
}

const QStringList& knownRoleCodes()
{
    static const QStringList codes = [] {
        QStringList list;
        for (const auto& role : roles())
            list.append(role.first);
        return list;
    }();
    return codes;
}

bool IsCertificateRoleCode(const QString& roleCode)
{
    return roleCode == QLatin1String("CertM") || roleCode == QLatin1String("Cert") || roleCode == QLatin1String("SSD");
}

} // namespace pelmora::common
