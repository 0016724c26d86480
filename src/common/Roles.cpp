/*
 * Translates between roles, their stored codes and their descriptions by searching one constant
 * table. Reading from the database goes from code to role; the text methods go from role to row
 * through entryOf. Unknown has no row, and that alone makes its code and description empty. A new
 * role needs a row as well as an enum value: without one its stored code reads as Unknown and
 * known() leaves it out.
 */
#include "common/Roles.h"

#include <array>

namespace pelmora::common {

namespace {

// One row of kRoles. The array's size must match its rows: a surplus element would be
// zero-initialised to Unknown with an empty code, and would then show up in known().
struct RoleEntry {
    Role::Code role;
    QLatin1StringView code;
    QLatin1StringView description;
};

// The roles of the system with their stored codes and descriptions.
constexpr std::array<RoleEntry, 12> kRoles{{
    {Role::Receptionist, QLatin1StringView("RC"), QLatin1StringView("Receptionist")},
    {Role::CustomerService, QLatin1StringView("CS"), QLatin1StringView("Customer service")},
    {Role::LabManager, QLatin1StringView("LM"), QLatin1StringView("Lab Manager")},
    {Role::AssistantLabManager, QLatin1StringView("AstLM"), QLatin1StringView("Assistant Lab Manager")},
    {Role::SectionManager, QLatin1StringView("SM"), QLatin1StringView("Section Manager")},
    {Role::TeamLeader, QLatin1StringView("TL"), QLatin1StringView("Team Leader")},
    {Role::Chemist, QLatin1StringView("Chm"), QLatin1StringView("Chemist")},
    {Role::QualityManager, QLatin1StringView("Q&C"), QLatin1StringView("Lab Quality Manager & Senior clerk")},
    {Role::AssistantGeneralManager, QLatin1StringView("AsstGM"), QLatin1StringView("Assistant General Manager")},
    {Role::Certificate, QLatin1StringView("Cert"), QLatin1StringView("Certificate Department")},
    {Role::CertificateManager, QLatin1StringView("CertM"), QLatin1StringView("Certificate Department Manager")},
    {Role::SystemSupport, QLatin1StringView("SSD"), QLatin1StringView("System Support Division")},
}};

// The pointer refers to the constant table, so it stays valid for the whole run; it is null for a
// role without a row, which callers must test.
const RoleEntry* entryOf(Role::Code role)
{
    for (const RoleEntry& entry : kRoles) {
        if (entry.role == role)
            return &entry;
    }
    return nullptr;
}

} // namespace

Role Role::fromStored(const QString& storedCode)
{
    // Only the outer blanks go: " LM " finds LabManager, while "lm" finds no row and ends as
    // Unknown.
    const QString code = storedCode.trimmed();
    for (const RoleEntry& entry : kRoles) {
        if (code == entry.code)
            return entry.role;
    }
    return Unknown;
}

const QList<Role>& Role::known()
{
    // Built from the table at the first call and kept, so the returned reference stays valid and
    // the order is that of kRoles.
    static const QList<Role> roles = [] {
        QList<Role> list;
        for (const RoleEntry& entry : kRoles)
            list.append(entry.role);
        return list;
    }();
    return roles;
}

QString Role::storedCode() const
{
    const RoleEntry* entry = entryOf(m_code);
    return entry ? QString(entry->code) : QString();
}

QString Role::description() const
{
    const RoleEntry* entry = entryOf(m_code);
    return entry ? QString(entry->description) : QString();
}

} // namespace pelmora::common
