#pragma once

#include "common/Roles.h"
#include "workflow/MasterTable.h"

#include <QString>
#include <QStringList>

namespace pelmora::config {

// The four role flags of a staff member, which every screen tests beside the role code.
struct RoleFlags {
    bool sectionManager = false;
    bool labManager = false;
    bool japanManager = false;
    bool teamLeader = false;

    bool operator==(const RoleFlags&) const = default;
};

// The group box's entries in its order: (role code, description).
const workflow::MasterChoices& groupChoices();
// The role code of a group text and back, by exact match; anything else gives the empty text.
QString GroupCodeFromText(const QString& text);
QString GroupTextFromCode(const QString& code);
// The flags that follow from a role (none for an unknown one).
RoleFlags roleFlags(common::Role role);

} // namespace pelmora::config
