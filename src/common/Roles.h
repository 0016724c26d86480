#pragma once

#include <QList>
#include <QString>

namespace pelmora::common {

// The role of a staff member, read once from its stored code (`staff.group_staff`): blanks around
// the code are removed, then it is compared exactly (letter case counts) with the twelve codes of
// the system. Any other code, the empty one included, is `Unknown`, which keeps no text: rights
// give it nothing that any known role is denied.
class Role {
public:
    enum Code : quint8 {
        Unknown,
        Receptionist,            // RC
        CustomerService,         // CS
        LabManager,              // LM
        AssistantLabManager,     // AstLM
        SectionManager,          // SM
        TeamLeader,              // TL
        Chemist,                 // Chm
        QualityManager,          // Q&C
        AssistantGeneralManager, // AsstGM
        Certificate,             // Cert
        CertificateManager,      // CertM
        SystemSupport,           // SSD
    };

    constexpr Role() = default;
    constexpr Role(Code code) : m_code(code) {} // implicit: Role::LabManager is a Role

    static Role fromStored(const QString& storedCode);

    // The twelve roles, in the order of their descriptions.
    static const QList<Role>& known();

    constexpr Code code() const { return m_code; }
    constexpr bool isKnown() const { return m_code != Unknown; }
    // The code as stored ("LM"); empty for `Unknown`.
    QString storedCode() const;
    // "Lab Manager"; empty for `Unknown`.
    QString description() const;
    // The roles of the certificate department, and system support.
    constexpr bool isCertificateRole() const
    {
        return m_code == Certificate || m_code == CertificateManager || m_code == SystemSupport;
    }

    friend constexpr bool operator==(Role, Role) = default;

private:
    Code m_code = Unknown;
};

} // namespace pelmora::common
