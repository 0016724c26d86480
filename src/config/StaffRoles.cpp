/*
 * Links staff roles to the group box and to the flags other screens test. One list of entries
 * serves both the box and the two lookups, so a role missing from it can be neither chosen nor
 * translated.
 */
#include "config/StaffRoles.h"

namespace pelmora::config {

const workflow::MasterChoices& groupChoices()
{
    static const workflow::MasterChoices choices = [] {
        using enum common::Role::Code;
        workflow::MasterChoices entries;
        // The order written here is the order of the entries.
        for (const common::Role role :
             {Chemist, Receptionist, CustomerService, AssistantLabManager, QualityManager, Certificate,
              CertificateManager, SystemSupport, TeamLeader, SectionManager, LabManager, AssistantGeneralManager})
            entries.append({role.storedCode(), role.description()});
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
    for (const auto& [groupCode, description] : groupChoices()) {
        if (groupCode.toString() == code)
            return description;
    }
    return {};
}

RoleFlags roleFlags(common::Role role)
{
    switch (role.code()) {
    case common::Role::LabManager:
        return {.labManager = true};
    // A section manager counts as a team leader as well, so tests of either flag succeed.
    case common::Role::SectionManager:
        return {.sectionManager = true, .teamLeader = true};
    case common::Role::TeamLeader:
        return {.teamLeader = true};
    case common::Role::AssistantGeneralManager:
        return {.japanManager = true};
    // Other roles, such as Chemist, get all four flags false from the member defaults.
    default:
        return {};
    }
}

} // namespace pelmora::config
