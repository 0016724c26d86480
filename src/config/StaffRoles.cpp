#include "config/StaffRoles.h"

#include "common/Roles.h"

namespace pelmora::config {

const workflow::MasterChoices& groupChoices()
{
    static const workflow::MasterChoices choices = [] {
        workflow::MasterChoices entries;
        for (const char* code : {"Chm", "RC", "CS", "AstLM", "Q&C", "Cert", "CertM", "SSD", "TL", "SM", "LM", "AsstGM"})
            entries.append({QString::fromLatin1(code), common::RoleDescription(QString::fromLatin1(code))});
        return entries;
    }();
    return choices;
}

QString GroupCodeFromText(const QString& text)
{
    for (const auto& [code, description] : groupChoices()) {
        if (description == text)
            return code.toString();
    }
    return {};
}

QString GroupTextFromCode(const QString& code)
{
    return common::RoleDescription(code);
}

RoleFlags roleFlags(const QString& groupCode)
{
    if (groupCode == QLatin1String("LM"))
        return {.labManager = true};
    if (groupCode == QLatin1String("SM"))
        return {.sectionManager = true, .teamLeader = true};
    if (groupCode == QLatin1String("TL"))
        return {.teamLeader = true};
    if (groupCode == QLatin1String("AsstGM"))
        return {.japanManager = true};
    return {};
}

} // namespace pelmora::config
