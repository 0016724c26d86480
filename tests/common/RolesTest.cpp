/*
 * Checks that stored role codes are read into the right Role and written back unchanged, and which
 * roles form the certificate group. Literal codes test the reading alone; the list of known roles
 * then tests reading and writing against each other. A code that matches nothing gives
 * Role::Unknown.
 */
#include "common/Roles.h"

#include <gtest/gtest.h>

using pelmora::common::Role;

TEST(Role, TheStoredCodeIsTrimmedThenComparedExactly)
{
    const std::pair<const char*, Role> cases[] = {
        {"RC", Role::Receptionist},
        {" RC", Role::Receptionist},
        {"RC ", Role::Receptionist},
        {"\tQ&C  ", Role::QualityManager},
        {"AsstGM", Role::AssistantGeneralManager},
        {"SSD", Role::SystemSupport},
        {"rc", Role::Unknown}, // letter case counts
        {"ASSTGM", Role::Unknown},
        {"R C", Role::Unknown}, // blanks inside count
        {"ADMIN", Role::Unknown},
        {"", Role::Unknown},
        {"  ", Role::Unknown},
    };
    for (const auto& [stored, role] : cases)
        EXPECT_EQ(Role::fromStored(QString::fromLatin1(stored)), role) << '"' << stored << '"';
}

TEST(Role, EveryKnownRoleReadsBackFromItsOwnCodeAndHasADescription)
{
    // The fixed count makes a role added to or dropped from the list show up here; with an empty
    // list the loop below would pass without checking anything.
    ASSERT_EQ(Role::known().size(), 12);
    for (const Role role : Role::known()) {
        EXPECT_EQ(Role::fromStored(role.storedCode()), role) << role.storedCode().toStdString();
        EXPECT_FALSE(role.description().isEmpty()) << role.storedCode().toStdString();
    }
    EXPECT_EQ(Role(Role::LabManager).description(), "Lab Manager");
    EXPECT_TRUE(Role(Role::Unknown).storedCode().isEmpty());
    EXPECT_TRUE(Role(Role::Unknown).description().isEmpty());
}

TEST(Role, CertificateRolesAreTheCertificateDepartmentAndSystemSupport)
{
    for (const Role role : Role::known()) {
        // The expected set is spelled out and compared for each known role, so one wrongly let in
        // fails as well as one left out.
        const bool certificate =
            role == Role::Certificate || role == Role::CertificateManager || role == Role::SystemSupport;
        EXPECT_EQ(role.isCertificateRole(), certificate) << role.storedCode().toStdString();
    }
    EXPECT_FALSE(Role(Role::Unknown).isCertificateRole());
}
